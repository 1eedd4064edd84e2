// Benchmarks of the layered document. Usage: document_bench [FILTER]
// Runs every case whose name contains FILTER (all without one), each timed once after its
// inputs are built, and prints "<case> <ms> ms <rate> MP/s". Compare cases within one run.
//
//  - style_<kind>: one layer-style item at its defaults rendered on a 1000 x 300 transparent
//    layer of anti-aliased glyph-like shapes; style_bevel_1t the bevel on one thread. The
//    texture and the frame are given a 64 x 64 picture (tiled, and cut by 16-pixel margins),
//    since without one they draw nothing of their own.
//  - jpeg_decode_12mp: a 4000 x 3000 baseline JPEG made here, decoded from memory.
//  - road_styles_12mp: the watermark road for that picture with a 1000 x 300 layer carrying a
//    drop shadow, an outer glow, a bevel and an outline, its styled cache rebuilt (a batch's
//    first file); road_styles_warm_12mp the same with the cache kept (the files after it).
//    The road should cost less than the decode of the picture it marks.
//  - shape_<kind>_2000x1500: Update of a 2000 x 1500 shape layer's raster (a stroked ellipse, a
//    filled star, a filled and stroked path of cubics) beside shape_fill_2000x1500, a plain Fill
//    of a raster of that size.
//  - rle_encode_12mp, rle_decode_12mp: the run-length code of one byte plane (the blue bytes) of
//    the 12 MP photo, in MB/s of plane, beside copy_12mp, a memcpy of that plane. Median of 5.
//  - tqv_save_12mp: a one-layer document holding the decoded photo written into memory;
//    tqv_load_12mp: that document read from memory and flattened (the load a batch does for a
//    document input). The load should cost less than jpeg_decode_12mp. Median of 5.
#include "base/ParallelFor.h"
#include "document/BevelAndEmboss.h"
#include "document/Border.h"
#include "document/ColorFill.h"
#include "document/DropShadow.h"
#include "document/Frame.h"
#include "document/GlassShadow.h"
#include "document/GradationFillStyle.h"
#include "document/InnerGlow.h"
#include "document/InnerShadow.h"
#include "document/Outline.h"
#include "document/OuterGlow.h"
#include "document/Round.h"
#include "document/Texture.h"
#include "bench/BenchRegistry.h"
#include "document/QVFile.h"
#include "document/QVImage.h"
#include "document/QVPath.h"
#include "document/Rle.h"
#include "document/QVStockShape.h"
#include "document/QVScene.h"
#include "document/Style.h"
#include "painter/Picture.h"
#include "picturefile/JpegFile.h"
#include "tests/document/StyleTestLayers.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int32_t kLayerWidth = 1000;
constexpr int32_t kLayerHeight = 300;
constexpr int32_t kPhotoWidth = 4000;
constexpr int32_t kPhotoHeight = 3000;

const char* g_filter = nullptr;

bool Selected(const std::string& name)
{
    return g_filter == nullptr || name.find(g_filter) != std::string::npos;
}

void Report(const std::string& name, double ms, double megapixels)
{
    std::printf("%s %.2f ms %.1f MP/s\n", name.c_str(), ms, ms > 0 ? megapixels * 1000.0 / ms : 0.0);
    std::fflush(stdout);
}

double TimeMs(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

const Painter::cPicture& Layer()
{
    static const Painter::cPicture layer = StyleTest::MakeTextLayer(kLayerWidth, kLayerHeight, 0xFF2050A0);
    return layer;
}

// One item rendered as the style renders its last item: into a picture of the item's extent.
void RunStyleCase(const std::string& kind, Style::cStyle::cItem* item, int32_t threads)
{
    const std::string name = "style_" + kind + (threads == 1 ? "_1t" : "");
    std::unique_ptr<Style::cStyle::cItem> owned(item);
    if (!Selected(name))
        return;
    Thread::SetPoolThreadCount(threads);
    Painter::cPicture out;
    const double ms = TimeMs([&] { owned->Render(out, Layer()); });
    Thread::SetPoolThreadCount(0);
    Report(name, ms, double(kLayerWidth) * kLayerHeight / 1e6);
}

// A 64 x 64 picture for the texture and the frame: a two-colour checker of 8-pixel cells.
Painter::cPicture Pattern64()
{
    Painter::cPicture pattern;
    pattern.Create32(64, 64);
    pattern.FillChecker(0xFFE0C070, 0xFF705020, pattern.GetRect(), 8, 8);
    return pattern;
}

Style::cStyle::cItem* TiledTexture()
{
    auto* texture = new Style::cStyle::cTexture;
    texture->texture = Pattern64();
    texture->mode = 1;
    return texture;
}

Style::cStyle::cItem* NineSliceFrame()
{
    auto* frame = new Style::cStyle::cFrame;
    frame->framePicture = Pattern64();
    for (int i = 0; i < 4; ++i) {
        frame->margins[i] = 16;
        frame->insets[i] = 16;
    }
    return frame;
}

// A photograph-like picture: smooth gradients with a little noise, so that the JPEG holds
// detail without being noise.
Painter::cPicture MakePhoto()
{
    Painter::cPicture photo;
    photo.Create(Painter::PixelFormat::Bgr24, kPhotoWidth, kPhotoHeight);
    uint32_t seed = 12345;
    for (int32_t y = 0; y < kPhotoHeight; ++y) {
        uint8_t* p = photo.GetRow(y);
        for (int32_t x = 0; x < kPhotoWidth; ++x, p += 3) {
            seed = seed * 1664525u + 1013904223u;
            const int32_t noise = int32_t(seed >> 28) - 8;
            p[0] = static_cast<uint8_t>(std::clamp(x * 255 / kPhotoWidth + noise, 0, 255));
            p[1] = static_cast<uint8_t>(std::clamp(y * 255 / kPhotoHeight + noise, 0, 255));
            p[2] = static_cast<uint8_t>(std::clamp(((x / 200 + y / 150) & 1) * 120 + 60 + noise, 0, 255));
        }
    }
    return photo;
}

const std::vector<uint8_t>& PhotoJpeg()
{
    static const std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t> out;
        cJpegFile jpeg;
        if (!jpeg.SaveToMemory(MakePhoto(), out))
            std::fputs("document_bench: cannot encode the JPEG\n", stderr);
        return out;
    }();
    return bytes;
}

void RunJpegDecode()
{
    if (!Selected("jpeg_decode_12mp"))
        return;
    const std::vector<uint8_t>& bytes = PhotoJpeg();
    cJpegFile jpeg;
    Painter::cPicture picture;
    bool ok = false;
    const double ms = TimeMs([&] { ok = jpeg.LoadFromMemory(picture, bytes.data(), bytes.size()); });
    if (!ok)
        std::fputs("document_bench: cannot decode the JPEG\n", stderr);
    Report("jpeg_decode_12mp", ms, double(kPhotoWidth) * kPhotoHeight / 1e6);
}

void RunRoad()
{
    const bool cold = Selected("road_styles_12mp"), warm = Selected("road_styles_warm_12mp");
    if (!cold && !warm)
        return;
    Painter::cPicture decoded;
    {
        cJpegFile jpeg;
        const std::vector<uint8_t>& bytes = PhotoJpeg();
        if (!jpeg.LoadFromMemory(decoded, bytes.data(), bytes.size())) {
            std::fputs("document_bench: cannot decode the JPEG\n", stderr);
            return;
        }
    }

    Quorvane::cQVScene scene;
    scene.SetCanvasSize(kPhotoWidth, kPhotoHeight);
    auto* layer = new Quorvane::cQVImage();
    Painter::cPicture raster;
    raster.CopyFrom(Layer());
    layer->TakePicture(raster);
    layer->SetPosition(200, 200);
    Style::cStyle& style = layer->GetStyle();
    style.items.push_back(new Style::cStyle::cDropShadow);
    style.items.push_back(new Style::cStyle::cOuterGlow);
    style.items.push_back(new Style::cStyle::cBevelAndEmboss);
    style.items.push_back(new Style::cStyle::cOutline);
    scene.GetRoot().InsertChild(scene.GetRoot().GetChildCount(), layer);
    const Container::cWideString name(u"photo.jpg");

    // The picture is handed over to the scene, so each run starts from a fresh copy (untimed).
    const auto road = [&](bool rebuild) {
        Painter::cPicture picture;
        picture.CopyFrom(decoded);
        if (rebuild)
            layer->SetStyleDirty();
        bool ok = false;
        const double ms = TimeMs([&] { ok = scene.ApplyWatermark(picture, 0, name); });
        if (!ok)
            std::fputs("document_bench: the watermark road failed\n", stderr);
        return ms;
    };
    const double mp = double(kPhotoWidth) * kPhotoHeight / 1e6;
    if (cold)
        Report("road_styles_12mp", road(true), mp);
    if (warm) {
        road(false);  // the cache built by this run is what the timed run keeps
        Report("road_styles_warm_12mp", road(false), mp);
    }
}

// Update of shape layers of 2000 x 1500 (the outline flattened, stroked and rasterized into a
// new raster) beside a plain Fill of a raster of that size.
void RunShapes()
{
    constexpr int32_t kWidth = 2000, kHeight = 1500;
    const double mp = double(kWidth) * kHeight / 1e6;
    if (Selected("shape_fill_2000x1500")) {
        Painter::cPicture raster;
        raster.Create32(kWidth, kHeight);
        Report("shape_fill_2000x1500", TimeMs([&] { raster.Fill(0xFFFFFFFF); }), mp);
    }
    const auto stock = [&](const char* name, int32_t kind, bool stroke) {
        if (!Selected(name))
            return;
        Quorvane::cQVStockShape shape;
        shape.SetKind(kind);
        shape.SetCount(5);
        shape.SetSizeF(float(kWidth), float(kHeight));
        shape.SetStrokeEnabled(stroke ? 1 : 0);
        shape.GetPen().width = 8.0f;
        Report(name, TimeMs([&] { shape.Update(); }), mp);
    };
    stock("shape_ellipse_stroke_2000x1500", Quorvane::cQVStockShape::kEllipse, true);
    stock("shape_star_2000x1500", Quorvane::cQVStockShape::kStar, false);
    if (Selected("shape_path_cubic_2000x1500")) {
        // A closed wave of four cubics across the box, filled and stroked.
        Quorvane::cQVPath path;
        Quorvane::cQVPath::cSubPath wave;
        wave.closed = true;
        const float xs[4] = {0.0f, 2000.0f, 2000.0f, 0.0f}, ys[4] = {0.0f, 200.0f, 1500.0f, 1300.0f};
        for (int i = 0; i < 4; ++i) {
            Quorvane::cQVPath::cNode node;
            node.x = xs[i];
            node.y = ys[i];
            node.outX = i % 2 == 0 ? 600.0f : -600.0f;
            node.outY = 400.0f;
            node.inX = -node.outX;
            node.inY = -400.0f;
            wave.nodes.push_back(node);
        }
        path.GetSubPaths().push_back(wave);
        path.SetStrokeEnabled(1);
        path.GetPen().width = 8.0f;
        Report("shape_path_cubic_2000x1500", TimeMs([&] { path.Update(); }), mp);
    }
}

void ReportBytes(const std::string& name, double ms, double megabytes)
{
    std::printf("%s %.2f ms %.1f MB/s\n", name.c_str(), ms, ms > 0 ? megabytes * 1000.0 / ms : 0.0);
    std::fflush(stdout);
}

// The decoded photo in the working format (alpha 255).
const Painter::cPicture& DecodedPhoto()
{
    static const Painter::cPicture photo = [] {
        Painter::cPicture decoded, working;
        cJpegFile jpeg;
        const std::vector<uint8_t>& bytes = PhotoJpeg();
        if (!jpeg.LoadFromMemory(decoded, bytes.data(), bytes.size()) || !working.CopyFrom(decoded))
            std::fputs("document_bench: cannot decode the JPEG\n", stderr);
        return working;
    }();
    return photo;
}

void RunRle()
{
    const bool encode = Selected("rle_encode_12mp"), decode = Selected("rle_decode_12mp"),
               copy = Selected("copy_12mp");
    if (!encode && !decode && !copy)
        return;
    const Painter::cPicture& photo = DecodedPhoto();
    const size_t count = size_t(photo.GetWidth()) * size_t(photo.GetHeight());
    std::vector<uint8_t> plane(count), packets(count * 2), back(count);
    for (int32_t y = 0; y < photo.GetHeight(); ++y)
        for (int32_t x = 0; x < photo.GetWidth(); ++x)
            plane[size_t(y) * size_t(photo.GetWidth()) + size_t(x)] = photo.GetPixel(x, y)[0];
    const double mb = double(count) / 1e6;
    size_t length = Quorvane::RleEncode(packets.data(), plane.data(), count);
    if (encode)
        ReportBytes("rle_encode_12mp",
                    Bench::MedianMs([&] { length = Quorvane::RleEncode(packets.data(), plane.data(), count); }, 5),
                    mb);
    if (decode) {
        int64_t produced = 0;
        const double ms = Bench::MedianMs(
            [&] { produced = Quorvane::RleDecode(back.data(), count, packets.data(), length); }, 5);
        if (produced != int64_t(count) || back != plane)
            std::fputs("document_bench: the plane did not decode to itself\n", stderr);
        ReportBytes("rle_decode_12mp", ms, mb);
    }
    if (copy)
        ReportBytes("copy_12mp", Bench::MedianMs([&] { std::memcpy(back.data(), plane.data(), count); }, 5), mb);
}

void RunDocumentFile()
{
    const bool save = Selected("tqv_save_12mp"), load = Selected("tqv_load_12mp");
    if (!save && !load)
        return;
    Quorvane::cQVScene scene;
    const Painter::cPicture& photo = DecodedPhoto();
    scene.SetCanvasSize(photo.GetWidth(), photo.GetHeight());
    auto* layer = new Quorvane::cQVImage();
    Painter::cPicture raster;
    raster.CopyFrom(photo);
    layer->TakePicture(raster);
    scene.GetRoot().InsertChild(0, layer);
    const double mp = double(photo.GetWidth()) * photo.GetHeight() / 1e6;

    std::vector<uint8_t> bytes;
    const auto write = [&] {
        bytes.clear();
        Quorvane::cQVFile file;
        file.AttachSink(&bytes);
        if (!file.WriteDocument(scene))
            std::fputs("document_bench: cannot write the document\n", stderr);
    };
    if (save)
        Report("tqv_save_12mp", Bench::MedianMs(write, 5), mp);
    else
        write();
    if (load) {
        Painter::cPicture flat;
        const double ms = Bench::MedianMs(
            [&] {
                Quorvane::cQVFile file;
                file.AttachMemory(bytes.data(), bytes.size());
                if (!file.ReadFlattened(flat))
                    std::fputs("document_bench: cannot read the document\n", stderr);
            },
            5);
        Report("tqv_load_12mp", ms, mp);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    g_filter = argc > 1 && argv[1][0] != 0 ? argv[1] : nullptr;
    RunStyleCase("dropshadow", new Style::cStyle::cDropShadow, 0);
    RunStyleCase("innershadow", new Style::cStyle::cInnerShadow, 0);
    RunStyleCase("outerglow", new Style::cStyle::cOuterGlow, 0);
    RunStyleCase("innerglow", new Style::cStyle::cInnerGlow, 0);
    RunStyleCase("bevel", new Style::cStyle::cBevelAndEmboss, 0);
    RunStyleCase("bevel", new Style::cStyle::cBevelAndEmboss, 1);
    RunStyleCase("outline", new Style::cStyle::cOutline, 0);
    RunStyleCase("glass", new Style::cStyle::cGlassShadow, 0);
    RunStyleCase("frame", NineSliceFrame(), 0);
    RunStyleCase("colorfill", new Style::cStyle::cColorFill, 0);
    RunStyleCase("gradient", new Style::cStyle::cGradationFillStyle, 0);
    RunStyleCase("texture", TiledTexture(), 0);
    RunStyleCase("round", new Style::cStyle::cRound, 0);
    RunStyleCase("border", new Style::cStyle::cBorder, 0);
    RunJpegDecode();
    RunRoad();
    RunShapes();
    RunRle();
    RunDocumentFile();
    return 0;
}
