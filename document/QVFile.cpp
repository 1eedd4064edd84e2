/*
 * Reads and writes the document format in little-endian order. Input comes from a file or an
 * attached memory span; output goes to a file or an attached byte vector. Loading checks an
 * eight-byte header of magic and version, where version 0 selects the legacy layout of 16-byte
 * records, then reads the scene. Every read primitive goes through ReadBytes, which checks the
 * bytes left first, and every write goes through WriteBytes, whose first failure sticks. Saving
 * writes a temporary file and replaces the target only when all writes and the close succeeded.
 */
#include "document/QVFile.h"

#include "base/ReplaceFile.h"
#include "document/QVImage.h"
#include "document/QVScene.h"
#include "painter/Picture.h"
#include "picturefile/PictureInfo.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>

namespace Quorvane
{

namespace
{

// The longest string a wide or narrow string can hold, in units.
constexpr uint64_t kMaxStringUnits = uint64_t(INT32_MAX) - 1;

// The size of a legacy version or tag record.
constexpr uint64_t kLegacyRecord = 16;

uint16_t LoadU16(const uint8_t* p)
{
    // Low byte first: the bytes {0x34, 0x12} give 0x1234.
    return uint16_t(p[0] | p[1] << 8);
}

uint32_t LoadU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void StoreU32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

}  // namespace

// Legacy files name object types by tag text instead of a numeric code.
const cLegacyTag cQVFile::kObjectTags[] = {
    {"Text", kTextCode}, {"SShape", kStockShapeCode}, {"Group", kGroupCode},
    {"Image", kImageCode}, {"Backgrnd", kBackgroundCode}, {"Path", kPathCode},
};
const size_t cQVFile::kObjectTagCount = sizeof(kObjectTags) / sizeof(kObjectTags[0]);

// Two tags map to code 3. A record matching no entry makes ReadTypeCode fail.
const cLegacyTag cQVFile::kStyleTags[] = {
    {"Outline", 1}, {"DShadow", 2}, {"IShadow", 3}, {"InnerSha", 3}, {"OGlow", 4},  {"IGlow", 5},   {"Bevel", 6},
    {"GShadow", 7}, {"Frame", 8},   {"CFill", 9},   {"GFill", 10},   {"Texture", 11}, {"Round", 12}, {"Border", 13},
};
const size_t cQVFile::kStyleTagCount = sizeof(kStyleTags) / sizeof(kStyleTags[0]);

// ---- Entry points.

bool cQVFile::ReadDocumentHeader(bool& empty)
{
    // An input with no bytes at all counts as an empty document and needs no header.
    empty = BytesLeft() == 0;
    if (empty)
        return true;
    uint8_t header[8];
    if (!ReadBytes(header, 8)) {
        m_error = kErrorFormat;
        return false;
    }
    const uint32_t version = LoadU32(header + 4);
    // Version 0 switches every later ReadBlockVersion and ReadTypeCode to the legacy records.
    m_legacy = version == 0;
    if (LoadU32(header) != kDocumentMagic) {
        m_error = kErrorFormat;
        return false;
    }
    // A version newer than this code writes is refused, and the source is closed.
    if (version > kDocumentVersion) {
        m_error = kErrorVersion;
        Close();
        return false;
    }
    return true;
}

bool cQVFile::WriteDocumentHeader()
{
    return WriteU32(kDocumentMagic) && WriteU32(kDocumentVersion);
}

bool cQVFile::ReadDocument(cQVScene& scene)
{
    bool empty = false;
    if (!ReadDocumentHeader(empty))
        return false;
    // An empty input succeeds and leaves the scene as it was passed in.
    return empty || ReadScene(scene);
}

bool cQVFile::WriteDocument(const cQVScene& scene)
{
    // Writing always uses the current layout, whatever was read last.
    m_legacy = false;
    return WriteDocumentHeader() && WriteScene(scene) && WritesOk();
}

bool cQVFile::ReadFlattened(Painter::cPicture& out)
{
    cQVScene scene;
    if (!ReadDocument(scene))
        return false;
    scene.Compose();
    // The local scene goes away: its plain composite (Bgra32) moves into the output instead of being copied.
    Painter::cPicture& composite = scene.GetComposite();
    if (composite.IsEmpty())
        out.Free();
    else
        out.TakeFrom(composite);
    return true;
}

bool cQVFile::SaveDocument(const Container::cWideString& path, const cQVScene& scene)
{
    try {
        if (!BeginSave(path))
            return false;
        const bool ok = WriteDocument(scene);
        // EndSave runs even after a failed write, so that the temporary file is removed.
        return EndSave(ok);
    } catch (const std::bad_alloc&) {
        EndSave(false);
        return false;
    }
}

bool cQVFile::LoadDocument(const Container::cWideString& path, cQVScene& scene)
{
    try {
        if (!OpenRead(path)) {
            m_error = kErrorOpen;
            return false;
        }
        // On a failed read the source stays open; the Detach at the start of the next OpenRead or
        // Attach call closes it.
        if (!ReadDocument(scene))
            return false;
        Close();
        return true;
    } catch (const std::bad_alloc&) {
        Close();
        return false;
    }
}

bool cQVFile::ReadDocumentInfo(PictureFile::cPictureInfo& info, const Container::cWideString& path)
{
    if (!OpenRead(path))
        return false;
    uint8_t header[8];
    if (!ReadBytes(header, 8) || LoadU32(header) != kDocumentMagic)
        return false;
    // Only the header and the start of the scene block are read; no scene is built.
    m_legacy = LoadU32(header + 4) == 0;
    // The scene block starts with its version, the (dropped) name and the canvas size.
    uint16_t version;
    Container::cWideString name;
    int32_t width, height;
    // A scene block newer than version 5 is refused.
    if (!ReadBlockVersion(version, 5) || !ReadWide(name) || !ReadI32(width) || !ReadI32(height))
        return false;
    info.width = width;
    info.height = height;
    info.format = Painter::PixelFormat::Bgra32;
    Close();
    return true;
}

bool cQVFile::LoadFlattened(Painter::cPicture& out, const Container::cWideString& path)
{
    // Cleared first, so that the flag reports only this call's allocation failure.
    m_outOfMemory = false;
    try {
        if (!OpenRead(path)) {
            m_error = kErrorOpen;
            return false;
        }
        const bool ok = ReadFlattened(out);
        Close();
        return ok;
    } catch (const std::bad_alloc&) {
        Close();
        m_outOfMemory = true;
        return false;
    }
}

bool cQVFile::SaveAsDocument(const Painter::cPicture& picture, const Container::cWideString& path)
{
    try {
        cQVScene scene;
        // The canvas takes the picture's size; a failure here ends the call before any file is
        // created.
        if (!scene.SetCanvasSize(picture.GetWidth(), picture.GetHeight()))
            return false;
        // The layer holds the pixels in the working format, whatever format the picture has.
        Painter::cPicture raster;
        if (!raster.CopyFrom(picture))
            return false;
        auto* image = new cQVImage();
        image->TakePicture(raster);
        // Appended after the root's existing children.
        scene.GetRoot().InsertChild(scene.GetRoot().GetChildCount(), image);
        return SaveDocument(path, scene);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// ---- Source and sink.

void cQVFile::Detach()
{
    // Returns to having no source or sink. Every Attach, OpenRead and BeginSave call starts here.
    Close();
    m_memory = nullptr;
    m_memorySize = 0;
    m_memoryPos = 0;
    m_streamLeft = 0;
    m_sink = nullptr;
    m_writeFailed = false;
}

void cQVFile::AttachMemory(const uint8_t* data, size_t size)
{
    Detach();
    // A null span with no bytes still counts as a (empty) source.
    static const uint8_t kNothing = 0;
    // The static byte keeps m_memory non-null, and BytesLeft, ReadBytes and SkipBytes use that to
    // take the memory path.
    m_memory = data ? data : &kNothing;
    m_memorySize = data ? size : 0;
    // 1 for reading, as OpenRead sets it; AttachSink and BeginSave set 2.
    m_openMode = 1;
}

void cQVFile::AttachSink(std::vector<uint8_t>* sink)
{
    Detach();
    m_sink = sink;
    m_openMode = 2;
}

bool cQVFile::OpenRead(const Container::cWideString& path)
{
    Detach();
    m_openMode = 1;
    if (!Open(path.GetText(), "rb"))
        return false;
    // The byte count is taken once at open, and each read then counts it down.
    m_streamLeft = GetBytesLeft();
    return true;
}

bool cQVFile::BeginSave(const Container::cWideString& path)
{
    Detach();
    m_openMode = 2;
    m_tempPath.Free();
    m_savePath = path;
    // An empty path or a temporary file that cannot be created fails before anything is opened.
    if (path.IsEmpty() || !Storage::CreateTempFile(path.GetText(), m_tempPath))
        return false;
    if (!Open(m_tempPath.GetText(), "wb")) {
        Storage::RemoveFile(m_tempPath.GetText());
        m_tempPath.Free();
        return false;
    }
    return true;
}

bool cQVFile::EndSave(bool ok)
{
    // An empty temporary path means BeginSave failed or never ran, so the save fails.
    if (m_tempPath.IsEmpty()) {
        Detach();
        return false;
    }
    const bool wasOpen = IsOpen();
    const int closed = Close();
    // The save counts only if the file was open, no write failed and Close returned 0.
    ok = ok && wasOpen && !m_writeFailed && closed == 0;
    // Only then does the temporary file replace the target; on any failure the target is untouched
    // and the temporary file removed.
    if (ok && !Storage::ReplaceFile(m_tempPath.GetText(), m_savePath.GetText()))
        ok = false;
    if (!ok)
        Storage::RemoveFile(m_tempPath.GetText());
    m_tempPath.Free();
    m_writeFailed = false;
    return ok;
}

// ---- Reading primitives.

uint64_t cQVFile::BytesLeft() const
{
    if (m_memory)
        return uint64_t(m_memorySize - m_memoryPos);
    // A stream source uses the count taken at open, not the file position.
    return IsOpen() ? m_streamLeft : 0;
}

bool cQVFile::CountFits(uint64_t count, uint64_t minElementBytes) const
{
    // Elements of zero size always fit.
    if (minElementBytes == 0)
        return true;
    // Dividing rather than multiplying keeps count * size from overflowing. Example: 10 bytes left
    // allow at most 5 two-byte units.
    return count <= BytesLeft() / minElementBytes;
}

bool cQVFile::ReadBytes(void* out, uint64_t count)
{
    if (count == 0)
        return true;
    // A length read from the file can never take a read past the end, because every read is
    // checked against the bytes left.
    if (count > BytesLeft())
        return false;
    if (m_memory) {
        std::memcpy(out, m_memory + m_memoryPos, size_t(count));
        m_memoryPos += size_t(count);
        return true;
    }
    const size_t got = std::fread(out, 1, size_t(count), GetStream());
    if (got != count) {
        // The file changed under us or the device failed: nothing more can be trusted.
        m_streamLeft = 0;
        return false;
    }
    m_streamLeft -= count;
    return true;
}

bool cQVFile::SkipBytes(uint64_t count)
{
    if (count == 0)
        return true;
    if (count > BytesLeft())
        return false;
    if (m_memory) {
        m_memoryPos += size_t(count);
        return true;
    }
    // A stream is skipped by reading through a 4096-byte buffer, which keeps m_streamLeft in step.
    uint8_t buffer[4096];
    while (count > 0) {
        const uint64_t step = count < sizeof(buffer) ? count : sizeof(buffer);
        if (!ReadBytes(buffer, step))
            return false;
        count -= step;
    }
    return true;
}

bool cQVFile::ReadU8(uint8_t& value)
{
    return ReadBytes(&value, 1);
}

bool cQVFile::ReadI8(int8_t& value)
{
    uint8_t v;
    if (!ReadU8(v))
        return false;
    value = int8_t(v);
    return true;
}

bool cQVFile::ReadU16(uint16_t& value)
{
    uint8_t b[2];
    if (!ReadBytes(b, 2))
        return false;
    value = LoadU16(b);
    return true;
}

bool cQVFile::ReadI16(int16_t& value)
{
    uint16_t v;
    if (!ReadU16(v))
        return false;
    value = int16_t(v);
    return true;
}

bool cQVFile::ReadU32(uint32_t& value)
{
    uint8_t b[4];
    if (!ReadBytes(b, 4))
        return false;
    value = LoadU32(b);
    return true;
}

bool cQVFile::ReadI32(int32_t& value)
{
    uint32_t v;
    if (!ReadU32(v))
        return false;
    value = int32_t(v);
    return true;
}

bool cQVFile::ReadFloat(float& value)
{
    uint32_t v;
    if (!ReadU32(v))
        return false;
    // The four bytes are taken as the float's bit pattern.
    std::memcpy(&value, &v, 4);
    return true;
}

bool cQVFile::ReadDouble(double& value)
{
    uint8_t b[8];
    if (!ReadBytes(b, 8))
        return false;
    // The low word comes first, so the two little-endian halves form the 64-bit pattern.
    const uint64_t v = uint64_t(LoadU32(b)) | uint64_t(LoadU32(b + 4)) << 32;
    std::memcpy(&value, &v, 8);
    return true;
}

bool cQVFile::ReadBool(bool& value)
{
    uint8_t v;
    if (!ReadU8(v))
        return false;
    // Any non-zero byte reads as true.
    value = v != 0;
    return true;
}

bool cQVFile::ReadColour(uint32_t& value)
{
    return ReadU32(value);
}

bool cQVFile::ReadWide(Container::cWideString& out)
{
    uint32_t count;
    if (!ReadU32(count))
        return false;
    // The count is checked against the bytes left before the string is sized, so a huge length in
    // the file allocates nothing.
    if (count > kMaxStringUnits || !CountFits(count, 2))
        return false;
    // A zero count still sets the length, so out ends up empty rather than keeping old text.
    if (!out.SetLength(int32_t(count)))
        return false;
    char16_t* units = out.GetBuffer();
    if (count == 0)
        return true;
    if (!ReadBytes(units, uint64_t(count) * 2))
        return false;
    // The units arrived as little-endian byte pairs: put them in the host's order.
    auto* bytes = reinterpret_cast<const uint8_t*>(units);
    for (uint32_t i = 0; i < count; ++i)
        units[i] = char16_t(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return true;
}

bool cQVFile::ReadNarrow(Container::cString& out)
{
    uint32_t count;
    if (!ReadU32(count))
        return false;
    if (count > kMaxStringUnits || !CountFits(count, 1))
        return false;
    if (!out.SetLength(int32_t(count)))
        return false;
    return ReadBytes(out.GetBuffer(), count);
}

bool cQVFile::ReadBlockVersion(uint16_t& version)
{
    // The current layout stores a 16-bit version. The legacy layout stores a 16-byte record with
    // the version at offset 8.
    if (!m_legacy)
        return ReadU16(version);
    uint8_t record[kLegacyRecord];
    if (!ReadBytes(record, kLegacyRecord))
        return false;
    version = LoadU16(record + 8);
    return true;
}

bool cQVFile::ReadBlockVersion(uint16_t& version, uint16_t newest)
{
    // A version newer than newest fails just like a short read.
    return ReadBlockVersion(version) && version <= newest;
}

bool cQVFile::ReadTypeCode(uint32_t& code, const cLegacyTag* tags, size_t count)
{
    // Current files store the type as a plain 32-bit code.
    if (!m_legacy)
        return ReadU32(code);
    // Peek the next record: it is read again as the following block's version.
    uint8_t record[kLegacyRecord];
    if (BytesLeft() < kLegacyRecord)
        return false;
    // In memory the record is copied without moving the position.
    if (m_memory) {
        std::memcpy(record, m_memory + m_memoryPos, kLegacyRecord);
    } else {
        if (!ReadBytes(record, kLegacyRecord))
            return false;
        // A file is read and then stepped back, and the count is restored, so the next block's
        // version read sees the record again.
        if (std::fseek(GetStream(), -long(kLegacyRecord), SEEK_CUR) != 0) {
            m_streamLeft = 0;
            return false;
        }
        m_streamLeft += kLegacyRecord;
    }
    // The tag runs to the record's first NUL; a record without one matches nothing.
    const void* nul = std::memchr(record, 0, kLegacyRecord);
    if (!nul)
        return false;
    const size_t length = size_t(static_cast<const uint8_t*>(nul) - record);
    for (size_t i = 0; i < count; ++i) {
        // The lengths must match as well, so a tag never matches a record that only begins with
        // it.
        if (std::strlen(tags[i].tag) == length && std::memcmp(tags[i].tag, record, length) == 0) {
            code = tags[i].code;
            return true;
        }
    }
    return false;
}

bool cQVFile::ReadStyleItemCode(uint32_t& code)
{
    return ReadTypeCode(code, kStyleTags, kStyleTagCount);
}

// ---- Writing primitives.

bool cQVFile::WriteBytes(const void* data, uint64_t count)
{
    // After the first failure every write fails at once, and EndSave sees the flag.
    if (m_writeFailed)
        return false;
    if (count == 0)
        return true;
    // With a sink, the vector grows. An allocation or length error becomes a sticky write failure
    // instead of an exception.
    if (m_sink) {
        try {
            const auto* bytes = static_cast<const uint8_t*>(data);
            m_sink->insert(m_sink->end(), bytes, bytes + count);
        } catch (const std::bad_alloc&) {
            m_writeFailed = true;
        } catch (const std::length_error&) {
            m_writeFailed = true;
        }
        return !m_writeFailed;
    }
    // No open file, or a short fwrite, fails the same sticky way.
    if (!IsOpen() || std::fwrite(data, 1, size_t(count), GetStream()) != count)
        m_writeFailed = true;
    return !m_writeFailed;
}

bool cQVFile::WriteU8(uint8_t value)
{
    return WriteBytes(&value, 1);
}

bool cQVFile::WriteI8(int8_t value)
{
    return WriteU8(uint8_t(value));
}

bool cQVFile::WriteU16(uint16_t value)
{
    // Low byte first, matching ReadU16.
    const uint8_t b[2] = {uint8_t(value), uint8_t(value >> 8)};
    return WriteBytes(b, 2);
}

bool cQVFile::WriteI16(int16_t value)
{
    return WriteU16(uint16_t(value));
}

bool cQVFile::WriteU32(uint32_t value)
{
    uint8_t b[4];
    StoreU32(b, value);
    return WriteBytes(b, 4);
}

bool cQVFile::WriteI32(int32_t value)
{
    return WriteU32(uint32_t(value));
}

bool cQVFile::WriteFloat(float value)
{
    uint32_t v;
    std::memcpy(&v, &value, 4);
    return WriteU32(v);
}

bool cQVFile::WriteDouble(double value)
{
    uint64_t v;
    std::memcpy(&v, &value, 8);
    uint8_t b[8];
    StoreU32(b, uint32_t(v));
    StoreU32(b + 4, uint32_t(v >> 32));
    return WriteBytes(b, 8);
}

bool cQVFile::WriteBool(bool value)
{
    return WriteU8(value ? 1 : 0);
}

bool cQVFile::WriteColour(uint32_t value)
{
    return WriteU32(value);
}

bool cQVFile::WriteWide(const Container::cWideString& text)
{
    const int32_t length = text.GetLength();
    // A negative length is written as 0.
    const uint32_t count = length > 0 ? uint32_t(length) : 0;
    if (!WriteU32(count))
        return false;
    const char16_t* units = text.GetBuffer();
    // Converted in chunks so that a long string needs no buffer of its own size.
    uint8_t buffer[1024];
    uint32_t done = 0;
    while (done < count) {
        // At most 512 units, which fill the 1024-byte buffer as byte pairs. Example: 1300 units go
        // out as 512, 512 and 276.
        const uint32_t step = count - done < 512 ? count - done : 512;
        for (uint32_t i = 0; i < step; ++i) {
            buffer[2 * i] = uint8_t(units[done + i]);
            buffer[2 * i + 1] = uint8_t(units[done + i] >> 8);
        }
        if (!WriteBytes(buffer, uint64_t(step) * 2))
            return false;
        done += step;
    }
    return true;
}

bool cQVFile::WriteNarrow(const Container::cString& text)
{
    const int32_t length = text.GetLength();
    const uint32_t count = length > 0 ? uint32_t(length) : 0;
    // A narrow string is its count followed by the raw bytes, with no terminator.
    return WriteU32(count) && WriteBytes(text.GetBuffer(), count);
}

}  // namespace Quorvane
