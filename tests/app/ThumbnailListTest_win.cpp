// The file list's thumbnail loader in the running program: its configuration on the choose-files page, results
// posted to the list's window when a test starts it (files read, or the shell asked first), closing the program
// while it works, and a sheet of its results in the program's skin.
#include "app/BatchListView_win.h"
#include "app/ChooseFilesPage_win.h"
#include "app/MainFrame_win.h"
#include "base/FileTestFolder.h"
#include "batch/ThumbnailLoadThread.h"
#include "batch/ThumbnailShell_win.h"
#include "batch/ThumbnailTestHelpers.h"
#include "batch/WorkerTestFiles.h"
#include "painter/TestPictures.h"
#include "skin/Skin_win.h"
#include "tests/app/AppScenario_win.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using ThumbnailTest::ItemOf;
using ThumbnailTest::MakeHalfTransparent;
using ThumbnailTest::ShellFolderOf;
using ThumbnailTest::TakeAll;

cBatchListView& InputList(cMainFrame& frame)
{
    return frame.GetChooseFilesPage()->GetFileList();
}

// Takes the loader's messages from the list window's queue until `count` came or 30 s passed; how many came.
size_t TakeMessages(HWND list, size_t count)
{
    size_t taken = 0;
    const ULONGLONG start = ::GetTickCount64();
    while (taken < count && ::GetTickCount64() - start < 30000) {
        MSG message;
        if (::PeekMessageW(&message, list, cBatchListView::kThumbnailMessage, cBatchListView::kThumbnailMessage,
                           PM_REMOVE)) {
            EXPECT_EQ(message.wParam, 0u);
            EXPECT_EQ(message.lParam, 0);
            ++taken;
            continue;
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_POSTMESSAGE);
    }
    return taken;
}

}  // namespace

// The choose-files page's list owns a loader with the 160 x 160 box, the program's factory and the list as its
// owner; the factory sets the cache limit to 64 MiB / (72 x 72 x 4). The loader is never started: rows keep the
// system's icons.
TEST(AppThumbnailList, LoaderAndCacheOfTheChooseFilesList)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        cBatchListView& list = InputList(frame);
        const cThumbnailLoadThread* loader = list.GetThumbnailLoader();
        ASSERT_NE(loader, nullptr);
        EXPECT_EQ(loader->GetBoxWidth(), 160);
        EXPECT_EQ(loader->GetBoxHeight(), 160);
        ASSERT_NE(list.GetFactory(), nullptr);
        EXPECT_EQ(loader->GetFactory(), list.GetFactory());
        EXPECT_NE(loader->GetOwner(), nullptr);
        EXPECT_EQ(loader->GetMessageId(), cBatchListView::kThumbnailMessage);
        EXPECT_FALSE(loader->HasThread());
        EXPECT_EQ(list.GetCacheLimit(), 3236);
        EXPECT_EQ(list.GetThumbnailCacheCount(), 0);
    }});
    EXPECT_EQ(code, 0);

    // A list without a factory keeps the limit 1.
    cBatchListView list;
    EXPECT_EQ(list.GetCacheLimit(), 1);
    EXPECT_EQ(list.GetThumbnailLoader()->GetFactory(), nullptr);
}

namespace {

// Lays the thumbnails side by side on the skin's window colour, each centred in a framed 160 x 160 cell; a request
// without a thumbnail leaves its cell empty.
Painter::cPicture MakeSheet(const std::vector<cThumbnailLoadThread::cResult>& results, const Skin::cSkin& skin)
{
    constexpr int32_t kCell = 160, kGap = 8;
    Painter::cPicture sheet;
    sheet.Create32(int32_t(results.size()) * (kCell + kGap) + kGap, kCell + 2 * kGap);
    sheet.Fill(skin.Color(Skin::cColorSet::WindowBack) | 0xFF000000u);
    for (size_t i = 0; i < results.size(); ++i) {
        const int32_t left = kGap + int32_t(i) * (kCell + kGap);
        const uint32_t frame = skin.Color(Skin::cColorSet::Shadow) | 0xFF000000u;
        sheet.HLine(left - 1, kGap - 1, left + kCell + 1, frame);
        sheet.HLine(left - 1, kGap + kCell, left + kCell + 1, frame);
        sheet.VLine(left - 1, kGap - 1, kGap + kCell + 1, frame);
        sheet.VLine(left + kCell, kGap - 1, kGap + kCell + 1, frame);
        if (const Painter::cPicture* thumbnail = results[i].thumbnail.get())
            sheet.Composite(left + (kCell - thumbnail->GetWidth()) / 2, kGap + (kCell - thumbnail->GetHeight()) / 2,
                            *thumbnail, thumbnail->GetRect());
    }
    return sheet;
}

}  // namespace

// Started by the test on the listed files, the loader posts one message per result to the list's window; the files
// are read as the native loader reads them (the checkerboard in the skin's colours and cell size behind alpha).
// With the system's shell folder set, the shell is asked first; what it does not extract is read. The sheet of the
// results is the gallery "thumbnails".
TEST(AppThumbnailList, ResultsArePostedToTheListWindow)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    KwTest::cTestFolder folder;
    const std::vector<std::u16string> names = {u"wide alpha.png", u"tall.png", u"\uC791\uC740 \uADF8\uB9BC.bmp",
                                               u"photo.jpg", u"broken.jpg"};
    std::vector<std::u16string> paths;
    for (const auto& name : names)
        paths.push_back(folder.Join(name));
    ASSERT_TRUE(WorkerTest::WritePicture(paths[0], MakeHalfTransparent(300, 150)));
    ASSERT_TRUE(WorkerTest::WritePicture(paths[1], WorkerTest::MakeGradient(150, 300)));
    const Painter::cPicture small = WorkerTest::MakeGradient(100, 50);
    ASSERT_TRUE(WorkerTest::WritePicture(paths[2], small));
    ASSERT_TRUE(WorkerTest::WritePicture(paths[3], WorkerTest::MakeGradient(640, 480)));
    ASSERT_TRUE(KwTest::WriteBytes(paths[4], {'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'}));

    std::vector<cThumbnailLoadThread::cResult> fromFiles, fromShell;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        cBatchListView& list = InputList(frame);
        for (const auto& path : paths)
            list.AddFile(path.c_str());
        cThumbnailLoadThread& loader = *list.GetThumbnailLoader();
        for (const auto& path : paths)
            ASSERT_TRUE(loader.AddRequest(path.c_str()));
        loader.Start();
        ASSERT_EQ(TakeMessages(list.GetHandle(), paths.size()), paths.size());
        fromFiles = TakeAll(loader);

        // The shell first: the loader holds its own reference to the folder.
        IShellFolder* shell = ShellFolderOf(folder.Text());
        ASSERT_NE(shell, nullptr);
        loader.SetShellFolder(shell);
        shell->Release();
        for (size_t i = 0; i < paths.size(); ++i)
            ASSERT_TRUE(loader.AddRequest(paths[i].c_str(), ItemOf(shell, names[i])));
        loader.Start();
        ASSERT_EQ(TakeMessages(list.GetHandle(), paths.size()), paths.size());
        fromShell = TakeAll(loader);

        const Skin::cSkin* skin = list.GetSkin();
        ASSERT_NE(skin, nullptr);
        PainterTest::DumpPng("thumbnails", MakeSheet(fromFiles, *skin));

        // The wide picture with alpha: opaque pixels as they were, the skin's checkerboard behind the others.
        ASSERT_EQ(fromFiles.size(), paths.size());
        ASSERT_TRUE(fromFiles[0].thumbnail);
        const Painter::cPicture& wide = *fromFiles[0].thumbnail;
        ASSERT_EQ(wide.GetWidth(), 160);
        ASSERT_EQ(wide.GetHeight(), 80);
        const uint32_t checker1 = skin->Color(Skin::cColorSet::Checker1);
        const uint32_t checker2 = skin->Color(Skin::cColorSet::Checker2);
        const int32_t cellWidth = std::max(1, skin->checkerCellWidth);
        const int32_t cellHeight = std::max(1, skin->checkerCellHeight);
        for (int32_t y = 0; y < 56; ++y) {
            for (int32_t x = 0; x < 78; ++x)
                ASSERT_EQ(PixelAt(wide, x, y), 0xFF00C000u) << x << "," << y;
            for (int32_t x = 82; x < 160; ++x)
                ASSERT_EQ(PixelAt(wide, x, y), ((x / cellWidth) ^ (y / cellHeight)) & 1 ? checker2 : checker1)
                    << x << "," << y;
        }
    }});
    EXPECT_EQ(code, 0);

    ASSERT_EQ(fromFiles.size(), paths.size());
    ASSERT_EQ(fromShell.size(), paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(std::u16string(fromFiles[i].path.GetText()), paths[i]);
        EXPECT_EQ(std::u16string(fromShell[i].path.GetText()), paths[i]);
    }
    ASSERT_TRUE(fromFiles[1].thumbnail);
    EXPECT_EQ(fromFiles[1].thumbnail->GetWidth(), 80);
    EXPECT_EQ(fromFiles[1].thumbnail->GetHeight(), 160);
    ASSERT_TRUE(fromFiles[2].thumbnail);
    EXPECT_TRUE(PainterTest::SamePixels(small, *fromFiles[2].thumbnail));
    ASSERT_TRUE(fromFiles[3].thumbnail);
    EXPECT_EQ(fromFiles[3].thumbnail->GetWidth(), 160);
    EXPECT_EQ(fromFiles[3].thumbnail->GetHeight(), 120);
    EXPECT_FALSE(fromFiles[4].thumbnail);
    // Wine's shell folders give no image extractor: every file is read, with the same pixels as without a shell.
    for (size_t i = 0; i < paths.size(); ++i) {
        ASSERT_EQ(bool(fromShell[i].thumbnail), bool(fromFiles[i].thumbnail)) << i;
        if (fromFiles[i].thumbnail) {
            EXPECT_TRUE(PainterTest::SamePixels(*fromFiles[i].thumbnail, *fromShell[i].thumbnail)) << i;
        }
    }
}

// Closing the program while the list's loader works through a long queue: the list's window stops the loader
// after the file in hand before its rows go, and the program exits 0.
TEST(AppThumbnailList, ClosingWhileTheLoaderWorksExitsZero)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    KwTest::cTestFolder folder;
    const std::u16string path = folder.Join(u"large.png");
    ASSERT_TRUE(WorkerTest::WritePicture(path, WorkerTest::MakeGradient(1600, 1200)));
    size_t waiting = 0;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        cBatchListView& list = InputList(frame);
        list.AddFile(path.c_str());
        cThumbnailLoadThread& loader = *list.GetThumbnailLoader();
        for (int i = 0; i < 500; ++i)
            ASSERT_TRUE(loader.AddRequest(path.c_str()));
        loader.Start();
        ASSERT_EQ(TakeMessages(list.GetHandle(), 1), 1u);
        waiting = loader.GetRequestCount();
    }});
    EXPECT_EQ(code, 0);
    EXPECT_GT(waiting, 0u);
}
