// JPEG 2000 at 2 megapixels: our codec's encoding (lossless JP2) and decoding against bare OpenJPEG calls with the
// same settings on the same pixels (the decoder on as many threads of its own as a loop here would use). The runs of
// both are interleaved so that a busy machine slows both alike; the line of ours carries the ratio ours / bare.
//
// A lossless JP2 of 12 megapixels (and one of 3, which a band of 2 would barely split) read whole and read as the
// preview reads it (inside a loop scope of one thread fewer
// than the pool, with a cancellation source, so that it can stop): the median time of interleaved runs, the bands the
// stoppable read took and each read's peak memory, measured in a child process of its own (the rise of the resident
// set over the read, malloc giving large blocks back to the system at once).
#include "base/Cancellation.h"
#include "base/ParallelFor.h"
#include "bench/BenchRegistry.h"
#include "bench/picturefile/CodecBench.h"
#include "picturefile/kit/Jpeg2000Codec.h"
#include "picturefile/kit/KitImage.h"

#include <malloc.h>
#include <openjpeg.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace
{

constexpr int32_t kWidth = 1600;
constexpr int32_t kHeight = 1250;
constexpr int kRuns = 5;

struct cMemory
{
    const uint8_t* in = nullptr;
    size_t inLength = 0;
    std::vector<uint8_t> out;
    uint64_t position = 0;
};

OPJ_SIZE_T Read(void* buffer, OPJ_SIZE_T count, void* user)
{
    auto* m = static_cast<cMemory*>(user);
    if (m->position >= m->inLength)
        return OPJ_SIZE_T(-1);
    const size_t n = size_t(std::min<uint64_t>(count, m->inLength - m->position));
    std::memcpy(buffer, m->in + m->position, n);
    m->position += n;
    return n;
}
OPJ_SIZE_T Write(void* buffer, OPJ_SIZE_T count, void* user)
{
    auto* m = static_cast<cMemory*>(user);
    if (m->position + count > m->out.size())
        m->out.resize(size_t(m->position + count));
    std::memcpy(m->out.data() + m->position, buffer, count);
    m->position += count;
    return count;
}
OPJ_OFF_T Skip(OPJ_OFF_T count, void* user)
{
    auto* m = static_cast<cMemory*>(user);
    m->position += uint64_t(count);
    return count;
}
OPJ_BOOL SeekTo(OPJ_OFF_T offset, void* user)
{
    static_cast<cMemory*>(user)->position = uint64_t(offset);
    return OPJ_TRUE;
}

// OpenJPEG alone: a component image filled from prepared planes (the encoder works on the image in place, so
// every run needs its own), a lossless JP2, then the file.
void BareEncode(const std::vector<OPJ_INT32> (&source)[3], std::FILE* file)
{
    opj_image_cmptparm_t parts[3];
    std::memset(parts, 0, sizeof(parts));
    for (auto& part : parts) {
        part.dx = part.dy = 1;
        part.w = kWidth;
        part.h = kHeight;
        part.prec = 8;
    }
    opj_image_t* image = opj_image_create(3, parts, OPJ_CLRSPC_SRGB);
    image->x1 = kWidth;
    image->y1 = kHeight;
    for (int c = 0; c < 3; ++c)
        std::memcpy(image->comps[c].data, source[c].data(), source[c].size() * sizeof(OPJ_INT32));
    opj_cparameters_t parameters;
    opj_set_default_encoder_parameters(&parameters);
    parameters.tcp_numlayers = 1;
    parameters.tcp_rates[0] = 0;
    parameters.cp_disto_alloc = 1;
    parameters.irreversible = 0;
    parameters.tcp_mct = 1;
    parameters.numresolution = 6;
    opj_codec_t* codec = opj_create_compress(OPJ_CODEC_JP2);
    cMemory memory;
    opj_stream_t* stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_FALSE);
    opj_stream_set_write_function(stream, Write);
    opj_stream_set_skip_function(stream, Skip);
    opj_stream_set_seek_function(stream, SeekTo);
    opj_stream_set_user_data(stream, &memory, nullptr);
    opj_setup_encoder(codec, &parameters, image);
    opj_start_compress(codec, image, stream);
    opj_encode(codec, stream);
    opj_end_compress(codec, stream);
    opj_stream_destroy(stream);
    opj_destroy_codec(codec);
    opj_image_destroy(image);
    std::fwrite(memory.out.data(), 1, memory.out.size(), file);
}

// OpenJPEG alone: the file into component planes.
void BareDecode(const std::vector<uint8_t>& bytes)
{
    cMemory memory;
    memory.in = bytes.data();
    memory.inLength = bytes.size();
    opj_codec_t* codec = opj_create_decompress(OPJ_CODEC_JP2);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    opj_setup_decoder(codec, &parameters);
    const int threads = Thread::GetLoopThreadCount();
    opj_codec_set_threads(codec, threads > 1 ? threads : 0);
    opj_stream_t* stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE);
    opj_stream_set_read_function(stream, Read);
    opj_stream_set_skip_function(stream, Skip);
    opj_stream_set_seek_function(stream, SeekTo);
    opj_stream_set_user_data(stream, &memory, nullptr);
    opj_stream_set_user_data_length(stream, bytes.size());
    opj_image_t* image = nullptr;
    if (opj_read_header(stream, codec, &image))
        opj_decode(codec, stream, image) && opj_end_decompress(codec, stream);
    opj_image_destroy(image);
    opj_stream_destroy(stream);
    opj_destroy_codec(codec);
}

void RunJpeg2000Cases(const char* filter)
{
    if (!Bench::Selected(filter, "jpeg2000 encode 2MP") && !Bench::Selected(filter, "jpeg2000 decode 2MP"))
        return;
    PictureFile::cKitImage image;
    image.Create(kWidth, kHeight, 24);
    CodecBench::FillPhoto(image);
    std::vector<OPJ_INT32> planes[3];
    for (int c = 0; c < 3; ++c) {
        planes[c].resize(size_t(kWidth) * kHeight);
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x)
                planes[c][size_t(y) * kWidth + x] = image.GetRow(y)[x * 3 + 2 - c];
    }

    PictureFile::cJpeg2000Codec codec(PictureFile::cJpeg2000Codec::kFileFormatId);
    if (!CodecBench::CompareEncoding(
            filter, "jpeg2000 encode 2MP", codec, image, [&](std::FILE* file) { BareEncode(planes, file); }, kRuns))
        return;
    const std::vector<uint8_t> bytes = CodecBench::EncodedBytes(codec, image);
    PictureFile::cKitImage decoded;
    CodecBench::CompareWithBare(
        filter, "jpeg2000 decode 2MP", [&] { codec.Decode(decoded, bytes.data(), bytes.size()); },
        [&] { BareDecode(bytes); }, kRuns);
}

Bench::cRegistration reg(&RunJpeg2000Cases);

// The codec that counts the bands it decodes.
class cBandCountingCodec final : public PictureFile::cJpeg2000Codec
{
public:
    cBandCountingCodec() : cJpeg2000Codec(kFileFormatId) {}
    void BeforeDecodeBand(int32_t) override { ++bands; }
    int32_t bands = 0;
};

// A line of /proc/self/status in megabytes ("VmRSS:", "VmHWM:").
double StatusMb(const char* key)
{
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (f == nullptr)
        return 0.0;
    char line[256];
    double kb = 0.0;
    while (std::fgets(line, sizeof(line), f) != nullptr)
        if (std::strncmp(line, key, std::strlen(key)) == 0)
            kb = std::atof(line + std::strlen(key));
    std::fclose(f);
    return kb / 1024.0;
}

// The rise of the resident set while `run` runs, in megabytes, measured in a child process; -1 when it cannot be.
double PeakMb(const std::function<void()>& run)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1.0;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        // Blocks of a megabyte and more are mapped of their own and go back when freed.
        mallopt(M_MMAP_THRESHOLD, 1 << 20);
        mallopt(M_TRIM_THRESHOLD, 1 << 20);
        malloc_trim(0);
        double peak = -1.0;
        if (std::FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", clear);  // the peak starts again from the resident set
            std::fclose(clear);
            const double before = StatusMb("VmRSS:");
            run();
            peak = StatusMb("VmHWM:") - before;
        }
        const ssize_t written = ::write(pipeEnds[1], &peak, sizeof(peak));
        _exit(written == ssize_t(sizeof(peak)) ? 0 : 1);
    }
    close(pipeEnds[1]);
    double peak = -1.0;
    if (child < 0 || ::read(pipeEnds[0], &peak, sizeof(peak)) != ssize_t(sizeof(peak)))
        peak = -1.0;
    close(pipeEnds[0]);
    if (child > 0)
        waitpid(child, nullptr, 0);
    return peak;
}

// A picture read whole and read where the read can stop.
struct cStoppableRead
{
    const char* name;
    int32_t width;
    int32_t height;
    std::vector<uint8_t> bytes;
    int32_t bands = 0;
    double wholePeak = 0;
    double stoppablePeak = 0;

    void ReadWhole() const
    {
        cBandCountingCodec codec;
        PictureFile::cKitImage decoded;
        codec.Decode(decoded, bytes.data(), bytes.size());
    }
    // As the preview reads: inside a loop scope of one thread fewer than the pool, with a cancellation source.
    void ReadStoppable()
    {
        Thread::cCancellation cancellation;
        Thread::cLoopScope scope(std::max(1, Thread::GetPoolThreadCount() - 1), &cancellation);
        cBandCountingCodec codec;
        PictureFile::cKitImage decoded;
        codec.Decode(decoded, bytes.data(), bytes.size());
        bands = codec.bands;
    }
};

void RunStoppableReadCases(const char* filter)
{
    std::vector<cStoppableRead> reads;
    for (cStoppableRead read : {cStoppableRead{"jpeg2000 stoppable read 3MP", 2000, 1500, {}},
                                cStoppableRead{"jpeg2000 stoppable read 12MP", 4000, 3000, {}}}) {
        if (!Bench::Selected(filter, read.name))
            continue;
        PictureFile::cKitImage image;
        image.Create(read.width, read.height, 24);
        CodecBench::FillPhoto(image);
        PictureFile::cJpeg2000Codec codec(PictureFile::cJpeg2000Codec::kFileFormatId);
        read.bytes = CodecBench::EncodedBytes(codec, image);
        reads.push_back(std::move(read));
    }
    // Every peak before any read here: memory that a read freed and malloc kept would hide part of a later peak.
    for (cStoppableRead& read : reads) {
        read.wholePeak = PeakMb([&] { read.ReadWhole(); });
        read.stoppablePeak = PeakMb([&] { read.ReadStoppable(); });
    }
    for (cStoppableRead& read : reads) {
        const CodecBench::cPairMs ms =
            CodecBench::TimeInterleaved([&] { read.ReadWhole(); }, [&] { read.ReadStoppable(); }, kRuns);
        std::printf("%s whole %.1f ms peak %.0f MB\n", read.name, ms.first, read.wholePeak);
        std::printf("%s stoppable %.1f ms peak %.0f MB bands %d ratio stoppable/whole %.2f\n", read.name, ms.second,
                    read.stoppablePeak, read.bands, ms.second / ms.first);
        std::fflush(stdout);
    }
}

Bench::cRegistration stoppableRead(&RunStoppableReadCases);

}  // namespace
