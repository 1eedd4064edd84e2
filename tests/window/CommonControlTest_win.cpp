// Controls over a native window: creation, the native procedure as the default, the font kept in
// the native control; the tooltip window bound without subclassing.
#include "window/CommonControl_win.h"
#include "window/ToolTip_win.h"

#include "base/ToolkitGlobals.h"
#include "skin/Skin_win.h"
#include "uitest/UiTest.h"

#include <commctrl.h>

#include <string>

namespace
{

using Window::cWindow;

// Wraps the native Edit class and records the style and font it sees in OnAttach before handing on
// to the base, so the test can check what Create passed and what was already set at attachment.
class cNativeEdit : public Window::cCommonControl
{
public:
    const char16_t* GetClassName() const override { return u"Edit"; }
    // Receives only the control style (ES_AUTOHSCROLL here), not the window style bits, and
    // GetFont already returns the skin's normal font at this point.
    void OnAttach(uint32_t style) override
    {
        attachedWith = style;
        fontAtAttach = GetFont();
        cCommonControl::OnAttach(style);
    }
    uint32_t attachedWith = 0;
    HFONT fontAtAttach = nullptr;
};

// Names a class that no window class is registered under, so Create cannot make a window.
class cNoSuchControl : public Window::cCommonControl
{
public:
    const char16_t* GetClassName() const override { return u"NoSuchNativeClass"; }
};

using CommonControl = UiTest::cUiTest;

TEST_F(CommonControl, CreateSubclassesTheNativeControlWithTheSkinFont)
{
    cNativeEdit edit;
    // The last argument, 42, becomes the control id that GetDlgCtrlID reads back.
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, ES_AUTOHSCROLL, 10, 10, 110, 34, &host, 42));
    HWND window = edit.GetHandle();
    EXPECT_EQ(&edit, cWindow::FromHandle(window));
    EXPECT_EQ(42, ::GetDlgCtrlID(window));
    // The client edge is expected although neither style argument asks for it.
    EXPECT_NE(0, ::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    // Subclassed: the handle's procedure is the toolkit's, yet text and font messages still reach
    // the native edit.
    EXPECT_EQ(reinterpret_cast<WNDPROC>(Window::ToolkitWindowProc),
              reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(window, GWLP_WNDPROC)));
    EXPECT_EQ(uint32_t(ES_AUTOHSCROLL), edit.attachedWith);
    const HFONT normal = Window::GetToolkitGlobals().skin->GetNormalFont();
    EXPECT_EQ(normal, edit.fontAtAttach);

    // Text messages reach the native edit through the object's default processing.
    ::SetWindowTextW(window, L"native");
    wchar_t text[16] = {};
    ::GetWindowTextW(window, text, 16);
    EXPECT_EQ(std::wstring(L"native"), text);

    // The font lives in the native control: WM_SETFONT through the object, WM_GETFONT answered by it.
    const HFONT bold = Window::GetToolkitGlobals().skin->GetBoldFont();
    ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(bold), FALSE);
    // GetFont reads the font back from the native control rather than from a copy in the object.
    EXPECT_EQ(bold, edit.GetFont());
    EXPECT_EQ(bold, reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0)));
    edit.Destroy();
}

TEST_F(CommonControl, AFailedCreationLeavesTheObjectUnbound)
{
    cNoSuchControl control;
    // A failed Create must not leave a handle behind.
    EXPECT_FALSE(control.Create(WS_CHILD, 0, 0, 0, 10, 10, &host, 1));
    EXPECT_EQ(nullptr, control.GetHandle());
}

using ToolTip = UiTest::cUiTest;

TEST_F(ToolTip, IsBoundNotSubclassedAndTakesTools)
{
    Window::cToolTip tip;
    ASSERT_TRUE(tip.Create(&host));
    HWND window = tip.GetHandle();
    wchar_t className[32] = {};
    ::GetClassNameW(window, className, 32);
    EXPECT_EQ(std::wstring(L"tooltips_class32"), className);
    EXPECT_EQ(&tip, cWindow::FromHandle(window));
    // Bound but not subclassed: FromHandle finds the object while the procedure stays the native
    // tooltip's.
    EXPECT_NE(reinterpret_cast<WNDPROC>(Window::ToolkitWindowProc),
              reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(window, GWLP_WNDPROC)));
    // The host becomes the owner, and the tooltip is topmost with TTS_ALWAYSTIP and TTS_NOPREFIX
    // set.
    EXPECT_EQ(Host(), ::GetWindow(window, GW_OWNER));
    EXPECT_NE(0, ::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    const LONG_PTR style = ::GetWindowLongPtrW(window, GWL_STYLE);
    EXPECT_EQ(LONG_PTR(TTS_ALWAYSTIP | TTS_NOPREFIX), style & (TTS_ALWAYSTIP | TTS_NOPREFIX));

    // The native tooltip procedure answers the tool messages.
    TOOLINFOW info = {};
    info.cbSize = sizeof(info);
    // TTF_IDISHWND makes uId the tool's window handle, here the host itself; TTF_SUBCLASS lets the
    // tooltip watch the host's mouse messages.
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = Host();
    info.uId = reinterpret_cast<UINT_PTR>(Host());
    wchar_t tipText[] = L"Choose color";
    info.lpszText = tipText;
    EXPECT_NE(0, ::SendMessageW(window, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
    // A tool count of one shows the native procedure stored the tool.
    EXPECT_EQ(1, ::SendMessageW(window, TTM_GETTOOLCOUNT, 0, 0));
    tip.Destroy();
}

}  // namespace
