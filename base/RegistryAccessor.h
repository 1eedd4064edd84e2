#pragma once
// The settings accessor over the system registry (Windows builds only): one key per group, one value per name.

#include <cstdint>
#include <memory>

#include "base/DataAccessor.h"
#include "base/WideString.h"

// The system's registry key handle (HKEY) without <windows.h>.
struct HKEY__;

// Holds one open registry key, or none; destroying the holder closes it.
class cRegistryKey {
public:
    using Handle = HKEY__*;

    cRegistryKey() = default;
    ~cRegistryKey() { Close(); }

    cRegistryKey(const cRegistryKey&) = delete;
    cRegistryKey& operator=(const cRegistryKey&) = delete;

    // Reading opens the subkey `name` of `parent` with read access; writing creates or opens it as a non-volatile
    // key with write access. An open key is closed first. False, no key held, on failure.
    bool Open(Handle parent, const char16_t* name, bool reading);
    // Closes the key when one is open and forgets it.
    void Close();

    Handle GetHandle() const { return m_key; }
    bool IsOpen() const { return m_key != nullptr; }

    // A REG_DWORD of exactly 4 bytes; false, `value` unchanged, for a missing value or any other type.
    bool ReadDword(const char16_t* name, uint32_t& value) const;
    bool WriteDword(const char16_t* name, uint32_t value);
    // A REG_DWORD, true when it is not 0.
    bool ReadBool(const char16_t* name, bool& value) const;
    // A REG_SZ: the stored characters (the byte size halved, an odd last byte ignored) without the stored
    // terminator; a missing terminator is no error.
    bool ReadString(const char16_t* name, Container::cWideString& value) const;
    // A REG_SZ with its terminator.
    bool WriteString(const char16_t* name, const char16_t* text);
    // A REG_SZ read as atof reads a text.
    bool ReadFloat(const char16_t* name, float& value) const;
    // A REG_SZ of the value formatted with "%f" (six decimals).
    bool WriteFloat(const char16_t* name, float value);

private:
    Handle m_key = nullptr;
};

// Groups are subkeys; the back end has no lists, so Item is always null and Count 0. Every node closes the key
// it opened; the parent key given to Open stays the caller's.
class cRegistryAccessor : public cDataAccessor {
public:
    class cRegistryNode : public cDataAccessor::cNode {
    public:
        explicit cRegistryNode(cDataAccessor* owner) : cNode(owner) {}

        cRegistryKey& GetKey() { return m_key; }

        cNode* Item(int32_t index) override { return nullptr; }
        // Always a new node, also when its key could not be opened (every exchange on it then fails).
        cNode* Child(const char16_t* name) override;
        int32_t Count() override { return 0; }

        // Integers, flags and bytes are REG_DWORD values (64-bit values keep their low 32 bits and read back
        // without sign extension), floats and texts REG_SZ. An empty or null text is not written (true), so a
        // value stored under its name stays.
        bool ExchangeUInt(const char16_t* name, uint32_t& value) override;
        bool ExchangeString(const char16_t* name, Container::cWideString& value) override;
        bool ExchangeInt(const char16_t* name, int32_t& value) override;
        bool ExchangeInt64(const char16_t* name, int64_t& value) override;
        bool ExchangeBool(const char16_t* name, bool& value) override;
        bool ExchangeFloat(const char16_t* name, float& value) override;
        bool ExchangeByte(const char16_t* name, uint8_t& value) override;
        bool ExchangeSignedChar(const char16_t* name, int8_t& value) override;

    private:
        bool ExchangeDword(const char16_t* name, uint32_t& value);

        cRegistryKey m_key;
    };

    // Reading; the root has no key until Open.
    cRegistryAccessor();

    // Sets the direction and opens (reading) or creates (writing) the subkey `name` of `parent` as the root's key.
    // Always true: after a failed open every exchange fails.
    bool Open(cRegistryKey::Handle parent, const char16_t* name, bool reading);

    std::unique_ptr<cNode> NewNode() override;
};
