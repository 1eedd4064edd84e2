/*
 * Builds the display text of a keyboard accelerator and of a tool tip into caller-given UTF-16
 * buffers. Every write goes through cBoundedText, which keeps the buffer NUL-terminated and drops
 * characters that no longer fit. ShortcutText joins the prefix from ModifierPrefix with the key,
 * which AppendKeyName names for virtual keys. ToolTipText splits a bar-separated language text
 * with AfterBar and, for the tool-tip field, appends ShortcutText's result in parentheses.
 */
#include "window/ShortcutText.h"

namespace Window
{
namespace
{

// One row of kKeyNames. The code is 8 bits wide, so a key above 255 matches no row, and
// AppendKeyName appends nothing for it.
struct cKeyName
{
    uint8_t key;
    const char16_t* name;
};

// Names of the virtual keys that are neither digits, letters, numpad digits nor function keys.
constexpr cKeyName kKeyNames[] = {
    {1, u"LButton"}, {2, u"RButton"}, {3, u"Control-break"}, {4, u"MButton"}, {5, u"X1"}, {6, u"X2"},
    {8, u"Backspace"}, {9, u"Tab"}, {12, u"Clear"}, {13, u"Enter"}, {16, u"Shift"}, {17, u"Ctrl"},
    {18, u"Alt"}, {19, u"Pause"}, {20, u"CapsLock"}, {21, u"Hangul"}, {23, u"Junja"}, {24, u"Final"},
    {25, u"Hanja"}, {27, u"Esc"}, {28, u"IME Convert"}, {29, u"IME NonConvert"}, {30, u"IME Accept"},
    {31, u"IME Mode Change"}, {32, u"SpaceBar"}, {33, u"PgUp"}, {34, u"PgDn"}, {35, u"End"},
    {36, u"Home"}, {37, u"Left"}, {38, u"Up"}, {39, u"Right"}, {40, u"Down"}, {41, u"Select"},
    {42, u"Print"}, {43, u"Execute"}, {44, u"PrtScn"}, {45, u"Insert"}, {46, u"Delete"}, {47, u"Help"},
    {91, u"L-Windows"}, {92, u"R-Windows"}, {93, u"Applications"}, {95, u"Sleep"}, {106, u"*"},
    {107, u"+"}, {108, u"Separator"}, {109, u"-"}, {110, u"Decimal"}, {111, u"/"}, {144, u"NumLock"},
    {145, u"ScrlLock"}, {160, u"Left Shift"}, {161, u"Right Shift"}, {162, u"Left Control"},
    {163, u"Right Control"}, {164, u"Left Menu"}, {165, u"Right Menu"}, {166, u"Browser Back"},
    {167, u"Browser Forward"}, {168, u"Browser Refresh"}, {169, u"Browser Stop"}, {170, u"Browser Search"},
    {171, u"Browser Favorites"}, {172, u"Browser Home"}, {173, u"Volume Mute"}, {174, u"Volume Down"},
    {175, u"Volume Up"}, {176, u"Next Track"}, {177, u"Previous Track"}, {178, u"Stop Media"},
    {179, u"Play/Stop Media"}, {180, u"Mail"}, {181, u"Media"}, {182, u"App1"}, {183, u"App2"},
    {186, u";"}, {187, u"+"}, {188, u","}, {189, u"-"}, {190, u"."}, {191, u"/"}, {192, u"`"},
    {219, u"["}, {220, u"\\"}, {221, u"]"}, {222, u"'"}, {223, u"?"}, {226, u"<"}, {229, u"IME Process"},
    {231, u" "}, {246, u"Attn"}, {247, u"CrSel"}, {248, u"ExSel"}, {249, u"Erase EOF"}, {250, u"Play"},
    {251, u"Zoom"}, {252, u"Noname"}, {253, u"PA1"}, {254, u"Clear"},
};

// Appends to a NUL-terminated text in a buffer of the given capacity, cutting what does not fit.
class cBoundedText
{
public:
    // The terminator is written at once, so capacity must be at least 1, and the buffer holds an
    // empty text even if nothing is appended.
    cBoundedText(char16_t* buffer, int32_t capacity) : m_buffer(buffer), m_capacity(capacity)
    {
        m_buffer[0] = 0;
    }

    void Append(const char16_t* text)
    {
        for (; *text != 0; ++text)
            Append(*text);
    }
    void Append(char16_t c)
    {
        // Keeps one slot for the NUL: capacity 5 stores at most 4 characters, and capacity 1 keeps
        // the text empty. The later characters are the ones dropped.
        if (m_length + 1 >= m_capacity)
            return;
        m_buffer[m_length++] = c;
        m_buffer[m_length] = 0;
    }
    // The decimal digits of a small non-negative number.
    void AppendNumber(int32_t n)
    {
        // Recurses on the leading digits first so they come out in order: 24 appends '2', then
        // '4'.
        if (n >= 10)
            AppendNumber(n / 10);
        Append(static_cast<char16_t>(u'0' + n % 10));
    }

private:
    char16_t* m_buffer;
    int32_t m_capacity;
    int32_t m_length = 0;
};

const char16_t* ModifierPrefix(uint8_t flags)
{
    // Only the three modifier bits select the case; other bits such as kAccelVirtKey are masked
    // off, and no modifier gives the empty prefix.
    switch (flags & (kAccelShift | kAccelControl | kAccelAlt)) {
    case kAccelShift:
        return u"Shift";
    case kAccelControl:
        return u"Ctrl";
    case kAccelControl | kAccelShift:
        return u"Ctrl+Shift";
    case kAccelAlt:
        return u"Alt";
    case kAccelAlt | kAccelShift:
        return u"Shift+Alt";
    case kAccelAlt | kAccelControl:
        return u"Ctrl+Alt";
    case kAccelAlt | kAccelControl | kAccelShift:
        return u"Ctrl+Shift+Alt";
    default:
        return u"";
    }
}

void AppendKeyName(cBoundedText& out, uint16_t key)
{
    // Digit and capital-letter key codes equal their own characters, so 0x41 appends 'A'.
    if ((key >= 0x30 && key <= 0x39) || (key >= 0x41 && key <= 0x5A)) {
        out.Append(static_cast<char16_t>(key));
    } else if (key >= 0x60 && key <= 0x69) {
        out.Append(u"Numpad");
        // Subtracting 0x30 maps 0x60..0x69 onto the characters '0'..'9', so 0x65 gives Numpad5.
        out.Append(static_cast<char16_t>(key - 0x30));
    } else if (key >= 0x70 && key <= 0x87) {
        out.Append(u'F');
        // 0x70 gives F1 and 0x87 gives F24 (0x87 - 0x6F = 24), which is why two-digit numbers go
        // through AppendNumber.
        out.AppendNumber(key - 0x6F);
    } else {
        // Linear search that stops at the first row with the code. A code without a row appends
        // nothing, leaving only the prefix and its '+'.
        for (const cKeyName& name : kKeyNames) {
            if (name.key == key) {
                out.Append(name.name);
                return;
            }
        }
    }
}

// The text after the first "|" of text, or null when it has none.
const char16_t* AfterBar(const char16_t* text)
{
    for (; *text != 0; ++text) {
        if (*text == u'|')
            return text + 1;
    }
    return nullptr;
}

}  // namespace

bool ShortcutText(char16_t* buffer, int32_t capacity, const cAcceleratorEntry& entry)
{
    if (buffer == nullptr || capacity < 1)
        return false;
    cBoundedText out(buffer, capacity);
    const char16_t* prefix = ModifierPrefix(entry.flags);
    out.Append(prefix);
    // A zero key gives the modifiers alone, without a trailing '+'.
    if (entry.key == 0)
        return true;
    // With no modifiers the prefix is empty and the key stands alone, e.g. F5 rather than +F5.
    if (prefix[0] != 0)
        out.Append(u'+');
    // Without kAccelVirtKey the key is taken as a character code and written as it is.
    if ((entry.flags & kAccelVirtKey) == 0)
        out.Append(static_cast<char16_t>(entry.key));
    else
        AppendKeyName(out, entry.key);
    // True even when the text was cut to fit.
    return true;
}

bool ToolTipText(char16_t (&out)[kToolTipTextCapacity], const char16_t* text, const cAcceleratorEntry* entry)
{
    cBoundedText result(out, kToolTipTextCapacity);
    // The constructor has already emptied out, so a null text yields an empty tool tip.
    if (text == nullptr)
        return true;
    // The first bar ends the menu text; AfterBar on the rest finds the second bar. Everything
    // after the second bar, further bars included, is the tool-tip field: Open|Opens a file|Open
    // file|x gives Open file|x.
    const char16_t* description = AfterBar(text);
    const char16_t* toolTip = description != nullptr ? AfterBar(description) : nullptr;
    // Example: Open|Opens a file|Open file with an entry whose text is Ctrl+O gives Open file
    // (Ctrl+O). The shortcut is first cut to 29 characters, then the whole tool tip to 79.
    if (toolTip != nullptr && entry != nullptr) {
        char16_t shortcut[kToolTipShortcutCapacity];
        ShortcutText(shortcut, kToolTipShortcutCapacity, *entry);
        result.Append(toolTip);
        result.Append(u" (");
        result.Append(shortcut);
        result.Append(u')');
        return true;
    }
    // No shortcut is added here: with one bar, or with no entry, the chosen field is copied alone.
    result.Append(toolTip != nullptr ? toolTip : description != nullptr ? description : text);
    return true;
}

}  // namespace Window
