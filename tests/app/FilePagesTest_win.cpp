// The choose-files and convert pages in the running program: adding through the file dialog, duplicates, removal,
// drops and open requests; a batch run through Start, Pause, Resume and Stop, and a Stop clicked while a pause
// waits; closing during a run; both lists scrolling to their last rows; opening the output folders; galleries.
#include "app/AnyFileDropTarget_win.h"
#include "app/BatchListView_win.h"
#include "app/ChooseFilesPage_win.h"
#include "app/ConvertPage_win.h"
#include "app/KWApp_win.h"
#include "app/MainFrame_win.h"
#include "base/FileTestFolder.h"
#include "base/IdNamesIds.h"
#include "batch/WorkerTestFiles.h"
#include "painter/TestPictures.h"
#include "tests/app/AppScenario_win.h"
#include "tests/uitest/FakeData_win.h"
#include "tests/uitest/UiTest.h"
#include "window/FileDialog_win.h"
#include "window/LanguageText.h"
#include "window/UrlOpener_win.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using WorkerTest::cFilterGate;

// Rows whose column has no text, such as results not yet written, read as empty strings so they
// compare equal to u"".
std::vector<std::u16string> Rows(cBatchListView& list, int32_t column = 0)
{
    std::vector<std::u16string> rows;
    for (int32_t i = 0; i < list.GetItemCount(); ++i) {
        const Container::cWideString* text = list.GetItem(i)->GetColumnText(column);
        rows.emplace_back(text != nullptr ? text->GetText() : u"");
    }
    return rows;
}

// Walks GetNextSelected from -1 until it returns a negative index, collecting the selected rows in
// order.
std::vector<int32_t> Selected(cBatchListView& list)
{
    std::vector<int32_t> rows;
    for (int32_t i = list.GetNextSelected(-1); i >= 0; i = list.GetNextSelected(i))
        rows.push_back(i);
    return rows;
}

// Sends the same WM_COMMAND a button's click would send, but with no control handle, so the page
// has to act on the id alone.
void Click(Window::cWindow& page, int32_t id)
{
    ::SendMessageW(page.GetHandle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

// An Explorer multi-selection result written into the dialog's buffer.
void WriteResult(OPENFILENAMEW& record, const std::u16string& result)
{
    // The copy writes no terminator of its own, so each result string carries its own closing NULs
    // and must fit strictly inside nMaxFile.
    ASSERT_LT(result.size(), size_t(record.nMaxFile));
    std::memcpy(record.lpstrFile, result.data(), result.size() * sizeof(char16_t));
}

std::u16string StartText(cConvertPage& page)
{
    return WindowText(page.GetStartButton().GetHandle());
}

// The window's own visibility (its page may be hidden).
bool Visible(Window::cWindow& window)
{
    // Reads the WS_VISIBLE bit itself; IsWindowVisible would also report false whenever the page
    // or another parent is hidden.
    return (::GetWindowLongPtrW(window.GetHandle(), GWL_STYLE) & WS_VISIBLE) != 0;
}

// The gate the thread timer releases, and what the Start button read when it did.
std::shared_ptr<cFilterGate> gTimerGate;
// A thread timer's callback gets only the timer id, so the gate and page it works on are passed
// through these globals.
cConvertPage* gTimerPage = nullptr;
std::u16string gTextAtRelease;

// Kills the timer first so that it fires once. It reads the Start button before releasing the
// gate, so the recorded text is what the button showed while the pause still waited.
void CALLBACK ReleaseGate(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    if (gTimerPage != nullptr)
        gTextAtRelease = StartText(*gTimerPage);
    if (gTimerGate)
        gTimerGate->Release();
}

// Releases the gate from a timer that the wait for the pause dispatches.
void ReleaseSoon(const std::shared_ptr<cFilterGate>& gate, cConvertPage* page)
{
    // gTextAtRelease is cleared so that a timer that never fires leaves it empty instead of
    // holding an earlier run's text.
    gTimerGate = gate;
    gTimerPage = page;
    gTextAtRelease.clear();
    ::SetTimer(nullptr, 0, 20, ReleaseGate);
}

// A code-unit copy, which keeps UTF-16 text such as Hangul names intact because wchar_t is 16 bits
// on Windows.
std::wstring ToWide(const std::u16string& text)
{
    return std::wstring(text.begin(), text.end());
}

std::u16string Native(const std::filesystem::path& path)
{
    return path.u16string();
}

}  // namespace

TEST(AppChooseFiles, AddRemoveDropAndOpenRequest)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    KwTest::cTestFolder folder;
    // README has no extension, x.JPG has an upper-case one, and y.txt is not a picture. The folder
    // created next is named sub.jpg, so a drop must reject it even though its extension is
    // accepted.
    for (const char16_t* name : {u"a.jpg", u"b.png", u"c.jpg", u"README", u"x.JPG", u"y.txt", u"z.bmp"})
        ASSERT_TRUE(KwTest::WriteBytes(folder.Join(name), {1}));
    std::filesystem::create_directory(folder.Path() / "sub.jpg");
    const std::u16string dir = folder.Text();
    int32_t dialogs = 0;
    // Stands in for the open dialog. The first call returns a multi-selection in the order c, a,
    // b, and the second returns the single file README.
    Window::cFileDialog::SetResultHook([&](OPENFILENAMEW& record, bool open) {
        EXPECT_TRUE(open);
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(record.lpstrDefExt)), u"tqv");
        EXPECT_NE(record.Flags & OFN_ALLOWMULTISELECT, 0u);
        using namespace std::string_literals;
        if (dialogs++ == 0)
            WriteResult(record, dir + u'\0' + u"c.jpg"s + u'\0' + u"a.jpg"s + u'\0' + u"b.png"s + u'\0' + u'\0');
        else
            WriteResult(record, folder.Join(u"README") + u'\0' + u'\0');
        return true;
    });
    std::vector<std::u16string> afterAdd, afterSecondAdd, afterTwice, afterRemove, afterDrop, afterOpen;
    std::vector<int32_t> selectedAfterAdd, selectedAfterDrop;
    std::u16string sourceAfterAdd, jobSourceAfterAdd, sourceAfterRemove, sourceAfterDrop;
    int32_t indexAfterAdd = -1;
    DWORD txtFirst = 99, jpgFirst = 99;
    bool introShown = false, firstPageCurrent = false, opened = false;
    const int32_t code = RunProgram(
        u"/nosplash", {[&](cMainFrame& frame) {
            cChooseFilesPage* page = frame.GetChooseFilesPage();
            ASSERT_NE(page, nullptr);
            cBatchListView& list = page->GetFileList();
            // After the first add the rows are sorted by path, and row 2 (c.jpg) is selected and
            // becomes both the frame's and the job's preview source, with exampleIndex 2.
            Click(*page, IDC_FILE_ADD);
            afterAdd = Rows(list);
            selectedAfterAdd = Selected(list);
            sourceAfterAdd = frame.GetPreviewSource().GetText();
            jobSourceAfterAdd = frame.GetJob().previewSource.GetText();
            indexAfterAdd = frame.GetJob().exampleIndex;
            // A single file without extension.
            Click(*page, IDC_FILE_ADD);
            afterSecondAdd = Rows(list);
            // The same path again adds nothing; another case is another row.
            list.AddPath(folder.Join(u"a.jpg").c_str());
            std::u16string upper = folder.Join(u"A.jpg");
            // The sort ignores case, so the order of a.jpg and A.jpg is not fixed; the checks only
            // require them to be two different rows ahead of the rest.
            list.AddPath(upper.c_str());
            afterTwice = Rows(list);
            // Remove the first two rows.
            list.DeselectAll();
            // The flags are set directly, bypassing the control's selection handling, so that
            // Remove sees exactly rows 0 and 1 as selected.
            list.GetItem(0)->flags |= Window::ListBoxItemFlag::kSelected;
            list.GetItem(1)->flags |= Window::ListBoxItemFlag::kSelected;
            // c.jpg is made the preview source before the removal; it is not among the removed
            // rows, so it is expected to stay the source.
            frame.SetPreviewSource(folder.Join(u"c.jpg").c_str());
            Click(*page, IDC_FILE_REMOVE);
            afterRemove = Rows(list);
            sourceAfterRemove = frame.GetPreviewSource().GetText();
            // A drop: only the picture is taken; the last row becomes the source.
            ASSERT_NE(list.GetDropTarget(), nullptr);
            // Of z.bmp, y.txt and the folder sub.jpg only z.bmp is added. It sorts last, becomes
            // row 3 and is selected.
            UiTest::cFakeData drop({ToWide(folder.Join(u"z.bmp")), ToWide(folder.Join(u"y.txt")),
                                    ToWide(folder.Join(u"sub.jpg"))},
                                   false);
            DWORD effect = DROPEFFECT_COPY;
            list.GetDropTarget()->Drop(&drop, 0, POINTL{0, 0}, &effect);
            afterDrop = Rows(list);
            selectedAfterDrop = Selected(list);
            sourceAfterDrop = frame.GetPreviewSource().GetText();
            // DragEnter decides the effect by the first name: text first gives DROPEFFECT_NONE, a
            // picture first gives DROPEFFECT_COPY.
            UiTest::cFakeData textFirst({ToWide(folder.Join(u"y.txt")), ToWide(folder.Join(u"x.JPG"))}, false);
            list.GetDropTarget()->DragEnter(&textFirst, 0, POINTL{0, 0}, &txtFirst);
            UiTest::cFakeData pictureFirst({ToWide(folder.Join(u"x.JPG")), ToWide(folder.Join(u"y.txt"))}, false);
            list.GetDropTarget()->DragEnter(&pictureFirst, 0, POINTL{0, 0}, &jpgFirst);
            // Ends the drag begun by the last DragEnter so that no drag state is left behind.
            list.GetDropTarget()->DragLeave();
            // An open request: the path joins the list and the first page is current; the start panel stays.
            frame.GetPages().SetCurrentPage(frame.GetPages().GetPage(3));
            // An upper-case OPEN is accepted too. x.JPG is inserted in sort order between README
            // and z.bmp, while page 3 had been current.
            opened = frame.OnOpenRequest(Container::cWideString(
                (u"[OPEN(\"" + folder.Join(u"x.JPG") + u"\")]").c_str()));
            afterOpen = Rows(list);
            firstPageCurrent = frame.GetPages().GetCurrentPage() == page;
            introShown = Visible(frame.GetIntro());
        }});
    // Cleared after the run so that later tests reach the real dialog again.
    Window::cFileDialog::SetResultHook(nullptr);
    EXPECT_EQ(code, 0);
    const auto at = [&](const char16_t* name) { return folder.Join(name); };
    EXPECT_EQ(afterAdd, (std::vector<std::u16string>{at(u"a.jpg"), at(u"b.png"), at(u"c.jpg")}));
    EXPECT_EQ(selectedAfterAdd, std::vector<int32_t>{2});
    EXPECT_EQ(sourceAfterAdd, at(u"c.jpg"));
    EXPECT_EQ(jobSourceAfterAdd, at(u"c.jpg"));
    EXPECT_EQ(indexAfterAdd, 2);
    // The list sorts by path without case.
    EXPECT_EQ(afterSecondAdd, (std::vector<std::u16string>{at(u"a.jpg"), at(u"b.png"), at(u"c.jpg"), at(u"README")}));
    ASSERT_EQ(afterTwice.size(), 5u);
    EXPECT_EQ(std::vector<std::u16string>(afterTwice.begin() + 2, afterTwice.end()),
              (std::vector<std::u16string>{at(u"b.png"), at(u"c.jpg"), at(u"README")}));
    EXPECT_NE(afterTwice[0], afterTwice[1]);
    EXPECT_EQ(afterRemove, (std::vector<std::u16string>{at(u"b.png"), at(u"c.jpg"), at(u"README")}));
    EXPECT_EQ(sourceAfterRemove, at(u"c.jpg"));
    EXPECT_EQ(afterDrop, (std::vector<std::u16string>{at(u"b.png"), at(u"c.jpg"), at(u"README"), at(u"z.bmp")}));
    EXPECT_EQ(selectedAfterDrop, std::vector<int32_t>{3});
    EXPECT_EQ(sourceAfterDrop, at(u"z.bmp"));
    EXPECT_EQ(txtFirst, DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(jpgFirst, DWORD(DROPEFFECT_COPY));
    EXPECT_TRUE(opened);
    EXPECT_EQ(afterOpen, (std::vector<std::u16string>{at(u"b.png"), at(u"c.jpg"), at(u"README"), at(u"x.JPG"),
                                                      at(u"z.bmp")}));
    EXPECT_TRUE(firstPageCurrent);
    EXPECT_TRUE(introShown);
}

namespace {

struct cListFacts {
    int32_t id = 0;
    bool staticEdge = false;
    uint32_t listBits = 0;
    std::vector<std::u16string> titles;
    std::vector<int32_t> widths;
    bool dropTarget = false;
};

// listBits keeps only the low 16 style bits, the control-specific part of the style.
cListFacts FactsOf(cBatchListView& list)
{
    cListFacts facts;
    facts.id = ::GetDlgCtrlID(list.GetHandle());
    facts.staticEdge = (::GetWindowLongPtrW(list.GetHandle(), GWL_EXSTYLE) & WS_EX_STATICEDGE) != 0;
    facts.listBits = uint32_t(::GetWindowLongPtrW(list.GetHandle(), GWL_STYLE)) & 0xFFFFu;
    for (int32_t i = 0; i < list.GetHeader().GetColumnCount(); ++i) {
        facts.titles.emplace_back(list.GetHeader().GetColumn(i)->text.GetText());
        facts.widths.push_back(list.GetHeader().GetColumn(i)->width);
    }
    facts.dropTarget = list.GetDropTarget() != nullptr;
    return facts;
}

}  // namespace

TEST(AppFilePages, ControlsOfBothPages)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    cListFacts input, result;
    bool viewButtonsHidden = false, stopHidden = false, openHidden = false, listHasTip = false;
    int32_t imageWidth = 0, itemWidth = 0;
    std::u16string start, stop, open, add, remove;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        cChooseFilesPage& choose = *frame.GetChooseFilesPage();
        cConvertPage& convert = *frame.GetConvertPage();
        input = FactsOf(choose.GetFileList());
        result = FactsOf(convert.GetResultList());
        viewButtonsHidden = true;
        // All four view buttons must exist (non-null handles) and yet be hidden.
        for (int32_t i = 0; i < 4; ++i)
            viewButtonsHidden = viewButtonsHidden && choose.GetViewButton(i).GetHandle() != nullptr &&
                                !Visible(choose.GetViewButton(i));
        stopHidden = !Visible(convert.GetStopButton());
        openHidden = !Visible(convert.GetOpenFolderButton());
        imageWidth = choose.GetFileList().GetCurrentSizes().imageWidth;
        itemWidth = choose.GetFileList().GetBaseSizes().itemWidth;
        start = StartText(convert);
        stop = WindowText(convert.GetStopButton().GetHandle());
        open = WindowText(convert.GetOpenFolderButton().GetHandle());
        add = WindowText(choose.GetAddButton().GetHandle());
        remove = WindowText(choose.GetRemoveButton().GetHandle());
        // Enumerates the frame's tooltip tools and looks for any one registered for the file
        // list's window.
        HWND tip = frame.toolTip.GetHandle();
        const LRESULT count = ::SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            TOOLINFOW info{};
            info.cbSize = sizeof(info);
            if (::SendMessageW(tip, TTM_ENUMTOOLSW, WPARAM(i), reinterpret_cast<LPARAM>(&info)) &&
                info.hwnd == choose.GetFileList().GetHandle())
                listHasTip = true;
        }
    }});
    EXPECT_EQ(code, 0);
    // Each list is a child of its own page, so both lists carry the same id 41091.
    EXPECT_EQ(input.id, 41091);
    EXPECT_TRUE(input.staticEdge);
    EXPECT_EQ(input.listBits, 0xA03u);
    EXPECT_EQ(input.titles, (std::vector<std::u16string>{u"Path", u"Name", u"Extent"}));
    EXPECT_EQ(input.widths, (std::vector<int32_t>{300, 120, 45}));
    EXPECT_TRUE(input.dropTarget);
    EXPECT_EQ(result.id, 41091);
    EXPECT_TRUE(result.staticEdge);
    EXPECT_EQ(result.listBits, 0xA03u);
    EXPECT_EQ(result.titles, (std::vector<std::u16string>{u"Path", u"Name", u"Extent", u"Result", u"New Name"}));
    // The result list repeats the input list's three columns and adds Result and New Name.
    EXPECT_EQ(result.widths, (std::vector<int32_t>{300, 120, 45, 60, 120}));
    EXPECT_FALSE(result.dropTarget);
    EXPECT_TRUE(viewButtonsHidden);
    EXPECT_TRUE(stopHidden);
    EXPECT_TRUE(openHidden);
    // The current image width and the base item width are read from different size sets: 128
    // against 80.
    EXPECT_EQ(imageWidth, 128);
    EXPECT_EQ(itemWidth, 80);
    EXPECT_EQ(start, u"Start");
    EXPECT_EQ(stop, u"Stop");
    EXPECT_EQ(open, u"Open File Location");
    EXPECT_EQ(add, u"&Add...");
    EXPECT_EQ(remove, u"Remove");
    EXPECT_TRUE(listHasTip);
}

namespace {

// Six inputs: five pictures (one with a Hangul name) and a file that no reader takes.
std::vector<std::u16string> MakeRunInputs(const KwTest::cTestFolder& folder)
{
    std::vector<std::u16string> paths;
    const struct {
        const char16_t* name;
        int32_t width, height;
    } pictures[] = {{u"p1.bmp", 40, 20}, {u"p2.png", 30, 30}, {u"사진.bmp", 20, 40}, {u"p4.tga", 16, 8},
                    {u"p5.bmp", 12, 48}};
    for (const auto& p : pictures) {
        paths.push_back(folder.Join(p.name));
        EXPECT_TRUE(WorkerTest::WritePicture(paths.back(), WorkerTest::MakeGradient(p.width, p.height)));
    }
    paths.push_back(folder.Join(u"broken.jpg"));
    // Plain ASCII bytes with a .jpg name, so no reader accepts the file and its row gets "False".
    EXPECT_TRUE(KwTest::WriteBytes(paths.back(), {'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'}));
    return paths;
}

// The job of the runs: the longer side becomes 24, the outputs keep the source's name and go into the sub-folder.
void RunJob(cBatchSettings& job, const char16_t* subFolder)
{
    // Reset comes first so that each run starts from the defaults before these changes.
    job.Reset();
    // Slot 0 takes the source name, so an output is named after its input (p1.bmp gives p1.bmp).
    job.slotKinds[0] = cBatchSettings::kSlotSourceName;
    job.subFolder.Assign(subFolder);
    // The longer side becomes 24 and the other side keeps the ratio: p1's 40 by 20 becomes 24 by
    // 12, and the Hangul file's 20 by 40 becomes 12 by 24.
    job.resizeMode = cBatchSettings::kResizeLongerSide;
    job.width = 24;
}

void SetInputs(cMainFrame& frame, const std::vector<std::u16string>& paths)
{
    cBatchListView& list = frame.GetChooseFilesPage()->GetFileList();
    // Clears the list first, because AddFile appends and earlier runs may have left rows.
    list.DeleteAllItems();
    for (const std::u16string& path : paths)
        list.AddFile(path.c_str());
}

// Pumps until the Start button offers a new run again.
bool RunEnds(cConvertPage& page)
{
    // Compares against the text of the current language, so the check holds in any language.
    const std::u16string start = Window::LanguageText(cBatchRunControl::kStartText);
    return UiTest::PumpUntil([&] { return StartText(page) == start; }, 60000);
}

// A run into the sub-folder held inside the file that the holdAt-th image step belongs to, then paused there by a
// press of Start (a timer releases the file while the press waits). False when the run was not held.
bool PauseInside(cMainFrame& frame, int32_t holdAt, const char16_t* subFolder)
{
    cConvertPage& page = *frame.GetConvertPage();
    RunJob(frame.GetJob(), subFolder);
    // The gate holds the worker inside the holdAt-th image step. WaitEntered returns once that
    // step is reached, and false if it never is.
    auto gate = std::make_shared<cFilterGate>(holdAt);
    WorkerTest::AddGate(frame.GetJob(), gate);
    Click(page, IDC_START);
    if (!gate->WaitEntered())
        return false;
    ReleaseSoon(gate, &page);
    // This second press of Start pauses and waits for the held file to end; the timer set just
    // before fires during that wait and releases the file.
    Click(page, IDC_START);
    return true;
}

int32_t DoneRows(cBatchListView& list)
{
    int32_t done = 0;
    // Column 3 is Result; a row counts as done once it shows any text there.
    for (const std::u16string& result : Rows(list, 3))
        done += result.empty() ? 0 : 1;
    return done;
}

}  // namespace

TEST(AppConvert, RunPauseResumeStop)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    KwTest::cTestFolder folder;
    const std::vector<std::u16string> inputs = MakeRunInputs(folder);
    std::u16string atStart, atPauseRelease, whilePaused, afterRetranslate, afterStop, deletedResult;
    bool stopAtStart = false, stopAfterRun = true, stopAfterStop = true, ended = false, resumedEnded = false;
    bool emptyEnded = false, deletedEnded = false, threadAfterStop = true;
    int32_t maximum = 0, doneWhenPaused = 0, writtenWhenPaused = -1, writtenAfterStop = -2;
    std::vector<std::u16string> results, names, resumedResults;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        cConvertPage& page = *frame.GetConvertPage();
        cBatchListView& results_ = page.GetResultList();
        RunJob(frame.GetJob(), u"New");
        SetInputs(frame, inputs);
        Click(page, IDC_START);
        atStart = StartText(page);
        stopAtStart = Visible(page.GetStopButton());
        // The progress maximum is the number of listed files, 6, counting broken.jpg.
        maximum = page.GetProgress().maximum;
        ended = RunEnds(page);
        stopAfterRun = Visible(page.GetStopButton());
        // Column 3 holds True or False and column 4 the new name, which stays empty for the failed
        // broken.jpg.
        results = Rows(results_, 3);
        names = Rows(results_, 4);

        // Held inside the third file: the pause reads "Resume" at once and ends after that file.
        ASSERT_TRUE(PauseInside(frame, 3, u"Paused"));
        atPauseRelease = gTextAtRelease;
        whilePaused = StartText(page);
        // Lets row updates already posted arrive before the rows are counted.
        UiTest::PumpPending();
        doneWhenPaused = DoneRows(results_);
        // Retranslating every window must keep the paused text instead of resetting the button to
        // Start.
        Window::RetranslateTree(frame.GetHandle());
        afterRetranslate = StartText(page);
        // Resuming finishes the remaining files, and the results must equal those of the
        // uninterrupted run.
        Click(page, IDC_START);
        resumedEnded = RunEnds(page);
        resumedResults = Rows(results_, 3);

        // Stop while paused writes nothing more.
        ASSERT_TRUE(PauseInside(frame, 2, u"Stopped"));
        UiTest::PumpPending();
        // Counted before and after Stop; equal counts show the Stop wrote nothing further.
        writtenWhenPaused = int32_t(WorkerTest::FolderNames(folder.Path() / "Stopped").size());
        Click(page, IDC_STOP);
        afterStop = StartText(page);
        stopAfterStop = Visible(page.GetStopButton());
        // After Stop the batch thread must be gone, not just paused.
        threadAfterStop = frame.GetBatchThread().HasThread();
        UiTest::PumpPending();
        writtenAfterStop = int32_t(WorkerTest::FolderNames(folder.Path() / "Stopped").size());

        // A listed file deleted before Start still gets its row, and "False".
        const std::u16string gone = folder.Join(u"gone.bmp");
        ASSERT_TRUE(WorkerTest::WritePicture(gone, WorkerTest::MakeGradient(4, 4)));
        SetInputs(frame, {gone});
        // Deleted after it was listed, so the row exists but the run cannot read the file.
        std::filesystem::remove(folder.Path() / "gone.bmp");
        RunJob(frame.GetJob(), u"New");
        Click(page, IDC_START);
        deletedEnded = RunEnds(page);
        // An empty result list gives "-" so that the check fails instead of indexing past the end.
        deletedResult = Rows(results_, 3).empty() ? u"-" : Rows(results_, 3)[0];

        // An empty list ends at once.
        SetInputs(frame, {});
        Click(page, IDC_START);
        emptyEnded = RunEnds(page);
    }});
    // Drops the global's share of the gate so it does not outlive the test.
    gTimerGate.reset();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(atStart, u"Pause");
    EXPECT_TRUE(stopAtStart);
    EXPECT_EQ(maximum, 6);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(stopAfterRun);
    // Rows by path: broken.jpg, p1.bmp, p2.png, p4.tga, p5.bmp, 사진.bmp.
    EXPECT_EQ(results, (std::vector<std::u16string>{u"False", u"True", u"True", u"True", u"True", u"True"}));
    EXPECT_EQ(names, (std::vector<std::u16string>{u"", u"p1.bmp", u"p2.png", u"p4.tga", u"p5.bmp", u"사진.bmp"}));
    const Painter::cPicture p1 = WorkerTest::ReadPicture(Native(folder.Path() / "New" / "p1.bmp"));
    EXPECT_EQ(p1.GetWidth(), 24);
    EXPECT_EQ(p1.GetHeight(), 12);
    const Painter::cPicture hangul = WorkerTest::ReadPicture(folder.Join(u"New") + u"\\사진.bmp");
    EXPECT_EQ(hangul.GetWidth(), 12);
    EXPECT_EQ(hangul.GetHeight(), 24);

    EXPECT_EQ(atPauseRelease, u"Resume");
    EXPECT_EQ(whilePaused, u"Resume");
    // broken.jpg ends before any image step; p1, p2 and the held p4 are done.
    EXPECT_EQ(doneWhenPaused, 4);
    EXPECT_EQ(afterRetranslate, u"Resume");
    EXPECT_TRUE(resumedEnded);
    EXPECT_EQ(resumedResults, results);

    EXPECT_EQ(afterStop, u"Start");
    EXPECT_FALSE(stopAfterStop);
    EXPECT_FALSE(threadAfterStop);
    EXPECT_EQ(writtenWhenPaused, writtenAfterStop);
    EXPECT_EQ(writtenWhenPaused, 2);  // p1.bmp, and p2.png that the pause waited for

    EXPECT_TRUE(deletedEnded);
    EXPECT_EQ(deletedResult, u"False");
    EXPECT_TRUE(emptyEnded);
}

TEST(AppConvert, CloseDuringAHeldRunStopsAfterTheFile)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    KwTest::cTestFolder folder;
    const std::vector<std::u16string> inputs = MakeRunInputs(folder);
    // Holds the second image step, p2.png.
    auto gate = std::make_shared<cFilterGate>(2);
    bool held = false;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        RunJob(frame.GetJob(), u"New");
        WorkerTest::AddGate(frame.GetJob(), gate);
        SetInputs(frame, inputs);
        Click(*frame.GetConvertPage(), IDC_START);
        // After the scenario returns, the timer is dispatched by the wait that closes the program;
        // gTimerPage is null, so ReleaseGate records no text.
        held = gate->WaitEntered();
        // Released by a timer that the close's wait for the worker dispatches.
        gTimerGate = gate;
        gTimerPage = nullptr;
        ::SetTimer(nullptr, 0, 300, ReleaseGate);
    }});
    gTimerGate.reset();
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(held);
    // Only finished outputs: no temporary file is left, nothing after the held file was written.
    const std::vector<std::u16string> written = WorkerTest::FolderNames(folder.Path() / "New");
    // p1.bmp was done and p2.png, the held file, was allowed to end; p4.tga and later files were
    // never written.
    EXPECT_EQ(written, (std::vector<std::u16string>{u"p1.bmp", u"p2.png"}));
}

namespace {

HWND gClosedFrame = nullptr;
bool gAliveAtRelease = false;

// WM_CLOSE is posted, not sent, so it waits in the queue until a loop dispatches it.
void CALLBACK CloseFrame(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    ::PostMessageW(gClosedFrame, WM_CLOSE, 0, 0);
}

void CALLBACK ReleaseAfterClose(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    // Taken 200 ms in, well after the close was posted at 20 ms. A frame that still exists shows
    // that the pause's wait did not handle the close.
    gAliveAtRelease = ::IsWindow(gClosedFrame) != 0;
    gTimerGate->Release();
}

}  // namespace

TEST(AppConvert, CloseWhilePauseWaitsTakesEffectAfterTheWait)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    KwTest::cTestFolder folder;
    const std::vector<std::u16string> inputs = MakeRunInputs(folder);
    auto gate = std::make_shared<cFilterGate>(2);
    bool closeQueued = false;
    std::u16string afterWait;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        cConvertPage& page = *frame.GetConvertPage();
        RunJob(frame.GetJob(), u"New");
        WorkerTest::AddGate(frame.GetJob(), gate);
        SetInputs(frame, inputs);
        Click(page, IDC_START);
        ASSERT_TRUE(gate->WaitEntered());
        gClosedFrame = frame.GetHandle();
        gTimerGate = gate;
        ::SetTimer(nullptr, 0, 20, CloseFrame);
        ::SetTimer(nullptr, 0, 200, ReleaseAfterClose);
        Click(page, IDC_START);
        afterWait = StartText(page);
        MSG message;
        // PM_NOREMOVE leaves WM_CLOSE in place; finding it shows the close is still queued, to be
        // handled after the wait ends.
        closeQueued = ::PeekMessageW(&message, frame.GetHandle(), WM_CLOSE, WM_CLOSE, PM_NOREMOVE) != 0;
    }});
    gTimerGate.reset();
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(gAliveAtRelease);
    EXPECT_EQ(afterWait, u"Resume");
    EXPECT_TRUE(closeQueued);
}

namespace {

// Clicks Stop on the page the wait for the pause dispatches this timer in, notes the Start button's text, then
// lets the held file end.
void CALLBACK StopThenRelease(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    // Stop is clicked while the pause is still waiting; the Start text is read after the click but
    // before the release.
    Click(*gTimerPage, IDC_STOP);
    gTextAtRelease = StartText(*gTimerPage);
    gTimerGate->Release();
}

}  // namespace

TEST(AppConvert, StopWhileThePauseWaitsEndsTheRunAfterTheFile)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    KwTest::cTestFolder folder;
    const std::vector<std::u16string> inputs = MakeRunInputs(folder);
    auto gate = std::make_shared<cFilterGate>(2);
    std::u16string afterWait, later;
    bool stopVisible = true, threadAfterWait = true;
    std::vector<std::u16string> results;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        cConvertPage& page = *frame.GetConvertPage();
        RunJob(frame.GetJob(), u"New");
        WorkerTest::AddGate(frame.GetJob(), gate);
        SetInputs(frame, inputs);
        Click(page, IDC_START);
        ASSERT_TRUE(gate->WaitEntered());
        // Pause inside the held file; the pause's wait dispatches a timer that clicks Stop and then lets the file end.
        gTimerGate = gate;
        gTimerPage = &page;
        gTextAtRelease.clear();
        ::SetTimer(nullptr, 0, 20, StopThenRelease);
        Click(page, IDC_START);
        afterWait = StartText(page);
        stopVisible = Visible(page.GetStopButton());
        threadAfterWait = frame.GetBatchThread().HasThread();
        // Pumps again to show that no late message from the ending file brings Pause or Resume
        // back.
        UiTest::PumpPending();
        later = StartText(page);
        results = Rows(page.GetResultList(), 3);
    }});
    gTimerGate.reset();
    gTimerPage = nullptr;
    EXPECT_EQ(code, 0);
    EXPECT_EQ(gTextAtRelease, u"Start");
    EXPECT_EQ(afterWait, u"Start");
    EXPECT_EQ(later, u"Start");
    EXPECT_FALSE(stopVisible);
    EXPECT_FALSE(threadAfterWait);
    // broken.jpg, p1.bmp and the held p2.png end; nothing after them is written.
    EXPECT_EQ(results, (std::vector<std::u16string>{u"False", u"True", u"True", u"", u"", u""}));
    EXPECT_EQ(WorkerTest::FolderNames(folder.Path() / "New"), (std::vector<std::u16string>{u"p1.bmp", u"p2.png"}));
}

namespace {

// The vertical bar of a list.
SCROLLINFO VerticalBar(cBatchListView& list)
{
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    // SIF_ALL fills range, page and position, of which the callers use nMax and the position.
    info.fMask = SIF_ALL;
    list.GetScrollInfo(Window::cScrollWnd::kVertical, &info);
    return info;
}

// The vertical range reaches the last row's bottom.
bool RangeCoversLastRow(cBatchListView& list)
{
    Window::cListBox::cItemRects rects;
    // The range is in document coordinates, so nMax must reach the last row's bottom. On an empty
    // list the index is -1, and GetItemRects returning false makes the result false.
    return list.GetItemRects(&rects, list.GetItemCount() - 1) && VerticalBar(list).nMax >= rects.item.bottom;
}

// The last row lies wholly in the part of the document the list shows.
bool LastRowShown(cBatchListView& list)
{
    Window::cListBox::cItemRects rects;
    cRect view;
    list.GetViewRect(&view);
    // The scroll position is the document coordinate shown at the view's top, so the shown span
    // runs from top to top plus the view's height.
    const int32_t top = list.GetScrollPos(Window::cScrollWnd::kVertical);
    return list.GetItemRects(&rects, list.GetItemCount() - 1) && rects.cell.top >= top &&
           rects.cell.bottom <= top + view.GetHeight();
}

struct cScrollFacts {
    bool overflows = false;
    bool covered = false;
    bool lastShown = false;
};

cScrollFacts ScrollFactsOf(cBatchListView& list)
{
    cScrollFacts facts;
    Window::cListBox::cItemRects rects;
    cRect view;
    list.GetViewRect(&view);
    // Overflow means the last row ends below the view's height in document coordinates, so not
    // every row fits unscrolled.
    facts.overflows = list.GetItemRects(&rects, list.GetItemCount() - 1) && rects.item.bottom > view.GetHeight();
    facts.covered = RangeCoversLastRow(list);
    facts.lastShown = LastRowShown(list);
    return facts;
}

}  // namespace

TEST(AppFilePages, ListsScrollToTheirLastRows)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    KwTest::cTestFolder folder;
    // More files than either list shows at once; none of them can be read.
    std::u16string chosen = folder.Text() + u'\0';
    for (int32_t i = 0; i < 40; ++i) {
        // Two-digit names f00 to f39 keep the path sort in numeric order.
        std::u16string name = u"f";
        name += char16_t(u'0' + i / 10);
        name += char16_t(u'0' + i % 10);
        name += u".jpg";
        ASSERT_TRUE(KwTest::WriteBytes(folder.Join(name), {1}));
        chosen += name + u'\0';
    }
    // The final NUL doubles the last terminator and ends the dialog's list.
    chosen += u'\0';
    Window::cFileDialog::SetResultHook([&](OPENFILENAMEW& record, bool) {
        WriteResult(record, chosen);
        return true;
    });
    cScrollFacts added, started, ended;
    int32_t rows = 0, firstTop = -2, afterHome = -1, afterEnd = -1, afterPageDown = -1, afterWheel = -1;
    bool endShowsLast = false, sideways = true;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        cChooseFilesPage& choose = *frame.GetChooseFilesPage();
        Click(choose, IDC_FILE_ADD);
        added = ScrollFactsOf(choose.GetFileList());

        cConvertPage& page = *frame.GetConvertPage();
        // The convert page is made current and shown so that its result list has a real size to
        // scroll in.
        frame.GetPages().SetCurrentPage(&page);
        frame.GetPages().ShowCurrentPage(true);
        cBatchListView& list = page.GetResultList();
        RunJob(frame.GetJob(), u"New");
        Click(page, IDC_START);
        // Read right after Start: the result list already holds all 40 rows.
        rows = list.GetItemCount();
        started = ScrollFactsOf(list);
        ASSERT_TRUE(RunEnds(page));
        UiTest::PumpPending();
        ended = ScrollFactsOf(list);

        // Keys and the wheel move the rows, not the columns.
        const int32_t across = list.GetScrollPos(Window::cScrollWnd::kHorizontal);
        const auto key = [&](UINT vk) { ::SendMessageW(list.GetHandle(), WM_KEYDOWN, vk, 0); };
        const auto top = [&] { return list.GetScrollPos(Window::cScrollWnd::kVertical); };
        Window::cListBox::cItemRects first;
        // Home is expected to scroll to exactly the first row's cell top.
        ASSERT_TRUE(list.GetItemRects(&first, 0));
        firstTop = first.cell.top;
        key(VK_HOME);
        afterHome = top();
        key(VK_END);
        afterEnd = top();
        endShowsLast = LastRowShown(list);
        key(VK_HOME);
        key(VK_NEXT);
        afterPageDown = top();
        key(VK_HOME);
        ::SendMessageW(list.GetHandle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-120)), MAKELPARAM(100, 100));
        afterWheel = top();
        sideways = list.GetScrollPos(Window::cScrollWnd::kHorizontal) != across;
    }});
    Window::cFileDialog::SetResultHook(nullptr);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(added.overflows);
    EXPECT_TRUE(added.covered);
    EXPECT_TRUE(added.lastShown);
    EXPECT_EQ(rows, 40);
    EXPECT_TRUE(started.overflows);
    EXPECT_TRUE(started.covered);
    EXPECT_TRUE(ended.covered);
    EXPECT_TRUE(ended.lastShown);
    // Home scrolls to the first row's cell.
    EXPECT_EQ(afterHome, firstTop);
    EXPECT_GT(afterEnd, afterHome);
    EXPECT_TRUE(endShowsLast);
    EXPECT_GT(afterPageDown, afterHome);
    EXPECT_GT(afterWheel, afterHome);
    EXPECT_FALSE(sideways);
}

TEST(AppConvert, OpenFolderButtonAndOpeningEachFolderOnce)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    KwTest::cTestFolder folder;
    const std::vector<std::u16string> inputs = MakeRunInputs(folder);
    std::vector<std::u16string> opened;
    // The opener is replaced so that opened folders are recorded instead of launched; the previous
    // opener is kept for restoring.
    Window::cUrlOpener previous = Window::SetUrlOpener([&](const Container::cWideString& url) -> intptr_t {
        opened.emplace_back(url.GetText());
        return 33;
    });
    std::vector<std::vector<std::u16string>> byMode;
    bool shownOnTrue = false, shownOnFalse = true, shownWithoutFixed = true;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        cConvertPage& page = *frame.GetConvertPage();
        cBatchListView& list = page.GetResultList();
        cBatchSettings& job = frame.GetJob();
        RunJob(job, u"New");
        // The inputs are broken.jpg, p1.bmp and p2.png; sorted by path, row 0 is broken.jpg
        // (False) and row 1 is p1.bmp (True).
        SetInputs(frame, {inputs[5], inputs[0], inputs[1]});
        Click(page, IDC_START);
        ASSERT_TRUE(RunEnds(page));
        // Builds a current-changed notification as the list would send it, delivers it to the page
        // and reports whether Open File Location is visible.
        const auto current = [&](int32_t row) {
            Window::cListBox::cNotifyInfo info;
            info.header.hwndFrom = list.GetHandle();
            info.header.idFrom = cBatchListView::kControlId;
            info.header.code = Window::cListBox::NotifyCurrentChanged;
            info.index = row;
            info.item = list.GetItem(row);
            ::SendMessageW(page.GetHandle(), WM_NOTIFY, cBatchListView::kControlId, reinterpret_cast<LPARAM>(&info));
            return Visible(page.GetOpenFolderButton());
        };
        shownOnTrue = current(1);
        shownOnFalse = current(0);  // broken.jpg
        // With every row selected, each mode must open one folder once, even though three rows
        // share it.
        list.SelectAll(false);
        // By the expectations, mode 1 opens the sub-folder, mode 0 the source folder and mode 2
        // the fixed folder.
        for (int32_t mode : {1, 0, 2}) {
            job.folderMode = mode;
            job.fixedFolder.Assign(folder.Join(u"New").c_str());
            opened.clear();
            Click(page, ID_BATCH_OPEN_FOLDER);
            byMode.push_back(opened);
        }
        // A job loaded after the run names a file as its fixed folder: nothing is opened.
        job.fixedFolder.Assign(inputs[0].c_str());
        opened.clear();
        Click(page, ID_BATCH_OPEN_FOLDER);
        byMode.push_back(opened);
        // The loop left the fixed mode set, so with an empty fixed folder even a True row must
        // hide the button.
        job.fixedFolder.Assign(u"");
        shownWithoutFixed = current(1);
    }});
    // Restored after the program ends so that later tests get the previous opener.
    Window::SetUrlOpener(previous);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(shownOnTrue);
    EXPECT_FALSE(shownOnFalse);
    EXPECT_FALSE(shownWithoutFixed);
    const std::u16string sub = folder.Join(u"New");
    ASSERT_EQ(byMode.size(), 4u);
    EXPECT_EQ(byMode[0], std::vector<std::u16string>{sub});
    EXPECT_EQ(byMode[1], std::vector<std::u16string>{folder.Text()});
    EXPECT_EQ(byMode[2], std::vector<std::u16string>{sub});
    EXPECT_TRUE(byMode[3].empty());
}

namespace {

// The choose-files page with three rows, and the convert page after a run with "True" and "False" rows.
void FilePagesGallery(const char16_t* language, const char* suffix)
{
    const cProgramFiles files = PrepareProgramFolder(language);
    KwTest::cTestFolder folder;
    const std::vector<std::u16string> inputs = MakeRunInputs(folder);
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        ::SendMessageW(frame.GetIntro().GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_START, BN_CLICKED),
                       reinterpret_cast<LPARAM>(frame.GetIntro().GetStartButton().GetHandle()));
        RunJob(frame.GetJob(), u"New");
        SetInputs(frame, {inputs[5], inputs[0], inputs[2]});
        cPageContainer& pages = frame.GetPages();
        // The choose-files page is rendered before the run, with three rows: 사진.bmp, broken.jpg
        // and p1.bmp.
        PainterTest::DumpPng(std::string("page-choose-") + suffix,
                             UiTest::RenderTree(frame.GetChooseFilesPage()->GetHandle()));
        cConvertPage& page = *frame.GetConvertPage();
        pages.SetCurrentPage(&page);
        pages.ShowCurrentPage(true);
        Click(page, IDC_START);
        ASSERT_TRUE(RunEnds(page));
        UiTest::PumpPending();
        // Pumped before rendering so that the rows show their final True and False results.
        PainterTest::DumpPng(std::string("page-convert-") + suffix, UiTest::RenderTree(page.GetHandle()));
    }});
    EXPECT_EQ(code, 0);
}

}  // namespace

TEST(AppFilePagesGallery, English)
{
    FilePagesGallery(u"English", "en");
}

TEST(AppFilePagesGallery, Korean)
{
    // The language folder is named by its own Hangul name, and the dumps get the suffix "ko".
    FilePagesGallery(u"한국어", "ko");
}
