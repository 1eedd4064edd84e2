// The output folder in the running program, spelled otherwise than the inputs' folder: a fixed folder typed on the
// output page with a trailing "\" still keeps a later input from being written over, and the convert page opens a
// folder once however its rows spell it.
#include "app/BatchListView_win.h"
#include "app/ChooseFilesPage_win.h"
#include "app/ConvertPage_win.h"
#include "app/MainFrame_win.h"
#include "app/OutputPage_win.h"
#include "base/FileTestFolder.h"
#include "base/IdNamesIds.h"
#include "batch/PathIdentity.h"
#include "batch/WorkerTestFiles.h"
#include "painter/TestPictures.h"
#include "tests/app/AppScenario_win.h"
#include "tests/uitest/UiTest.h"
#include "window/LanguageText.h"
#include "window/UrlOpener_win.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

// Named: the test programs build several files as one unit, whose unnamed namespaces meet.
namespace Spelling {

constexpr int32_t kOutputStep = 7;
constexpr int32_t kFormatBoxId = 41234;

// Start, then the step chosen in the menu bar as a click does.
void ShowStep(cMainFrame& frame, int32_t step)
{
    ::SendMessageW(frame.GetIntro().GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_START, BN_CLICKED),
                   reinterpret_cast<LPARAM>(frame.GetIntro().GetStartButton().GetHandle()));
    Window::cTreeWindow& list = frame.GetMenuBar().GetStepList();
    list.SelectItemEx(list.GetRoot()->children[size_t(step)].get(), false, false);
}

void Click(Window::cWindow& page, int32_t id)
{
    ::SendMessageW(page.GetHandle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

void SetInputs(cMainFrame& frame, const std::vector<std::u16string>& paths)
{
    cBatchListView& list = frame.GetChooseFilesPage()->GetFileList();
    list.DeleteAllItems();
    for (const std::u16string& path : paths)
        list.AddFile(path.c_str());
}

// Starts the run and pumps until the Start button offers a new run again.
bool RunToTheEnd(cConvertPage& page)
{
    Click(page, IDC_START);
    const std::u16string start = Window::LanguageText(cBatchRunControl::kStartText);
    return UiTest::PumpUntil([&] { return WindowText(page.GetStartButton().GetHandle()) == start; }, 60000);
}

// The result list's column texts, row by row.
std::vector<std::u16string> Column(cBatchListView& list, int32_t column)
{
    std::vector<std::u16string> texts;
    for (int32_t i = 0; i < list.GetItemCount(); ++i) {
        const Container::cWideString* text = list.GetItem(i)->GetColumnText(column);
        texts.emplace_back(text != nullptr ? text->GetText() : u"");
    }
    return texts;
}

}  // namespace Spelling

// A red x.bmp and a blue x.png, to "png" in a fixed folder typed as their folder with a trailing "\". The lists keep
// their rows sorted, so x.bmp runs first, and its output would be x.png, which the run has yet to read: x.bmp ends
// False, and x.png is converted as its own output and stays blue.
TEST(AppOutputFolderSpelling, AFolderTypedWithATrailingBackslashKeepsALaterInput)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    KwTest::cTestFolder folder;
    const std::u16string bmp = folder.Join(u"x.bmp");
    const std::u16string png = folder.Join(u"x.png");
    ASSERT_TRUE(WorkerTest::WritePicture(bmp, PainterTest::MakeFilled(16, 12, 0xFFFF0000)));
    ASSERT_TRUE(WorkerTest::WritePicture(png, PainterTest::MakeFilled(16, 12, 0xFF0000FF)));
    const std::u16string typed = folder.Text() + u"\\";
    std::u16string fixedFolder;
    std::vector<std::u16string> results, names;
    bool ended = false;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        Spelling::ShowStep(frame, Spelling::kOutputStep);
        cOutputPage& output = PageOf<cOutputPage>(frame);
        Press(output.GetPathRadio());
        Type(output.GetPathBox().GetHandle(), typed);
        Window::cComboBox& format = output.GetFormatBox();
        format.SetCurSel(1);
        ::SendMessageW(output.GetHandle(), WM_COMMAND, MAKEWPARAM(Spelling::kFormatBoxId, 0),
                       reinterpret_cast<LPARAM>(format.GetHandle()));
        fixedFolder = frame.GetJob().fixedFolder.GetText();
        Spelling::SetInputs(frame, {png, bmp});
        cConvertPage& convert = *frame.GetConvertPage();
        ended = Spelling::RunToTheEnd(convert);
        // The rows in input order (the list keeps its own order).
        const std::vector<std::u16string> paths = Spelling::Column(convert.GetResultList(), 0);
        const std::vector<std::u16string> result = Spelling::Column(convert.GetResultList(), 3);
        const std::vector<std::u16string> name = Spelling::Column(convert.GetResultList(), 4);
        for (const std::u16string& input : {bmp, png})
            for (size_t row = 0; row < paths.size(); ++row)
                if (paths[row] == input) {
                    results.push_back(result[row]);
                    names.push_back(name[row]);
                }
    }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(fixedFolder, typed);
    ASSERT_TRUE(ended);
    EXPECT_EQ(results, (std::vector<std::u16string>{u"False", u"True"}));
    EXPECT_EQ(names, (std::vector<std::u16string>{u"", u"x.png"}));
    // The survivor holds its own blue, in the working format to compare.
    const Painter::cPicture read = WorkerTest::ReadPicture(png);
    Painter::cPicture survivor;
    ASSERT_TRUE(survivor.Create32(read.GetWidth(), read.GetHeight()) && survivor.CopyPixels(read));
    EXPECT_TRUE(PainterTest::SamePixels(PainterTest::MakeFilled(16, 12, 0xFF0000FF), survivor));
}

// Two converted rows whose folders are one folder spelled two ways: "Open File Location" opens it once.
TEST(AppOutputFolderSpelling, TheConvertPageOpensAFolderOnceHoweverItsRowsSpellIt)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    KwTest::cTestFolder folder;
    const std::u16string a = folder.Join(u"a.bmp");
    ASSERT_TRUE(WorkerTest::WritePicture(a, WorkerTest::MakeGradient(8, 6)));
    ASSERT_TRUE(WorkerTest::WritePicture(folder.Join(u"b.bmp"), WorkerTest::MakeGradient(6, 8)));
    const std::u16string b = folder.Text() + u"\\.\\b.bmp";
    std::vector<std::u16string> opened, results;
    Window::cUrlOpener previous = Window::SetUrlOpener([&](const Container::cWideString& url) -> intptr_t {
        opened.emplace_back(url.GetText());
        return 33;
    });
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        cBatchSettings& job = frame.GetJob();
        job.Reset();
        job.slotKinds[0] = cBatchSettings::kSlotSourceName;
        job.folderMode = cBatchSettings::kFolderSubFolder;
        job.subFolder.Assign(u"New");
        Spelling::SetInputs(frame, {a, b});
        cConvertPage& convert = *frame.GetConvertPage();
        if (!Spelling::RunToTheEnd(convert))
            return;
        results = Spelling::Column(convert.GetResultList(), 3);
        convert.GetResultList().SelectAll(false);
        Spelling::Click(convert, ID_BATCH_OPEN_FOLDER);
    }});
    Window::SetUrlOpener(previous);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(results, (std::vector<std::u16string>{u"True", u"True"}));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(IsSamePath(opened[0].c_str(), folder.Join(u"New").c_str())) << testing::PrintToString(opened[0]);
}
