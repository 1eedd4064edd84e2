// JPEG 2000: fixtures written by OpenJPEG itself (precisions, signed samples, subsampled sYCC, alpha by position
// and by channel definition, JP2 boxes under a code-stream extension, tiles), our writer's output read back, damaged
// files, reads stopped between tiles, reads that can stop and leave the library's decode once cancelled, and decoding
// threads.
#include "PfTestFiles.h"

#include "base/Cancellation.h"
#include "base/ParallelFor.h"
#include "support/HeldTask.h"
#include "painter/Picture.h"
#include "picturefile/CxImageFile.h"
#include "picturefile/kit/Jpeg2000Codec.h"
#include "picturefile/kit/KitImage.h"

#include <gtest/gtest.h>
#include <openjpeg.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <string>
#include <thread>
#include <vector>

using Painter::cPicture;
using Painter::PixelFormat;
using PictureFile::cCxImageFile;
using PictureFile::cJpeg2000Codec;
using PictureFile::cKitImage;
using PictureFile::cPictureInfo;
using PictureFile::ReadFailure;

namespace
{

struct cOut
{
    std::vector<uint8_t> bytes;
    uint64_t position = 0;
};

OPJ_SIZE_T OutWrite(void* buffer, OPJ_SIZE_T count, void* user)
{
    auto* out = static_cast<cOut*>(user);
    if (out->position + count > out->bytes.size())
        out->bytes.resize(size_t(out->position + count));
    std::memcpy(out->bytes.data() + out->position, buffer, count);
    out->position += count;
    return count;
}

OPJ_OFF_T OutSkip(OPJ_OFF_T count, void* user)
{
    static_cast<cOut*>(user)->position += uint64_t(count);
    return count;
}

OPJ_BOOL OutSeek(OPJ_OFF_T offset, void* user)
{
    static_cast<cOut*>(user)->position = uint64_t(offset);
    return OPJ_TRUE;
}

struct cComponent
{
    uint32_t precision;
    bool isSigned;
    uint32_t subsample;  // dx = dy
    uint16_t alpha;      // 1 marks the component as opacity
};

// Encodes the components (value(c, x, y) at the component's own grid) with OpenJPEG: losslessly, or with the
// irreversible wavelet at a twentieth of the size; in tiles of tileSide pixels square (0: one tile).
std::vector<uint8_t> Encode(bool jp2, int32_t width, int32_t height, OPJ_COLOR_SPACE space,
                            const std::vector<cComponent>& components,
                            const std::function<int32_t(size_t, uint32_t, uint32_t)>& value, int32_t tileSide = 0,
                            bool irreversible = false)
{
    std::vector<opj_image_cmptparm_t> parts(components.size());
    for (size_t c = 0; c < components.size(); ++c) {
        std::memset(&parts[c], 0, sizeof(parts[c]));
        parts[c].dx = parts[c].dy = components[c].subsample;
        parts[c].w = (uint32_t(width) + components[c].subsample - 1) / components[c].subsample;
        parts[c].h = (uint32_t(height) + components[c].subsample - 1) / components[c].subsample;
        parts[c].prec = components[c].precision;
        parts[c].sgnd = components[c].isSigned ? 1 : 0;
    }
    opj_image_t* image = opj_image_create(uint32_t(parts.size()), parts.data(), space);
    image->x1 = uint32_t(width);
    image->y1 = uint32_t(height);
    for (size_t c = 0; c < components.size(); ++c) {
        opj_image_comp_t& comp = image->comps[c];
        comp.alpha = components[c].alpha;
        for (uint32_t y = 0; y < comp.h; ++y)
            for (uint32_t x = 0; x < comp.w; ++x)
                comp.data[y * comp.w + x] = value(c, x, y);
    }
    opj_cparameters_t parameters;
    opj_set_default_encoder_parameters(&parameters);
    parameters.numresolution = 3;
    parameters.tcp_numlayers = 1;
    parameters.tcp_rates[0] = irreversible ? 20 : 0;
    parameters.cp_disto_alloc = 1;
    parameters.irreversible = irreversible ? 1 : 0;
    if (tileSide > 0) {
        parameters.tile_size_on = OPJ_TRUE;
        parameters.cp_tdx = tileSide;
        parameters.cp_tdy = tileSide;
    }
    opj_codec_t* codec = opj_create_compress(jp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K);
    cOut out;
    opj_stream_t* stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_FALSE);
    opj_stream_set_write_function(stream, OutWrite);
    opj_stream_set_skip_function(stream, OutSkip);
    opj_stream_set_seek_function(stream, OutSeek);
    opj_stream_set_user_data(stream, &out, nullptr);
    const bool ok = opj_setup_encoder(codec, &parameters, image) && opj_start_compress(codec, image, stream) &&
                    opj_encode(codec, stream) && opj_end_compress(codec, stream);
    opj_stream_destroy(stream);
    opj_destroy_codec(codec);
    opj_image_destroy(image);
    return ok ? out.bytes : std::vector<uint8_t>{};
}

uint8_t To8(int64_t value, uint32_t precision, bool isSigned)
{
    if (isSigned)
        value += int64_t(1) << (precision - 1);
    const double max = double((int64_t(1) << precision) - 1);
    return uint8_t(std::lround(double(value) * 255.0 / max));
}

uint32_t Pixel(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    return b | (g << 8) | (r << 16) | (a << 24);
}

// A sample of precision p (signed ones centred on zero) that varies over the picture.
int32_t Wave(size_t c, uint32_t x, uint32_t y, uint32_t precision, bool isSigned)
{
    const int64_t range = int64_t(1) << precision;
    int64_t v = int64_t(x * 977 + y * 3301 + c * 12345 + x * y * 71) % range;
    if (isSigned)
        v -= range / 2;
    return int32_t(v);
}

// Three 8-bit sRGB components of the wave above, encoded as Encode does.
std::vector<uint8_t> EncodeRgbWave(bool jp2, int32_t width, int32_t height, int32_t tileSide = 0,
                                   bool irreversible = false)
{
    const std::vector<cComponent> parts = {{8, false, 1, 0}, {8, false, 1, 0}, {8, false, 1, 0}};
    auto value = [](size_t c, uint32_t x, uint32_t y) { return Wave(c, x, y, 8, false); };
    return Encode(jp2, width, height, OPJ_CLRSPC_SRGB, parts, value, tileSide, irreversible);
}

struct cCase
{
    const char* name;
    const char16_t* file;
    bool jp2;
    OPJ_COLOR_SPACE space;
    std::vector<cComponent> components;
    PixelFormat format;
};

TEST(Jpeg2000Codec, OpenJpegFixturesDecodeToTheirPixels)
{
    constexpr int32_t w = 13;
    constexpr int32_t h = 9;
    const cCase cases[] = {
        {"grey8", u"g.j2k", true, OPJ_CLRSPC_GRAY, {{8, false, 1, 0}}, PixelFormat::Bgr24},
        {"greySigned12Stream", u"g.j2c", false, OPJ_CLRSPC_UNSPECIFIED, {{12, true, 1, 0}}, PixelFormat::Bgr24},
        {"greyAlpha", u"ga.jp2", true, OPJ_CLRSPC_GRAY, {{8, false, 1, 0}, {8, false, 1, 1}}, PixelFormat::Bgra32},
        {"greyCdefAlphaThird", u"gx.jp2", true, OPJ_CLRSPC_GRAY,
         {{8, false, 1, 0}, {8, false, 1, 0}, {8, false, 1, 1}}, PixelFormat::Bgra32},
        {"rgb16", u"c.jp2", true, OPJ_CLRSPC_SRGB, {{16, false, 1, 0}, {16, false, 1, 0}, {16, false, 1, 0}},
         PixelFormat::Bgr24},
        {"rgbaStream", u"c.jpc", false, OPJ_CLRSPC_UNSPECIFIED,
         {{8, false, 1, 0}, {8, false, 1, 0}, {8, false, 1, 0}, {8, false, 1, 0}}, PixelFormat::Bgra32},
        {"rgbaJp2UnderJpc", u"c.jpc", true, OPJ_CLRSPC_SRGB,
         {{8, false, 1, 0}, {8, false, 1, 0}, {8, false, 1, 0}, {8, false, 1, 1}}, PixelFormat::Bgra32},
        {"rgb4bit", u"c.jp2", true, OPJ_CLRSPC_SRGB, {{4, false, 1, 0}, {4, false, 1, 0}, {4, false, 1, 0}},
         PixelFormat::Bgr24},
    };
    PfTest::cTempFolder folder;
    for (const cCase& t : cases) {
        SCOPED_TRACE(t.name);
        auto value = [&](size_t c, uint32_t x, uint32_t y) {
            return Wave(c, x, y, t.components[c].precision, t.components[c].isSigned);
        };
        const auto bytes = Encode(t.jp2, w, h, t.space, t.components, value);
        ASSERT_FALSE(bytes.empty());
        std::vector<uint32_t> expected;
        for (uint32_t y = 0; y < uint32_t(h); ++y)
            for (uint32_t x = 0; x < uint32_t(w); ++x) {
                uint8_t v[5];
                for (size_t c = 0; c < t.components.size(); ++c)
                    v[c] = To8(value(c, x, y), t.components[c].precision, t.components[c].isSigned);
                const size_t n = t.components.size();
                if (n <= 3 && t.space == OPJ_CLRSPC_GRAY)
                    expected.push_back(Pixel(v[0], v[0], v[0], n == 1 ? 255 : v[n - 1]));
                else if (n == 1)
                    expected.push_back(Pixel(v[0], v[0], v[0], 255));
                else
                    expected.push_back(Pixel(v[0], v[1], v[2], n == 4 ? v[3] : 255));
            }
        const std::u16string path = folder.Join(t.file);
        ASSERT_TRUE(PfTest::WriteBytes(path, bytes));
        cCxImageFile file;
        cPictureInfo info;
        ASSERT_TRUE(file.ReadInfo(info, path.c_str()));
        EXPECT_EQ(info.format, t.format);
        cPicture picture;
        ASSERT_TRUE(file.Load(picture, path.c_str()));
        EXPECT_EQ(picture.GetFormat(), t.format);
        EXPECT_EQ(picture.GetWidth(), w);
        EXPECT_EQ(picture.GetHeight(), h);
        EXPECT_EQ(PfTest::Pixels(picture), expected);
    }
}

TEST(Jpeg2000Codec, SubsampledSyccIsUpsampledAndTurnedToRgb)
{
    constexpr int32_t w = 11;
    constexpr int32_t h = 7;
    // Full-resolution luma, chroma at half resolution in both directions.
    const std::vector<cComponent> parts = {{8, false, 1, 0}, {8, false, 2, 0}, {8, false, 2, 0}};
    auto value = [](size_t c, uint32_t x, uint32_t y) -> int32_t {
        if (c == 0)
            return int32_t(30 + x * 15 + y * 5);
        return c == 1 ? int32_t(100 + x * 9) : int32_t(150 - y * 8);
    };
    const auto bytes = Encode(true, w, h, OPJ_CLRSPC_SYCC, parts, value);
    ASSERT_FALSE(bytes.empty());
    cKitImage image;
    ASSERT_TRUE(cJpeg2000Codec(cJpeg2000Codec::kFileFormatId).Decode(image, bytes.data(), bytes.size()));
    ASSERT_EQ(image.GetBitsPerPixel(), 24);
    EXPECT_FALSE(image.HasAlpha());
    for (uint32_t y = 0; y < uint32_t(h); ++y)
        for (uint32_t x = 0; x < uint32_t(w); ++x) {
            const double luma = value(0, x, y);
            const double cb = value(1, x / 2, y / 2) - 128.0;
            const double cr = value(2, x / 2, y / 2) - 128.0;
            const double rgb[3] = {luma + 1.402 * cr, luma - 0.344136 * cb - 0.714136 * cr, luma + 1.772 * cb};
            const uint8_t* p = image.GetRow(int32_t(y)) + x * 3;
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(p[2 - c], std::clamp(rgb[c], 0.0, 255.0), 0.51) << x << "," << y << " channel " << c;
        }
}

TEST(Jpeg2000Codec, OurFileAndStreamOutputReadBackExactly)
{
    PfTest::cTempFolder folder;
    std::vector<uint32_t> pixels;
    for (int32_t i = 0; i < 29 * 17; ++i)
        pixels.push_back(uint32_t(i * 2654435761u));
    pixels[0] = 0;
    pixels[1] = 0xFFFFFFFF;
    const cPicture rgba = PfTest::MakeBgra(29, 17, pixels);
    const cPicture single = PfTest::MakeBgra(1, 1, {0xFF123456});
    const struct
    {
        const char16_t* name;
        bool jp2;
    } outputs[] = {{u"o.jp2", true}, {u"o.J2K", true}, {u"o.jpc", false}, {u"o.j2c", false}};
    for (const auto& output : outputs) {
        SCOPED_TRACE(std::string(output.name, output.name + std::char_traits<char16_t>::length(output.name)));
        const std::u16string path = folder.Join(output.name);
        for (const cPicture* source : {&rgba, &single}) {
            ASSERT_TRUE(cCxImageFile().Save(*source, path.c_str()));
            const auto bytes = PfTest::ReadBytes(path);
            ASSERT_GT(bytes.size(), 12u);
            if (output.jp2)
                EXPECT_EQ(std::memcmp(bytes.data() + 4, "jP  ", 4), 0);
            else
                EXPECT_EQ(bytes[0] == 0xFF && bytes[1] == 0x4F && bytes[2] == 0xFF && bytes[3] == 0x51, true);
            cPicture back;
            ASSERT_TRUE(cCxImageFile().Load(back, path.c_str()));
            EXPECT_EQ(PfTest::Pixels(back), PfTest::Pixels(*source));
        }
    }
    // An opaque picture gives three components and loads as Bgr24.
    cPicture opaque;
    ASSERT_TRUE(opaque.Create(PixelFormat::Bgr24, 6, 5));
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 18; ++x)
            opaque.GetRow(y)[x] = uint8_t(x * 13 + y * 29);
    const std::u16string path = folder.Join(u"p.jp2");
    ASSERT_TRUE(cCxImageFile().Save(opaque, path.c_str()));
    cPicture back;
    ASSERT_TRUE(cCxImageFile().Load(back, path.c_str()));
    EXPECT_EQ(back.GetFormat(), PixelFormat::Bgr24);
    EXPECT_EQ(PfTest::Pixels(back), PfTest::Pixels(opaque));
}

TEST(Jpeg2000Codec, DamagedOversizedAndForeignBytesFail)
{
    cKitImage image;
    for (bool jp2 : {true, false}) {
        SCOPED_TRACE(jp2);
        const auto good = EncodeRgbWave(jp2, 40, 30);
        cJpeg2000Codec codec(jp2 ? cJpeg2000Codec::kFileFormatId : cJpeg2000Codec::kStreamFormatId);
        ASSERT_TRUE(codec.Decode(image, good.data(), good.size()));
        for (size_t cut : {size_t(0), size_t(3), size_t(11), size_t(60), good.size() / 2, good.size() - 3}) {
            SCOPED_TRACE(cut);
            EXPECT_FALSE(codec.Decode(image, good.data(), cut));
            EXPECT_FALSE(image.IsValid());
        }
    }
    // Sides beyond 32767 in the code stream's size marker: refused from the header.
    auto wide = EncodeRgbWave(false, 40, 30);
    ASSERT_GT(wide.size(), 16u);
    ASSERT_EQ(wide[2], 0xFF);
    ASSERT_EQ(wide[3], 0x51);
    // Xsiz at offset 8 (after SOC, SIZ marker, Lsiz, Rsiz).
    wide[8] = 0;
    wide[9] = 0;
    wide[10] = 0x80;
    wide[11] = 0x00;
    int32_t width = 0, height = 0;
    EXPECT_FALSE(cJpeg2000Codec::ReadHeader(wide.data(), wide.size(), width, height));
    EXPECT_FALSE(cJpeg2000Codec(cJpeg2000Codec::kStreamFormatId).Decode(image, wide.data(), wide.size()));
    const uint8_t png[] = {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13};
    EXPECT_FALSE(cJpeg2000Codec(cJpeg2000Codec::kFileFormatId).Decode(image, png, sizeof(png)));
}

// A code stream of a few hundred bytes whose size marker lays out 253 x 253 tiles of a 16384 x 16384 picture (within
// the pixel budget): the library would set up a record of kilobytes for each of the 64009 tiles while reading the
// header, although every tile takes at least 14 bytes of the stream. Refused from the size marker instead; the same
// picture in tiles the bytes can hold still reads its header.
TEST(Jpeg2000Codec, MoreTilesThanTheStreamCanHoldAreRefusedFromTheSizeMarker)
{
    const auto good = EncodeRgbWave(false, 40, 30);
    ASSERT_GT(good.size(), 40u);
    auto put32 = [](std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = uint8_t(v >> (24 - 8 * i));
    };
    // Xsiz, Ysiz at 8 and 12; XTsiz, YTsiz at 24 and 28 (after SOC, SIZ marker, Lsiz, Rsiz; no offsets).
    auto withTiles = [&](uint32_t tileSide) {
        std::vector<uint8_t> bytes = good;
        put32(bytes, 8, 16384);
        put32(bytes, 12, 16384);
        put32(bytes, 24, tileSide);
        put32(bytes, 28, tileSide);
        return bytes;
    };
    int32_t width = 0, height = 0;
    const std::vector<uint8_t> many = withTiles(65);
    EXPECT_FALSE(cJpeg2000Codec::ReadHeader(many.data(), many.size(), width, height));
    const std::vector<uint8_t> one = withTiles(16384);
    ASSERT_TRUE(cJpeg2000Codec::ReadHeader(one.data(), one.size(), width, height));
    EXPECT_EQ(width, 16384);
    EXPECT_EQ(height, 16384);
}

// The codec that records where the decoder reads the file once decoding has begun, and cancels the read's scope at its
// cancelAtRead-th read (from 1; 0: never), as when the user picks another file while a picture is being read.
class cWatchedCodec final : public cJpeg2000Codec
{
public:
    cWatchedCodec(int32_t formatId, Thread::cCancellation& cancellation, size_t cancelAtRead)
        : cJpeg2000Codec(formatId), m_cancellation(cancellation), m_cancelAtRead(cancelAtRead)
    {
    }

    void BeforeDecodeRead(uint64_t position) override
    {
        reads.push_back(position);
        if (reads.size() == m_cancelAtRead)
            m_cancellation.Cancel();
    }

    std::vector<uint64_t> reads;

private:
    Thread::cCancellation& m_cancellation;
    size_t m_cancelAtRead;
};

// 5 x 4 tiles (the last column and row partly covered): the decoder comes back for the bytes of every tile-part (the
// first comes with the header), so a cancellation stops the read there, before the later tiles are decoded; not
// cancelled, the tiles give the picture's pixels. (Before the first tile OpenJPEG walks the later tile-parts' headers
// once, and a read it cannot make there only ends that walk.)
TEST(Jpeg2000Codec, ATiledReadComesBackForEveryTileAndStopsThereWhenCancelled)
{
    constexpr int32_t w = 72;
    constexpr int32_t h = 60;
    constexpr size_t tiles = 20;
    auto value = [](size_t c, uint32_t x, uint32_t y) { return Wave(c, x, y, 8, false); };
    const auto bytes = EncodeRgbWave(true, w, h, 16);
    ASSERT_FALSE(bytes.empty());
    std::vector<uint32_t> expected;
    for (uint32_t y = 0; y < uint32_t(h); ++y)
        for (uint32_t x = 0; x < uint32_t(w); ++x)
            expected.push_back(Pixel(value(0, x, y), value(1, x, y), value(2, x, y), 255));

    cKitImage image;
    Thread::cCancellation wanted;
    cWatchedCodec whole(cJpeg2000Codec::kFileFormatId, wanted, 0);
    {
        Thread::cLoopScope scope(0, &wanted);
        ASSERT_TRUE(whole.Decode(image, bytes.data(), bytes.size()));
    }
    EXPECT_EQ(PfTest::KitPixels(image), expected);
    EXPECT_GE(std::set<uint64_t>(whole.reads.begin(), whole.reads.end()).size(), tiles - 1);

    // Cancelled at the walk's first and second reads, and at the read of the fourth tile's bytes.
    for (size_t cancelAt : {size_t(1), size_t(2), tiles + 2}) {
        SCOPED_TRACE(cancelAt);
        Thread::cCancellation cancellation;
        cWatchedCodec stopped(cJpeg2000Codec::kFileFormatId, cancellation, cancelAt);
        {
            Thread::cLoopScope scope(0, &cancellation);
            EXPECT_FALSE(stopped.Decode(image, bytes.data(), bytes.size()));
        }
        EXPECT_FALSE(image.IsValid());
        EXPECT_EQ(stopped.GetFailure(), ReadFailure::CannotRead);
        // Nothing after the cancelled read's place was read: the later tiles were neither read nor decoded.
        ASSERT_GE(stopped.reads.size(), cancelAt);
        for (size_t i = cancelAt; i < stopped.reads.size(); ++i)
            EXPECT_LE(stopped.reads[i], stopped.reads[cancelAt - 1]);
        cJpeg2000Codec::WaitForLeftDecodes();
    }
}

// A point that a thread passes once it is open, and that tells the test when a thread has come to it. Shared with a
// decoding thread, which may outlive the read.
class cGate
{
public:
    // Comes to the gate and goes on once it is open.
    void Pass()
    {
        std::unique_lock<std::mutex> held(m_lock);
        m_reached = true;
        m_changed.notify_all();
        m_changed.wait(held, [this] { return m_open; });
    }
    // Comes to the gate without waiting.
    void Arrive()
    {
        std::lock_guard<std::mutex> held(m_lock);
        m_reached = true;
        m_changed.notify_all();
    }
    void Open()
    {
        std::lock_guard<std::mutex> held(m_lock);
        m_open = true;
        m_changed.notify_all();
    }
    // True once a thread has come to the gate; false when none came within a deadline that only catches a hang.
    bool WaitReached()
    {
        std::unique_lock<std::mutex> held(m_lock);
        return m_changed.wait_for(held, std::chrono::seconds(20), [this] { return m_reached; });
    }
    bool Reached()
    {
        std::lock_guard<std::mutex> held(m_lock);
        return m_reached;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_reached = false;
    bool m_open = false;
};

// The codec whose decoding thread, for a read that can stop, records how many decodes were left when it started and
// waits at a gate, which the codec's end opens at the latest. It records the file's reads and the bands' first rows,
// can cancel the read (`cancel`) or throw as an allocation that fails before a band (from 1; 0: never), and may have
// bands of its own size and a budget smaller than the codec's own; the budget gate tells when the budget was asked,
// before a decode waits for room.
class cHeldCodec final : public cJpeg2000Codec
{
public:
    explicit cHeldCodec(int32_t formatId = kFileFormatId, uint64_t bandPixels = 0)
        : cJpeg2000Codec(formatId), m_bandPixels(bandPixels)
    {
    }
    ~cHeldCodec() override { gate->Open(); }

    void BeforeDecodeRead(uint64_t position) override { reads.push_back(position); }
    void BeforeDecodeBand(int32_t row) override
    {
        bands.push_back(row);
        if (bands.size() == cancelAtBand && cancel != nullptr)
            cancel->Cancel();
        if (bands.size() == throwAtBand)
            throw std::bad_alloc();
    }

    std::shared_ptr<cGate> gate = std::make_shared<cGate>();
    std::shared_ptr<std::atomic<int32_t>> leftAtStart = std::make_shared<std::atomic<int32_t>>(-1);
    uint64_t budget = 0;
    mutable cGate budgetAsked;
    Thread::cCancellation* cancel = nullptr;
    size_t cancelAtBand = 0;
    size_t throwAtBand = 0;
    std::vector<uint64_t> reads;
    std::vector<int32_t> bands;

protected:
    uint64_t SampleBudget() const override
    {
        budgetAsked.Arrive();
        return budget != 0 ? budget : cJpeg2000Codec::SampleBudget();
    }
    uint64_t BandPixels() const override { return m_bandPixels != 0 ? m_bandPixels : cJpeg2000Codec::BandPixels(); }
    std::function<void()> OnDecodingThread() override
    {
        return [gate = gate, leftAtStart = leftAtStart] {
            leftAtStart->store(GetLeftDecodeCount());
            gate->Pass();
        };
    }

private:
    uint64_t m_bandPixels;
};

// A read as the preview's (inside a loop scope with a cancellation source) on a thread of its own, which the test can
// wait for: what the read gave and how many decodes were left when it returned. Its end opens the codec's gate before
// it waits for the thread, so that a read still waiting for its decode ends.
class cReadThread
{
public:
    cReadThread(cHeldCodec& codec, const std::vector<uint8_t>& bytes, Thread::cCancellation& cancellation)
        : m_gate(codec.gate)
    {
        m_thread = std::thread([&codec, &bytes, &cancellation, this] {
            cKitImage image;
            bool read = false;
            {
                Thread::cLoopScope scope(0, &cancellation);
                read = codec.Decode(image, bytes.data(), bytes.size());
            }
            const int32_t left = cJpeg2000Codec::GetLeftDecodeCount();
            std::lock_guard<std::mutex> held(m_lock);
            m_returned = true;
            decoded = read && image.IsValid();
            pixels = read ? PfTest::KitPixels(image) : std::vector<uint32_t>{};
            leftAtReturn = left;
            m_changed.notify_all();
        });
    }
    ~cReadThread()
    {
        m_gate->Open();
        m_thread.join();
    }

    // True once the read has returned; false when it did not within a deadline that only catches a hang.
    bool WaitReturned()
    {
        std::unique_lock<std::mutex> held(m_lock);
        return m_changed.wait_for(held, std::chrono::seconds(20), [this] { return m_returned; });
    }

    bool decoded = false;
    std::vector<uint32_t> pixels;
    int32_t leftAtReturn = -1;

private:
    std::shared_ptr<cGate> m_gate;
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_returned = false;
    std::thread m_thread;
};

// The pixels of the read that cannot stop.
std::vector<uint32_t> WholePixels(const std::vector<uint8_t>& bytes, int32_t formatId = cJpeg2000Codec::kFileFormatId)
{
    cKitImage image;
    EXPECT_TRUE(cJpeg2000Codec(formatId).Decode(image, bytes.data(), bytes.size()));
    return PfTest::KitPixels(image);
}

// A read held inside its decode and cancelled there, whose decode is left held until the end of the scope (then let go
// and waited for).
class cLeftDecode
{
public:
    explicit cLeftDecode(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)), m_read(m_codec, m_bytes, m_cancel)
    {
        EXPECT_TRUE(m_codec.gate->WaitReached());
        m_cancel.Cancel();
        EXPECT_TRUE(m_read.WaitReturned());
    }
    ~cLeftDecode()
    {
        m_codec.gate->Open();
        cJpeg2000Codec::WaitForLeftDecodes();
    }

private:
    std::vector<uint8_t> m_bytes;
    Thread::cCancellation m_cancel;
    cHeldCodec m_codec;
    cReadThread m_read;
};

// The library cannot stop inside a tile: a read that can stop, cancelled while the library decodes a picture of one
// tile, ends at once and leaves the decode, which then never reads the read's bytes nor calls its codec, and ends on
// its own thread.
TEST(Jpeg2000Codec, AReadCancelledWhileTheLibraryDecodesLeavesTheDecodeToEndOnItsOwn)
{
    const auto bytes = EncodeRgbWave(true, 64, 48);
    ASSERT_FALSE(bytes.empty());
    Thread::cCancellation cancellation;
    cHeldCodec codec;
    {
        cReadThread read(codec, bytes, cancellation);
        ASSERT_TRUE(codec.gate->WaitReached());
        cancellation.Cancel();
        EXPECT_TRUE(read.WaitReturned());
        EXPECT_FALSE(read.decoded);
        EXPECT_EQ(read.leftAtReturn, 1);
        EXPECT_EQ(codec.GetFailure(), ReadFailure::CannotRead);
    }
    cJpeg2000Codec::WaitForLeftDecodes();
    EXPECT_TRUE(codec.reads.empty());
}

// Quick changes among pictures: reads held inside their decodes and cancelled in turn each return while every decode
// before is still held, and the next read starts its decode without waiting for them; a wanted read after them gives
// the whole picture's pixels. After the first, a picture of one tile is decoded band by band; once let go, the left
// decodes read no bytes and decode no band.
TEST(Jpeg2000Codec, ReadsCancelledInARowReturnAtOnceAndTheNextDoesNotWaitForTheirDecodes)
{
    constexpr int32_t w = 640;
    constexpr int32_t h = 480;
    constexpr uint64_t bandPixels = uint64_t(w) * 40;
    const struct
    {
        const char* name;
        int32_t tileSide;
        bool bandsAfterTheFirst;
    } pictures[] = {{"oneTile", 0, true}, {"tiles", 128, false}};
    for (const auto& picture : pictures) {
        const auto bytes = EncodeRgbWave(true, w, h, picture.tileSide);
        ASSERT_FALSE(bytes.empty());
        const std::vector<uint32_t> whole = WholePixels(bytes);
        for (int32_t cancelled : {2, 3}) {
            SCOPED_TRACE(testing::Message() << picture.name << ", " << cancelled << " cancelled");
            std::vector<std::unique_ptr<Thread::cCancellation>> cancellations;
            std::vector<std::unique_ptr<cHeldCodec>> codecs;
            std::vector<std::unique_ptr<cReadThread>> reads;
            for (int32_t i = 0; i <= cancelled; ++i) {
                cancellations.push_back(std::make_unique<Thread::cCancellation>());
                codecs.push_back(std::make_unique<cHeldCodec>(cJpeg2000Codec::kFileFormatId, bandPixels));
            }
            // The wanted read's decode goes on at once.
            codecs.back()->gate->Open();
            for (int32_t i = 0; i <= cancelled; ++i) {
                reads.push_back(std::make_unique<cReadThread>(*codecs[i], bytes, *cancellations[i]));
                ASSERT_TRUE(codecs[i]->gate->WaitReached());
                EXPECT_EQ(codecs[i]->leftAtStart->load(), i);
                if (i == cancelled)
                    break;
                cancellations[i]->Cancel();
                ASSERT_TRUE(reads[i]->WaitReturned());
                EXPECT_FALSE(reads[i]->decoded);
                EXPECT_EQ(reads[i]->leftAtReturn, i + 1);
            }
            ASSERT_TRUE(reads.back()->WaitReturned());
            EXPECT_TRUE(reads.back()->decoded);
            EXPECT_EQ(reads.back()->pixels, whole);
            EXPECT_EQ(codecs.back()->bands.empty(), !picture.bandsAfterTheFirst);
            EXPECT_EQ(cJpeg2000Codec::GetLeftDecodeCount(), cancelled);
            reads.clear();
            cJpeg2000Codec::WaitForLeftDecodes();
            for (int32_t i = 0; i < cancelled; ++i) {
                EXPECT_TRUE(codecs[i]->reads.empty());
                EXPECT_TRUE(codecs[i]->bands.empty());
            }
        }
    }
}

// A read that can stop gives the pixels of the read that cannot, whatever the components, the container, the wavelet
// and the tiles: alone, with the library decoding the whole picture on a thread of its own, and while another decode is
// left, where a picture of one tile is decoded band by band (here of 600 pixels, 20 rows, after bands of 5 and 10; JP2
// channel definitions, which the library applies to its first band only, included) and a cancellation between bands
// ends the read there.
// The irreversible wavelet (whose partial decodes may differ at their edges) keeps the whole decode.
TEST(Jpeg2000Codec, AReadThatCanStopGivesThePixelsOfTheWholeDecodeAloneAndInBandsThatStopWhenCancelled)
{
    constexpr int32_t w = 30;
    constexpr int32_t h = 41;
    constexpr uint64_t bandPixels = 600;
    const cComponent byte = {8, false, 1, 0};
    const struct
    {
        const char* name;
        bool jp2;
        OPJ_COLOR_SPACE space;
        std::vector<cComponent> components;
        bool irreversible;
        bool banded;
        int32_t tileSide = 0;
        // The channel definitions put the first colour component in the third colour's place and the third in the
        // first's.
        bool swapped = false;
    } cases[] = {
        {"rgb", true, OPJ_CLRSPC_SRGB, {byte, byte, byte}, false, true},
        {"greySigned12Stream", false, OPJ_CLRSPC_UNSPECIFIED, {{12, true, 1, 0}}, false, true},
        {"subsampledSycc", true, OPJ_CLRSPC_SYCC, {byte, {8, false, 2, 0}, {8, false, 2, 0}}, false, true},
        {"rgbaStream", false, OPJ_CLRSPC_UNSPECIFIED, {byte, byte, byte, byte}, false, true},
        {"channelDefinitions", true, OPJ_CLRSPC_GRAY, {byte, byte, {8, false, 1, 1}}, false, true},
        {"swappedByChannelDefinitions", true, OPJ_CLRSPC_SRGB, {byte, byte, byte, {8, false, 1, 1}}, false, true, 0,
         true},
        {"irreversible", true, OPJ_CLRSPC_SRGB, {byte, byte, byte}, true, false},
        {"tiles", true, OPJ_CLRSPC_SRGB, {byte, byte, byte}, false, false, 16},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        auto value = [&](size_t c, uint32_t x, uint32_t y) {
            return Wave(c, x, y, t.components[c].precision, t.components[c].isSigned);
        };
        auto bytes = Encode(t.jp2, w, h, t.space, t.components, value, t.tileSide, t.irreversible);
        ASSERT_FALSE(bytes.empty());
        if (t.swapped) {
            // The box: its type, the count, then 6 bytes an entry (component, type, association).
            const uint8_t type[4] = {'c', 'd', 'e', 'f'};
            const auto at = std::search(bytes.begin(), bytes.end(), std::begin(type), std::end(type));
            ASSERT_LT(size_t(std::distance(at, bytes.end())), bytes.size());
            const size_t entries = size_t(at - bytes.begin()) + 6;
            bytes[entries + 5] = 3;
            bytes[entries + 2 * 6 + 5] = 1;
        }
        const int32_t id = t.jp2 ? cJpeg2000Codec::kFileFormatId : cJpeg2000Codec::kStreamFormatId;
        const std::vector<uint32_t> whole = WholePixels(bytes, id);

        cKitImage image;
        Thread::cCancellation wanted;
        {
            Thread::cLoopScope scope(0, &wanted);
            ASSERT_TRUE(cJpeg2000Codec(id).Decode(image, bytes.data(), bytes.size()));
        }
        EXPECT_EQ(PfTest::KitPixels(image), whole);

        // A picture of tiles, whose left decode ends before its next tile.
        const cLeftDecode left(EncodeRgbWave(true, 64, 48, 16));
        cHeldCodec banded(id, bandPixels);
        banded.gate->Open();
        {
            Thread::cLoopScope scope(0, &wanted);
            ASSERT_TRUE(banded.Decode(image, bytes.data(), bytes.size()));
        }
        EXPECT_EQ(PfTest::KitPixels(image), whole);
        const std::vector<int32_t> bands = t.banded ? std::vector<int32_t>{0, 5, 15, 35} : std::vector<int32_t>{};
        EXPECT_EQ(banded.bands, bands);
        if (!t.banded)
            continue;

        Thread::cCancellation cancellation;
        cHeldCodec stopped(id, bandPixels);
        stopped.gate->Open();
        stopped.cancel = &cancellation;
        stopped.cancelAtBand = 2;
        {
            Thread::cLoopScope scope(0, &cancellation);
            EXPECT_FALSE(stopped.Decode(image, bytes.data(), bytes.size()));
        }
        EXPECT_FALSE(image.IsValid());
        EXPECT_EQ(stopped.GetFailure(), ReadFailure::CannotRead);
        EXPECT_EQ(stopped.bands, (std::vector<int32_t>{0, 5}));
    }
}

// A banded decode that runs out of memory (an allocation throws before its second band) gives that memory back and
// decodes the picture whole.
TEST(Jpeg2000Codec, ABandedDecodeThatRunsOutOfMemoryIsDecodedWhole)
{
    const auto bytes = EncodeRgbWave(true, 30, 41);
    ASSERT_FALSE(bytes.empty());
    const std::vector<uint32_t> whole = WholePixels(bytes);
    const cLeftDecode left(EncodeRgbWave(true, 64, 48, 16));
    Thread::cCancellation wanted;
    cHeldCodec codec(cJpeg2000Codec::kFileFormatId, 600);
    codec.gate->Open();
    codec.throwAtBand = 2;
    cKitImage image;
    {
        Thread::cLoopScope scope(0, &wanted);
        EXPECT_TRUE(codec.Decode(image, bytes.data(), bytes.size()));
    }
    EXPECT_EQ(codec.bands, (std::vector<int32_t>{0, 5}));
    EXPECT_EQ(PfTest::KitPixels(image), whole);
}

// Bands only where the first band (the costliest: it also decodes the code-blocks of the coarse levels that its rows
// reach) ends sooner than the whole decode on the library's four threads would: a picture of two bands, whose first
// decodes nearly every code-block on the decoding thread, is decoded whole; one of twelve bands is decoded in bands (of
// 10 and 20 rows first).
TEST(Jpeg2000Codec, APictureIsDecodedInBandsOnlyWhereABandEndsSoonerThanTheWholeDecode)
{
    constexpr int32_t w = 640;
    constexpr int32_t h = 480;
    const auto bytes = EncodeRgbWave(true, w, h);
    ASSERT_FALSE(bytes.empty());
    Thread::SetPoolThreadCount(4);
    const std::vector<uint32_t> whole = WholePixels(bytes);
    std::vector<int32_t> everyFortyRows = {0, 10};
    for (int32_t row = 30; row < h; row += 40)
        everyFortyRows.push_back(row);
    const struct
    {
        int32_t bandRows;
        std::vector<int32_t> bands;
    } cases[] = {{470, {}}, {40, everyFortyRows}};
    {
        const cLeftDecode left(EncodeRgbWave(true, 64, 48, 16));
        for (const auto& t : cases) {
            SCOPED_TRACE(t.bandRows);
            Thread::cCancellation wanted;
            cHeldCodec codec(cJpeg2000Codec::kFileFormatId, uint64_t(w) * t.bandRows);
            codec.gate->Open();
            cKitImage image;
            {
                Thread::cLoopScope scope(0, &wanted);
                EXPECT_TRUE(codec.Decode(image, bytes.data(), bytes.size()));
            }
            EXPECT_EQ(codec.bands, t.bands);
            EXPECT_EQ(PfTest::KitPixels(image), whole);
        }
    }
    Thread::SetPoolThreadCount(0);
}

// What a left decode holds counts against the decoder's budget, and a decode that cannot stop part way (a picture of
// one tile that cannot be banded) does not start beside another such: a read that meets either waits, returns at once
// when it is cancelled while it waits, and starts its decode once the left one has ended.
TEST(Jpeg2000Codec, ADecodeThatHasNoRoomBesideALeftOneWaitsCancellablyForItsEnd)
{
    constexpr int32_t w = 64;
    constexpr int32_t h = 48;
    const struct
    {
        const char* name;
        bool irreversible;
        uint64_t budget;
    } cases[] = {
        {"doesNotFitTheBudget", false, uint64_t(2) * w * h * 3 * 4 - 1},
        {"cannotStopPartWay", true, 0},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        const auto bytes = EncodeRgbWave(true, w, h, 0, t.irreversible);
        ASSERT_FALSE(bytes.empty());
        const std::vector<uint32_t> whole = WholePixels(bytes);
        Thread::cCancellation firstCancellation;
        cHeldCodec first;
        cReadThread firstRead(first, bytes, firstCancellation);
        ASSERT_TRUE(first.gate->WaitReached());
        firstCancellation.Cancel();
        ASSERT_TRUE(firstRead.WaitReturned());

        Thread::cCancellation cancellation;
        cHeldCodec waiting;
        waiting.budget = t.budget;
        {
            cReadThread read(waiting, bytes, cancellation);
            ASSERT_TRUE(waiting.budgetAsked.WaitReached());
            cancellation.Cancel();
            ASSERT_TRUE(read.WaitReturned());
            EXPECT_FALSE(read.decoded);
            EXPECT_FALSE(waiting.gate->Reached());
        }

        Thread::cCancellation wanted;
        cHeldCodec second;
        second.gate->Open();
        second.budget = t.budget;
        cKitImage image;
        {
            Thread::cLoopScope scope(0, &wanted);
            std::thread opener([&] {
                second.budgetAsked.WaitReached();
                first.gate->Open();
            });
            EXPECT_TRUE(second.Decode(image, bytes.data(), bytes.size()));
            opener.join();
        }
        EXPECT_EQ(second.leftAtStart->load(), 0);
        EXPECT_EQ(PfTest::KitPixels(image), whole);
        cJpeg2000Codec::WaitForLeftDecodes();
    }
}

// The codec that records how many threads the library decodes on.
class cThreadsCodec final : public cJpeg2000Codec
{
public:
    cThreadsCodec() : cJpeg2000Codec(kFileFormatId) {}
    void BeforeDecode(int32_t count) override { threads = count; }
    int32_t threads = 0;
};

// A read as a pool task (none without bytes), which can be held before it reads until it is released.
class cReadTask final : public KwTest::cHeldTask
{
public:
    explicit cReadTask(const std::vector<uint8_t>* bytes, bool hold = false) : cHeldTask(hold), m_bytes(bytes) {}

    bool decoded = false;
    int32_t threads = 0;

protected:
    void Work() override
    {
        if (m_bytes == nullptr)
            return;
        cThreadsCodec codec;
        cKitImage image;
        decoded = codec.Decode(image, m_bytes->data(), m_bytes->size());
        threads = codec.threads;
    }

private:
    const std::vector<uint8_t>* m_bytes;
};

// A read decodes on as many threads as a loop started there would use: two outside any loop with a pool of two, and
// the caller's alone inside a loop body and in a task, whether a worker runs it or the thread that waits for it (the
// pool's one worker being busy), as a batch's reads are.
TEST(Jpeg2000Codec, AReadInATaskDecodesOnTheCallersThreadWhoeverRunsTheTask)
{
    const auto bytes = EncodeRgbWave(true, 512, 300);
    ASSERT_FALSE(bytes.empty());
    Thread::SetPoolThreadCount(2);
    cKitImage image;
    cThreadsCodec outside;
    EXPECT_TRUE(outside.Decode(image, bytes.data(), bytes.size()));
    EXPECT_EQ(outside.threads, 2);
    cThreadsCodec inBody;
    Thread::ParallelFor(0, 1, [&](int32_t) { EXPECT_TRUE(inBody.Decode(image, bytes.data(), bytes.size())); });
    EXPECT_EQ(inBody.threads, 1);

    cReadTask onWorker(&bytes);
    Thread::SubmitTask(onWorker);
    ASSERT_TRUE(onWorker.WaitStarted());
    Thread::WaitTask(onWorker);
    EXPECT_NE(onWorker.ranOn, std::this_thread::get_id());
    EXPECT_TRUE(onWorker.decoded);
    EXPECT_EQ(onWorker.threads, 1);

    cReadTask blocker(nullptr, true);
    Thread::SubmitTask(blocker);
    ASSERT_TRUE(blocker.WaitStarted());
    cReadTask byWaiter(&bytes);
    Thread::SubmitTask(byWaiter);
    Thread::WaitTask(byWaiter);
    EXPECT_EQ(byWaiter.ranOn, std::this_thread::get_id());
    EXPECT_TRUE(byWaiter.decoded);
    EXPECT_EQ(byWaiter.threads, 1);
    blocker.Release();
    Thread::WaitTask(blocker);
    Thread::SetPoolThreadCount(0);
}

// Pictures large enough for decoding threads give the same bytes on one thread and on several: lossless or
// irreversible, one tile or many.
TEST(Jpeg2000Codec, DecodingThreadsGiveTheBytesOfOne)
{
    constexpr int32_t w = 512;
    constexpr int32_t h = 300;
    const struct
    {
        int32_t tileSide;
        bool irreversible;
    } cases[] = {{0, false}, {0, true}, {128, true}};
    for (const auto& t : cases) {
        SCOPED_TRACE(testing::Message() << t.tileSide << (t.irreversible ? " irreversible" : " reversible"));
        const auto bytes = EncodeRgbWave(true, w, h, t.tileSide, t.irreversible);
        ASSERT_FALSE(bytes.empty());
        std::vector<uint32_t> decoded[2];
        for (int i = 0; i < 2; ++i) {
            Thread::SetPoolThreadCount(i == 0 ? 1 : 4);
            cKitImage image;
            EXPECT_TRUE(cJpeg2000Codec(cJpeg2000Codec::kFileFormatId).Decode(image, bytes.data(), bytes.size()));
            decoded[i] = PfTest::KitPixels(image);
        }
        Thread::SetPoolThreadCount(0);
        ASSERT_EQ(decoded[0].size(), size_t(w) * h);
        EXPECT_EQ(decoded[0], decoded[1]);
    }
}

}  // namespace
