#pragma once
// Test support for the document file blocks: a little-endian byte builder for hand-made block bytes, and helpers
// that run a block reader over bytes or a block writer into bytes through the file object's memory forms.

#include "document/QVFile.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace DocumentTest
{

class cQVBytes
{
public:
    cQVBytes& u8(uint32_t v)
    {
        m_bytes.push_back(uint8_t(v));
        return *this;
    }
    cQVBytes& u16(uint32_t v) { return u8(v).u8(v >> 8); }
    cQVBytes& i16(int32_t v) { return u16(uint32_t(v) & 0xFFFF); }
    cQVBytes& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    cQVBytes& i32(int32_t v) { return u32(uint32_t(v)); }
    cQVBytes& f32(float v)
    {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return u32(bits);
    }
    // 0xAARRGGBB, stored B, G, R, A.
    cQVBytes& colour(uint32_t v) { return u32(v); }
    // uint32 count of UTF-16 units, then the units.
    cQVBytes& wide(const std::u16string& text)
    {
        u32(uint32_t(text.size()));
        for (char16_t c : text)
            u16(c);
        return *this;
    }
    // uint32 byte count, then the bytes.
    cQVBytes& narrow(const std::string& text)
    {
        u32(uint32_t(text.size()));
        return raw(text.data(), text.size());
    }
    // The 16-byte version record of the legacy layout: the version at bytes 8-9, the other bytes `fill`.
    cQVBytes& legacyVersion(uint32_t v, uint8_t fill = 0)
    {
        for (int i = 0; i < 8; ++i)
            u8(fill);
        u16(v);
        for (int i = 0; i < 6; ++i)
            u8(fill);
        return *this;
    }
    // A 16-byte tag record: the tag's letters, then NUL bytes.
    cQVBytes& tag(const std::string& text)
    {
        uint8_t record[16] = {};
        std::memcpy(record, text.data(), text.size() < 16 ? text.size() : 16);
        return raw(record, 16);
    }
    cQVBytes& raw(const void* data, size_t size)
    {
        const auto* p = static_cast<const uint8_t*>(data);
        m_bytes.insert(m_bytes.end(), p, p + size);
        return *this;
    }
    cQVBytes& raw(const std::vector<uint8_t>& bytes) { return raw(bytes.data(), bytes.size()); }
    // `count` copies of the byte.
    cQVBytes& fill(size_t count, uint8_t value)
    {
        m_bytes.insert(m_bytes.end(), count, value);
        return *this;
    }
    // The 8-byte document header: "tqv" NUL and the file version.
    cQVBytes& documentHeader(uint32_t version = 1) { return u32(Quorvane::cQVFile::kDocumentMagic).u32(version); }

    const std::vector<uint8_t>& bytes() const { return m_bytes; }
    size_t size() const { return m_bytes.size(); }

private:
    std::vector<uint8_t> m_bytes;
};

// Runs `read(file)` over the bytes (the legacy layout when `legacy`); `left` receives the bytes not consumed.
template <class Read>
bool ReadFromBytes(const std::vector<uint8_t>& bytes, Read read, bool legacy = false, uint64_t* left = nullptr)
{
    Quorvane::cQVFile file;
    file.AttachMemory(bytes.data(), bytes.size());
    file.SetLegacy(legacy);
    const bool ok = read(file);
    if (left)
        *left = file.BytesLeft();
    return ok;
}

// Runs `write(file)` into a memory sink and returns what was written; `ok` receives the writer's result.
template <class Write> std::vector<uint8_t> WriteToBytes(Write write, bool* ok = nullptr)
{
    std::vector<uint8_t> sink;
    Quorvane::cQVFile file;
    file.AttachSink(&sink);
    const bool result = write(file);
    if (ok)
        *ok = result;
    return sink;
}

// A scene block read from bytes into `scene`.
template <class Scene> bool LoadSceneBlock(const std::vector<uint8_t>& bytes, Scene& scene, bool legacy = false)
{
    return ReadFromBytes(
        bytes, [&](Quorvane::cQVFile& file) { return file.ReadScene(scene); }, legacy);
}

// The scene block of `scene` (empty when the writer fails).
template <class Scene> std::vector<uint8_t> SaveSceneBlock(const Scene& scene)
{
    bool ok = false;
    std::vector<uint8_t> bytes = WriteToBytes([&](Quorvane::cQVFile& file) { return file.WriteScene(scene); }, &ok);
    if (!ok)
        bytes.clear();
    return bytes;
}

// A whole document (header and scene) read from bytes; `error` receives the file object's error code.
template <class Scene> bool LoadDocumentBytes(const std::vector<uint8_t>& bytes, Scene& scene, int32_t* error = nullptr)
{
    Quorvane::cQVFile file;
    file.AttachMemory(bytes.data(), bytes.size());
    const bool ok = file.ReadDocument(scene);
    if (error)
        *error = file.GetError();
    return ok;
}

// A whole document of `scene` (empty when the writer fails).
template <class Scene> std::vector<uint8_t> SaveDocumentBytes(const Scene& scene)
{
    bool ok = false;
    std::vector<uint8_t> bytes = WriteToBytes([&](Quorvane::cQVFile& file) { return file.WriteDocument(scene); }, &ok);
    if (!ok)
        bytes.clear();
    return bytes;
}

}  // namespace DocumentTest
