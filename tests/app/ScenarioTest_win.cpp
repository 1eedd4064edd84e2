// The finished program driven as a user drives it, for the outside check tests/app/scenario_check.py: a batch set
// up on the wizard's pages from a job file with a text layer, run three times with the job saved after each run, in
// English and in Korean; then a second process opens a saved job and runs it as loaded. Only messages to controls,
// the file-dialog hook, the menu bar, posted commands for what is modal and the closer's callback drive it. The
// tests skip unless KW_SCENARIO_DIR names the folder the check prepared; the check then compares the results.
#include "app/AddWatermarkPage_win.h"
#include "app/AnyFileDropTarget_win.h"
#include "app/ChooseFilesPage_win.h"
#include "app/ConvertPage_win.h"
#include "app/CropPage_win.h"
#include "app/FilterPage_win.h"
#include "app/KWApp_win.h"
#include "app/MainFrame_win.h"
#include "app/OutputPage_win.h"
#include "app/QVOptionDialog_win.h"
#include "app/RenamePage_win.h"
#include "app/ResizePage_win.h"
#include "app/RotatePage_win.h"
#include "base/IdNamesIds.h"
#include "batch/BatchSettings.h"
#include "document/DropShadow.h"
#include "document/QVFile.h"
#include "document/QVGroup.h"
#include "document/QVScene.h"
#include "document/QVText.h"
#include "tests/app/AppScenario_win.h"
#include "tests/uitest/FakeData_win.h"
#include "tests/uitest/UiTest.h"
#include "window/FileDialog_win.h"
#include "window/LanguageText.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace ScenarioTest_win {

namespace {

constexpr int32_t kFilesStep = 0, kResizeStep = 1, kRotateStep = 2, kFilterStep = 3, kWatermarkStep = 4,
                  kCropStep = 5, kRenameStep = 6, kOutputStep = 7, kConvertStep = 8;
constexpr int32_t kFormatOptionPage = 3;
constexpr int32_t kPngItem = 1, kJpgItem = 2;
constexpr int32_t kExifButton = 6;
constexpr uint32_t kSepia = 21, kSharpen = 22;

// The scenario's folder from the check, or empty.
std::wstring ScenarioFolder()
{
    wchar_t folder[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"KW_SCENARIO_DIR", folder, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(folder) : std::wstring();
}

std::u16string U16(const std::wstring& text)
{
    return std::u16string(text.begin(), text.end());
}

std::string Utf8(const std::u16string& text)
{
    const auto* wide = reinterpret_cast<const wchar_t*>(text.c_str());
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, wide, int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(std::max(bytes, 0)), '\0');
    if (bytes > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, wide, int(text.size()), out.data(), bytes, nullptr, nullptr);
    return out;
}

// The names of the files (not folders) in a folder, sorted.
std::vector<std::wstring> FileNames(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            names.emplace_back(found.cFileName);
    } while (::FindNextFileW(find, &found));
    ::FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
}

bool EndsWith(const std::wstring& text, const std::wstring& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// An item chosen in a combo box's list, as the combo box tells its page.
void Choose(Window::cWindow& page, Window::cComboBox& combo, int32_t id, int32_t item)
{
    combo.SetCurSel(item);
    ::SendMessageW(page.GetHandle(), WM_COMMAND, MAKEWPARAM(id, 0), reinterpret_cast<LPARAM>(combo.GetHandle()));
}

// A step chosen in the menu bar as a click does; the wizard shows its page.
void ChooseStep(cMainFrame& frame, int32_t step)
{
    Window::cTreeWindow& list = frame.GetMenuBar().GetStepList();
    list.SelectItemEx(list.GetRoot()->children[size_t(step)].get(), false, false);
}

// What the file dialogs answer: the text written into the dialog's buffer (a path, or a folder and names each
// ended by a NUL); empty cancels.
std::u16string g_answer;

void HookFileDialogs()
{
    Window::cFileDialog::SetResultHook([](OPENFILENAMEW& record, bool) {
        if (g_answer.empty() || g_answer.size() + 2 > size_t(record.nMaxFile))
            return false;
        std::memset(record.lpstrFile, 0, record.nMaxFile * sizeof(wchar_t));
        std::memcpy(record.lpstrFile, g_answer.data(), g_answer.size() * sizeof(char16_t));
        return true;
    });
}

// One of the menu bar's job-file buttons pressed, the file dialog answered with the path.
void JobFileButton(cMainFrame& frame, int32_t id, const std::wstring& path)
{
    g_answer = U16(path);
    Press(*frame.GetMenuBar().GetButton(id));
    g_answer.clear();
}

// The filter chosen from the filter page's Add popup with the arrow keys and Enter, as a user does; the popup is
// opened by a posted click and answered by a closer of its own. False when no row was added.
bool AddFromPopup(cFilterPage& page, uint32_t command)
{
    bool answered = false;
    UiTest::cModalCloser closer(UiTest::cModalAction::Run([&](HWND menuWindow) {
        if (menuWindow == nullptr)
            return false;
        HMENU menu = reinterpret_cast<HMENU>(::SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
        // Each arrow press moves to the next item that is not a separator.
        int32_t downs = 0;
        for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
            const UINT id = ::GetMenuItemID(menu, i);
            if (id != 0)
                ++downs;
            if (id == command)
                break;
        }
        for (int32_t i = 0; i < downs; ++i)
            ::PostMessageW(menuWindow, WM_KEYDOWN, VK_DOWN, 0);
        ::PostMessageW(menuWindow, WM_KEYDOWN, VK_RETURN, 0);
        answered = true;
        return true;
    }));
    const size_t before = page.GetList().GetRoot()->children.size();
    ::PostMessageW(page.GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_ADD___, BN_CLICKED),
                   reinterpret_cast<LPARAM>(page.GetAddButton().GetHandle()));
    return UiTest::PumpUntil([&] { return answered && page.GetList().GetRoot()->children.size() > before; });
}

// The options dialog among the thread's windows, or null (found by its object: without a window manager nothing
// is activated).
cQVOptionDialog* OpenOptionDialog()
{
    cQVOptionDialog* found = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM result) -> BOOL {
            auto* dialog = dynamic_cast<cQVOptionDialog*>(Window::cWindow::FromHandle(window));
            *reinterpret_cast<cQVOptionDialog**>(result) = dialog;
            return dialog == nullptr;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The job's filter ids with their enabled flags, as "21+ 22-".
std::string FilterMarks(const cBatchSettings& job)
{
    std::string marks;
    for (const auto& entry : job.filters)
        marks += std::to_string(entry->filterId) + (entry->enabled ? "+ " : "- ");
    return marks;
}

// Start on the convert page, then pumps until the button offers a new run again. False when the run did not end.
bool RunBatch(cMainFrame& frame)
{
    ChooseStep(frame, kConvertStep);
    cConvertPage& page = *frame.GetConvertPage();
    Press(page.GetStartButton());
    const std::u16string start = Window::LanguageText(cBatchRunControl::kStartText);
    return UiTest::PumpUntil([&] { return WindowText(page.GetStartButton().GetHandle()) == start; }, 120000);
}

// The result list as UTF-8 lines: path, result and new name, tab-separated, in list order.
void WriteRows(cConvertPage& page, const std::wstring& path)
{
    cBatchListView& list = page.GetResultList();
    std::string rows;
    for (int32_t i = 0; i < list.GetItemCount(); ++i) {
        for (int32_t column : {0, 3, 4}) {
            const Container::cWideString* text = list.GetItem(i)->GetColumnText(column);
            rows += Utf8(text != nullptr ? text->GetText() : u"");
            rows += column == 4 ? "\n" : "\t";
        }
    }
    std::ofstream(path.c_str(), std::ios::binary | std::ios::trunc) << rows;
}

// The job file of the first step: a default job whose watermark is one Korean text layer in NanumGothic with a
// drop shadow, on a canvas of the inputs' size (text layers reach a job only through a job file).
bool WriteTextLayerJob(const std::wstring& path)
{
    Quorvane::cQVScene scene;
    if (!scene.SetCanvasSize(320, 240))
        return false;
    auto* text = new Quorvane::cQVText;
    Painter::cFontInfo font;
    font.face.Assign(u"NanumGothic");
    font.size = 28.0f;
    font.width = 28.0f;
    font.colour = 0xFFFFFFFF;
    text->AppendRun(font, 0);
    const Container::cWideString words(u"워터마크 2024");
    text->AppendParagraph(0, 0, words, std::vector<int32_t>(size_t(words.GetLength()), 0));
    text->RecountRuns();
    text->MeasureParagraph(-1);
    auto* shadow = new Style::cStyle::cDropShadow;
    shadow->fill.colour = 0xC0000000;
    shadow->distance = 4;
    shadow->size = 3;
    text->GetStyle().items.push_back(shadow);
    text->SetStyleDirty();
    text->SetPosition(40, 90);
    text->Update();
    scene.GetRoot().InsertChild(-1, text);
    cBatchSettings job;
    Container::cWideString target;
    target.Assign(U16(path).c_str());
    Quorvane::cQVFile file;
    return file.SaveJob(job, scene, target);
}

// Names left by a save that did not end: "<name>.~<hex>.tmp".
std::vector<std::wstring> TemporaryFiles(const std::wstring& folder)
{
    std::vector<std::wstring> found;
    for (const std::wstring& name : FileNames(folder))
        if (EndsWith(name, L".tmp"))
            found.push_back(name);
    return found;
}

// The whole scenario in one language, in <scenario>/<folder>: the inputs in inputs/, mark.png beside them.
void RunWizardScenario(const char16_t* commandLine, const wchar_t* folderName)
{
    const std::wstring scenario = ScenarioFolder();
    if (scenario.empty())
        GTEST_SKIP() << "KW_SCENARIO_DIR is not set: tests/app/scenario_check.py runs this scenario";
    const std::wstring folder = scenario + L"\\" + folderName;
    const std::wstring inputs = folder + L"\\inputs";
    const std::vector<std::wstring> names = FileNames(inputs);
    ASSERT_FALSE(names.empty()) << "no inputs in " << std::string(folder.begin(), folder.end());
    // The JPEGs that can be read come through the Add dialog, the rest is dropped on the list.
    std::u16string added = U16(inputs);
    added += u'\0';
    std::vector<std::wstring> dropped;
    for (const std::wstring& name : names) {
        if (EndsWith(name, L".jpg") && name != L"broken.jpg") {
            added += U16(name);
            added += u'\0';
        } else {
            dropped.push_back(inputs + L"\\" + name);
        }
    }
    added += u'\0';

    const cProgramFiles files = PrepareProgramFolder(u"English");
    HookFileDialogs();
    int32_t objectsAfterOpen = -1, listed = -1;
    std::string filters;
    bool textRun = false, pictureRun = false, jpegRun = false, optionsShown = false, watermarkReplaced = false;
    int32_t qualityAfterOptions = -1;
    const int32_t code = RunProgram(
        commandLine,
        {[&](cMainFrame& frame) {
             // a. The job file with the text layer, opened with the menu bar's open button.
             const std::wstring textLayer = folder + L"\\text-layer.qvbp";
             ASSERT_TRUE(WriteTextLayerJob(textLayer));
             Press(frame.GetIntro().GetStartButton());
             JobFileButton(frame, ID_BATCH_FILE_OPEN, textLayer);
             objectsAfterOpen = frame.GetWatermark().GetRoot().GetChildCount();
         },
         [&](cMainFrame& frame) {
             // b. Some inputs through Add, the rest dropped on the list.
             ChooseStep(frame, kFilesStep);
             cChooseFilesPage& page = *frame.GetChooseFilesPage();
             g_answer = added;
             Press(page.GetAddButton());
             g_answer.clear();
             UiTest::cFakeData drop(dropped, false);
             DWORD effect = DROPEFFECT_COPY;
             ASSERT_NE(page.GetFileList().GetDropTarget(), nullptr);
             page.GetFileList().GetDropTarget()->DragEnter(&drop, 0, POINTL{0, 0}, &effect);
             page.GetFileList().GetDropTarget()->Drop(&drop, 0, POINTL{0, 0}, &effect);
             listed = page.GetFileList().GetItemCount();
         },
         [&](cMainFrame& frame) {
             // c. The longer side 640, turned by Exif, Sepia and an unchecked Sharpen, "KW" + name + serial, png
             // into the sub-folder "out".
             ChooseStep(frame, kResizeStep);
             cResizePage& resize = PageOf<cResizePage>(frame);
             Choose(resize, resize.GetModeCombo(), cResizePage::kModeComboId, cBatchSettings::kResizeLongerSide);
             Type(resize.GetWidthBox().GetHandle(), u"640");
             ChooseStep(frame, kRotateStep);
             Press(*PageOf<cRotatePage>(frame).GetButton(kExifButton));
             ChooseStep(frame, kFilterStep);
             cFilterPage& filter = PageOf<cFilterPage>(frame);
             ASSERT_TRUE(AddFromPopup(filter, ID_FILTER_SEPIA));
             ASSERT_TRUE(AddFromPopup(filter, ID_FILTER_SHARPEN));
             // A click on Sharpen's mark box.
             const Window::cTreeItemList& rows = filter.GetList().GetRoot()->children;
             ASSERT_EQ(rows.size(), 2u);
             filter.GetList().MarkItem(rows[1].get(), false, true);
             filters = FilterMarks(frame.GetJob());
             ChooseStep(frame, kRenameStep);
             cRenamePage& rename = PageOf<cRenamePage>(frame);
             Choose(rename, rename.GetPresetBox(), IDC_RENAME_PRESET, 0);
             Type(rename.GetSlotBox(0).GetEdit().GetHandle(), u"KW");
             ChooseStep(frame, kOutputStep);
             cOutputPage& output = PageOf<cOutputPage>(frame);
             Press(output.GetSubFolderRadio());
             Type(output.GetSubFolderBox().GetHandle(), u"out");
             Choose(output, output.GetFormatBox(), IDC_FILE_FORMAT, kPngItem);
         },
         [&](cMainFrame& frame) {
             // d. Run; the rows; the job saved with the menu bar's save button.
             textRun = RunBatch(frame);
             WriteRows(*frame.GetConvertPage(), folder + L"\\rows.txt");
             JobFileButton(frame, ID_BATCH_FILE_SAVE, folder + L"\\text.qvbp");
         },
         [&](cMainFrame& frame) {
             // e. mark.png dropped on the watermark page, anchor 8; the crop typed; into "out-picture".
             ChooseStep(frame, kWatermarkStep);
             cAddWatermarkPage& watermark = PageOf<cAddWatermarkPage>(frame);
             UiTest::cFakeData drop({folder + L"\\mark.png"}, false);
             DWORD effect = DROPEFFECT_COPY;
             ASSERT_NE(watermark.GetDropTarget(), nullptr);
             watermark.GetDropTarget()->DragEnter(&drop, 0, POINTL{0, 0}, &effect);
             watermark.GetDropTarget()->Drop(&drop, 0, POINTL{0, 0}, &effect);
             Quorvane::cQVGroup& root = frame.GetWatermark().GetRoot();
             watermarkReplaced = root.GetChildCount() == 1 && watermark.FindLayer() != nullptr;
             Press(watermark.GetAnchorButton(8));
             ChooseStep(frame, kCropStep);
             cCropPage& crop = PageOf<cCropPage>(frame);
             const char16_t* values[4] = {u"20", u"10", u"400", u"300"};
             for (int32_t row = 0; row < 4; ++row)
                 Type(crop.GetRow(row).GetNumberBox().GetHandle(), values[row]);
             ChooseStep(frame, kOutputStep);
             Type(PageOf<cOutputPage>(frame).GetSubFolderBox().GetHandle(), u"out-picture");
             pictureRun = RunBatch(frame);
             JobFileButton(frame, ID_BATCH_FILE_SAVE, folder + L"\\picture.qvbp");
         },
         [&](cMainFrame& frame) {
             // f. The options dialog: a posted command; the next step answers it.
             ::PostMessageW(frame.GetHandle(), WM_COMMAND, ID_TOOL_OPTION, 0);
         },
         [&](cMainFrame&) {
             cQVOptionDialog* dialog = OpenOptionDialog();
             ASSERT_NE(dialog, nullptr);
             optionsShown = true;
             Window::cTreeWindow& pages = dialog->GetPageList();
             pages.SelectItemEx(pages.GetRoot()->children[kFormatOptionPage].get(), false, false);
             Type(dialog->GetFormatPage().GetLevelBox().GetHandle(), u"75");
             ::PostMessageW(dialog->GetHandle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                            reinterpret_cast<LPARAM>(::GetDlgItem(dialog->GetHandle(), IDOK)));
         },
         [&](cMainFrame& frame) {
             qualityAfterOptions = frame.GetJob().jpegQuality;
             ChooseStep(frame, kOutputStep);
             cOutputPage& output = PageOf<cOutputPage>(frame);
             Choose(output, output.GetFormatBox(), IDC_FILE_FORMAT, kJpgItem);
             Type(output.GetSubFolderBox().GetHandle(), u"out-jpeg");
             jpegRun = RunBatch(frame);
             JobFileButton(frame, ID_BATCH_FILE_SAVE, folder + L"\\jpeg.qvbp");
         }},
        600000);
    Window::cFileDialog::SetResultHook(nullptr);
    // g. Closed with code 0, the settings saved with their eleven groups, no temporary file left anywhere.
    EXPECT_EQ(code, 0);
    const std::u16string settings = ReadUtf16File(SettingsPath());
    EXPECT_EQ(CountGroups(settings), 11);
    // The quality set in the options is the saved default.
    const size_t jpegGroup = settings.find(u"JPEGFormat");
    EXPECT_NE(jpegGroup, std::u16string::npos);
    EXPECT_EQ(settings.find(u"Quality = 75", jpegGroup), settings.find(u"Quality = ", jpegGroup));
    EXPECT_EQ(objectsAfterOpen, 1);
    EXPECT_EQ(listed, int32_t(names.size()));
    EXPECT_EQ(filters, std::to_string(kSepia) + "+ " + std::to_string(kSharpen) + "- ");
    EXPECT_TRUE(textRun);
    EXPECT_TRUE(watermarkReplaced);
    EXPECT_TRUE(pictureRun);
    EXPECT_TRUE(optionsShown);
    EXPECT_EQ(qualityAfterOptions, 75);
    EXPECT_TRUE(jpegRun);
    for (const std::wstring& where : {ProgramFolder(), folder, inputs, inputs + L"\\out", inputs + L"\\out-picture",
                                      inputs + L"\\out-jpeg"})
        EXPECT_TRUE(TemporaryFiles(where).empty()) << std::string(where.begin(), where.end());
}

}  // namespace

TEST(AppScenario, WizardInEnglish)
{
    RunWizardScenario(u"/nosplash /language:English", L"en");
}

TEST(AppScenario, WizardInKorean)
{
    RunWizardScenario(u"/nosplash /language:한국어", L"ko");
}

// The second process: the saved text job opened with the menu bar's open button, the copy of the inputs in
// en/reopened added, the job run as loaded.
TEST(AppScenario, SavedJobReopened)
{
    const std::wstring scenario = ScenarioFolder();
    if (scenario.empty())
        GTEST_SKIP() << "KW_SCENARIO_DIR is not set: tests/app/scenario_check.py runs this scenario";
    const std::wstring folder = scenario + L"\\en";
    const std::wstring copies = folder + L"\\reopened";
    std::u16string added = U16(copies);
    added += u'\0';
    for (const std::wstring& name : FileNames(copies)) {
        added += U16(name);
        added += u'\0';
    }
    added += u'\0';
    const cProgramFiles files = PrepareProgramFolder(u"English");
    HookFileDialogs();
    bool ran = false;
    int32_t objects = -1;
    const int32_t code = RunProgram(u"/nosplash /language:English",
                                    {[&](cMainFrame& frame) {
                                         Press(frame.GetIntro().GetStartButton());
                                         JobFileButton(frame, ID_BATCH_FILE_OPEN, folder + L"\\text.qvbp");
                                         objects = frame.GetWatermark().GetRoot().GetChildCount();
                                         ChooseStep(frame, kFilesStep);
                                         g_answer = added;
                                         Press(frame.GetChooseFilesPage()->GetAddButton());
                                         g_answer.clear();
                                     },
                                     [&](cMainFrame& frame) {
                                         ran = RunBatch(frame);
                                         WriteRows(*frame.GetConvertPage(), folder + L"\\reopened-rows.txt");
                                     }},
                                    300000);
    Window::cFileDialog::SetResultHook(nullptr);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(objects, 1);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(TemporaryFiles(copies + L"\\out").empty());
}

}  // namespace ScenarioTest_win
