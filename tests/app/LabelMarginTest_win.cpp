// Labels inside group boxes keep a margin: in every window of the program that holds group boxes (the wizard's
// pages, the options dialog with its four pages and the skin page's sample controls, the colour dialog and the popup
// picker), the text of every label that lies in a group box stays inside the group's frame with the margin the
// group's other controls keep, measured with the label's own font and alignment after the layout ran, in English
// and in Korean.
#include "app/MainFrame_win.h"
#include "app/QVOptionDialog_win.h"
#include "app/ToolColorPopupDialog_win.h"
#include "base/IdNamesIds.h"
#include "base/ToolkitGlobals.h"
#include "base/Utf.h"
#include "skin/Skin_win.h"
#include "tests/app/AppScenario_win.h"
#include "tests/uitest/UiTest.h"
#include "window/GroupBox_win.h"
#include "window/Static_win.h"
#include "window/StaticRules.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace LabelMarginTest_win {

namespace {

// The room a group keeps between its frame and the text of a label inside it, left and right: the check boxes,
// radios and labels of the program's groups start 4 dialog units or more inside the frame (7 pixels or more in the
// dialog font); a text that starts on the frame or a pixel or two inside it reads as part of the frame.
constexpr int32_t kMargin = 6;

std::string Utf8(const std::u16string& text)
{
    Container::cString bytes;
    Container::WideToUtf8(text.data(), text.size(), bytes);
    return std::string(bytes.GetText(), size_t(bytes.GetLength()));
}

// The window's rectangle in its parent's client coordinates.
RECT PlaceInParent(HWND window)
{
    RECT r;
    ::GetWindowRect(window, &r);
    ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

struct cCheck {
    std::string window;
    std::string language;
    std::vector<std::string> failures;
    int32_t labels = 0;

    void Walk(HWND root)
    {
        ::EnumChildWindows(
            root,
            [](HWND child, LPARAM parameter) -> BOOL {
                reinterpret_cast<cCheck*>(parameter)->Label(child);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(this));
    }

    // The innermost group box beside the label whose rectangle holds the label's centre, or null.
    static HWND GroupOf(HWND label, const RECT& place)
    {
        const POINT centre{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
        HWND best = nullptr;
        int64_t bestArea = 0;
        for (HWND sibling = ::GetWindow(::GetParent(label), GW_CHILD); sibling != nullptr;
             sibling = ::GetWindow(sibling, GW_HWNDNEXT)) {
            if (dynamic_cast<Window::cGroupBox*>(Window::cWindow::FromHandle(sibling)) == nullptr)
                continue;
            const RECT group = PlaceInParent(sibling);
            if (!::PtInRect(&group, centre))
                continue;
            const int64_t area = int64_t(group.right - group.left) * (group.bottom - group.top);
            if (best == nullptr || area < bestArea) {
                best = sibling;
                bestArea = area;
            }
        }
        return best;
    }

    void Label(HWND control)
    {
        auto* label = dynamic_cast<Window::cStatic*>(Window::cWindow::FromHandle(control));
        const std::u16string text = WindowText(control);
        if (label == nullptr || text.empty())
            return;
        const uint32_t style = uint32_t(::GetWindowLongPtrW(control, GWL_STYLE));
        if ((style & SS_TYPEMASK) > SS_RIGHT)
            return;
        const RECT place = PlaceInParent(control);
        HWND groupWindow = GroupOf(control, place);
        if (groupWindow == nullptr)
            return;
        ++labels;
        const RECT group = PlaceInParent(groupWindow);
        // Where the text lies in the label, by its alignment, measured as the label draws it.
        HFONT font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
        if (font == nullptr)
            font = Window::GetToolkitGlobals().skin->GetNormalFont();
        const UINT format = Window::StaticStyleToDrawTextFlags(style, label->verticalPlacement);
        HDC dc = ::GetDC(control);
        HGDIOBJ old = ::SelectObject(dc, font);
        RECT measured{0, 0, place.right - place.left, 0};
        ::DrawTextW(dc, reinterpret_cast<const wchar_t*>(text.c_str()), int(text.size()), &measured,
                    format | DT_CALCRECT);
        ::SelectObject(dc, old);
        ::ReleaseDC(control, dc);
        const int32_t width = std::min<int32_t>(measured.right - measured.left, place.right - place.left);
        int32_t left = place.left;
        if ((style & SS_TYPEMASK) == SS_RIGHT)
            left = place.right - width;
        else if ((style & SS_TYPEMASK) == SS_CENTER)
            left = place.left + (place.right - place.left - width) / 2;
        const int32_t right = left + width;
        const std::string name = window + " (" + language + "), label " + std::to_string(::GetDlgCtrlID(control)) +
                                 " \"" + Utf8(text) + "\" in group " + std::to_string(::GetDlgCtrlID(groupWindow)) +
                                 ": ";
        if (left - group.left < kMargin)
            failures.push_back(name + "text starts " + std::to_string(left - group.left) +
                               " pixels inside the frame's left edge");
        if (group.right - right < kMargin)
            failures.push_back(name + "text ends " + std::to_string(group.right - right) +
                               " pixels inside the frame's right edge");
        if (place.top <= group.top || place.bottom > group.bottom)
            failures.push_back(name + "label reaches over the frame's top or bottom edge");
    }
};

void ExpectLabelMargins(HWND root, const std::string& window, const std::string& language, int32_t* labels)
{
    ASSERT_NE(root, nullptr) << window;
    cCheck check{window, language, {}, 0};
    check.Walk(root);
    for (const std::string& failure : check.failures)
        ADD_FAILURE() << failure;
    *labels += check.labels;
}

void LabelMargins(const char16_t* language, const std::string& name)
{
    const cProgramFiles files = PrepareProgramFolder(language);
    int32_t labels = 0;
    const int32_t code = RunProgram(
        u"/nosplash",
        {[&](cMainFrame& frame) {
             ::SendMessageW(frame.GetIntro().GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_START, BN_CLICKED),
                            reinterpret_cast<LPARAM>(frame.GetIntro().GetStartButton().GetHandle()));
             UiTest::PumpPending();
             ExpectLabelMargins(frame.GetPages().GetHandle(), "wizard pages", name, &labels);
             ExpectLabelMargins(frame.GetColorDialog().GetHandle(), "colour dialog", name, &labels);
             ExpectLabelMargins(frame.GetColorPopup()->GetHandle(), "popup picker", name, &labels);
             ::PostMessageW(frame.GetHandle(), WM_COMMAND, ID_TOOL_OPTION, 0);
         },
         [&](cMainFrame&) {
             cQVOptionDialog* dialog = FindDialog<cQVOptionDialog>();
             ASSERT_NE(dialog, nullptr);
             ExpectLabelMargins(dialog->GetHandle(), "options dialog", name, &labels);
             ::PostMessageW(dialog->GetHandle(), WM_COMMAND, IDCANCEL, 0);
         }});
    EXPECT_EQ(code, 0);
    EXPECT_GT(labels, 10) << "the windows hold labels in group boxes";
}

}  // namespace

TEST(AppLabelMargin, English)
{
    LabelMargins(u"English", "English");
}

TEST(AppLabelMargin, Korean)
{
    LabelMargins(u"한국어", "Korean");
}

}  // namespace LabelMarginTest_win
