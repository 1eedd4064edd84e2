#pragma once
// The program's text type: UTF-16 units in one heap block owned by the string alone.

#include <cstdarg>
#include <cstdint>

namespace Container {

// A pointer to the characters of a block that holds, right in front of them, the length (characters including the
// NUL) and the capacity as two int32. A null pointer is the empty string. Copies are deep; a moved-from string is
// null. Growth takes the smallest multiple of the current capacity that fits; strings never shrink.
//
// Allocation failure: Reserve and SetLength return false and leave the string as it was; every other operation
// throws std::bad_alloc, also when a length would not fit the block's int32 counts.
class cWideString {
public:
    cWideString() noexcept = default;
    explicit cWideString(const char16_t* text);
    // The first n characters of `text`, which need not be terminated; the block has exactly n + 1 slots.
    cWideString(const char16_t* text, int32_t n);
    cWideString(const cWideString& other);
    cWideString(cWideString&& other) noexcept;
    ~cWideString();

    cWideString& operator=(const cWideString& other);
    cWideString& operator=(cWideString&& other) noexcept;

    // Storage
    void Free();
    // Capacity at least n; a missing block is allocated with exactly n slots. False when allocation fails.
    bool Reserve(int32_t n);
    // Exactly n characters, NUL at n; new slots keep whatever the block held. False when allocation fails.
    bool SetLength(int32_t n);
    // After direct writes into the buffer: the length up to the first NUL.
    void UpdateLength();
    int32_t GetCapacity() const;

    // The characters; null for the null string.
    char16_t* GetBuffer() { return m_text; }
    const char16_t* GetBuffer() const { return m_text; }
    // The characters, or "" for the null string.
    const char16_t* GetText() const { return m_text ? m_text : u""; }

    // Queries
    int32_t GetLength() const;
    bool IsEmpty() const;

    // Assignment
    void Assign(const char16_t* text); // null makes the string null
    void AssignN(const char16_t* text, int32_t n);
    void Copy(const cWideString& other);

    // Appending
    void AppendChar(char16_t ch);
    void Append(const char16_t* text); // null changes nothing
    void Concat(cWideString& out, const char16_t* text) const;

    // Comparison: -1, 0 or 1 over unsigned 16-bit units. A null string is smaller than any text ("" included).
    int32_t Compare(const char16_t* text, bool caseSensitive) const;
    int32_t CompareNoCase(const char16_t* text) const; // only 'A'..'Z' fold
    int32_t CompareNoCaseN(const char16_t* text, int32_t n) const;
    bool IsEqual(const char16_t* text) const; // null equals only null

    // Searching: the length when not found.
    int32_t Find(const char16_t* needle, int32_t start = 0) const;
    int32_t FindChar(char16_t ch) const;

    // Editing in place
    void MakeLower();
    void RemoveMnemonics();
    // Replaces every occurrence, resuming behind the inserted text. False when nothing was replaced or the
    // search text is empty.
    bool Replace(const char16_t* search, const char16_t* replacement);

    // Substrings; counts are clamped to the text.
    void Left(cWideString& out, int32_t n) const;
    void Mid(cWideString& out, int32_t start, int32_t n) const;
    void Right(cWideString& out, int32_t n) const;

    // printf-style formatting (see base/Format.h): at most 1022 characters, longer results are cut.
    // Returns the number of characters produced.
    int32_t Format(const char16_t* format, ...);
    int32_t FormatV(const char16_t* format, va_list args);

private:
    char16_t* m_text = nullptr;
};

#ifdef _WIN32
static_assert(sizeof(wchar_t) == 2, "Win32 wide characters must be UTF-16 units");

// The one bridge between our UTF-16 text and the Win32 wide-character API.
inline const wchar_t* ToWin32(const char16_t* text) noexcept
{
    return reinterpret_cast<const wchar_t*>(text);
}
inline wchar_t* ToWin32(char16_t* text) noexcept
{
    return reinterpret_cast<wchar_t*>(text);
}
inline const char16_t* FromWin32(const wchar_t* text) noexcept
{
    return reinterpret_cast<const char16_t*>(text);
}
#endif

} // namespace Container
