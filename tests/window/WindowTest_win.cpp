// The window object: creation and binding, the message dispatch, command and notify routing,
// colour replies, focus, destruction, the utilities, dropped files, the mouse wheel and menus.
#include "window/Window_win.h"

#include "base/ToolkitGlobals.h"
#include "painter/Picture.h"
#include "painter/PictureDC_win.h"
#include "skin/Skin_win.h"
#include "uitest/UiTest.h"
#include "window/DropTarget_win.h"
#include "window/Menu_win.h"

#include <commctrl.h>
#include <shlobj.h>
#include <windowsx.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{

using UiTest::cRecordingWindow;
using Window::cWindow;

// Formats into a fixed 256-byte buffer. vsnprintf truncates longer text and always terminates it,
// which is enough for the short log lines here.
std::string Format(const char* format, ...)
{
    char buffer[256];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    return buffer;
}

// A child window of the plain class.
bool CreateChild(cWindow& window, cWindow& parent, int32_t id, const RECT& r, uint32_t style = 0, uint32_t exStyle = 0)
{
    // r carries left, top, right and bottom, passed straight to Create as corner coordinates; the
    // id travels in the HMENU argument, as Win32 does for child windows.
    return window.Create(exStyle, u"", WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right, r.bottom, &parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr);
}

// ---- Creation and binding.

// Notes, at its first message, whether it was already bound to the window the message is for.
class cFirstMessage : public cWindow
{
public:
    // Only the first message is examined, with first == 0 meaning none seen yet. It records
    // whether the handle is already set and maps back to this object, and whether the toolkit's
    // creating slot is already empty. Answering FALSE to WM_NCCREATE makes creation fail.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (first == 0) {
            first = message;
            boundAtFirst = GetHandle() != nullptr && FromHandle(GetHandle()) == this;
            slotClearAtFirst = Window::GetToolkitGlobals().creating == nullptr;
        }
        if (message == WM_NCCREATE && failNcCreate)
            return FALSE;
        return cWindow::WindowProc(message, wParam, lParam);
    }

    UINT first = 0;
    bool boundAtFirst = false;
    bool slotClearAtFirst = false;
    bool failNcCreate = false;
};

class cUnknownClass : public cWindow
{
public:
    // No class of this name is registered, so creation fails before the window exists.
    const char16_t* GetClassName() const override { return u"NoSuchToolkitClass"; }
};

using WindowCreation = UiTest::cUiTest;

TEST_F(WindowCreation, TheObjectIsBoundAtTheFirstMessage)
{
    cFirstMessage window;
    ASSERT_TRUE(window.Create(0, u"first", WS_POPUP, 10, 10, 110, 60, static_cast<HWND>(nullptr), nullptr, nullptr));
    // For some windows WM_GETMINMAXINFO arrives before WM_NCCREATE, so either may be first.
    EXPECT_TRUE(window.first == WM_GETMINMAXINFO || window.first == WM_NCCREATE) << window.first;
    EXPECT_TRUE(window.boundAtFirst);
    EXPECT_TRUE(window.slotClearAtFirst);
    EXPECT_EQ(&window, cWindow::FromHandle(window.GetHandle()));
    // A new window takes its skin from the toolkit globals.
    EXPECT_EQ(window.GetSkin(), Window::GetToolkitGlobals().skin);
    window.Destroy();
}

TEST_F(WindowCreation, AFailedCreationLeavesTheSlotEmpty)
{
    // A class nobody registered: the window never exists, no message reaches the object.
    cUnknownClass unknown;
    // A failed creation must leave both the global slot and the object's handle null.
    EXPECT_FALSE(unknown.Create(0, u"", WS_POPUP, 0, 0, 10, 10, static_cast<HWND>(nullptr), nullptr, nullptr));
    EXPECT_EQ(nullptr, Window::GetToolkitGlobals().creating);
    EXPECT_EQ(nullptr, unknown.GetHandle());

    // A window that refuses WM_NCCREATE: bound, then unbound when it is destroyed at once.
    cFirstMessage refused;
    refused.failNcCreate = true;
    // The refusing window was bound at its first message; once creation fails, the object must be
    // unbound and its handle cleared.
    EXPECT_FALSE(refused.Create(0, u"", WS_POPUP, 0, 0, 10, 10, static_cast<HWND>(nullptr), nullptr, nullptr));
    EXPECT_EQ(nullptr, Window::GetToolkitGlobals().creating);
    EXPECT_EQ(nullptr, refused.GetHandle());

    // The next window binds its own object, and the refused one is usable again.
    cFirstMessage next;
    ASSERT_TRUE(next.Create(0, u"", WS_POPUP, 0, 0, 10, 10, static_cast<HWND>(nullptr), nullptr, nullptr));
    EXPECT_EQ(&next, cWindow::FromHandle(next.GetHandle()));
    EXPECT_TRUE(next.boundAtFirst);
    // Clearing the flag lets the same object be created again, which shows the failed attempt left
    // no stale binding.
    refused.failNcCreate = false;
    ASSERT_TRUE(refused.Create(0, u"", WS_POPUP, 0, 0, 10, 10, static_cast<HWND>(nullptr), nullptr, nullptr));
    EXPECT_EQ(&refused, cWindow::FromHandle(refused.GetHandle()));
    next.Destroy();
    refused.Destroy();
}

TEST_F(WindowCreation, DefaultExtentAndTheClassName)
{
    cWindow window;
    // kDefaultExtent for the right and bottom yields a window of some positive size; the test does
    // not fix which.
    ASSERT_TRUE(window.Create(0, u"default", WS_OVERLAPPED, 20, 20, Window::kDefaultExtent, Window::kDefaultExtent,
                              static_cast<HWND>(nullptr), nullptr, nullptr));
    RECT r;
    ::GetWindowRect(window.GetHandle(), &r);
    EXPECT_GT(r.right - r.left, 0);
    EXPECT_GT(r.bottom - r.top, 0);
    wchar_t name[64] = {};
    ::GetClassNameW(window.GetHandle(), name, 64);
    // A plain toolkit window is expected in this registered class.
    EXPECT_STREQ(L"VeskWindow", name);
    window.Destroy();
}

// ---- Dispatch.

// Records each operation with its arguments and answers with the configured values.
class cProbe : public cWindow
{
public:
    // Holds the notes in the order the handlers ran; each dispatch row checks only the first.
    std::vector<std::string> log;
    // The value the boolean handlers return, set per row to show that a handler's reply becomes
    // the message result.
    bool answer = true;

    void Note(const std::string& text) { log.push_back(text); }

    // The comma operator logs first, then yields answer as the handler's result.
    bool OnMeasureItem(int32_t id, MEASUREITEMSTRUCT*) override { return Note(Format("MeasureItem %d", id)), answer; }
    void OnDrawItem(int32_t id, DRAWITEMSTRUCT*) override { Note(Format("DrawItem %d", id)); }
    void OnMove(int32_t x, int32_t y) override { Note(Format("Move %d %d", x, y)); }
    void OnSize(int32_t type, int32_t w, int32_t h) override { Note(Format("Size %d %d %d", type, w, h)); }
    void OnActivate(int32_t state, cWindow* other, bool minimized) override
    {
        // The other window is shown as self, other or null, so a row can tell whether the handle
        // in lParam was turned into an object.
        Note(Format("Activate %d %s %d", state, other == this ? "self" : other ? "other" : "null", minimized));
    }
    void OnEnable(bool enable) override { Note(Format("Enable %d", enable)); }
    bool OnPaint() override
    {
        Note("Paint");
        return cWindow::OnPaint();
    }
    void OnClose() override { Note("Close"); }
    bool OnQueryEndSession(uint32_t flags) override { return Note(Format("QueryEndSession %x", flags)), answer; }
    void OnEndSession(bool ending, uint32_t flags) override { Note(Format("EndSession %d %x", ending, flags)); }
    void OnShowWindow(bool show, int32_t status) override { Note(Format("ShowWindow %d %d", show, status)); }
    bool OnSetCursor(cWindow* window, int32_t hit, int32_t message) override
    {
        return Note(Format("SetCursor %s %d %x", window == this ? "self" : "null", hit, message)), answer;
    }
    void OnContextMenu(cWindow* window, int32_t x, int32_t y) override
    {
        Note(Format("ContextMenu %s %d %d", window == this ? "self" : "null", x, y));
    }
    void OnStyleChanged(int32_t which, STYLESTRUCT*) override { Note(Format("StyleChanged %d", which)); }
    // A fixed 0x55, so the row can check that the handler's return value passes through as the
    // message result.
    LRESULT OnGetDlgCode(int32_t key, MSG*) override { return Note(Format("GetDlgCode %d", key)), 0x55; }
    void OnNcMouseMove(int32_t hit, int32_t x, int32_t y) override { Note(Format("NcMouseMove %d %d %d", hit, x, y)); }
    void OnNcLButtonDown(int32_t hit, int32_t x, int32_t y) override
    {
        Note(Format("NcLButtonDown %d %d %d", hit, x, y));
    }
    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override
    {
        Note(Format("KeyDown %u %u %x", key, repeat, flags));
    }
    void OnChar(uint32_t c, uint32_t repeat, uint32_t flags) override
    {
        Note(Format("Char %u %u %x", c, repeat, flags));
    }
    void OnSysKeyUp(uint32_t key, uint32_t repeat, uint32_t flags) override
    {
        Note(Format("SysKeyUp %u %u %x", key, repeat, flags));
    }
    void OnSysCommand(WPARAM command, LPARAM) override { Note(Format("SysCommand %x", unsigned(command))); }
    void OnHScroll(int32_t code, int32_t position, cWindow* sender) override
    {
        Note(Format("HScroll %d %d %s", code, position, sender ? "sender" : "null"));
    }
    void OnVScroll(int32_t code, int32_t position, cWindow* sender) override
    {
        Note(Format("VScroll %d %d %s", code, position, sender ? "sender" : "null"));
    }
    void OnMenuSelect(int32_t item, int32_t flags, HMENU) override { Note(Format("MenuSelect %d %x", item, flags)); }
    void OnMouseMove(uint32_t keys, int32_t x, int32_t y) override { Note(Format("MouseMove %u %d %d", keys, x, y)); }
    void OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override
    {
        Note(Format("LButtonDown %u %d %d", keys, x, y));
    }
    void OnRButtonUp(uint32_t keys, int32_t x, int32_t y) override { Note(Format("RButtonUp %u %d %d", keys, x, y)); }
    void OnMButtonDown(uint32_t keys, int32_t x, int32_t y) override
    {
        Note(Format("MButtonDown %u %d %d", keys, x, y));
    }
    bool OnMouseWheel(uint32_t keys, int32_t delta, int32_t x, int32_t y) override
    {
        return Note(Format("MouseWheel %u %d %d %d", keys, delta, x, y)), answer;
    }
    void OnMouseHover(uint32_t keys, int32_t x, int32_t y) override { Note(Format("MouseHover %u %d %d", keys, x, y)); }
    void OnMouseLeave() override { Note("MouseLeave"); }
    bool OnTimer(UINT_PTR id, LPARAM) override { return Note(Format("Timer %d", int(id))), answer; }
    bool OnSizing(int32_t edge, RECT*) override { return Note(Format("Sizing %d", edge)), answer; }
};

TEST_F(WindowCreation, OneDispatchTable)
{
    cProbe probe;
    ASSERT_TRUE(probe.Create(0, u"", WS_CHILD, 0, 0, 50, 50, &host, nullptr, nullptr));
    const HWND h = probe.GetHandle();
    // Both 16-bit halves are 0xFFFF and must come out as -1, -1. Coordinates are read as signed
    // words, just as 0xFFFE becomes -2 in the move row.
    const LPARAM minusOne = MAKELPARAM(0xFFFF, 0xFFFF);
    // Each row sends message with its parameters after setting the probe's answer, then expects
    // the first log line and SendMessageW's result. For example, MK_CONTROL with -240 in the high
    // word and 0xFFF6 as y logs "MouseWheel 8 -240 100 -10" and returns 1 because the handler
    // answered true; the wheel row with answer false returns 0.
    struct Row
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool answer;
        const char* expected;
        LRESULT result;
    } rows[] = {
        {WM_MOVE, 0, MAKELPARAM(5, 0xFFFE), true, "Move 5 -2", 0},
        {WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(300, 200), true, "Size 2 300 200", 0},
        {WM_ACTIVATE, MAKEWPARAM(WA_CLICKACTIVE, 1), 0, true, "Activate 2 null 1", 0},
        {WM_ENABLE, 7, 0, true, "Enable 1", 0},
        {WM_CLOSE, 0, 0, true, "Close", 0},
        {WM_QUERYENDSESSION, 0, static_cast<LPARAM>(ENDSESSION_LOGOFF), true, "QueryEndSession 80000000", 1},
        {WM_QUERYENDSESSION, 0, 0, false, "QueryEndSession 0", 0},
        {WM_ENDSESSION, 1, ENDSESSION_CLOSEAPP, true, "EndSession 1 1", 0},
        {WM_SHOWWINDOW, 0, SW_PARENTCLOSING, true, "ShowWindow 0 1", 0},
        {WM_SETCURSOR, reinterpret_cast<WPARAM>(h), MAKELPARAM(HTERROR, WM_LBUTTONDOWN), true, "SetCursor self -2 201",
         1},
        {WM_DRAWITEM, 0, 0, true, "DrawItem 0", 1},
        {WM_MEASUREITEM, 0, 0, false, "MeasureItem 0", 0},
        {WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h), minusOne, true, "ContextMenu self -1 -1", 0},
        {WM_STYLECHANGED, static_cast<WPARAM>(GWL_EXSTYLE), 0, true, "StyleChanged -20", 0},
        {WM_GETDLGCODE, VK_TAB, 0, true, "GetDlgCode 9", 0x55},
        {WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(10, 20), true, "NcMouseMove 2 10 20", 0},
        {WM_NCLBUTTONDOWN, HTVSCROLL, minusOne, true, "NcLButtonDown 7 -1 -1", 0},
        {WM_KEYDOWN, 'A', MAKELPARAM(3, 0x401E), true, "KeyDown 65 3 401e", 0},
        {WM_CHAR, 0xAC00, MAKELPARAM(1, 0x8000), true, "Char 44032 1 8000", 0},
        {WM_SYSKEYUP, VK_MENU, MAKELPARAM(1, 0xC038), true, "SysKeyUp 18 1 c038", 0},
        {WM_SYSCOMMAND, SC_KEYMENU, 0, true, "SysCommand f100", 0},
        {WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 1234), 0, true, "HScroll 5 1234 null", 0},
        {WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), reinterpret_cast<LPARAM>(h), true, "VScroll 1 0 sender", 0},
        {WM_MENUSELECT, MAKEWPARAM(42, MF_POPUP), 0, true, "MenuSelect 42 10", 0},
        {WM_MOUSEMOVE, MK_SHIFT, minusOne, true, "MouseMove 4 -1 -1", 0},
        {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4), true, "LButtonDown 1 3 4", 0},
        {WM_RBUTTONUP, 0, MAKELPARAM(7, 8), true, "RButtonUp 0 7 8", 0},
        {WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(1, 2), true, "MButtonDown 16 1 2", 0},
        {WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-240)), MAKELPARAM(100, 0xFFF6), true,
         "MouseWheel 8 -240 100 -10", 1},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0, false, "MouseWheel 0 120 0 0", 0},
        {WM_MOUSEHOVER, MK_LBUTTON, MAKELPARAM(9, 9), true, "MouseHover 1 9 9", 0},
        {WM_MOUSELEAVE, 0, 0, true, "MouseLeave", 0},
        {WM_TIMER, 77, 0, true, "Timer 77", 0},
        {WM_SIZING, WMSZ_BOTTOMRIGHT, 0, true, "Sizing 8", 1},
    };
    // Each row starts from an empty log. WM_ENABLE with 7 must log 1, because the flag becomes a
    // bool, and the timer row expects 0 even though its handler answers true.
    for (const Row& row : rows) {
        probe.log.clear();
        probe.answer = row.answer;
        const LRESULT result = ::SendMessageW(h, row.message, row.wParam, row.lParam);
        // ASSERT rather than EXPECT, because front() on an empty log would be undefined.
        ASSERT_FALSE(probe.log.empty()) << row.expected;
        EXPECT_EQ(row.expected, probe.log.front());
        EXPECT_EQ(row.result, result) << row.expected;
    }
    // Double clicks of the right and middle buttons have no operation; a control's draw item
    // goes to default processing.
    const char* silent[] = {"rdbl", "mdbl", "drawitem"};
    // The DRAWITEM here carries 5, a control id, where the table row sent 0, which marks a menu.
    // With the control id the message goes to default processing, and the probe logs nothing.
    const UINT silentMessages[] = {WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK, WM_DRAWITEM};
    for (int i = 0; i < 3; ++i) {
        probe.log.clear();
        DRAWITEMSTRUCT draw{};
        ::SendMessageW(h, silentMessages[i], 5, reinterpret_cast<LPARAM>(&draw));
        EXPECT_TRUE(probe.log.empty()) << silent[i];
    }
    probe.Destroy();
}

TEST_F(WindowCreation, TheFontIsKept)
{
    cWindow window;
    ASSERT_TRUE(window.Create(0, u"", WS_CHILD, 0, 0, 50, 50, &host, nullptr, nullptr));
    // The skin's bold font is simply a valid handle the test can get.
    const HFONT font = Window::GetToolkitGlobals().skin->GetBoldFont();
    ::SendMessageW(window.GetHandle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // WM_GETFONT must hand back the very handle WM_SETFONT gave.
    EXPECT_EQ(font, reinterpret_cast<HFONT>(::SendMessageW(window.GetHandle(), WM_GETFONT, 0, 0)));

    window.Destroy();
}

// Paints through the render seam, recording the buffers it was given: their sizes, sections and first pixels.
class cRendered : public cWindow
{
public:
    // Records the buffer's size, its DIB section handle and its first pixel before filling it, so
    // the test can tell whether a buffer was reused and whether it came cleared.
    bool RenderClient(GDI::cPictureDC& target) override
    {
        GDI::cDIBPicture& buffer = target.GetBuffer();
        sizes.push_back(Format("%dx%d", buffer.GetWidth(), buffer.GetHeight()));
        sections.push_back(buffer.GetSection());
        firstPixels.push_back(*reinterpret_cast<const uint32_t*>(buffer.GetPixel(0, 0)));
        buffer.Fill(0xFF112233);
        return true;
    }
    bool OnPaint() override
    {
        // PaintRendered drives RenderClient; its result is kept so the test can see the paint went
        // through the seam.
        painted = PaintRendered();
        return true;
    }
    std::vector<std::string> sizes;
    std::vector<HBITMAP> sections;
    std::vector<uint32_t> firstPixels;
    bool painted = false;
};

TEST_F(WindowCreation, PaintingThroughTheRenderSeam)
{
    cRendered window;
    ASSERT_TRUE(window.Create(0, u"", WS_CHILD | WS_VISIBLE, 0, 0, 70, 30, &host, nullptr, nullptr));
    ::InvalidateRect(window.GetHandle(), nullptr, FALSE);
    ::UpdateWindow(window.GetHandle());
    EXPECT_TRUE(window.painted);
    // No update region may remain, so the paint validated the window.
    EXPECT_FALSE(::GetUpdateRect(window.GetHandle(), nullptr, FALSE));
    // WM_PRINTCLIENT answers through the same seam.
    const Painter::cPicture picture = UiTest::RenderClient(window.GetHandle());
    ASSERT_EQ(70, picture.GetWidth());
    // The alpha byte is masked off; only the colour bytes of the far corner pixel are compared.
    EXPECT_EQ(0x112233u, *reinterpret_cast<const uint32_t*>(picture.GetPixel(69, 29)) & 0xFFFFFFu);
    // One entry comes from the paint and one from the WM_PRINTCLIENT render, both at the 70 by 30
    // client size.
    EXPECT_EQ((std::vector<std::string>{"70x30", "70x30"}), window.sizes);

    // A paint of the same size gets the same buffer again, cleared as a new one is; a new size gets a buffer of its
    // size.
    const auto paint = [&window] {
        window.painted = false;
        ::InvalidateRect(window.GetHandle(), nullptr, FALSE);
        ::UpdateWindow(window.GetHandle());
        return window.painted;
    };
    // After these calls sizes holds: 0 the first paint, 1 the print, 2 the second paint at 70 by
    // 30, and 3 the paint after the resize to 40 by 20.
    ASSERT_TRUE(paint());
    ASSERT_TRUE(::SetWindowPos(window.GetHandle(), nullptr, 0, 0, 40, 20, SWP_NOMOVE | SWP_NOZORDER));
    ASSERT_TRUE(paint());
    ASSERT_EQ(4u, window.sizes.size());
    EXPECT_EQ("40x20", window.sizes[3]);
    // The two paints at the same size used the same DIB section.
    EXPECT_EQ(window.sections[0], window.sections[2]);
    // Entry 2 reads 0 although the previous paint filled that section with 0xFF112233, so a reused
    // buffer is cleared before RenderClient sees it. Entry 1, the print buffer, is not checked.
    for (size_t i : {0, 2, 3})
        EXPECT_EQ(0u, window.firstPixels[i]) << i;
}

TEST_F(WindowCreation, ModifierKeysFollowTheKeyboardState)
{
    const bool rows[][3] = {
        {false, false, false}, {true, false, false}, {false, true, false}, {false, false, true}, {true, true, true}};
    // Each row's keys are released when its scope ends, before the next row presses its own.
    for (const auto& row : rows) {
        UiTest::cModifierKeys keys(row[0], row[1], row[2]);
        const Window::cModifierState state = Window::GetModifierKeys();
        EXPECT_EQ(row[0], state.ctrl);
        EXPECT_EQ(row[1], state.shift);
        EXPECT_EQ(row[2], state.alt);
    }
}

// ---- Routing of commands and notifications.

using WindowRouting = UiTest::cUiTest;

TEST_F(WindowRouting, CommandsReachTheControlFirst)
{
    cRecordingWindow panel, button;
    ASSERT_TRUE(CreateChild(panel, host, 10, RECT{0, 0, 200, 200}));
    ASSERT_TRUE(CreateChild(button, panel, 11, RECT{0, 0, 50, 20}));

    // The control takes it: the panel never hears of it.
    button.commandResult = true;
    // SendCommand offers the command to the sending control first. With commandResult true the
    // control keeps it, and its record carries the id 11, the code and the control itself.
    panel.SendCommand(BN_CLICKED, &button);
    ASSERT_EQ(1u, button.Of(cRecordingWindow::Kind::Command).size());
    EXPECT_EQ(11, button.Of(cRecordingWindow::Kind::Command)[0].id);
    EXPECT_EQ(BN_CLICKED, button.Of(cRecordingWindow::Kind::Command)[0].code);
    EXPECT_EQ(&button, button.Of(cRecordingWindow::Kind::Command)[0].window);
    EXPECT_TRUE(panel.Of(cRecordingWindow::Kind::Command).empty());

    // The control leaves it: the panel sees the same command with the control as sender.
    button.commandResult = false;
    // The control records it too (its second command) and then declines, so the panel gets it with
    // id 11 and the control as sender.
    panel.SendCommand(BN_DOUBLECLICKED, &button);
    EXPECT_EQ(2u, button.Of(cRecordingWindow::Kind::Command).size());
    ASSERT_EQ(1u, panel.Of(cRecordingWindow::Kind::Command).size());
    const cRecordingWindow::cRecord got = panel.Of(cRecordingWindow::Kind::Command)[0];
    EXPECT_EQ(11, got.id);
    EXPECT_EQ(BN_DOUBLECLICKED, got.code);
    EXPECT_EQ(&button, got.window);

    // Without a sender: id 0, no handle.
    panel.SendCommand(7, nullptr);
    ASSERT_EQ(2u, panel.Of(cRecordingWindow::Kind::Command).size());
    EXPECT_EQ(0, panel.Of(cRecordingWindow::Kind::Command)[1].id);
    EXPECT_EQ(nullptr, panel.Of(cRecordingWindow::Kind::Command)[1].window);
}

TEST_F(WindowRouting, NotificationsReachTheParentFirst)
{
    cRecordingWindow panel, control;
    ASSERT_TRUE(CreateChild(panel, host, 10, RECT{0, 0, 200, 200}));
    ASSERT_TRUE(CreateChild(control, panel, 12, RECT{0, 0, 50, 20}));

    // The parent takes it: its reply comes back, the control hears nothing.
    panel.notifyResult = true;
    panel.notifyReply = 17;
    NMHDR header{};
    // SendNotify fills in the header's sender handle and id (12) before routing, and returns the
    // parent's reply, 17.
    EXPECT_EQ(17, control.SendNotify(NM_CLICK, &header));
    EXPECT_EQ(control.GetHandle(), header.hwndFrom);
    EXPECT_EQ(12u, header.idFrom);
    ASSERT_EQ(1u, panel.Of(cRecordingWindow::Kind::Notify).size());
    EXPECT_EQ(NM_CLICK, panel.Of(cRecordingWindow::Kind::Notify)[0].code);
    EXPECT_TRUE(control.Of(cRecordingWindow::Kind::Notify).empty());

    // The parent leaves it: the sending control is offered it and its reply comes back.
    panel.notifyResult = false;
    control.notifyResult = true;
    control.notifyReply = 23;
    // The parent still records the notification (its second) before declining; the control then
    // records it, and its reply 23 is returned.
    EXPECT_EQ(23, control.SendNotify(NM_RCLICK, &header));
    EXPECT_EQ(2u, panel.Of(cRecordingWindow::Kind::Notify).size());
    ASSERT_EQ(1u, control.Of(cRecordingWindow::Kind::Notify).size());
    EXPECT_EQ(NM_RCLICK, control.Of(cRecordingWindow::Kind::Notify)[0].code);

    // Neither takes it: default processing answers 0.
    control.notifyResult = false;
    // With both declining, the 0 from default processing comes back.
    EXPECT_EQ(0, control.SendNotify(NM_DBLCLK, &header));

    // A parent without an object gets nothing.
    HWND plain = ::CreateWindowExW(0, L"Static", L"", WS_CHILD, 0, 0, 10, 10, Host(), nullptr, nullptr, nullptr);
    cRecordingWindow orphan;
    ASSERT_TRUE(orphan.Create(0, u"", WS_CHILD, 0, 0, 5, 5, plain, nullptr, nullptr));
    EXPECT_EQ(0, orphan.SendNotify(NM_CLICK, &header));
}

TEST_F(WindowRouting, ColourRepliesFromTheSkin)
{
    const Skin::cSkin& skin = *host.GetSkin();
    using C = Skin::cColorSet;
    HDC dc = ::CreateCompatibleDC(nullptr);
    // A marker set before each message, so a reply that does not touch the text or back colour
    // leaves it in place.
    const COLORREF unchanged = RGB(1, 2, 3);
    struct Row
    {
        UINT message;
        int32_t text, back;  // -1: unchanged
        HBRUSH brush;
    } rows[] = {
        {WM_CTLCOLORMSGBOX, C::FaceText, C::DialogBack, skin.GetDialogBrush()},
        {WM_CTLCOLORDLG, C::FaceText, C::DialogBack, skin.GetDialogBrush()},
        {WM_CTLCOLOREDIT, C::WindowText, C::WindowBack, skin.GetWindowBrush()},
        {WM_CTLCOLORLISTBOX, C::WindowText, C::WindowBack, skin.GetWindowBrush()},
        {WM_CTLCOLORBTN, -1, -1, skin.GetFaceBrush()},
        {WM_CTLCOLORSCROLLBAR, -1, -1, skin.GetWindowBrush()},
        {WM_CTLCOLORSTATIC, C::WindowText, C::DialogBack, skin.GetDialogBrush()},
    };
    // Skin colours hold red in bits 16 to 23 and blue in the low byte, while RGB puts red low, so
    // the bytes are moved across.
    auto toRef = [&](int32_t entry) {
        const uint32_t c = skin.Color(entry);
        return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
    };
    for (const Row& row : rows) {
        ::SetTextColor(dc, unchanged);
        ::SetBkColor(dc, unchanged);
        // The host answers the colour messages; the brush it returns must be the skin's brush for
        // that kind of control and never null.
        const LRESULT brush = ::SendMessageW(Host(), row.message, reinterpret_cast<WPARAM>(dc), 0);
        EXPECT_EQ(reinterpret_cast<LRESULT>(row.brush), brush) << row.message;
        EXPECT_NE(0, brush) << row.message;
        EXPECT_EQ(row.text < 0 ? unchanged : toRef(row.text), ::GetTextColor(dc)) << row.message;
        EXPECT_EQ(row.back < 0 ? unchanged : toRef(row.back), ::GetBkColor(dc)) << row.message;
    }
    ::DeleteDC(dc);
}

TEST_F(WindowRouting, FocusIsHeardByEveryAncestor)
{
    cRecordingWindow parent;
    cWindow first, second;
    ASSERT_TRUE(CreateChild(parent, host, 10, RECT{0, 0, 200, 200}));
    ASSERT_TRUE(CreateChild(first, parent, 11, RECT{0, 0, 50, 20}));
    ASSERT_TRUE(CreateChild(second, parent, 12, RECT{0, 30, 50, 50}));
    ::SetForegroundWindow(Host());
    ::SetActiveWindow(Host());
    ::SetFocus(first.GetHandle());
    ASSERT_EQ(first.GetHandle(), ::GetFocus());
    // Records from the earlier focus change are dropped, so only the move from first to second
    // counts.
    host.records.clear();
    parent.records.clear();
    ::SetFocus(second.GetHandle());
    // The focus object is found from the focused handle, here second.
    ASSERT_EQ(&second, cWindow::GetFocusObject());

    // The grandparent (the host) hears the same as the parent: the focused descendant and the
    // other window's object.
    for (cRecordingWindow* listener : {&parent, &host}) {
        // Each ancestor hears exactly one kill and one set. The kill names first as the window
        // losing focus and second as the other; the set is the reverse.
        const auto kills = listener->Of(cRecordingWindow::Kind::ChildKillFocus);
        const auto sets = listener->Of(cRecordingWindow::Kind::ChildSetFocus);
        ASSERT_EQ(1u, kills.size());
        ASSERT_EQ(1u, sets.size());
        EXPECT_EQ(&first, kills[0].window);
        EXPECT_EQ(&second, kills[0].other);
        EXPECT_EQ(&second, sets[0].window);
        EXPECT_EQ(&first, sets[0].other);
    }
    // The kill comes before the set.
    ASSERT_EQ(2u, host.records.size());
    // The host records only these two, and the kill arrives first.
    EXPECT_EQ(cRecordingWindow::Kind::ChildKillFocus, host.records[0].kind);
}

// ---- Destruction.

int gDeleted = 0;

class cCounted : public cWindow
{
public:
    // Counts destructor runs in gDeleted, which the test resets before use.
    ~cCounted() override { ++gDeleted; }
};

using WindowLifetime = UiTest::cUiTest;

TEST_F(WindowLifetime, AutoDeleteDeletesOnce)
{
    gDeleted = 0;
    cCounted* window = new cCounted;
    // With auto delete on, destroying the window deletes the object, so the handle is taken first
    // and window is not touched afterwards.
    window->SetAutoDelete(true);
    ASSERT_TRUE(window->Create(0, u"", WS_CHILD, 0, 0, 10, 10, &host, nullptr, nullptr));
    const HWND h = window->GetHandle();
    ::DestroyWindow(h);
    EXPECT_EQ(1, gDeleted);
    EXPECT_FALSE(::IsWindow(h));
    // A window without the flag is unbound but kept.
    cCounted kept;
    ASSERT_TRUE(kept.Create(0, u"", WS_CHILD, 0, 0, 10, 10, &host, nullptr, nullptr));
    // Without the flag, Destroy ends the window, but the stack object lives on with its handle
    // cleared.
    kept.Destroy();
    EXPECT_EQ(1, gDeleted);
    EXPECT_EQ(nullptr, kept.GetHandle());
}

class cEdit : public cWindow
{
public:
    // The system's Edit class, so the object wraps a native edit control rather than a toolkit
    // window.
    const char16_t* GetClassName() const override { return u"Edit"; }
    int32_t chars = 0;
    void OnChar(uint32_t c, uint32_t repeat, uint32_t flags) override
    {
        ++chars;
        // Passing on to the base handler keeps the native edit's own character handling, as the
        // text check below shows.
        cWindow::OnChar(c, repeat, flags);
    }
};

TEST_F(WindowLifetime, AnObjectGoneBeforeItsWindowUnbindsIt)
{
    // Both ways of taking over a native control: created by the object, or an existing one.
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "Subclass" : "CreateNative");
        HWND edit = nullptr;
        WNDPROC native = nullptr;
        {
            cEdit object;
            if (existing) {
                edit = ::CreateWindowExW(0, L"Edit", L"abc", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, Host(), nullptr,
                                         nullptr, nullptr);
                // Subclass takes over the existing control and adds the style bits passed, checked
                // just below.
                ASSERT_TRUE(object.Subclass(edit, ES_AUTOHSCROLL));
                EXPECT_NE(0, ::GetWindowLongPtrW(edit, GWL_STYLE) & ES_AUTOHSCROLL);
                EXPECT_EQ(host.GetSkin(), object.GetSkin());
            } else {
                ASSERT_TRUE(object.CreateNative(0, u"abc", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, &host, 5, true));
                edit = object.GetHandle();
            }
            EXPECT_EQ(&object, cWindow::FromHandle(edit));
            // The class's procedure is the edit control's own, the value the window must get back
            // once the object is gone.
            native = reinterpret_cast<WNDPROC>(::GetClassLongPtrW(edit, GCLP_WNDPROC));
            // While the object is bound, the window's procedure is the toolkit's, so every message
            // passes through the object first.
            EXPECT_EQ(reinterpret_cast<LONG_PTR>(Window::ToolkitWindowProc), ::GetWindowLongPtrW(edit, GWLP_WNDPROC));
            // The control still works through its own procedure, and the object hears it.
            ::SendMessageW(edit, WM_CHAR, 'x', 1);
            EXPECT_EQ(1, object.chars);
        }
        // The object's scope has ended, but the window still exists; its user data must be cleared
        // and its original procedure restored.
        ASSERT_TRUE(::IsWindow(edit));
        EXPECT_EQ(0, ::GetWindowLongPtrW(edit, GWLP_USERDATA));
        EXPECT_EQ(reinterpret_cast<LONG_PTR>(native), ::GetWindowLongPtrW(edit, GWLP_WNDPROC));
        // The window lives on without its object.
        ::SendMessageW(edit, WM_CHAR, 'y', 1);
        wchar_t text[16] = {};
        ::GetWindowTextW(edit, text, 16);
        // Both characters, the one sent while bound and the one after, land before "abc" in the
        // edit's text.
        EXPECT_STREQ(L"xyabc", text);
        ::DestroyWindow(edit);
    }
}

// ---- Utilities.

using WindowUtilities = UiTest::cUiTest;

TEST_F(WindowUtilities, SetAlpha)
{
    cWindow popup;
    ASSERT_TRUE(
        popup.Create(0, u"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, static_cast<HWND>(nullptr), nullptr, nullptr));
    struct Row
    {
        int32_t alpha;
        bool layered;
        BYTE expected;
    } rows[] = {{200, true, 200}, {255, false, 0}, {-5, true, 0}, {300, false, 0}};
    for (const Row& row : rows) {
        popup.SetAlpha(row.alpha);
        const bool layered = (::GetWindowLongPtrW(popup.GetHandle(), GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
        EXPECT_EQ(row.layered, layered) << row.alpha;
        if (row.layered) {
            // Starts at 1, a value no row expects, so the check shows the alpha really was read
            // back.
            BYTE alpha = 1;
            DWORD flags = 0;
            ASSERT_TRUE(::GetLayeredWindowAttributes(popup.GetHandle(), nullptr, &alpha, &flags)) << row.alpha;
            EXPECT_EQ(row.expected, alpha) << row.alpha;
            EXPECT_EQ(DWORD(LWA_ALPHA), flags & LWA_ALPHA) << row.alpha;
        }
    }
    popup.Destroy();
}

TEST_F(WindowUtilities, OnSizingKeepsTheMinimum)
{
    cWindow window;
    ASSERT_TRUE(window.Create(0, u"", WS_POPUP, 0, 0, 50, 50, static_cast<HWND>(nullptr), nullptr, nullptr));
    struct Row
    {
        int32_t minW, minH, edge;
        RECT expected;
    } rows[] = {
        {100, 80, WMSZ_LEFT, {-50, 20, 50, 50}},     {100, 80, WMSZ_BOTTOMRIGHT, {10, 20, 110, 100}},
        {100, 80, WMSZ_TOPLEFT, {-50, -30, 50, 50}}, {0, 80, WMSZ_TOP, {10, -30, 50, 50}},
        {0, 0, WMSZ_BOTTOMRIGHT, {10, 20, 50, 50}},  // no minimum: the system's answer
    };
    for (const Row& row : rows) {
        // The object's minimums, applied when WM_SIZING arrives; with both 0 the handler leaves
        // the rect alone and the message returns 0.
        window.minimumTrackWidth = row.minW;
        window.minimumTrackHeight = row.minH;
        // A 40 by 30 rect. For WMSZ_LEFT with minimum width 100, the right edge stays at 50, left
        // moves to 50 - 100 = -50, and the height is untouched. For WMSZ_BOTTOMRIGHT, right
        // becomes 10 + 100 = 110 and bottom 20 + 80 = 100; for WMSZ_TOP, top becomes 50 - 80 =
        // -30.
        RECT r{10, 20, 50, 50};
        const LRESULT handled = ::SendMessageW(window.GetHandle(), WM_SIZING, row.edge, reinterpret_cast<LPARAM>(&r));
        // The message counts as handled whenever either minimum is set.
        EXPECT_EQ(row.minW != 0 || row.minH != 0 ? 1 : 0, handled != 0) << row.edge;
        EXPECT_TRUE(::EqualRect(&row.expected, &r))
            << row.edge << ": " << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom;
    }
    window.Destroy();
}

TEST_F(WindowUtilities, MoveToComparesWhereItCan)
{
    cWindow child, popup, orphan;
    ASSERT_TRUE(CreateChild(child, host, 1, RECT{10, 10, 60, 40}));
    // MoveTo returns whether it moved; this rect matches the current one in the host's client
    // coordinates, so nothing happens.
    EXPECT_FALSE(child.MoveTo(10, 10, 60, 40));  // already there, in the host's client coordinates
    EXPECT_TRUE(child.MoveTo(12, 10, 60, 40));
    EXPECT_FALSE(child.MoveToPoint(12, 10));
    // MoveToPoint keeps the size, 48 by 30 after the last move (12 to 60), so the right edge lands
    // at 20 + 48 = 68.
    EXPECT_TRUE(child.MoveToPoint(20, 30));
    RECT r;
    ::GetWindowRect(child.GetHandle(), &r);
    ::MapWindowPoints(nullptr, Host(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(20, r.left);
    EXPECT_EQ(30, r.top);
    EXPECT_EQ(68, r.right);

    // A popup compares in screen coordinates.
    ASSERT_TRUE(popup.Create(0, u"", WS_POPUP, 100, 100, 150, 130, static_cast<HWND>(nullptr), nullptr, nullptr));
    EXPECT_FALSE(popup.MoveTo(100, 100, 150, 130));
    // A one-pixel change of the bottom is enough to count as a move.
    EXPECT_TRUE(popup.MoveTo(100, 100, 150, 131));

    // Under a parent without an object there is nothing to compare with: it always moves.
    HWND plain =
        ::CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 200, Host(), nullptr, nullptr, nullptr);
    ASSERT_TRUE(orphan.Create(0, u"", WS_CHILD, 5, 5, 25, 25, plain, nullptr, nullptr));
    // Both calls report a move, because with no parent object there is no current rect to compare
    // against.
    EXPECT_TRUE(orphan.MoveTo(5, 5, 25, 25));
    EXPECT_TRUE(orphan.MoveTo(5, 5, 25, 25));
    popup.Destroy();
}

TEST_F(WindowUtilities, ChildFromPointShowAndRelatives)
{
    cWindow a, b;
    ASSERT_TRUE(CreateChild(a, host, 1, RECT{0, 0, 50, 50}));
    ASSERT_TRUE(CreateChild(b, host, 2, RECT{40, 40, 100, 100}));
    struct Row
    {
        POINT point;
        cWindow* expected;
    } rows[] = {{{10, 10}, &a}, {{45, 45}, &a}, {{90, 90}, &b}, {{200, 200}, nullptr}};
    // (45, 45) lies in both a and b. a wins because it comes before b among the siblings, as
    // GW_HWNDNEXT from a giving b shows.
    for (const Row& row : rows)
        EXPECT_EQ(row.expected, host.ChildFromPoint(row.point)) << row.point.x;
    EXPECT_EQ(&host, a.GetParentObject());
    EXPECT_EQ(&b, a.GetRelatedObject(GW_HWNDNEXT));

    // A child without an object ends the walk, even before a child that would match.
    HWND plain = ::CreateWindowExW(0, L"Static", L"", WS_CHILD, 0, 0, 10, 10, Host(), nullptr, nullptr, nullptr);
    ::SetWindowPos(plain, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(nullptr, host.ChildFromPoint(POINT{10, 10}));

    // Show returns whether the visibility changed, so asking for the current state returns false.
    EXPECT_FALSE(a.Show(true));  // visible already
    EXPECT_TRUE(a.Show(false));
    EXPECT_FALSE(a.IsVisible());
    EXPECT_FALSE(a.Show(false));
    EXPECT_TRUE(a.Show(true));
    EXPECT_TRUE(a.IsVisible());

    Container::cWideString text;
    ::SetWindowTextW(a.GetHandle(), L"Hello");
    // GetText returns the length read, 5 for "Hello".
    EXPECT_EQ(5, a.GetText(text));
    EXPECT_TRUE(text.IsEqual(u"Hello"));
}

// ---- Dropped files.

// An in-memory drop of the names (wide, each NUL-terminated, a final NUL) at the point.
HGLOBAL MakeDrop(const std::vector<std::wstring>& names, POINT point)
{
    // Each name takes its length plus its NUL, and 2 more characters stay zero after the names, so
    // even an empty list ends in a double NUL. One name of 8 characters gives 2 + 9 = 11 wide
    // characters after the header.
    size_t chars = 2;  // the list ends with an empty name
    for (const std::wstring& name : names)
        chars += name.size() + 1;
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + chars * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(::GlobalLock(memory));
    // pFiles is the offset from the header's start to the name list, which follows the header
    // directly; fWide marks the names as wide characters.
    drop->pFiles = sizeof(DROPFILES);
    drop->pt = point;
    drop->fNC = FALSE;
    drop->fWide = TRUE;
    wchar_t* out = reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(drop) + sizeof(DROPFILES));
    for (const std::wstring& name : names) {
        std::memcpy(out, name.c_str(), (name.size() + 1) * sizeof(wchar_t));
        out += name.size() + 1;
    }
    ::GlobalUnlock(memory);
    return memory;
}

class cDropProbe : public cWindow
{
public:
    void OnDropFiles(const Container::cStringList& files, int32_t x, int32_t y) override
    {
        ++calls;
        for (int32_t i = 0; i < files.GetCount(); ++i)
            names.emplace_back(reinterpret_cast<const wchar_t*>(files[i].GetText()));
        point = POINT{x, y};
    }
    int calls = 0;
    std::vector<std::wstring> names;
    POINT point{};
};

using WindowDrop = UiTest::cUiTest;

TEST_F(WindowDrop, DroppedNamesInOrderWithThePoint)
{
    cDropProbe probe;
    ASSERT_TRUE(CreateChild(probe, host, 1, RECT{0, 0, 100, 100}));
    const std::vector<std::wstring> names = {L"C:\\a.png", L"C:\\folder\\b.jpg", L"D:\\c\\\xD55C.tif"};

    // The readers themselves: the list keeps what it held, the first name alone.
    HGLOBAL drop = MakeDrop(names, POINT{0, 0});
    Container::cStringList list;
    // The list already holds one entry, so the returned 4 is the new count, 1 + 3, and the third
    // dropped name sits at index 3.
    list.Append(u"before");
    EXPECT_EQ(4, Window::GetDroppedFileNames(static_cast<HDROP>(drop), list));
    EXPECT_TRUE(list[3].IsEqual(reinterpret_cast<const char16_t*>(names[2].c_str())));
    Container::cWideString first;
    // GetFirstDroppedFile reads only the first name of the same drop; this drop is only read here,
    // so the test frees it itself.
    EXPECT_TRUE(Window::GetFirstDroppedFile(static_cast<HDROP>(drop), first));
    EXPECT_TRUE(first.IsEqual(u"C:\\a.png"));
    ::GlobalFree(drop);

    // Through WM_DROPFILES, which finishes (frees) the drop.
    ::SendMessageW(probe.GetHandle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(names, POINT{12, 34})), 0);
    // WM_DROPFILES delivers the names in drop order, together with the point stored in the header.
    EXPECT_EQ(1, probe.calls);
    EXPECT_EQ(names, probe.names);
    EXPECT_EQ(12, probe.point.x);
    EXPECT_EQ(34, probe.point.y);

    // An empty drop makes no call.
    HGLOBAL empty = MakeDrop({}, POINT{1, 1});
    ::SendMessageW(probe.GetHandle(), WM_DROPFILES, reinterpret_cast<WPARAM>(empty), 0);
    // An empty drop leaves the count at 1, since OnDropFiles is not called.
    EXPECT_EQ(1, probe.calls);
}

// ---- Mouse wheel.

class cWheelTarget : public cWindow
{
public:
    // Records each delta and reports the wheel as handled.
    bool OnMouseWheel(uint32_t, int32_t delta, int32_t, int32_t) override
    {
        deltas.push_back(delta);
        return true;
    }
    // Lets the test choose which window counts as this control's open drop-down.
    HWND GetOpenDropDown() const override { return dropDown; }
    std::vector<int32_t> deltas;
    HWND dropDown = nullptr;
};

using WindowWheel = UiTest::cUiTest;

TEST_F(WindowWheel, TheWheelReachesTheChildUnderTheCursor)
{
    cWheelTarget left, right, list;
    ASSERT_TRUE(CreateChild(left, host, 1, RECT{0, 0, 100, 100}));
    ASSERT_TRUE(CreateChild(right, host, 2, RECT{100, 0, 200, 100}));
    ::SetForegroundWindow(Host());
    ::SetFocus(left.GetHandle());
    // The cursor is over right while focus stays on left, so cursor and focus point at different
    // children.
    ASSERT_TRUE(UiTest::SetCursorAt(right.GetHandle(), 50, 50));

    // The wheel delta sits in the high word of wParam as a signed 16-bit value, here -120.
    const WPARAM down = MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA));
    // The wheel goes to the child under the cursor, not the focused one, and RouteMouseWheel
    // reports that it delivered it.
    EXPECT_TRUE(Window::RouteMouseWheel(Host(), WM_MOUSEWHEEL, down, 0));
    EXPECT_TRUE(left.deltas.empty());
    ASSERT_EQ(1u, right.deltas.size());
    EXPECT_EQ(-WHEEL_DELTA, right.deltas[0]);
    // A message other than a wheel message is not routed.
    EXPECT_FALSE(Window::RouteMouseWheel(Host(), WM_MOUSEMOVE, 0, 0));

    // The focus window's open drop-down takes the wheel wherever the cursor is.
    ASSERT_TRUE(list.Create(WS_EX_NOACTIVATE, u"", WS_POPUP, 300, 300, 350, 400, Host(), nullptr, nullptr));
    list.Show(true);
    left.dropDown = list.GetHandle();
    ASSERT_EQ(left.GetHandle(), ::GetFocus());
    // When the focused control names a visible drop-down, the wheel goes there and right gets
    // nothing.
    EXPECT_TRUE(Window::RouteMouseWheel(Host(), WM_MOUSEWHEEL, down, 0));
    EXPECT_EQ(1u, list.deltas.size());
    EXPECT_EQ(1u, right.deltas.size());
    // Hidden, it is passed over.
    list.Hide();
    ASSERT_EQ(left.GetHandle(), ::GetFocus());
    // A hidden drop-down is skipped, and the wheel goes back to the child under the cursor.
    EXPECT_TRUE(Window::RouteMouseWheel(Host(), WM_MOUSEWHEEL, down, 0));
    EXPECT_EQ(1u, list.deltas.size());
    EXPECT_EQ(2u, right.deltas.size());
}

// ---- Menus.

class cMenuProbe : public cWindow
{
public:
    bool OnUpdateCommandUI(Window::cControlModifier& modifier) override
    {
        ids.push_back(modifier.GetId());
        // Each command id gets a different change: 101 disabled, 102 checked, 103 set as radio,
        // 104 radio cleared, 105 left as it is.
        switch (modifier.GetId()) {
        case 101:
            modifier.Enable(false);
            break;
        case 102:
            modifier.Check(true);
            break;
        case 103:
            modifier.SetRadio(true);
            break;
        case 104:
            modifier.SetRadio(false);
            break;
        default:
            break;
        }
        modifier.Show(false);  // menu items stay
        return true;
    }
    std::vector<int32_t> ids;
};

using WindowMenu = UiTest::cUiTest;

TEST_F(WindowMenu, UpdateMenuUIOncePerCommandItem)
{
    cMenuProbe probe;
    ASSERT_TRUE(probe.Create(0, u"", WS_CHILD, 0, 0, 10, 10, &host, nullptr, nullptr));
    HMENU menu = ::CreatePopupMenu();
    HMENU sub = ::CreatePopupMenu();
    ::AppendMenuW(sub, MF_STRING, 200, L"inner");
    ::AppendMenuW(menu, MF_STRING, 101, L"gray");
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, 102, L"check");
    ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"popup");
    ::AppendMenuW(menu, MF_STRING, 103, L"radio");
    ::AppendMenuW(menu, MF_STRING | MF_CHECKED, 104, L"cleared");
    ::AppendMenuW(menu, MF_STRING, 105, L"plain");

    ::SendMessageW(probe.GetHandle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, FALSE));
    // Only command items are asked, once each and in order; the separator, the popup entry and the
    // submenu's 200 are not.
    EXPECT_EQ((std::vector<int32_t>{101, 102, 103, 104, 105}), probe.ids);
    EXPECT_EQ(UINT(MF_GRAYED), ::GetMenuState(menu, 101, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_EQ(UINT(MF_CHECKED), ::GetMenuState(menu, 102, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(UINT(MF_CHECKED), ::GetMenuState(menu, 103, MF_BYCOMMAND) & MF_CHECKED);
    // Item 104 was appended checked; clearing its radio state also removes the check.
    EXPECT_EQ(0u, ::GetMenuState(menu, 104, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(0u, ::GetMenuState(menu, 105, MF_BYCOMMAND) & (MF_CHECKED | MF_GRAYED));
    // Show(false) hid nothing: all seven entries, the separator and popup included, are still
    // there.
    EXPECT_EQ(7, ::GetMenuItemCount(menu));
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    ::GetMenuItemInfoW(menu, 103, FALSE, &info);
    EXPECT_NE(0u, info.fType & MFT_RADIOCHECK);

    // The system menu gets default processing: no item is asked about.
    probe.ids.clear();
    ::SendMessageW(probe.GetHandle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, TRUE));
    EXPECT_TRUE(probe.ids.empty());
    ::DestroyMenu(menu);

    // An owning menu destroys its handle; a borrowing one leaves it.
    HMENU owned = ::CreatePopupMenu();
    HMENU borrowed = ::CreatePopupMenu();
    {
        // The second argument says whether the cMenu owns the handle. The owning one destroys it
        // at the end of the scope; the other leaves it for the test to destroy.
        Window::cMenu a(owned, true);
        Window::cMenu b(borrowed, false);
    }
    EXPECT_FALSE(::IsMenu(owned));
    EXPECT_TRUE(::IsMenu(borrowed));
    ::DestroyMenu(borrowed);
}

}  // namespace
