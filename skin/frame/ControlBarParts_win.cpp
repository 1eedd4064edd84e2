// A control bar's parts, mouse handling, floating, focus and paint.
#include "skin/frame/ControlBar_win.h"

#include "base/ToolkitGlobals.h"
#include "base/WinApp.h"
#include "painter/PictureDC_win.h"
#include "skin/BarCaption.h"
#include "skin/Glyphs.h"
#include "skin/Skin_win.h"
#include "skin/frame/FloatingFrame_win.h"
#include "skin/frame/FrameWnd_win.h"

#include <algorithm>

namespace Window
{

namespace
{

// The window styles of a floating frame: a full overlapped frame, or a thin tool popup.
uint32_t FloatingStyle(uint32_t barStyle)
{
    // FullCaption bars get an overlapped frame with title bar and sizing border; other bars get a
    // popup with a dialog frame.
    return (barStyle & BarStyle::FullCaption) != 0 ? (WS_POPUP | WS_CLIPCHILDREN | WS_OVERLAPPEDWINDOW)
                                                   : (WS_POPUPWINDOW | WS_CLIPCHILDREN | WS_DLGFRAME);
}

}  // namespace

cControlBar::cControlBar() = default;

cBarParts cControlBar::GetParts() const
{
    // Without a window the rectangle stays zero, so every part is computed for a 0 x 0 bar.
    RECT client{};
    if (GetHandle() != nullptr)
        ::GetClientRect(GetHandle(), &client);
    cBarShape shape;
    shape.width = client.right;
    shape.height = client.bottom;
    shape.style = GetBarStyle();
    // Without a skin the item height is 0, so the caption strip is 2 pixels thick and its buttons
    // have side 0.
    shape.itemHeight = GetSkin() != nullptr ? GetSkin()->GetItemHeight() : 0;
    shape.gripperThickness = gripperThickness;
    shape.marginLeft = marginLeft;
    shape.marginTop = marginTop;
    shape.marginRight = marginRight;
    shape.marginBottom = marginBottom;
    return GetBarParts(shape);
}

int32_t cControlBar::HitTest(int32_t x, int32_t y) const
{
    RECT client{};
    if (GetHandle() != nullptr)
        ::GetClientRect(GetHandle(), &client);
    return HitTestBarParts(GetParts(), client.right, client.bottom, x, y);
}

bool cControlBar::IsFloating() const
{
    // Having a floating frame object is not enough: the bar counts as floating only while its
    // window is a child of that frame's window.
    return floatingFrame != nullptr && floatingFrame->GetHandle() != nullptr && GetHandle() != nullptr &&
           ::GetParent(GetHandle()) == floatingFrame->GetHandle();
}

void cControlBar::Float(const cRect* rect)
{
    if (GetHandle() == nullptr)
        return;
    // The floating frame object is made once and reused. Its window is created the first time and
    // only moved afterwards.
    if (floatingFrame == nullptr)
        floatingFrame = std::make_unique<cFloatingFrame>();
    floatingFrame->AttachBar(this);
    const uint32_t style = FloatingStyle(GetBarStyle());
    cRect place;
    if (rect != nullptr) {
        place = *rect;
    } else {
        // Where the bar is now, at its docked size, with the floating frame's parts around it.
        RECT window{};
        ::GetWindowRect(GetHandle(), &window);
        const cBarSize margins = GetMargins();
        // The docked size plus caption and margins gives the bar's window size. AdjustWindowRectEx
        // then adds the floating style's borders and title, so the bar's client area keeps that
        // size.
        RECT r{window.left, window.top, window.left + dockedSize.width + margins.width,
               window.top + dockedSize.height + margins.height};
        ::AdjustWindowRectEx(&r, style, FALSE, 0);
        place = ToRect(r);
    }
    // An owned popup stays above its owner, so the docking frame owns it when there is one;
    // otherwise the bar's current parent does.
    const HWND owner = frame != nullptr ? frame->GetHandle() : ::GetParent(GetHandle());
    if (floatingFrame->GetHandle() == nullptr) {
        if (!floatingFrame->Create(0, u"Tool Window", style, place.left, place.top, place.right, place.bottom, owner,
                                   nullptr, nullptr))
            return;
    } else {
        ::SetWindowPos(floatingFrame->GetHandle(), nullptr, place.left, place.top, place.GetWidth(),
                       place.GetHeight(), SWP_NOACTIVATE | SWP_NOZORDER);
    }
    // After reparenting, the bar is sized to the host's whole client area.
    const HWND host = floatingFrame->GetHandle();
    ::SetParent(GetHandle(), host);
    RECT client{};
    ::GetClientRect(host, &client);
    ::MoveWindow(GetHandle(), 0, 0, client.right, client.bottom, TRUE);
    Container::cWideString title;
    GetText(title);
    floatingFrame->SetTextQuiet(title.GetLength() > 0 ? title.GetBuffer() : u"");
    floatingFrame->Show(true);
}

void cControlBar::OnSecondButton()
{
}

// ---- Mouse.

void cControlBar::OnLButtonDown(uint32_t, int32_t x, int32_t y)
{
    // The pressed part is kept for the release and drag checks. Capture keeps mouse messages
    // coming to the bar while the button is down, even outside it.
    pressedHit = HitTest(x, y);
    pressPoint = {x, y};
    lastPoint = pressPoint;
    moved = false;
    dragging = true;
    ::SetCapture(GetHandle());
}

void cControlBar::OnMouseMove(uint32_t keys, int32_t x, int32_t y)
{
    // Moves without our press, or after capture went to another window, get the default handling.
    if (!dragging || ::GetCapture() != GetHandle()) {
        cWindow::OnMouseMove(keys, x, y);
        return;
    }
    lastPoint = {x, y};
    const bool draggable = pressedHit == BarHit::Caption || pressedHit == BarHit::Client;
    // Only a docked bar with a frame, pressed on its caption, gripper or client, can float.
    // Example: pressed at (10, 5), a move to (31, 5) gives dx 21, over 20, so the bar pulls out;
    // (30, 5) does not.
    if (!draggable || IsFloating() || frame == nullptr || !PullsBarOut(x - pressPoint.x, y - pressPoint.y))
        return;
    // Pulled out: the bar leaves its row and floats, and its floating frame carries on the drag.
    moved = true;
    dragging = false;
    // The cursor is converted to screen coordinates before undocking and floating move and
    // reparent the bar, which changes its client origin.
    POINT cursor{x, y};
    ::ClientToScreen(GetHandle(), &cursor);
    // Row and side are read before UndockBar takes the bar out of its row. With no row found,
    // dock-back falls to row 0 on side Left.
    const int32_t row = frame->FindBarRow(this);
    const int32_t side = row >= 0 ? frame->dockBars[static_cast<size_t>(row)]->side : DockSide::Left;
    ::ReleaseCapture();
    frame->UndockBar(this);
    Float(nullptr);
    if (IsFloating()) {
        floatingFrame->dockBackRow = std::max(0, row);
        floatingFrame->dockBackSide = side;
        floatingFrame->BeginMove(cursor.x, cursor.y);
    }
}

void cControlBar::OnLButtonUp(uint32_t keys, int32_t x, int32_t y)
{
    if (!dragging) {
        cWindow::OnLButtonUp(keys, x, y);
        return;
    }
    dragging = false;
    if (::GetCapture() == GetHandle())
        ::ReleaseCapture();
    const int32_t hit = HitTest(x, y);
    // A click counts only when released on the same part it was pressed on; releasing off a button
    // cancels it.
    if (hit != pressedHit)
        return;
    switch (hit) {
    case BarHit::CaptionButton:
        // Collapsing applies only while docked; the frame then lays out the rows for the bar's new
        // size.
        if (!IsFloating()) {
            expanded = !expanded;
            Invalidate(false);
            if (frame != nullptr)
                frame->RecalcLayout();
        }
        break;
    case BarHit::SecondButton:
        OnSecondButton();
        break;
    case BarHit::CloseButton:
        // The frame's command for the bar's id hides it.
        if (!IsFloating() && frame != nullptr && frame->GetHandle() != nullptr)
            ::SendMessageW(frame->GetHandle(), WM_COMMAND,
                           MAKEWPARAM(static_cast<WORD>(::GetDlgCtrlID(GetHandle())), 0),
                           reinterpret_cast<LPARAM>(GetHandle()));
        break;
    default:
        break;
    }
}

void cControlBar::OnLButtonDblClk(uint32_t keys, int32_t x, int32_t y)
{
    const int32_t hit = HitTest(x, y);
    // Double-clicking a docked bar's caption, gripper or client toggles it. The bar lays out its
    // own child first, then the frame lays out the rows.
    if ((hit == BarHit::Caption || hit == BarHit::Client) && !IsFloating()) {
        expanded = !expanded;
        RecalcLayout();
        Invalidate(false);
        if (frame != nullptr)
            frame->RecalcLayout();
        return;
    }
    cWindow::OnLButtonDblClk(keys, x, y);
}

// ---- Focus.

void cControlBar::SetCaptionActive(bool active)
{
    if (captionActive == active)
        return;
    captionActive = active;
    if (GetHandle() != nullptr)
        Invalidate(false);
}

void cControlBar::OnSetFocus(cWindow* previous)
{
    cWindow::OnSetFocus(previous);
    // OnChildSetFocus records focusChild. IsWindow and IsChild make sure the child still exists
    // and still belongs to the bar.
    SetCaptionActive(true);
    // The child that had the focus last gets it back.
    if (focusChild != nullptr && ::IsWindow(focusChild) && ::IsChild(GetHandle(), focusChild))
        ::SetFocus(focusChild);
}

void cControlBar::OnKillFocus(cWindow* next)
{
    // Focus moving to one of the bar's own children keeps the caption active; only leaving the bar
    // dims it.
    if (next == nullptr || next->GetHandle() == nullptr || !::IsChild(GetHandle(), next->GetHandle()))
        SetCaptionActive(false);
    cWindow::OnKillFocus(next);
}

void cControlBar::OnChildSetFocus(cWindow* child, cWindow* previous)
{
    if (child != nullptr)
        focusChild = child->GetHandle();
    SetCaptionActive(true);
    cWindow::OnChildSetFocus(child, previous);
}

void cControlBar::OnChildKillFocus(cWindow* child, cWindow* next)
{
    // When the next window is unknown, the window that now has the focus decides.
    const HWND to = next != nullptr ? next->GetHandle() : ::GetFocus();
    if (to == nullptr || (to != GetHandle() && !::IsChild(GetHandle(), to)))
        SetCaptionActive(false);
    cWindow::OnChildKillFocus(child, next);
}

void cControlBar::OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags)
{
    // Enter and Esc leave the bar for the main window; without one nothing happens.
    if (key == VK_RETURN || key == VK_ESCAPE) {
        const Application::cWinApp* application = GetToolkitGlobals().application;
        const HWND main = application != nullptr ? application->GetMainWindowHandle() : nullptr;
        if (main != nullptr && ::IsWindow(main))
            ::SetFocus(main);
        return;
    }
    cWindow::OnKeyDown(key, repeat, flags);
}

// ---- Paint.

bool cControlBar::OnEraseBkgnd(GDI::cDC&)
{
    // RenderClient fills every pixel with the face colour, so erasing first would only paint the
    // background twice.
    return true;
}

bool cControlBar::OnPaint()
{
    // When nothing was rendered, BeginPaint and EndPaint still validate the update region, so
    // WM_PAINT is not sent again for it.
    if (!PaintRendered()) {
        PAINTSTRUCT paint;
        ::BeginPaint(GetHandle(), &paint);
        ::EndPaint(GetHandle(), &paint);
    }
    return true;
}

bool cControlBar::RenderClient(GDI::cPictureDC& target)
{
    Skin::cSkin* skin = GetSkin();
    if (skin == nullptr)
        return false;
    const Painter::cPicture& buffer = target.GetBuffer();
    target.FillRect(cRect(0, 0, buffer.GetWidth(), buffer.GetHeight()), skin->Color(Skin::cColorSet::Face));
    const cBarParts parts = GetParts();
    if (parts.caption.IsEmpty())
        return true;
    Container::cWideString title;
    GetText(title);
    Skin::cBarCaption caption;
    caption.rect = parts.caption;
    caption.title = title.GetLength() > 0 ? title.GetBuffer() : u"";
    // The caption runs down the side of a horizontal bar with the side-caption style.
    caption.vertical = (GetBarStyle() & (BarStyle::SideCaption | BarStyle::Vertical)) == BarStyle::SideCaption;
    caption.active = captionActive;
    caption.showTitle = true;
    caption.hasButton = !parts.captionButton.IsEmpty();
    caption.buttonRect = parts.captionButton;
    caption.expanded = expanded;
    skin->DrawBarCaption(target, caption);
    const uint32_t glyphColour = skin->Color(Skin::cColorSet::FaceText);
    if (!parts.captionButton.IsEmpty()) {
        // An expanded bar shows an arrow pointing left on a side caption or up on a top one; a
        // collapsed bar points right or down.
        const int32_t arrow = expanded ? (caption.vertical ? Skin::GlyphArrowLeft : Skin::GlyphArrowUp)
                                       : (caption.vertical ? Skin::GlyphArrowRight : Skin::GlyphArrowDown);
        skin->DrawGlyphDC(target, parts.captionButton, arrow, glyphColour);
    }
    if (!parts.closeButton.IsEmpty())
        skin->DrawGlyphDC(target, parts.closeButton, Skin::GlyphClose, glyphColour);
    return true;
}

}  // namespace Window
