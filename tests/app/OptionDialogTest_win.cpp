// The options dialog in the running program: the page it opens on, the JPEG quality through Cancel, the program
// page's languages and their switch, the background and skin presets with Apply, the format page's settings and
// their checks, the preset combos' swatches, and galleries of the four pages in both languages and of a dark skin.
#include "app/AppSettings.h"
#include "app/ChooseFilesPage_win.h"
#include "app/CropPage_win.h"
#include "app/KWApp_win.h"
#include "app/MainFrame_win.h"
#include "app/OptionPresets.h"
#include "app/OutputPage_win.h"
#include "app/QVColorBox_win.h"
#include "app/QVOptionDialog_win.h"
#include "app/ToolColorPopupDialog_win.h"
#include "base/IdNamesIds.h"
#include "painter/TestPictures.h"
#include "skin/ColorSet.h"
#include "skin/Skin_win.h"
#include "tests/app/AppScenario_win.h"
#include "uitest/UiTest.h"
#include "window/ComboListBox_win.h"
#include "window/Slider_win.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Posted, not sent, so the command is handled only after the current step returns. That is why
// each test looks for the dialog with ShownOptions in its next step, never in the step that opens
// it.
void OpenOptions(cMainFrame& frame)
{
    ::PostMessageW(frame.GetHandle(), WM_COMMAND, ID_TOOL_OPTION, 0);
}

// A control's command as the control sends it to its page.
void Command(Window::cWindow& page, Window::cWindow& control, int32_t id, int32_t code)
{
    ::SendMessageW(page.GetHandle(), WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control.GetHandle()));
}

// A click on the page's item in the dialog's list.
void ClickPage(cQVOptionDialog& dialog, int32_t index)
{
    // The index counts the root's children from 0 in list order. In the first test, index 2 is the
    // skin page, and that index is what the dialog later stores as currentPage.
    Window::cTreeWindow& list = dialog.GetPageList();
    list.SelectItemEx(list.GetRoot()->children[size_t(index)].get(), false, false);
}

// Whether each item of the page list is selected (highlighted), in list order.
std::vector<bool> SelectedItems(cQVOptionDialog& dialog)
{
    // One entry per child of the list's root, so the vector's size is the number of pages. The
    // tests compare it against four-entry vectors.
    std::vector<bool> selected;
    for (const auto& item : dialog.GetPageList().GetRoot()->children)
        selected.push_back(item->IsSelected());
    return selected;
}

// Reads the enabled state of the dialog's IDC_APPLY child. IsWindowEnabled returns a BOOL, so
// comparing it with FALSE turns any nonzero result into true.
bool ApplyEnabled(cQVOptionDialog& dialog)
{
    return ::IsWindowEnabled(::GetDlgItem(dialog.GetHandle(), IDC_APPLY)) != FALSE;
}

// Sent rather than posted, so Apply is handled before this returns and the settings and skin can
// be read on the next line. The lParam carries the button's handle, as a real click's BN_CLICKED
// does.
void PressApply(cQVOptionDialog& dialog)
{
    ::SendMessageW(dialog.GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_APPLY, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog.GetHandle(), IDC_APPLY)));
}

// A click on a slider's reset button.
void PressSliderReset(Window::cSlider* slider)
{
    // This is a gtest ASSERT inside a void helper. A failure returns from this helper only, and
    // the calling step goes on to read values that the reset did not change.
    ASSERT_NE(slider, nullptr);
    const cRect reset = slider->GetResetRect();
    // The press lands in the middle of the reset rectangle. For a rectangle of (10, 2, 22, 14),
    // that is x = 16, y = 8. MAKELPARAM packs x in the low word and y in the high word, as mouse
    // messages expect.
    const LPARAM at = MAKELPARAM((reset.left + reset.right) / 2, (reset.top + reset.bottom) / 2);
    ::SendMessageW(slider->GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(slider->GetHandle(), WM_LBUTTONUP, 0, at);
}

// Showing the page comes first because the dump renders whatever the dialog currently has in its
// client tree. The page stays shown afterwards, so callers that need a different page must show it
// again.
void DumpPage(cQVOptionDialog& dialog, Window::cOptionPanel& page, const char* name)
{
    dialog.ShowPage(&page);
    // The PNG goes out under the given name. These dumps record how the page looks and take no
    // part in any check.
    PainterTest::DumpPng(name, UiTest::RenderClientTree(dialog.GetHandle()));
}

// The texts come out in the order of the combo's own list. The count comes from the combo and each
// text from its list, so both must agree.
std::vector<std::u16string> ItemTexts(Window::cComboBox& combo)
{
    std::vector<std::u16string> texts;
    for (int32_t i = 0; i < combo.GetCount(); ++i)
        texts.push_back(combo.GetList().GetItem(i)->text.GetText());
    return texts;
}

// The settings' four skin base colours set to a preset's, as a saved skin would give them.
void UseSkinBase(cAppSettings& settings, const cSkinPreset& preset)
{
    // Only these four base colours are written; nothing else in the settings changes. With
    // kSkinPresets[4] written here, the skin page's preset list opens on index 4, as the tests
    // below expect.
    settings.face = preset.face;
    settings.caption = preset.caption;
    settings.selectedBack = preset.selectedBack;
    settings.controlLine = preset.controlLine;
}

cOutputPage* OutputPageOf(cMainFrame& frame)
{
    // The first page that is a cOutputPage wins. When there is none, the function returns nullptr
    // and the caller leaves its value at its initial -1.
    cPageContainer& pages = frame.GetPages();
    for (int32_t i = 0; i < pages.GetPageCount(); ++i)
        if (auto* page = dynamic_cast<cOutputPage*>(pages.GetPage(i)))
            return page;
    return nullptr;
}

// The colours a picture view shows inside its outermost pixels, and the colour of its top-left pixel (the preview
// views' frame).
struct cViewColours {
    std::set<uint32_t> inside;
    uint32_t corner = 0;
};

cViewColours ColoursOf(Window::cPictureView& view)
{
    // The view is rendered into a picture. An empty picture returns the default: an empty set and
    // a corner of 0.
    const Painter::cPicture shown = UiTest::RenderClient(view.GetHandle());
    cViewColours colours;
    if (shown.IsEmpty())
        return colours;
    // Pixel (0, 0) is where the preview views draw their frame. The skin-page test compares this
    // pixel with the skin's border colour.
    colours.corner = PixelAt(shown, 0, 0);
    // Both loops leave out the outermost row and column on each side, so the frame never reaches
    // the set. For a 5 x 4 picture, x runs from 1 to 3 and y from 1 to 2.
    for (int32_t y = 1; y + 1 < shown.GetHeight(); ++y)
        for (int32_t x = 1; x + 1 < shown.GetWidth(); ++x)
            colours.inside.insert(PixelAt(shown, x, y));
    return colours;
}

// The two preview views and the crop view, in this order.
std::vector<Window::cPictureView*> PictureViews(cMainFrame& frame)
{
    // The order matters. The skin test checks the corner only for indexes 0 and 1, the two preview
    // views, and never for the crop view at index 2.
    return {&frame.GetPreview().GetBeforeView(), &frame.GetPreview().GetAfterView(), &frame.GetCropPage()->GetView()};
}

}  // namespace

TEST(OptionDialog, OpensOnTheClickedPageAndTheQualityFollowsThroughCancel)
{
    // The returned value keeps the prepared program folder for the whole test, across all the
    // scenario's steps.
    auto files = PrepareProgramFolder(u"English");
    bool programShown = false, skinShown = false, firstShownAgain = false, applyOff = true, formatApplyOff = true;
    bool viewMenuOpens = false, shortcutOpens = false, previewButtonOpens = false;
    std::vector<bool> listedFirst, listedAgain;
    // The -2 starting values differ from both the 2 and the -1 the checks expect, so a step that
    // never stores its value fails.
    int32_t storedAfterClick = -2, storedWithoutClick = -2, jobQuality = -1, shownQuality = -1;
    std::u16string caption;
    const int32_t code = RunProgram(
        u"/nosplash",
        {[&](cMainFrame& frame) {
             // The job's quality is set before the dialog opens. The format page's level box then
             // shows 90, as the first check inside the dialog step expects.
             frame.GetJob().jpegQuality = 90;
             OpenOptions(frame);
         },
         [&](cMainFrame&) {
             cQVOptionDialog* dialog = ShownOptions();
             ASSERT_NE(dialog, nullptr);
             caption = WindowText(dialog->GetHandle());
             // Nothing in the settings names a page at this point, and the program page is
             // expected to be the one visible.
             programShown = ::IsWindowVisible(dialog->GetProgramPage().GetHandle()) != FALSE;
             listedFirst = SelectedItems(*dialog);
             // Apply starts disabled on a fresh opening. The next check shows that the format
             // page's change does not enable it either.
             applyOff = !ApplyEnabled(*dialog);
             // The level from 90 to 75 on the format page, as typing does.
             cFormatOptionPage& format = dialog->GetFormatPage();
             EXPECT_EQ(format.GetLevelBox().GetValue(), 90);
             // The true argument passes the change on as typing would. The quality therefore
             // reaches the job and the output page's box at once, and the Cancel below does not
             // undo it.
             format.GetLevelBox().SetValue(75, true);
             formatApplyOff = !ApplyEnabled(*dialog);
             // The click happens just before Cancel. The page index is still stored in the
             // settings as currentPage (2), and the next opening uses it.
             ClickPage(*dialog, 2);
             ::PostMessageW(dialog->GetHandle(), WM_COMMAND, IDCANCEL, 0);
         },
         [&](cMainFrame& frame) {
             // This is read in the step after Cancel, once the dialog has closed and written
             // currentPage.
             storedAfterClick = GetKWApp()->GetSettings()->currentPage;
             jobQuality = frame.GetJob().jpegQuality;
             // shownQuality stays at -1 if no output page is found, and the 75 check then fails.
             if (cOutputPage* output = OutputPageOf(frame))
                 shownQuality = output->GetQualityBox().GetValue();
             OpenOptions(frame);
         },
         [&](cMainFrame&) {
             cQVOptionDialog* dialog = ShownOptions();
             ASSERT_NE(dialog, nullptr);
             // This is the second opening, with no click in between. The skin page, the one
             // clicked last time, is expected to be visible.
             skinShown = ::IsWindowVisible(dialog->GetSkinPage().GetHandle()) != FALSE;
             listedAgain = SelectedItems(*dialog);
             ::PostMessageW(dialog->GetHandle(), WM_COMMAND, IDCANCEL, 0);
         },
         [&](cMainFrame& frame) {
             // Opening and cancelling without a click stores -1. The opening after this one
             // therefore falls back to the first page.
             storedWithoutClick = GetKWApp()->GetSettings()->currentPage;
             // The View menu's item posts the same command.
             ::PostMessageW(frame.GetHandle(), WM_COMMAND, MAKEWPARAM(ID_TOOL_OPTION, 0), 0);
         },
         [&](cMainFrame&) {
             cQVOptionDialog* dialog = ShownOptions();
             ASSERT_NE(dialog, nullptr);
             // The program page is visible again because currentPage was -1 when this opening
             // started.
             firstShownAgain = ::IsWindowVisible(dialog->GetProgramPage().GetHandle()) != FALSE;
             viewMenuOpens = true;
             ::PostMessageW(dialog->GetHandle(), WM_COMMAND, IDCANCEL, 0);
         },
         [&](cMainFrame& frame) {
             // F10 is the options command's shortcut.
             ::PostMessageW(frame.GetHandle(), WM_KEYDOWN, VK_F10, 1);
         },
         [&](cMainFrame&) {
             cQVOptionDialog* dialog = ShownOptions();
             ASSERT_NE(dialog, nullptr);
             // Reaching this line means the F10 keystroke opened the dialog. A failed ASSERT above
             // returns before it, leaving the flag false.
             shortcutOpens = true;
             ::PostMessageW(dialog->GetHandle(), WM_COMMAND, IDCANCEL, 0);
         },
         [&](cMainFrame& frame) {
             // The preview shows once the wizard starts; a posted click on its options button.
             ::SendMessageW(frame.GetIntro().GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_START, BN_CLICKED),
                            reinterpret_cast<LPARAM>(frame.GetIntro().GetStartButton().GetHandle()));
             // Button 0 of the preview carries ID_TOOL_OPTION as its control id. If it does not,
             // the ASSERT ends this step before the clicks are posted, and previewButtonOpens
             // stays false.
             const HWND button = frame.GetPreview().GetButton(0).GetHandle();
             ASSERT_EQ(::GetDlgCtrlID(button), ID_TOOL_OPTION);
             ::PostMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
             ::PostMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
         },
         [&](cMainFrame&) {
             cQVOptionDialog* dialog = ShownOptions();
             ASSERT_NE(dialog, nullptr);
             previewButtonOpens = true;
             ::PostMessageW(dialog->GetHandle(), WM_COMMAND, IDCANCEL, 0);
         }});
    EXPECT_EQ(code, 0);
    // The English caption is checked here. The Korean test later expects this same caption to
    // change on Apply.
    EXPECT_EQ(caption, u"Option");
    EXPECT_TRUE(programShown) << "the first opening shows the program page";
    EXPECT_TRUE(applyOff);
    EXPECT_TRUE(formatApplyOff) << "the format page never enables Apply";
    EXPECT_EQ(storedAfterClick, 2);
    EXPECT_EQ(jobQuality, 75) << "the format page writes the quality at once; Cancel keeps it";
    EXPECT_EQ(shownQuality, 75);
    EXPECT_TRUE(skinShown) << "the clicked page opens next time";
    // The list highlights the page shown, without counting that as the user's choice.
    EXPECT_EQ(listedFirst, (std::vector<bool>{true, false, false, false}));
    // The highlight follows the skin page shown on the second opening, not a click.
    EXPECT_EQ(listedAgain, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(storedWithoutClick, -1);
    EXPECT_TRUE(firstShownAgain) << "no click: the first page next time";
    EXPECT_TRUE(viewMenuOpens);
    EXPECT_TRUE(shortcutOpens);
    EXPECT_TRUE(previewButtonOpens);
}

TEST(OptionProgramPage, KoreanAppliedSwitchesTheProgramAndTheDialog)
{
    // The folder is prepared with English, the language the Korean switch starts from.
    auto files = PrepareProgramFolder(u"English");
    std::vector<std::u16string> items;
    bool systemCleared = false, applyOnAfterChoice = false, applyOffAfterApply = false;
    std::u16string menuText, dialogCaption, pageCaption, listTitle;
    const int32_t code = RunProgram(
        u"/nosplash",
        {[&](cMainFrame& frame) { OpenOptions(frame); },
         [&](cMainFrame&) {
             cQVOptionDialog* dialog = ShownOptions();
             ASSERT_NE(dialog, nullptr);
             cProgramOptionPage& page = dialog->GetProgramPage();
             // This combo lists the language names. Its two items are checked below as ENGLISH and
             // the Korean name.
             Window::cComboBox& list = page.GetLanguageList();
             items = ItemTexts(list);
             // These four dumps are taken in English, before any switch, to pair with the Korean
             // dumps below.
             DumpPage(*dialog, dialog->GetProgramPage(), "options-program-en");
             DumpPage(*dialog, dialog->GetBackgroundPage(), "options-background-en");
             DumpPage(*dialog, dialog->GetSkinPage(), "options-skin-en");
             DumpPage(*dialog, dialog->GetFormatPage(), "options-format-en");
             // The last dump left the format page shown, so the program page is shown again before
             // its controls are used.
             dialog->ShowPage(&page);
             // The system box is checked first so the language choice can be seen to clear it.
             page.GetSystemBox().SetCheck(1);
             list.SetCurSel(list.GetList().FindItem(u"한국어", true));
             // This is the combo's command, as the page receives it (id 1516, code 0). It is
             // expected to clear the system box and enable Apply.
             Command(page, list, 1516, 0);
             systemCleared = page.GetSystemBox().GetCheck() == 0;
             applyOnAfterChoice = ApplyEnabled(*dialog);
             PressApply(*dialog);
             // Apply turns itself off once the choice has been applied.
             applyOffAfterApply = !ApplyEnabled(*dialog);
             dialogCaption = WindowText(dialog->GetHandle());
             // The check-grammar control's text shows that the page's own controls were
             // relabelled, not only the dialog's caption.
             pageCaption = WindowText(::GetDlgItem(page.GetHandle(), IDC_CHECK_GRAMMAR));
             // This is item 0 of the main window's menu bar, read after Apply, to show that the
             // switch reaches the main window too.
             menuText = MenuItemText(::GetMenu(GetMainFrame()->GetHandle()), 0);
             cPageContainer& pages = GetMainFrame()->GetPages();
             // The loop does not stop at a match, so listTitle holds the column title of the last
             // file-chooser page found.
             for (int32_t i = 0; i < pages.GetPageCount(); ++i)
                 if (auto* chooser = dynamic_cast<cChooseFilesPage*>(pages.GetPage(i)))
                     if (const Window::cHeaderColumn* column = chooser->GetFileList().GetHeader().GetColumn(0))
                         listTitle = column->text.GetText();
             // These dumps come after Apply, so they show all four pages in Korean.
             DumpPage(*dialog, dialog->GetProgramPage(), "options-program-ko");
             DumpPage(*dialog, dialog->GetBackgroundPage(), "options-background-ko");
             DumpPage(*dialog, dialog->GetSkinPage(), "options-skin-ko");
             DumpPage(*dialog, dialog->GetFormatPage(), "options-format-ko");
             ::PostMessageW(dialog->GetHandle(), WM_COMMAND, IDOK, 0);
         }});
    EXPECT_EQ(code, 0);
    // Only the built-in English and Korean are listed, because the prepared folder holds no
    // language files.
    EXPECT_EQ(items, (std::vector<std::u16string>{u"ENGLISH", u"한국어"}));
    EXPECT_TRUE(systemCleared);
    EXPECT_TRUE(applyOnAfterChoice);
    EXPECT_TRUE(applyOffAfterApply);
    EXPECT_EQ(dialogCaption, u"옵션");
    EXPECT_EQ(pageCaption, u"문법 검사");
    EXPECT_EQ(listTitle, u"Path") << "the file lists' column titles stay";
    // The second operand only shows the menu text when the check fails. Each char16_t is narrowed
    // to a char for printing.
    EXPECT_NE(menuText.find(u"파일"), std::u16string::npos) << std::string(menuText.begin(), menuText.end());
}

TEST(OptionBackgroundPage, PresetsColoursAndApply)
{
    auto files = PrepareProgramFolder(u"English");
    int32_t openedOn = -2;
    // Each value starts at 0 so that a step that never runs fails the comparisons with the opaque
    // colours below.
    uint32_t box1 = 0, box2 = 0, stored1 = 0, stored2 = 0, checker1 = 0, checker2 = 0, previewCell1 = 0;
    uint32_t cropAfterCancel = 0, opaqueColor1 = 0;
    int32_t opacityAfterCancel = 0, grid0 = 0, grid200 = 0, beforeCell = 0, afterCell = 0;
    bool applyOn = false;
    std::vector<std::set<uint32_t>> shownAfterApply;
    const int32_t code = RunProgram(
        u"/nosplash",
        {[&](cMainFrame& frame) {
             cAppSettings& settings = *GetKWApp()->GetSettings();
             // With these two colours, the page opens its preset list on index 1, as the "Gray"
             // check expects.
             settings.color1 = 0xffaaaaaa;
             settings.color2 = 0xff444444;
             // These crop values are what Cancel must leave in place after the Default button has
             // changed the page.
             settings.cropColor = 0xff102030;
             settings.cropOpacity = 90;
             // The wizard is shown so the preview and crop views exist and can be drawn in the
             // first colours.
             frame.ShowWizard();
             for (Window::cPictureView* view : PictureViews(frame))
                 ColoursOf(*view);  // drawn once in the first colours
             OpenOptions(frame);
         },
         [&](cMainFrame&) {
             cQVOptionDialog* dialog = ShownOptions();
             ASSERT_NE(dialog, nullptr);
             cBackgroundOptionPage& page = dialog->GetBackgroundPage();
             // This is read before anything is changed, to show which preset the stored colours
             // match.
             openedOn = page.GetPresetList().GetCurSel();
             page.GetPresetList().SetCurSel(2);  // "Black"
             // This is the combo's command as the page receives it. Choosing the preset writes
             // both colours into the boxes and, at once, into the settings, without Apply.
             Command(page, page.GetPresetList(), 1480, 0);
             box1 = page.GetColor1Box().GetColor();
             box2 = page.GetColor2Box().GetColor();
             applyOn = ApplyEnabled(*dialog);
             stored1 = GetKWApp()->GetSettings()->color1;
             stored2 = GetKWApp()->GetSettings()->color2;
             {
                 // The palette object lives only until the closing brace, so only this one
                 // rendering of the preview box happens under it.
                 auto palette = UiTest::UseDistinctPalette();
                 const Painter::cPicture preview = UiTest::RenderClient(page.GetPreviewBox().GetHandle());
                 // Pixel (3, 3) lies in the first checker cell, expected in the new first colour.
                 previewCell1 = PixelAt(preview, 3, 3);
             }
             page.GetGridSizeBox().SetValue(0, true);
             // A grid size of 0 is held to 1. Written at once, the settings read 1 here.
             grid0 = GetKWApp()->GetSettings()->gridSize;
             page.GetGridSizeBox().SetValue(200, true);
             // A grid size of 200 is held to 100. This 100 stays in the settings through the
             // Cancel below, and the second opening's Apply passes it to the preview views.
             grid200 = GetKWApp()->GetSettings()->gridSize;
             ::SendMessageW(page.GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_CROP_DEFAULT, BN_CLICKED),
                            reinterpret_cast<LPARAM>(::GetDlgItem(page.GetHandle(), IDC_CROP_DEFAULT)));
             // Default changes only the page's crop colour box and opacity box. The settings keep
             // 0xff102030 and 90, as read after Cancel.
             EXPECT_EQ(page.GetCropColorBox().GetColor(), 0xff808080u);
             EXPECT_EQ(page.GetCropOpacity().GetValue(), 200);
             ::PostMessageW(dialog->GetHandle(), WM_COMMAND, IDCANCEL, 0);
         },
         [&](cMainFrame& frame) {
             cropAfterCancel = GetKWApp()->GetSettings()->cropColor;
             // This is read after Cancel, to show that the Default values never reached the
             // settings.
             opacityAfterCancel = GetKWApp()->GetSettings()->cropOpacity;
             OpenOptions(frame);
         },
         [&](cMainFrame& frame) {
             cQVOptionDialog* dialog = ShownOptions();
             ASSERT_NE(dialog, nullptr);
             cBackgroundOptionPage& page = dialog->GetBackgroundPage();
             // A half-transparent colour taken from a chooser is stored opaque.
             page.GetColor1Box().SetColor(0x40123456);
             // This is the colour box's command to its page (id 2324, code 2). It stores the
             // colour, with its 0x40 alpha replaced by full alpha.
             Command(page, page.GetColor1Box(), 2324, 2);
             opaqueColor1 = GetKWApp()->GetSettings()->color1;
             page.GetColor1Box().SetColor(0xff666666);
             // The second colour is opaque already, and is stored as is before Apply.
             Command(page, page.GetColor1Box(), 2324, 2);
             PressApply(*dialog);
             // These checker colours are read from the skin after Apply. They match the two
             // background colours now in the settings.
             checker1 = GetKWApp()->GetSkin()->Color(Skin::cColorSet::Checker1);
             checker2 = GetKWApp()->GetSkin()->Color(Skin::cColorSet::Checker2);
             // The cell width and height come from the grid size still in the settings, 100 from
             // the first opening.
             beforeCell = frame.GetPreview().GetBeforeView().checkerCellWidth;
             afterCell = frame.GetPreview().GetAfterView().checkerCellHeight;
             // Each view is rendered again after Apply. Every one is expected to show only the two
             // checker colours.
             for (Window::cPictureView* view : PictureViews(frame))
                 shownAfterApply.push_back(ColoursOf(*view).inside);
             ::PostMessageW(dialog->GetHandle(), WM_COMMAND, IDOK, 0);
         }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(openedOn, 1) << "Gray";
    EXPECT_EQ(box1, 0xff666666u);
    EXPECT_EQ(box2, 0xff222222u);
    EXPECT_EQ(stored1, 0xff666666u);
    EXPECT_EQ(stored2, 0xff222222u);
    EXPECT_TRUE(applyOn);
    EXPECT_EQ(previewCell1, 0xff666666u) << "the preview box shows the new checkerboard";
    EXPECT_EQ(grid0, 1);
    // This is 100, not 200: the grid size written in the first opening is held to at most 100.
    EXPECT_EQ(grid200, 100);
    EXPECT_EQ(cropAfterCancel, 0xff102030u) << "Default reaches the settings only on Apply";
    EXPECT_EQ(opacityAfterCancel, 90);
    EXPECT_EQ(opaqueColor1 >> 24, 0xffu);
    EXPECT_EQ(checker1, 0xff666666u);
    EXPECT_EQ(checker2, 0xff222222u);
    // This is the grid size the first opening left in the settings, passed to the views only now,
    // on Apply.
    EXPECT_EQ(beforeCell, 100) << "the preview views take the grid size on Apply";
    EXPECT_EQ(afterCell, 100);
    // Every picture view shows the new checkerboard at once, the crop view too.
    EXPECT_EQ(shownAfterApply, std::vector<std::set<uint32_t>>(3, std::set<uint32_t>{0xff222222u, 0xff666666u}));
}

// Whether the picture appears whole and unscaled somewhere in the rendered face.
bool ShowsWhole(const Painter::cPicture& face, const Painter::cPicture& part)
{
    // This is a brute-force search over every top-left position where the part fits. When the part
    // is larger than the face, the loops never run and the result is false. An empty part matches
    // at (0, 0) and gives true.
    for (int32_t top = 0; top + part.GetHeight() <= face.GetHeight(); ++top)
        for (int32_t left = 0; left + part.GetWidth() <= face.GetWidth(); ++left) {
            bool same = true;
            // The search stops at the first differing pixel, and returns as soon as one position
            // matches in full.
            for (int32_t y = 0; same && y < part.GetHeight(); ++y)
                for (int32_t x = 0; same && x < part.GetWidth(); ++x)
                    same = PixelAt(face, left + x, top + y) == PixelAt(part, x, y);
            if (same)
                return true;
        }
    return false;
}

TEST(OptionPresetCombos, ProbeTheClosedComboShowsTheCurrentPresetsSwatch)
{
    auto files = PrepareProgramFolder(u"English");
    Painter::cPicture gray, black, skinCurrent, skinOther;
    // These colours equal the settings written below, so the gray swatch is the current background
    // preset's.
    ASSERT_TRUE(MakeCheckerSwatch(gray, 0xffaaaaaa, 0xff444444));
    ASSERT_TRUE(MakeCheckerSwatch(black, kBackgroundPresets[2].color1, kBackgroundPresets[2].color2));
    // Preset 4 is the current skin, because its base colours are written to the settings. Preset 6
    // is a different one, which must not show until chosen.
    ASSERT_TRUE(MakeSkinSwatch(skinCurrent, kSkinPresets[4]));
    ASSERT_TRUE(MakeSkinSwatch(skinOther, kSkinPresets[6]));
    bool grayShown = false, blackShown = true, blackAfterChoice = false, skinShown = false, otherShown = true;
    bool otherAfterChoice = false;
    int32_t skinOpenedOn = -2;
    const int32_t code = RunProgram(
        u"/nosplash",
        {[&](cMainFrame& frame) {
             cAppSettings& settings = *GetKWApp()->GetSettings();
             settings.color1 = 0xffaaaaaa;
             settings.color2 = 0xff444444;
             UseSkinBase(settings, kSkinPresets[4]);
             OpenOptions(frame);
         },
         [&](cMainFrame&) {
             cQVOptionDialog* dialog = ShownOptions();
             ASSERT_NE(dialog, nullptr);
             // The palette is held for the whole step, so every rendering below uses it.
             auto palette = UiTest::UseDistinctPalette();
             Window::cComboBox& background = dialog->GetBackgroundPage().GetPresetList();
             Painter::cPicture face = UiTest::RenderClient(background.GetHandle());
             // The closed combo shows only the selected preset's swatch. The current one is
             // expected to be present, and black absent.
             grayShown = ShowsWhole(face, gray);
             blackShown = ShowsWhole(face, black);
             // Changing the selection alone, with no command to the page, is enough for the closed
             // combo to draw the new swatch.
             background.SetCurSel(2);
             face = UiTest::RenderClient(background.GetHandle());
             blackAfterChoice = ShowsWhole(face, black);
             Window::cComboBox& skin = dialog->GetSkinPage().GetPresetList();
             // The skin preset list opens on 4 because the settings hold kSkinPresets[4]'s base
             // colours.
             skinOpenedOn = skin.GetCurSel();
             face = UiTest::RenderClient(skin.GetHandle());
             skinShown = ShowsWhole(face, skinCurrent);
             otherShown = ShowsWhole(face, skinOther);
             skin.SetCurSel(6);
             face = UiTest::RenderClient(skin.GetHandle());
             // The swatch check runs again after choosing preset 6, whose swatch was absent
             // before.
             otherAfterChoice = ShowsWhole(face, skinOther);
             ::PostMessageW(dialog->GetHandle(), WM_COMMAND, IDCANCEL, 0);
         }});
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(grayShown);
    EXPECT_FALSE(blackShown);
    EXPECT_TRUE(blackAfterChoice);
    EXPECT_EQ(skinOpenedOn, 4);
    EXPECT_TRUE(skinShown);
    EXPECT_FALSE(otherShown);
    EXPECT_TRUE(otherAfterChoice);
}

TEST(OptionSkinPage, PresetPreviewsUntilApplyThenDerivesTheProgramSkin)
{
    auto files = PrepareProgramFolder(u"English");
    int32_t openedOn = -2;
    uint32_t faceBefore = 0, faceAfterChoice = 0, previewFace = 0, faceAfterApply = 0, color1 = 0, checker1 = 0;
    uint32_t expectedFace = 0, storedFace = 0;
    bool presetKept = false, systemCleared = false;
    const int32_t code = RunProgram(
        u"/nosplash",
        {[&](cMainFrame& frame) {
             // The base colours are written before the dialog opens, so the page's preset list
             // opens on 4.
             UseSkinBase(*GetKWApp()->GetSettings(), kSkinPresets[4]);
             OpenOptions(frame);
         },
         [&](cMainFrame&) {
             cQVOptionDialog* dialog = ShownOptions();
             ASSERT_NE(dialog, nullptr);
             cSkinOptionPage& page = dialog->GetSkinPage();
             openedOn = page.GetPresetList().GetCurSel();
             faceBefore = GetKWApp()->GetSkin()->Color(Skin::cColorSet::Face);
             page.GetPresetList().SetCurSel(6);
             // This is the preset list's command (id 1743, code 0). The program's skin is expected
             // to stay as it was, while the page's preview skin takes the new colours.
             Command(page, page.GetPresetList(), 1743, 0);
             faceAfterChoice = GetKWApp()->GetSkin()->Color(Skin::cColorSet::Face);
             // The preview skin holds its own colour set. Its face is compared with one derived
             // from preset 6 below.
             previewFace = page.GetPreviewSkin()->Color(Skin::cColorSet::Face);
             DumpPage(*dialog, page, "options-skin-dark");
             // Apply puts the previewed skin into the program. It also writes the derived first
             // checker colour into the background setting color1.
             PressApply(*dialog);
             faceAfterApply = GetKWApp()->GetSkin()->Color(Skin::cColorSet::Face);
             checker1 = GetKWApp()->GetSkin()->Color(Skin::cColorSet::Checker1);
             color1 = GetKWApp()->GetSettings()->color1;
             // A colour box's change clears the system box and keeps the preset; its alpha goes.
             page.GetSystemBox().SetCheck(1);
             page.GetFaceBox().SetColor(0x40303030);
             // This is the face box's command (id 2323, code 2). It clears the system box and
             // leaves the preset list on 6; the colour's 0x40 alpha is dropped when it is stored.
             Command(page, page.GetFaceBox(), 2323, 2);
             systemCleared = page.GetSystemBox().GetCheck() == 0;
             presetKept = page.GetPresetList().GetCurSel() == 6;
             ::PostMessageW(dialog->GetHandle(), WM_COMMAND, IDOK, 0);
         },
         [&](cMainFrame& frame) {
             // The face was stored on OK, so it is read in the step after the dialog closed.
             storedFace = GetKWApp()->GetSettings()->face;
             frame.ShowWizard();
             // The main window is dumped in the dark skin. This only records the look and takes no
             // part in any check.
             PainterTest::DumpPng("mainwindow-dark", UiTest::RenderClientTree(frame.GetHandle()));
         }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(openedOn, 4) << "Dark Gray";
    Skin::cColorSet derived;
    Skin::cBaseColors base;
    base.face = kSkinPresets[6].face;
    base.caption = kSkinPresets[6].caption;
    base.selectedBack = kSkinPresets[6].selectedBack;
    base.controlLine = kSkinPresets[6].controlLine;
    // The expected colours are derived here from preset 6's four base colours, through the same
    // Derive the checks compare the program's skin with.
    derived.Derive(base);
    expectedFace = derived[Skin::cColorSet::Face];
    EXPECT_EQ(faceAfterChoice, faceBefore) << "a preset changes only the preview until Apply";
    EXPECT_EQ(previewFace, expectedFace);
    EXPECT_EQ(faceAfterApply, expectedFace);
    EXPECT_EQ(checker1, derived[Skin::cColorSet::Checker1]);
    // After Apply, the background's first colour follows the skin's derived first checker colour.
    EXPECT_EQ(color1, checker1);
    EXPECT_TRUE(systemCleared);
    EXPECT_TRUE(presetKept);
    // The alpha written at 0x40 comes back as 0xff.
    EXPECT_EQ(storedFace, 0xff303030u) << "stored opaque on OK";
}

TEST(OptionSkinPage, ApplyAndOkDrawThePictureViewsInTheNewColours)
{
    auto files = PrepareProgramFolder(u"English");
    std::vector<std::vector<cViewColours>> seen;
    std::vector<std::set<uint32_t>> checkers;
    std::vector<uint32_t> borders;
    // Each look adds one entry, holding the colours of each picture view and the skin's checker
    // and border colours at that moment.
    const auto look = [&](cMainFrame& frame) {
        seen.emplace_back();
        for (Window::cPictureView* view : PictureViews(frame))
            seen.back().push_back(ColoursOf(*view));
        const Skin::cSkin* skin = GetKWApp()->GetSkin();
        // The skin's colours are forced opaque, to compare with the rendered pixels, which are
        // expected to carry full alpha.
        checkers.push_back({skin->Color(Skin::cColorSet::Checker1) | 0xFF000000u,
                            skin->Color(Skin::cColorSet::Checker2) | 0xFF000000u});
        borders.push_back(skin->Color(Skin::cColorSet::Border) | 0xFF000000u);
    };
    const auto choose = [](cSkinOptionPage& page, int32_t preset) {
        // The selection alone does not reach the page; the command on the next line makes it take
        // the preset.
        page.GetPresetList().SetCurSel(preset);
        Command(page, page.GetPresetList(), 1743, 0);
    };
    const int32_t code = RunProgram(
        u"/nosplash",
        {[&](cMainFrame& frame) {
             // The views without a source: their checkerboard, drawn once in the first skin.
             frame.ShowWizard();
             // This first look happens before any dialog, with the views drawn in the starting
             // skin.
             look(frame);
             OpenOptions(frame);
         },
         [&](cMainFrame& frame) {
             cQVOptionDialog* dialog = ShownOptions();
             ASSERT_NE(dialog, nullptr);
             choose(dialog->GetSkinPage(), 6);
             PressApply(*dialog);
             look(frame);
             // Preset 9 is chosen but not applied. The OK below is expected to apply it, giving
             // the third, different set of checker colours.
             choose(dialog->GetSkinPage(), 9);
             ::PostMessageW(dialog->GetHandle(), WM_COMMAND, IDOK, 0);
         },
         [&](cMainFrame& frame) { look(frame); }});
    EXPECT_EQ(code, 0);
    ASSERT_EQ(seen.size(), 3u);
    // Each step must change the checker colours. Otherwise, matching the views against them would
    // not show that the views were redrawn.
    ASSERT_NE(checkers[0], checkers[1]);
    ASSERT_NE(checkers[1], checkers[2]);
    for (size_t step = 0; step < seen.size(); ++step) {
        ASSERT_EQ(seen[step].size(), 3u);
        for (size_t view = 0; view < 3; ++view) {
            SCOPED_TRACE("step " + std::to_string(step) + " view " + std::to_string(view));
            EXPECT_EQ(seen[step][view].inside, checkers[step]);
            // Only views 0 and 1, the preview views, have their corner checked against the border.
            // View 2 is the crop view.
            if (view < 2) {
                EXPECT_EQ(seen[step][view].corner, borders[step]) << "the preview view's frame";
            }
        }
    }
}

TEST(OptionFormatPage, ChecksFollowTheSettingsAndChangesGoInAtOnce)
{
    auto files = PrepareProgramFolder(u"English");
    struct sCase {
        int32_t format, subsampling, gifFormat, png;
        bool jpegConfirm, gifConfirm, pngConfirm, diffusion, transparency;
    };
    // Each case runs the program on its own, with these settings written before the dialog opens.
    const sCase cases[] = {{0, 0, 0, 0, true, false, true, false, true}, {2, 2, 1, 1, false, true, false, true, false},
                           {3, 1, 1, 0, true, true, true, true, true}};
    for (const sCase& c : cases) {
        std::vector<int32_t> checks;
        int32_t colorsShown = -1, preferredShown = -1;
        uint32_t stored = 0;
        bool matchDisabled = false;
        const int32_t code = RunProgram(
            u"/nosplash",
            {[&](cMainFrame& frame) {
                 // The dialog opens on the format page because the settings hold currentPage 3.
                 cAppSettings& s = *GetKWApp()->GetSettings();
                 s.jpegFormatOption = c.format;
                 s.jpegSubsampling = c.subsampling;
                 s.gifFormatOption = c.gifFormat;
                 s.pngFormatOption = c.png;
                 s.jpegAlwaysConfirm = c.jpegConfirm;
                 s.gifAlwaysConfirm = c.gifConfirm;
                 s.pngAlwaysConfirm = c.pngConfirm;
                 s.gifDiffusion = c.diffusion;
                 s.gifTransparency = c.transparency;
                 // 100 colours is expected to show as combo item 7, which the check labels "256".
                 s.gifColors = 100;
                 s.preferredFormat = 4;
                 s.currentPage = 3;
                 OpenOptions(frame);
             },
             [&](cMainFrame&) {
                 cQVOptionDialog* dialog = ShownOptions();
                 ASSERT_NE(dialog, nullptr);
                 cFormatOptionPage& page = dialog->GetFormatPage();
                 // The 15 ids pair one to one, in order, with the 15 entries of expected. For
                 // example, 1444 is the eleventh id and pairs with c.transparency.
                 for (int32_t id : {1351, 1706, 1748, 1891, 1892, 1893, 1436, 1756, 1763, 1439, 1444, 1435, 1761,
                                    1762, 1437})
                     checks.push_back(page.GetButton(id)->GetCheck());
                 // The combos' selections are read before anything is changed, to check how the
                 // stored values are shown.
                 colorsShown = page.GetColorsList().GetCurSel();
                 preferredShown = page.GetPreferredList().GetCurSel();
                 // A stray check message to the combo, the colour box and the level box changes nothing.
                 for (HWND stray : {page.GetColorsList().GetHandle(), page.GetMatchColorBox().GetHandle(),
                                    page.GetLevelBox().GetHandle()})
                     ::SendMessageW(stray, BM_SETCHECK, BST_CHECKED, 0);
                 // The 0x80 alpha is expected to be stored as 0xff. The colour's other three bytes
                 // stay as they are.
                 page.GetMatchColorBox().SetColor(0x80102030);
                 Command(page, page.GetMatchColorBox(), 1456, 2);
                 stored = GetKWApp()->GetSettings()->gifTransparentColor;
                 Window::cButton& transparency = *page.GetButton(1444);
                 transparency.SetCheck(0);
                 // Unchecking the transparency box and sending its command disables the match
                 // colour box. The check reads this through IsWindowEnabled.
                 Command(page, transparency, 1444, 0);
                 matchDisabled = !::IsWindowEnabled(page.GetMatchColorBox().GetHandle());
                 ::PostMessageW(dialog->GetHandle(), WM_COMMAND, IDCANCEL, 0);
             }});
        EXPECT_EQ(code, 0);
        // Each bool becomes 0 or 1 as an int32_t, to compare with GetCheck's 1 for a checked box.
        const std::vector<int32_t> expected = {c.format == 0,      c.format == 1,    c.format == 2,
                                               c.subsampling == 0, c.subsampling == 1, c.subsampling == 2,
                                               c.jpegConfirm,      c.gifFormat == 0, c.gifFormat == 1,
                                               c.diffusion,        c.transparency,   c.gifConfirm,
                                               c.png == 0,         c.png == 1,       c.pngConfirm};
        EXPECT_EQ(checks, expected) << "format " << c.format;
        EXPECT_EQ(colorsShown, 7) << "256";
        EXPECT_EQ(preferredShown, 4) << "bmp";
        EXPECT_EQ(stored, 0xff102030u);
        // The transparency box was unchecked in every case, so the match colour box is disabled
        // whatever c.transparency started as.
        EXPECT_TRUE(matchDisabled);
    }
}

// The level slider's reset button gives the quality a job starts with, written to the settings and the job at once.
TEST(OptionFormatPage, LevelResetGivesTheDefaultQuality)
{
    auto files = PrepareProgramFolder(u"English");
    int32_t shown = -1, stored = -1, jobQuality = -1;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
                                                       // Page 3 makes the dialog open on the format page,
                                                       // where the level box lives.
                                                       GetKWApp()->GetSettings()->currentPage = 3;
                                                       OpenOptions(frame);
                                                   },
                                                   [&](cMainFrame&) {
                                                       cQVOptionDialog* dialog = ShownOptions();
                                                       ASSERT_NE(dialog, nullptr);
                                                       Window::cNumberEditBox& level =
                                                           dialog->GetFormatPage().GetLevelBox();
                                                       level.SetValue(40, true);
                                                       // The quality is set away from the default first, so
                                                       // that the reset visibly changes it, from 40 to 95.
                                                       PressSliderReset(level.GetSlider());
                                                       shown = level.GetValue();
                                                       // This is read straight after the reset, while the
                                                       // dialog is still open, so the setting is written at
                                                       // once.
                                                       stored = GetKWApp()->GetSettings()->jpegQuality;
                                                       ::PostMessageW(dialog->GetHandle(), WM_COMMAND, IDCANCEL, 0);
                                                   },
                                                   [&](cMainFrame& frame) { jobQuality = frame.GetJob().jpegQuality; }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(shown, 95);
    EXPECT_EQ(stored, 95);
    // This is read after Cancel, in the next step: the job kept the reset value.
    EXPECT_EQ(jobQuality, 95);
}

// The skin page by the keyboard. Tab from the preview's checked Radio1 goes on to Button1 and leaves Radio2 as it
// was. Escape while a colour box's picker is dropped down (by the mouse) closes the picker and leaves the dialog
// open; the next Escape cancels the dialog.
TEST(OptionSkinPage, TabInThePreviewAndEscapeInThePicker)
{
    auto files = PrepareProgramFolder(u"English");
    // Each flag starts at the opposite of what its check expects.
    bool pickerShown = false, pickerAfterEscape = true, dialogAfterEscape = false, dialogAfterSecond = true;
    int32_t radio1Check = -1, radio2Check = -1;
    HWND box = nullptr, radio1 = nullptr, button1 = nullptr, focusAfterTab = nullptr;
    // This gives the handle's check state when the handle belongs to a cButton, and -1 otherwise.
    const auto checkOf = [](HWND radio) {
        auto* button = dynamic_cast<Window::cButton*>(Window::cWindow::FromHandle(radio));
        return button != nullptr ? button->GetCheck() : -1;
    };
    const int32_t code = RunProgram(
        u"/nosplash",
        {[&](cMainFrame& frame) {
             // Page 2 makes the dialog open on the skin page, with its preview dialog.
             GetKWApp()->GetSettings()->currentPage = 2;
             OpenOptions(frame);
         },
         [&](cMainFrame&) {
             cQVOptionDialog* dialog = ShownOptions();
             ASSERT_NE(dialog, nullptr);
             HWND preview = dialog->GetSkinPage().GetPreviewDialog().GetHandle();
             radio1 = ::GetDlgItem(preview, IDC_RADIO1);
             // Button1 is the control that Tab from Radio1 is expected to reach.
             button1 = ::GetDlgItem(preview, IDC_BUTTON1);
             ::SetFocus(radio1);
             ::PostMessageW(radio1, WM_KEYDOWN, VK_TAB, 1);
         },
         [&](cMainFrame& frame) {
             // The posted Tab has been handled by now, so the focus shows where it went.
             focusAfterTab = ::GetFocus();
             HWND preview = ::GetParent(radio1);
             radio1Check = checkOf(radio1);
             // Radio2 is expected to stay unchecked. Tab moved the focus only, without changing
             // either radio.
             radio2Check = checkOf(::GetDlgItem(preview, IDC_RADIO2));
             cQVOptionDialog* dialog = FindDialog<cQVOptionDialog>();
             ASSERT_NE(dialog, nullptr);
             // A click on the face box's drop-down strip while the page list has the focus; the keys go where the
             // focus is.
             ::SetFocus(dialog->GetPageList().GetHandle());
             box = dialog->GetSkinPage().GetFaceBox().GetHandle();
             RECT client{};
             ::GetClientRect(box, &client);
             // The click lands 3 pixels from the right edge, halfway down. For a 100 x 20 client
             // area, that is (97, 10), on the drop-down strip.
             const LPARAM strip = MAKELPARAM(client.right - 3, client.bottom / 2);
             ::SendMessageW(box, WM_LBUTTONDOWN, MK_LBUTTON, strip);
             ::SendMessageW(box, WM_LBUTTONUP, 0, strip);
             // This is read right after the sent click, while the picker should be dropped down.
             pickerShown = frame.GetColorPopup()->IsVisible();
             ::PostMessageW(::GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1);
         },
         [&](cMainFrame& frame) {
             // After the first Escape, the picker is expected to be closed and the dialog still
             // open.
             pickerAfterEscape = frame.GetColorPopup()->IsVisible();
             dialogAfterEscape = FindDialog<cQVOptionDialog>() != nullptr;
             ::PostMessageW(::GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1);
         },
         [&](cMainFrame&) { dialogAfterSecond = FindDialog<cQVOptionDialog>() != nullptr; }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(focusAfterTab, button1);
    EXPECT_EQ(radio1Check, 1);
    EXPECT_EQ(radio2Check, 0);
    EXPECT_TRUE(pickerShown);
    EXPECT_FALSE(pickerAfterEscape);
    EXPECT_TRUE(dialogAfterEscape);
    EXPECT_FALSE(dialogAfterSecond);
}

namespace {

// The texts of a message box's statics, joined.
std::u16string MessageText(HWND box)
{
    std::u16string text;
    // Only the box's direct children are walked, in window order. Each Static's text is appended
    // with no separator.
    for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[32] = {};
        ::GetClassNameW(child, name, 32);
        // The class name is read into 32 characters, which is enough for "Static". Other controls,
        // such as the OK button, are skipped.
        if (std::wstring(name) == L"Static")
            text += WindowText(child);
    }
    return text;
}

}  // namespace

TEST(OptionProgramPage, LanguageFilesListedAndTestedFileFirst)
{
    auto files = PrepareProgramFolder(u"English");
    // The language files go into a Language folder beside the program.
    const std::wstring folder = files.AddFolder(ProgramFolder() + L"\\Language");
    WriteUtf16File(files.Add(folder + L"\\Deutsch.txt"), u"IDOK \"OK\"\r\nIDCANCEL \"Abbrechen\"\r\n");
    WriteUtf16File(files.Add(folder + L"\\Broken.txt"), u"IDOK \"OK\"\r\n\"x\"\r\n");
    // A broken English file beside the program: it is what selecting English would load.
    WriteUtf16File(files.Add(folder + L"\\English.txt"), u"IDOK \"OK\"\r\n#\r\n");
    const std::wstring hidden = files.Add(folder + L"\\Secret.txt");
    WriteUtf16File(hidden, u"IDOK \"OK\"\r\n");
    ::SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN);
    // The hidden attribute must really be set. Otherwise the list check could not show that hidden
    // files are left out.
    ASSERT_NE(::GetFileAttributesW(hidden.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);

    std::vector<std::u16string> items;
    std::vector<std::u16string> messages;
    const int32_t code = RunProgram(
        u"/nosplash",
        {[&](cMainFrame& frame) { OpenOptions(frame); },
         [&](cMainFrame&) {
             cQVOptionDialog* dialog = ShownOptions();
             ASSERT_NE(dialog, nullptr);
             cProgramOptionPage& page = dialog->GetProgramPage();
             Window::cComboBox& list = page.GetLanguageList();
             items = ItemTexts(list);
             for (const char16_t* name : {u"Deutsch", u"Broken", u"English", u"한국어"}) {
                 list.SetCurSel(list.GetList().FindItem(name, true));
                 // A new closer is made for each language. It records the message box's Static
                 // texts and ends the box with IDOK, so the sent command returns.
                 UiTest::cModalCloser closer(UiTest::cModalAction::Run([&](HWND box) {
                     messages.push_back(MessageText(box));
                     ::EndDialog(box, IDOK);
                     // Returning true means this box has been handled.
                     return true;
                 }));
                 ::SendMessageW(page.GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_CHECK_GRAMMAR, BN_CLICKED),
                                reinterpret_cast<LPARAM>(::GetDlgItem(page.GetHandle(), IDC_CHECK_GRAMMAR)));
             }
             ::PostMessageW(dialog->GetHandle(), WM_COMMAND, IDCANCEL, 0);
         }});
    EXPECT_EQ(code, 0);
    // The items come sorted by name, the hidden Secret file is absent, and English.txt stands in
    // for the built-in English.
    EXPECT_EQ(items, (std::vector<std::u16string>{u"Broken", u"Deutsch", u"English", u"한국어"}))
        << "sorted; the hidden file is missing; English.txt hides the built-in ENGLISH";
    ASSERT_EQ(messages.size(), 4u);
    // A file with no errors gives a message of just "OK".
    EXPECT_EQ(messages[0], u"OK");
    EXPECT_EQ(messages[1], u"(2) : syntax error 'x'");
    EXPECT_EQ(messages[2], u"(2) : syntax error '#'") << "the file beside the program is tested, as it would be loaded";
    EXPECT_EQ(messages[3], u"OK");
}

TEST(OptionProgramPage, AnUnknownSavedNameLeavesNoItemAndApplyStoresNothing)
{
    // The saved language name matches no item in the language list.
    auto files = PrepareProgramFolder(u"Klingon");
    int32_t current = -2;
    std::u16string stored;
    const int32_t code = RunProgram(
        u"/nosplash",
        {[&](cMainFrame& frame) { OpenOptions(frame); },
         [&](cMainFrame&) {
             cQVOptionDialog* dialog = ShownOptions();
             ASSERT_NE(dialog, nullptr);
             cProgramOptionPage& page = dialog->GetProgramPage();
             // No item is selected, so -1 is expected.
             current = page.GetLanguageList().GetCurSel();
             page.GetSystemBox().SetCheck(0);
             // The system box is unchecked and its click command sent, so Apply has something to
             // apply, while no language item is chosen.
             Command(page, page.GetSystemBox(), IDC_USE_SYSTEM_LANGUAGE, BN_CLICKED);
             PressApply(*dialog);
             // With no item chosen, Apply leaves the unknown saved name as it was.
             stored = GetKWApp()->GetSettings()->displayLanguageFileName.GetText();
             ::PostMessageW(dialog->GetHandle(), WM_COMMAND, IDCANCEL, 0);
         }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(current, -1);
    EXPECT_EQ(stored, u"Klingon");
}
