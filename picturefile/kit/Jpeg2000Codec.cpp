// JPEG 2000 decoding and encoding over OpenJPEG.
//
// The library reads from the caller's bytes and writes into a memory block through stream callbacks; the block is
// copied to the file once the encoder has finished (the JP2 writer seeks back to patch box lengths). Its messages
// go to handlers that drop them.
#include "picturefile/kit/Jpeg2000Codec.h"

#include "base/Cancellation.h"
#include "base/ParallelFor.h"

#include <openjpeg.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace PictureFile
{

namespace
{

// The decoder keeps 4 bytes per sample for the picture and as much again for the tile it works on; the samples
// of all components may take at most this much. The fuzz build holds them to its allocation cap
// (fuzz/AllocationCap.h), which does not see the library's own allocations.
#ifdef KW_FUZZ_BUILD
constexpr uint64_t kMaxSampleBytes = uint64_t(256) << 20;
#else
constexpr uint64_t kMaxSampleBytes = sizeof(void*) >= 8 ? uint64_t(8) << 30 : uint64_t(1) << 30;
#endif

const uint8_t kJp2Signature[12] = {0, 0, 0, 12, 'j', 'P', ' ', ' ', 13, 10, 0x87, 10};
const uint8_t kCodeStreamStart[4] = {0xFF, 0x4F, 0xFF, 0x51};

void DropMessage(const char*, void*) {}

// What the library's errors told: whether one of them was an allocation that failed.
struct cErrors
{
    bool outOfMemory = false;
};

// The decoder reports a tile buffer it could not allocate as "Size of tile data exceeds system limits"; the sizes
// it computes from the checked header never exceed them otherwise.
void RecordError(const char* text, void* user)
{
    if (user != nullptr && text != nullptr &&
        (cKitCodec::TellsOfMemory(text) || std::strstr(text, "exceeds system limits") != nullptr))
        static_cast<cErrors*>(user)->outOfMemory = true;
}

// A picture of this many pixels or more gets a decoding thread more (up to the threads a loop may use): a smaller
// one decodes in a few milliseconds, less than starting threads costs.
constexpr uint64_t kPixelsPerThread = uint64_t(1) << 16;

// The pixels of a band when a picture of one tile is decoded band by band so that its read can stop: about a tenth of
// a second of decoding on a few threads. Measured in rows of quick changes among photo-like 12 megapixel pictures,
// bands of a megapixel bring the last picture a little sooner than bands of two, and hold less memory on the way,
// as what each cancelled read leaves ends sooner.
constexpr uint64_t kBandPixels = uint64_t(1) << 20;

// What a decode of the reversible wavelet costs, measured on lossless pictures of 3 to 48 megapixels (64 x 64
// code-blocks, 6 resolutions) on 1, 3 and 7 threads: decoding the code-blocks takes 85 % of the time on one thread and
// the wavelet the rest, and the library's threads make the whole decode about (n + 1) / 2 times faster on n of them.
// A band's decode runs its code-blocks on those threads too, but its wavelet on the caller's thread alone.
constexpr double kCodeBlockShare = 0.85;
double ThreadSpeedUp(int32_t threads)
{
    return (double(std::max(threads, 1)) + 1.0) / 2.0;
}

// How often a reading thread that waits for a decode elsewhere looks at its read's cancellation source.
constexpr std::chrono::milliseconds kCancellationPoll{10};

struct cMemoryStream
{
    const uint8_t* bytes = nullptr;
    size_t length = 0;
    std::vector<uint8_t>* out = nullptr;
    uint64_t position = 0;
    bool failed = false;
    // Where the code stream's tile-parts start, in increasing order: no read goes past the next of them, so the
    // library comes back for bytes as it moves on to each tile-part.
    std::vector<uint64_t> tileParts;
    // Set once the header is read: every read is told to the codec, and reads end as at the end of the stream when
    // the read is cancelled (a stream cut short fails in strict mode). The library reads each tile's bytes after it
    // has decoded the tile before, so a cancelled read stops between tiles.
    cJpeg2000Codec* decoder = nullptr;
    const Thread::cCancellation* cancellation = nullptr;
    // For a decode on a thread of its own: held over every read, and set when the read has left the decode, whose
    // reads then end as at the end of the stream without touching the bytes, the codec or the cancellation source,
    // which may be gone.
    std::mutex* guard = nullptr;
    bool left = false;
};

OPJ_SIZE_T StreamRead(void* buffer, OPJ_SIZE_T count, void* user)
{
    auto* s = static_cast<cMemoryStream*>(user);
    std::unique_lock<std::mutex> held;
    if (s->guard != nullptr)
        held = std::unique_lock<std::mutex>(*s->guard);
    if (s->left || s->position >= s->length)
        return OPJ_SIZE_T(-1);
    if (s->decoder != nullptr) {
        s->decoder->BeforeDecodeRead(s->position);
        if (s->cancellation != nullptr && s->cancellation->IsCancelled())
            return OPJ_SIZE_T(-1);
    }
    uint64_t end = s->length;
    const auto next = std::upper_bound(s->tileParts.begin(), s->tileParts.end(), s->position);
    if (next != s->tileParts.end())
        end = std::min(end, *next);
    const size_t n = size_t(std::min<uint64_t>(count, end - s->position));
    std::memcpy(buffer, s->bytes + s->position, n);
    s->position += n;
    return n;
}

OPJ_OFF_T StreamReadSkip(OPJ_OFF_T count, void* user)
{
    auto* s = static_cast<cMemoryStream*>(user);
    if (count < 0) {
        if (uint64_t(-count) > s->position)
            return -1;
        s->position -= uint64_t(-count);
        return count;
    }
    if (s->position >= s->length)
        return -1;
    const uint64_t n = std::min<uint64_t>(uint64_t(count), s->length - s->position);
    s->position += n;
    return OPJ_OFF_T(n);
}

OPJ_BOOL StreamReadSeek(OPJ_OFF_T offset, void* user)
{
    auto* s = static_cast<cMemoryStream*>(user);
    if (offset < 0 || uint64_t(offset) > s->length)
        return OPJ_FALSE;
    s->position = uint64_t(offset);
    return OPJ_TRUE;
}

OPJ_SIZE_T StreamWrite(void* buffer, OPJ_SIZE_T count, void* user)
{
    auto* s = static_cast<cMemoryStream*>(user);
    try {
        const uint64_t end = s->position + count;
        if (end > uint64_t(PTRDIFF_MAX)) {
            s->failed = true;
            return OPJ_SIZE_T(-1);
        }
        if (end > s->out->size())
            s->out->resize(size_t(end));
        std::memcpy(s->out->data() + s->position, buffer, count);
        s->position = end;
        return count;
    } catch (const std::bad_alloc&) {
        s->failed = true;
        return OPJ_SIZE_T(-1);
    }
}

OPJ_OFF_T StreamWriteSkip(OPJ_OFF_T count, void* user)
{
    auto* s = static_cast<cMemoryStream*>(user);
    if (count < 0 && uint64_t(-count) > s->position)
        return -1;
    s->position = uint64_t(OPJ_OFF_T(s->position) + count);
    return count;
}

OPJ_BOOL StreamWriteSeek(OPJ_OFF_T offset, void* user)
{
    auto* s = static_cast<cMemoryStream*>(user);
    if (offset < 0)
        return OPJ_FALSE;
    s->position = uint64_t(offset);
    return OPJ_TRUE;
}

struct cCodecFree
{
    void operator()(opj_codec_t* codec) const { opj_destroy_codec(codec); }
};
struct cStreamFree
{
    void operator()(opj_stream_t* stream) const { opj_stream_destroy(stream); }
};
struct cImageFree
{
    void operator()(opj_image_t* image) const { opj_image_destroy(image); }
};
using cCodec = std::unique_ptr<opj_codec_t, cCodecFree>;
using cStream = std::unique_ptr<opj_stream_t, cStreamFree>;
using cImage = std::unique_ptr<opj_image_t, cImageFree>;

// Drops the library's messages; errors go to `errors` when given.
void Quiet(opj_codec_t* codec, cErrors* errors = nullptr)
{
    opj_set_info_handler(codec, DropMessage, nullptr);
    opj_set_warning_handler(codec, DropMessage, nullptr);
    opj_set_error_handler(codec, RecordError, errors);
}

uint32_t ReadBig32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint32_t ReadBig16(const uint8_t* p)
{
    return (uint32_t(p[0]) << 8) | uint32_t(p[1]);
}

// Walks the boxes of [begin, end) and returns the payload of the first box of the type; false when there is none
// or a box length runs outside the range.
bool FindBox(const uint8_t* begin, const uint8_t* end, const char* type, const uint8_t*& payload, size_t& size)
{
    const uint8_t* p = begin;
    while (end - p >= 8) {
        uint64_t boxLength = ReadBig32(p);
        size_t header = 8;
        if (boxLength == 1) {
            if (end - p < 16)
                return false;
            boxLength = (uint64_t(ReadBig32(p + 8)) << 32) | ReadBig32(p + 12);
            header = 16;
        } else if (boxLength == 0) {
            boxLength = uint64_t(end - p);
        }
        if (boxLength < header || boxLength > uint64_t(end - p))
            return false;
        if (std::memcmp(p + 4, type, 4) == 0) {
            payload = p + header;
            size = size_t(boxLength) - header;
            return true;
        }
        p += boxLength;
    }
    return false;
}

// The number of components a JP2 palette box makes of its index component (0 without one).
uint32_t PaletteColumns(const uint8_t* bytes, size_t length)
{
    const uint8_t* header = nullptr;
    size_t headerSize = 0;
    if (!FindBox(bytes, bytes + length, "jp2h", header, headerSize))
        return 0;
    const uint8_t* palette = nullptr;
    size_t paletteSize = 0;
    if (!FindBox(header, header + headerSize, "pclr", palette, paletteSize) || paletteSize < 3)
        return 0;
    return palette[2];
}

// One entry of a JP2 channel definition box: the component, its type (0 colour, 1 opacity, 2 premultiplied opacity)
// and the colour it goes with (0 the whole picture, 1..n a colour, 65535 none).
struct cChannelDefinition
{
    uint16_t component = 0;
    uint16_t type = 0;
    uint16_t association = 0;
};

// What the JP2 header's channel definition box holds: false for a box the library refuses (no entries, or fewer bytes
// than its entries take); true with no entries when there is no box.
bool ReadChannelDefinitions(const uint8_t* bytes, size_t length, std::vector<cChannelDefinition>& definitions)
{
    definitions.clear();
    const uint8_t* header = nullptr;
    size_t headerSize = 0;
    const uint8_t* box = nullptr;
    size_t size = 0;
    if (!FindBox(bytes, bytes + length, "jp2h", header, headerSize) ||
        !FindBox(header, header + headerSize, "cdef", box, size))
        return true;
    if (size < 2)
        return false;
    const uint32_t count = ReadBig16(box);
    if (count == 0 || size < 2 + size_t(count) * 6)
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* entry = box + 2 + size_t(i) * 6;
        definitions.push_back(
            {uint16_t(ReadBig16(entry)), uint16_t(ReadBig16(entry + 2)), uint16_t(ReadBig16(entry + 4))});
    }
    return true;
}

// Applies channel definitions to a decoded image as the library does to the first decode of a codec: components
// marked as opacity get their type as alpha, and a colour component is swapped into the place of the colour it goes
// with (the later entries following the swap).
void ApplyChannelDefinitions(opj_image_t& image, std::vector<cChannelDefinition> definitions)
{
    for (size_t i = 0; i < definitions.size(); ++i) {
        const uint32_t component = definitions[i].component;
        const uint32_t association = definitions[i].association;
        if (component >= image.numcomps)
            continue;
        if (association == 0 || association == 65535) {
            image.comps[component].alpha = definitions[i].type;
            continue;
        }
        const uint32_t other = association - 1;
        if (other >= image.numcomps)
            continue;
        if (component != other && definitions[i].type == 0) {
            std::swap(image.comps[component], image.comps[other]);
            for (size_t j = i + 1; j < definitions.size(); ++j) {
                if (definitions[j].component == component)
                    definitions[j].component = uint16_t(other);
                else if (definitions[j].component == other)
                    definitions[j].component = uint16_t(component);
            }
        }
        image.comps[component].alpha = definitions[i].type;
    }
}

enum class Kind
{
    None,
    File,
    CodeStream,
};

Kind KindOf(const uint8_t* bytes, size_t length)
{
    if (bytes == nullptr)
        return Kind::None;
    if (length >= sizeof(kJp2Signature) && std::memcmp(bytes, kJp2Signature, sizeof(kJp2Signature)) == 0)
        return Kind::File;
    if (length >= sizeof(kCodeStreamStart) && std::memcmp(bytes, kCodeStreamStart, sizeof(kCodeStreamStart)) == 0)
        return Kind::CodeStream;
    return Kind::None;
}

uint64_t CeilDiv(uint64_t a, uint64_t b)
{
    return a / b + (a % b != 0 ? 1 : 0);
}

uint32_t CeilDiv(uint32_t a, uint32_t b)
{
    return uint32_t(CeilDiv(uint64_t(a), uint64_t(b)));
}

// Whether the code stream's bytes can hold the tiles its size marker (SIZ, which follows the start marker) lays out:
// every tile has at least one tile-part, whose header (SOT) and data marker (SOD) take 14 bytes. The library sets up
// a record of some kilobytes for each tile while it reads the main header, up to 65535 of them, so a stream of a few
// hundred bytes could otherwise take hundreds of megabytes. Sizes the library refuses itself pass here.
bool TilesFitTheCodeStream(const uint8_t* stream, size_t size)
{
    constexpr size_t kSizeFields = 40;  // start and size markers, Lsiz, Rsiz and the eight sizes
    constexpr uint64_t kLeastTileBytes = 14;
    if (size < kSizeFields || std::memcmp(stream, kCodeStreamStart, sizeof(kCodeStreamStart)) != 0)
        return false;
    const uint64_t xsiz = ReadBig32(stream + 8), ysiz = ReadBig32(stream + 12);
    const uint64_t xtsiz = ReadBig32(stream + 24), ytsiz = ReadBig32(stream + 28);
    const uint64_t xtosiz = ReadBig32(stream + 32), ytosiz = ReadBig32(stream + 36);
    if (xtsiz == 0 || ytsiz == 0 || xsiz <= xtosiz || ysiz <= ytosiz)
        return true;
    const uint64_t tiles = ((xsiz - xtosiz + xtsiz - 1) / xtsiz) * ((ysiz - ytosiz + ytsiz - 1) / ytsiz);
    return tiles <= uint64_t(size) / kLeastTileBytes;
}

// Whether the size marker lays out a single tile (of a code stream TilesFitTheCodeStream passed).
bool OneTile(const uint8_t* stream)
{
    const uint64_t xsiz = ReadBig32(stream + 8), ysiz = ReadBig32(stream + 12);
    const uint64_t xtsiz = ReadBig32(stream + 24), ytsiz = ReadBig32(stream + 28);
    const uint64_t xtosiz = ReadBig32(stream + 32), ytosiz = ReadBig32(stream + 36);
    return xtsiz > 0 && ytsiz > 0 && xsiz > xtosiz && ysiz > ytosiz && xsiz - xtosiz <= xtsiz &&
           ysiz - ytosiz <= ytsiz;
}

// The pixels the size marker declares (0 for sides it makes empty); unchecked, for sizing work before the header is
// read.
uint64_t DeclaredPixels(const uint8_t* stream, size_t size)
{
    if (size < 24)
        return 0;
    const uint64_t xsiz = ReadBig32(stream + 8), ysiz = ReadBig32(stream + 12);
    const uint64_t xosiz = ReadBig32(stream + 16), yosiz = ReadBig32(stream + 20);
    return xsiz > xosiz && ysiz > yosiz ? (xsiz - xosiz) * (ysiz - yosiz) : 0;
}

// Where the tile-parts of the code stream start (their SOT markers), as positions in the bytes the stream lies in
// (`offset` is where it starts there): the main header's marker segments are walked to the first SOT, then each
// tile-part's length (Psot) leads to the next. The walk ends at the first thing it cannot follow (a Psot of 0 runs to
// the end of the stream), with the starts found so far: they only tell where reads may end.
std::vector<uint64_t> FindTileParts(const uint8_t* stream, size_t size, uint64_t offset)
{
    constexpr uint32_t kSot = 0xFF90;
    constexpr size_t kSotSize = 12;  // marker, Lsot, Isot, Psot, TPsot, TNsot
    std::vector<uint64_t> starts;
    size_t at = 2;  // after the start marker
    while (size - at >= 4 && ReadBig16(stream + at) != kSot) {
        const uint32_t length = ReadBig16(stream + at + 2);
        if ((ReadBig16(stream + at) & 0xFF00) != 0xFF00 || length < 2)
            return starts;
        at += 2 + size_t(length);
        if (at > size)
            return starts;
    }
    while (size - at >= kSotSize && ReadBig16(stream + at) == kSot) {
        starts.push_back(offset + at);
        const uint32_t length = ReadBig32(stream + at + 6);
        if (length < kSotSize + 2 || length > size - at)
            break;
        at += length;
    }
    return starts;
}

// The code stream of a JP2 file (its "jp2c" box) or of a bare code stream; false when there is none.
bool FindCodeStream(const uint8_t* bytes, size_t length, bool file, const uint8_t*& stream, size_t& size)
{
    if (!file) {
        stream = bytes;
        size = length;
        return true;
    }
    return FindBox(bytes, bytes + length, "jp2c", stream, size);
}

// An open decoder over the bytes with the main header read.
struct cDecoder
{
    cMemoryStream source;
    cErrors errors;
    cCodec codec;
    cStream stream;
    cImage image;
    // The header declares more pixels than the pixel budget.
    bool tooLarge = false;
    // The code stream has one tile. A JP2 file's channel definitions, which the library applies to the first decode
    // of a codec only, and whether the library takes its box.
    bool oneTile = false;
    std::vector<cChannelDefinition> channelDefinitions;
    bool channelDefinitionsRead = true;
    // The threads the library decodes on, the one that calls it included.
    int32_t threads = 1;
    // The bytes of the samples of every component (4 per sample), as the budget counts them.
    uint64_t sampleBytes = 0;
};

// Opens the decoder and checks the header: sides 1..32767, at most the pixel budget, at least one component, and the
// samples of every component (those a JP2 palette adds included) within the decoder's budget. A decoder that will
// decode gets threads of its own, as many as a loop started here would use but one per kPixelsPerThread pixels at
// most; one that only reads the header gets none.
bool OpenDecoder(const uint8_t* bytes, size_t length, cDecoder& d, bool decode)
{
    const Kind kind = KindOf(bytes, length);
    if (kind == Kind::None)
        return false;
    const uint8_t* stream = nullptr;
    size_t streamSize = 0;
    if (!FindCodeStream(bytes, length, kind == Kind::File, stream, streamSize) ||
        !TilesFitTheCodeStream(stream, streamSize))
        return false;
    d.source.bytes = bytes;
    d.source.length = length;
    d.codec.reset(opj_create_decompress(kind == Kind::File ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K));
    if (d.codec == nullptr)
        return false;
    Quiet(d.codec.get(), &d.errors);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    // Strict: a code stream cut short fails instead of decoding to a partly empty picture.
    if (!opj_setup_decoder(d.codec.get(), &parameters) || !opj_decoder_set_strict_mode(d.codec.get(), OPJ_TRUE))
        return false;
    // The threads must be set before the header is read. 0 is none besides the caller's, whatever the library's
    // environment variable says; a library without threads refuses and decodes on the caller's.
    int32_t threads = 0;
    if (decode) {
        const uint64_t pixels = DeclaredPixels(stream, streamSize);
        threads = int32_t(std::min<uint64_t>(pixels / kPixelsPerThread, uint64_t(Thread::GetLoopThreadCount())));
        d.threads = std::max(threads, 1);
        d.oneTile = OneTile(stream);
        if (kind == Kind::File)
            d.channelDefinitionsRead = ReadChannelDefinitions(bytes, length, d.channelDefinitions);
        d.source.tileParts = FindTileParts(stream, streamSize, uint64_t(stream - bytes));
    }
    opj_codec_set_threads(d.codec.get(), threads > 1 ? threads : 0);
    d.stream.reset(opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE));
    if (d.stream == nullptr)
        return false;
    opj_stream_set_read_function(d.stream.get(), StreamRead);
    opj_stream_set_skip_function(d.stream.get(), StreamReadSkip);
    opj_stream_set_seek_function(d.stream.get(), StreamReadSeek);
    opj_stream_set_user_data(d.stream.get(), &d.source, nullptr);
    opj_stream_set_user_data_length(d.stream.get(), length);
    opj_image_t* image = nullptr;
    const bool read = opj_read_header(d.stream.get(), d.codec.get(), &image);
    d.image.reset(image);
    if (!read || image == nullptr || image->numcomps < 1 || image->comps == nullptr)
        return false;
    if (image->x1 <= image->x0 || image->y1 <= image->y0)
        return false;
    const uint32_t width = image->x1 - image->x0;
    const uint32_t height = image->y1 - image->y0;
    if (width > uint32_t(cKitImage::kMaxSide) || height > uint32_t(cKitImage::kMaxSide))
        return false;
    // Empty code blocks cost nothing: a few bytes of valid code stream may describe a huge flat picture.
    if (!FitsPixelBudget(width, height)) {
        d.tooLarge = true;
        return false;
    }
    uint64_t samples = 0;
    for (uint32_t i = 0; i < image->numcomps; ++i) {
        const opj_image_comp_t& c = image->comps[i];
        if (c.dx < 1 || c.dy < 1 || c.prec < 1 || c.prec > 31)
            return false;
        samples += uint64_t(CeilDiv(image->x1, c.dx) - CeilDiv(image->x0, c.dx)) *
                   (CeilDiv(image->y1, c.dy) - CeilDiv(image->y0, c.dy));
    }
    if (kind == Kind::File)
        samples += uint64_t(PaletteColumns(bytes, length)) * width * height;
    d.sampleBytes = samples * 4;
    return d.sampleBytes <= kMaxSampleBytes;
}

// Maps a component's samples to 8 bits: signed samples shifted to unsigned, clamped to the precision's range and
// scaled with rounding.
class cScale
{
public:
    explicit cScale(const opj_image_comp_t& c)
    {
        m_max = (int64_t(1) << c.prec) - 1;
        m_offset = c.sgnd != 0 ? int64_t(1) << (c.prec - 1) : 0;
        if (c.prec <= 16) {
            m_table.resize(size_t(m_max) + 1);
            for (int64_t v = 0; v <= m_max; ++v)
                m_table[size_t(v)] = uint8_t((v * 255 + m_max / 2) / m_max);
        }
    }
    // The unsigned sample in 0..Max().
    int64_t Unsigned(int32_t raw) const { return std::clamp<int64_t>(int64_t(raw) + m_offset, 0, m_max); }
    int64_t Max() const { return m_max; }
    uint8_t operator()(int32_t raw) const
    {
        const int64_t v = Unsigned(raw);
        return m_table.empty() ? uint8_t((v * 255 + m_max / 2) / m_max) : m_table[size_t(v)];
    }

private:
    int64_t m_max = 255;
    int64_t m_offset = 0;
    std::vector<uint8_t> m_table;
};

// Where a component's samples lie for the picture's columns and rows (nearest sample at or before the pixel).
struct cSampling
{
    const OPJ_INT32* data = nullptr;
    size_t stride = 0;
    std::vector<uint32_t> column;
    std::vector<uint32_t> row;
};

bool MakeSampling(const opj_image_t& image, const opj_image_comp_t& c, cSampling& s)
{
    if (c.data == nullptr || c.w < 1 || c.h < 1 || c.dx < 1 || c.dy < 1)
        return false;
    const uint32_t width = image.x1 - image.x0;
    const uint32_t height = image.y1 - image.y0;
    s.data = c.data;
    s.stride = c.w;
    s.column.resize(width);
    s.row.resize(height);
    for (uint32_t x = 0; x < width; ++x) {
        const int64_t at = int64_t((image.x0 + x) / c.dx) - int64_t(c.x0);
        s.column[x] = uint32_t(std::clamp<int64_t>(at, 0, int64_t(c.w) - 1));
    }
    for (uint32_t y = 0; y < height; ++y) {
        const int64_t at = int64_t((image.y0 + y) / c.dy) - int64_t(c.y0);
        s.row[y] = uint32_t(std::clamp<int64_t>(at, 0, int64_t(c.h) - 1));
    }
    return true;
}

uint8_t Clamp8(double v)
{
    return uint8_t(std::lround(std::clamp(v, 0.0, 255.0)));
}

bool Convert(const opj_image_t& decoded, cKitImage& image)
{
    const uint32_t count = decoded.numcomps;
    if (count < 1 || decoded.comps == nullptr || decoded.x1 <= decoded.x0 || decoded.y1 <= decoded.y0)
        return false;
    const int32_t width = int32_t(decoded.x1 - decoded.x0);
    const int32_t height = int32_t(decoded.y1 - decoded.y0);
    if (width > cKitImage::kMaxSide || height > cKitImage::kMaxSide)
        return false;
    for (uint32_t i = 0; i < count; ++i)
        if (decoded.comps[i].prec < 1 || decoded.comps[i].prec > 31)
            return false;

    // The alpha component: the one the channel definitions mark as opacity (1) or premultiplied opacity (2), else
    // the second of two or the fourth of four.
    int32_t alphaIndex = -1;
    if (count >= 2) {
        for (uint32_t i = 0; i < count && alphaIndex < 0; ++i)
            if (decoded.comps[i].alpha == 1 || decoded.comps[i].alpha == 2)
                alphaIndex = int32_t(i);
        if (alphaIndex < 0 && (count == 2 || count == 4))
            alphaIndex = int32_t(count - 1);
    }
    std::vector<uint32_t> colour;
    for (uint32_t i = 0; i < count; ++i)
        if (int32_t(i) != alphaIndex)
            colour.push_back(i);
    if (colour.empty())
        return false;
    const bool rgb = colour.size() >= 3;
    const bool ycc = rgb && decoded.color_space == OPJ_CLRSPC_SYCC;
    const size_t used = rgb ? 3 : 1;

    std::vector<cSampling> sampling(used + 1);
    std::vector<cScale> scale;
    for (size_t i = 0; i < used; ++i) {
        if (!MakeSampling(decoded, decoded.comps[colour[i]], sampling[i]))
            return false;
        scale.emplace_back(decoded.comps[colour[i]]);
    }
    const bool alpha = alphaIndex >= 0;
    if (alpha) {
        if (!MakeSampling(decoded, decoded.comps[alphaIndex], sampling[used]))
            return false;
        scale.emplace_back(decoded.comps[alphaIndex]);
    }

    if (!image.Create(width, height, rgb ? 24 : 8))
        return false;
    if (!rgb)
        image.SetGreyPalette(256);
    if (alpha)
        image.CreateAlpha();
    // Per row: where each used component's row starts; columns through the table unless the component has one
    // sample per pixel.
    std::vector<const OPJ_INT32*> rows(used + 1);
    std::vector<bool> direct(used + 1);
    for (size_t i = 0; i < used + (alpha ? 1 : 0); ++i) {
        const cSampling& s = sampling[i];
        direct[i] = s.column.size() == s.stride && s.column.front() == 0 && s.column.back() == s.stride - 1;
    }
    auto at = [&](size_t i, int32_t x) { return rows[i][direct[i] ? size_t(x) : sampling[i].column[size_t(x)]]; };
    for (int32_t y = 0; y < height; ++y) {
        if (IsReadCancelledAtRow(y))
            return false;
        for (size_t i = 0; i < used + (alpha ? 1 : 0); ++i)
            rows[i] = sampling[i].data + size_t(sampling[i].row[size_t(y)]) * sampling[i].stride;
        uint8_t* target = image.GetRow(y);
        if (!rgb) {
            for (int32_t x = 0; x < width; ++x)
                target[x] = scale[0](at(0, x));
        } else if (!ycc) {
            for (int32_t x = 0; x < width; ++x) {
                target[x * 3] = scale[2](at(2, x));
                target[x * 3 + 1] = scale[1](at(1, x));
                target[x * 3 + 2] = scale[0](at(0, x));
            }
        } else {
            const double lumaMax = double(scale[0].Max());
            const double cbMax = double(scale[1].Max());
            const double crMax = double(scale[2].Max());
            const double cbHalf = double((scale[1].Max() + 1) / 2);
            const double crHalf = double((scale[2].Max() + 1) / 2);
            for (int32_t x = 0; x < width; ++x) {
                // Full-range YCbCr of the components' precisions to 8-bit RGB.
                const double luma = double(scale[0].Unsigned(at(0, x))) * 255.0 / lumaMax;
                const double cb = (double(scale[1].Unsigned(at(1, x))) - cbHalf) * 255.0 / cbMax;
                const double cr = (double(scale[2].Unsigned(at(2, x))) - crHalf) * 255.0 / crMax;
                target[x * 3] = Clamp8(luma + 1.772 * cb);
                target[x * 3 + 1] = Clamp8(luma - 0.344136 * cb - 0.714136 * cr);
                target[x * 3 + 2] = Clamp8(luma + 1.402 * cr);
            }
        }
        if (alpha) {
            uint8_t* alphaRow = image.GetAlphaRow(y);
            for (int32_t x = 0; x < width; ++x)
                alphaRow[x] = scale[used](at(used, x));
        }
    }
    return true;
}

// The coding information of the main header, freed as it goes; null when the library has none to give.
struct cCodingInfoFree
{
    void operator()(opj_codestream_info_v2_t* info) const { opj_destroy_cstr_info(&info); }
};
using cCodingInfo = std::unique_ptr<opj_codestream_info_v2_t, cCodingInfoFree>;

cCodingInfo CodingInfo(const cDecoder& d)
{
    cCodingInfo info(opj_get_cstr_info(d.codec.get()));
    if (info != nullptr && (info->m_default_tile_info.tccp_info == nullptr || info->nbcomps != d.image->numcomps))
        info.reset();
    return info;
}

// Whether every component of a picture of one tile is coded with the reversible 5/3 wavelet: the main header says so
// and the tile's first tile-part header (the only one that may) sets no coding style of its own. The library decodes
// a part of a picture of the irreversible 9/7 wavelet from fewer code-blocks than the whole takes, and its samples at
// the part's edges can then differ from the whole picture's.
bool Reversible(const cDecoder& d, const opj_codestream_info_v2_t& info)
{
    bool reversible = info.nbcomps > 0;
    for (uint32_t i = 0; reversible && i < info.nbcomps; ++i)
        reversible = info.m_default_tile_info.tccp_info[i].qmfbid == 1;
    if (!reversible || d.source.tileParts.empty())
        return false;
    constexpr uint32_t kCod = 0xFF52, kCoc = 0xFF53, kSod = 0xFF93;
    const uint8_t* bytes = d.source.bytes;
    const size_t length = d.source.length;
    size_t at = size_t(d.source.tileParts.front()) + 12;  // after the SOT marker segment
    while (at <= length && length - at >= 4) {
        const uint32_t marker = ReadBig16(bytes + at);
        if (marker == kSod)
            return true;
        const uint32_t segment = ReadBig16(bytes + at + 2);
        if (marker == kCod || marker == kCoc || (marker & 0xFF00) != 0xFF00 || segment < 2)
            return false;
        at += 2 + size_t(segment);
    }
    return false;
}

// Whether the first band of `rows` rows ends sooner than the whole decode would, by the costs above. The first band
// costs the most: besides its own rows' code-blocks it decodes those of every level of the wavelet that its rows
// reach (with the two samples more that the wavelet's filter takes), and at the coarse levels a code-block spans
// many rows of the picture (64 rows of the fifth level's are 2048 of the picture).
bool BandsPay(const cDecoder& d, const opj_codestream_info_v2_t& info, uint32_t rows)
{
    double samples = 0, bandSamples = 0, blockSamples = 0;
    for (uint32_t i = 0; i < d.image->numcomps; ++i) {
        const opj_image_comp_t& c = d.image->comps[i];
        const opj_tccp_info_t& coding = info.m_default_tile_info.tccp_info[i];
        const uint64_t width = c.w, height = c.h, bandRows = std::min<uint64_t>(height, CeilDiv(rows, c.dy));
        samples += double(width * height);
        bandSamples += double(width * bandRows);
        const uint32_t levels = std::min<uint32_t>(std::max<uint32_t>(coding.numresolutions, 1) - 1, 31);
        const uint64_t blockRows = uint64_t(1) << std::min<uint32_t>(coding.cblkh, 31);
        for (uint32_t level = 1; level <= levels; ++level) {
            const uint64_t scale = uint64_t(1) << level;
            const uint64_t levelWidth = CeilDiv(width, scale), levelHeight = CeilDiv(height, scale);
            const uint64_t reached = CeilDiv(bandRows, scale) + 2;
            const uint64_t decoded = std::min(levelHeight, CeilDiv(reached, blockRows) * blockRows);
            // Three detail subbands at each level, and the coarsest level's low-pass one.
            blockSamples += double((level == levels ? 4 : 3) * levelWidth * decoded);
        }
        if (levels == 0)
            blockSamples += double(width * std::min(height, CeilDiv(bandRows, blockRows) * blockRows));
    }
    const double speedUp = ThreadSpeedUp(d.threads);
    const double whole = samples / speedUp;
    const double band = blockSamples * kCodeBlockShare / speedUp + bandSamples * (1 - kCodeBlockShare);
    return band < whole;
}

// The rows of a band where a picture can be decoded band by band, 0 where it cannot. The library decodes a band of a
// picture of one tile at a time (its opj_set_decode_area and opj_decode, again and again on one codec, keeping the
// tile's code stream and the code-blocks that later bands share); partial decoding runs the wavelet on the decoding
// thread alone and costs about half as much again as decoding the tile whole, and a quarter more memory, so bands are
// taken only where a band ends sooner than the whole decode would, in a picture of more than one band. A band spans
// two rows of every component at least. Pictures of tiles stop between tiles anyway; pictures of the irreversible
// wavelet cannot be banded. The library applies a JP2 file's channel definitions to its first band only: the later
// bands get them here.
uint32_t BandRows(const cDecoder& d, uint64_t bandPixels)
{
    if (!d.oneTile || !d.channelDefinitionsRead)
        return 0;
    const opj_image_t& header = *d.image;
    if (header.x1 > uint32_t(INT32_MAX) || header.y1 > uint32_t(INT32_MAX))
        return 0;
    uint32_t rows = uint32_t(std::clamp<uint64_t>(bandPixels / (header.x1 - header.x0), 1, INT32_MAX));
    for (uint32_t i = 0; i < header.numcomps; ++i)
        rows = std::max(rows, 2 * header.comps[i].dy);
    if (rows >= header.y1 - header.y0)
        return 0;
    const cCodingInfo info = CodingInfo(d);
    return info != nullptr && Reversible(d, *info) && BandsPay(d, *info, rows) ? rows : 0;
}

// The parameters of a component with c's sampling, precision and sign over [x0, x0 + w) x [y0, y0 + h) of its grid.
opj_image_cmptparm_t ComponentParameters(const opj_image_comp_t& c, uint32_t x0, uint32_t y0, uint32_t w, uint32_t h)
{
    opj_image_cmptparm_t parameters;
    std::memset(&parameters, 0, sizeof(parameters));
    parameters.dx = c.dx;
    parameters.dy = c.dy;
    parameters.x0 = x0;
    parameters.y0 = y0;
    parameters.w = w;
    parameters.h = h;
    parameters.prec = c.prec;
    parameters.sgnd = c.sgnd;
    return parameters;
}

// An image of those components and colour space at the header's area, without samples; null when it cannot be had.
cImage ImageAt(std::vector<opj_image_cmptparm_t>& parts, OPJ_COLOR_SPACE space, const opj_image_t& header)
{
    cImage image(opj_image_tile_create(OPJ_UINT32(parts.size()), parts.data(), space));
    if (image != nullptr) {
        image->x0 = header.x0;
        image->y0 = header.y0;
        image->x1 = header.x1;
        image->y1 = header.y1;
    }
    return image;
}

// The picture's image for the bands like `band` (the first): its components (count, sampling, precision, sign, alpha)
// and colour space at the header's area, with samples allocated but not yet set. False when they cannot be had.
bool MakeWhole(const opj_image_t& band, const opj_image_t& header, cImage& whole, cErrors& errors)
{
    if (band.numcomps < 1 || band.comps == nullptr)
        return false;
    std::vector<opj_image_cmptparm_t> parts;
    for (uint32_t i = 0; i < band.numcomps; ++i) {
        const opj_image_comp_t& c = band.comps[i];
        if (c.dx < 1 || c.dy < 1)
            return false;
        const uint32_t x0 = CeilDiv(header.x0, c.dx), y0 = CeilDiv(header.y0, c.dy);
        parts.push_back(ComponentParameters(c, x0, y0, CeilDiv(header.x1, c.dx) - x0, CeilDiv(header.y1, c.dy) - y0));
    }
    whole = ImageAt(parts, band.color_space, header);
    if (whole == nullptr)
        return false;
    for (uint32_t i = 0; i < band.numcomps; ++i) {
        opj_image_comp_t& c = whole->comps[i];
        c.alpha = band.comps[i].alpha;
        const uint64_t bytes = uint64_t(c.w) * c.h * sizeof(OPJ_INT32);
        if (bytes <= kMaxSampleBytes)
            c.data = static_cast<OPJ_INT32*>(opj_image_data_alloc(size_t(bytes)));
        if (c.data == nullptr) {
            errors.outOfMemory = true;
            return false;
        }
    }
    return true;
}

// Copies a band's samples into the picture's image; `next` holds, for each component, the row the band must start at.
// False for a band that does not have the image's components, span its width or follow the band before.
bool PlaceBand(const opj_image_t& band, opj_image_t& whole, std::vector<uint32_t>& next)
{
    if (band.numcomps != whole.numcomps || band.comps == nullptr)
        return false;
    for (uint32_t i = 0; i < whole.numcomps; ++i) {
        const opj_image_comp_t& b = band.comps[i];
        const opj_image_comp_t& c = whole.comps[i];
        if (b.data == nullptr || b.dx != c.dx || b.dy != c.dy || b.prec != c.prec || b.sgnd != c.sgnd ||
            b.x0 != c.x0 || b.w != c.w || b.y0 != next[i] || b.h > c.y0 + c.h - b.y0)
            return false;
        std::memcpy(c.data + size_t(b.y0 - c.y0) * c.w, b.data, size_t(b.w) * b.h * sizeof(OPJ_INT32));
        next[i] = b.y0 + b.h;
    }
    return true;
}

// The library's decode of the whole picture.
bool DecodeWhole(cDecoder& d)
{
    return opj_decode(d.codec.get(), d.stream.get(), d.image.get()) && opj_end_decompress(d.codec.get(), d.stream.get());
}

// The decodes left by their reads, for every codec of the process: how many have not ended, how many of them cannot
// stop before their end (a whole picture of one tile), and the bytes of their samples. Never destroyed, as a left
// decode may still end while the process ends.
struct cLeftDecodes
{
    std::mutex lock;
    std::condition_variable changed;
    int32_t count = 0;
    int32_t unstoppable = 0;
    uint64_t sampleBytes = 0;
};

cLeftDecodes& LeftDecodes()
{
    static cLeftDecodes* const left = new cLeftDecodes;
    return *left;
}

// How a read that can stop has its picture decoded, on a thread of its own.
enum class Way
{
    // Whole: once left, a picture of one tile decodes to its end, one of tiles stops before its next tile.
    Whole,
    // Band by band, stopping between bands.
    Bands,
};

// Where the decodes left to end on their own make no room for this one, waits until they do, cancellably (false when
// the read is cancelled first): until its samples fit the budget beside theirs (the picture alone was measured against
// the budget with its header), and, for a decode that cannot stop part way, until no other such decode is left, so that
// the work nobody wants any more is at most one picture's beside bands and tiles that end soon.
bool WaitForRoom(uint64_t sampleBytes, bool unstoppable, uint64_t budget, const Thread::cCancellation* cancellation)
{
    cLeftDecodes& left = LeftDecodes();
    std::unique_lock<std::mutex> held(left.lock);
    while (left.count > 0 && (sampleBytes > budget || left.sampleBytes > budget - sampleBytes ||
                              (unstoppable && left.unstoppable > 0))) {
        if (cancellation != nullptr && cancellation->IsCancelled())
            return false;
        left.changed.wait_for(held, kCancellationPoll);
    }
    return true;
}

// A decode on a thread of its own for a read that can stop, shared by the reading thread and the decoding thread,
// either of which may end first. `ended` and `decoded` are written under the left decodes' lock.
struct cDecodeJob
{
    // Held by the decoding thread over each read of the stream and each look between bands, and by the reading thread
    // when it leaves.
    std::mutex reading;
    cDecoder decoder;
    // The rows of a band at most (0: the picture is decoded whole), and the picture the bands are put together in.
    uint32_t bandRows = 0;
    cImage bands;
    // Runs first on the decoding thread (tests hold the decode with it).
    std::function<void()> first;
    bool ended = false;
    bool decoded = false;
};

// Whether the band decode goes on to its next band: not once its read has left or been cancelled. Asks the codec's
// hook first, while the read is still there. Called with the job's reading lock held.
bool NextBand(cDecodeJob& job, int32_t row)
{
    cMemoryStream& source = job.decoder.source;
    if (source.left)
        return false;
    if (source.decoder != nullptr)
        source.decoder->BeforeDecodeBand(row);
    return source.cancellation == nullptr || !source.cancellation->IsCancelled();
}

// The rows of the first band: a quarter of the job's band, and two rows of every component at least. The bands after
// it are twice as high as the one before, up to the job's band: a read that is cancelled soon after it began (as in a
// row of quick changes) leaves a small band to end, and one that goes on decodes in bands of the job's size.
uint64_t FirstBandRows(const cDecodeJob& job)
{
    uint64_t rows = job.bandRows / 4;
    const opj_image_t& header = *job.decoder.image;
    for (uint32_t i = 0; i < header.numcomps; ++i)
        rows = std::max<uint64_t>(rows, 2 * uint64_t(header.comps[i].dy));
    return std::min<uint64_t>(rows, job.bandRows);
}

// Decodes a picture of one tile band after band into the job's picture, stopping before a band once the read has left
// or is cancelled. Each band is decoded into an image of its own like the header's (the library fills it with the band
// and applies a JP2 palette to it). An allocation that fails is recorded as a want of memory, whether it threw or not.
bool DecodeInBands(cDecodeJob& job)
try {
    cDecoder& d = job.decoder;
    const opj_image_t& header = *d.image;
    std::vector<opj_image_cmptparm_t> parts;
    for (uint32_t i = 0; i < header.numcomps; ++i) {
        const opj_image_comp_t& c = header.comps[i];
        parts.push_back(ComponentParameters(c, c.x0, c.y0, c.w, c.h));
    }
    std::vector<uint32_t> next;
    uint64_t rows = FirstBandRows(job);
    for (uint64_t top = header.y0; top < header.y1; top += rows, rows = std::min<uint64_t>(2 * rows, job.bandRows)) {
        {
            std::lock_guard<std::mutex> reading(job.reading);
            if (!NextBand(job, int32_t(top - header.y0)))
                return false;
        }
        const uint64_t bottom = std::min<uint64_t>(header.y1, top + rows);
        const cImage band = ImageAt(parts, header.color_space, header);
        if (band == nullptr)
            return false;
        if (!opj_set_decode_area(d.codec.get(), band.get(), OPJ_INT32(header.x0), OPJ_INT32(top),
                                 OPJ_INT32(header.x1), OPJ_INT32(bottom)) ||
            !opj_decode(d.codec.get(), d.stream.get(), band.get()))
            return false;
        if (job.bands == nullptr) {
            if (!MakeWhole(*band, header, job.bands, d.errors))
                return false;
            for (uint32_t i = 0; i < job.bands->numcomps; ++i)
                next.push_back(job.bands->comps[i].y0);
        } else if (!d.channelDefinitions.empty()) {
            ApplyChannelDefinitions(*band, d.channelDefinitions);
        }
        if (!PlaceBand(*band, *job.bands, next))
            return false;
    }
    // Every row of every component came from a band.
    for (uint32_t i = 0; i < job.bands->numcomps; ++i)
        if (next[i] != job.bands->comps[i].y0 + job.bands->comps[i].h)
            return false;
    return opj_end_decompress(d.codec.get(), d.stream.get());
} catch (const std::bad_alloc&) {
    job.decoder.errors.outOfMemory = true;
    return false;
}

// The job's decode, band by band or whole.
bool RunDecode(cDecodeJob& job)
{
    return job.bandRows != 0 ? DecodeInBands(job) : DecodeWhole(job.decoder);
}

// Whether the decode, once left, cannot stop before its end.
bool Unstoppable(const cDecodeJob& job)
{
    return job.bandRows == 0 && job.decoder.oneTile;
}

// The decoding thread: decodes, tells the reading thread, and when the read has left frees what the decode holds and
// no longer counts it.
void RunDecodeJob(std::shared_ptr<cDecodeJob> job)
{
    if (job->first)
        job->first();
    const bool decoded = RunDecode(*job);
    cLeftDecodes& left = LeftDecodes();
    std::unique_lock<std::mutex> held(left.lock);
    job->ended = true;
    job->decoded = decoded;
    if (job->decoder.source.left) {
        const uint64_t sampleBytes = job->decoder.sampleBytes;
        const bool unstoppable = Unstoppable(*job);
        held.unlock();
        job.reset();
        held.lock();
        --left.count;
        left.unstoppable -= unstoppable ? 1 : 0;
        left.sampleBytes -= sampleBytes;
    }
    left.changed.notify_all();
}

enum class Outcome
{
    Decoded,
    Failed,
    // The read was cancelled and left the decode, which ends on its own.
    Left,
};

// Decodes on a thread of its own and waits for it, leaving it as soon as the read is cancelled. A thread that cannot
// be had leaves the decode to the reading thread.
Outcome DecodeOnItsOwnThread(const std::shared_ptr<cDecodeJob>& job, const Thread::cCancellation& cancellation)
{
    job->decoder.source.guard = &job->reading;
    try {
        std::thread(RunDecodeJob, job).detach();
    } catch (const std::system_error&) {
        job->decoder.source.guard = nullptr;
        return RunDecode(*job) ? Outcome::Decoded : Outcome::Failed;
    }
    cLeftDecodes& left = LeftDecodes();
    std::unique_lock<std::mutex> held(left.lock);
    while (!job->ended) {
        if (cancellation.IsCancelled()) {
            {
                // A read under way or a band's start ends first: it may be reading the bytes or telling the codec.
                std::lock_guard<std::mutex> reading(job->reading);
                job->decoder.source.left = true;
            }
            ++left.count;
            left.unstoppable += Unstoppable(*job) ? 1 : 0;
            left.sampleBytes += job->decoder.sampleBytes;
            return Outcome::Left;
        }
        left.changed.wait_for(held, kCancellationPoll);
    }
    return job->decoded ? Outcome::Decoded : Outcome::Failed;
}

// Resolution levels the picture's smaller side allows (OpenJPEG refuses more than the side can halve).
uint32_t Resolutions(int32_t width, int32_t height)
{
    uint32_t levels = 1;
    while (levels < 6 && (std::min(width, height) >> levels) > 0)
        ++levels;
    return levels;
}

}  // namespace

void cJpeg2000Codec::BeforeDecodeRead(uint64_t)
{
}

void cJpeg2000Codec::BeforeDecodeBand(int32_t)
{
}

void cJpeg2000Codec::BeforeDecode(int32_t)
{
}

uint64_t cJpeg2000Codec::BandPixels() const
{
    return kBandPixels;
}

bool cJpeg2000Codec::PrefersBands() const
{
    return GetLeftDecodeCount() > 0;
}

uint64_t cJpeg2000Codec::SampleBudget() const
{
    return kMaxSampleBytes;
}

std::function<void()> cJpeg2000Codec::OnDecodingThread()
{
    return {};
}

int32_t cJpeg2000Codec::GetLeftDecodeCount()
{
    cLeftDecodes& left = LeftDecodes();
    std::lock_guard<std::mutex> held(left.lock);
    return left.count;
}

void cJpeg2000Codec::WaitForLeftDecodes()
{
    cLeftDecodes& left = LeftDecodes();
    std::unique_lock<std::mutex> held(left.lock);
    left.changed.wait(held, [&] { return left.count == 0; });
}

bool cJpeg2000Codec::ReadHeader(const uint8_t* bytes, size_t length, int32_t& width, int32_t& height)
{
    try {
        cDecoder d;
        if (!OpenDecoder(bytes, length, d, false))
            return false;
        width = int32_t(d.image->x1 - d.image->x0);
        height = int32_t(d.image->y1 - d.image->y0);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool cJpeg2000Codec::Decode(cKitImage& image, const uint8_t* bytes, size_t length)
{
    BeginDecode();
    image.Destroy();
    try {
        // The library has no way to stop inside opj_decode: a read whose picture is no longer wanted stops before it,
        // at its reads of the code stream (which come before each tile-part), after it and while the picture is
        // converted; a read that can stop leaves it.
        const Thread::cCancellation* cancellation = Thread::cLoopScope::CurrentCancellation();
        // A decoder of the bytes for this read, and its decode on a thread of its own once the decodes left make room
        // for it.
        auto open = [&](cDecodeJob& job) {
            const bool opened = OpenDecoder(bytes, length, job.decoder, true);
            job.decoder.source.decoder = this;
            job.decoder.source.cancellation = cancellation;
            return opened;
        };
        auto decodeOnItsOwnThread = [&](const std::shared_ptr<cDecodeJob>& job) {
            if (!WaitForRoom(job->decoder.sampleBytes, Unstoppable(*job), SampleBudget(), cancellation) ||
                IsReadCancelled())
                return Outcome::Failed;
            job->first = OnDecodingThread();
            return DecodeOnItsOwnThread(job, *cancellation);
        };
        auto job = std::make_shared<cDecodeJob>();
        bool decoded = open(*job);
        const bool tooLarge = job->decoder.tooLarge;
        if (decoded && !IsReadCancelled()) {
            BeforeDecode(job->decoder.threads);
            if (cancellation == nullptr) {
                decoded = DecodeWhole(job->decoder);
            } else {
                // A read that starts while a decode left by another is still running comes in a row of quick
                // changes and may well be left in turn: where it can, it decodes band by band, so that what it leaves
                // ends with its band.
                if (PrefersBands())
                    job->bandRows = BandRows(job->decoder, BandPixels());
                Outcome outcome = decodeOnItsOwnThread(job);
                if (outcome == Outcome::Failed && job->bandRows != 0 && !IsReadCancelled()) {
                    // A code stream the library decodes whole but not band by band (one with bytes after its tile
                    // that only the later bands read, among others), and a banded decode that ran out of memory (it
                    // holds a quarter more than the whole decode), are decoded whole after all, once the bands'
                    // memory has gone.
                    job = std::make_shared<cDecodeJob>();
                    outcome = open(*job) ? decodeOnItsOwnThread(job) : Outcome::Failed;
                }
                if (outcome == Outcome::Left)
                    return false;
                decoded = outcome == Outcome::Decoded;
            }
        } else {
            decoded = false;
        }
        if (decoded && !IsReadCancelled())
            decoded = Convert(job->bands != nullptr ? *job->bands : *job->decoder.image, image);
        else
            decoded = false;
        if (!decoded) {
            image.Destroy();
            if (tooLarge)
                return Fail(ReadFailure::TooLarge);
            return job->decoder.errors.outOfMemory ? Fail(ReadFailure::OutOfMemory) : false;
        }
        return true;
    } catch (const std::bad_alloc&) {
        image.Destroy();
        return Fail(ReadFailure::OutOfMemory);
    }
}

bool cJpeg2000Codec::DecodeInfo(const uint8_t* bytes, size_t length, int32_t& width, int32_t& height, bool& alpha)
{
    BeginDecode();
    // The header tells the size; which component ends up as alpha shows only once the library has applied the
    // file's palette and channel definitions, after decoding.
    try {
        cDecoder d;
        if (!OpenDecoder(bytes, length, d, false)) {
            if (d.tooLarge)
                return Fail(ReadFailure::TooLarge);
            return d.errors.outOfMemory ? Fail(ReadFailure::OutOfMemory) : false;
        }
    } catch (const std::bad_alloc&) {
        return Fail(ReadFailure::OutOfMemory);
    }
    return cKitCodec::DecodeInfo(bytes, length, width, height, alpha);
}

bool cJpeg2000Codec::Encode(cKitImage& image, std::FILE* stream)
{
    if (stream == nullptr || !image.IsValid())
        return false;
    if (image.GetBitsPerPixel() != 8 && image.GetBitsPerPixel() != 24)
        return false;
    try {
        const int32_t width = image.GetWidth();
        const int32_t height = image.GetHeight();
        const bool alpha = image.HasAlpha();
        const uint32_t count = alpha ? 4 : 3;

        opj_image_cmptparm_t parts[4];
        std::memset(parts, 0, sizeof(parts));
        for (uint32_t i = 0; i < count; ++i) {
            parts[i].dx = 1;
            parts[i].dy = 1;
            parts[i].w = uint32_t(width);
            parts[i].h = uint32_t(height);
            parts[i].prec = 8;
            parts[i].sgnd = 0;
        }
        const cImage picture(opj_image_create(count, parts, OPJ_CLRSPC_SRGB));
        if (picture == nullptr)
            return false;
        picture->x0 = 0;
        picture->y0 = 0;
        picture->x1 = uint32_t(width);
        picture->y1 = uint32_t(height);
        if (alpha)
            picture->comps[3].alpha = 1;
        OPJ_INT32* red = picture->comps[0].data;
        OPJ_INT32* green = picture->comps[1].data;
        OPJ_INT32* blue = picture->comps[2].data;
        OPJ_INT32* opacity = alpha ? picture->comps[3].data : nullptr;
        const bool indexed = image.GetBitsPerPixel() == 8;
        const cKitColour* palette = image.GetPalette();
        const uint32_t paletteCount = image.GetPaletteCount();
        for (int32_t y = 0; y < height; ++y) {
            const uint8_t* source = image.GetRow(y);
            const uint8_t* alphaRow = alpha ? image.GetAlphaRow(y) : nullptr;
            const size_t at = size_t(y) * size_t(width);
            for (int32_t x = 0; x < width; ++x) {
                if (indexed) {
                    const cKitColour entry = source[x] < paletteCount ? palette[source[x]] : cKitColour{};
                    red[at + x] = entry.red;
                    green[at + x] = entry.green;
                    blue[at + x] = entry.blue;
                } else {
                    red[at + x] = source[x * 3 + 2];
                    green[at + x] = source[x * 3 + 1];
                    blue[at + x] = source[x * 3];
                }
                if (alpha)
                    opacity[at + x] = alphaRow[x];
            }
        }

        opj_cparameters_t parameters;
        opj_set_default_encoder_parameters(&parameters);
        parameters.tcp_numlayers = 1;
        parameters.tcp_rates[0] = 0;  // lossless
        parameters.cp_disto_alloc = 1;
        parameters.irreversible = 0;
        parameters.tcp_mct = 1;
        parameters.numresolution = int(Resolutions(width, height));

        const cCodec codec(opj_create_compress(m_formatId == kStreamFormatId ? OPJ_CODEC_J2K : OPJ_CODEC_JP2));
        if (codec == nullptr)
            return false;
        Quiet(codec.get());
        if (!opj_setup_encoder(codec.get(), &parameters, picture.get()))
            return false;
        std::vector<uint8_t> out;
        cMemoryStream target;
        target.out = &out;
        const cStream writer(opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_FALSE));
        if (writer == nullptr)
            return false;
        opj_stream_set_write_function(writer.get(), StreamWrite);
        opj_stream_set_skip_function(writer.get(), StreamWriteSkip);
        opj_stream_set_seek_function(writer.get(), StreamWriteSeek);
        opj_stream_set_user_data(writer.get(), &target, nullptr);
        if (!opj_start_compress(codec.get(), picture.get(), writer.get()) || !opj_encode(codec.get(), writer.get()) ||
            !opj_end_compress(codec.get(), writer.get()))
            return false;
        if (target.failed || out.empty())
            return false;
        return std::fwrite(out.data(), 1, out.size(), stream) == out.size();
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace PictureFile
