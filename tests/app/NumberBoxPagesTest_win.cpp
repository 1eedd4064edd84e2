// The pages' number boxes in the running program: what each slider's reset button gives; typed numbers outside a
// box's range, which the job receives held to the range and which the box shows held once the focus leaves it; steps
// by the arrow keys, which reach the job and the options as typed numbers do.
#include "app/AddWatermarkPage_win.h"
#include "app/BackgroundOptionPage_win.h"
#include "app/CropPage_win.h"
#include "app/KWApp_win.h"
#include "app/MainFrame_win.h"
#include "app/OutputPage_win.h"
#include "app/QVOptionDialog_win.h"
#include "app/ResizePage_win.h"
#include "base/FileTestFolder.h"
#include "batch/BatchSettings.h"
#include "batch/WorkerTestFiles.h"
#include "document/QVPicture.h"
#include "painter/TestPictures.h"
#include "support/RectPrinter.h"
#include "tests/app/AppScenario_win.h"
#include "window/Property_win.h"
#include "window/Slider_win.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

constexpr int32_t kResizeStep = 1, kWatermarkStep = 4, kCropStep = 5, kOutputStep = 7;

// Start, then the step chosen in the menu bar as a click does.
void ShowStep(cMainFrame& frame, int32_t step)
{
    ::SendMessageW(frame.GetIntro().GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_START, BN_CLICKED),
                   reinterpret_cast<LPARAM>(frame.GetIntro().GetStartButton().GetHandle()));
    Window::cTreeWindow& list = frame.GetMenuBar().GetStepList();
    list.SelectItemEx(list.GetRoot()->children[size_t(step)].get(), false, false);
}

// A click on the slider's reset button.
void PressReset(Window::cSlider* slider)
{
    if (slider == nullptr)
        return;
    const cRect reset = slider->GetResetRect();
    const LPARAM at = MAKELPARAM((reset.left + reset.right) / 2, (reset.top + reset.bottom) / 2);
    ::SendMessageW(slider->GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(slider->GetHandle(), WM_LBUTTONUP, 0, at);
}

// The box takes the focus, gets the text typed over its own, and gives the focus to the main window; the text it
// showed before the focus left and after.
struct cTyped {
    bool focused = false;
    std::u16string whileFocused;
    std::u16string afterLeaving;
};
cTyped TypeAndLeave(cMainFrame& frame, Window::cNumberEditBox& box, const std::u16string& text)
{
    cTyped typed;
    ::SetFocus(box.GetHandle());
    typed.focused = ::GetFocus() == box.GetHandle();
    Type(box.GetHandle(), text);
    typed.whileFocused = WindowText(box.GetHandle());
    ::SetFocus(frame.GetHandle());
    typed.afterLeaving = WindowText(box.GetHandle());
    return typed;
}

int32_t LayerOpacity(cMainFrame& frame)
{
    Quorvane::cQVPicture* layer = frame.GetWatermarkPage()->FindLayer();
    return layer != nullptr ? layer->GetOpacity() : -1;
}

}  // namespace

TEST(AppNumberBoxes, EachSlidersResetButtonGivesItsPagesDefault)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    KwTest::cTestFolder folder;
    ASSERT_TRUE(WorkerTest::WritePicture(folder.Join(u"mark.png"), PainterTest::MakeFilled(20, 10, 0xFFFF0000)));
    struct cReset {
        int32_t box = -1, job = -1, other = -1;
    } opacity, quality, cropLeft;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        cBatchSettings& job = frame.GetJob();
        ShowStep(frame, kWatermarkStep);
        cAddWatermarkPage& watermark = *frame.GetWatermarkPage();
        watermark.SetWatermarkPicture(folder.Join(u"mark.png").c_str());
        watermark.GetOpacityBox().SetValue(200, true);
        PressReset(watermark.GetOpacityBox().GetSlider());
        opacity = {watermark.GetOpacityBox().GetValue(), LayerOpacity(frame), watermark.GetView().GetOpacity()};

        ShowStep(frame, kOutputStep);
        cOutputPage& output = PageOf<cOutputPage>(frame);
        output.GetQualityBox().SetValue(40, true);
        PressReset(output.GetQualityBox().GetSlider());
        quality = {output.GetQualityBox().GetValue(), job.jpegQuality, GetKWApp()->GetSettings()->jpegQuality};

        ShowStep(frame, kCropStep);
        Window::cNumberProperty& left = PageOf<cCropPage>(frame).GetRow(0);
        left.GetNumberBox().SetValue(30, true);
        PressReset(left.GetSlider());
        cropLeft = {left.GetNumberBox().GetValue(), job.crop.left, 0};
    }});
    EXPECT_EQ(code, 0);
    // The watermark's opacity slider goes back to 128, and the layer and the view with it.
    EXPECT_EQ(opacity.box, 128);
    EXPECT_EQ(opacity.job, 128);
    EXPECT_EQ(opacity.other, 128);
    // The JPEG quality slider goes back to 95, for the job and the saved setting alike.
    EXPECT_EQ(quality.box, 95);
    EXPECT_EQ(quality.job, 95);
    EXPECT_EQ(quality.other, 95);
    // The crop rows' sliders go back to 0.
    EXPECT_EQ(cropLeft.box, 0);
    EXPECT_EQ(cropLeft.job, 0);
}

TEST(AppNumberBoxes, TypedNumbersOutsideTheRangeReachTheJobHeldAndShowHeldOnceTheFocusLeaves)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    KwTest::cTestFolder folder;
    ASSERT_TRUE(WorkerTest::WritePicture(folder.Join(u"mark.png"), PainterTest::MakeFilled(20, 10, 0xFFFF0000)));
    cTyped opacityTyped, widthTyped, qualityTyped, cropTyped;
    int32_t layerOpacity = -1, viewOpacity = -1, jobWidth = -1, jobQuality = -1, savedQuality = -1;
    cRect jobCrop;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        cBatchSettings& job = frame.GetJob();
        frame.GetPreview().SetSource(PainterTest::MakeFilled(400, 300, 0xFF0000FF));

        ShowStep(frame, kWatermarkStep);
        cAddWatermarkPage& watermark = *frame.GetWatermarkPage();
        watermark.SetWatermarkPicture(folder.Join(u"mark.png").c_str());
        opacityTyped = TypeAndLeave(frame, watermark.GetOpacityBox(), u"300");
        layerOpacity = LayerOpacity(frame);
        viewOpacity = watermark.GetView().GetOpacity();

        // The crop's ranges follow the processed picture once it has arrived.
        SettlePreviews(frame);
        ShowStep(frame, kCropStep);
        cropTyped = TypeAndLeave(frame, PageOf<cCropPage>(frame).GetRow(2).GetNumberBox(), u"99999999");
        jobCrop = job.crop;

        job.resizeMode = cBatchSettings::kResizeBoth;
        ShowStep(frame, kResizeStep);
        cResizePage& resize = PageOf<cResizePage>(frame);
        resize.RefreshFromSettings(false);
        widthTyped = TypeAndLeave(frame, resize.GetWidthBox(), u"99999999999");
        jobWidth = job.width;

        ShowStep(frame, kOutputStep);
        cOutputPage& output = PageOf<cOutputPage>(frame);
        qualityTyped = TypeAndLeave(frame, output.GetQualityBox(), u"150");
        jobQuality = job.jpegQuality;
        savedQuality = GetKWApp()->GetSettings()->jpegQuality;

    }});
    EXPECT_EQ(code, 0);
    for (const cTyped* typed : {&opacityTyped, &widthTyped, &qualityTyped, &cropTyped})
        EXPECT_TRUE(typed->focused);
    // While the focus stays the text is the user's; the values the job got are held to the ranges.
    EXPECT_EQ(opacityTyped.whileFocused, u"300");
    EXPECT_EQ(layerOpacity, 255);
    EXPECT_EQ(viewOpacity, 255);
    EXPECT_EQ(jobWidth, 4096);
    EXPECT_EQ(jobQuality, 100);
    EXPECT_EQ(savedQuality, 100);
    // The crop's width runs 0 to the larger side of the 400 x 300 picture (not resized yet).
    EXPECT_EQ(jobCrop.right - jobCrop.left, 400);
    // Once the focus has left, each box shows the value it holds.
    EXPECT_EQ(opacityTyped.afterLeaving, u"255");
    EXPECT_EQ(widthTyped.afterLeaving, u"4096");
    EXPECT_EQ(qualityTyped.afterLeaving, u"100");
    EXPECT_EQ(cropTyped.afterLeaving, u"400");
}

// Steps by the arrow keys are changes of the value as typed numbers are: the crop page's boxes reach the job, the
// options' grid size the settings.
TEST(AppNumberBoxes, ArrowKeyStepsReachTheJobAndTheOptions)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    cRect jobCrop;
    int32_t gridBefore = -1, gridAfter = -1;
    const auto press = [](Window::cWindow& box, WPARAM key, int32_t times) {
        ::SetFocus(box.GetHandle());
        for (int32_t i = 0; i < times; ++i)
            ::SendMessageW(box.GetHandle(), WM_KEYDOWN, key, 1);
    };
    const int32_t code = RunProgram(
        u"/nosplash",
        {[&](cMainFrame& frame) {
             frame.GetPreview().SetSource(PainterTest::MakeFilled(320, 240, 0xFF0000FF));
             ShowStep(frame, kCropStep);
             cCropPage& crop = PageOf<cCropPage>(frame);
             press(crop.GetRow(2).GetNumberBox(), VK_UP, 50);
             press(crop.GetRow(3).GetNumberBox(), VK_UP, 50);
             jobCrop = frame.GetJob().crop;
             ::PostMessageW(frame.GetHandle(), WM_COMMAND, ID_TOOL_OPTION, 0);
         },
         [&](cMainFrame&) {
             cQVOptionDialog* dialog = FindDialog<cQVOptionDialog>();
             ASSERT_NE(dialog, nullptr);
             cBackgroundOptionPage& page = dialog->GetBackgroundPage();
             dialog->ShowPage(&page);
             gridBefore = GetKWApp()->GetSettings()->gridSize;
             press(page.GetGridSizeBox(), VK_UP, 3);
             gridAfter = GetKWApp()->GetSettings()->gridSize;
             ::PostMessageW(dialog->GetHandle(), WM_COMMAND, IDOK, 0);
         }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(jobCrop, cRect(0, 0, 50, 50));
    EXPECT_EQ(gridAfter, gridBefore + 3);
}
