/*
 * Tests cRegistryAccessor against the real registry under HKEY_CURRENT_USER, with each test in its
 * own freshly named key that the fixture removes afterwards. Values are written through one
 * accessor opened for writing. Their stored type and byte size are then checked with raw Win32
 * calls in Query, and they are read back through a second accessor opened for reading. SetRaw
 * plants values of chosen types and sizes directly, so the reader can be tested on input the
 * writer never produces. The shared Exchange helper drives both directions through the same node
 * calls, so one field list defines both what is written and what is read.
 */
#include <windows.h>

#include "base/RegistryAccessor.h"

#include <string>

#include <gtest/gtest.h>

#include "StringPrinter.h"

using Container::cWideString;
using KwTest::HasText;
using Node = cDataAccessor::cNode;

namespace
{

// A fresh key under HKEY_CURRENT_USER for each test, deleted afterwards.
class RegistryAccessor : public testing::Test
{
protected:
    // The process id and tick count make the run's key name distinct, so test processes running
    // side by side do not share values.
    void SetUp() override
    {
        cWideString name;
        name.Format(u"Software\\KestrawindleTest\\Run%u-%u", unsigned(::GetCurrentProcessId()),
                    unsigned(::GetTickCount()));
        m_path = name.GetText();
    }
    // RegDeleteKeyW cannot delete a key that still has subkeys, so the shared parent key stays
    // while another run still uses it.
    void TearDown() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, ToWin32(m_path.c_str()));
        ::RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\KestrawindleTest");
    }

    static const wchar_t* ToWin32(const char16_t* text) { return Container::ToWin32(text); }

    // The type and byte size of a stored value; false when it is missing.
    bool Query(const char16_t* group, const char16_t* name, DWORD& type, DWORD& size) const
    {
        // The group is a subkey of the test key. With a null data pointer RegGetValueW reports
        // only the type and size, and RRF_RT_ANY accepts any stored type.
        const std::u16string key = m_path + u"\\" + group;
        return ::RegGetValueW(HKEY_CURRENT_USER, ToWin32(key.c_str()), ToWin32(name), RRF_RT_ANY | RRF_NOEXPAND, &type,
                              nullptr, &size) == ERROR_SUCCESS;
    }

    void SetRaw(const char16_t* group, const char16_t* name, DWORD type, const void* data, DWORD size) const
    {
        const std::u16string key = m_path + u"\\" + group;
        HKEY handle = nullptr;
        // An ASSERT inside a void helper returns from SetRaw only, not from the calling test; the
        // failure is still recorded.
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, ToWin32(key.c_str()), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                    KEY_WRITE, nullptr, &handle, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(::RegSetValueExW(handle, ToWin32(name), 0, type, static_cast<const BYTE*>(data), size),
                  ERROR_SUCCESS);
        ::RegCloseKey(handle);
    }

    std::u16string m_path;
};

struct sValues
{
    int32_t integer = 0;
    uint32_t colour = 0;
    int64_t wide = 0;
    uint8_t byte = 0;
    int8_t small = 0;
    bool flag = false;
    float real = 0.0f;
    cWideString text;
    cRect rect;
    cPoint point;
    cPointF pointF;
};

bool Exchange(cDataAccessor& accessor, sValues& v)
{
    // A null group ends the exchange with false before any field is touched.
    Node* group = accessor.GetRoot()->Child(u"Group");
    if (!group)
        return false;
    // The fields are combined with &= rather than &&, so every field is still exchanged after an
    // earlier one fails, and the result is false if any of them failed.
    bool ok = true;
    ok &= group->ExchangeInt(u"Integer", v.integer);
    ok &= group->ExchangeUInt(u"Colour", v.colour);
    ok &= group->ExchangeInt64(u"Wide", v.wide);
    ok &= group->ExchangeByte(u"Byte", v.byte);
    ok &= group->ExchangeSignedChar(u"Small", v.small);
    ok &= group->ExchangeBool(u"Flag", v.flag);
    ok &= group->ExchangeFloat(u"Real", v.real);
    ok &= group->ExchangeString(u"Text", v.text);
    ok &= group->ExchangeRect(u"Rect", v.rect);
    ok &= group->ExchangeIntPair(u"Point", v.point);
    ok &= group->ExchangeFloatPair(u"PointF", v.pointF);
    return ok;
}

TEST_F(RegistryAccessor, EveryTypeRoundTrips)
{
    sValues written;
    written.integer = -123456;
    written.colour = 0xFFCCCCCC;
    written.wide = -1;
    written.byte = 200;
    written.small = -100;
    written.flag = true;
    written.real = -0.125f;
    // Nine characters: a path start, two non-ASCII characters, a bar and a quoted x, so escaping
    // and UTF-16 storage are both exercised.
    written.text.Assign(u"C:\\\uC0AC\uC9C4|\"x\"");
    written.rect = cRect(-1, 2, 300, -4000);
    written.point = cPoint(5, -6);
    written.pointF = cPointF(0.5f, -2.25f);
    {
        // The writer lives only inside this block, so it is gone before the raw queries and the
        // read-back.
        cRegistryAccessor accessor;
        EXPECT_TRUE(accessor.Open(HKEY_CURRENT_USER, m_path.c_str(), false));
        EXPECT_FALSE(accessor.IsReading());
        EXPECT_TRUE(Exchange(accessor, written));
    }

    // The stored forms: numbers as REG_DWORD, reals and texts as REG_SZ with their terminator.
    struct
    {
        const char16_t* name;
        DWORD type;
        DWORD size;
    } const forms[] = {
        {u"Integer", REG_DWORD, 4}, {u"Colour", REG_DWORD, 4}, {u"Wide", REG_DWORD, 4}, {u"Byte", REG_DWORD, 4},
        {u"Small", REG_DWORD, 4},   {u"Flag", REG_DWORD, 4},   {u"Real", REG_SZ, 20},   {u"Text", REG_SZ, 20},
        {u"Rect", REG_SZ, 30},      {u"PointF", REG_SZ, 38},
    };
    // Sizes are UTF-16 bytes including the terminator: the text's nine characters give 20 bytes,
    // the rect's 30 bytes are 14 characters, and PointF's 38 bytes are 18 characters; Point is not
    // checked here.
    for (const auto& f : forms) {
        DWORD type = 0, size = 0;
        // ASSERT stops at the first value that is missing, and the printed name says which one it
        // was.
        ASSERT_TRUE(Query(u"Group", f.name, type, size)) << testing::PrintToString(cWideString(f.name));
        EXPECT_EQ(type, f.type) << testing::PrintToString(cWideString(f.name));
        EXPECT_EQ(size, f.size) << testing::PrintToString(cWideString(f.name));
    }

    cRegistryAccessor accessor;
    EXPECT_TRUE(accessor.Open(HKEY_CURRENT_USER, m_path.c_str(), true));
    sValues read;
    EXPECT_TRUE(Exchange(accessor, read));
    EXPECT_EQ(read.integer, written.integer);
    EXPECT_EQ(read.colour, written.colour);
    EXPECT_EQ(read.wide, 4294967295);  // the low 32 bits, no sign extension
    EXPECT_EQ(read.byte, written.byte);
    EXPECT_EQ(read.small, written.small);
    EXPECT_EQ(read.flag, written.flag);
    EXPECT_EQ(read.real, written.real);
    EXPECT_THAT(read.text, HasText(written.text.GetText()));
    EXPECT_EQ(read.rect, written.rect);
    EXPECT_EQ(read.point, written.point);
    EXPECT_EQ(read.pointF.x, written.pointF.x);
    EXPECT_EQ(read.pointF.y, written.pointF.y);

    // After a read, the root lists no items: Item(0) is null and Count is zero.
    EXPECT_EQ(accessor.GetRoot()->Item(0), nullptr);
    EXPECT_EQ(accessor.GetRoot()->Count(), 0);
}

TEST_F(RegistryAccessor, Strings)
{
    // A three-character text reads with length 3 with or without its stored terminator, and with an odd size.
    const char16_t abc[] = u"abc";
    // 8 bytes hold the three characters and the terminator, 6 bytes hold only the characters, and
    // 7 bytes end in half a code unit.
    SetRaw(u"G", u"Terminated", REG_SZ, abc, 8);
    SetRaw(u"G", u"Bare", REG_SZ, abc, 6);
    SetRaw(u"G", u"Odd", REG_SZ, abc, 7);
    // A zero-size REG_SZ reads as an empty text, and the exchange reports success.
    SetRaw(u"G", u"Empty", REG_SZ, abc, 0);
    const DWORD number = 7;
    SetRaw(u"G", u"Number", REG_DWORD, &number, 4);

    cRegistryAccessor reader;
    reader.Open(HKEY_CURRENT_USER, m_path.c_str(), true);
    Node* group = reader.GetRoot()->Child(u"G");
    for (const char16_t* name : {u"Terminated", u"Bare", u"Odd"}) {
        cWideString text;
        EXPECT_TRUE(group->ExchangeString(name, text));
        EXPECT_THAT(text, HasText(u"abc"));
        EXPECT_EQ(text.GetLength(), 3);
    }
    cWideString text(u"keep");
    EXPECT_TRUE(group->ExchangeString(u"Empty", text));
    EXPECT_THAT(text, HasText(u""));
    text.Assign(u"keep");
    // A DWORD is not a string, so the exchange fails; like a missing value, it keeps the old text.
    EXPECT_FALSE(group->ExchangeString(u"Number", text));
    EXPECT_FALSE(group->ExchangeString(u"Missing", text));
    EXPECT_THAT(text, HasText(u"keep"));

    // Writing an empty or null text stores nothing and keeps the old value.
    cRegistryAccessor writer;
    writer.Open(HKEY_CURRENT_USER, m_path.c_str(), false);
    Node* out = writer.GetRoot()->Child(u"G");
    cWideString empty(u"");
    cWideString null;
    // Each of these writes reports success even though nothing is stored.
    EXPECT_TRUE(out->ExchangeString(u"Terminated", empty));
    EXPECT_TRUE(out->ExchangeString(u"Bare", null));
    EXPECT_TRUE(out->ExchangeString(u"New", empty));
    // Free clears the text first, so "abc" afterwards can only come from the stored value that the
    // empty write left alone.
    text.Free();
    EXPECT_TRUE(group->ExchangeString(u"Terminated", text));
    EXPECT_THAT(text, HasText(u"abc"));
    DWORD type = 0, size = 0;
    EXPECT_FALSE(Query(u"G", u"New", type, size));
}

TEST_F(RegistryAccessor, NumbersNeedADword)
{
    const char16_t five[] = u"5";
    // The 4 bytes are the single character and its terminator.
    SetRaw(u"G", u"Text", REG_SZ, five, 4);
    const BYTE four[4] = {1, 2, 3, 4};
    SetRaw(u"G", u"Binary", REG_BINARY, four, 4);
    const DWORD big = 0x1FF;
    SetRaw(u"G", u"Big", REG_DWORD, &big, 4);
    // Leading spaces are skipped, the exponent is read and the trailing letters are ignored,
    // giving -25.
    const char16_t real[] = u"  -2.5e1xyz";
    SetRaw(u"G", u"Real", REG_SZ, real, sizeof(real));

    cRegistryAccessor reader;
    reader.Open(HKEY_CURRENT_USER, m_path.c_str(), true);
    Node* group = reader.GetRoot()->Child(u"G");
    // A number stored as text, a REG_BINARY of DWORD size and a missing value all fail for every
    // integer exchange and leave the preset 9 or true untouched.
    for (const char16_t* name : {u"Text", u"Binary", u"Missing"}) {
        int32_t integer = 9;
        uint32_t colour = 9;
        int64_t wide = 9;
        bool flag = true;
        uint8_t byte = 9;
        EXPECT_FALSE(group->ExchangeInt(name, integer));
        EXPECT_FALSE(group->ExchangeUInt(name, colour));
        EXPECT_FALSE(group->ExchangeInt64(name, wide));
        EXPECT_FALSE(group->ExchangeBool(name, flag));
        EXPECT_FALSE(group->ExchangeByte(name, byte));
        EXPECT_EQ(integer, 9);
        EXPECT_EQ(colour, 9u);
        EXPECT_EQ(wide, 9);
        EXPECT_TRUE(flag);
        EXPECT_EQ(byte, 9);
    }
    uint8_t byte = 0;
    int8_t small = 0;
    // 0x1FF keeps only its low byte 0xFF when narrowed, giving 255 unsigned and -1 signed; both
    // exchanges succeed.
    EXPECT_TRUE(group->ExchangeByte(u"Big", byte));
    EXPECT_TRUE(group->ExchangeSignedChar(u"Big", small));
    EXPECT_EQ(byte, 255);
    EXPECT_EQ(small, -1);

    float value = 0.0f;
    // Reals are read only from text, so a DWORD value fails.
    EXPECT_FALSE(group->ExchangeFloat(u"Big", value));
    EXPECT_TRUE(group->ExchangeFloat(u"Real", value));  // as atof reads it
    EXPECT_EQ(value, -25.0f);
}

TEST_F(RegistryAccessor, FailedOpenAndKeyOwnership)
{
    // Reading a key that does not exist: Open still succeeds, and every exchange fails.
    cRegistryAccessor missing;
    EXPECT_TRUE(missing.Open(HKEY_CURRENT_USER, (m_path + u"\\Missing").c_str(), true));
    Node* child = missing.GetRoot()->Child(u"Group");
    ASSERT_NE(child, nullptr);  // a node even without a key
    int32_t integer = 9;
    cWideString text(u"keep");
    float real = 9.0f;
    cRect rect(1, 2, 3, 4);
    for (Node* node : {missing.GetRoot(), child}) {
        EXPECT_FALSE(node->ExchangeInt(u"Integer", integer));
        EXPECT_FALSE(node->ExchangeString(u"Text", text));
        EXPECT_FALSE(node->ExchangeFloat(u"Real", real));
        EXPECT_FALSE(node->ExchangeRect(u"Rect", rect));
    }
    // Failed exchanges leave every value as it was before.
    EXPECT_EQ(integer, 9);
    EXPECT_THAT(text, HasText(u"keep"));
    EXPECT_EQ(rect, cRect(1, 2, 3, 4));

    // The key handed to Open stays the caller's: it is still open after the accessor is gone.
    HKEY parent = nullptr;
    // KEY_ALL_ACCESS lets this handle be written to after the accessor is gone.
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, ToWin32(m_path.c_str()), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                KEY_ALL_ACCESS, nullptr, &parent, nullptr),
              ERROR_SUCCESS);
    {
        cRegistryAccessor accessor;
        // The accessor opens the relative subkey "Own" beneath the caller's handle.
        accessor.Open(parent, u"Own", false);
        int32_t one = 1;
        EXPECT_TRUE(accessor.GetRoot()->Child(u"Group")->ExchangeInt(u"One", one));
    }
    const DWORD value = 2;
    // This write succeeds only if the parent handle was not closed by the accessor's destructor.
    EXPECT_EQ(::RegSetValueExW(parent, L"Still", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4),
              ERROR_SUCCESS);
    ::RegCloseKey(parent);
}

}  // namespace
