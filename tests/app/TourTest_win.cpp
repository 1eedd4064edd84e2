// The tour: a realistic job set up through the pages of the running program, then a picture of the main window for
// the start panel, for each of the nine steps chosen in the menu bar, and for the convert page after a real run,
// one process per language. The inputs and outputs live in a fixed folder beside the test program, so that no
// temporary folder's name shows in the pictures.
#include "app/AddWatermarkPage_win.h"
#include "app/ChooseFilesPage_win.h"
#include "app/ConvertPage_win.h"
#include "app/CropPage_win.h"
#include "app/FilterPage_win.h"
#include "app/MainFrame_win.h"
#include "app/OutputPage_win.h"
#include "app/RenamePage_win.h"
#include "app/ResizePage_win.h"
#include "base/IdNamesIds.h"
#include "painter/TestPictures.h"
#include "tests/app/AppScenario_win.h"
#include "tests/batch/WorkerTestFiles.h"
#include "tests/uitest/UiTest.h"
#include "window/FileDialog_win.h"
#include "window/LanguageText.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace TourTest_win {

namespace {

constexpr int32_t kSteps = 9;
constexpr int32_t kResizeStep = 1, kFilterStep = 3, kWatermarkStep = 4, kCropStep = 5, kRenameStep = 6,
                  kOutputStep = 7, kConvertStep = 8;
constexpr int32_t kRenamePresetId = 41211, kFormatId = 41234;

// A landscape: a sky that lightens towards the horizon, a sun, two ranges of hills and water; the hue shifts with
// `tint` so that the three inputs differ.
Painter::cPicture MakeLandscape(int32_t width, int32_t height, int32_t tint)
{
    Painter::cPicture picture;
    picture.Create32(width, height);
    const double sunX = width * 0.7, sunY = height * 0.3, sunR = height * 0.09;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const double fx = double(x) / width, fy = double(y) / height;
            const double farHills = 0.55 + 0.06 * std::sin(fx * 9.0 + tint);
            const double nearHills = 0.68 + 0.05 * std::sin(fx * 5.0 + 2.0 * tint);
            int32_t r, g, b;
            if (fy > 0.82) {
                const int32_t ripple = int32_t(12 * std::sin(x * 0.2 + y * 0.9));
                r = 40 + ripple, g = 90 + ripple, b = 150 + ripple;
            } else if (fy > nearHills) {
                r = 50 + 20 * tint, g = 120 - int32_t(60 * (fy - nearHills)), b = 45;
            } else if (fy > farHills) {
                r = 90 + 10 * tint, g = 110, b = 120;
            } else {
                const double dx = x - sunX, dy = y - sunY;
                if (dx * dx + dy * dy < sunR * sunR) {
                    r = 255, g = 230 - 20 * tint, b = 150;
                } else {
                    r = int32_t(80 + 150 * fy) + 25 * tint, g = int32_t(140 + 100 * fy), b = 235 - 15 * tint;
                }
            }
            uint8_t* p = picture.GetPixel(x, y);
            p[0] = uint8_t(std::clamp(b, 0, 255));
            p[1] = uint8_t(std::clamp(g, 0, 255));
            p[2] = uint8_t(std::clamp(r, 0, 255));
            p[3] = 255;
        }
    }
    return picture;
}

// A mark with a transparent surround: a white rounded badge at part opacity with a dark rim, an orange disc and
// three dark bars that stand for a signature.
Painter::cPicture MakeMark(int32_t width, int32_t height)
{
    Painter::cPicture picture;
    picture.Create32(width, height);
    const double radius = height * 0.3, discX = height * 0.5, discY = height * 0.5, discR = height * 0.3;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // The distance outside the rectangle inset by the corner radius: 0 inside its straight parts.
            const double dx = std::max({radius - x - 0.5, x + 0.5 - (width - radius), 0.0});
            const double dy = std::max({radius - y - 0.5, y + 0.5 - (height - radius), 0.0});
            const double edge = radius - std::sqrt(dx * dx + dy * dy);
            int32_t r = 255, g = 255, b = 255, a = 190;
            if (edge < 0)
                a = 0;
            else if (edge < 4)
                r = 30, g = 40, b = 70, a = 255;
            else if ((x - discX) * (x - discX) + (y - discY) * (y - discY) < discR * discR)
                r = 240, g = 130, b = 20, a = 255;
            else if (x > height && x < width - 12 && (y - height / 4) % (height / 4) < 4 && y > height / 5 &&
                     y < height - height / 5)
                r = 30, g = 40, b = 70, a = 255;
            uint8_t* p = picture.GetPixel(x, y);
            p[0] = uint8_t(b);
            p[1] = uint8_t(g);
            p[2] = uint8_t(r);
            p[3] = uint8_t(a);
        }
    }
    return picture;
}

// A control's command as the control sends it to its page.
void Command(Window::cWindow& page, Window::cWindow& control, int32_t id, int32_t code)
{
    ::SendMessageW(page.GetHandle(), WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control.GetHandle()));
}

void ChooseStep(cMainFrame& frame, int32_t step)
{
    Window::cTreeWindow& list = frame.GetMenuBar().GetStepList();
    list.SelectItemEx(list.GetRoot()->children[size_t(step)].get(), false, false);
    UiTest::PumpPending();
}

void Tour(const char16_t* language, const std::string& suffix)
{
    cProgramFiles files = PrepareProgramFolder(language);
    const std::wstring folder = files.AddFolder(ProgramFolder() + L"\\Tour pictures");
    const struct {
        const wchar_t* name;
        int32_t width, height;
    } inputs[] = {{L"harbour.png", 640, 427}, {L"meadow.bmp", 480, 600}, {L"한강 야경.png", 720, 480}};
    std::u16string added = std::u16string(reinterpret_cast<const char16_t*>(folder.c_str())) + u'\0';
    int32_t tint = 0;
    for (const auto& input : inputs) {
        const std::wstring path = files.Add(folder + L"\\" + input.name);
        ASSERT_TRUE(WorkerTest::WritePicture(std::u16string(path.begin(), path.end()),
                                             MakeLandscape(input.width, input.height, tint++)));
        added += std::u16string(input.name, input.name + std::wcslen(input.name)) + u'\0';
    }
    added += u'\0';
    const std::wstring markPath = files.Add(folder + L"\\mark.png");
    ASSERT_TRUE(WorkerTest::WritePicture(std::u16string(markPath.begin(), markPath.end()), MakeMark(160, 72)));
    const std::u16string mark = std::u16string(markPath.begin(), markPath.end()) + u'\0' + u'\0';
    // The add dialog of the first page answers with the three names, as an Explorer multi-selection does; the
    // watermark page's then answers with the mark.
    int32_t asked = 0;
    Window::cFileDialog::SetResultHook([&](OPENFILENAMEW& record, bool) {
        const std::u16string& answer = asked++ == 0 ? added : mark;
        EXPECT_LT(answer.size(), size_t(record.nMaxFile));
        std::memcpy(record.lpstrFile, answer.data(), answer.size() * sizeof(char16_t));
        return true;
    });

    std::vector<Painter::cPicture> pictures;
    const auto shoot = [&](cMainFrame& frame, const std::string& name) {
        UiTest::PumpPending();
        pictures.push_back(UiTest::RenderClientTree(frame.GetHandle()));
        PainterTest::DumpPng(name + "-" + suffix, pictures.back());
    };
    int32_t listed = 0, windowWidth = 0, anchor = -1, checked = 0;
    bool ended = false, marked = false;
    cRect crop;
    const int32_t code = RunProgram(
        u"/nosplash",
        {[&](cMainFrame& frame) {
             RECT place;
             ::GetWindowRect(frame.GetHandle(), &place);
             windowWidth = place.right - place.left;
             shoot(frame, "tour-00-start");
             ::SendMessageW(frame.GetIntro().GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_START, BN_CLICKED),
                            reinterpret_cast<LPARAM>(frame.GetIntro().GetStartButton().GetHandle()));
             // The inputs through the add dialog.
             cChooseFilesPage& choose = *frame.GetChooseFilesPage();
             ::SendMessageW(choose.GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_FILE_ADD, BN_CLICKED), 0);
             listed = choose.GetFileList().GetItemCount();
             // Resize to a width of 800.
             ChooseStep(frame, kResizeStep);
             cResizePage& resize = PageOf<cResizePage>(frame);
             resize.GetModeCombo().SetCurSel(1);
             Command(resize, resize.GetModeCombo(), cResizePage::kModeComboId, 0);
             resize.GetWidthBox().SetValue(800, true);
             // Two filters, the second unchecked.
             ChooseStep(frame, kFilterStep);
             cFilterPage& filters = PageOf<cFilterPage>(frame);
             filters.InsertFilter(21);
             filters.InsertFilter(22);
             filters.GetList().MarkItem(filters.GetList().GetRoot()->children[1].get(), false, true);
             // The mark through the watermark page's Choose button, at the bottom-right anchor.
             ChooseStep(frame, kWatermarkStep);
             cAddWatermarkPage& watermark = PageOf<cAddWatermarkPage>(frame);
             Press(watermark.GetChooseButton());
             marked = watermark.FindLayer() != nullptr;
             Press(watermark.GetAnchorButton(8));
             anchor = frame.GetJob().anchor;
             for (int32_t i = 0; i < 9; ++i)
                 checked += watermark.GetAnchorButton(i).GetCheck() << i;
             // A crop typed into the boxes (left, top, width, height) of the 800 pixel wide pictures: it cuts
             // the bottom-right corner through the mark.
             ChooseStep(frame, kCropStep);
             cCropPage& cropPage = PageOf<cCropPage>(frame);
             const char16_t* values[4] = {u"160", u"100", u"600", u"400"};
             for (int32_t row = 0; row < 4; ++row)
                 Type(cropPage.GetRow(row).GetNumberBox().GetHandle(), values[row]);
             crop = frame.GetJob().crop;
             // A rename preset and PNG output.
             ChooseStep(frame, kRenameStep);
             cRenamePage& rename = PageOf<cRenamePage>(frame);
             rename.GetPresetBox().SetCurSel(0);
             Command(rename, rename.GetPresetBox(), kRenamePresetId, 0);
             ChooseStep(frame, kOutputStep);
             cOutputPage& output = PageOf<cOutputPage>(frame);
             output.GetFormatBox().SetCurSel(1);
             Command(output, output.GetFormatBox(), kFormatId, 0);
         },
         [&](cMainFrame& frame) {
             const char* names[kSteps] = {"tour-01-choose", "tour-02-resize", "tour-03-rotate",
                                          "tour-04-filter", "tour-05-watermark", "tour-06-crop",
                                          "tour-07-rename", "tour-08-output", "tour-09-convert"};
             for (int32_t step = 0; step < kConvertStep; ++step) {
                 ChooseStep(frame, step);
                 shoot(frame, names[step]);
             }
             // The convert page after a real run.
             ChooseStep(frame, kConvertStep);
             cConvertPage& convert = *frame.GetConvertPage();
             ::SendMessageW(convert.GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_START, BN_CLICKED), 0);
             const std::u16string start = Window::LanguageText(cBatchRunControl::kStartText);
             ended = UiTest::PumpUntil([&] { return WindowText(convert.GetStartButton().GetHandle()) == start; },
                                       60000);
             shoot(frame, names[kConvertStep]);
         }});
    Window::cFileDialog::SetResultHook(nullptr);
    // The outputs go with the guard, files before the folders that hold them; each is cut to the crop.
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(folder)))
        found.push_back(entry.path());
    for (const std::filesystem::path& path : found)
        if (std::filesystem::is_directory(path))
            files.AddFolder(path.wstring());
    std::vector<std::filesystem::path> known = {std::filesystem::path(markPath)};
    for (const auto& input : inputs)
        known.push_back(std::filesystem::path(folder) / input.name);
    int32_t converted = 0;
    for (const std::filesystem::path& path : found) {
        if (std::filesystem::is_directory(path))
            continue;
        files.Add(path.wstring());
        if (path.extension() != ".png" || std::find(known.begin(), known.end(), path) != known.end())
            continue;
        ++converted;
        const Painter::cPicture output = WorkerTest::ReadPicture(path.u16string());
        EXPECT_EQ(output.GetWidth(), 600) << path;
        EXPECT_EQ(output.GetHeight(), 400) << path;
    }
    EXPECT_EQ(code, 0);
    EXPECT_EQ(windowWidth, 1024);
    EXPECT_EQ(listed, 3);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(marked);
    EXPECT_EQ(anchor, 8);
    EXPECT_EQ(checked, 1 << 8);
    EXPECT_EQ(crop, cRect(160, 100, 760, 500));
    EXPECT_TRUE(ended);
    EXPECT_EQ(converted, 3);
    ASSERT_EQ(pictures.size(), size_t(kSteps + 1));
    for (size_t i = 0; i < pictures.size(); ++i) {
        for (size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_FALSE(PainterTest::SameBgraPixels(pictures[i], pictures[j])) << "pictures " << i << " and " << j;
    }
}

}  // namespace

TEST(AppTour, English)
{
    Tour(u"English", "en");
}

TEST(AppTour, Korean)
{
    Tour(u"한국어", "ko");
}

}  // namespace TourTest_win
