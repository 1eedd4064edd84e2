#pragma once
// The storage shared by cWideString and cString: one heap block holding two int32 (length with the NUL,
// capacity in characters) immediately followed by the characters. A string is a pointer to the first character;
// a null pointer is the empty string. The functions below work on that pointer for either character type.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>

namespace Container::StringBlock {

constexpr int64_t kHeaderBytes = 8;

// The largest capacity a block can have: the count must fit an int32 and the block's byte size a size_t
// (on 32-bit targets 8 + 2 x capacity runs out before the int32 does).
template <class Ch>
constexpr int64_t MaxCapacity()
{
    constexpr uint64_t byteLimit = std::min<uint64_t>(std::numeric_limits<size_t>::max(),
                                                      uint64_t(std::numeric_limits<ptrdiff_t>::max()));
    constexpr uint64_t slots = (byteLimit - uint64_t(kHeaderBytes)) / sizeof(Ch);
    return int64_t(std::min<uint64_t>(slots, uint64_t(std::numeric_limits<int32_t>::max())));
}

template <class Ch>
inline int32_t* Header(Ch* text)
{
    return reinterpret_cast<int32_t*>(reinterpret_cast<unsigned char*>(text) - kHeaderBytes);
}

template <class Ch>
inline const int32_t* Header(const Ch* text)
{
    return reinterpret_cast<const int32_t*>(reinterpret_cast<const unsigned char*>(text) - kHeaderBytes);
}

// Length including the NUL; 0 for null.
template <class Ch>
inline int32_t StoredLength(const Ch* text)
{
    return text ? Header(text)[0] : 0;
}

// Length without the NUL; 0 for null.
template <class Ch>
inline int32_t TextLength(const Ch* text)
{
    return text ? Header(text)[0] - 1 : 0;
}

template <class Ch>
inline int32_t Capacity(const Ch* text)
{
    return text ? Header(text)[1] : 0;
}

template <class Ch>
inline void SetStoredLength(Ch* text, int64_t lengthWithNul)
{
    Header(text)[0] = int32_t(lengthWithNul);
    text[lengthWithNul - 1] = Ch(0);
}

// Length of a NUL-terminated text; 0 for null.
template <class Ch>
inline size_t CountUnits(const Ch* text)
{
    if (!text)
        return 0;
    size_t n = 0;
    while (text[n])
        ++n;
    return n;
}

[[noreturn]] inline void ThrowNoMemory()
{
    throw std::bad_alloc();
}

// Allocates a block of exactly `capacity` slots holding the empty text. Throws std::bad_alloc when mayThrow is
// set, otherwise returns null on failure.
template <class Ch>
Ch* AllocateBlock(int64_t capacity, bool mayThrow)
{
    if (capacity < 1 || capacity > MaxCapacity<Ch>()) {
        if (mayThrow)
            ThrowNoMemory();
        return nullptr;
    }
    const size_t bytes = size_t(kHeaderBytes + capacity * int64_t(sizeof(Ch)));
    unsigned char* raw = mayThrow ? new unsigned char[bytes] : new (std::nothrow) unsigned char[bytes];
    if (!raw)
        return nullptr;
    int32_t* header = reinterpret_cast<int32_t*>(raw);
    header[0] = 1;
    header[1] = int32_t(capacity);
    Ch* text = reinterpret_cast<Ch*>(raw + kHeaderBytes);
    text[0] = Ch(0);
    return text;
}

template <class Ch>
inline void ReleaseBlock(Ch* text)
{
    if (text)
        delete[] (reinterpret_cast<unsigned char*>(text) - kHeaderBytes);
}

template <class Ch>
inline void Free(Ch*& text)
{
    ReleaseBlock(text);
    text = nullptr;
}

// Growth rule: the smallest multiple of the current capacity that holds `need` slots; a null string counts as
// capacity 1, so it receives exactly `need`. Computed in 64 bits and kept within MaxCapacity (need itself must be).
template <class Ch>
inline int64_t GrownCapacity(int32_t capacity, int64_t need)
{
    const int64_t cap = capacity > 0 ? capacity : 1;
    const int64_t grown = (need + cap - 1) / cap * cap;
    return std::min(grown, MaxCapacity<Ch>());
}

// Makes room for `need` slots by the growth rule, keeping the stored characters. When the block moves, the old
// one is released, or handed back through `oldBlock` when the caller still reads from it.
template <class Ch>
bool Grow(Ch*& text, int64_t need, bool mayThrow, Ch** oldBlock = nullptr)
{
    if (oldBlock)
        *oldBlock = nullptr;
    const int32_t capacity = Capacity(text);
    if (need <= capacity)
        return true;
    if (need > MaxCapacity<Ch>()) {
        if (mayThrow)
            ThrowNoMemory();
        return false;
    }
    Ch* grown = AllocateBlock<Ch>(GrownCapacity<Ch>(capacity, need), mayThrow);
    if (!grown)
        return false;
    if (text) {
        const int32_t length = StoredLength(text);
        std::memcpy(grown, text, size_t(length) * sizeof(Ch));
        Header(grown)[0] = length;
    }
    if (oldBlock)
        *oldBlock = text;
    else
        ReleaseBlock(text);
    text = grown;
    return true;
}

template <class Ch>
bool Reserve(Ch*& text, int32_t n)
{
    if (n <= Capacity(text))
        return true;
    Ch* block = AllocateBlock<Ch>(n, false);
    if (!block)
        return false;
    if (text) {
        const int32_t length = StoredLength(text);
        std::memcpy(block, text, size_t(length) * sizeof(Ch));
        Header(block)[0] = length;
        ReleaseBlock(text);
    }
    text = block;
    return true;
}

template <class Ch>
bool SetLength(Ch*& text, int32_t n)
{
    if (n < 0)
        return false;
    if (!Grow(text, int64_t(n) + 1, false))
        return false;
    SetStoredLength(text, int64_t(n) + 1);
    return true;
}

template <class Ch>
void UpdateLength(Ch* text)
{
    if (!text)
        return;
    const int32_t capacity = Capacity(text);
    int32_t n = 0;
    while (n < capacity && text[n])
        ++n;
    if (n == capacity)
        n = capacity - 1; // no terminator was written: keep the text inside the block
    SetStoredLength(text, int64_t(n) + 1);
}

// Replaces the text with n units of `source`, reusing the block when it is large enough, else growing by the
// growth rule. `source` may point into the string's own block.
template <class Ch>
void AssignUnits(Ch*& text, const Ch* source, size_t n)
{
    if (n >= uint64_t(MaxCapacity<Ch>()))
        ThrowNoMemory();
    const int64_t need = int64_t(n) + 1;
    if (need <= Capacity(text)) {
        if (n)
            std::memmove(text, source, n * sizeof(Ch));
        SetStoredLength(text, need);
        return;
    }
    Ch* block = AllocateBlock<Ch>(GrownCapacity<Ch>(Capacity(text), need), true);
    if (n)
        std::memcpy(block, source, n * sizeof(Ch));
    SetStoredLength(block, need);
    ReleaseBlock(text);
    text = block;
}

template <class Ch>
void Assign(Ch*& text, const Ch* source)
{
    if (!source) {
        Free(text);
        return;
    }
    AssignUnits(text, source, CountUnits(source));
}

// A fresh block of exactly n + 1 slots holding the first n units of `source` (n < 0 counts as 0).
template <class Ch>
void AssignN(Ch*& text, const Ch* source, int32_t n)
{
    if (n < 0)
        n = 0;
    Ch* block = AllocateBlock<Ch>(int64_t(n) + 1, true);
    if (n)
        std::memcpy(block, source, size_t(n) * sizeof(Ch));
    SetStoredLength(block, int64_t(n) + 1);
    ReleaseBlock(text); // released after the copy, so `source` may lie in the old block
    text = block;
}

template <class Ch>
void Copy(Ch*& text, const Ch* other)
{
    if (text == other)
        return;
    if (!other) {
        Free(text);
        return;
    }
    AssignUnits(text, other, size_t(TextLength(other)));
}

// A new block of exactly the other string's length (copy construction).
template <class Ch>
Ch* Duplicate(const Ch* other)
{
    if (!other)
        return nullptr;
    Ch* text = nullptr;
    AssignN(text, other, TextLength(other));
    return text;
}

template <class Ch>
void AppendChar(Ch*& text, Ch ch)
{
    const int64_t length = TextLength(text);
    Grow(text, length + 2, true);
    text[length] = ch;
    SetStoredLength(text, length + 2);
}

template <class Ch>
void Append(Ch*& text, const Ch* source)
{
    if (!source)
        return;
    if (TextLength(text) == 0) {
        Assign(text, source);
        return;
    }
    const int64_t length = TextLength(text);
    const size_t n = CountUnits(source);
    if (n >= uint64_t(MaxCapacity<Ch>()))
        ThrowNoMemory();
    Ch* oldBlock = nullptr;
    Grow(text, length + int64_t(n) + 1, true, &oldBlock);
    std::memmove(text + length, source, n * sizeof(Ch));
    SetStoredLength(text, length + int64_t(n) + 1);
    ReleaseBlock(oldBlock); // `source` may have pointed into it
}

// Three-way comparison over unsigned units, at most `limit` characters; only 'A'..'Z' fold when foldCase is set.
// A null string sorts before any text, "" included; two nulls are equal.
template <class Ch>
int32_t Compare(const Ch* text, const Ch* other, bool foldCase, int64_t limit = std::numeric_limits<int64_t>::max())
{
    if (!text)
        return other ? -1 : 0;
    if (!other)
        return 1;
    using Unit = std::make_unsigned_t<Ch>;
    for (int64_t i = 0; i < limit; ++i) {
        Unit a = Unit(text[i]);
        Unit b = Unit(other[i]);
        if (a == 0)
            return b ? -1 : 0;
        if (b == 0)
            return 1;
        if (foldCase) {
            if (a >= 'A' && a <= 'Z')
                a = Unit(a + ('a' - 'A'));
            if (b >= 'A' && b <= 'Z')
                b = Unit(b + ('a' - 'A'));
        }
        if (a != b)
            return a < b ? -1 : 1;
    }
    return 0;
}

template <class Ch>
bool IsEqual(const Ch* text, const Ch* other)
{
    if (!text || !other)
        return !text && !other;
    return Compare(text, other, false) == 0;
}

} // namespace Container::StringBlock
