// bench_batch [--distinct 8] [--files 200] [--threads N] [--rounds 4] [--dir D] [--set photo|synthetic|both]
//
// The batch worker against a floor of plain libjpeg-turbo work, over lists of large JPEG files.
//
// Two input sets, each of `distinct` 4000 x 3000 JPEGs (4:2:0) and a list of `files` paths cycling through them:
// "synthetic", high-entropy noise over gradients (quality 92), where the decoder's work hides ours, and "photo",
// smooth shaded regions with edges, fine texture and a little sensor noise at a typical photograph's entropy
// (quality 90). The floor, in the same process over the same files: decode each file to BGRA with libjpeg-turbo
// and encode its first 1600 x 1200 pixels as the batch writes (progressive, optimised Huffman tables, 4:2:0,
// quality 90) into the output folder. The batch: resize mode 4 (longer side 1600), JPEG quality 90, JPEG output
// named source name + serial, with the pool at 1 thread (one file after the other) and at `threads` threads
// (default: the processors the process may use; reads ahead and saves behind).
//
// The list is measured in `rounds` slices; each slice runs the floor on one thread, the batch on one thread, the
// batch on N threads and the floor on N threads (each thread taking the next file), in that order and in reverse
// in every other round, so that the ratios compare work done at nearly the same time on a machine whose speed
// drifts. A batch's time per file is its throughput: the time from a slice's third result to its last, divided by
// the files between them (results come in bursts when saves end together). After the rounds one batch run on N
// threads over the whole list gives the growth figures, its peak memory and its waits. RSS comes from
// /proc/self/statm at each result.
//
// Prints key=value lines, each of a set's prefixed with its name (photo_, synthetic_): floor_ms (median per file on
// one thread), ours1_ms and oursN_ms, speedup (ours1 / oursN), efficiency (speedup / threads), floorN_ms (the
// floor's wall time per file on N threads) and floor_efficiency (its speed-up / threads: how far this machine lets
// plain codec work on different files scale), ratio_1 (ours1 / floor), ratio_n (oursN / floor), cpu_1_ms and
// cpu_n_ms (CPU time of all threads per file in the batch's rounds), faults_1 and faults_n (minor page faults per
// file there: pages mapped and cleared at their first touch), peak_rss_mb_1 and peak_rss_mb_n (the largest
// RSS seen at a result), and for the whole run on N threads time_growth (time per file over the last 50 files /
// over files 3-52), rss_growth_mb (RSS after the 20th file from the end - RSS after file 20) and where its worker
// waited per file (wait_read_ms for the file's read, wait_save_ms for a save), reads_deferred (reads that left
// their pixels to the worker for want of budget) and helped (reads and saves the worker ran itself while it
// waited).

#include "base/ParallelFor.h"
#include "base/StringList.h"
#include "batch/BatchResultSink.h"
#include "batch/BatchRunner.h"
#include "batch/BatchSettings.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <jpeglib.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

namespace
{

using Clock = std::chrono::steady_clock;

constexpr int32_t kSourceWidth = 4000;
constexpr int32_t kSourceHeight = 3000;
constexpr int32_t kSide = 1600;
constexpr int32_t kFloorWidth = 1600;
constexpr int32_t kFloorHeight = 1200;

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double ResidentMb()
{
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr)
        return 0.0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
        resident = 0;
    std::fclose(f);
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Minor page faults of the process so far: pages the kernel had to map (and clear) at a first touch.
double ProcessFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_minflt);
}

// CPU time of every thread of the process so far.
double ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Writes rows of packed pixels (3 or 4 bytes each) as a JPEG with 4:2:0 sampling.
bool EncodeJpeg(const std::string& path, const uint8_t* pixels, int32_t width, int32_t height, size_t stride,
                J_COLOR_SPACE space, int components, int quality, bool progressive)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr error;
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.comp_info[0].h_samp_factor = 2;
    cinfo.comp_info[0].v_samp_factor = 2;
    cinfo.optimize_coding = progressive ? TRUE : FALSE;
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels + size_t(cinfo.next_scanline) * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(file) == 0;
}

// A 4000 x 3000 picture of noise over a gradient: hard to compress, like a detailed photograph at its worst.
bool WriteSource(const std::string& path, uint32_t seed)
{
    std::vector<uint8_t> rgb(size_t(kSourceWidth) * kSourceHeight * 3);
    std::mt19937 random(seed);
    for (int32_t y = 0; y < kSourceHeight; ++y) {
        uint8_t* row = rgb.data() + size_t(y) * kSourceWidth * 3;
        for (int32_t x = 0; x < kSourceWidth; ++x) {
            const uint32_t noise = random();
            row[3 * x + 0] = uint8_t((x * 255 / kSourceWidth + (noise & 0x7F)) & 0xFF);
            row[3 * x + 1] = uint8_t((y * 255 / kSourceHeight + ((noise >> 8) & 0x7F)) & 0xFF);
            row[3 * x + 2] = uint8_t(((x + y) / 16 + ((noise >> 16) & 0x7F)) & 0xFF);
        }
    }
    return EncodeJpeg(path, rgb.data(), kSourceWidth, kSourceHeight, size_t(kSourceWidth) * 3, JCS_RGB, 3, 92, false);
}

// A 4000 x 3000 picture like a photograph: a sky-like vertical gradient, shaded discs with hard edges, a band of
// fine texture and a little noise on everything.
bool WritePhotoSource(const std::string& path, uint32_t seed)
{
    std::vector<uint8_t> rgb(size_t(kSourceWidth) * kSourceHeight * 3);
    std::mt19937 random(seed);
    struct cDisc
    {
        int32_t x, y, radius;
        int32_t r, g, b;
    };
    std::vector<cDisc> discs;
    for (int i = 0; i < 24; ++i)
        discs.push_back(cDisc{int32_t(random() % kSourceWidth), int32_t(random() % kSourceHeight),
                              int32_t(80 + random() % 500), int32_t(random() % 256), int32_t(random() % 256),
                              int32_t(random() % 256)});
    for (int32_t y = 0; y < kSourceHeight; ++y) {
        uint8_t* row = rgb.data() + size_t(y) * kSourceWidth * 3;
        for (int32_t x = 0; x < kSourceWidth; ++x) {
            int32_t r = 90 + y * 100 / kSourceHeight, g = 140 + y * 60 / kSourceHeight, b = 230 - y * 80 / kSourceHeight;
            for (const cDisc& disc : discs) {
                const int64_t dx = x - disc.x, dy = y - disc.y;
                const int64_t d2 = dx * dx + dy * dy, r2 = int64_t(disc.radius) * disc.radius;
                if (d2 < r2) {
                    // Lit from the top left: brighter towards that side of the disc.
                    const int32_t shade = int32_t((-dx - dy) * 40 / disc.radius);
                    r = disc.r + shade;
                    g = disc.g + shade;
                    b = disc.b + shade;
                }
            }
            if (y > kSourceHeight * 3 / 4) {
                // Grass-like texture in the lower quarter.
                const int32_t t = int32_t((x * 7 + y * 3) % 23) - 11 + int32_t(random() % 9) - 4;
                r = 70 + t;
                g = 120 + 2 * t;
                b = 40 + t;
            }
            const int32_t noise = int32_t(random() % 7) - 3;
            row[3 * x + 0] = uint8_t(std::clamp(r + noise, 0, 255));
            row[3 * x + 1] = uint8_t(std::clamp(g + noise, 0, 255));
            row[3 * x + 2] = uint8_t(std::clamp(b + noise, 0, 255));
        }
    }
    return EncodeJpeg(path, rgb.data(), kSourceWidth, kSourceHeight, size_t(kSourceWidth) * 3, JCS_RGB, 3, 90, false);
}

// Decodes a whole file to BGRA into the buffer (reused from file to file).
bool DecodeBgra(const std::string& path, std::vector<uint8_t>& bgra, int32_t& width, int32_t& height)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr error;
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&cinfo);
    width = int32_t(cinfo.output_width);
    height = int32_t(cinfo.output_height);
    bgra.resize(size_t(width) * height * 4);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = bgra.data() + size_t(cinfo.output_scanline) * width * 4;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(file);
    return true;
}

// Timestamps and RSS at every result of the batch.
class cTimingSink : public cBatchResultSink
{
public:
    void OnFileDone(uint32_t, const Container::cWideString&, bool ok, const Container::cWideString&,
                    BatchFailure) override
    {
        times.push_back(Clock::now());
        rss.push_back(ResidentMb());
        if (!ok)
            ++failed;
    }
    void OnProgress(uint32_t, uint32_t) override {}
    void OnFinished() override {}

    // Milliseconds per file between the results first and last (indexes into the results, clipped).
    double PerFile(size_t first, size_t last) const
    {
        last = std::min(last, times.size() - 1);
        if (times.empty() || last <= first)
            return 0.0;
        return Ms(times[last] - times[first]) / double(last - first);
    }

    std::vector<Clock::time_point> times;
    std::vector<double> rss;
    int32_t failed = 0;
};

int32_t ArgumentAfter(int argc, char** argv, const char* name, int32_t fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return std::atoi(argv[i + 1]);
    return fallback;
}

// The floor on `threads` threads over list[first, last), each thread taking the next file: wall milliseconds.
// On one thread the times per file go to `times` as well.
bool RunFloor(const std::vector<std::string>& list, size_t first, size_t last, int32_t threads,
              const std::filesystem::path& dir, double& wallMs, std::vector<double>* times)
{
    std::atomic<size_t> next{first};
    std::atomic<bool> ok{true};
    auto perThread = std::vector<std::vector<double>>(size_t(threads));
    auto work = [&](std::vector<double>& own) {
        std::vector<uint8_t> bgra;
        for (size_t i = next++; i < last; i = next++) {
            const Clock::time_point start = Clock::now();
            int32_t width = 0, height = 0;
            if (!DecodeBgra(list[i], bgra, width, height)) {
                ok = false;
                return;
            }
            const std::string out = (dir / "out" / ("floor" + std::to_string(i) + ".jpg")).string();
            EncodeJpeg(out, bgra.data(), std::min(width, kFloorWidth), std::min(height, kFloorHeight),
                       size_t(width) * 4, JCS_EXT_BGRA, 4, 90, true);
            own.push_back(Ms(Clock::now() - start));
        }
    };
    const Clock::time_point start = Clock::now();
    if (threads == 1) {
        work(perThread[0]);
    } else {
        std::vector<std::thread> workers;
        for (int32_t t = 0; t < threads; ++t)
            workers.emplace_back(work, std::ref(perThread[size_t(t)]));
        for (std::thread& worker : workers)
            worker.join();
    }
    wallMs = Ms(Clock::now() - start);
    if (times != nullptr)
        for (const std::vector<double>& own : perThread)
            times->insert(times->end(), own.begin(), own.end());
    return ok;
}

// Writes a set's sources (kept when they exist), then measures over its list in rounds, each over the next
// slice of the list: the floor and the batch, each on 1 and on `threads` threads, in the order floor 1, batch 1,
// batch N, floor N, and in reverse in every other round, so that a machine whose speed drifts during the run
// weighs on all four alike. Then one run of the batch on `threads` threads over the whole list gives the growth
// figures, the peak memory and the waits. Prints the set's lines. False when a file cannot be written or the batch
// fails.
bool RunSet(const std::string& set, const std::filesystem::path& dir, int32_t distinct, int32_t files,
            int32_t threads, int32_t rounds)
{
    const bool photo = set == "photo";
    std::vector<std::string> sources;
    for (int32_t i = 0; i < distinct; ++i) {
        const std::string path = (dir / (set + std::to_string(i) + ".jpg")).string();
        const bool written = std::filesystem::exists(path) ||
                             (photo ? WritePhotoSource(path, uint32_t(2000 + i)) : WriteSource(path, uint32_t(1000 + i)));
        if (!written) {
            std::fprintf(stderr, "bench_batch: cannot write %s\n", path.c_str());
            return false;
        }
        sources.push_back(path);
    }
    std::vector<std::string> list;
    for (int32_t i = 0; i < files; ++i)
        list.push_back(sources[size_t(i) % sources.size()]);

    cBatchSettings job;
    job.resizeMode = cBatchSettings::kResizeLongerSide;
    job.width = kSide;
    job.jpegQuality = 90;
    job.folderMode = cBatchSettings::kFolderFixed;
    job.fixedFolder.Assign((dir / "out").u16string().c_str());
    job.slotKinds[0] = cBatchSettings::kSlotSourceName;
    job.slotKinds[1] = cBatchSettings::kSlotSerial;
    cBatchThread::sPipelineWaits waits;
    // Runs the batch over list[first, last) with the pool at `count` threads into the sink.
    auto runBatch = [&](size_t first, size_t last, int32_t count, cTimingSink& sink) {
        Container::cStringList paths;
        for (size_t i = first; i < last; ++i)
            paths.Append(std::filesystem::path(list[i]).u16string().c_str());
        Thread::SetPoolThreadCount(count);
        cBatchRunner runner;
        if (!runner.Run(job, nullptr, paths, &sink) || sink.failed != 0) {
            std::fprintf(stderr, "bench_batch: %d files failed\n", sink.failed);
            return false;
        }
        waits = runner.GetWorker().GetPipelineWaits();
        return true;
    };

    // The rounds. A batch's time per file in a round is its throughput from its third result to its last.
    std::vector<double> floorTimes;
    double floor1Wall = 0.0, floorNWall = 0.0, ours1Ms = 0.0, oursNMs = 0.0, cpu1Ms = 0.0, cpuNMs = 0.0;
    double faults1 = 0.0, faultsN = 0.0;
    size_t ours1Files = 0, oursNFiles = 0, floorFiles = 0;
    double peak1 = 0.0;
    rounds = std::clamp(rounds, 1, std::max(1, files / 8));
    for (int32_t round = 0; round < rounds; ++round) {
        const size_t first = size_t(files) * size_t(round) / size_t(rounds);
        const size_t last = size_t(files) * size_t(round + 1) / size_t(rounds);
        const size_t measured = last - first > 3 ? last - first - 3 : 0;
        for (int32_t step = 0; step < 4; ++step) {
            const int32_t which = round % 2 == 0 ? step : 3 - step;
            bool ok = true;
            double wall = 0.0;
            if (which == 0 || which == 3) {
                ok = RunFloor(list, first, last, which == 0 ? 1 : threads, dir, wall,
                              which == 0 ? &floorTimes : nullptr);
                (which == 0 ? floor1Wall : floorNWall) += wall;
                if (which == 0)
                    floorFiles += last - first;
            } else {
                const bool one = which == 1;
                cTimingSink sink;
                const double cpuStart = ProcessCpuMs();
                const double faultsStart = ProcessFaults();
                ok = runBatch(first, last, one ? 1 : threads, sink);
                (one ? cpu1Ms : cpuNMs) += ProcessCpuMs() - cpuStart;
                (one ? faults1 : faultsN) += ProcessFaults() - faultsStart;
                (one ? ours1Ms : oursNMs) += sink.PerFile(2, last - first - 1) * double(measured);
                (one ? ours1Files : oursNFiles) += measured;
                if (one && !sink.rss.empty())
                    peak1 = std::max(peak1, *std::max_element(sink.rss.begin(), sink.rss.end()));
            }
            if (!ok)
                return false;
        }
    }

    // The whole list on `threads` threads.
    cTimingSink many;
    if (!runBatch(0, list.size(), threads, many))
        return false;

    const double floorMs = Median(floorTimes);
    const size_t n = size_t(files);
    const double ours1 = ours1Files > 0 ? ours1Ms / double(ours1Files) : 0.0;
    const double oursN = oursNFiles > 0 ? oursNMs / double(oursNFiles) : 0.0;
    const double early = many.PerFile(2, 52);
    const double late = many.PerFile(n > 51 ? n - 51 : 0, n - 1);
    const double peakN = many.rss.empty() ? 0.0 : *std::max_element(many.rss.begin(), many.rss.end());
    // Both points lie in the steady part of the run: near the end of the list the reads ahead stop and their
    // memory goes, which would hide a leak.
    const double rssGrowth = many.rss.size() >= 41 ? many.rss[many.rss.size() - 21] - many.rss[19] : 0.0;
    const double speedup = oursN > 0 ? ours1 / oursN : 0.0;
    const double floorSpeedup = floorNWall > 0 ? floor1Wall / floorNWall : 0.0;

    const char* p = set.c_str();
    std::printf("%s_floor_ms=%.1f\n", p, floorMs);
    std::printf("%s_ours1_ms=%.1f\n", p, ours1);
    std::printf("%s_oursN_ms=%.1f\n", p, oursN);
    std::printf("%s_speedup=%.2f\n", p, speedup);
    std::printf("%s_efficiency=%.2f\n", p, speedup / threads);
    std::printf("%s_floorN_ms=%.1f\n", p, floorFiles > 0 ? floorNWall / double(floorFiles) : 0.0);
    std::printf("%s_floor_efficiency=%.2f\n", p, floorSpeedup / threads);
    std::printf("%s_ratio_1=%.3f\n", p, floorMs > 0 ? ours1 / floorMs : 0.0);
    std::printf("%s_ratio_n=%.3f\n", p, floorMs > 0 ? oursN / floorMs : 0.0);
    std::printf("%s_cpu_1_ms=%.1f\n", p, cpu1Ms / double(n));
    std::printf("%s_cpu_n_ms=%.1f\n", p, cpuNMs / double(n));
    std::printf("%s_faults_1=%.0f\n", p, faults1 / double(n));
    std::printf("%s_faults_n=%.0f\n", p, faultsN / double(n));
    std::printf("%s_peak_rss_mb_1=%.1f\n", p, peak1);
    std::printf("%s_peak_rss_mb_n=%.1f\n", p, peakN);
    std::printf("%s_time_growth=%.3f\n", p, early > 0 ? late / early : 0.0);
    std::printf("%s_rss_growth_mb=%.1f\n", p, rssGrowth);
    // Where the worker of the whole run on N threads waited, per file: for its read, for a save; reads that left
    // their pixels to the worker for want of budget; reads and saves the worker ran itself while it waited.
    std::printf("%s_wait_read_ms=%.1f\n", p, waits.readWaitMs / double(files));
    std::printf("%s_wait_save_ms=%.1f\n", p, waits.saveWaitMs / double(files));
    std::printf("%s_reads_deferred=%d\n", p, waits.readsDeferred);
    std::printf("%s_helped=%d\n", p, waits.tasksHelped);
    std::fflush(stdout);
    std::error_code error;
    std::filesystem::remove_all(dir / "out", error);
    std::filesystem::create_directories(dir / "out", error);
    return true;
}

const char* ArgumentText(int argc, char** argv, const char* name, const char* fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return argv[i + 1];
    return fallback;
}

}  // namespace

int main(int argc, char** argv)
{
    const int32_t distinct = std::max(1, ArgumentAfter(argc, argv, "--distinct", 8));
    const int32_t files = std::max(1, ArgumentAfter(argc, argv, "--files", 200));
    const int32_t threads = std::max(1, ArgumentAfter(argc, argv, "--threads", Thread::GetPoolThreadCount()));
    const int32_t rounds = std::max(1, ArgumentAfter(argc, argv, "--rounds", 4));
    const std::string which = ArgumentText(argc, argv, "--set", "both");
    const char* given = ArgumentText(argc, argv, "--dir", nullptr);
    const bool ownDir = given == nullptr;
    const std::filesystem::path dir =
        ownDir ? std::filesystem::temp_directory_path() / ("kw-bench-batch-" + std::to_string(getpid()))
               : std::filesystem::path(given);
    std::error_code error;
    std::filesystem::create_directories(dir / "out", error);

    std::printf("files=%d\n", files);
    std::printf("distinct=%d\n", distinct);
    std::printf("threads=%d\n", threads);
    bool ok = true;
    for (const char* set : {"photo", "synthetic"})
        if (ok && (which == "both" || which == set))
            ok = RunSet(set, dir, distinct, files, threads, rounds);

    if (ownDir)
        std::filesystem::remove_all(dir, error);
    else
        std::filesystem::remove_all(dir / "out", error);
    return ok ? 0 : 1;
}
