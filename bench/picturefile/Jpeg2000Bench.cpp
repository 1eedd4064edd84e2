// JPEG 2000 at 2 megapixels: our codec's encoding (lossless JP2) and decoding against bare OpenJPEG calls with the
// same settings on the same pixels (the decoder on as many threads of its own as a loop here would use). The runs of
// both are interleaved so that a busy machine slows both alike; the line of ours carries the ratio ours / bare.
//
// Lossless JP2 files of one tile, of smooth waves (3 and 12 megapixels) and photo-like (a plasma fractal, 12 and 24
// megapixels), each read whole and read as the preview reads it (with a cancellation source, so that it can stop), both
// inside a loop scope of the preview's threads (one fewer than the pool): the median time of interleaved runs and each
// read's peak memory, measured in a child process of its own (the rise of the resident set over the read, malloc
// giving large blocks back to the system at once). Then the preview's read cancelled a third of the way through the
// whole decode, as when the user chooses another file: the median time until the read has returned, when the
// preview's worker starts its next read, and until the library's decode has ended.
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
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>
#include <tuple>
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

double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A picture read whole and read as the preview reads it, both on the preview's threads.
struct cStoppableRead
{
    const char* name = "";
    int32_t width = 0;
    int32_t height = 0;
    // A plasma fractal, which a lossless coder codes at a photograph's bits per pixel, in place of smooth waves.
    bool photo = false;
    std::vector<uint8_t> bytes;
    double wholePeak = 0;
    double stoppablePeak = 0;

    // The threads of the preview's reads: one fewer than the pool.
    static int32_t Threads() { return std::max(1, Thread::GetPoolThreadCount() - 1); }
    // Decoded where the read cannot stop.
    void ReadWhole() const
    {
        Thread::cLoopScope scope(Threads(), nullptr);
        Decode();
    }
    // As the preview reads: with a cancellation source, so that the read can stop.
    void ReadStoppable(const Thread::cCancellation& cancellation) const
    {
        Thread::cLoopScope scope(Threads(), &cancellation);
        Decode();
    }
    void Decode() const
    {
        PictureFile::cJpeg2000Codec codec(PictureFile::cJpeg2000Codec::kFileFormatId);
        PictureFile::cKitImage decoded;
        codec.Decode(decoded, bytes.data(), bytes.size());
    }
    // What a read as the preview's cancelled part way takes, in milliseconds from the cancellation: until the read has
    // returned, when the preview's worker starts the next read, and until the library's decode has ended.
    struct cCancelledMs
    {
        double returned = 0;
        double ended = 0;
    };
    // A read as the preview's cancelled `after` milliseconds into it, as when the user chooses another file.
    cCancelledMs CancelledRead(double after) const
    {
        Thread::cCancellation cancellation;
        std::chrono::steady_clock::time_point returned;
        std::thread reader([&] {
            ReadStoppable(cancellation);
            returned = std::chrono::steady_clock::now();
        });
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(after));
        const auto cancelled = std::chrono::steady_clock::now();
        cancellation.Cancel();
        reader.join();
        PictureFile::cJpeg2000Codec::WaitForLeftDecodes();
        cCancelledMs ms;
        ms.returned = std::chrono::duration<double, std::milli>(returned - cancelled).count();
        ms.ended = MsSince(cancelled);
        return ms;
    }
};

void RunStoppableReadCases(const char* filter)
{
    std::vector<cStoppableRead> reads;
    for (const auto& [name, width, height, photo] :
         {std::tuple{"jpeg2000 stoppable read 3MP", 2000, 1500, false},
          std::tuple{"jpeg2000 stoppable read 12MP", 4000, 3000, false},
          std::tuple{"jpeg2000 stoppable read photo 12MP", 4000, 3000, true},
          std::tuple{"jpeg2000 stoppable read photo 24MP", 6000, 4000, true}}) {
        if (!Bench::Selected(filter, name))
            continue;
        cStoppableRead read;
        read.name = name;
        read.width = width;
        read.height = height;
        read.photo = photo;
        PictureFile::cKitImage image;
        image.Create(width, height, 24);
        if (photo)
            CodecBench::FillPlasma(image);
        else
            CodecBench::FillPhoto(image);
        PictureFile::cJpeg2000Codec codec(PictureFile::cJpeg2000Codec::kFileFormatId);
        read.bytes = CodecBench::EncodedBytes(codec, image);
        reads.push_back(std::move(read));
    }
    // Every peak before any read here: memory that a read freed and malloc kept would hide part of a later peak.
    for (cStoppableRead& read : reads) {
        read.wholePeak = PeakMb([&] { read.ReadWhole(); });
        read.stoppablePeak = PeakMb([&] {
            Thread::cCancellation cancellation;
            read.ReadStoppable(cancellation);
        });
    }
    for (cStoppableRead& read : reads) {
        const CodecBench::cPairMs ms = CodecBench::TimeInterleaved([&] { read.ReadWhole(); },
                                                                   [&] {
                                                                       Thread::cCancellation cancellation;
                                                                       read.ReadStoppable(cancellation);
                                                                   },
                                                                   kRuns);
        std::printf("%s (%.1f MB, %d threads) whole %.1f ms peak %.0f MB\n", read.name,
                    double(read.bytes.size()) / 1e6, cStoppableRead::Threads(), ms.first, read.wholePeak);
        std::printf("%s stoppable %.1f ms peak %.0f MB ratio stoppable/whole %.2f\n", read.name, ms.second,
                    read.stoppablePeak, ms.second / ms.first);
        std::vector<double> starts, ends;
        for (int i = 0; i < kRuns; ++i) {
            const cStoppableRead::cCancelledMs cancelled = read.CancelledRead(ms.first / 3);
            starts.push_back(cancelled.returned);
            ends.push_back(cancelled.ended);
        }
        std::sort(starts.begin(), starts.end());
        std::sort(ends.begin(), ends.end());
        std::printf("%s cancelled a third in: next read starts after %.1f ms, decode ended after %.1f ms\n",
                    read.name, starts[kRuns / 2], ends[kRuns / 2]);
        std::fflush(stdout);
    }
}

Bench::cRegistration stoppableRead(&RunStoppableReadCases);

// Quick changes among large files, as the preview reads them: a row of six reads of a photo-like 12 megapixel picture,
// each on a thread of its own after the one before has returned, the first five cancelled 200 ms after they began and
// the sixth read whole. Per row: the longest time from a cancellation until its read returned, and when the sixth
// read's picture came (from the first read's start) as a multiple of one whole read; the peak memory of a row.
void RunReadRowCases(const char* filter)
{
    constexpr const char* kName = "jpeg2000 row of reads photo 12MP";
    if (!Bench::Selected(filter, kName))
        return;
    constexpr int kReads = 6;
    constexpr double kCancelAfterMs = 200;
    cStoppableRead read;
    read.width = 4000;
    read.height = 3000;
    read.photo = true;
    {
        PictureFile::cKitImage image;
        image.Create(read.width, read.height, 24);
        CodecBench::FillPlasma(image);
        PictureFile::cJpeg2000Codec codec(PictureFile::cJpeg2000Codec::kFileFormatId);
        read.bytes = CodecBench::EncodedBytes(codec, image);
    }
    // One row: the cancelled reads' returns (ms after their cancellation) and the last picture's time.
    auto row = [&](std::vector<double>& returns) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kReads; ++i) {
            Thread::cCancellation cancellation;
            if (i + 1 == kReads) {
                read.ReadStoppable(cancellation);
                break;
            }
            std::chrono::steady_clock::time_point returned;
            std::thread reader([&] {
                read.ReadStoppable(cancellation);
                returned = std::chrono::steady_clock::now();
            });
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(kCancelAfterMs));
            const auto cancelled = std::chrono::steady_clock::now();
            cancellation.Cancel();
            reader.join();
            returns.push_back(std::max(0.0, std::chrono::duration<double, std::milli>(returned - cancelled).count()));
        }
        const double last = MsSince(start);
        PictureFile::cJpeg2000Codec::WaitForLeftDecodes();
        return last;
    };
    const double peak = PeakMb([&] {
        std::vector<double> returns;
        row(returns);
    });
    std::vector<double> wholes;
    double worstReturn = 0;
    std::vector<double> ratios;
    for (int r = 0; r < 3; ++r) {
        wholes.push_back(Bench::MedianMs([&] { read.ReadWhole(); }, 1));
        std::vector<double> returns;
        const double last = row(returns);
        const double whole = wholes.back();
        ratios.push_back(last / whole);
        worstReturn = std::max(worstReturn, *std::max_element(returns.begin(), returns.end()));
        std::printf("%s row %d: cancelled reads returned after", kName, r + 1);
        for (double ms : returns)
            std::printf(" %.0f", ms);
        std::printf(" ms; last picture %.0f ms = %.2f x one whole read (%.0f ms)\n", last, last / whole, whole);
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("%s: worst return %.0f ms, last picture median %.2f x whole, peak %.0f MB\n", kName, worstReturn,
                ratios[ratios.size() / 2], peak);
    std::fflush(stdout);
}

Bench::cRegistration readRow(&RunReadRowCases);

}  // namespace
