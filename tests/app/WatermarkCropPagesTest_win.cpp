// The watermark and crop pages in the running program: the layer from a drop or the file dialog, its opacity, anchor
// and drag; Delete; a loaded job's layer; the crop rectangle typed, reset, dragged and loaded; the cursors; the crop
// view's picture; colour probes and galleries.
#include "app/AddWatermarkPage_win.h"
#include "app/AnyFileDropTarget_win.h"
#include "app/BatchListView_win.h"
#include "app/ChooseFilesPage_win.h"
#include "app/ConvertPage_win.h"
#include "app/CropPage_win.h"
#include "app/KWApp_win.h"
#include "app/MainFrame_win.h"
#include "base/FileTestFolder.h"
#include "base/IdNamesIds.h"
#include "batch/WorkerTestFiles.h"
#include "document/QVFile.h"
#include "document/QVImage.h"
#include "document/QVPicture.h"
#include "batch/BatchSettings.h"
#include "skin/ColorSet.h"
#include "painter/TestPictures.h"
#include "tests/app/AppScenario_win.h"
#include "tests/uitest/FakeData_win.h"
#include "tests/uitest/UiTest.h"
#include "uitest/ScreenPicture_win.h"
#include "window/FileDialog_win.h"
#include "window/LanguageText.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace WatermarkCropPagesTest_win {

namespace {

// Clicks the start panel's Start button by sending BN_CLICKED with the button's handle. Every test
// below does this before it uses a page.
void Start(cMainFrame& frame)
{
    ::SendMessageW(frame.GetIntro().GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_START, BN_CLICKED),
                   reinterpret_cast<LPARAM>(frame.GetIntro().GetStartButton().GetHandle()));
}

// Sends a command with lParam 0 rather than a control's handle. The notification code defaults to
// 0.
void Command(Window::cWindow& page, int32_t id, int32_t code = 0)
{
    ::SendMessageW(page.GetHandle(), WM_COMMAND, MAKEWPARAM(id, code), 0);
}

// Copies one code unit at a time. On Windows wchar_t is 16 bits, so UTF-16 text passes unchanged
// both ways.
std::wstring ToWide(const std::u16string& text)
{
    return std::wstring(text.begin(), text.end());
}

std::u16string Wide(const std::wstring& text)
{
    return std::u16string(text.begin(), text.end());
}

// A press, moves and a release with the left button, as the view receives them while it holds the capture.
void Drag(HWND view, POINT from, const std::vector<POINT>& path)
{
    ::SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    // last ends at the final move, or at the press point when path is empty, so the release lands
    // where the pointer last was.
    POINT last = from;
    for (const POINT& p : path) {
        ::SendMessageW(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        last = p;
    }
    ::SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(last.x, last.y));
}

cPoint LayerPosition(cMainFrame& frame)
{
    Quorvane::cQVPicture* layer = frame.GetWatermarkPage()->FindLayer();
    if (layer == nullptr)
        return cPoint(-99999, -99999);
    // The layer's transform offset, truncated to whole pixels.
    return cPoint(static_cast<int32_t>(layer->GetTransform().x), static_cast<int32_t>(layer->GetTransform().y));
}

cRect ClientOf(HWND window)
{
    RECT r{};
    ::GetClientRect(window, &r);
    return cRect(r.left, r.top, r.right, r.bottom);
}

// Runs the job over the inputs through the convert page's Start, each output named after its source in the
// sub-folder beside it; false when the run did not end.
bool RunInto(cMainFrame& frame, const std::vector<std::u16string>& inputs, const char16_t* subFolder)
{
    // Empties every naming slot, then gives slot 0 the source's name and keeps the extension.
    // a.bmp therefore comes out as a.bmp in the sub-folder, and runs into different sub-folders
    // can be compared file by file.
    cBatchSettings& job = frame.GetJob();
    for (int32_t i = 0; i < cBatchSettings::kSlotCount; ++i) {
        job.slotKinds[i] = cBatchSettings::kSlotNone;
        job.slotTexts[i].Free();
    }
    job.slotKinds[0] = cBatchSettings::kSlotSourceName;
    job.changeExtension = false;
    job.folderMode = cBatchSettings::kFolderSubFolder;
    job.subFolder.Assign(subFolder);
    cBatchListView& list = frame.GetChooseFilesPage()->GetFileList();
    // The list then holds exactly the given inputs.
    list.DeleteAllItems();
    for (const std::u16string& path : inputs)
        list.AddFile(path.c_str());
    cConvertPage& page = *frame.GetConvertPage();
    Command(page, IDC_START);
    const std::u16string start = Window::LanguageText(cBatchRunControl::kStartText);
    // The button's text returns to the Start text when the run ends. The wait lasts up to 60 s.
    return UiTest::PumpUntil([&] { return WindowText(page.GetStartButton().GetHandle()) == start; }, 60000);
}

// Two gradients the runs read: a.bmp 120 x 80 and b.png 90 x 60.
std::vector<std::u16string> MakeRunInputs(const KwTest::cTestFolder& folder)
{
    // Two sizes and two formats, so both a BMP and a PNG pass through each run.
    const std::vector<std::u16string> paths = {folder.Join(u"a.bmp"), folder.Join(u"b.png")};
    EXPECT_TRUE(WorkerTest::WritePicture(paths[0], WorkerTest::MakeGradient(120, 80)));
    EXPECT_TRUE(WorkerTest::WritePicture(paths[1], WorkerTest::MakeGradient(90, 60)));
    return paths;
}

// The bytes of one output of a run into the sub-folder.
std::vector<uint8_t> Output(const KwTest::cTestFolder& folder, const char16_t* subFolder, const char16_t* name)
{
    return KwTest::ReadBytes(folder.Join(subFolder) + u"\\" + name);
}

}  // namespace

TEST(AppWatermarkPage, DropsTakeTheFirstPictureAndUnreadableFilesChangeNothing)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    KwTest::cTestFolder folder;
    ASSERT_TRUE(WorkerTest::WritePicture(folder.Join(u"logo.png"), PainterTest::MakeFilled(20, 10, 0xFFFF0000)));
    // A text file with a second name, and a PNG of three bytes that is no picture.
    ASSERT_TRUE(KwTest::WriteBytes(folder.Join(u"notes.txt"), {1, 2}));
    ASSERT_TRUE(KwTest::WriteBytes(folder.Join(u"a.txt"), {1, 2}));
    ASSERT_TRUE(KwTest::WriteBytes(folder.Join(u"broken.png"), {1, 2, 3}));
    int32_t widthAfterPng = 0, heightAfterPng = 0, objectsAfterText = 0, widthAfterBroken = 0, viewWidth = 0;
    bool hasTarget = false;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        Start(frame);
        cAddWatermarkPage& page = *frame.GetWatermarkPage();
        // The rest of the step needs the drop target. Without it the step ends and the ASSERT
        // below fails.
        hasTarget = page.GetDropTarget() != nullptr;
        if (!hasTarget)
            return;
        // Drop both reads and writes the effect. Copy is offered.
        DWORD effect = DROPEFFECT_COPY;
        // The text file comes first and the picture second. The drop passes over the unreadable
        // text and takes the picture.
        UiTest::cFakeData both({ToWide(folder.Join(u"notes.txt")), ToWide(folder.Join(u"logo.png"))}, false);
        page.GetDropTarget()->Drop(&both, 0, POINTL{0, 0}, &effect);
        if (Quorvane::cQVPicture* layer = page.FindLayer()) {
            widthAfterPng = layer->GetPicture()->GetWidth();
            heightAfterPng = layer->GetPicture()->GetHeight();
        }
        // The placement view shows the same 20-pixel-wide picture.
        viewWidth = page.GetView().GetWatermarkPicture().GetWidth();
        // Empties the scene, so the text-only drop starts with no layer.
        frame.DeleteWatermarkObjects();
        UiTest::cFakeData text({ToWide(folder.Join(u"a.txt"))}, false);
        page.GetDropTarget()->Drop(&text, 0, POINTL{0, 0}, &effect);
        // A drop of text alone adds nothing: the scene's root has no children.
        objectsAfterText = frame.GetWatermark().GetRoot().GetChildCount();
        // The picture again, then a broken PNG. The broken file must leave logo.png's 20-wide
        // layer in place.
        page.GetDropTarget()->Drop(&both, 0, POINTL{0, 0}, &effect);
        UiTest::cFakeData broken({ToWide(folder.Join(u"broken.png"))}, false);
        page.GetDropTarget()->Drop(&broken, 0, POINTL{0, 0}, &effect);
        if (Quorvane::cQVPicture* layer = page.FindLayer())
            widthAfterBroken = layer->GetPicture()->GetWidth();
    }});
    EXPECT_EQ(code, 0);
    ASSERT_TRUE(hasTarget);
    EXPECT_EQ(widthAfterPng, 20);
    EXPECT_EQ(heightAfterPng, 10);
    EXPECT_EQ(viewWidth, 20);
    EXPECT_EQ(objectsAfterText, 0);
    EXPECT_EQ(widthAfterBroken, 20);
}

TEST(AppWatermarkPage, ChooseOpacityAnchorDragAndDelete)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    KwTest::cTestFolder folder;
    ASSERT_TRUE(WorkerTest::WritePicture(folder.Join(u"first.png"), PainterTest::MakeFilled(30, 30, 0xFF00FF00)));
    ASSERT_TRUE(WorkerTest::WritePicture(folder.Join(u"second.png"), PainterTest::MakeFilled(20, 20, 0xFFFF0000)));
    // The hook answers the file dialog with a multi-selection written into lpstrFile: the folder,
    // a NUL, each name followed by a NUL, and a closing NUL.
    Window::cFileDialog::SetResultHook([&](OPENFILENAMEW& record, bool) {
        using namespace std::string_literals;
        const std::u16string result = folder.Text() + u'\0' + u"first.png"s + u'\0' + u"second.png"s + u'\0' + u'\0';
        std::memcpy(record.lpstrFile, result.data(), result.size() * sizeof(char16_t));
        return true;
    });
    int32_t chosenWidth = 0, layerOpacity = 0, viewOpacity = 0, anchor = -1, objectsAfterDelete = -1;
    cPoint atAnchor8, afterOutsideDrag, afterInsideDrag;
    uint32_t afterPixelBefore = 0, afterPixelAfter = 0;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        Start(frame);
        // A 400 x 300 canvas and a blue 400 x 300 source fix the positions. Anchor 8 puts a 20 x
        // 20 layer at (400 - 20, 300 - 20) = (380, 280).
        frame.GetWatermark().SetCanvasSize(400, 300);
        frame.GetPreview().SetSource(PainterTest::MakeFilled(400, 300, 0xFF0000FF));
        cAddWatermarkPage& page = *frame.GetWatermarkPage();
        // Two files are chosen, and the layer ends up 20 wide: second.png, not first.png with its
        // 30.
        Command(page, IDC_CHOOSE);
        if (Quorvane::cQVPicture* layer = page.FindLayer())
            chosenWidth = layer->GetPicture()->GetWidth();
        // 77 reaches both the layer and the placement view.
        page.GetOpacityBox().SetValue(77, true);
        if (Quorvane::cQVPicture* layer = page.FindLayer())
            layerOpacity = layer->GetOpacity();
        viewOpacity = page.GetView().GetOpacity();
        // Full opacity, so the pixel probed later reads pure red.
        page.GetOpacityBox().SetValue(255, true);
        // Anchor 8 after a drag: the drag offset goes, the layer sits in the bottom-right corner.
        const cRect client = ClientOf(page.GetView().GetHandle());
        // This first drag moves the layer away from its anchor place.
        Drag(page.GetView().GetHandle(), POINT{client.right - 10, client.bottom - 10},
             {POINT{client.right - 60, client.bottom - 60}});
        // The radio for anchor 8 sets the position again and drops the drag's offset.
        Command(page, cAddWatermarkPage::kFirstRadioId + 8);
        anchor = frame.GetJob().anchor;
        atAnchor8 = LayerPosition(frame);
        // (362, 290) lies 18 pixels left of the layer at x 380, so it still shows the blue source.
        afterPixelBefore = PainterTest::PixelAt(frame.GetPreview().GetProcessed(), 362, 290);
        // A drag that starts at (2, 2), off the layer, moves nothing.
        Drag(page.GetView().GetHandle(), POINT{2, 2}, {POINT{60, 60}});
        afterOutsideDrag = LayerPosition(frame);
        // Two steps of 10 view pixels to the left. The layer is expected 20 canvas pixels left, at
        // (360, 280), where it covers x 362.
        Drag(page.GetView().GetHandle(), POINT{client.right - 10, client.bottom - 10},
             {POINT{client.right - 20, client.bottom - 10}, POINT{client.right - 30, client.bottom - 10}});
        afterInsideDrag = LayerPosition(frame);
        // The drag's refresh runs off the user-interface thread; the preview shows it once it has arrived.
        UiTest::PumpUntil([&] { return !frame.IsRefreshingPreviews(); }, 20000);
        afterPixelAfter = PainterTest::PixelAt(frame.GetPreview().GetProcessed(), 362, 290);
        // Delete empties the scene's root.
        Command(page, IDC_DELETE);
        objectsAfterDelete = frame.GetWatermark().GetRoot().GetChildCount();
    }});
    // Removes the hook so later tests get the ordinary dialog.
    Window::cFileDialog::SetResultHook(nullptr);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(chosenWidth, 20);
    EXPECT_EQ(layerOpacity, 77);
    EXPECT_EQ(viewOpacity, 77);
    EXPECT_EQ(anchor, 8);
    EXPECT_EQ(atAnchor8, cPoint(380, 280));
    EXPECT_EQ(afterOutsideDrag, cPoint(380, 280));
    EXPECT_EQ(afterInsideDrag, cPoint(360, 280));
    EXPECT_EQ(afterPixelBefore, 0xFF0000FFu);
    EXPECT_EQ(afterPixelAfter, 0xFFFF0000u);
    EXPECT_EQ(objectsAfterDelete, 0);
}

TEST(AppWatermarkPage, AfterDeleteARunWritesWhatARunWithoutAWatermarkWrites)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    KwTest::cTestFolder folder;
    const std::vector<std::u16string> inputs = MakeRunInputs(folder);
    ASSERT_TRUE(WorkerTest::WritePicture(folder.Join(u"mark.png"), PainterTest::MakeFilled(20, 20, 0xFFFF0000)));
    bool plainEnded = false, markedEnded = false, deletedEnded = false;
    int32_t objectsAfterDelete = -1;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        Start(frame);
        // Three runs, each into its own sub-folder: one with no watermark, one with mark.png, and
        // one after Delete.
        plainEnded = RunInto(frame, inputs, u"Plain");
        cAddWatermarkPage& page = *frame.GetWatermarkPage();
        page.SetWatermarkPicture(folder.Join(u"mark.png").c_str());
        markedEnded = RunInto(frame, inputs, u"Marked");
        Command(page, IDC_DELETE);
        objectsAfterDelete = frame.GetWatermark().GetRoot().GetChildCount();
        deletedEnded = RunInto(frame, inputs, u"Deleted");
    }});
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(plainEnded);
    EXPECT_TRUE(markedEnded);
    EXPECT_TRUE(deletedEnded);
    EXPECT_EQ(objectsAfterDelete, 0);
    for (const char16_t* name : {u"a.bmp", u"b.png"}) {
        const std::vector<uint8_t> plain = Output(folder, u"Plain", name);
        ASSERT_FALSE(plain.empty());
        EXPECT_NE(Output(folder, u"Marked", name), plain);
        // After Delete the outputs equal the plain ones byte for byte, while the marked outputs
        // differ from them.
        EXPECT_EQ(Output(folder, u"Deleted", name), plain);
    }
}

TEST(AppWatermarkPage, ALoadedJobsLayerSitsAtItsAnchorWithItsOpacityAndAnUnknownAnchorPlacesLikeTopLeft)
{
    cProgramFiles files = PrepareProgramFolder(u"English");
    KwTest::cTestFolder folder;
    ASSERT_TRUE(WorkerTest::WritePicture(folder.Join(u"mark.png"), PainterTest::MakeFilled(20, 20, 0xFFFF0000)));
    const std::wstring jobPath = files.Add(ProgramFolder() + L"\\loaded.qvbp");
    const std::wstring unknownPath = files.Add(ProgramFolder() + L"\\unknown.qvbp");
    int32_t opacity = 0, loadedAnchor = -1, checked = 0;
    cPoint at8, at12, viewTopLeft12;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        Start(frame);
        frame.GetWatermark().SetCanvasSize(400, 300);
        cAddWatermarkPage& page = *frame.GetWatermarkPage();
        page.SetWatermarkPicture(folder.Join(u"mark.png").c_str());
        // Opacity 77 and anchor 8 go into loaded.qvbp.
        page.GetOpacityBox().SetValue(77, true);
        Command(page, cAddWatermarkPage::kFirstRadioId + 8);
        Quorvane::cQVFile file;
        file.SaveJob(frame.GetJob(), frame.GetWatermark(), Container::cWideString(Wide(jobPath).c_str()));
        // 12 lies outside the anchors 0 to 8 that the nine radios cover. The second file saves it
        // as written.
        frame.GetJob().anchor = 12;
        Quorvane::cQVFile unknown;
        unknown.SaveJob(frame.GetJob(), frame.GetWatermark(),
                        Container::cWideString(Wide(unknownPath).c_str()));
        // ResetBatch first, so the values checked cannot be left over from the live job.
        frame.ResetBatch();
        frame.LoadBatchFile(Container::cWideString(Wide(jobPath).c_str()));
        if (Quorvane::cQVPicture* layer = page.FindLayer())
            opacity = layer->GetOpacity();
        // The loaded layer sits at (380, 280), the anchor-8 corner of the 400 x 300 canvas.
        at8 = LayerPosition(frame);
        frame.LoadBatchFile(Container::cWideString(Wide(unknownPath).c_str()));
        // The unknown anchor stays in the job as 12, but none of the nine radios is checked.
        loadedAnchor = frame.GetJob().anchor;
        for (int32_t i = 0; i < 9; ++i)
            checked += page.GetAnchorButton(i).GetCheck();
        // The layer and the view's picture both sit at (0, 0), as they would for the top-left
        // anchor.
        at12 = LayerPosition(frame);
        viewTopLeft12 = page.GetView().GetPictureTopLeft();
    }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(opacity, 77);
    EXPECT_EQ(at8, cPoint(380, 280));
    EXPECT_EQ(loadedAnchor, 12);
    EXPECT_EQ(checked, 0);
    EXPECT_EQ(at12, cPoint(0, 0));
    EXPECT_EQ(viewTopLeft12, cPoint(0, 0));
}

TEST(AppWatermarkPage, ALoadedUnknownAnchorPreviewsAndRunsLikeTopLeft)
{
    cProgramFiles files = PrepareProgramFolder(u"English");
    KwTest::cTestFolder folder;
    const std::vector<std::u16string> inputs = MakeRunInputs(folder);
    ASSERT_TRUE(WorkerTest::WritePicture(folder.Join(u"mark.png"), PainterTest::MakeFilled(20, 20, 0xFFFF0000)));
    const std::wstring zeroPath = files.Add(ProgramFolder() + L"\\zero.qvbp");
    const std::wstring unknownPath = files.Add(ProgramFolder() + L"\\unknown.qvbp");
    bool zeroEnded = false, unknownEnded = false;
    int32_t checked = -1;
    cPoint viewTopLeft(-1, -1);
    Painter::cPicture previewZero, previewUnknown, cropUnknown;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        Start(frame);
        frame.GetWatermark().SetCanvasSize(160, 80);
        frame.GetPreview().SetSource(PainterTest::MakeFilled(160, 80, 0xFF0000FF));
        cAddWatermarkPage& page = *frame.GetWatermarkPage();
        page.SetWatermarkPicture(folder.Join(u"mark.png").c_str());
        page.GetOpacityBox().SetValue(255, true);
        // Anchor 0 (top-left) goes into zero.qvbp and anchor 12 into unknown.qvbp, both with the
        // same 20 x 20 mark at full opacity.
        Command(page, cAddWatermarkPage::kFirstRadioId + 0);
        Quorvane::cQVFile zero;
        zero.SaveJob(frame.GetJob(), frame.GetWatermark(), Container::cWideString(Wide(zeroPath).c_str()));
        frame.GetJob().anchor = 12;
        Quorvane::cQVFile unknown;
        unknown.SaveJob(frame.GetJob(), frame.GetWatermark(), Container::cWideString(Wide(unknownPath).c_str()));
        frame.ResetBatch();
        frame.LoadBatchFile(Container::cWideString(Wide(zeroPath).c_str()));
        // Waits for the previews to settle before the processed picture is copied.
        SettlePreviews(frame);
        previewZero.CopyFrom(frame.GetPreview().GetProcessed());
        // The runs into Zero and Unknown are compared byte for byte below.
        zeroEnded = RunInto(frame, inputs, u"Zero");
        frame.ResetBatch();
        frame.LoadBatchFile(Container::cWideString(Wide(unknownPath).c_str()));
        checked = 0;
        for (int32_t i = 0; i < 9; ++i)
            checked += page.GetAnchorButton(i).GetCheck();
        viewTopLeft = page.GetView().GetPictureTopLeft();
        SettlePreviews(frame);
        previewUnknown.CopyFrom(frame.GetPreview().GetProcessed());
        cropUnknown.CopyFrom(frame.GetCropPage()->GetCropPicture());
        unknownEnded = RunInto(frame, inputs, u"Unknown");
    }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(checked, 0);
    EXPECT_EQ(viewTopLeft, cPoint(0, 0));
    // The mark sits in the top-left corner of the preview, the crop view and every output.
    ASSERT_FALSE(previewUnknown.IsEmpty());
    // The mark covers pixels 0 to 19: (19, 19) is red and (20, 20) is the blue source.
    EXPECT_EQ(PainterTest::PixelAt(previewUnknown, 19, 19), 0xFFFF0000u);
    EXPECT_EQ(PainterTest::PixelAt(previewUnknown, 20, 20), 0xFF0000FFu);
    // DiffPictures gives an empty string when the two pictures agree.
    EXPECT_EQ(PainterTest::DiffPictures(previewZero, previewUnknown), "");
    EXPECT_EQ(PainterTest::DiffPictures(previewZero, cropUnknown), "");
    EXPECT_TRUE(zeroEnded);
    EXPECT_TRUE(unknownEnded);
    for (const char16_t* name : {u"a.bmp", u"b.png"}) {
        const std::vector<uint8_t> zero = Output(folder, u"Zero", name);
        ASSERT_FALSE(zero.empty());
        EXPECT_EQ(Output(folder, u"Unknown", name), zero);
    }
    const Painter::cPicture a = WorkerTest::ReadPicture(folder.Join(u"Unknown") + u"\\a.bmp");
    ASSERT_FALSE(a.IsEmpty());
    // a.bmp is the 120 x 80 gradient with the mark at its top-left: (10, 10) lies inside the mark
    // and (30, 30) outside.
    EXPECT_EQ(PainterTest::PixelAt(a, 10, 10), 0xFFFF0000u);
    EXPECT_NE(PainterTest::PixelAt(a, 30, 30), 0xFFFF0000u);
}

TEST(AppCropPage, TypedResetAndDraggedRectangles)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    cRect typed, reset, drawn, moved, resized;
    int32_t boxesAfterReset = -1, resizedViewWidth = 0;
    cRect viewPicture;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        Start(frame);
        // A 200 x 100 gradient. RefreshPreviews gives the crop view its picture.
        frame.GetPreview().SetSource(WorkerTest::MakeGradient(200, 100));
        frame.RefreshPreviews();
        cCropPage& page = *frame.GetCropPage();
        const Painter::cPicture& shown = page.GetView().GetPicture();
        viewPicture = cRect(0, 0, shown.GetWidth(), shown.GetHeight());
        // The rows are left, top, width and height. The job keeps right = left + width and bottom
        // = top + height, so 10, 10, 100, 50 gives (10, 10, 110, 60).
        const int32_t values[4] = {10, 10, 100, 50};
        for (int32_t i = 0; i < 4; ++i)
            page.GetRow(i).GetNumberBox().SetValue(values[i], true);
        typed = frame.GetJob().crop;
        // Reset gives an empty rectangle and 0 in every box.
        Command(page, IDC_RESET);
        reset = frame.GetJob().crop;
        boxesAfterReset = 0;
        for (int32_t i = 0; i < 4; ++i)
            boxesAfterReset += page.GetRow(i).GetNumberBox().GetValue();
        // A new rectangle from picture (20, 20) to (120, 70), pressed at its bottom-right corner.
        const cViewMappingData m = page.GetView().GetPictureMapping();
        // Picture coordinates are mapped to view pixels for the drag points.
        const cRect corners = MapRectToView(m, 20, 20, 120, 70);
        HWND view = page.GetView().GetHandle();
        // Pressed at the bottom-right and released at the top-left, the rectangle still comes out
        // ordered, within 1 pixel of (20, 20, 120, 70) after mapping back.
        Drag(view, POINT{corners.right, corners.bottom}, {POINT{corners.left, corners.top}});
        drawn = frame.GetJob().crop;
        // A move far to the bottom-right stops at the picture's edges.
        const cRect inView = page.GetView().GetCropInView();
        // Pressing in the middle moves the whole rectangle.
        const POINT middle{(inView.left + inView.right) / 2, (inView.top + inView.bottom) / 2};
        // 2000 view pixels down and right: the rectangle stops at right 200 and bottom 100 and
        // keeps its size.
        Drag(view, middle, {POINT{middle.x + 2000, middle.y + 2000}});
        moved = frame.GetJob().crop;
        // The right zone dragged far left stops 32 view pixels from the left side.
        const cRect now = page.GetView().GetCropInView();
        // Pressed 2 pixels inside the right edge, in the right zone. The pointer goes 500 pixels
        // past the left edge and 5 down, yet only the width changes, down to about 32 view pixels.
        Drag(view, POINT{now.right - 2, (now.top + now.bottom) / 2}, {POINT{now.left - 500, now.top + 5}});
        resized = frame.GetJob().crop;
        resizedViewWidth = page.GetView().GetCropInView().GetWidth();
    }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(viewPicture, cRect(0, 0, 200, 100));
    EXPECT_EQ(typed, cRect(10, 10, 110, 60));
    EXPECT_EQ(reset, cRect());
    EXPECT_EQ(boxesAfterReset, 0);
    // One pixel of rounding is allowed between view and picture coordinates.
    EXPECT_NEAR(drawn.left, 20, 1);
    EXPECT_NEAR(drawn.top, 20, 1);
    EXPECT_NEAR(drawn.right, 120, 1);
    EXPECT_NEAR(drawn.bottom, 70, 1);
    EXPECT_EQ(moved.right, 200);
    EXPECT_EQ(moved.bottom, 100);
    EXPECT_EQ(moved.GetWidth(), drawn.GetWidth());
    EXPECT_EQ(moved.GetHeight(), drawn.GetHeight());
    EXPECT_EQ(resized.left, moved.left);
    EXPECT_EQ(resized.top, moved.top);
    EXPECT_EQ(resized.bottom, moved.bottom);
    EXPECT_NEAR(resizedViewWidth, 32, 2);
}

namespace {

// Whether the four boxes show the rectangle.
bool BoxesShow(cCropPage& page, const cRect& crop)
{
    // Left, top, width and height, in the order of the rows.
    const int32_t values[4] = {crop.left, crop.top, crop.GetWidth(), crop.GetHeight()};
    for (int32_t i = 0; i < 4; ++i)
        if (page.GetRow(i).GetNumberBox().GetValue() != values[i])
            return false;
    return true;
}

}  // namespace

// Each step of a crop drag draws the view again only where the outline was and where it is: after every step the
// view shows what the whole view drawn again shows. The boxes follow the job's rectangle once the step is shown (on
// the page's timer), and at once when the button is released.
TEST(AppCropPage, DragStepsDrawTheOutlineAsTheWholeViewDrawsIt)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    int32_t steps = 0, same = 0, boxesFollow = 0;
    bool boxesAtRelease = false;
    cRect start, end;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        Start(frame);
        frame.GetPreview().SetSource(WorkerTest::MakeGradient(400, 300));
        frame.RefreshPreviews();
        cCropPage& page = *frame.GetCropPage();
        // A 200 x 160 rectangle in the 400 x 300 picture. RefreshFromSettings shows it in the view
        // and the boxes.
        frame.GetJob().crop = cRect(50, 40, 250, 200);
        page.RefreshFromSettings(false);
        start = frame.GetJob().crop;
        HWND view = page.GetView().GetHandle();
        // A first full render, so that later renders draw only what a step changed.
        UiTest::RenderClient(view);
        const cRect inView = page.GetView().GetCropInView();
        // Pressing in the middle of the rectangle makes every move shift it.
        POINT at{(inView.left + inView.right) / 2, (inView.top + inView.bottom) / 2};
        ::SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        // Steps in every direction, some of a few pixels and one of 30.
        for (const POINT step : {POINT{7, 0}, POINT{7, 3}, POINT{0, 9}, POINT{-20, -4}, POINT{5, 5}, POINT{30, 0}}) {
            at.x += step.x;
            at.y += step.y;
            ::SendMessageW(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
            ++steps;
            // shown is the view after the step's own redraw. MarkDirty then forces a full redraw
            // for whole.
            const Painter::cPicture shown = UiTest::RenderClient(view);
            page.GetView().MarkDirty();
            const Painter::cPicture whole = UiTest::RenderClient(view);
            // Counts the steps whose partial redraw matches the full one pixel for pixel.
            same += PainterTest::PixelsOf(shown) == PainterTest::PixelsOf(whole) ? 1 : 0;
            // The boxes follow on the page's timer, so this waits up to 2 s for each step.
            boxesFollow += UiTest::PumpUntil([&] { return BoxesShow(page, frame.GetJob().crop); }, 2000) ? 1 : 0;
        }
        // The last step's boxes wait for the timer; the release writes them.
        at.x += 11;
        ::SendMessageW(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        ::SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        // The release writes the boxes at once, without waiting for the timer.
        end = frame.GetJob().crop;
        boxesAtRelease = BoxesShow(page, end);
    }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(steps, 6);
    EXPECT_EQ(same, steps);
    EXPECT_EQ(boxesFollow, steps);
    EXPECT_TRUE(boxesAtRelease);
    EXPECT_NE(start, end);
    // A move changes the position but keeps the width.
    EXPECT_EQ(start.GetWidth(), end.GetWidth());
}

TEST(AppCropPage, ASmallerPictureOrALoadedJobLeavesTheJobsCropAsItIs)
{
    cProgramFiles files = PrepareProgramFolder(u"English");
    const std::wstring jobPath = files.Add(ProgramFolder() + L"\\crop.qvbp");
    cRect afterSource, afterLoad;
    int32_t shown[4] = {};
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        Start(frame);
        cCropPage& page = *frame.GetCropPage();
        // Typed while no picture limits the boxes, then a 20 x 20 source narrows their ranges.
        const int32_t values[4] = {5, 5, 45, 35};
        for (int32_t i = 0; i < 4; ++i)
            page.GetRow(i).GetNumberBox().SetValue(values[i], true);
        // A 20 x 20 source, smaller than the typed rectangle (5, 5, 50, 40).
        frame.GetPreview().SetSource(PainterTest::MakeFilled(20, 20, 0xFF0000FF));
        frame.RefreshPreviews();
        page.RefreshFromSettings(false);
        // The job's rectangle stays as typed, not cut to the picture's 20 x 20, and it survives a
        // save and a load.
        afterSource = frame.GetJob().crop;
        for (int32_t i = 0; i < 4; ++i)
            shown[i] = page.GetRow(i).GetNumberBox().GetValue();
        Quorvane::cQVFile file;
        file.SaveJob(frame.GetJob(), frame.GetWatermark(), Container::cWideString(Wide(jobPath).c_str()));
        frame.ResetBatch();
        frame.LoadBatchFile(Container::cWideString(Wide(jobPath).c_str()));
        afterLoad = frame.GetJob().crop;
    }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(afterSource, cRect(5, 5, 50, 40));
    EXPECT_EQ(afterLoad, cRect(5, 5, 50, 40));
    // The boxes show the job's rectangle, although it passes the picture.
    EXPECT_EQ(std::vector<int32_t>(shown, shown + 4), (std::vector<int32_t>{5, 5, 45, 35}));
}

// A job loaded while the crop view still holds the picture of the job before it (800 x 600 made smaller or larger
// than the loaded rectangle): the boxes show the loaded rectangle at once and still after the loaded job's own picture
// (600 x 800) has come, and a number typed into one box changes that value only. Each box's slider spans the box's
// range and stands at its value, and once the new picture has come the screen shows the sliders as they draw now.
TEST(AppCropPage, ALoadedRectangleStaysAsLoadedWhicheverPictureTheViewHolds)
{
    cProgramFiles files = PrepareProgramFolder(u"English");
    const std::wstring jobPath = files.Add(ProgramFolder() + L"\\loaded.qvbp");
    KwTest::cTestFolder folder;
    // An 800 x 600 source. Resized by width, it becomes oldWidth wide and oldWidth * 3 / 4 high.
    ASSERT_TRUE(WorkerTest::WritePicture(folder.Join(u"a.bmp"), WorkerTest::MakeGradient(800, 600)));
    struct cCase {
        const char* what;
        int32_t oldWidth;     // the job before: Adjust Width to this
        cRect crop;           // the loaded rectangle
        int32_t box;          // the box typed into, and the number typed
        const char16_t* typed;
        cRect edited;         // the job's rectangle after the typing
    };
    // The box index runs 0 to 3 for Left, Top, Width and Height. Typing Top 51 moves the first
    // rectangle down by 1 and keeps its height of 300, so the bottom goes from 350 to 351. Height
    // 150 keeps top 320 and sets bottom 470. Left 30 keeps the width of 500, giving right 530.
    // Height 250 gives bottom 100 + 250 = 350.
    const cCase cases[] = {
        {"wider than the old picture", 400, cRect(20, 50, 520, 350), 1, u"51", cRect(20, 51, 520, 351)},
        {"left and top beyond the old picture", 400, cRect(450, 320, 550, 520), 3, u"150", cRect(450, 320, 550, 470)},
        {"inside a larger old picture", 1600, cRect(20, 50, 520, 350), 0, u"30", cRect(30, 50, 530, 350)},
        {"beyond its own picture too", 400, cRect(650, 100, 1550, 400), 3, u"250", cRect(650, 100, 1550, 350)},
    };
    // A slider: its range's minimum and maximum, and its position.
    using cSlider = std::array<int32_t, 3>;
    struct cSeen {
        cRect oldPicture, atLoad, newPicture;
        std::vector<int32_t> loaded, settled;
        std::vector<cSlider> slidersLoaded, slidersSettled;
        // The sliders whose pixels on the screen differ from their drawing, once the new picture has come.
        std::vector<std::string> slidersOnScreen;
        cRect edited;
    };
    // One record per row, filled inside the run and checked after it.
    std::vector<cSeen> seen(std::size(cases));
    const auto boxes = [](cCropPage& page) {
        std::vector<int32_t> values;
        for (int32_t i = 0; i < 4; ++i)
            values.push_back(page.GetRow(i).GetNumberBox().GetValue());
        return values;
    };
    const auto pictureRect = [](const Painter::cPicture& picture) {
        return cRect(0, 0, picture.GetWidth(), picture.GetHeight());
    };
    // A row without a slider is passed over, so the vector holds only the sliders that exist.
    const auto sliders = [](cCropPage& page) {
        std::vector<cSlider> values;
        for (int32_t i = 0; i < 4; ++i)
            if (const Window::cSlider* slider = page.GetRow(i).GetSlider())
                values.push_back({slider->positionMin, slider->positionMax, slider->GetPosition()});
        return values;
    };
    static constexpr const char* kRowNames[4] = {"Left", "Top", "Width", "Height"};
    // SettleScreen waits up to 30 s until the screen shows what the window painted, and returns
    // the capture and the window's area on it. Each slider is then compared with its own drawing,
    // and each difference is reported by row name and pixel count.
    const auto differingOnScreen = [](cMainFrame& frame, cCropPage& page) {
        Painter::cPicture screen;
        RECT area{};
        if (!UiTest::SettleScreen(frame.GetHandle(), screen, area, 30000))
            return std::vector<std::string>{"the screen never showed what the window painted"};
        std::vector<std::string> differing;
        for (int32_t i = 0; i < 4; ++i) {
            const Window::cSlider* slider = page.GetRow(i).GetSlider();
            if (slider == nullptr)
                continue;
            for (const UiTest::cScreenMismatch& m :
                 UiTest::CompareWithScreen(slider->GetHandle(), screen, POINT{area.left, area.top}, true))
                differing.push_back(std::string(kRowNames[i]) + ": " + std::to_string(m.differing) + " of " +
                                    std::to_string(m.compared) + " pixels");
        }
        return differing;
    };
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        Start(frame);
        cCropPage& page = *frame.GetCropPage();
        // The crop page is made current and shown, so its sliders appear on the screen.
        frame.GetPages().SetCurrentPage(&page);
        frame.GetPages().ShowCurrentPage(true);
        frame.SetPreviewSource(folder.Join(u"a.bmp").c_str());
        SettlePreviews(frame);
        for (size_t i = 0; i < std::size(cases); ++i) {
            const cCase& c = cases[i];
            // Each row starts from a reset job resized by width, so before the load the crop view
            // holds a picture oldWidth wide and oldWidth * 3 / 4 high.
            frame.ResetBatch();
            frame.GetJob().resizeMode = cBatchSettings::kResizeWidth;
            frame.GetJob().width = c.oldWidth;
            frame.RequestPreviews();
            SettlePreviews(frame);
            seen[i].oldPicture = pictureRect(page.GetCropPicture());
            // The loaded job is 600 x 800 with both sides set and carries the row's rectangle. It
            // is saved with an empty scene.
            cBatchSettings loaded;
            loaded.resizeMode = cBatchSettings::kResizeBoth;
            loaded.width = 600;
            loaded.height = 800;
            loaded.crop = c.crop;
            Quorvane::cQVScene scene;
            Quorvane::cQVFile().SaveJob(loaded, scene, Container::cWideString(Wide(jobPath).c_str()));
            frame.LoadBatchFile(Container::cWideString(Wide(jobPath).c_str()));
            // Read right after the load, before the previews refresh: the view still holds the old
            // picture.
            seen[i].atLoad = pictureRect(page.GetCropPicture());
            seen[i].loaded = boxes(page);
            seen[i].slidersLoaded = sliders(page);
            // After settling, the view holds the loaded job's 600 x 800 picture.
            SettlePreviews(frame);
            seen[i].newPicture = pictureRect(page.GetCropPicture());
            seen[i].settled = boxes(page);
            seen[i].slidersSettled = sliders(page);
            seen[i].slidersOnScreen = differingOnScreen(frame, page);
            // The row's text typed into one box only.
            Type(page.GetRow(c.box).GetNumberBox().GetHandle(), c.typed);
            seen[i].edited = frame.GetJob().crop;
        }
    }});
    EXPECT_EQ(code, 0);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const cCase& c = cases[i];
        SCOPED_TRACE(c.what);
        const std::vector<int32_t> crop = {c.crop.left, c.crop.top, c.crop.GetWidth(), c.crop.GetHeight()};
        // The ranges of a picture of that size (Left 0..w, Top 0..h, Width and Height 0..max(w, h)) taken out to the
        // job's values, each slider at its value.
        const auto slidersOver = [&](int32_t width, int32_t height) {
            // Each range runs from 0 to the larger of the picture's bound and the job's value. In
            // the first row at 400 x 300 that gives Left 0..400, Top 0..300, Width 0..max(400,
            // 500) = 500 and Height 0..max(400, 300) = 400, each slider at its value.
            const int32_t bounds[4] = {width, height, std::max(width, height), std::max(width, height)};
            std::vector<cSlider> expected;
            for (int32_t k = 0; k < 4; ++k)
                expected.push_back({0, std::max(bounds[k], crop[k]), crop[k]});
            return expected;
        };
        // Resizing by width keeps the 4 : 3 shape: 400 gives 400 x 300 and 1600 gives 1600 x 1200.
        EXPECT_EQ(seen[i].oldPicture, cRect(0, 0, c.oldWidth, c.oldWidth * 3 / 4));
        // The view's picture had not changed at load time, yet the boxes already show the loaded
        // rectangle.
        EXPECT_EQ(seen[i].atLoad, seen[i].oldPicture);
        EXPECT_EQ(seen[i].loaded, crop);
        EXPECT_EQ(seen[i].newPicture, cRect(0, 0, 600, 800));
        EXPECT_EQ(seen[i].settled, crop);
        EXPECT_EQ(seen[i].slidersLoaded, slidersOver(c.oldWidth, c.oldWidth * 3 / 4));
        EXPECT_EQ(seen[i].slidersSettled, slidersOver(600, 800));
        // No slider on the screen differs from how it draws.
        EXPECT_EQ(seen[i].slidersOnScreen, std::vector<std::string>());
        EXPECT_EQ(seen[i].edited, c.edited);
    }
}

TEST(AppCropPage, ARunWithATypedCropWritesPicturesOfItsSize)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    KwTest::cTestFolder folder;
    const std::vector<std::u16string> inputs = {folder.Join(u"a.bmp"), folder.Join(u"b.png")};
    const Painter::cPicture a = WorkerTest::MakeGradient(200, 100);
    ASSERT_TRUE(WorkerTest::WritePicture(inputs[0], a));
    ASSERT_TRUE(WorkerTest::WritePicture(inputs[1], WorkerTest::MakeGradient(160, 80)));
    cRect typed;
    bool ended = false;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        Start(frame);
        cCropPage& page = *frame.GetCropPage();
        // The same (10, 10, 110, 60) applies to both sources.
        const int32_t values[4] = {10, 10, 100, 50};
        for (int32_t i = 0; i < 4; ++i)
            page.GetRow(i).GetNumberBox().SetValue(values[i], true);
        typed = frame.GetJob().crop;
        ended = RunInto(frame, inputs, u"Cut");
    }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(typed, cRect(10, 10, 110, 60));
    EXPECT_TRUE(ended);
    for (const char16_t* name : {u"a.bmp", u"b.png"}) {
        const Painter::cPicture out = WorkerTest::ReadPicture(folder.Join(u"Cut") + u"\\" + name);
        // Both outputs are 100 x 50, although the sources are 200 x 100 and 160 x 80.
        EXPECT_EQ(out.GetWidth(), 100);
        EXPECT_EQ(out.GetHeight(), 50);
    }
    // The cut starts at the rectangle's top-left pixel.
    const Painter::cPicture out = WorkerTest::ReadPicture(folder.Join(u"Cut") + u"\\a.bmp");
    ASSERT_FALSE(out.IsEmpty());
    // The alpha byte is set on both sides, so only colour is compared. Output (0, 0) matches
    // source (10, 10), and output (99, 49) matches source (109, 59).
    EXPECT_EQ(PainterTest::PixelAt(out, 0, 0) | 0xFF000000u, PainterTest::PixelAt(a, 10, 10) | 0xFF000000u);
    EXPECT_EQ(PainterTest::PixelAt(out, 99, 49) | 0xFF000000u, PainterTest::PixelAt(a, 109, 59) | 0xFF000000u);
}

TEST(AppCropPage, CursorsSourcesAndTypedValuesWithoutASource)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    bool emptyWithoutSource = false, leftCursor = false, arrowOutside = false;
    cRect typedWithoutSource;
    int32_t widthAfterSource = 0, widthAfterReset = 0;
    uint32_t watermarkPixel = 0;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        Start(frame);
        cCropPage& page = *frame.GetCropPage();
        // Without a source the crop view has no picture.
        emptyWithoutSource = page.GetView().GetPicture().IsEmpty();
        // Typing still reaches the job without a source: 5, 6, 30, 40 gives (5, 6, 35, 46).
        const int32_t values[4] = {5, 6, 30, 40};
        for (int32_t i = 0; i < 4; ++i)
            page.GetRow(i).GetNumberBox().SetValue(values[i], true);
        typedWithoutSource = frame.GetJob().crop;
        // The crop view shows the source with its watermark, at the preview's size.
        Quorvane::cQVScene& scene = frame.GetWatermark();
        scene.SetCanvasSize(160, 80);
        // A 20 x 20 red image is put straight into the scene's root rather than through the page,
        // with anchor 0 set below.
        auto* image = new Quorvane::cQVImage;
        Painter::cPicture mark = PainterTest::MakeFilled(20, 20, 0xFFFF0000);
        image->TakePicture(mark);
        scene.GetRoot().InsertChild(-1, image);
        frame.GetJob().anchor = 0;
        frame.GetPreview().SetSource(PainterTest::MakeFilled(160, 80, 0xFF0000FF));
        frame.RefreshPreviews();
        // The crop view's picture takes the preview's width of 160 and shows the mark at (5, 5).
        widthAfterSource = page.GetView().GetPicture().GetWidth();
        watermarkPixel = PainterTest::PixelAt(page.GetView().GetPicture(), 5, 5);
        // Cursors: the left zone and outside the rectangle.
        frame.GetPages().SetCurrentPage(&page);
        frame.GetPages().ShowCurrentPage(true);
        HWND view = page.GetView().GetHandle();
        const cRect r = page.GetView().GetCropInView();
        // The probe runs only when SetCursorAt places the pointer. WM_SETCURSOR with HTCLIENT then
        // asks the view to choose the cursor.
        if (UiTest::SetCursorAt(view, r.left + 2, (r.top + r.bottom) / 2)) {
            ::SendMessageW(view, WM_SETCURSOR, reinterpret_cast<WPARAM>(view), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
            // Two pixels inside the left edge the view shows the west-east sizing cursor.
            leftCursor = ::GetCursor() == ::LoadCursorW(nullptr, IDC_SIZEWE);
        }
        if (UiTest::SetCursorAt(view, r.right + 5, r.bottom + 5)) {
            ::SendMessageW(view, WM_SETCURSOR, reinterpret_cast<WPARAM>(view), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
            // Five pixels beyond the bottom-right corner it shows the arrow.
            arrowOutside = ::GetCursor() == ::LoadCursorW(nullptr, IDC_ARROW);
        }
        // A 120 x 60 source and then a reset: the crop picture follows to 120 wide.
        frame.GetPreview().SetSource(PainterTest::MakeFilled(120, 60, 0xFF0000FF));
        frame.ResetBatch();
        SettlePreviews(frame);
        widthAfterReset = page.GetCropPicture().GetWidth();
    }});
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(emptyWithoutSource);
    EXPECT_EQ(typedWithoutSource, cRect(5, 6, 35, 46));
    EXPECT_EQ(widthAfterSource, 160);
    EXPECT_EQ(watermarkPixel, 0xFFFF0000u);
    EXPECT_TRUE(leftCursor);
    EXPECT_TRUE(arrowOutside);
    EXPECT_EQ(widthAfterReset, 120);
}

namespace {

// One 8-bit channel of an ARGB pixel: shift 16 is red, 8 green and 0 blue.
int32_t Channel(uint32_t colour, int32_t shift)
{
    return int32_t((colour >> shift) & 0xFF);
}

// A 20 x 20 red mark at anchor 8 chosen through the page, over a canvas of the source's size.
void ChooseMarkAtAnchor8(cMainFrame& frame, const KwTest::cTestFolder& folder)
{
    cAddWatermarkPage& page = *frame.GetWatermarkPage();
    // A 300 x 150 canvas, the size of the source used with it.
    frame.GetWatermark().SetCanvasSize(300, 150);
    page.SetWatermarkPicture(folder.Join(u"mark.png").c_str());
    Command(page, cAddWatermarkPage::kFirstRadioId + 8);
    // The radio the click would have checked.
    page.RefreshFromSettings(false);
}

}  // namespace

TEST(AppWatermarkCropProbes, PlacementViewAndCropViewColours)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    KwTest::cTestFolder folder;
    ASSERT_TRUE(WorkerTest::WritePicture(folder.Join(u"mark.png"), PainterTest::MakeFilled(20, 20, 0xFFFF0000)));
    uint32_t shadow = 0, frameLeft = 0, firstRow = 0, lastRow = 0, mark = 0, markBack = 0;
    uint32_t windowBack = 0, above = 0, horizontal = 0, vertical = 0, beside = 0;
    uint32_t checker1 = 0, checker2 = 0;
    std::vector<uint32_t> emptyCrop;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        Start(frame);
        // Each colour-set entry gets a colour of its own, with alpha set so it can be compared
        // with rendered pixels.
        const UiTest::cDistinctPalette palette = UiTest::UseDistinctPalette();
        shadow = palette.Colors()[Skin::cColorSet::Shadow] | 0xFF000000u;
        windowBack = palette.Colors()[Skin::cColorSet::WindowBack] | 0xFF000000u;
        checker1 = palette.Colors()[Skin::cColorSet::Checker1] | 0xFF000000u;
        checker2 = palette.Colors()[Skin::cColorSet::Checker2] | 0xFF000000u;
        cCropPage& crop = *frame.GetCropPage();
        {
            // Before any source, the crop view is sampled every 7 pixels. Every sample must be one
            // of the two checker colours.
            const Painter::cPicture empty = UiTest::RenderClient(crop.GetView().GetHandle());
            for (int32_t y = 0; y < empty.GetHeight(); y += 7)
                for (int32_t x = 0; x < empty.GetWidth(); x += 7)
                    emptyCrop.push_back(PixelAt(empty, x, y));
        }
        ChooseMarkAtAnchor8(frame, folder);
        cAddWatermarkPage& page = *frame.GetWatermarkPage();
        const Painter::cPicture view = UiTest::RenderClient(page.GetView().GetHandle());
        const int32_t w = view.GetWidth(), h = view.GetHeight();
        // The middle of the left column is the frame's shadow. The first and last rows inside it
        // are probed as well.
        frameLeft = PixelAt(view, 0, h / 2);
        firstRow = PixelAt(view, 5, 1);
        lastRow = PixelAt(view, 5, h - 2);
        // (w - 5, h - 5) falls on the anchor-8 mark, and (5, h - 5) on the background of the same
        // row, for the blend check.
        mark = PixelAt(view, w - 5, h - 5);
        markBack = PixelAt(view, 5, h - 5);
        // The crop view: a wide picture leaves room above it; a crop with its guide lines.
        frame.GetPreview().SetSource(PainterTest::MakeFilled(300, 150, 0xFF0000FF));
        // A (30, 30, 240, 120) crop inside the 300 x 150 picture.
        frame.GetJob().crop = cRect(30, 30, 240, 120);
        frame.RefreshPreviews();
        // Forces a full redraw for the render.
        crop.GetView().MarkDirty();
        const Painter::cPicture cropView = UiTest::RenderClient(crop.GetView().GetHandle());
        const cViewMappingData m = crop.GetView().GetPictureMapping();
        // The picture's area in the view. Its shape leaves room either above it or beside it.
        const cRect picture = MapRectToView(m, 0, 0, 300, 150);
        const cRect o = CropOutlineToView(m, frame.GetJob().crop);
        // With room above, the probe is halfway into it in the middle column; otherwise it is
        // halfway into the left margin. Either way it must show the window background.
        above = picture.top > 0 ? PixelAt(cropView, cropView.GetWidth() / 2, picture.top / 2)
                                : PixelAt(cropView, picture.left / 2, cropView.GetHeight() / 2);
        // The guide lines lie at a third of the outline's height and width. A point 3 pixels along
        // a line is still white, while one 3 pixels off both lines is not.
        horizontal = PixelAt(cropView, (o.left + o.right) / 2 + 3, o.top + (o.bottom - o.top) / 3);
        vertical = PixelAt(cropView, o.left + (o.right - o.left) / 3, (o.top + o.bottom) / 2 + 3);
        beside = PixelAt(cropView, o.left + (o.right - o.left) / 3 + 3, o.top + (o.bottom - o.top) / 3 + 3);
    }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(frameLeft, shadow);
    // The first row reads near 0xFF and the last row near 0x55 in red and blue.
    EXPECT_NEAR(Channel(firstRow, 16), 0xFF, 2);
    EXPECT_NEAR(Channel(firstRow, 0), 0xFF, 2);
    EXPECT_NEAR(Channel(lastRow, 16), 0x55, 2);
    EXPECT_NEAR(Channel(lastRow, 0), 0x55, 2);
    // Red at opacity 128 over the gradient's grey of that row.
    EXPECT_NEAR(Channel(mark, 16), (255 * 128 + Channel(markBack, 16) * 127) / 255, 2);
    // A red mark adds nothing to green, so only the background's 127/255 share remains.
    EXPECT_NEAR(Channel(mark, 8), Channel(markBack, 8) * 127 / 255, 2);
    EXPECT_EQ(above, windowBack);
    EXPECT_EQ(horizontal, 0xFFFFFFFFu);
    EXPECT_EQ(vertical, 0xFFFFFFFFu);
    EXPECT_NE(beside, 0xFFFFFFFFu);
    ASSERT_FALSE(emptyCrop.empty());
    for (uint32_t pixel : emptyCrop)
        EXPECT_TRUE((pixel | 0xFF000000u) == checker1 || (pixel | 0xFF000000u) == checker2) << std::hex << pixel;
}

namespace {

// The watermark page with a mark at anchor 8, and the crop page with a rectangle over the processed, watermarked
// source, in the saved language.
void WatermarkCropGallery(const char16_t* language, const char* suffix)
{
    // Settings in the given language, so both pages draw their texts in it.
    const cProgramFiles files = PrepareProgramFolder(language);
    KwTest::cTestFolder folder;
    ASSERT_TRUE(WorkerTest::WritePicture(folder.Join(u"mark.png"), PainterTest::MakeFilled(20, 20, 0xFFFF0000)));
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        Start(frame);
        ChooseMarkAtAnchor8(frame, folder);
        cAddWatermarkPage& page = *frame.GetWatermarkPage();
        frame.GetPages().SetCurrentPage(&page);
        frame.GetPages().ShowCurrentPage(true);
        // RenderTree draws the page with its children, saved under a name carrying the suffix.
        PainterTest::DumpPng(std::string("page-watermark-") + suffix, UiTest::RenderTree(page.GetHandle()));
        // Clockwise rotation, a 150 x 300 gradient and a crop. RefreshFromSettings runs before the
        // previews, so the crop page shows the rectangle over the processed, watermarked source.
        frame.GetJob().rotation = cBatchSettings::kRotateClockwise;
        frame.GetPreview().SetSource(WorkerTest::MakeGradient(150, 300));
        frame.GetJob().crop = cRect(20, 40, 260, 130);
        cCropPage& crop = *frame.GetCropPage();
        crop.RefreshFromSettings(false);
        frame.RefreshPreviews();
        frame.GetPages().SetCurrentPage(&crop);
        frame.GetPages().ShowCurrentPage(true);
        PainterTest::DumpPng(std::string("page-crop-") + suffix, UiTest::RenderTree(crop.GetHandle()));
    }});
    EXPECT_EQ(code, 0);
}

}  // namespace

TEST(AppWatermarkCropGallery, English)
{
    WatermarkCropGallery(u"English", "en");
}

TEST(AppWatermarkCropGallery, Korean)
{
    WatermarkCropGallery(u"한국어", "ko");
}

}  // namespace WatermarkCropPagesTest_win
