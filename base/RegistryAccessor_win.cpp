/*
 * Maps a data accessor's named values onto Windows registry keys. cRegistryKey wraps one key
 * handle and reads or writes DWORD and REG_SZ values, with bools kept as DWORDs and floats as
 * formatted text. The root node's key is opened by cRegistryAccessor::Open, and each Child call
 * opens a subkey under its parent's handle in the same direction. Every Exchange method reads into
 * its argument while the accessor is reading and writes from it otherwise, so one routine can both
 * load and save. A key that failed to open holds no handle, and its exchanges return false.
 */
#include <windows.h>

#include "base/RegistryAccessor.h"

#include <type_traits>
#include <vector>

#include "base/DataAccessor_p.h"

static_assert(std::is_same_v<HKEY, cRegistryKey::Handle>, "HKEY must be the strict handle type");

using Container::ToWin32;

// ---- cRegistryKey

bool cRegistryKey::Open(Handle parent, const char16_t* name, bool reading)
{
    // Closing first means a reused key does not keep its previous handle, and a failed open leaves
    // it closed rather than still pointing at the old key.
    Close();
    if (!parent || !name)
        return false;
    HKEY key = nullptr;
    // Reading only opens an existing key with KEY_READ. Writing creates the key when it is
    // missing, non-volatile, with KEY_WRITE, so a missing key fails reads but not writes.
    const LONG result = reading ? ::RegOpenKeyExW(parent, ToWin32(name), 0, KEY_READ, &key)
                                : ::RegCreateKeyExW(parent, ToWin32(name), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                                    KEY_WRITE, nullptr, &key, nullptr);
    if (result != ERROR_SUCCESS)
        return false;
    m_key = key;
    return true;
}

void cRegistryKey::Close()
{
    if (m_key)
        ::RegCloseKey(m_key);
    m_key = nullptr;
}

bool cRegistryKey::ReadDword(const char16_t* name, uint32_t& value) const
{
    if (!m_key)
        return false;
    DWORD type = 0;
    DWORD data = 0;
    DWORD size = sizeof(data);
    // A value of another type or size under that name, such as a REG_SZ or REG_QWORD, is refused
    // and `value` stays unchanged.
    if (::RegQueryValueExW(m_key, ToWin32(name), nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof(data))
        return false;
    value = uint32_t(data);
    return true;
}

bool cRegistryKey::WriteDword(const char16_t* name, uint32_t value)
{
    if (!m_key)
        return false;
    const DWORD data = DWORD(value);
    return ::RegSetValueExW(m_key, ToWin32(name), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                            sizeof(data)) == ERROR_SUCCESS;
}

bool cRegistryKey::ReadBool(const char16_t* name, bool& value) const
{
    uint32_t data = 0;
    if (!ReadDword(name, data))
        return false;
    // Any nonzero DWORD reads as true.
    value = data != 0;
    return true;
}

bool cRegistryKey::ReadString(const char16_t* name, Container::cWideString& value) const
{
    if (!m_key)
        return false;
    DWORD type = 0;
    DWORD size = 0;
    // This first query asks only for the type and byte size; REG_EXPAND_SZ and every other type
    // are refused.
    if (::RegQueryValueExW(m_key, ToWin32(name), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return false;
    // The value may change between the two calls: ask again while it grows.
    for (int32_t attempt = 0; attempt < 8; ++attempt) {
        // One extra zero unit means a value stored without its terminator still ends in zero: a
        // size of 10 bytes gives 6 units, so 12 bytes are offered.
        std::vector<char16_t> units(size_t(size) / 2 + 1, 0);
        DWORD got = DWORD(units.size() * 2);
        const LONG result = ::RegQueryValueExW(m_key, ToWin32(name), nullptr, &type,
                                               reinterpret_cast<BYTE*>(units.data()), &got);
        // With ERROR_MORE_DATA, `got` holds the size now needed, and that becomes the next
        // buffer's size; after 8 such rounds the read gives up with false.
        if (result == ERROR_MORE_DATA) {
            size = got;
            continue;
        }
        if (result != ERROR_SUCCESS || type != REG_SZ)
            return false;
        size_t count = size_t(got) / 2;
        if (count > units.size())
            return false;
        // One stored terminating zero is dropped: "abc" stored as 8 bytes gives count 4, then 3.
        if (count > 0 && units[count - 1] == 0)
            --count;
        // The count must fit the int32 length that AssignN takes.
        if (count > size_t(INT32_MAX - 1))
            return false;
        value.AssignN(units.data(), int32_t(count));
        return true;
    }
    return false;
}

bool cRegistryKey::WriteString(const char16_t* name, const char16_t* text)
{
    if (!m_key || !text)
        return false;
    size_t length = 0;
    while (text[length])
        ++length;
    // The byte count passed below, (length + 1) * 2 with the terminator, must fit a DWORD.
    if (length >= size_t(MAXDWORD / 2))
        return false;
    return ::RegSetValueExW(m_key, ToWin32(name), 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                            DWORD((length + 1) * 2)) == ERROR_SUCCESS;
}

bool cRegistryKey::ReadFloat(const char16_t* name, float& value) const
{
    Container::cWideString text;
    if (!ReadString(name, text))
        return false;
    value = float(DataAccessorText::ToDouble(text.GetText()));
    return true;
}

bool cRegistryKey::WriteFloat(const char16_t* name, float value)
{
    Container::cWideString text;
    // %f writes six decimals, so 1.5 is stored as "1.500000" and read back through ReadFloat.
    text.Format(u"%f", double(value));
    return WriteString(name, text.GetText());
}

// ---- cRegistryAccessor

cRegistryAccessor::cRegistryAccessor()
{
    SetRoot(NewNode());
}

bool cRegistryAccessor::Open(cRegistryKey::Handle parent, const char16_t* name, bool reading)
{
    SetReading(reading);
    // The root key opens in the same direction the accessor was just set to.
    static_cast<cRegistryNode*>(GetRoot())->GetKey().Open(parent, name, reading);
    return true;
}

std::unique_ptr<cDataAccessor::cNode> cRegistryAccessor::NewNode()
{
    return std::make_unique<cRegistryNode>(this);
}

// ---- cRegistryAccessor::cRegistryNode

cDataAccessor::cNode* cRegistryAccessor::cRegistryNode::Child(const char16_t* name)
{
    // The child's key opens under this node's handle. Under a closed parent that handle is null,
    // so the child stays closed too, and the node is handed to Adopt.
    std::unique_ptr<cNode> node = GetOwner()->NewNode();
    static_cast<cRegistryNode*>(node.get())->m_key.Open(m_key.GetHandle(), name, IsReading());
    return Adopt(std::move(node));
}

bool cRegistryAccessor::cRegistryNode::ExchangeDword(const char16_t* name, uint32_t& value)
{
    return IsReading() ? m_key.ReadDword(name, value) : m_key.WriteDword(name, value);
}

bool cRegistryAccessor::cRegistryNode::ExchangeUInt(const char16_t* name, uint32_t& value)
{
    return ExchangeDword(name, value);
}

bool cRegistryAccessor::cRegistryNode::ExchangeInt(const char16_t* name, int32_t& value)
{
    // Signed values travel as their bit pattern: -1 is stored as 0xFFFFFFFF and reads back as -1.
    uint32_t data = uint32_t(value);
    if (!ExchangeDword(name, data))
        return false;
    value = int32_t(data);
    return true;
}

bool cRegistryAccessor::cRegistryNode::ExchangeInt64(const char16_t* name, int64_t& value)
{
    // Only the low 32 bits are stored, and reading zero-extends them, so -1 written reads back as
    // 4294967295.
    uint32_t data = uint32_t(uint64_t(value));
    if (!ExchangeDword(name, data))
        return false;
    if (IsReading())
        value = int64_t(data);
    return true;
}

bool cRegistryAccessor::cRegistryNode::ExchangeByte(const char16_t* name, uint8_t& value)
{
    uint32_t data = value;
    if (!ExchangeDword(name, data))
        return false;
    // Reading keeps only the low 8 bits, so a stored 300 reads as 44.
    value = uint8_t(data & 0xFF);
    return true;
}

bool cRegistryAccessor::cRegistryNode::ExchangeSignedChar(const char16_t* name, int8_t& value)
{
    // Sign-extended on writing (-1 becomes 0xFFFFFFFF); reading takes the low byte back to -1.
    uint32_t data = uint32_t(int32_t(value));
    if (!ExchangeDword(name, data))
        return false;
    value = int8_t(uint8_t(data & 0xFF));
    return true;
}

bool cRegistryAccessor::cRegistryNode::ExchangeBool(const char16_t* name, bool& value)
{
    if (IsReading())
        return m_key.ReadBool(name, value);
    // Written as DWORD 1 or 0, the form ReadBool reads back.
    return m_key.WriteDword(name, value ? 1 : 0);
}

bool cRegistryAccessor::cRegistryNode::ExchangeFloat(const char16_t* name, float& value)
{
    return IsReading() ? m_key.ReadFloat(name, value) : m_key.WriteFloat(name, value);
}

bool cRegistryAccessor::cRegistryNode::ExchangeString(const char16_t* name, Container::cWideString& value)
{
    if (IsReading())
        return m_key.ReadString(name, value);
    if (value.IsEmpty())
        return true; // an empty text is not stored; a value of that name stays
    return m_key.WriteString(name, value.GetText());
}
