#include "batch/ThumbnailLoadThread.h"

#include "batch/ThumbnailTestHelpers.h"
#include "painter/TestPictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

using namespace ThumbnailTest;
using PainterTest::PixelAt;

namespace
{

// The PNG writer's bytes of a picture.
std::vector<uint8_t> PngBytes(const Painter::cPicture& picture, const KwTest::cTestFolder& folder)
{
    const std::u16string path = folder.Join(u"bytes.png");
    EXPECT_TRUE(WorkerTest::WritePicture(path, picture));
    return KwTest::ReadBytes(path);
}

// A BMP file and information header that declare a 24-bit picture of the size, followed by no pixel data.
std::vector<uint8_t> BmpHeaderOnly(int32_t width, int32_t height)
{
    std::vector<uint8_t> bytes(54, 0);
    auto put32 = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = uint8_t(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(width));
    put32(22, uint32_t(height));
    bytes[26] = 1;
    bytes[28] = 24;
    return bytes;
}

}  // namespace

// The fallback path: the picture's size fitted into the 160 x 160 box, keeping its own size when it fits; a picture
// with alpha gets the owner's checkerboard behind its transparent pixels, its opaque pixels unchanged.
TEST(ThumbnailLoadThreadTest, FitsPicturesIntoTheBoxWithTheCheckerBehindAlpha)
{
    KwTest::cTestFolder folder;
    const std::u16string alpha = folder.Join(u"alpha.png");
    const std::u16string tall = folder.Join(u"tall.png");
    const std::u16string small = folder.Join(u"\uC378\uB124\uC77C \uC791\uC740.bmp");
    const std::u16string exact = folder.Join(u"exact.jpg");
    ASSERT_TRUE(WorkerTest::WritePicture(alpha, MakeHalfTransparent(300, 150)));
    ASSERT_TRUE(WorkerTest::WritePicture(tall, WorkerTest::MakeGradient(150, 300)));
    const Painter::cPicture smallPicture = WorkerTest::MakeGradient(100, 50);
    ASSERT_TRUE(WorkerTest::WritePicture(small, smallPicture));
    ASSERT_TRUE(WorkerTest::WritePicture(exact, WorkerTest::MakeGradient(160, 160)));

    cFakeOwner owner(true);
    auto loader = MakeLoader(&owner);
    const auto results = LoadAll(*loader, owner, {alpha, tall, small, exact});
    ASSERT_EQ(results.size(), 4u);
    for (const auto& result : results)
        ASSERT_TRUE(result.thumbnail);

    const Painter::cPicture& a = *results[0].thumbnail;
    EXPECT_EQ(std::u16string(results[0].path.GetText()), alpha);
    ASSERT_EQ(a.GetWidth(), 160);
    ASSERT_EQ(a.GetHeight(), 80);
    EXPECT_EQ(a.GetFormat(), Painter::PixelFormat::Bgra32);
    for (int32_t y = 0; y < 56; ++y) {
        for (int32_t x = 0; x < 78; ++x)
            ASSERT_EQ(PixelAt(a, x, y), 0xFF00C000u) << x << "," << y;
        for (int32_t x = 82; x < 160; ++x)
            ASSERT_EQ(PixelAt(a, x, y), CheckerAt(x, y)) << x << "," << y;
    }
    // The half-transparent band is blended over the checker: opaque, and differs between the two cells.
    EXPECT_EQ(PixelAt(a, 100, 70) >> 24, 0xFFu);
    EXPECT_NE(PixelAt(a, 100, 70), PixelAt(a, 104, 70));

    EXPECT_EQ(results[1].thumbnail->GetWidth(), 80);
    EXPECT_EQ(results[1].thumbnail->GetHeight(), 160);

    // Small enough for the box: its own size and its own pixels; opaque files get no checker.
    EXPECT_TRUE(PainterTest::SamePixels(smallPicture, *results[2].thumbnail));

    EXPECT_EQ(results[3].thumbnail->GetWidth(), 160);
    EXPECT_EQ(results[3].thumbnail->GetHeight(), 160);
}

// Without a skin the owner gives no checkerboard: the transparent pixels stay transparent.
TEST(ThumbnailLoadThreadTest, OwnerWithoutSkinGivesNoChecker)
{
    KwTest::cTestFolder folder;
    const std::u16string alpha = folder.Join(u"alpha.png");
    ASSERT_TRUE(WorkerTest::WritePicture(alpha, MakeHalfTransparent(300, 150)));
    cFakeOwner owner(false);
    auto loader = MakeLoader(&owner);
    const auto results = LoadAll(*loader, owner, {alpha});
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].thumbnail);
    EXPECT_EQ(PixelAt(*results[0].thumbnail, 10, 10), 0xFF00C000u);
    EXPECT_EQ(PixelAt(*results[0].thumbnail, 120, 10) >> 24, 0u);
}

// Files that cannot be read each end in the results without a thumbnail, with one message each, in order.
TEST(ThumbnailLoadThreadTest, UnreadableFilesEndWithoutThumbnail)
{
    KwTest::cTestFolder folder;
    const std::vector<uint8_t> png = PngBytes(MakeHalfTransparent(64, 64), folder);
    ASSERT_GT(png.size(), 60u);
    struct Case
    {
        std::u16string name;
        std::vector<uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {u"empty.png", {}},
        {u"truncated.png", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2)},
        {u"huge.bmp", BmpHeaderOnly(32767, 32767)},
        {u"budget.bmp", BmpHeaderOnly(16000, 16000)},
        {u"notes.jpg", {'j', 'u', 's', 't', ' ', 't', 'e', 'x', 't', '\n'}},
        {u"unknown.xyz", png},
    };
    std::vector<std::u16string> paths;
    for (const auto& c : cases) {
        paths.push_back(folder.Join(c.name));
        ASSERT_TRUE(KwTest::WriteBytes(paths.back(), c.bytes));
    }
    paths.push_back(folder.Join(u"folder.png"));
    std::filesystem::create_directory(std::filesystem::path(paths.back()));
    paths.push_back(folder.Join(u"missing.png"));

    cFakeOwner owner(true);
    auto loader = MakeLoader(&owner);
    const auto results = LoadAll(*loader, owner, paths);
    ASSERT_EQ(results.size(), paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(std::u16string(results[i].path.GetText()), paths[i]);
        EXPECT_FALSE(results[i].thumbnail) << i;
    }
    const auto messages = owner.WaitForMessages(paths.size());
    EXPECT_EQ(messages, std::vector<uint32_t>(paths.size(), kMessage));
}

// A reader that runs out of memory ends its request without a thumbnail; the loader goes on with the next.
TEST(ThumbnailLoadThreadTest, OutOfMemoryEndsTheRequestWithoutThumbnail)
{
    KwTest::cTestFolder folder;
    const std::u16string throwing = folder.Join(u"throw.png");
    const std::u16string good = folder.Join(u"good.png");
    ASSERT_TRUE(WorkerTest::WritePicture(throwing, WorkerTest::MakeGradient(20, 20)));
    ASSERT_TRUE(WorkerTest::WritePicture(good, WorkerTest::MakeGradient(20, 20)));
    cFakeOwner owner(true);
    cProbeFactory factory;
    auto loader = MakeLoader(&owner, &factory);
    const auto results = LoadAll(*loader, owner, {throwing, good});
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[0].thumbnail);
    ASSERT_TRUE(results[1].thumbnail);
    EXPECT_EQ(results[1].thumbnail->GetWidth(), 20);
    EXPECT_EQ(factory.LoadCount(), 2);
}

// Ten requests come out in the order they went in, with ten messages, also when half of them are added while the
// worker is inside the first file; a request added once the worker is idle is served after Start, and also without
// (the idle worker looks for requests on its timer).
TEST(ThumbnailLoadThreadTest, ServesRequestsInOrderWhileTheyArrive)
{
    KwTest::cTestFolder folder;
    std::vector<std::u16string> paths;
    for (int i = 0; i < 12; ++i) {
        paths.push_back(folder.Join(u"file" + std::u16string(1, char16_t(u'a' + i)) + u".png"));
        ASSERT_TRUE(WorkerTest::WritePicture(paths.back(), WorkerTest::MakeGradient(10 + i, 5)));
    }
    cFakeOwner owner(true);
    cProbeFactory factory(true);
    auto loader = MakeLoader(&owner, &factory);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(loader->AddRequest(paths[i].c_str()));
    loader->Start();
    ASSERT_TRUE(factory.WaitUntilHeld());
    for (int i = 5; i < 10; ++i)
        ASSERT_TRUE(loader->AddRequest(paths[i].c_str()));
    factory.Release();
    ASSERT_EQ(owner.WaitForMessages(10).size(), 10u);
    auto results = TakeAll(*loader);
    ASSERT_EQ(results.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(std::u16string(results[i].path.GetText()), paths[i]);
        ASSERT_TRUE(results[i].thumbnail);
        EXPECT_EQ(results[i].thumbnail->GetWidth(), 10 + i);
    }

    ASSERT_TRUE(loader->AddRequest(paths[10].c_str()));
    loader->Start();
    ASSERT_EQ(owner.WaitForMessages(11).size(), 11u);
    ASSERT_TRUE(loader->AddRequest(paths[11].c_str()));
    ASSERT_EQ(owner.WaitForMessages(12).size(), 12u);
    results = TakeAll(*loader);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(std::u16string(results[1].path.GetText()), paths[11]);
    EXPECT_EQ(owner.MessageCount(), 12u);
}

namespace
{

// Shows the test the quit event of a loader.
class cProbeLoader : public cThumbnailLoadThread
{
public:
    Thread::cEvent& QuitEvent() { return m_quit; }
};

}  // namespace

// Destroying the loader while it works through a long queue returns after the file in hand: the rest of the queue
// is never read, and the untaken requests and results are freed (the leak check sees them).
TEST(ThumbnailLoadThreadTest, DestroyingStopsAfterTheFileInHand)
{
    KwTest::cTestFolder folder;
    const std::u16string path = folder.Join(u"picture.png");
    ASSERT_TRUE(WorkerTest::WritePicture(path, MakeHalfTransparent(400, 300)));
    cFakeOwner owner(true);
    cProbeFactory factory(true);
    auto* loader = new cProbeLoader;
    loader->SetBoxSize(160, 160);
    loader->SetFactory(&factory);
    loader->SetOwner(&owner, kMessage);
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(loader->AddRequest(path.c_str()));
    loader->Start();
    ASSERT_TRUE(factory.WaitUntilHeld());

    Thread::cEvent& quit = loader->QuitEvent();
    std::thread destroyer([loader] { delete loader; });
    // The quit event lives until the base destructor ends, which waits for the held file.
    while (!quit.Wait(10)) {
    }
    factory.Release();
    destroyer.join();
    EXPECT_EQ(factory.LoadCount(), 1);
    EXPECT_EQ(owner.MessageCount(), 1u);
}

// A loader that never ran, with requests queued, is destroyed without a thread; box and empty pictures give no
// thumbnail.
TEST(ThumbnailLoadThreadTest, FitIntoBoxEdges)
{
    cThumbnailLoadThread loader;
    EXPECT_TRUE(loader.AddRequest(u"never read.png"));
    EXPECT_EQ(loader.GetRequestCount(), 1u);
    const Painter::cPicture picture = WorkerTest::MakeGradient(30, 20);
    EXPECT_FALSE(loader.ScaleIntoBox(picture));  // the box is 0 x 0 until it is set
    loader.SetBoxSize(160, 160);
    EXPECT_FALSE(loader.ScaleIntoBox(Painter::cPicture()));
    const auto thumbnail = loader.ScaleIntoBox(picture);
    ASSERT_TRUE(thumbnail);
    EXPECT_TRUE(PainterTest::SamePixels(picture, *thumbnail));
    cThumbnailLoadThread::cResult result;
    EXPECT_FALSE(loader.TakeResult(result));
}
