// JPEG decoding and encoding over libjpeg-turbo.
//
// libjpeg reports errors through a callback that must not return; ours jumps back with longjmp into the function
// that set the jump point. Those functions (DecodeCore, EncodeCore) keep every piece of state in a heap block owned
// by their caller, hold no object with a destructor while the library runs, and change no local after setjmp that
// they read after the jump.
#include "picturefile/JpegFile.h"

#include "base/File.h"
#include "base/ParallelFor.h"
#include "painter/Picture.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

extern "C" {
#include <jerror.h>
#include <jpeglib.h>
}

using PictureFile::cExifInfo;
using PictureFile::cPictureInfo;
using Painter::cPicture;
using Painter::PixelFormat;

namespace {

// ---- Errors.

struct cErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    // The error that ended the work was a want of memory (the library's or the picture's).
    bool outOfMemory = false;
};

// The program shows no library message.
void SilentOutput(j_common_ptr) {}

[[noreturn]] void ErrorExit(j_common_ptr cinfo)
{
    (*cinfo->err->output_message)(cinfo);
    auto* err = reinterpret_cast<cErrorManager*>(cinfo->err);
    err->outOfMemory = cinfo->err->msg_code == JERR_OUT_OF_MEMORY;
    std::longjmp(err->jump, 1);
}

// Entropy-coded data that ends before the picture does (a truncated or damaged file) is an error: libjpeg would go
// on and fill the rest of the picture with grey.
void EmitMessage(j_common_ptr cinfo, int level)
{
    if (level < 0) {
        if (cinfo->err->msg_code == JWRN_HIT_MARKER)
            (*cinfo->err->error_exit)(cinfo);
        cinfo->err->num_warnings++;
    }
}

void InstallErrorManager(cErrorManager& err)
{
    jpeg_std_error(&err.pub);
    err.outOfMemory = false;
    err.pub.error_exit = ErrorExit;
    err.pub.output_message = SilentOutput;
    err.pub.emit_message = EmitMessage;
}

// ---- Decoding.

enum class DecodeMode { Info, Exif, Pixels };

struct cDecoder {
    jpeg_decompress_struct cinfo;
    cErrorManager err;
    // The record built from the segments; owned here until the caller takes it.
    cExifInfo* exif = nullptr;
    // The header declared more pixels than the pixel budget.
    bool tooLarge = false;
    // Three-component files decode straight into Bgra32 (alpha 255).
    bool bgra32 = false;
    jpeg_progress_mgr progress;

    cDecoder()
    {
        std::memset(&cinfo, 0, sizeof(cinfo));
        std::memset(&progress, 0, sizeof(progress));
    }
    ~cDecoder() { delete exif; }
};

// A decode inside a loop scope whose cancellation has been cancelled (its picture is no longer wanted) ends as a
// failure: the library calls this between row groups, and while it reads in the scans of a progressive file.
void StopWhenCancelled(j_common_ptr cinfo)
{
    if (PictureFile::IsReadCancelled())
        ERREXIT(cinfo, JERR_INPUT_EOF);
}

// Builds the record from the saved APP1 and COM segments: the first Exif segment is parsed, later ones are skipped;
// every COM segment replaces the comment. Segments too short to mean anything are skipped (an APP1 of length 15 or
// less, an empty COM). Null with ok true when there is no such segment; ok false when memory ran out.
cExifInfo* BuildRecord(jpeg_saved_marker_ptr marker, bool& ok) noexcept
{
    ok = true;
    std::unique_ptr<cExifInfo> record;
    bool exifParsed = false;
    try {
        for (; marker != nullptr; marker = marker->next) {
            const size_t length = marker->data_length;
            const bool complete = marker->data_length == marker->original_length;
            if (marker->marker == JPEG_APP0 + 1) {
                if (marker->original_length + 2 <= 15 || !complete)
                    continue;
                if (length < 6 || std::memcmp(marker->data, "Exif\0\0", 6) != 0)
                    continue;
                if (!record)
                    record = std::make_unique<cExifInfo>();
                if (!exifParsed) {
                    cExifInfo::cReader reader(marker->data + 6, length - 6);
                    cExifInfo::ParseExif(*record, reader);
                    exifParsed = true;
                }
            } else if (marker->marker == JPEG_COM) {
                if (marker->original_length == 0)
                    continue;
                if (!record)
                    record = std::make_unique<cExifInfo>();
                if (complete)
                    record->comment = Container::cString(reinterpret_cast<const char*>(marker->data),
                                                         static_cast<int32_t>(length));
            }
        }
    } catch (const std::bad_alloc&) {
        ok = false;
        return nullptr;
    }
    return record.release();
}

// Makes the picture of a size within the side limit; false when the memory cannot be had.
bool CreatePicture(cPicture& picture, PixelFormat format, JDIMENSION width, JDIMENSION height) noexcept
{
    try {
        return picture.Create(format, int32_t(width), int32_t(height));
    } catch (const std::bad_alloc&) {
        return false;
    }
}

inline uint8_t Mul255(unsigned a, unsigned b)
{
    return uint8_t(a * b / 255);
}

// Four-component samples to B, G, R. Files with an Adobe segment store inverted samples (YCCK comes out of the
// library so as well): R = C x K / 255. Plain CMYK files store ink amounts: R = (255 - C)(255 - K) / 255.
void ConvertCmykRow(const JSAMPLE* in, uint8_t* out, JDIMENSION width, bool inverted)
{
    for (JDIMENSION x = 0; x < width; ++x, in += 4, out += 3) {
        unsigned c = in[0], m = in[1], y = in[2], k = in[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        out[0] = Mul255(y, k);
        out[1] = Mul255(m, k);
        out[2] = Mul255(c, k);
    }
}

// Decodes the header (Info), the header and segments (Exif) or the whole picture (Pixels). Everything lives in dec,
// which the caller owns; on failure dec->exif is null.
bool DecodeCore(cDecoder* dec, const uint8_t* bytes, size_t length, DecodeMode mode, cPictureInfo* info,
                cPicture* picture)
{
    j_decompress_ptr cinfo = &dec->cinfo;
    cinfo->err = &dec->err.pub;
    InstallErrorManager(dec->err);
    if (setjmp(dec->err.jump)) {
        jpeg_destroy_decompress(&dec->cinfo);
        delete dec->exif;
        dec->exif = nullptr;
        return false;
    }
    jpeg_create_decompress(cinfo);
    if (mode == DecodeMode::Pixels && Thread::cLoopScope::CurrentCancellation() != nullptr) {
        dec->progress.progress_monitor = StopWhenCancelled;
        cinfo->progress = &dec->progress;
    }
    jpeg_mem_src(cinfo, bytes, static_cast<unsigned long>(length));
    if (mode != DecodeMode::Info) {
        jpeg_save_markers(cinfo, JPEG_APP0 + 1, 0xFFFF);
        jpeg_save_markers(cinfo, JPEG_COM, 0xFFFF);
    }
    jpeg_read_header(cinfo, TRUE);
    info->width = int32_t(cinfo->image_width);
    info->height = int32_t(cinfo->image_height);
    info->format = PixelFormat::Bgr24;
    // A header and a few bytes may declare a picture of gigabytes: the pixel budget refuses it before anything is
    // allocated. The Exif record is read whatever the size.
    if (mode != DecodeMode::Exif && !PictureFile::FitsPixelBudget(cinfo->image_width, cinfo->image_height)) {
        dec->tooLarge = true;
        ERREXIT1(cinfo, JERR_IMAGE_TOO_BIG, cinfo->image_width);
    }
    if (mode != DecodeMode::Info) {
        bool ok = true;
        dec->exif = BuildRecord(cinfo->marker_list, ok);
        if (!ok)
            ERREXIT(cinfo, JERR_OUT_OF_MEMORY);
    }
    if (mode != DecodeMode::Pixels) {
        jpeg_destroy_decompress(cinfo);
        return true;
    }

    const bool cmyk = cinfo->num_components == 4;
    PixelFormat format = PixelFormat::Bgr24;
#ifdef JCS_EXTENSIONS
    const bool direct = !cmyk;
    cinfo->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
    // The library writes B, G, R and 255 with the same colour conversion as into three bytes.
    if (dec->bgra32 && cinfo->num_components == 3) {
        cinfo->out_color_space = JCS_EXT_BGRA;
        format = PixelFormat::Bgra32;
    }
#else
    const bool direct = false;
    cinfo->out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
#endif
    jpeg_calc_output_dimensions(cinfo);
    if (cinfo->output_width > JDIMENSION(cPicture::kMaxSide) || cinfo->output_height > JDIMENSION(cPicture::kMaxSide))
        ERREXIT1(cinfo, JERR_IMAGE_TOO_BIG, cinfo->output_width);
    if (!CreatePicture(*picture, format, cinfo->output_width, cinfo->output_height))
        ERREXIT(cinfo, JERR_OUT_OF_MEMORY);
    jpeg_start_decompress(cinfo);

    // A read that delivers no row (a source that suspends for want of data) would never finish: it ends the
    // decoding as a failure.
    const JDIMENSION width = cinfo->output_width;
    if (direct) {
        JSAMPROW rows[16];
        while (cinfo->output_scanline < cinfo->output_height) {
            JDIMENSION first = cinfo->output_scanline;
            JDIMENSION n = std::min<JDIMENSION>(16, cinfo->output_height - first);
            for (JDIMENSION i = 0; i < n; ++i)
                rows[i] = picture->GetRow(int32_t(first + i));
            if (jpeg_read_scanlines(cinfo, rows, n) == 0)
                ERREXIT(cinfo, JERR_INPUT_EOF);
        }
    } else {
        JSAMPARRAY buffer = (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
                                                        width * JDIMENSION(cinfo->output_components), 1);
        const bool inverted = cinfo->saw_Adobe_marker;
        while (cinfo->output_scanline < cinfo->output_height) {
            JDIMENSION y = cinfo->output_scanline;
            if (jpeg_read_scanlines(cinfo, buffer, 1) != 1)
                ERREXIT(cinfo, JERR_INPUT_EOF);
            uint8_t* out = picture->GetRow(int32_t(y));
            if (cmyk) {
                ConvertCmykRow(buffer[0], out, width, inverted);
            } else if (cinfo->output_components == 1) {
                for (JDIMENSION x = 0; x < width; ++x)
                    out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = buffer[0][x];
            } else {
                for (JDIMENSION x = 0; x < width; ++x) {
                    out[3 * x] = buffer[0][3 * x + 2];
                    out[3 * x + 1] = buffer[0][3 * x + 1];
                    out[3 * x + 2] = buffer[0][3 * x];
                }
            }
        }
    }
    jpeg_finish_decompress(cinfo);
    jpeg_destroy_decompress(cinfo);
    return true;
}

std::unique_ptr<cDecoder> NewDecoder() noexcept
{
    try {
        return std::make_unique<cDecoder>();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool Decode(cDecoder* dec, const uint8_t* bytes, size_t length, DecodeMode mode, cPictureInfo& info,
            cPicture* picture)
{
    if (dec == nullptr || bytes == nullptr || length == 0 || length > std::numeric_limits<unsigned long>::max())
        return false;
    return DecodeCore(dec, bytes, length, mode, &info, picture);
}

// Why a decode failed: a decoder that could not be made, or a library that ran out of memory, is a want of memory.
PictureFile::ReadFailure FailureOf(const cDecoder* dec)
{
    if (dec == nullptr || dec->err.outOfMemory)
        return PictureFile::ReadFailure::OutOfMemory;
    return dec->tooLarge ? PictureFile::ReadFailure::TooLarge : PictureFile::ReadFailure::CannotRead;
}

// ---- Encoding.

using WriteFunction = bool (*)(void* target, const uint8_t* bytes, size_t length);

constexpr size_t kOutputBufferSize = 64 * 1024;

struct cDestination {
    jpeg_destination_mgr pub;
    WriteFunction write = nullptr;
    void* target = nullptr;
    // A write failed; later bytes are dropped and the encoding ends false.
    bool failed = false;
    JOCTET buffer[kOutputBufferSize];

    // Writes the filled part of the buffer and empties it.
    bool Flush()
    {
        size_t used = kOutputBufferSize - pub.free_in_buffer;
        if (used != 0 && !failed && !write(target, buffer, used))
            failed = true;
        pub.next_output_byte = buffer;
        pub.free_in_buffer = kOutputBufferSize;
        return !failed;
    }

    bool Put(const uint8_t* bytes, size_t length)
    {
        while (length != 0) {
            if (pub.free_in_buffer == 0 && !Flush())
                return false;
            size_t n = std::min(length, pub.free_in_buffer);
            std::memcpy(pub.next_output_byte, bytes, n);
            pub.next_output_byte += n;
            pub.free_in_buffer -= n;
            bytes += n;
            length -= n;
        }
        return !failed;
    }
};

cDestination* GetDestination(j_compress_ptr cinfo)
{
    return reinterpret_cast<cDestination*>(cinfo->dest);
}

void InitDestination(j_compress_ptr cinfo)
{
    cDestination* d = GetDestination(cinfo);
    d->pub.next_output_byte = d->buffer;
    d->pub.free_in_buffer = kOutputBufferSize;
}

boolean EmptyOutputBuffer(j_compress_ptr cinfo)
{
    // The library hands over a full buffer.
    cDestination* d = GetDestination(cinfo);
    d->pub.free_in_buffer = 0;
    if (!d->Flush())
        ERREXIT(cinfo, JERR_FILE_WRITE);
    return TRUE;
}

void TermDestination(j_compress_ptr cinfo)
{
    if (!GetDestination(cinfo)->Flush())
        ERREXIT(cinfo, JERR_FILE_WRITE);
}

// The segment writers' sink: bytes go into the library's output buffer, behind what the library wrote so far.
class cDestinationSink final : public cExifInfo::cSink {
public:
    explicit cDestinationSink(cDestination& dest) : m_dest(dest) {}

    bool WriteByte(uint8_t value) override { return m_dest.Put(&value, 1); }
    bool WriteBlock(const uint8_t* bytes, size_t length) override { return m_dest.Put(bytes, length); }
    bool WriteReversed(const uint8_t* bytes, size_t length) override
    {
        for (size_t i = length; i > 0; --i)
            if (!m_dest.Put(bytes + i - 1, 1))
                return false;
        return true;
    }

private:
    cDestination& m_dest;
};

struct cEncoder {
    jpeg_compress_struct cinfo;
    cErrorManager err;
    cDestination dest;
    cDestinationSink sink{dest};

    cEncoder() { std::memset(&cinfo, 0, sizeof(cinfo)); }
};

// Encodes a Bgr24 or Bgra32 picture. Everything lives in enc, which the caller owns.
bool EncodeCore(cEncoder* enc, const cPicture* picture, cExifInfo* exif, const PictureFile::cSaveOptions* options)
{
    j_compress_ptr cinfo = &enc->cinfo;
    cinfo->err = &enc->err.pub;
    InstallErrorManager(enc->err);
    if (setjmp(enc->err.jump)) {
        jpeg_destroy_compress(&enc->cinfo);
        return false;
    }
    jpeg_create_compress(cinfo);
    enc->dest.pub.init_destination = InitDestination;
    enc->dest.pub.empty_output_buffer = EmptyOutputBuffer;
    enc->dest.pub.term_destination = TermDestination;
    cinfo->dest = &enc->dest.pub;

    const bool alpha = picture->GetFormat() == PixelFormat::Bgra32;
    cinfo->image_width = JDIMENSION(picture->GetWidth());
    cinfo->image_height = JDIMENSION(picture->GetHeight());
#ifdef JCS_EXTENSIONS
    const bool direct = true;
    cinfo->input_components = alpha ? 4 : 3;
    cinfo->in_color_space = alpha ? JCS_EXT_BGRX : JCS_EXT_BGR;
#else
    const bool direct = false;
    cinfo->input_components = 3;
    cinfo->in_color_space = JCS_RGB;
#endif
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, options->quality, options->jpegMode == 0 ? TRUE : FALSE);
    if (options->jpegMode == 2)
        jpeg_simple_progression(cinfo);
    if (options->jpegMode != 0)
        cinfo->optimize_coding = TRUE;
    switch (options->jpegSubsampling) {
    case 1:
        cinfo->comp_info[0].h_samp_factor = 2;
        cinfo->comp_info[0].v_samp_factor = 1;
        break;
    case 2:
        cinfo->comp_info[0].h_samp_factor = 1;
        cinfo->comp_info[0].v_samp_factor = 1;
        break;
    default:
        cinfo->comp_info[0].h_samp_factor = 2;
        cinfo->comp_info[0].v_samp_factor = 2;
        break;
    }
    jpeg_start_compress(cinfo, TRUE);

    // APP1 and COM follow SOI and APP0, ahead of the frame headers.
    if (exif != nullptr) {
        bool ok = cExifInfo::WriteExifSegment(enc->sink, *exif);
        const size_t commentLength = size_t(exif->comment.GetLength());
        if (ok && commentLength != 0)
            ok = cJpegFile::WriteCommentSegment(enc->sink, exif->comment.GetBuffer(),
                                                std::min(commentLength, cJpegFile::kMaxCommentLength));
        if (!ok) {
            cinfo->err->msg_code = 1;
            (*cinfo->err->error_exit)(reinterpret_cast<j_common_ptr>(cinfo));
        }
    }

    const int32_t height = picture->GetHeight();
    if (direct) {
        JSAMPROW rows[16];
        while (cinfo->next_scanline < cinfo->image_height) {
            JDIMENSION first = cinfo->next_scanline;
            JDIMENSION n = std::min<JDIMENSION>(16, JDIMENSION(height) - first);
            for (JDIMENSION i = 0; i < n; ++i)
                rows[i] = const_cast<JSAMPROW>(picture->GetRow(int32_t(first + i)));
            jpeg_write_scanlines(cinfo, rows, n);
        }
    } else {
        const JDIMENSION width = cinfo->image_width;
        const int step = alpha ? 4 : 3;
        JSAMPARRAY buffer =
            (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE, width * 3, 1);
        while (cinfo->next_scanline < cinfo->image_height) {
            const uint8_t* in = picture->GetRow(int32_t(cinfo->next_scanline));
            for (JDIMENSION x = 0; x < width; ++x, in += step) {
                buffer[0][3 * x] = in[2];
                buffer[0][3 * x + 1] = in[1];
                buffer[0][3 * x + 2] = in[0];
            }
            jpeg_write_scanlines(cinfo, buffer, 1);
        }
    }
    jpeg_finish_compress(cinfo);
    jpeg_destroy_compress(cinfo);
    return !enc->dest.failed;
}

bool Encode(const cPicture& source, const PictureFile::cSaveOptions& options, WriteFunction write, void* target)
{
    try {
        const cPicture* picture = &source;
        cPicture converted;
        if (source.GetFormat() != PixelFormat::Bgr24 && source.GetFormat() != PixelFormat::Bgra32) {
            if (!converted.CopyFrom(source))
                return false;
            picture = &converted;
        }
        if (picture->IsEmpty() || picture->GetWidth() <= 0 || picture->GetHeight() <= 0)
            return false;
        auto enc = std::make_unique<cEncoder>();
        enc->dest.write = write;
        enc->dest.target = target;
        cExifInfo* exif = dynamic_cast<cExifInfo*>(source.GetMetadata());
        return EncodeCore(enc.get(), picture, exif, &options);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool WriteToFile(void* target, const uint8_t* bytes, size_t length)
{
    return std::fwrite(bytes, 1, length, static_cast<FILE*>(target)) == length;
}

bool WriteToVector(void* target, const uint8_t* bytes, size_t length)
{
    try {
        auto* out = static_cast<std::vector<uint8_t>*>(target);
        out->insert(out->end(), bytes, bytes + length);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace

cJpegFile::~cJpegFile() = default;

bool cJpegFile::ReadInfo(cPictureInfo& info, const char16_t* path)
{
    BeginRead();
    try {
        std::vector<uint8_t> bytes;
        return ReadFileBytes(path, bytes) && ReadInfoFromMemory(info, bytes.data(), bytes.size());
    } catch (const std::bad_alloc&) {
        return FailRead(PictureFile::ReadFailure::OutOfMemory);
    }
}

bool cJpegFile::Load(cPicture& picture, const char16_t* path)
{
    BeginRead();
    try {
        std::vector<uint8_t> bytes;
        return ReadFileBytes(path, bytes) && LoadFromMemory(picture, bytes.data(), bytes.size());
    } catch (const std::bad_alloc&) {
        return FailRead(PictureFile::ReadFailure::OutOfMemory);
    }
}

cExifInfo* cJpegFile::ReadExif(cPictureInfo& info, const char16_t* path)
{
    try {
        std::vector<uint8_t> bytes;
        if (!ReadWholeFile(path, bytes))
            return nullptr;
        return ReadExifFromMemory(info, bytes.data(), bytes.size());
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool cJpegFile::ReadInfoFromMemory(cPictureInfo& info, const uint8_t* bytes, size_t length)
{
    BeginRead();
    auto dec = NewDecoder();
    return Decode(dec.get(), bytes, length, DecodeMode::Info, info, nullptr) || FailRead(FailureOf(dec.get()));
}

bool cJpegFile::LoadFromMemory(cPicture& picture, const uint8_t* bytes, size_t length)
{
    BeginRead();
    auto dec = NewDecoder();
    if (dec)
        dec->bgra32 = m_decodeBgra32;
    cPictureInfo info;
    if (!Decode(dec.get(), bytes, length, DecodeMode::Pixels, info, &picture)) {
        // A stopped read hands out none of the rows it decoded.
        if (PictureFile::IsReadCancelled())
            picture.Free();
        return FailRead(FailureOf(dec.get()));
    }
    if (dec->exif != nullptr)
        dec->exif->AssignOffsets(false);
    // A record from an earlier file must not stay with this picture.
    picture.SetMetadata(dec->exif);
    dec->exif = nullptr;
    return true;
}

cExifInfo* cJpegFile::ReadExifFromMemory(cPictureInfo& info, const uint8_t* bytes, size_t length)
{
    auto dec = NewDecoder();
    if (!Decode(dec.get(), bytes, length, DecodeMode::Exif, info, nullptr) || dec->exif == nullptr)
        return nullptr;
    dec->exif->AssignOffsets(false);
    cExifInfo* record = dec->exif;
    dec->exif = nullptr;
    return record;
}

bool cJpegFile::Save(const cPicture& picture, const char16_t* path)
{
    try {
        Storage::cFile file;
        if (path == nullptr || !file.Open(path, "wb"))
            return false;
        const bool ok = Encode(picture, m_options, WriteToFile, file.GetStream());
        return file.Close() == 0 && ok;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool cJpegFile::SaveToMemory(const cPicture& picture, std::vector<uint8_t>& out)
{
    out.clear();
    return Encode(picture, m_options, WriteToVector, &out);
}

bool cJpegFile::WriteCommentSegment(cExifInfo::cSink& sink, const char* text, size_t length)
{
    if (length > kMaxCommentLength)
        return false;
    const uint16_t field = uint16_t(length + 2);
    const uint8_t header[4] = {0xFF, 0xFE, uint8_t(field >> 8), uint8_t(field)};
    return sink.WriteBlock(header, 4) && (length == 0 || sink.WriteBlock(reinterpret_cast<const uint8_t*>(text), length));
}
