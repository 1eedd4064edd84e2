#pragma once
// 8-bit twin of cWideString for byte texts (Exif fields, JPEG comments, HTTP lines).

#include <cstdint>

namespace Container {

// Same block layout and rules as cWideString, counted in bytes: two int32 (length with the terminating zero byte,
// capacity) in front of the bytes; a null pointer is the empty string; copies are deep; a moved-from string is
// null. Reserve and SetLength report allocation failure as false, the other operations throw std::bad_alloc.
class cString {
public:
    cString() noexcept = default;
    explicit cString(const char* text);
    // The first n bytes of `text`, which need not be terminated; the block has exactly n + 1 slots.
    cString(const char* text, int32_t n);
    cString(const cString& other);
    cString(cString&& other) noexcept;
    ~cString();

    cString& operator=(const cString& other);
    cString& operator=(cString&& other) noexcept;

    void Free();
    bool Reserve(int32_t n);
    bool SetLength(int32_t n);
    int32_t GetCapacity() const;

    // The bytes; null for the null string.
    char* GetBuffer() { return m_text; }
    const char* GetBuffer() const { return m_text; }
    // The bytes, or "" for the null string.
    const char* GetText() const { return m_text ? m_text : ""; }

    int32_t GetLength() const;
    bool IsEmpty() const;

    void Assign(const char* text); // null makes the string null
    void AssignN(const char* text, int32_t n); // n = 0 gives the allocated empty text
    void Copy(const cString& other);
    void AppendChar(char ch);
    void Append(const char* text); // null changes nothing

    // Byte-wise, case-sensitive: -1, 0 or 1; a null string is smaller than any text.
    int32_t Compare(const char* text) const;

private:
    char* m_text = nullptr;
};

} // namespace Container
