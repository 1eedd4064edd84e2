// Benchmarks of the painting engine. Usage: painter_bench [substring]
// Runs every case whose name contains the substring (all without one): one untimed warm-up,
// then timed runs on the same buffers; prints the median as "<case> <ms> ms <rate> MP/s".
// Compare ratios of cases within one run, not absolute times.
//
// scale_area_reference: the area scaler (4000 x 3000 to 1600 x 1200, photo-like, opaque) against a
// plain float box filter of the same footprint written here, both on one thread and on all; prints
// "scale_area_reference ratio_1t=<ours / reference> ratio_nt=<...>".
#include "base/Matrix3.h"
#include "base/ParallelFor.h"
#include "painter/Channel.h"
#include "painter/Picture.h"
#include "painter/RenderContext.h"
#include "painter/Scale.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using Painter::cPicture;
using Painter::PixelFormat;

namespace
{

constexpr int kRuns = 7;
constexpr int32_t kWidth = 6000;
constexpr int32_t kHeight = 4000;

struct Case
{
    const char* name;
    double megapixels;
    // Allocates and fills the buffers; returns the operation to time.
    std::function<std::function<void()>()> prepare;
};

std::shared_ptr<cPicture> Patterned(PixelFormat format, int32_t width, int32_t height)
{
    auto picture = std::make_shared<cPicture>();
    if (!picture->Create(format, width, height))
        return nullptr;
    uint32_t state = 12345;
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = picture->GetRow(y);
        for (int32_t i = 0; i < picture->GetStride(); ++i) {
            state = state * 1664525u + 1013904223u;
            row[i] = static_cast<uint8_t>(state >> 24);
        }
    }
    return picture;
}

std::shared_ptr<cPicture> Blank(PixelFormat format, int32_t width, int32_t height)
{
    auto picture = std::make_shared<cPicture>();
    if (!picture->Create(format, width, height))
        return nullptr;
    std::memset(picture->GetPixels(), 0, size_t(picture->GetStride()) * size_t(height));
    return picture;
}

// Runs the operation with the pool limited to `threads` (0: all of them), then restores the pool.
std::function<void()> OnThreads(int32_t threads, std::function<void()> run)
{
    return [threads, run] {
        Thread::SetPoolThreadCount(threads);
        run();
        Thread::SetPoolThreadCount(0);
    };
}

// target.CopyPixels(source): a conversion when the formats differ, row copies when equal.
std::function<void()> CopyCase(PixelFormat from, PixelFormat to, int32_t threads = 0)
{
    auto source = Patterned(from, kWidth, kHeight);
    auto target = Blank(to, kWidth, kHeight);
    return OnThreads(threads, [source, target] { target->CopyPixels(*source); });
}

// ---- Scaling and channels.

// A photo-like picture: smooth gradients with a little noise, opaque.
std::shared_ptr<cPicture> PhotoLike(PixelFormat format, int32_t width, int32_t height)
{
    auto picture = std::make_shared<cPicture>();
    if (!picture->Create(format, width, height))
        return nullptr;
    const int32_t bytes = Painter::BitsPerPixel(format) / 8;
    uint32_t state = 4242;
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* p = picture->GetRow(y);
        for (int32_t x = 0; x < width; ++x, p += bytes) {
            state = state * 1664525u + 1013904223u;
            const int32_t noise = int32_t(state >> 28) - 8;
            const int32_t r = x * 255 / width, g = y * 255 / height, b = (x + y) * 255 / (width + height);
            p[0] = uint8_t(std::clamp(255 - b + noise, 0, 255));
            p[1] = uint8_t(std::clamp(g + noise, 0, 255));
            p[2] = uint8_t(std::clamp(r + noise, 0, 255));
            if (bytes == 4)
                p[3] = 255;
        }
    }
    return picture;
}

// A photo-like 4000 x 3000 picture of the format converted into a reused Bgra32 picture, as the
// batch worker turns each decoded file into the working format.
std::function<void()> ConvertCase(PixelFormat from, int32_t threads)
{
    auto source = PhotoLike(from, 4000, 3000);
    auto target = Blank(PixelFormat::Bgra32, 4000, 3000);
    return OnThreads(threads, [source, target] {
        target->Create32(source->GetWidth(), source->GetHeight());
        target->CopyPixels(*source);
    });
}

std::function<void()> ScaleCase(Painter::ScaleMode mode, int32_t sw, int32_t sh, int32_t dw, int32_t dh,
                                int32_t threads = 0)
{
    auto source = PhotoLike(PixelFormat::Bgra32, sw, sh);
    auto target = Blank(PixelFormat::Bgra32, dw, dh);
    return OnThreads(threads,
                     [source, target, mode] { target->Scale(*source, mode, target->GetRect(), source->GetRect()); });
}

// Text-like strokes on a 1500 x 400 layer, as a layer style sees them.
std::shared_ptr<Painter::cChannel> Strokes()
{
    auto channel = std::make_shared<Painter::cChannel>(1500, 400);
    channel->Clear();
    for (int32_t letter = 0; letter < 20; ++letter) {
        const int32_t x0 = 40 + letter * 72;
        for (int32_t y = 60; y < 340; ++y) {
            uint8_t* row = channel->GetRow(y);
            std::memset(row + x0, 255, 12);
            const int32_t slant = x0 + 12 + (y - 60) / 6;
            std::memset(row + slant, 255, 10);
            if (y % 140 < 12)
                std::memset(row + x0, 255, 50);
        }
    }
    return channel;
}

enum class ChannelOp
{
    Blur,
    Dilate,
    Erode
};

// The operation with the pool limited to one thread (threads 1) or all of them (threads 0).
std::function<void()> ChannelCase(ChannelOp op, int32_t radius, int32_t threads)
{
    auto source = Strokes();
    const int32_t margin = op == ChannelOp::Erode ? 0 : radius;
    auto target = std::make_shared<Painter::cChannel>(1500 + 2 * margin, 400 + 2 * margin);
    target->Clear();
    return [=] {
        Thread::SetPoolThreadCount(threads);
        switch (op) {
        case ChannelOp::Blur:
            target->GaussianBlur(*source, margin, margin, radius);
            break;
        case ChannelOp::Dilate:
            target->Dilate(*source, radius, margin, margin);
            break;
        case ChannelOp::Erode:
            target->Erode(*source, radius, 0, 0);
            break;
        }
        Thread::SetPoolThreadCount(0);
    };
}

// Blending a translucent 2000 x 2000 source over an opaque or a half-transparent target
// through the render context. Each run first restores the target (a 16 MB copy that every
// blend case, the baseline included, pays alike): MP/s of blended pixels.
std::function<void()> BlendCase(Painter::BlendMode mode, bool halfTarget, bool masked, bool composite)
{
    constexpr int32_t side = 2000;
    auto source = Patterned(PixelFormat::Bgra32, side, side);
    auto pristine = Patterned(PixelFormat::Bgra32, side, side);
    auto target = Blank(PixelFormat::Bgra32, side, side);
    auto mask = std::make_shared<Painter::cChannel>(side, side);
    for (int32_t y = 0; y < side; ++y) {
        uint8_t* s = source->GetRow(y);
        uint8_t* p = pristine->GetRow(y);
        for (int32_t x = 0; x < side; ++x) {
            s[4 * x + 3] = static_cast<uint8_t>(64 + (x + y) % 128);
            p[4 * x + 3] = halfTarget ? 128 : 255;
            mask->GetRow(y)[x] = static_cast<uint8_t>((x * 7 + y) & 0xFF);
        }
    }
    const size_t bytes = size_t(target->GetStride()) * size_t(side);
    return [=] {
        std::memcpy(target->GetPixels(), pristine->GetPixels(), bytes);
        if (composite) {
            target->Composite(0, 0, *source, source->GetRect());
            return;
        }
        Painter::cRenderContext rc(target.get());
        if (masked)
            rc.SetMask(mask.get(), 0, 0);
        rc.BlendPicture(0, 0, source.get(), source->GetRect(), mode, 255);
    };
}

// ---- Stretched and affine drawing of a photo-like layer over an opaque photo-like target.
// The target is not restored between runs: Normal and Multiply over an opaque target keep it
// opaque, so every run does the same kind of work. Rates are in covered target pixels.

enum class AffineOp
{
    Blend,      // BlendPictureTransformed
    Copy,       // TransformPicture
    Stretch     // BlendPictureStretched to the matrix's scale
};

// A sourceW x sourceH layer drawn through `matrix` into a targetW x targetH target (Stretch:
// to the rectangle of the matrix's scale at (20, 20)).
std::function<void()> AffineCase(AffineOp op, Painter::BlendMode mode, int32_t sourceW, int32_t sourceH,
                                 int32_t targetW, int32_t targetH, const cMatrix3& matrix)
{
    auto source = PhotoLike(PixelFormat::Bgra32, sourceW, sourceH);
    auto target = PhotoLike(PixelFormat::Bgra32, targetW, targetH);
    return [=] {
        Painter::cRenderContext rc(target.get());
        switch (op) {
        case AffineOp::Blend:
            rc.BlendPictureTransformed(matrix, source.get(), mode, 255, source->GetRect());
            break;
        case AffineOp::Copy:
            rc.TransformPicture(matrix, source.get(), source->GetRect());
            break;
        case AffineOp::Stretch:
            rc.BlendPictureStretched(source.get(), mode, 255,
                                     cRect(20, 20, 20 + int32_t(sourceW * matrix.m[0]), 20 + int32_t(sourceH * matrix.m[4])),
                                     source->GetRect());
            break;
        }
    };
}

// Rotation by `degrees` about the origin, scaled by `scale`, then moved by (tx, ty).
cMatrix3 Turned(float degrees, float scale, float tx, float ty)
{
    cMatrix3 rotation;
    rotation.SetRotation(degrees * 3.14159265f / 180.0f);
    cMatrix3 result;
    result.Multiply(cMatrix3(scale, 0, 0, 0, scale, 0, 0, 0, 1), rotation);
    result.Multiply(result, cMatrix3(1, 0, 0, 0, 1, 0, tx, ty, 1));
    return result;
}

const Case kCases[] = {
    {"convert_bgr24_24mp", 24.0, [] { return CopyCase(PixelFormat::Bgr24, PixelFormat::Bgra32); }},
    {"convert_bgr24_24mp_1t", 24.0, [] { return CopyCase(PixelFormat::Bgr24, PixelFormat::Bgra32, 1); }},
    {"convert_indexed8_24mp_1t", 24.0, [] { return CopyCase(PixelFormat::Indexed8, PixelFormat::Bgra32, 1); }},
    {"convert_rgb16_24mp_1t", 24.0, [] { return CopyCase(PixelFormat::Rgb16, PixelFormat::Bgra32, 1); }},
    {"convert_bgrx32_24mp_1t", 24.0, [] { return CopyCase(PixelFormat::Bgrx32, PixelFormat::Bgra32, 1); }},
    {"convert_copy_24mp", 24.0, [] { return CopyCase(PixelFormat::Bgr24, PixelFormat::Bgr24); }},
    {"turn_copy_6000x4000", 24.0, [] { return CopyCase(PixelFormat::Bgra32, PixelFormat::Bgra32); }},
    {"turn_rotate90_6000x4000", 24.0,
     [] {
         auto source = Patterned(PixelFormat::Bgra32, kWidth, kHeight);
         auto target = Blank(PixelFormat::Bgra32, kHeight, kWidth);
         return std::function<void()>([source, target] { target->Rotate90(*source, true); });
     }},
    {"turn_flip_both_6000x4000", 24.0,
     [] {
         auto picture = Patterned(PixelFormat::Bgra32, kWidth, kHeight);
         return std::function<void()>([picture] { picture->Flip(true, true); });
     }},
    // Scaling a 12 MP photo as the batch resize does, beside its conversion from Bgr24 (the
    // work every file pays anyway), on one thread and on eight: source MP/s.
    {"scale_area_12mp_1600x1200_1t", 12.0, [] { return ScaleCase(Painter::ScaleMode::Area, 4000, 3000, 1600, 1200, 1); }},
    {"scale_area_12mp_1600x1200_8t", 12.0, [] { return ScaleCase(Painter::ScaleMode::Area, 4000, 3000, 1600, 1200, 8); }},
    {"scale_nearest_12mp_1600x1200_1t", 12.0, [] { return ScaleCase(Painter::ScaleMode::Nearest, 4000, 3000, 1600, 1200, 1); }},
    {"scale_nearest_12mp_1600x1200_8t", 12.0, [] { return ScaleCase(Painter::ScaleMode::Nearest, 4000, 3000, 1600, 1200, 8); }},
    {"scale_bilinear_12mp_1600x1200_1t", 12.0, [] { return ScaleCase(Painter::ScaleMode::Bilinear, 4000, 3000, 1600, 1200, 1); }},
    {"scale_bilinear_12mp_1600x1200_8t", 12.0, [] { return ScaleCase(Painter::ScaleMode::Bilinear, 4000, 3000, 1600, 1200, 8); }},
    {"scale_convert_12mp_1t", 12.0, [] { return ConvertCase(PixelFormat::Bgr24, 1); }},
    {"scale_convert_12mp_8t", 12.0, [] { return ConvertCase(PixelFormat::Bgr24, 8); }},
    {"scale_area_6000x4000_3000x2000", 24.0, [] { return ScaleCase(Painter::ScaleMode::Area, 6000, 4000, 3000, 2000); }},
    // Enlarging: output MP/s.
    {"scale_area_1000x750_4000x3000", 12.0, [] { return ScaleCase(Painter::ScaleMode::Area, 1000, 750, 4000, 3000); }},
    {"scale_bilinear_2x_1000x750", 3.0, [] { return ScaleCase(Painter::ScaleMode::Bilinear, 1000, 750, 2000, 1500); }},
    // Layer-style channel operations on a 1500 x 400 layer, one thread and all threads.
    {"channel_blur_r4_1t", 0.6, [] { return ChannelCase(ChannelOp::Blur, 4, 1); }},
    {"channel_blur_r4_nt", 0.6, [] { return ChannelCase(ChannelOp::Blur, 4, 0); }},
    {"channel_blur_r20_1t", 0.6, [] { return ChannelCase(ChannelOp::Blur, 20, 1); }},
    {"channel_blur_r20_nt", 0.6, [] { return ChannelCase(ChannelOp::Blur, 20, 0); }},
    {"channel_blur_r50_1t", 0.6, [] { return ChannelCase(ChannelOp::Blur, 50, 1); }},
    {"channel_blur_r50_nt", 0.6, [] { return ChannelCase(ChannelOp::Blur, 50, 0); }},
    {"channel_dilate_r5_1t", 0.6, [] { return ChannelCase(ChannelOp::Dilate, 5, 1); }},
    {"channel_dilate_r5_nt", 0.6, [] { return ChannelCase(ChannelOp::Dilate, 5, 0); }},
    {"channel_dilate_r25_1t", 0.6, [] { return ChannelCase(ChannelOp::Dilate, 25, 1); }},
    {"channel_dilate_r25_nt", 0.6, [] { return ChannelCase(ChannelOp::Dilate, 25, 0); }},
    {"channel_erode_r5_1t", 0.6, [] { return ChannelCase(ChannelOp::Erode, 5, 1); }},
    {"channel_erode_r5_nt", 0.6, [] { return ChannelCase(ChannelOp::Erode, 5, 0); }},
    {"blend_composite", 4.0, [] { return BlendCase(Painter::BlendMode::Normal, false, false, true); }},
    {"blend_normal_opaque", 4.0, [] { return BlendCase(Painter::BlendMode::Normal, false, false, false); }},
    {"blend_normal_half", 4.0, [] { return BlendCase(Painter::BlendMode::Normal, true, false, false); }},
    {"blend_multiply_opaque", 4.0, [] { return BlendCase(Painter::BlendMode::Multiply, false, false, false); }},
    {"blend_softlight_half", 4.0, [] { return BlendCase(Painter::BlendMode::SoftLight, true, false, false); }},
    {"blend_color_opaque", 4.0, [] { return BlendCase(Painter::BlendMode::Color, false, false, false); }},
    {"blend_normal_masked", 4.0, [] { return BlendCase(Painter::BlendMode::Normal, false, true, false); }},
    // A 1000 x 1000 layer: moved only (the BlendPicture shortcut, the baseline), turned by 30
    // degrees and enlarged 1.5 times (2.25 MP covered), and stretched to 1500 x 1500; a
    // 3000 x 2000 background turned by 1 degree about its centre and copied.
    {"affine_translate_1000", 1.0,
     [] {
         return AffineCase(AffineOp::Blend, Painter::BlendMode::Normal, 1000, 1000, 1100, 1100,
                           cMatrix3(1, 0, 0, 0, 1, 0, 50.5f, 40.25f, 1));
     }},
    {"affine_rot30_x1_5_normal_1000", 2.25,
     [] {
         return AffineCase(AffineOp::Blend, Painter::BlendMode::Normal, 1000, 1000, 2100, 2100,
                           Turned(30, 1.5f, 770, 20));
     }},
    {"affine_rot30_x1_5_multiply_1000", 2.25,
     [] {
         return AffineCase(AffineOp::Blend, Painter::BlendMode::Multiply, 1000, 1000, 2100, 2100,
                           Turned(30, 1.5f, 770, 20));
     }},
    {"affine_copy_rot1_3000x2000", 6.0,
     [] {
         // Turned about the centre: move the centre to the origin, turn, move it back.
         cMatrix3 matrix;
         matrix.Multiply(cMatrix3(1, 0, 0, 0, 1, 0, -1500, -1000, 1), Turned(1, 1, 1500, 1000));
         return AffineCase(AffineOp::Copy, Painter::BlendMode::Normal, 3000, 2000, 3000, 2000, matrix);
     }},
    {"affine_stretch_1000_1500", 2.25,
     [] {
         return AffineCase(AffineOp::Stretch, Painter::BlendMode::Normal, 1000, 1000, 1540, 1540,
                           cMatrix3(1.5f, 0, 0, 0, 1.5f, 0, 0, 0, 1));
     }},
};

double Milliseconds(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double MedianOfRuns(const std::function<void()>& run)
{
    run();  // warm-up
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i)
        times.push_back(Milliseconds(run));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// One output position of the reference box filter: source pixels first..first + weights.size() - 1
// with their coverage divided by the box's size.
struct cReferenceTap
{
    int32_t first = 0;
    std::vector<float> weights;
};

std::vector<cReferenceTap> ReferenceTaps(int32_t sourceCount, int32_t outputCount)
{
    std::vector<cReferenceTap> taps(static_cast<size_t>(outputCount));
    const double step = double(sourceCount) / outputCount;
    for (int32_t n = 0; n < outputCount; ++n) {
        const double b0 = n * step, b1 = (n + 1) * step;
        cReferenceTap& tap = taps[size_t(n)];
        tap.first = int32_t(b0);
        for (int32_t s = tap.first; s < sourceCount && s < b1; ++s)
            tap.weights.push_back(float((std::min(b1, s + 1.0) - std::max(b0, double(s))) / step));
    }
    return taps;
}

// A plain separable float box filter of opaque Bgra32 pictures: each source row of an output row's
// box is filtered across into floats, weighted and summed down, and rounded.
std::function<void()> ReferenceBoxCase(int32_t sw, int32_t sh, int32_t dw, int32_t dh, int32_t threads)
{
    auto source = PhotoLike(PixelFormat::Bgra32, sw, sh);
    auto target = Blank(PixelFormat::Bgra32, dw, dh);
    auto columns = std::make_shared<std::vector<cReferenceTap>>(ReferenceTaps(sw, dw));
    auto rows = std::make_shared<std::vector<cReferenceTap>>(ReferenceTaps(sh, dh));
    return OnThreads(threads, [source, target, columns, rows, dw, dh] {
        const int32_t bands = std::min(dh, 4 * Thread::GetPoolThreadCount());
        Thread::ParallelFor(0, bands, [&](int32_t k) {
            std::vector<float> across(size_t(dw) * 3), sum(size_t(dw) * 3);
            for (int32_t y = dh * k / bands; y < dh * (k + 1) / bands; ++y) {
                std::fill(sum.begin(), sum.end(), 0.0f);
                const cReferenceTap& down = (*rows)[size_t(y)];
                for (size_t r = 0; r < down.weights.size(); ++r) {
                    const uint8_t* row = source->GetRow(down.first + int32_t(r));
                    for (int32_t x = 0; x < dw; ++x) {
                        const cReferenceTap& tap = (*columns)[size_t(x)];
                        const uint8_t* p = row + size_t(tap.first) * 4;
                        float b = 0, g = 0, red = 0;
                        for (size_t i = 0; i < tap.weights.size(); ++i, p += 4) {
                            b += tap.weights[i] * p[0];
                            g += tap.weights[i] * p[1];
                            red += tap.weights[i] * p[2];
                        }
                        across[size_t(x) * 3 + 0] = b;
                        across[size_t(x) * 3 + 1] = g;
                        across[size_t(x) * 3 + 2] = red;
                    }
                    const float w = down.weights[r];
                    for (size_t i = 0; i < sum.size(); ++i)
                        sum[i] += w * across[i];
                }
                uint8_t* out = target->GetRow(y);
                for (int32_t x = 0; x < dw; ++x) {
                    out[4 * x + 0] = uint8_t(sum[size_t(x) * 3 + 0] + 0.5f);
                    out[4 * x + 1] = uint8_t(sum[size_t(x) * 3 + 1] + 0.5f);
                    out[4 * x + 2] = uint8_t(sum[size_t(x) * 3 + 2] + 0.5f);
                    out[4 * x + 3] = 255;
                }
            }
        });
    });
}

// Ours against the reference on one thread (1) and on all (0), printed as ratios.
void RunScaleReference()
{
    double ratios[2] = {};
    const int32_t threads[2] = {1, 0};
    for (int i = 0; i < 2; ++i) {
        const double ours = MedianOfRuns(ScaleCase(Painter::ScaleMode::Area, 4000, 3000, 1600, 1200, threads[i]));
        const double reference = MedianOfRuns(ReferenceBoxCase(4000, 3000, 1600, 1200, threads[i]));
        ratios[i] = reference > 0 ? ours / reference : 0.0;
    }
    std::printf("scale_area_reference ratio_1t=%.2f ratio_nt=%.2f\n", ratios[0], ratios[1]);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string filter = argc > 1 ? argv[1] : "";
    int ran = 0;
    for (const Case& c : kCases) {
        if (std::string(c.name).find(filter) == std::string::npos)
            continue;
        const double ms = MedianOfRuns(c.prepare());
        std::printf("%s %.2f ms %.1f MP/s\n", c.name, ms, c.megapixels / (ms / 1000.0));
        std::fflush(stdout);
        ++ran;
    }
    if (std::string("scale_area_reference").find(filter) != std::string::npos) {
        RunScaleReference();
        ++ran;
    }
    if (ran == 0) {
        std::fprintf(stderr, "no case matches \"%s\"\n", filter.c_str());
        return 1;
    }
    return 0;
}
