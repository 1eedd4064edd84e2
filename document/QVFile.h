#pragma once
// The document file (a scene) and the job file (the watermark scene and the batch settings): one value encoding
// and one family of blocks, read and written by the members of cQVFile.
//
// Encoding: little-endian, no padding; every block starts with a uint16 version (a 16-byte record with the
// version at bytes 8-9 in version-0 documents, whose object and style item codes are 16-byte tag records too).
//
// Reading: every reader goes through one bounded reader, over the open stream or over a memory span
// (AttachMemory). It knows how many bytes are left, never reads past them, and CountFits tells whether a count
// read from the file can be backed by the bytes that remain, so that no loop or allocation grows beyond what
// the file holds.
//
// Writing: writers go to the open stream or to a memory sink (AttachSink). A failed write is sticky: every later
// write returns false, and EndSave keeps the old file when anything failed.

#include "base/File.h"
#include "base/String.h"
#include "base/WideString.h"
#include "document/Style.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// One entry of the batch job's filter list (defined with the batch, as are the filter block members).
class cBatchFilterEntry;
// The batch job record (defined with the batch, as are the job entry points).
class cBatchSettings;

namespace Painter
{
class cPicture;
class cSolidFill;
class cPen;
class cGradation;
class cGradationFill;
class cFontInfo;
}  // namespace Painter

namespace PictureFile
{
struct cPictureInfo;
class cExifInfo;
}  // namespace PictureFile

namespace Quorvane
{

class cFilter;
class cQVScene;
class cQVObject;
class cQVGroup;
class cQVGraphic;
class cQVLayerMask;
class cQVImage;
class cQVBackground;
class cQVText;
class cQVShape;
class cQVStockShape;
class cQVPath;
struct cTextRun;
struct cTextParagraph;

// A legacy kind tag and the code it stands for.
struct cLegacyTag
{
    const char* tag;
    uint32_t code;
};

class cQVFile : public Storage::cFile
{
public:
    // "tqv" and a NUL, and "qvbp", each as one little-endian word.
    static constexpr uint32_t kDocumentMagic = 0x00767174;
    static constexpr uint32_t kJobMagic = 0x70627671;
    // The file versions written (documents also read 0, the legacy layout; jobs read 0 to 2).
    static constexpr uint32_t kDocumentVersion = 1;
    static constexpr uint32_t kJobVersion = 2;

    // Object type codes.
    static constexpr uint32_t kGroupCode = 1;
    static constexpr uint32_t kImageCode = 256;
    static constexpr uint32_t kBackgroundCode = 257;
    static constexpr uint32_t kTextCode = 512;
    static constexpr uint32_t kPathCode = 768;
    static constexpr uint32_t kStockShapeCode = 769;

    // Groups nest at most this deep; a deeper file fails to load.
    static constexpr int32_t kMaxGroupDepth = 256;

    // Error codes.
    static constexpr int32_t kErrorNone = 0;
    static constexpr int32_t kErrorOpen = 1;
    static constexpr int32_t kErrorFormat = 2;
    static constexpr int32_t kErrorVersion = 3;

    cQVFile() = default;
    ~cQVFile() override = default;

    // ---- Document entry points (paths are opened in binary mode).

    // Writes the document to a temporary file beside `path` and replaces `path` only when everything was
    // written; false (an existing file kept) otherwise.
    bool SaveDocument(const Container::cWideString& path, const cQVScene& scene);
    // Reads a document into `scene`. An empty file is a success that reads nothing. On failure the error is set
    // (1 cannot open, 2 not this format, 3 too new) or left 0 for a damaged block; the scene is then partly
    // filled and the caller discards it.
    bool LoadDocument(const Container::cWideString& path, cQVScene& scene);
    // The canvas size of a document without reading its layers (format Bgra32). False, the error not set, for a
    // file that cannot be opened, is empty, short or foreign.
    bool ReadDocumentInfo(PictureFile::cPictureInfo& info, const Container::cWideString& path);
    // Loads a document and composes it; `out` takes the plain composite (freed when it has no pixels).
    bool LoadFlattened(Painter::cPicture& out, const Container::cWideString& path);
    // Saves one picture as a document with a single image layer (a picture in another format is converted to
    // Bgra32 first).
    bool SaveAsDocument(const Painter::cPicture& picture, const Container::cWideString& path);

    // The same over the attached memory span or sink (tests, fuzzing, benchmarks): the header and the scene.
    bool ReadDocument(cQVScene& scene);
    bool WriteDocument(const cQVScene& scene);
    // ReadDocument into a local scene, composed, its plain composite copied into `out`.
    bool ReadFlattened(Painter::cPicture& out);

    // ---- Job entry points (defined in the batch library, which owns the job record).

    // Writes the job file (the watermark scene, then the job's settings) to a temporary file beside `path` and
    // replaces `path` only when everything was written; false (an existing file kept) otherwise.
    bool SaveJob(const cBatchSettings& job, const cQVScene& scene, const Container::cWideString& path);
    // Reads a job file: the scene into `scene` (handed in cleared), the settings into `job`. An empty file is a
    // success that changes nothing. The record changes only when the whole file was read; on failure it is as it
    // was, the scene is cleared and the error is set (1 cannot open, 2 not a job file, 3 too new) or left 0 for a
    // damaged block.
    bool LoadJob(cBatchSettings& job, cQVScene& scene, const Container::cWideString& path);
    // The same over the attached memory span or sink: the header, the scene and the settings.
    bool ReadJob(cBatchSettings& job, cQVScene& scene);
    bool WriteJob(const cBatchSettings& job, const cQVScene& scene);
    // The job-settings block: every field of the record but the preview source and the example index, and the
    // filter list with each entry's filter block (which takes the job file's magic and version). The reader
    // fails only when the block version cannot be read; from the first read that fails on, the fields keep
    // their values.
    bool WriteBatchSettings(const cBatchSettings& job, uint32_t magic, uint32_t version);
    bool ReadBatchSettings(cBatchSettings& job, uint32_t magic, uint32_t version);

    // ---- Source and sink.

    // Reads from `size` bytes at `data` (kept by the caller while reading); closes any stream first.
    void AttachMemory(const uint8_t* data, size_t size);
    // Writes by appending to `sink`; closes any stream first.
    void AttachSink(std::vector<uint8_t>* sink);

    // Opens `path` for reading ("rb") and measures it; false (error 1 is the caller's) when it cannot be opened.
    bool OpenRead(const Container::cWideString& path);
    // Opens a temporary file beside `path` for writing; EndSave(ok) closes it and, when ok and every write
    // succeeded, moves it over `path`; otherwise removes it. EndSave returns the final result.
    bool BeginSave(const Container::cWideString& path);
    bool EndSave(bool ok);

    // ---- Reading primitives: false when fewer bytes are left than needed (nothing is then consumed).

    uint64_t BytesLeft() const;
    // count x minElementBytes fits in the bytes left (no overflow).
    bool CountFits(uint64_t count, uint64_t minElementBytes) const;

    bool ReadU8(uint8_t& value);
    bool ReadI8(int8_t& value);
    bool ReadU16(uint16_t& value);
    bool ReadI16(int16_t& value);
    bool ReadU32(uint32_t& value);
    bool ReadI32(int32_t& value);
    bool ReadFloat(float& value);
    bool ReadDouble(double& value);
    // Any non-zero byte is true.
    bool ReadBool(bool& value);
    // 0xAARRGGBB, stored B, G, R, A.
    bool ReadColour(uint32_t& value);
    bool ReadBytes(void* out, uint64_t count);
    bool SkipBytes(uint64_t count);
    // uint32 count of UTF-16 units (or bytes), then the units; the count is checked against the bytes left first.
    bool ReadWide(Container::cWideString& out);
    bool ReadNarrow(Container::cString& out);

    // One block version: a uint16, or in the legacy layout the 16-byte record holding it at bytes 8-9.
    bool ReadBlockVersion(uint16_t& version);
    // The same, failing for a version above `newest`.
    bool ReadBlockVersion(uint16_t& version, uint16_t newest);
    // A uint32 type code, or in the legacy layout the code of the tag that the next 16-byte record holds (the
    // record is left in place to be read again as the following block's version). False when nothing can be
    // read or no tag matches.
    bool ReadTypeCode(uint32_t& code, const cLegacyTag* tags, size_t count);

    // ---- Writing primitives: false once any write has failed.

    bool WriteU8(uint8_t value);
    bool WriteI8(int8_t value);
    bool WriteU16(uint16_t value);
    bool WriteI16(int16_t value);
    bool WriteU32(uint32_t value);
    bool WriteI32(int32_t value);
    bool WriteFloat(float value);
    bool WriteDouble(double value);
    bool WriteBool(bool value);
    bool WriteColour(uint32_t value);
    bool WriteBytes(const void* data, uint64_t count);
    bool WriteWide(const Container::cWideString& text);
    bool WriteNarrow(const Container::cString& text);
    // True while no write has failed.
    bool WritesOk() const { return !m_writeFailed; }

    // ---- State.

    bool IsLegacy() const { return m_legacy; }
    void SetLegacy(bool legacy) { m_legacy = legacy; }
    int32_t GetError() const { return m_error; }
    void SetError(int32_t error) { m_error = error; }
    // The last LoadFlattened ended for want of memory.
    bool RanOutOfMemory() const { return m_outOfMemory; }
    int32_t GetOpenMode() const { return m_openMode; }

    // ---- Scene, group and object blocks.

    bool WriteScene(const cQVScene& scene);
    bool ReadScene(cQVScene& scene);
    bool WriteGrid(const cQVScene& scene);
    bool ReadGrid(cQVScene& scene);
    // An object record: the type code, then the block of that kind. ReadObject hands the new object out through
    // `out` before reading its block, so the caller deletes it when the read fails. `depth` is the group
    // nesting of the record's parent.
    bool WriteObject(const cQVObject& object);
    bool ReadObject(cQVObject*& out, int32_t depth = 0);
    bool WriteGroup(const cQVGroup& group);
    bool ReadGroup(cQVGroup& group, int32_t depth = 0);
    bool WriteObjectCommon(const cQVObject& object);
    bool ReadObjectCommon(cQVObject& object);

    // ---- Layer blocks.

    bool WriteGraphicCommon(const cQVGraphic& graphic);
    bool ReadGraphicCommon(cQVGraphic& graphic);
    // The older layer fields of image blocks of version 0, text blocks of 0-1 and shape common blocks of 0-1.
    bool ReadLegacyGraphicCommon(cQVGraphic& graphic);
    bool WriteLayerMask(const cQVLayerMask& mask);
    bool ReadLayerMask(cQVLayerMask& mask);
    bool WriteImage(const cQVImage& image);
    bool ReadImage(cQVImage& image);
    // A uint16 0, then the image block.
    bool WriteBackground(const cQVBackground& background);
    bool ReadBackground(cQVBackground& background);
    bool WritePicture(const Painter::cPicture& picture);
    bool ReadPicture(Painter::cPicture& picture);

    // ---- Text blocks.

    bool WriteText(const cQVText& text);
    bool ReadText(cQVText& text);
    bool WriteFontTable(const cQVText& text);
    bool ReadFontTable(cQVText& text);
    bool WriteFontInfo(const cTextRun& run);
    bool ReadFontInfo(cTextRun& run);
    bool WriteParagraph(const cQVText& text, const cTextParagraph& paragraph);
    bool ReadParagraph(cQVText& text, cTextParagraph& paragraph);

    // ---- Shape blocks.

    bool WriteShapeCommon(const cQVShape& shape);
    bool ReadShapeCommon(cQVShape& shape);
    bool WriteSolidFill(const Painter::cSolidFill& fill);
    bool ReadSolidFill(Painter::cSolidFill& fill);
    bool WritePen(const Painter::cPen& pen);
    bool ReadPen(Painter::cPen& pen);
    bool WriteStockShape(const cQVStockShape& shape);
    bool ReadStockShape(cQVStockShape& shape);
    bool WritePath(const cQVPath& path);
    bool ReadPath(cQVPath& path);

    // ---- Exif block.

    bool WriteExif(const PictureFile::cExifInfo& exif);
    // Fills a freshly constructed record.
    bool ReadExif(PictureFile::cExifInfo& exif);

    // ---- Style blocks.

    // The style list: version, enabled flag, item count, then each item record.
    bool WriteStyle(const Style::cStyle& style);
    bool ReadStyle(Style::cStyle& style);
    // One item record: the item code, then the item's block. ReadStyleItem appends the new item to `style`;
    // an unknown code sets error 2.
    bool WriteStyleItem(const Style::cStyle::cItem& item);
    bool ReadStyleItem(Style::cStyle& style);
    bool ReadStyleItemCode(uint32_t& code);
    // The gradient and gradient fill blocks (also inside the gradient map filter's record); the
    // item kinds' own blocks are private to the style code.
    bool WriteGradation(const Painter::cGradation& gradation);
    bool ReadGradation(Painter::cGradation& gradation);
    bool WriteGradationFill(const Painter::cGradationFill& fill);
    bool ReadGradationFill(Painter::cGradationFill& fill);

    // ---- Filter blocks of the job file (defined in the batch library, which owns the filter list entries).

    // One filter: the block version (job file version 2 on), the id its class is stored under, then the
    // class's parameter record. A filter whose class has no record (the photo looks), or none at all, is stored
    // as the id 88 alone.
    bool WriteFilterBlock(const cFilter* filter, uint32_t magic, uint32_t version);
    // Replaces the entry's filter with the one the block names, filled from its record (a record cut short
    // keeps the constructor's values from the cut on). False, the entry left without a filter, when the id
    // names no class or the record cannot be read; an entry whose own id is a photo look gets its look again.
    bool ReadFilterBlock(cBatchFilterEntry& entry, uint32_t magic, uint32_t version);

    // The legacy tags of object and style item records.
    static const cLegacyTag kObjectTags[];
    static const size_t kObjectTagCount;
    static const cLegacyTag kStyleTags[];
    static const size_t kStyleTagCount;

private:
    // Forgets any memory source or sink and closes the stream.
    void Detach();
    // Reads the 8-byte document header; sets the error and legacy flag. `empty` reports a source of no bytes.
    bool ReadDocumentHeader(bool& empty);
    bool WriteDocumentHeader();

    int32_t m_openMode = 0;
    int32_t m_error = kErrorNone;
    bool m_outOfMemory = false;
    bool m_legacy = false;

    // Memory source: m_memory non-null.
    const uint8_t* m_memory = nullptr;
    size_t m_memorySize = 0;
    size_t m_memoryPos = 0;
    // Bytes left in the stream, counted from Open.
    uint64_t m_streamLeft = 0;

    std::vector<uint8_t>* m_sink = nullptr;
    bool m_writeFailed = false;
    // The temporary and the target of BeginSave.
    Container::cWideString m_savePath;
    Container::cWideString m_tempPath;
};

}  // namespace Quorvane
