// Captions that fit: every caption of a static, button, check box, radio button and group box of the program's
// windows, and every item of a drop-down list, measured with the font the control draws with, fits the room the skin
// leaves for its text (on the face and in the open list), in English and in Korean. The windows are measured in the running program after their layout
// ran, hidden controls too.
#include "app/AboutDialog_win.h"
#include "app/AppSettings.h"
#include "app/ColorDialog_win.h"
#include "app/ConvertPage_win.h"
#include "app/CopyrightDialog_win.h"
#include "app/Intro_win.h"
#include "app/MainFrame_win.h"
#include "app/QVOptionDialog_win.h"
#include "app/ResizePage_win.h"
#include "app/ToolColorPopupDialog_win.h"
#include "base/IdNamesIds.h"
#include "base/ToolkitGlobals.h"
#include "base/Utf.h"
#include "skin/Skin_win.h"
#include "tests/app/AppScenario_win.h"
#include "tests/uitest/UiTest.h"
#include "window/Button_win.h"
#include "window/ComboBox_win.h"
#include "window/ComboListBox_win.h"
#include "window/GroupBox_win.h"
#include "window/LinkStatic_win.h"
#include "window/Static_win.h"
#include "window/StaticRules.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace CaptionFitTest_win {

namespace {

// Room the skin keeps free for a caption: a push button's face keeps a margin on each side; a group box's caption
// starts 10 pixels in and keeps as much before the frame's right end; a check box's text starts 4 pixels after the
// mark; a drop-down list's item sits 1 pixel inside its face, left of the drop button, 2 pixels after its picture.
constexpr int32_t kButtonMargin = 3;
constexpr int32_t kGroupInset = 10;
constexpr int32_t kMarkGap = 4;
constexpr int32_t kComboInset = 1;
constexpr int32_t kComboTextGap = 2;

std::string Utf8(const std::u16string& text)
{
    Container::cString bytes;
    Container::WideToUtf8(text.data(), text.size(), bytes);
    return std::string(bytes.GetText(), size_t(bytes.GetLength()));
}

// The text's size as DrawTextW measures it with the font on a DC of the window; a word-breaking format is measured
// against the width given.
SIZE Measure(HWND window, HFONT font, const std::u16string& text, UINT format, int32_t width)
{
    HDC dc = ::GetDC(window);
    HGDIOBJ old = ::SelectObject(dc, font);
    RECT r{0, 0, width, 0};
    ::DrawTextW(dc, reinterpret_cast<const wchar_t*>(text.c_str()), int(text.size()), &r, format | DT_CALCRECT);
    ::SelectObject(dc, old);
    ::ReleaseDC(window, dc);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

struct cCheck {
    std::string window;
    std::string language;
    std::vector<HWND> neverShown;
    std::vector<std::string> failures;
    int32_t measured = 0;

    void Fail(HWND control, const std::u16string& text, const char* what, int32_t needed, int32_t room)
    {
        failures.push_back(window + " (" + language + "), control " + std::to_string(::GetDlgCtrlID(control)) + " \"" +
                           Utf8(text) + "\": " + what + " " + std::to_string(needed) + " > room " +
                           std::to_string(room));
    }

    // Every caption control among the window's descendants.
    void Walk(HWND root)
    {
        ::EnumChildWindows(
            root,
            [](HWND child, LPARAM parameter) -> BOOL {
                reinterpret_cast<cCheck*>(parameter)->Control(child);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(this));
    }

    // The face shows the current item: every item, as each can be the current one. A drop-down list draws it
    // beside its picture left of the drop button; an editable combo shows it in its edit part, inside the edit's
    // margins, with the edit's font.
    void FaceFits(Window::cComboBox& combo, HWND control)
    {
        const uint32_t style = uint32_t(::GetWindowLongPtrW(control, GWL_STYLE));
        HWND edit = combo.GetEdit().GetHandle();
        if ((style & 0x3) != CBS_DROPDOWNLIST && ((style & 0x3) != CBS_DROPDOWN || edit == nullptr))
            return;
        Skin::cSkin* skin = Window::GetToolkitGlobals().skin;
        RECT client;
        ::GetClientRect(edit != nullptr ? edit : control, &client);
        const int32_t width = client.right - client.left;
        HFONT font = reinterpret_cast<HFONT>(::SendMessageW(edit != nullptr ? edit : control, WM_GETFONT, 0, 0));
        if (font == nullptr)
            font = skin->GetNormalFont();
        const LRESULT margins = edit != nullptr ? ::SendMessageW(edit, EM_GETMARGINS, 0, 0) : 0;
        Window::cComboListBox& list = combo.GetList();
        for (int32_t i = 0; i < list.GetItemCount(); ++i) {
            const Window::cListBox::cItem* item = list.GetItem(i);
            const std::u16string itemText = item->text.GetText();
            if (itemText.empty())
                continue;
            ++measured;
            int32_t room = width - LOWORD(margins) - HIWORD(margins);
            if (edit == nullptr) {
                const int32_t image = item->imageIndex;
                const Painter::cPicture* picture =
                    list.pictures != nullptr && image >= 0 && image < int32_t(list.pictures->size())
                        ? (*list.pictures)[size_t(image)]
                        : nullptr;
                room = width - ::GetSystemMetrics(SM_CXVSCROLL) - 2 * kComboInset - kComboTextGap -
                       (picture != nullptr ? picture->GetWidth() + kComboTextGap : 0);
            }
            const SIZE size = Measure(control, font, itemText, DT_SINGLELINE | DT_NOPREFIX, 0);
            if (size.cx > room)
                Fail(control, itemText, edit != nullptr ? "item in the edit part" : "drop-down list item", size.cx,
                     room);
        }
    }

    // Every item of the combo's open list shows whole in the list's view, beside its picture.
    void OpenListFits(Window::cComboBox& combo, HWND control)
    {
        Window::cComboListBox& list = combo.GetList();
        if (list.GetItemCount() == 0)
            return;
        combo.ShowDropDown();
        HFONT font = reinterpret_cast<HFONT>(::SendMessageW(list.GetHandle(), WM_GETFONT, 0, 0));
        if (font == nullptr)
            font = Window::GetToolkitGlobals().skin->GetNormalFont();
        cRect view;
        list.GetViewRect(&view);
        for (int32_t i = 0; i < list.GetItemCount(); ++i) {
            Window::cListBox::cItemRects rects;
            const std::u16string itemText = list.GetItem(i)->text.GetText();
            if (itemText.empty() || !list.GetItemRects(&rects, i))
                continue;
            ++measured;
            const int32_t room = view.GetWidth() - (rects.text.left - rects.item.left);
            const SIZE size = Measure(list.GetHandle(), font, itemText, DT_SINGLELINE | DT_NOPREFIX, 0);
            if (size.cx > room)
                Fail(control, itemText, "item of the open list", size.cx, room);
        }
        combo.HideDropDown();
    }

    void Control(HWND control)
    {
        Window::cWindow* object = Window::cWindow::FromHandle(control);
        const std::u16string text = WindowText(control);
        if (object == nullptr || std::find(neverShown.begin(), neverShown.end(), control) != neverShown.end())
            return;
        // A combo's items are measured whatever its own text (a native combo taken over has none).
        if (auto* combo = dynamic_cast<Window::cComboBox*>(object)) {
            FaceFits(*combo, control);
            OpenListFits(*combo, control);
            return;
        }
        if (text.empty())
            return;
        RECT client;
        ::GetClientRect(control, &client);
        const int32_t width = client.right - client.left, height = client.bottom - client.top;
        Skin::cSkin* skin = Window::GetToolkitGlobals().skin;
        HFONT font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
        if (font == nullptr)
            font = skin->GetNormalFont();
        const uint32_t style = uint32_t(::GetWindowLongPtrW(control, GWL_STYLE));
        if (dynamic_cast<Window::cGroupBox*>(object) != nullptr) {
            ++measured;
            const SIZE size = Measure(control, font, text, DT_SINGLELINE, 0);
            if (size.cx > width - 2 * kGroupInset)
                Fail(control, text, "group box caption", size.cx, width - 2 * kGroupInset);
        } else if (auto* button = dynamic_cast<Window::cButton*>(object)) {
            const uint32_t type = style & BS_TYPEMASK;
            const bool mark = ((type >= BS_CHECKBOX && type <= BS_AUTO3STATE) || type == BS_AUTORADIOBUTTON) &&
                              (style & BS_PUSHLIKE) == 0;
            const bool hasPicture = !button->picture.IsEmpty();
            if (hasPicture && !button->textBesidePicture)
                return;
            ++measured;
            const SIZE size = Measure(control, font, text, DT_SINGLELINE, 0);
            if (mark) {
                const int32_t room = width - std::min(width, skin->GetItemHeight() - 3) - kMarkGap;
                if (size.cx > room)
                    Fail(control, text, "caption beside the mark", size.cx, room);
            } else {
                const int32_t needed = size.cx + (hasPicture ? button->picture.GetWidth() + 2 : 0);
                if (needed > width - 2 * kButtonMargin)
                    Fail(control, text, "button caption", needed, width - 2 * kButtonMargin);
            }
        } else if (auto* label = dynamic_cast<Window::cStatic*>(object)) {
            if ((style & SS_TYPEMASK) > SS_RIGHT || (style & SS_ELLIPSISMASK) != 0)
                return;
            ++measured;
            if (dynamic_cast<Window::cLinkStatic*>(object) != nullptr)
                font = skin->GetNormalFont();
            const UINT format = Window::StaticStyleToDrawTextFlags(style, label->verticalPlacement);
            const SIZE size = Measure(control, font, text, format, width);
            if (size.cx > width)
                Fail(control, text, "text width", size.cx, width);
            else if ((format & DT_SINGLELINE) == 0 && size.cy > height)
                Fail(control, text, "wrapped text height", size.cy, height);
            else if ((format & DT_SINGLELINE) != 0 && size.cy > height)
                Fail(control, text, "text height", size.cy, height);
        }
    }
};

// Measures the window's captions but those of the controls that are never shown; a failure names the window, the
// control, the language and both sizes.
void ExpectCaptionsFit(HWND root, const std::string& window, const std::string& language, int32_t* measured = nullptr,
                       const std::vector<HWND>& neverShown = {})
{
    ASSERT_NE(root, nullptr) << window;
    cCheck check{window, language, neverShown, {}, 0};
    check.Walk(root);
    for (const std::string& failure : check.failures)
        ADD_FAILURE() << failure;
    if (measured != nullptr)
        *measured += check.measured;
}

void ChooseStep(cMainFrame& frame, int32_t step)
{
    Window::cTreeWindow& list = frame.GetMenuBar().GetStepList();
    list.SelectItemEx(list.GetRoot()->children[size_t(step)].get(), false, false);
}

// The start panel (with its update notice), the menu bar, each page as its step shows it, the preview, and the
// texts that pages change with their state.
void MainWindowCaptionsFit(const char16_t* language, const std::string& name)
{
    const cProgramFiles files = PrepareProgramFolder(language);
    int32_t measured = 0;
    cUpdateState update;
    const int32_t code = RunProgram(
        u"/nosplash",
        {[&](cMainFrame& frame) {
            frame.GetIntro().ShowUpdateNotice(&update);
            ExpectCaptionsFit(frame.GetIntro().GetHandle(), "start panel", name, &measured);
            ::SendMessageW(frame.GetIntro().GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_START, BN_CLICKED),
                           reinterpret_cast<LPARAM>(frame.GetIntro().GetStartButton().GetHandle()));
            ExpectCaptionsFit(frame.GetMenuBar().GetHandle(), "menu bar", name, &measured);
            // The preview's title is created hidden and stays so.
            ExpectCaptionsFit(frame.GetPreview().GetHandle(), "preview", name, &measured,
                              {frame.GetPreview().GetTitle().GetHandle()});
            const int32_t steps = int32_t(frame.GetMenuBar().GetStepList().GetRoot()->children.size());
            for (int32_t step = 0; step < steps; ++step) {
                ChooseStep(frame, step);
                UiTest::PumpPending();
                cPage* page = frame.GetPages().GetPage(step);
                if (page == nullptr)
                    continue;
                const std::string pageName = "page " + std::to_string(step + 1);
                // Hidden for good: the choose-files page's four view buttons and the output page's title.
                std::vector<HWND> neverShown;
                for (int32_t id : {ID_BROWSE_VIEW_THUMBNAIL, ID_BROWSE_VIEW_ICON, ID_BROWSE_VIEW_SMALL_ICON,
                                   ID_BROWSE_VIEW_LIST, IDS_OUTPUT})
                    neverShown.push_back(::GetDlgItem(page->GetHandle(), id));
                ExpectCaptionsFit(page->GetHandle(), pageName, name, &measured, neverShown);
                if (auto* resize = dynamic_cast<cResizePage*>(page)) {
                    // Each mode names its rows.
                    Window::cComboBox& modes = resize->GetModeCombo();
                    for (int32_t mode = 0; mode < modes.GetCount(); ++mode) {
                        modes.SetCurSel(mode);
                        ::SendMessageW(page->GetHandle(), WM_COMMAND, MAKEWPARAM(cResizePage::kModeComboId, 0),
                                       reinterpret_cast<LPARAM>(modes.GetHandle()));
                        ExpectCaptionsFit(page->GetHandle(), pageName + " mode " + std::to_string(mode), name,
                                          nullptr, neverShown);
                    }
                }
                if (auto* convert = dynamic_cast<cConvertPage*>(page)) {
                    // Start reads Pause and Resume during a run, and Stop shows.
                    convert->ShowStop(true);
                    for (int32_t text : {IDS_BATCH_PAUSE, IDS_BATCH_RESUME}) {
                        convert->SetStartText(text);
                        ExpectCaptionsFit(page->GetHandle(), pageName + " running", name, nullptr, neverShown);
                    }
                    convert->SetStartText(IDS_BATCH_START);
                    convert->ShowStop(false);
                }
            }
        }});
    EXPECT_EQ(code, 0);
    EXPECT_GT(measured, 30) << "the windows hold captions";
}

// The options dialog with its four pages, the colour dialog with both tabs, the popup picker, and the about and
// credits boxes.
void DialogCaptionsFit(const char16_t* language, const std::string& name)
{
    const cProgramFiles files = PrepareProgramFolder(language);
    int32_t measured = 0;
    const int32_t code = RunProgram(
        u"/nosplash",
        {[&](cMainFrame& frame) {
             ExpectCaptionsFit(frame.GetColorDialog().GetHandle(), "colour dialog", name, &measured);
             ExpectCaptionsFit(frame.GetColorPopup()->GetHandle(), "popup picker", name, &measured);
             ::PostMessageW(frame.GetHandle(), WM_COMMAND, ID_TOOL_OPTION, 0);
         },
         [&](cMainFrame&) {
             cQVOptionDialog* dialog = FindDialog<cQVOptionDialog>();
             ASSERT_NE(dialog, nullptr);
             ExpectCaptionsFit(dialog->GetHandle(), "options dialog", name, &measured);
             ::PostMessageW(dialog->GetHandle(), WM_COMMAND, IDCANCEL, 0);
         },
         [&](cMainFrame& frame) { ::PostMessageW(frame.GetHandle(), WM_COMMAND, ID_APP_ABOUT, 0); },
         [&](cMainFrame&) {
             cAboutDialog* dialog = FindDialog<cAboutDialog>();
             ASSERT_NE(dialog, nullptr);
             ExpectCaptionsFit(dialog->GetHandle(), "about box", name, &measured);
             ::PostMessageW(dialog->GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_COPYRIGHTS, BN_CLICKED),
                            reinterpret_cast<LPARAM>(::GetDlgItem(dialog->GetHandle(), IDC_COPYRIGHTS)));
         },
         [&](cMainFrame&) {
             cCopyrightDialog* dialog = FindDialog<cCopyrightDialog>();
             ASSERT_NE(dialog, nullptr);
             ExpectCaptionsFit(dialog->GetHandle(), "credits box", name, &measured);
             ::PostMessageW(dialog->GetHandle(), WM_COMMAND, IDOK, 0);
         },
         [&](cMainFrame&) {
             if (cAboutDialog* dialog = FindDialog<cAboutDialog>())
                 ::PostMessageW(dialog->GetHandle(), WM_COMMAND, IDOK, 0);
         }});
    EXPECT_EQ(code, 0);
    EXPECT_GT(measured, 30) << "the dialogs hold captions";
}

}  // namespace

TEST(AppCaptionFit, MainWindowEnglish)
{
    MainWindowCaptionsFit(u"English", "English");
}

TEST(AppCaptionFit, MainWindowKorean)
{
    MainWindowCaptionsFit(u"한국어", "Korean");
}

TEST(AppCaptionFit, DialogsEnglish)
{
    DialogCaptionsFit(u"English", "English");
}

TEST(AppCaptionFit, DialogsKorean)
{
    DialogCaptionsFit(u"한국어", "Korean");
}

}  // namespace CaptionFitTest_win
