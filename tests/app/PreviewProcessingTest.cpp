// The previews' processing: the job's steps on a copy of the source, the watermark composed on a copy of the scene.
#include "app/PreviewProcessing.h"

#include "base/Cancellation.h"
#include "base/FileTestFolder.h"
#include "base/ParallelFor.h"
#include "batch/WorkerTestFiles.h"
#include "batch/BatchSettings.h"
#include "document/QVBackground.h"
#include "document/QVFile.h"
#include "document/QVImage.h"
#include "document/QVScene.h"
#include "painter/Picture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

using Painter::cPicture;

cPicture Filled(int32_t width, int32_t height, uint32_t colour)
{
    cPicture picture;
    picture.Create32(width, height);
    picture.Fill(colour);
    return picture;
}

uint32_t PixelAt(const cPicture& picture, int32_t x, int32_t y)
{
    const uint8_t* p = picture.GetPixel(x, y);
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

// A red square of `side` at (x, y) on a canvas of the given size.
void AddMark(Quorvane::cQVScene& scene, int32_t canvasWidth, int32_t canvasHeight, int32_t x, int32_t y, int32_t side)
{
    scene.SetCanvasSize(canvasWidth, canvasHeight);
    auto* image = new Quorvane::cQVImage;
    cPicture mark = Filled(side, side, 0xFFFF0000);
    image->TakePicture(mark);
    image->SetPosition(x, y);
    scene.GetRoot().InsertChild(-1, image);
}

std::string ReadBytes(const std::u16string& path)
{
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(PreviewProcessing, ResizeThenTurnWithoutAWatermark)
{
    cBatchSettings job;
    job.resizeMode = cBatchSettings::kResizeWidth;
    job.width = 200;
    job.rotation = cBatchSettings::kRotateClockwise;
    const cPicture source = WorkerTest::MakeGradient(400, 300);
    Quorvane::cQVScene empty;
    cPicture result;
    ASSERT_TRUE(ProcessPreviewPicture(source, job, empty, result));
    EXPECT_EQ(result.GetWidth(), 150);
    EXPECT_EQ(result.GetHeight(), 200);
    EXPECT_EQ(result.GetFormat(), Painter::PixelFormat::Bgra32);
    // The source is untouched.
    EXPECT_EQ(source.GetWidth(), 400);

    // No source, or a size the steps refuse: nothing, and false.
    EXPECT_FALSE(ProcessPreviewPicture(cPicture(), job, empty, result));
    EXPECT_TRUE(result.IsEmpty());
    job.width = 0;
    EXPECT_FALSE(ProcessPreviewPicture(source, job, empty, result));
    EXPECT_TRUE(result.IsEmpty());
}

TEST(PreviewProcessing, WatermarkShowsAndTheSceneAndItsJobFileStayAsTheyWere)
{
    const KwTest::cTestFolder folder;
    cBatchSettings job;
    job.anchor = 0;
    Quorvane::cQVScene scene;
    AddMark(scene, 100, 80, 5, 6, 10);
    Quorvane::cQVFile file;
    ASSERT_TRUE(file.SaveJob(job, scene, Container::cWideString(folder.Join(u"before.qvbp").c_str())));

    const cPicture source = Filled(60, 40, 0xFF0000FF);
    cPicture result;
    ASSERT_TRUE(ProcessPreviewPicture(source, job, scene, result));
    EXPECT_EQ(result.GetWidth(), 60);
    EXPECT_EQ(result.GetHeight(), 40);
    EXPECT_EQ(PixelAt(result, 7, 8), 0xFFFF0000u);  // the mark, kept at its distance from the corner
    EXPECT_EQ(PixelAt(result, 30, 30), 0xFF0000FFu);

    // The scene keeps its one object, its place and its canvas; a job file saved now is the same file.
    EXPECT_EQ(scene.GetRoot().GetChildCount(), 1);
    EXPECT_EQ(scene.GetBackground(), nullptr);
    EXPECT_EQ(scene.GetWidth(), 100);
    EXPECT_EQ(scene.GetHeight(), 80);
    Quorvane::cQVFile again;
    ASSERT_TRUE(again.SaveJob(job, scene, Container::cWideString(folder.Join(u"after.qvbp").c_str())));
    const std::string before = ReadBytes(folder.Join(u"before.qvbp")), after = ReadBytes(folder.Join(u"after.qvbp"));
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(before, after);
}

TEST(PreviewProcessing, ExifTurnAppliesEvenWithExifRemoval)
{
    // Stored 40 x 30 for orientation 6: upright 30 x 40.
    cBatchSettings job;
    job.rotateByExif = true;
    job.removeExif = true;
    cPicture source = WorkerTest::MakeGradient(40, 30);
    source.SetMetadata(WorkerTest::MakeExif(6));
    Quorvane::cQVScene empty;
    cPicture result;
    ASSERT_TRUE(ProcessPreviewPicture(source, job, empty, result));
    EXPECT_EQ(result.GetWidth(), 30);
    EXPECT_EQ(result.GetHeight(), 40);
    // Turned clockwise: the stored bottom-left corner is now the top-left one.
    EXPECT_EQ(PixelAt(result, 0, 0), PixelAt(source, 0, 29));
}

// Called without a cancellation source inside a loop scope whose source is cancelled, the work stops with the scope's
// and hands out nothing: a composition that stopped half way is never shown.
TEST(PreviewProcessing, AnEnclosingScopesCancellationDropsTheResult)
{
    cBatchSettings job;
    job.anchor = 0;
    Quorvane::cQVScene scene;
    AddMark(scene, 100, 80, 5, 6, 10);
    const cPicture source = Filled(60, 40, 0xFF0000FF);
    Thread::cCancellation cancellation;
    cancellation.Cancel();
    Thread::cLoopScope scope(0, &cancellation);
    cPicture processed, shown;
    EXPECT_FALSE(ProcessPreviewPicture(source, job, scene, processed));
    EXPECT_TRUE(processed.IsEmpty());
    ProcessPreviewPair(source, job, scene, processed, shown);
    EXPECT_TRUE(processed.IsEmpty());
    EXPECT_TRUE(shown.IsEmpty());
}
