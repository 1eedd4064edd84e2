// The resize and rotate pages and the before/after preview in the running program: the pages write the job and
// show it back without writing, the preview processes its source as a run would, the views share the magnifier,
// the captions, job loads and resets, colour probes and galleries.
#include "app/KWApp_win.h"
#include "app/BatchListView_win.h"
#include "app/ChooseFilesPage_win.h"
#include "app/MainFrame_win.h"
#include "app/PreviewLayout.h"
#include "app/ResizePage_win.h"
#include "app/WebAddress.h"
#include "app/ResizeRotateLayout.h"
#include "app/RotatePage_win.h"
#include "base/IdNamesIds.h"
#include "base/StringList.h"
#include "batch/WorkerTestFiles.h"
#include "batch/BatchDate.h"
#include "batch/BatchRunner.h"
#include "document/QVFile.h"
#include "document/QVImage.h"
#include "painter/TestPictures.h"
#include "skin/ColorSet.h"
#include "tests/app/AppScenario_win.h"
#include "tests/uitest/UiTest.h"
#include "window/ListBox_win.h"
#include "window/UrlOpener_win.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Sends the intro window the WM_COMMAND that a click on its Start button produces, with the
// button's handle as lParam. The callbacks call it before they reach the pages, and the captions
// test shows that the preview stays hidden until it runs.
void Start(cMainFrame& frame)
{
    ::SendMessageW(frame.GetIntro().GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_START, BN_CLICKED),
                   reinterpret_cast<LPARAM>(frame.GetIntro().GetStartButton().GetHandle()));
}

// Index 1 of the frame's page set holds the resize page. The cast gives the concrete type, whose
// combo, boxes, labels and mode pictures the tests read.
cResizePage& ResizePage(cMainFrame& frame)
{
    return *dynamic_cast<cResizePage*>(frame.GetPages().GetPage(1));
}

// Index 2 of the same page set holds the rotate page, whose buttons 0 to 6 the rotate and gallery
// tests click.
cRotatePage& RotatePage(cMainFrame& frame)
{
    return *dynamic_cast<cRotatePage*>(frame.GetPages().GetPage(2));
}

// The mode chosen in the list, as the list tells its page.
void ChooseMode(cResizePage& page, int32_t item)
{
    // The selection is set before the page is told, with notification code 0 and the combo's
    // handle as lParam. Choosing the item that is already selected reaches the page the same way,
    // which the repaint test uses to show that an unchanged job is not previewed again.
    page.GetModeCombo().SetCurSel(item);
    ::SendMessageW(page.GetHandle(), WM_COMMAND, MAKEWPARAM(cResizePage::kModeComboId, 0),
                   reinterpret_cast<LPARAM>(page.GetModeCombo().GetHandle()));
}

// A real click on a button: press and release inside it.
void ClickButton(Window::cButton& button)
{
    ::SendMessageW(button.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    ::SendMessageW(button.GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
}

// IsWindowEnabled returns a BOOL, and comparing it with 0 gives a bool that the asserts and the
// rotate test's vectors can hold.
bool Enabled(Window::cWindow& window)
{
    return ::IsWindowEnabled(window.GetHandle()) != 0;
}

// IsWindowVisible is false while any parent is hidden, so this tells whether the window can be
// seen now. The captions test uses it on the preview, before and after Start.
bool Visible(Window::cWindow& window)
{
    return ::IsWindowVisible(window.GetHandle()) != 0;
}

// Shown on its page, whether or not the page itself is shown.
bool Shown(Window::cWindow& control)
{
    // Reads only the control's own WS_VISIBLE style bit rather than asking IsWindowVisible, so the
    // rows that the resize page hides and shows can be checked while its page is not the current
    // one.
    return (::GetWindowLongPtrW(control.GetHandle(), GWL_STYLE) & WS_VISIBLE) != 0;
}

std::string ReadBytes(const std::wstring& path)
{
    // Binary mode, so no line endings are translated and two saved job files compare byte for
    // byte. A file that cannot be opened gives an empty string, which the watermark test rules out
    // before it compares.
    std::ifstream in(path.c_str(), std::ios::binary);
    // Reads the whole stream through istreambuf_iterator, which keeps every byte, including zeros
    // and whitespace.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::u16string Wide(const std::wstring& text)
{
    // Copies each UTF-16 unit of the Windows wide string into a char16_t without converting it, so
    // paths pass unchanged to the program's char16_t strings and compare equal to the captions.
    return std::u16string(text.begin(), text.end());
}

// A red square on the watermark, 10 from the top-left corner.
void AddMark(cMainFrame& frame)
{
    // Sets the watermark canvas to 400 x 300 and places a 20 x 20 opaque red picture at (10, 10).
    // The watermark test then expects red at (15, 15) of a 120 x 90 after picture, and the
    // source's blue at (60, 60).
    Quorvane::cQVScene& scene = frame.GetWatermark();
    scene.SetCanvasSize(400, 300);
    auto* image = new Quorvane::cQVImage;
    Painter::cPicture mark = PainterTest::MakeFilled(20, 20, 0xFFFF0000);
    image->TakePicture(mark);
    image->SetPosition(10, 10);
    scene.GetRoot().InsertChild(-1, image);
    // Sets the job's anchor together with the mark, so that the preview and the saved job files
    // both carry it.
    frame.GetJob().anchor = 0;
}

// Adds nothing to cUiTest. Its one test uses the base's host window as the parent of a bare list
// box, with no program running.
class PreviewArrowsTest : public UiTest::cUiTest
{
};

}  // namespace

// ---- The resize page.

TEST(AppResizePage, ModeAndSizesGoIntoTheJobAndTheAfterViewFollows)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    // Each value starts away from what the asserts expect, so a step the callback never reaches
    // fails instead of passing by chance.
    int32_t mode = -1, width = 0, afterWidth = 0, afterHeight = 0, afterSmallWidth = 0, heightJob = 0;
    int32_t afterUnchanged = 0;
    // The callback runs inside the program with its main frame. The captured results are checked
    // only after RunProgram returns, and an exit code of 0 is expected.
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
                                        Start(frame);
                                        cResizePage& page = ResizePage(frame);
                                        frame.GetPreview().SetSource(WorkerTest::MakeGradient(400, 300));
                                        // Item 1 writes resizeMode 1, in which the width is set. A
                                        // new job's width of 800 turns the 400 x 300 source into
                                        // 800 x 600, because the height follows the ratio: 300 *
                                        // 800 / 400 = 600.
                                        ChooseMode(page, 1);
                                        mode = frame.GetJob().resizeMode;
                                        // The after view is read only after SettlePreviews, here
                                        // and after each change below, so the picture reflects the
                                        // job just written.
                                        SettlePreviews(frame);
                                        afterWidth = frame.GetPreview().GetAfterView().GetPicture().GetWidth();
                                        afterHeight = frame.GetPreview().GetAfterView().GetPicture().GetHeight();
                                        // With true, the job's width becomes 200 at once, as the
                                        // next read shows, and the settled after picture is 200
                                        // wide.
                                        page.GetWidthBox().SetValue(200, true);
                                        width = frame.GetJob().width;
                                        SettlePreviews(frame);
                                        afterSmallWidth = frame.GetPreview().GetAfterView().GetPicture().GetWidth();
                                        // The height reaches the job as 77, but in this mode only
                                        // the width sizes the picture, so the after view stays 200
                                        // wide.
                                        page.GetHeightBox().SetValue(77, true);
                                        heightJob = frame.GetJob().height;
                                        SettlePreviews(frame);
                                        afterUnchanged = frame.GetPreview().GetAfterView().GetPicture().GetWidth();
                                    }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(afterWidth, 800);  // the job's width of a new job
    EXPECT_EQ(afterHeight, 600);
    EXPECT_EQ(width, 200);
    EXPECT_EQ(afterSmallWidth, 200);
    EXPECT_EQ(heightJob, 77);
    EXPECT_EQ(afterUnchanged, 200);  // the height plays no part when the width is set
}

TEST(AppResizePage, LoadedValuesAreShownClampedAndKeptAndAnUnknownModeSelectsNothing)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    int32_t shownWidth = 0, shownHeight = 0, jobWidth = -1, jobHeight = -1, selected = 0, jobMode = 0;
    std::u16string widthText;
    bool widthEnabled = false, heightShown = false;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
                                        Start(frame);
                                        cResizePage& page = ResizePage(frame);
                                        cBatchSettings& job = frame.GetJob();
                                        job.width = 0;
                                        job.height = 5000;
                                        job.resizeMode = 7;
                                        // Shows the job without writing it back. The width 0 is
                                        // shown as 1 and the height 5000 as 4096, while the job
                                        // keeps 0, 5000 and mode 7.
                                        page.RefreshFromSettings(false);
                                        shownWidth = page.GetWidthBox().GetValue();
                                        shownHeight = page.GetHeightBox().GetValue();
                                        // Reads the box's text as well as GetValue, so the clamped
                                        // 1 is what the box displays and not only what it reports.
                                        widthText = WindowText(page.GetWidthBox().GetHandle());
                                        jobWidth = job.width;
                                        jobHeight = job.height;
                                        jobMode = job.resizeMode;
                                        // Mode 7 matches no item, so nothing is selected (-1). The
                                        // width box is enabled and the height row shown, as when
                                        // both sides are set.
                                        selected = page.GetModeCombo().GetCurSel();
                                        widthEnabled = Enabled(page.GetWidthBox());
                                        heightShown = Shown(page.GetHeightBox());
                                    }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(shownWidth, 1);
    EXPECT_EQ(widthText, u"1");
    EXPECT_EQ(shownHeight, 4096);
    EXPECT_EQ(jobWidth, 0);
    EXPECT_EQ(jobHeight, 5000);
    EXPECT_EQ(jobMode, 7);
    EXPECT_EQ(selected, -1);
    EXPECT_TRUE(widthEnabled);
    EXPECT_TRUE(heightShown);
}

TEST(AppResizePage, SideModesHideTheHeightRowAndRenameTheWidthRow)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    std::u16string firstInFour, firstAfterThree, secondAfterThree, firstAfterRetranslate, typeAfterRetranslate;
    bool labelShownInFour = true, boxShownInFour = true, labelShownInThree = false, boxShownInThree = false;
    bool heightEnabledInOne = true, widthEnabledInZero = true;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
                                        Start(frame);
                                        cResizePage& page = ResizePage(frame);
                                        // Item 4 names the first row "Longer:" and hides both the
                                        // second label and the height box.
                                        ChooseMode(page, 4);
                                        firstInFour = WindowText(page.GetFirstLabel().GetHandle());
                                        labelShownInFour = Shown(page.GetSecondLabel());
                                        boxShownInFour = Shown(page.GetHeightBox());
                                        // Retranslating keeps the mode's name on the first row
                                        // instead of putting back "Width:", and gives the mode
                                        // label "&Type:".
                                        page.Retranslate();
                                        firstAfterRetranslate = WindowText(page.GetFirstLabel().GetHandle());
                                        typeAfterRetranslate = WindowText(page.GetModeLabel().GetHandle());
                                        // Item 3 brings back "Width:" and "Height:" and shows the
                                        // second row again, so the hiding is undone by a mode
                                        // change.
                                        ChooseMode(page, 3);
                                        firstAfterThree = WindowText(page.GetFirstLabel().GetHandle());
                                        secondAfterThree = WindowText(page.GetSecondLabel().GetHandle());
                                        labelShownInThree = Shown(page.GetSecondLabel());
                                        boxShownInThree = Shown(page.GetHeightBox());
                                        // Item 1 sets only the width, so the height box is
                                        // disabled. Item 0 then disables the width box.
                                        ChooseMode(page, 1);
                                        heightEnabledInOne = Enabled(page.GetHeightBox());
                                        ChooseMode(page, 0);
                                        widthEnabledInZero = Enabled(page.GetWidthBox());
                                    }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(firstInFour, u"Longer:");
    EXPECT_FALSE(labelShownInFour);
    EXPECT_FALSE(boxShownInFour);
    EXPECT_EQ(firstAfterRetranslate, u"Longer:");
    EXPECT_EQ(typeAfterRetranslate, u"&Type:");
    EXPECT_EQ(firstAfterThree, u"Width:");
    EXPECT_EQ(secondAfterThree, u"Height:");
    EXPECT_TRUE(labelShownInThree);
    EXPECT_TRUE(boxShownInThree);
    EXPECT_FALSE(heightEnabledInOne);
    EXPECT_FALSE(widthEnabledInZero);
}

TEST(AppResizePage, ModeChangeRepaintsTheWholePictureAndTheSameModeTellsNoPreview)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    bool topLeft = false, bottomRight = false, bottomRow = false;
    int32_t afterWidthBefore = 0, afterWidthSame = 0;
    const int32_t code = RunProgram(
        u"/nosplash", {[&](cMainFrame& frame) {
            Start(frame);
            cResizePage& page = ResizePage(frame);
            // The page is made current and shown, then painted and validated. Its update region is
            // therefore empty before the mode changes and holds only what the change invalidates.
            frame.GetPages().SetCurrentPage(&page);
            frame.GetPages().ShowCurrentPage(true);
            ::UpdateWindow(page.GetHandle());
            ::ValidateRect(page.GetHandle(), nullptr);
            // A mode change must invalidate the whole picture area, including its last row, and
            // not only the part that differs.
            ChooseMode(page, 3);
            RECT client{};
            ::GetClientRect(page.GetHandle(), &client);
            // Computes the layout from the page's own client width, gap, control height and scroll
            // bar width, so the area is the one the page draws. The layout test shows that this
            // area reaches the page's right edge and is 251 high.
            const cAppSettings& settings = CurrentSettings();
            const cRect area = ComputeResizePageLayout(client.right, settings.gap, settings.controlHeight,
                                                       page.scrollBarWidth)
                                   .pictureArea;
            // Starts with an empty region for GetUpdateRgn to fill. FALSE leaves the background
            // unerased, and the region is deleted once it has been read.
            HRGN region = ::CreateRectRgn(0, 0, 0, 0);
            ::GetUpdateRgn(page.GetHandle(), region, FALSE);
            // The rectangle's right and bottom edges are exclusive, so the corner opposite the
            // top-left is tested at right - 1 and bottom - 1.
            topLeft = ::PtInRegion(region, area.left, area.top) != 0;
            bottomRight = ::PtInRegion(region, area.right - 1, area.bottom - 1) != 0;
            // The picture's last row, 251 below its top.
            bottomRow = ::PtInRegion(region, area.left + 10, area.top + 250) != 0;
            ::DeleteObject(region);

            // Choosing the selected mode again: the job is not changed, so the after view is not processed again.
            frame.GetPreview().SetSource(WorkerTest::MakeGradient(400, 300));
            // 800 wide, the width that a new job sets.
            afterWidthBefore = frame.GetPreview().GetAfterView().GetPicture().GetWidth();
            // If choosing the same item processed the preview again, the after view would become
            // 123 wide. The assert expects 800 still.
            frame.GetJob().width = 123;  // not yet told
            ChooseMode(page, 3);
            afterWidthSame = frame.GetPreview().GetAfterView().GetPicture().GetWidth();
        }});
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(topLeft);
    EXPECT_TRUE(bottomRight);
    EXPECT_TRUE(bottomRow);
    EXPECT_EQ(afterWidthBefore, 800);
    EXPECT_EQ(afterWidthSame, 800);
}

// ---- The rotate page.

TEST(AppRotatePage, ClicksWriteTheJobAndExifDisablesTheRestKeepingTheirStates)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    // The button to click, followed by the rotation and flips the job must hold afterwards.
    struct cStep {
        int32_t button;
        int32_t rotation;
        bool flipVertical, flipHorizontal;
    };
    // Buttons 0 to 3 choose a rotation; 4 and 5 toggle the vertical and horizontal flips and leave
    // the rotation as it is. After rotation 3, button 4 sets the vertical flip and button 5 the
    // horizontal one. Button 0 then sets rotation 0 and keeps both flips, and button 4 clears the
    // vertical flip again.
    const std::vector<cStep> steps = {
        {1, 1, false, false}, {2, 2, false, false}, {3, 3, false, false}, {4, 3, true, false},
        {5, 3, true, true},   {0, 0, true, true},   {4, 0, false, true},
    };
    std::vector<cStep> seen;
    std::vector<bool> enabledWithExif;
    std::vector<int32_t> checksWithExif, checksAfterExif;
    bool byExif = false, byExifOff = true;
    int32_t normalWithNine = 0, jobNine = 0;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
                                        Start(frame);
                                        cRotatePage& page = RotatePage(frame);
                                        cBatchSettings& job = frame.GetJob();
                                        for (const cStep& step : steps) {
                                            ClickButton(*page.GetButton(step.button));
                                            seen.push_back({step.button, job.rotation, job.flipVertical,
                                                            job.flipHorizontal});
                                        }
                                        // Button 6 turns rotation by Exif on. The six other
                                        // buttons are disabled but keep their checks: Normal and
                                        // the horizontal flip stay checked, as the last clicks
                                        // left them.
                                        ClickButton(*page.GetButton(6));
                                        byExif = job.rotateByExif;
                                        for (int32_t i = 0; i < 6; ++i) {
                                            enabledWithExif.push_back(Enabled(*page.GetButton(i)));
                                            checksWithExif.push_back(page.GetButton(i)->GetCheck());
                                        }
                                        // A second click turns rotation by Exif off.
                                        // checksAfterExif records whether each of the six buttons
                                        // is enabled again, 1 for each.
                                        ClickButton(*page.GetButton(6));
                                        byExifOff = job.rotateByExif;
                                        for (int32_t i = 0; i < 6; ++i)
                                            checksAfterExif.push_back(Enabled(*page.GetButton(i)) ? 1 : 0);
                                        // Rotation 9 is out of range. The page checks Normal, and
                                        // the job keeps 9, because refreshing writes nothing back.
                                        job.rotation = 9;
                                        page.RefreshFromSettings(false);
                                        normalWithNine = page.GetButton(0)->GetCheck();
                                        jobNine = job.rotation;
                                    }});
    EXPECT_EQ(code, 0);
    ASSERT_EQ(seen.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].rotation, steps[i].rotation);
        EXPECT_EQ(seen[i].flipVertical, steps[i].flipVertical);
        EXPECT_EQ(seen[i].flipHorizontal, steps[i].flipHorizontal);
    }
    EXPECT_TRUE(byExif);
    EXPECT_EQ(enabledWithExif, std::vector<bool>(6, false));
    // Normal checked, flip horizontal on, flip vertical off: as the last clicks left them.
    EXPECT_EQ(checksWithExif, (std::vector<int32_t>{1, 0, 0, 0, 0, 1}));
    EXPECT_FALSE(byExifOff);
    EXPECT_EQ(checksAfterExif, std::vector<int32_t>(6, 1));
    EXPECT_EQ(normalWithNine, 1);
    EXPECT_EQ(jobNine, 9);
}

// ---- The preview.

TEST(AppPreview, ResizeTurnAndCropGiveTheAfterPicture)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    std::vector<std::pair<int32_t, int32_t>> sizes;
    // An empty rectangle, a crop inside the picture, one that is 151 wide, and a reversed one.
    const cRect crops[] = {cRect(), cRect(10, 20, 60, 50), cRect(0, 0, 151, 10), cRect(60, 50, 10, 20)};
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
                                        Start(frame);
                                        cBatchSettings& job = frame.GetJob();
                                        // Width 200 makes the 400 x 300 source 200 x 150, and the
                                        // clockwise turn makes it 150 x 200. The crops are
                                        // measured on that turned picture, so the one 151 wide
                                        // sticks out by a pixel and is ignored.
                                        job.resizeMode = cBatchSettings::kResizeWidth;
                                        job.width = 200;
                                        job.rotation = cBatchSettings::kRotateClockwise;
                                        frame.GetPreview().SetSource(WorkerTest::MakeGradient(400, 300));
                                        for (const cRect& crop : crops) {
                                            job.crop = crop;
                                            // The after picture is read straight after
                                            // RefreshPreviews, without SettlePreviews.
                                            frame.RefreshPreviews();
                                            const Painter::cPicture& after =
                                                frame.GetPreview().GetAfterView().GetPicture();
                                            sizes.emplace_back(after.GetWidth(), after.GetHeight());
                                        }
                                    }});
    EXPECT_EQ(code, 0);
    // Whole 150 x 200; a crop inside cuts 50 x 30; one sticking out and a reversed one are ignored.
    const std::vector<std::pair<int32_t, int32_t>> expected = {{150, 200}, {50, 30}, {150, 200}, {150, 200}};
    EXPECT_EQ(sizes, expected);
}

TEST(AppPreview, WatermarkShowsAndAJobFileSavedAfterThePreviewIsUnchanged)
{
    cProgramFiles files = PrepareProgramFolder(u"English");
    const std::wstring before = files.Add(ProgramFolder() + L"\\before.qvbp");
    const std::wstring after = files.Add(ProgramFolder() + L"\\after.qvbp");
    uint32_t markPixel = 0, plainPixel = 0;
    int32_t objects = 0;
    const int32_t code = RunProgram(
        u"/nosplash", {[&](cMainFrame& frame) {
            Start(frame);
            // The job is saved once before the preview is shown and once after. Equal bytes show
            // that showing the preview changed neither the job nor the watermark.
            AddMark(frame);
            Quorvane::cQVFile first;
            first.SaveJob(frame.GetJob(), frame.GetWatermark(), Container::cWideString(Wide(before).c_str()));
            // A 120 x 90 opaque blue source, read at once after SetSource.
            frame.GetPreview().SetSource(PainterTest::MakeFilled(120, 90, 0xFF0000FF));
            const Painter::cPicture& shown = frame.GetPreview().GetAfterView().GetPicture();
            markPixel = PainterTest::PixelAt(shown, 15, 15);
            plainPixel = PainterTest::PixelAt(shown, 60, 60);
            // Still one object, so drawing the preview added nothing to the scene.
            objects = frame.GetWatermark().GetRoot().GetChildCount();
            Quorvane::cQVFile second;
            second.SaveJob(frame.GetJob(), frame.GetWatermark(), Container::cWideString(Wide(after).c_str()));
        }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(markPixel, 0xFFFF0000u);
    EXPECT_EQ(plainPixel, 0xFF0000FFu);
    EXPECT_EQ(objects, 1);
    const std::string saidBefore = ReadBytes(before), saidAfter = ReadBytes(after);
    EXPECT_FALSE(saidBefore.empty());
    EXPECT_EQ(saidBefore, saidAfter);
}

TEST(AppPreview, ExifTurnWithExifRemovalShowsWhatARunWrites)
{
    cProgramFiles files = PrepareProgramFolder(u"English");
    const std::wstring input = files.Add(ProgramFolder() + L"\\six.jpg");
    const std::wstring outputFolder = files.AddFolder(ProgramFolder() + L"\\turned");
    // A 40 x 30 picture with Exif orientation 6. The asserts expect both the preview and the
    // written file to be 30 x 40.
    Painter::cPicture stored = WorkerTest::MakeGradient(40, 30);
    stored.SetMetadata(WorkerTest::MakeExif(6));
    ASSERT_TRUE(WorkerTest::WritePicture(Wide(input), stored));
    Painter::cPicture shown;
    std::u16string outputPath;
    bool ran = false;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
                                        Start(frame);
                                        cBatchSettings& job = frame.GetJob();
                                        job.rotateByExif = true;
                                        job.removeExif = true;
                                        job.folderMode = cBatchSettings::kFolderFixed;
                                        job.fixedFolder.Assign(Wide(outputFolder).c_str());
                                        // A lossless output, so that the written pixels are the processed ones.
                                        job.changeExtension = true;
                                        job.newExtension.Assign(u"png");
                                        // The frame loads the source from the file, as the
                                        // choose-files page would, so the preview reads the same
                                        // Exif data that the run reads.
                                        frame.SetPreviewSource(Wide(input).c_str());
                                        SettlePreviews(frame);
                                        shown.CopyFrom(frame.GetPreview().GetAfterView().GetPicture());
                                        Container::cWideString path, folder;
                                        // The path that the run will write, made with index 0, the
                                        // local date and a backslash separator, is registered with
                                        // files.
                                        job.MakeOutputPath(Wide(input).c_str(), 0, cBatchDate::Local(), u'\\', path,
                                                           folder);
                                        outputPath = path.GetText();
                                        files.Add(std::wstring(outputPath.begin(), outputPath.end()));
                                        Container::cStringList paths;
                                        paths.Append(Wide(input).c_str());
                                        cBatchRunner runner;
                                        // The run gets the same job and the one input path. The
                                        // written picture must then equal the shown one, pixel for
                                        // pixel.
                                        ran = runner.Run(job, nullptr, paths, nullptr);
                                    }});
    EXPECT_EQ(code, 0);
    ASSERT_TRUE(ran);
    const Painter::cPicture written = WorkerTest::ReadPicture(outputPath);
    EXPECT_EQ(shown.GetWidth(), 30);
    EXPECT_EQ(shown.GetHeight(), 40);
    ASSERT_EQ(written.GetWidth(), 30);
    ASSERT_EQ(written.GetHeight(), 40);
    EXPECT_EQ(PainterTest::PixelsOf(shown), PainterTest::PixelsOf(written));
}

TEST(AppPreview, PressOnTheBeforeViewMagnifiesTheSamePartInTheAfterView)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    bool borrowedWhilePressed = false, borrowedAfterRelease = true, capturedByBefore = false;
    cViewMappingData before{}, after{};
    const int32_t code = RunProgram(
        u"/nosplash", {[&](cMainFrame& frame) {
            Start(frame);
            // The after picture half as large: the borrowed mapping is scaled to it.
            frame.GetJob().resizeMode = cBatchSettings::kResizeWidth;
            frame.GetJob().width = 60;
            // Width 60 on a 120 x 90 source gives a 60 x 45 after picture, half the before picture
            // on each axis. The borrowed mapping is therefore halved on the source side only.
            frame.GetPreview().SetSource(WorkerTest::MakeGradient(120, 90));
            cPreviewView& beforeView = frame.GetPreview().GetBeforeView();
            cPreviewView& afterView = frame.GetPreview().GetAfterView();
            ::SendMessageW(beforeView.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
            ::SendMessageW(beforeView.GetHandle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(60, 40));
            // Read while the button is still down: the after view borrows the before view's
            // mapping, and the before view holds the mouse capture.
            borrowedWhilePressed = afterView.HasBorrowedMapping();
            capturedByBefore = ::GetCapture() == beforeView.GetHandle();
            before = beforeView.GetPictureMapping();
            after = afterView.GetPictureMapping();
            ::SendMessageW(beforeView.GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(60, 40));
            // After the release, the after view no longer borrows and uses its own mapping again.
            borrowedAfterRelease = afterView.HasBorrowedMapping();
        }});
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(borrowedWhilePressed);
    EXPECT_TRUE(capturedByBefore);
    EXPECT_FALSE(borrowedAfterRelease);
    // The same part of the picture at the same place: half the source, the same destination.
    EXPECT_EQ(after.sourceX * 2, before.sourceX);
    EXPECT_EQ(after.sourceWidth * 2, before.sourceWidth);
    EXPECT_EQ(after.sourceHeight * 2, before.sourceHeight);
    EXPECT_EQ(after.destX, before.destX);
    EXPECT_EQ(after.destWidth, before.destWidth);
}

TEST(AppPreview, CaptionsNameTheSourceAndTheExampleAndLoadsAndResetsRefresh)
{
    cProgramFiles files = PrepareProgramFolder(u"English");
    const std::wstring input = files.Add(ProgramFolder() + L"\\source.bmp");
    const std::wstring job = files.Add(ProgramFolder() + L"\\small.qvbp");
    ASSERT_TRUE(WorkerTest::WritePicture(Wide(input), WorkerTest::MakeGradient(400, 300)));
    std::u16string sourceCaption, outputCaption, example;
    int32_t sourceWidth = 0, afterLoad = 0, afterReset = 0;
    bool hiddenAtFirst = false, shownByStart = false;
    int32_t cellWidth = 0, cellHeight = 0, gridSize = -1;
    std::u16string previous, next;
    const int32_t code = RunProgram(
        u"/nosplash", {[&](cMainFrame& frame) {
            // The preview is hidden until Start, then shown.
            hiddenAtFirst = !Visible(frame.GetPreview());
            Start(frame);
            shownByStart = Visible(frame.GetPreview());
            // The checker cells of both views are as large as the settings' grid size.
            cellWidth = frame.GetPreview().GetAfterView().checkerCellWidth;
            cellHeight = frame.GetPreview().GetBeforeView().checkerCellHeight;
            gridSize = CurrentSettings().gridSize;
            // The arrow buttons carry the ids of "Previous" and "Next" and keep their arrows.
            GetKWApp()->SelectLanguage(false, u"한국어");
            // After Korean is chosen, the preview's tree is retranslated. Arrow buttons 2 and 3
            // must still read "<" and ">", and the language stays Korean for the rest of the test.
            Window::RetranslateTree(frame.GetPreview().GetHandle());
            previous = WindowText(frame.GetPreview().GetButton(2).GetHandle());
            next = WindowText(frame.GetPreview().GetButton(3).GetHandle());
            // A job file that halves the width.
            frame.GetJob().resizeMode = cBatchSettings::kResizeWidth;
            frame.GetJob().width = 100;
            Quorvane::cQVFile saved;
            // A job file with width 100 is saved and the batch is reset, so that only the file
            // carries the halving.
            saved.SaveJob(frame.GetJob(), frame.GetWatermark(), Container::cWideString(Wide(job).c_str()));
            frame.ResetBatch();

            // As the choose-files page does: the job names the example, the main window loads the picture.
            frame.GetJob().previewSource.Assign(Wide(input).c_str());
            frame.SetPreviewSource(Wide(input).c_str());
            SettlePreviews(frame);
            sourceWidth = frame.GetPreview().GetBeforeView().GetPicture().GetWidth();
            // The before caption shows the source's full path. The after caption shows the output
            // file name that the job builds, which must not be empty.
            sourceCaption = WindowText(frame.GetPreview().GetBeforeCaption().GetHandle());
            outputCaption = WindowText(frame.GetPreview().GetAfterCaption().GetHandle());
            example = frame.GetJob().BuildOutputFileName().GetText();
            // Loading the file makes the after view 100 wide, and the reset below brings it back
            // to the source's 400.
            frame.LoadBatchFile(Container::cWideString(Wide(job).c_str()));
            SettlePreviews(frame);
            afterLoad = frame.GetPreview().GetAfterView().GetPicture().GetWidth();
            frame.ResetBatch();
            SettlePreviews(frame);
            afterReset = frame.GetPreview().GetAfterView().GetPicture().GetWidth();
        }});
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(hiddenAtFirst);
    EXPECT_TRUE(shownByStart);
    EXPECT_EQ(cellWidth, gridSize);
    EXPECT_EQ(cellHeight, gridSize);
    EXPECT_EQ(previous, u"<");
    EXPECT_EQ(next, u">");
    EXPECT_EQ(sourceWidth, 400);
    EXPECT_EQ(sourceCaption, Wide(input));
    EXPECT_FALSE(example.empty());
    EXPECT_EQ(outputCaption, example);
    EXPECT_EQ(afterLoad, 100);
    EXPECT_EQ(afterReset, 400);
}

TEST(AppPreview, AFileThatCannotBeReadAndAnEmptiedListShowNoPicture)
{
    cProgramFiles files = PrepareProgramFolder(u"English");
    const std::wstring good = files.Add(ProgramFolder() + L"\\a_good.jpg");
    const std::wstring truncated = files.Add(ProgramFolder() + L"\\b_truncated.jpg");
    const std::wstring text = files.Add(ProgramFolder() + L"\\c_text.jpg");
    ASSERT_TRUE(WorkerTest::WritePicture(Wide(good), WorkerTest::MakeGradient(120, 90)));
    // The truncated copy keeps the first two thirds of the good file's bytes. The third file holds
    // only text under a picture's name.
    std::string bytes = ReadBytes(good);
    ASSERT_GT(bytes.size(), 300u);
    bytes.resize(bytes.size() * 2 / 3);
    // Each std::ofstream is a temporary, so the file is written and closed by the end of the
    // statement, before the program starts.
    std::ofstream(truncated.c_str(), std::ios::binary) << bytes;
    std::ofstream(text.c_str(), std::ios::binary) << "not a picture\r\n";
    struct cSeen {
        std::u16string caption;
        std::u16string source;
        int32_t before;
        int32_t after;
    };
    std::vector<cSeen> seen;
    // Starts as "unset" so that the read at the end must overwrite it.
    std::u16string frameSource = u"unset";
    const int32_t code = RunProgram(
        u"/nosplash", {[&](cMainFrame& frame) {
            Start(frame);
            cChooseFilesPage* page = frame.GetChooseFilesPage();
            ASSERT_NE(page, nullptr);
            cBatchListView& list = page->GetFileList();
            for (const std::wstring& path : {good, truncated, text})
                list.AddPath(Wide(path).c_str());
            ASSERT_EQ(list.GetItemCount(), 3);
            cPreview& preview = frame.GetPreview();
            // Each look settles the previews, then records the before caption, the job's preview
            // source and the widths of both views.
            const auto look = [&] {
                SettlePreviews(frame);
                seen.push_back({WindowText(preview.GetBeforeCaption().GetHandle()),
                                frame.GetJob().previewSource.GetText(), preview.GetBeforeView().GetPicture().GetWidth(),
                                preview.GetAfterView().GetPicture().GetWidth()});
            };
            // The rows as a click selects them: good, truncated, good, text.
            for (int32_t row : {0, 1, 0, 2}) {
                list.SelectItem(row, false, false);
                look();
            }
            // Row 0 is selected through the list, then every item is flagged selected directly, so
            // the Remove command empties the list. Its lParam is 0 and carries no button handle.
            list.SelectItem(0, false, false);
            for (int32_t i = 0; i < list.GetItemCount(); ++i)
                list.GetItem(i)->flags |= Window::ListBoxItemFlag::kSelected;
            ::SendMessageW(page->GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_FILE_REMOVE, BN_CLICKED), 0);
            look();
            frameSource = frame.GetPreviewSource().GetText();
        }});
    EXPECT_EQ(code, 0);
    // A file that cannot be read is still named in the caption and in the job, but both views are
    // 0 wide. Once the list is emptied, the caption, the job's source and the frame's source are
    // empty.
    const std::vector<std::pair<std::wstring, int32_t>> expected = {
        {good, 120}, {truncated, 0}, {good, 120}, {text, 0}, {L"", 0}};
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].caption, Wide(expected[i].first));
        EXPECT_EQ(seen[i].source, Wide(expected[i].first));
        EXPECT_EQ(seen[i].before, expected[i].second);
        EXPECT_EQ(seen[i].after, expected[i].second);
    }
    EXPECT_EQ(frameSource, u"");
}

TEST(AppPreview, ArrowsStepTheSourceAlongTheChooseFilesListNotPastTheEnds)
{
    cProgramFiles files = PrepareProgramFolder(u"English");
    std::vector<std::wstring> paths;
    for (int32_t i = 0; i < 3; ++i) {
        // Widths 100, 150 and 200 (100 + 50 * i), so the before view's width tells which file is
        // shown. other.bmp is 30 wide.
        paths.push_back(files.Add(ProgramFolder() + L"\\arrow" + std::to_wstring(i) + L".bmp"));
        ASSERT_TRUE(WorkerTest::WritePicture(Wide(paths.back()), WorkerTest::MakeGradient(100 + 50 * i, 80)));
    }
    const std::wstring other = files.Add(ProgramFolder() + L"\\other.bmp");
    ASSERT_TRUE(WorkerTest::WritePicture(Wide(other), WorkerTest::MakeGradient(30, 20)));
    struct cSeen {
        std::u16string source;
        int32_t width;
        int32_t selected;
    };
    std::vector<cSeen> seen;
    const int32_t code = RunProgram(
        u"/nosplash", {[&](cMainFrame& frame) {
            Start(frame);
            cBatchListView& list = frame.GetChooseFilesPage()->GetFileList();
            for (const std::wstring& path : paths)
                list.AddPath(Wide(path).c_str());
            // Row 0 is selected first, which makes the first file the source.
            list.SelectItem(0, false, false);
            cPreview& preview = frame.GetPreview();
            // Sends the preview the button's command as a click would, settles, then records the
            // source, the before width and the first selected row.
            const auto press = [&](int32_t button, int32_t id) {
                ::SendMessageW(preview.GetHandle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                               reinterpret_cast<LPARAM>(preview.GetButton(button).GetHandle()));
                SettlePreviews(frame);
                seen.push_back({frame.GetPreviewSource().GetText(), preview.GetBeforeView().GetPicture().GetWidth(),
                                list.GetNextSelected(-1)});
            };
            press(3, ID_NEXT_BUTTON);
            press(3, ID_NEXT_BUTTON);
            press(3, ID_NEXT_BUTTON);  // at the end: nothing
            press(2, ID_PREVIOUS_BUTTON);
            // A source that is not listed: nothing.
            frame.SetPreviewSource(Wide(other).c_str());
            press(3, ID_NEXT_BUTTON);
        }});
    EXPECT_EQ(code, 0);
    ASSERT_EQ(seen.size(), 5u);
    // Next goes to rows 1 and 2 and stays at 2 at the end, and Previous returns to 1. With a
    // source that is not in the list, Next changes nothing, and the selected row is not checked.
    const std::vector<std::pair<int32_t, int32_t>> expected = {{1, 150}, {2, 200}, {2, 200}, {1, 150}, {-1, 30}};
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        const int32_t row = expected[i].first;
        EXPECT_EQ(seen[i].source, Wide(row >= 0 ? paths[size_t(row)] : other));
        EXPECT_EQ(seen[i].width, expected[i].second);
        if (row >= 0) {
            EXPECT_EQ(seen[i].selected, row);
        }
    }
}

TEST(AppPreview, HelpButtonOpensTheQuickStartGuide)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    std::vector<std::u16string> opened;
    // The opener records each URL instead of opening it and returns 42. It is put back to nullptr
    // once the program has run.
    Window::SetUrlOpener([&](const Container::cWideString& url) -> intptr_t {
        opened.emplace_back(url.GetText());
        return 42;
    });
    std::u16string guide;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
                                        Start(frame);
                                        cPreview& preview = frame.GetPreview();
                                        ::SendMessageW(preview.GetHandle(), WM_COMMAND, MAKEWPARAM(ID_HELP, BN_CLICKED),
                                                       reinterpret_cast<LPARAM>(preview.GetButton(1).GetHandle()));
                                        // The expected guide path is formatted from the program's
                                        // folder, inside the run.
                                        guide = FormatQuickStartGuidePath(GetKWApp()->GetFolder().GetText()).GetText();
                                    }});
    Window::SetUrlOpener(nullptr);
    EXPECT_EQ(code, 0);
    // Exactly one URL is opened, the guide's.
    EXPECT_EQ(opened, std::vector<std::u16string>{guide});
}

TEST_F(PreviewArrowsTest, NeighbourOfTheSourceRowIsSelectedNotPastTheEnds)
{
    Window::cListBox list;
    // A list box that is a child of the fixture's host, with the three paths as rows 0, 1 and 2.
    ASSERT_TRUE(list.Create(0, u"", WS_CHILD | WS_VISIBLE | 3, 0, 0, 300, 200, &host, nullptr, nullptr));
    for (const char16_t* path : {u"C:\\a.jpg", u"C:\\b.jpg", u"C:\\c.jpg"})
        list.AddItem(path);
    const struct {
        const char16_t* source;
        int32_t direction;
        bool moved;
        int32_t selected;  // the selected row afterwards, -1 for none
    } cases[] = {
        {u"C:\\b.jpg", 1, true, 2},   {u"C:\\b.jpg", -1, true, 0},  {u"C:\\c.jpg", 1, false, -1},
        {u"C:\\a.jpg", -1, false, -1}, {u"C:\\gone.jpg", 1, false, -1}, {u"", 1, false, -1},
    };
    // From b, the next row is c (2) and the previous one is a (0). At c going forward, at a going
    // back, and for a source that is not listed, nothing is selected.
    for (const auto& c : cases) {
        // Narrows the source unit by unit for the trace, which is enough for these ASCII paths.
        SCOPED_TRACE(std::string(c.source, c.source + std::char_traits<char16_t>::length(c.source)) + " " +
                     std::to_string(c.direction));
        // Every row is deselected before each case, so a -1 afterwards means the call selected
        // nothing.
        for (int32_t i = 0; i < list.GetItemCount(); ++i)
            list.DeselectItem(i);
        EXPECT_EQ(SelectNeighbourRow(list, c.source, c.direction), c.moved);
        EXPECT_EQ(list.GetNextSelected(-1), c.selected);
    }
    list.Destroy();
}

// ---- Probes and galleries.

TEST(AppPreviewProbes, PagePicturesSeparatorAndFrames)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    uint32_t face = 0, controlLine = 0, border = 0;
    uint32_t resizeBack = 0, resizePicture = 0, keepPixel = 0, bothPicture = 0, bothPixel = 0, unknownPicture = 0;
    uint32_t keepAtBoth = 0, rotateBack = 0, rotatePicture = 0, rotatePixel = 0;
    uint32_t previewBack = 0, separator = 0, beforeFrame = 0, afterFrame = 0;
    const int32_t code = RunProgram(
        u"/nosplash", {[&](cMainFrame& frame) {
            Start(frame);
            // The distinct palette gives each colour role its own value, so a pixel's colour tells
            // which role drew it. Face and control line are checked to differ.
            const UiTest::cDistinctPalette palette = UiTest::UseDistinctPalette();
            face = palette.Colors()[Skin::cColorSet::Face];
            controlLine = palette.Colors()[Skin::cColorSet::ControlLine];
            border = palette.Colors()[Skin::cColorSet::Border];
            const cAppSettings& settings = CurrentSettings();

            cResizePage& resize = ResizePage(frame);
            Painter::cPicture page = UiTest::RenderClient(resize.GetHandle());
            // Computes the layout from the rendered client width and the page's settings. It is
            // reused after the mode change, because the width stays the same.
            const cResizePageLayout layout =
                ComputeResizePageLayout(page.GetWidth(), settings.gap, settings.controlHeight, resize.scrollBarWidth);
            // A pixel near the top-right corner, away from the controls, shows the page's face
            // colour.
            resizeBack = PixelAt(page, page.GetWidth() - 2, 2);
            // Inside the card on the left, and on the width measure that only setting both sides draws.
            resizePicture = PixelAt(page, layout.pictureX + 100, layout.pictureY + 80);
            // The drawn picture must equal mode 0's own picture at the same offset, and that pixel
            // must be opaque.
            keepPixel = PixelAt(*resize.GetModePicture(0), 100, 80);
            ChooseMode(resize, 3);
            page = UiTest::RenderClient(resize.GetHandle());
            // At (320, 70), mode 3's picture differs from mode 0's, so a match here shows that the
            // picture followed the mode.
            bothPicture = PixelAt(page, layout.pictureX + 320, layout.pictureY + 70);
            bothPixel = PixelAt(*resize.GetModePicture(3), 320, 70);
            keepAtBoth = PixelAt(*resize.GetModePicture(0), 320, 70);
            // The unknown mode 7 leaves the picture area in the face colour.
            frame.GetJob().resizeMode = 7;
            resize.RefreshFromSettings(false);
            unknownPicture = PixelAt(UiTest::RenderClient(resize.GetHandle()), layout.pictureX + 100,
                                     layout.pictureY + 80);

            cRotatePage& rotate = RotatePage(frame);
            page = UiTest::RenderClient(rotate.GetHandle());
            const cRotatePageLayout rotateLayout =
                ComputeRotatePageLayout(page.GetWidth(), settings.gap, settings.controlHeight);
            rotateBack = PixelAt(page, page.GetWidth() - 2, 2);
            // The rotate page's picture at (30, 30) must match its own picture there, and be
            // opaque.
            rotatePicture = PixelAt(page, rotateLayout.pictureX + 30, rotateLayout.pictureY + 30);
            rotatePixel = PixelAt(rotate.GetPicture(), 30, 30);

            cPreview& preview = frame.GetPreview();
            // Both views are redrawn before the preview is rendered, so their frames are drawn.
            preview.GetBeforeView().Redraw();
            preview.GetAfterView().Redraw();
            page = UiTest::RenderClient(preview.GetHandle());
            const cPreviewLayout previewLayout =
                ComputePreviewLayout(page.GetWidth(), page.GetHeight(), settings.gap, settings.controlHeight);
            previewBack = PixelAt(page, 2, 2);
            // The separator at the middle of its row is in the control line colour. Each view's
            // frame, at a left-edge pixel and at the bottom-right pixel, is in the border colour.
            separator = PixelAt(page, page.GetWidth() / 2, previewLayout.separatorY);
            beforeFrame = PixelAt(UiTest::RenderClient(preview.GetBeforeView().GetHandle()), 0, 5);
            const Painter::cPicture after = UiTest::RenderClient(preview.GetAfterView().GetHandle());
            afterFrame = PixelAt(after, after.GetWidth() - 1, after.GetHeight() - 1);
        }});
    EXPECT_EQ(code, 0);
    EXPECT_NE(face, controlLine);
    EXPECT_EQ(resizeBack, face);
    EXPECT_EQ(resizePicture, keepPixel);
    EXPECT_EQ(keepPixel >> 24, 0xFFu);
    EXPECT_EQ(bothPicture, bothPixel);
    EXPECT_NE(bothPixel, keepAtBoth);
    EXPECT_EQ(unknownPicture, face);
    EXPECT_EQ(rotateBack, face);
    EXPECT_EQ(rotatePicture, rotatePixel);
    EXPECT_EQ(rotatePixel >> 24, 0xFFu);
    EXPECT_EQ(previewBack, face);
    EXPECT_EQ(separator, controlLine);
    EXPECT_EQ(beforeFrame, border);
    EXPECT_EQ(afterFrame, border);
}

namespace {

// The resize page in mode 4, the rotate page with a turn and a flip, and the preview of a picture with a watermark,
// resized and turned, in the saved language.
void PreviewGallery(const char16_t* language, const char* suffix)
{
    // Prepares the program folder in the given language, so the dumped pages show that language's
    // texts.
    const cProgramFiles files = PrepareProgramFolder(language);
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
                                        Start(frame);
                                        cResizePage& resize = ResizePage(frame);
                                        // Mode 4, the longer side, with the height row hidden.
                                        ChooseMode(resize, 4);
                                        // Made current and shown before rendering, so the tree is
                                        // drawn as it appears on screen.
                                        frame.GetPages().SetCurrentPage(&resize);
                                        frame.GetPages().ShowCurrentPage(true);
                                        PainterTest::DumpPng(std::string("page-resize-") + suffix,
                                                             UiTest::RenderTree(resize.GetHandle()));
                                        cRotatePage& rotate = RotatePage(frame);
                                        // Button 2 chooses a rotation and button 5 toggles the
                                        // horizontal flip, as in the rotate test.
                                        ClickButton(*rotate.GetButton(2));
                                        ClickButton(*rotate.GetButton(5));
                                        frame.GetPages().SetCurrentPage(&rotate);
                                        frame.GetPages().ShowCurrentPage(true);
                                        PainterTest::DumpPng(std::string("page-rotate-") + suffix,
                                                             UiTest::RenderTree(rotate.GetHandle()));
                                        // Turned by Exif: the turns and flips disabled, the checked ones keep
                                        // their marks and the others show empty.
                                        ClickButton(*rotate.GetButton(6));
                                        PainterTest::DumpPng(std::string("page-rotate-exif-") + suffix,
                                                             UiTest::RenderTree(rotate.GetHandle()));
                                        // Turns Exif off again, so the preview is turned and
                                        // flipped by the buttons chosen above.
                                        ClickButton(*rotate.GetButton(6));
                                        AddMark(frame);
                                        // Width 240 with mode 4 still chosen, together with the
                                        // mark. SetNames gives the captions a path and a file
                                        // name.
                                        frame.GetJob().width = 240;
                                        frame.GetPreview().SetSource(WorkerTest::MakeGradient(400, 300));
                                        frame.GetPreview().SetNames(u"C:\\Pictures\\holiday.jpg", u"holiday.jpg");
                                        PainterTest::DumpPng(std::string("preview-") + suffix,
                                                             UiTest::RenderTree(frame.GetPreview().GetHandle()));
                                    }});
    EXPECT_EQ(code, 0);
}

}  // namespace

TEST(AppPreviewGallery, English)
{
    // English, with dumps ending in "en".
    PreviewGallery(u"English", "en");
}

TEST(AppPreviewGallery, Korean)
{
    // Korean, with dumps ending in "ko".
    PreviewGallery(u"한국어", "ko");
}
