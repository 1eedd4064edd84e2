// Alt and a control's underlined letter in the running program, in English and in Korean (whose texts carry the
// letter as "(&T)"): on a wizard page, from inside the page and from the menu bar's step list, and in the options
// dialog; a letter that no control carries still opens the window's menu; push buttons' letters press them, a
// label's letter reaches the box beside it, and Alt+H opens the Help menu. The keys go to the focus window through
// the program's own message loop: its pre-translation, the translation into WM_SYSCHAR and the dispatch.
#include "app/AddWatermarkPage_win.h"
#include "app/ChooseFilesPage_win.h"
#include "app/CropPage_win.h"
#include "app/FilterPage_win.h"
#include "app/MainFrame_win.h"
#include "app/QVOptionDialog_win.h"
#include "app/ResizePage_win.h"
#include "base/IdNamesIds.h"
#include "batch/BatchSettings.h"
#include "tests/app/AppScenario_win.h"
#include "tests/uitest/UiTest.h"
#include "window/FileDialog_win.h"
#include "window/Property_win.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace MnemonicTest_win {

namespace {

constexpr int32_t kResizeStep = 1, kFilterStep = 3, kWatermarkStep = 4, kCropStep = 5;
constexpr int32_t kLanguageComboId = 1516;

// Alt and a letter pressed on the focus window, as the keyboard posts them; Alt stays down until Release, so that the
// message loop's translation sees it.
class cAltLetter {
public:
    void Press(char letter)
    {
        m_alt = std::make_unique<UiTest::cModifierKeys>(false, false, true);
        const UINT scan = ::MapVirtualKeyW(UINT(letter), MAPVK_VK_TO_VSC);
        ::PostMessageW(::GetFocus(), WM_SYSKEYDOWN, WPARAM(letter), LPARAM(1 | (scan << 16) | (KF_ALTDOWN << 16)));
    }
    void Release() { m_alt.reset(); }

private:
    std::unique_ptr<UiTest::cModifierKeys> m_alt;
};

// Start, then the step chosen in the menu bar as a click does.
void ShowStep(cMainFrame& frame, int32_t step)
{
    ::SendMessageW(frame.GetIntro().GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_START, BN_CLICKED),
                   reinterpret_cast<LPARAM>(frame.GetIntro().GetStartButton().GetHandle()));
    Window::cTreeWindow& steps = frame.GetMenuBar().GetStepList();
    steps.SelectItemEx(steps.GetRoot()->children[size_t(step)].get(), false, false);
}

// The menu the thread tracks now (the popup window's menu), or null outside menu mode.
HMENU TrackedMenu()
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    if (!::GetGUIThreadInfo(::GetCurrentThreadId(), &info) || (info.flags & GUI_INMENUMODE) == 0)
        return nullptr;
    HWND popup = ::FindWindowW(L"#32768", nullptr);
    return popup != nullptr ? reinterpret_cast<HMENU>(::SendMessageW(popup, MN_GETHMENU, 0, 0)) : nullptr;
}

void ShowResizePage(cMainFrame& frame)
{
    ::SendMessageW(frame.GetIntro().GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_START, BN_CLICKED),
                   reinterpret_cast<LPARAM>(frame.GetIntro().GetStartButton().GetHandle()));
    Window::cTreeWindow& steps = frame.GetMenuBar().GetStepList();
    steps.SelectItemEx(steps.GetRoot()->children[size_t(kResizeStep)].get(), false, false);
    // A mode with a width, so that the width box takes the focus.
    cResizePage& resize = PageOf<cResizePage>(frame);
    resize.GetModeCombo().SetCurSel(1);
    ::SendMessageW(resize.GetHandle(), WM_COMMAND, MAKEWPARAM(cResizePage::kModeComboId, 0),
                   reinterpret_cast<LPARAM>(resize.GetModeCombo().GetHandle()));
}

// The resize page's "Type" label: Alt+T moves the focus to the mode list after it, from the width box on the page and
// from the step list of the menu bar.
void WizardPageLetter(const char16_t* language, const std::u16string& label)
{
    const cProgramFiles files = PrepareProgramFolder(language);
    cAltLetter alt;
    std::u16string labelText;
    HWND combo = nullptr, width = nullptr, steps = nullptr;
    HWND fromPage = nullptr, fromSteps = nullptr;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
                                                       ShowResizePage(frame);
                                                       cResizePage& resize = PageOf<cResizePage>(frame);
                                                       labelText = WindowText(resize.GetModeLabel().GetHandle());
                                                       combo = resize.GetModeCombo().GetHandle();
                                                       width = resize.GetWidthBox().GetHandle();
                                                       steps = frame.GetMenuBar().GetStepList().GetHandle();
                                                       ::SetFocus(width);
                                                       alt.Press('T');
                                                   },
                                                   [&](cMainFrame&) {
                                                       alt.Release();
                                                       fromPage = ::GetFocus();
                                                       ::SetFocus(steps);
                                                       alt.Press('T');
                                                   },
                                                   [&](cMainFrame&) {
                                                       alt.Release();
                                                       fromSteps = ::GetFocus();
                                                   }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(labelText, label);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(fromPage, combo) << "focus " << fromPage << ", width box " << width;
    EXPECT_EQ(fromSteps, combo) << "focus " << fromSteps << ", step list " << steps;
}

// The program page's "Display Language" label: Alt+D moves the focus from the check box above it to the language
// list after it.
void OptionsDialogLetter(const char16_t* language, const std::u16string& label)
{
    const cProgramFiles files = PrepareProgramFolder(language);
    cAltLetter alt;
    std::u16string labelText;
    HWND combo = nullptr, check = nullptr, focus = nullptr;
    const int32_t code = RunProgram(
        u"/nosplash",
        {[&](cMainFrame& frame) { ::PostMessageW(frame.GetHandle(), WM_COMMAND, ID_TOOL_OPTION, 0); },
         [&](cMainFrame&) {
             cQVOptionDialog* dialog = FindDialog<cQVOptionDialog>();
             ASSERT_NE(dialog, nullptr);
             dialog->ShowPage(&dialog->GetProgramPage());
             HWND page = dialog->GetProgramPage().GetHandle();
             labelText = WindowText(::GetDlgItem(page, IDS_DISPLAY_LANGUAGE_));
             combo = ::GetDlgItem(page, kLanguageComboId);
             check = ::GetDlgItem(page, IDC_USE_SYSTEM_LANGUAGE);
             ::SetFocus(check);
             alt.Press('D');
         },
         [&](cMainFrame&) {
             alt.Release();
             focus = ::GetFocus();
             if (cQVOptionDialog* dialog = FindDialog<cQVOptionDialog>())
                 ::EndDialog(dialog->GetHandle(), IDCANCEL);
         }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(labelText, label);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(focus, combo) << "focus " << focus << ", check box " << check;
}

// The underlined letters of push buttons (Add... on the choose-files and the filter page, Reset on the crop page), of
// the watermark page's Opacity label, and of the Help menu, each pressed from another control of its page.
void PushButtonAndMenuLetters(const char16_t* language)
{
    const cProgramFiles files = PrepareProgramFolder(language);
    cAltLetter alt;
    int32_t fileDialogs = 0;
    Window::cFileDialog::SetResultHook([&](OPENFILENAMEW&, bool) {
        ++fileDialogs;
        return false;
    });
    bool filterMenu = false, cropReset = false;
    HWND opacityBox = nullptr, opacityFocus = nullptr;
    HMENU helpMenu = nullptr, tracked = nullptr;
    const int32_t code = RunProgram(
        u"/nosplash",
        {[&](cMainFrame& frame) {
             ShowStep(frame, 0);
             ::SetFocus(PageOf<cChooseFilesPage>(frame).GetFileList().GetHandle());
             alt.Press('A');
         },
         [&](cMainFrame& frame) {
             alt.Release();
             ShowStep(frame, kFilterStep);
             ::SetFocus(PageOf<cFilterPage>(frame).GetList().GetHandle());
             alt.Press('A');
         },
         [&](cMainFrame& frame) {
             alt.Release();
             filterMenu = TrackedMenu() != nullptr;
             ::EndMenu();
             ShowStep(frame, kCropStep);
             cCropPage& crop = PageOf<cCropPage>(frame);
             crop.GetRow(0).GetNumberBox().SetValue(30, true);
             ::SetFocus(crop.GetRow(2).GetNumberBox().GetHandle());
             alt.Press('R');
         },
         [&](cMainFrame& frame) {
             alt.Release();
             cropReset = frame.GetJob().crop == cRect();
             ShowStep(frame, kWatermarkStep);
             cAddWatermarkPage& watermark = *frame.GetWatermarkPage();
             opacityBox = watermark.GetOpacityBox().GetHandle();
             ::SetFocus(watermark.GetChooseButton().GetHandle());
             alt.Press('O');
         },
         [&](cMainFrame& frame) {
             alt.Release();
             opacityFocus = ::GetFocus();
             helpMenu = ::GetSubMenu(::GetMenu(frame.GetHandle()), 2);
             alt.Press('H');
         },
         [&](cMainFrame&) {
             alt.Release();
             tracked = TrackedMenu();
             ::EndMenu();
         }});
    Window::cFileDialog::SetResultHook(nullptr);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(fileDialogs, 1) << "Add... on the choose-files page";
    EXPECT_TRUE(filterMenu) << "Add... on the filter page";
    EXPECT_TRUE(cropReset) << "Reset on the crop page";
    ASSERT_NE(opacityBox, nullptr);
    EXPECT_EQ(opacityFocus, opacityBox) << "Opacity on the watermark page";
    ASSERT_NE(helpMenu, nullptr);
    EXPECT_EQ(tracked, helpMenu) << "Help";
}

}  // namespace

TEST(Mnemonics, PushButtonsLabelAndHelpMenuEnglish)
{
    PushButtonAndMenuLetters(u"English");
}

TEST(Mnemonics, PushButtonsLabelAndHelpMenuKorean)
{
    PushButtonAndMenuLetters(u"한국어");
}

TEST(Mnemonics, WizardPageEnglish)
{
    WizardPageLetter(u"English", u"&Type:");
}

TEST(Mnemonics, WizardPageKorean)
{
    WizardPageLetter(u"한국어", u"방식(&T):");
}

TEST(Mnemonics, OptionsDialogEnglish)
{
    OptionsDialogLetter(u"English", u"&Display Language:");
}

TEST(Mnemonics, OptionsDialogKorean)
{
    OptionsDialogLetter(u"한국어", u"표시 언어(&D):");
}

// Alt+F, which no control of the resize page carries, opens the File menu of the main window.
TEST(Mnemonics, LetterOfNoControlOpensTheMenu)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    cAltLetter alt;
    bool inMenu = false;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
                                                       ShowResizePage(frame);
                                                       ::SetFocus(PageOf<cResizePage>(frame).GetWidthBox().GetHandle());
                                                       alt.Press('F');
                                                   },
                                                   [&](cMainFrame&) {
                                                       alt.Release();
                                                       GUITHREADINFO info = {};
                                                       info.cbSize = sizeof(info);
                                                       inMenu = ::GetGUIThreadInfo(::GetCurrentThreadId(), &info) &&
                                                                (info.flags & GUI_INMENUMODE) != 0;
                                                       ::EndMenu();
                                                   }});
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(inMenu);
}

}  // namespace MnemonicTest_win
