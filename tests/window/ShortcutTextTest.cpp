/*
 * Checks how accelerator entries become shortcut text such as "Ctrl+Shift+W", and how tool tips
 * are built from a "|"-separated command text plus that shortcut. Shortcut and ToolTip call
 * Window::ShortcutText and Window::ToolTipText with fixed stack buffers and assert that each call
 * succeeds, so the tests only compare the returned strings. The expected texts put modifiers in
 * the order Ctrl, Shift, Alt whatever the flag bits, and count the terminating null in every
 * capacity.
 */
#include "window/ShortcutText.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using Window::cAcceleratorEntry;
using Window::kAccelAlt;
using Window::kAccelControl;
using Window::kAccelShift;
using Window::kAccelVirtKey;

std::string Utf8(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text) {
        if (c < 0x80)
            out += static_cast<char>(c);
        else
            out += "\\u" + std::to_string(static_cast<int>(c));
    }
    return out;
}

// The capacity must not exceed the 64-character buffer. The returned string stops at the first
// null, so it holds only what ShortcutText wrote.
std::u16string Shortcut(const cAcceleratorEntry& entry, int32_t capacity = Window::kMenuShortcutCapacity)
{
    char16_t buffer[64];
    EXPECT_TRUE(Window::ShortcutText(buffer, capacity, entry));
    return buffer;
}

TEST(ShortcutText, MainTableEntries)
{
    struct Case
    {
        int32_t index;
        const char* text;
    } cases[] = {
        {9, "Ctrl+O"},  {12, "F1"},  {14, "Shift+F1"}, {23, "Ctrl+Shift+W"}, {18, "Ctrl+-"},
        {11, "Ctrl++"},  // the modifier, "+", then the name of Numpad + ("+")
        {7, "Ctrl+Shift+0"}, {20, "Alt+Enter"}, {15, "F10"}, {19, "Ctrl++"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8(Shortcut(Window::kMainAccelerators[c.index])), c.text) << "entry " << c.index;
    EXPECT_EQ(Utf8(Shortcut(Window::kExtraAccelerators[18])), "/");
    EXPECT_EQ(Utf8(Shortcut(Window::kExtraAccelerators[1])), "Shift+B");
}

TEST(ShortcutText, ModifiersAndKeyNames)
{
    constexpr uint8_t V = kAccelVirtKey;
    struct Case
    {
        uint8_t flags;
        uint16_t key;
        const char* text;
    } cases[] = {
        // Every modifier combination; key 0 gives the prefix alone, without "+".
        {V | kAccelShift, 0, "Shift"},
        {V | kAccelControl, 0, "Ctrl"},
        {V | kAccelControl | kAccelShift, 0, "Ctrl+Shift"},
        {V | kAccelAlt, 0, "Alt"},
        {V | kAccelAlt | kAccelShift, 0, "Shift+Alt"},
        {V | kAccelAlt | kAccelControl, 0, "Ctrl+Alt"},
        {V | kAccelAlt | kAccelControl | kAccelShift, 0, "Ctrl+Shift+Alt"},
        {V, 0, ""},
        // Digits and letters as themselves, numpad digits, function keys up to F24.
        {V, 0x30, "0"}, {V, 0x39, "9"}, {V, 0x41, "A"}, {V, 0x5A, "Z"},
        {V, 0x60, "Numpad0"}, {V, 0x69, "Numpad9"},
        {V, 0x70, "F1"}, {V, 0x79, "F10"}, {V, 0x87, "F24"},
        // Named keys at the ends of the name table and its doubled names.
        {V, 1, "LButton"}, {V, 12, "Clear"}, {V, 254, "Clear"}, {V, 107, "+"}, {V, 187, "+"},
        {V, 220, "\\"}, {V, 231, " "}, {V, 253, "PA1"}, {V, 47, "Help"}, {V, 91, "L-Windows"},
        // Keys without a name: nothing after the "+".
        {V, 0x88, ""}, {V, 0x3A, ""}, {V, 255, ""},
        {V | kAccelControl, 0x170, "Ctrl+"},  // not F1: the key is compared whole
        // Without the virtual-key flag the key is a character.
        {kAccelControl, u'a', "Ctrl+a"}, {0, u'/', "/"}, {kAccelShift, 0, "Shift"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8(Shortcut({c.flags, c.key, 1})), c.text) << "flags " << int(c.flags) << " key " << c.key;
    EXPECT_EQ(Shortcut({0, u'가', 1}), u"가");
}

TEST(ShortcutText, CutToTheCapacity)
{
    const cAcceleratorEntry longest = {kAccelVirtKey | kAccelAlt | kAccelControl | kAccelShift, 171, 1};
    EXPECT_EQ(Utf8(Shortcut(longest, 64)), "Ctrl+Shift+Alt+Browser Favorites");
    EXPECT_EQ(Utf8(Shortcut(longest, Window::kMenuShortcutCapacity)), "Ctrl+Shift+Alt+Browser Favor");
    EXPECT_EQ(Utf8(Shortcut(longest, Window::kToolTipShortcutCapacity)), "Ctrl+Shift+Alt+Browser Favori");
    // Capacity includes the null: 3 leaves room for "Ct" and 1 only for the null. By the same
    // rule, the 28-character menu result implies a menu capacity of 29.
    EXPECT_EQ(Utf8(Shortcut(Window::kMainAccelerators[9], 3)), "Ct");
    EXPECT_EQ(Utf8(Shortcut(Window::kMainAccelerators[9], 1)), "");
    char16_t untouched[2] = {u'x', 0};
    // A zero capacity leaves no room even for the null, so the call reports failure and must leave
    // the buffer untouched.
    EXPECT_FALSE(Window::ShortcutText(untouched, 0, Window::kMainAccelerators[9]));
    EXPECT_EQ(untouched[0], u'x');
}

std::u16string ToolTip(const char16_t* text, const cAcceleratorEntry* entry)
{
    // ToolTipText takes no capacity argument, so the buffer is sized by the library's own
    // constant.
    char16_t out[Window::kToolTipTextCapacity];
    EXPECT_TRUE(Window::ToolTipText(out, text, entry));
    return out;
}

TEST(ShortcutText, ToolTipText)
{
    const cAcceleratorEntry* open = &Window::kMainAccelerators[9];
    struct Case
    {
        const char16_t* text;
        const cAcceleratorEntry* entry;
        const char* result;
    } cases[] = {
        {u"&Open...|Open a job file|Open", open, "Open (Ctrl+O)"},
        {u"&Open...|Open a job file|Open", nullptr, "Open"},
        {u"&About...|Show the program's version|Help", nullptr, "Help"},
        // One "|": the description, with or without an entry.
        {u"&Color|Choose color", open, "Choose color"},
        {u"&Color|Choose color", nullptr, "Choose color"},
        // No "|": the whole text.
        {u"&Resize", open, "&Resize"},
        {u"Open", nullptr, "Open"},
        // The tool-tip field is everything after the second "|".
        {u"a|b|c|d", open, "c|d (Ctrl+O)"},
        {u"a||", open, " (Ctrl+O)"},
        {u"", open, ""},
        {nullptr, open, ""},
    };
    // The text splits at "|". With two or more, the result is everything after the second "|",
    // plus " (shortcut)" when an entry is given. With one, it is the description and no shortcut.
    // With none, the text comes back unchanged, "&" included.
    for (const Case& c : cases)
        EXPECT_EQ(Utf8(ToolTip(c.text, c.entry)), c.result) << Utf8(c.text != nullptr ? c.text : u"(null)");
}

TEST(ShortcutText, ToolTipTextCutToItsBuffer)
{
    const std::u16string tip(100, u'T');
    const std::u16string whole = u"m|d|" + tip;
    // The 100 tip characters are cut to 79, the buffer less its null. The text then fills the
    // buffer, so even with an entry no shortcut is appended.
    EXPECT_EQ(ToolTip(whole.c_str(), nullptr), std::u16string(79, u'T'));
    EXPECT_EQ(ToolTip(whole.c_str(), &Window::kMainAccelerators[9]), std::u16string(79, u'T'));
    // Room for the shortcut: the shortcut itself is cut to 29 characters.
    const cAcceleratorEntry longest = {kAccelVirtKey | kAccelAlt | kAccelControl | kAccelShift, 171, 1};
    EXPECT_EQ(Utf8(ToolTip(u"m|d|Tip", &longest)), "Tip (Ctrl+Shift+Alt+Browser Favori)");
    const std::u16string description = u"m|" + tip;
    // A lone description of 100 characters is cut the same way, and no shortcut follows it.
    EXPECT_EQ(ToolTip(description.c_str(), &longest), std::u16string(79, u'T'));
}

}  // namespace
