/*
 * Gives a control bar its docked behaviour: it reads the style bits, measures the space the
 * caption or gripper and margins take, reports sizes to the docking frame, lays out its child, and
 * routes messages and command updates to its children. AdjustClientRect is the shared measure.
 * GetMargins derives the size overhead from it, GetCurrentSize and GetLeastSize add that overhead,
 * and RecalcLayout places the child inside it.
 */
#include "skin/frame/ControlBar_win.h"

#include "painter/DC_win.h"
#include "skin/Skin_win.h"
#include "skin/frame/FloatingFrame_win.h"
#include "skin/frame/FrameWnd_win.h"
#include "window/CommonControl_win.h"

#include <algorithm>

namespace Window
{

namespace
{

// The caption strip's thickness: an item height and a line above and below.
int32_t CaptionThickness(const Skin::cSkin* skin)
{
    // This matches the strip GetBarParts lays out, item height plus 2, so the child starts where
    // the painted strip ends.
    return (skin != nullptr ? skin->GetItemHeight() : 0) + 2;
}

}  // namespace

cControlBar::~cControlBar()
{
    // The bar leaves the frame's rows before it goes away.
    if (frame != nullptr)
        frame->UndockBar(this);
}

const char16_t* cControlBar::GetClassName() const
{
    return u"ControlBar";
}

uint32_t cControlBar::GetBarStyle() const
{
    if (GetHandle() == nullptr)
        return 0;
    // Only the low word, the part of a window style Windows leaves to each control class, carries
    // the bar's own style bits.
    return static_cast<uint32_t>(::GetWindowLongPtrW(GetHandle(), GWL_STYLE)) & 0xFFFFu;
}

bool cControlBar::IsShownDocked() const
{
    return GetHandle() != nullptr && IsVisible() && !IsFloating();
}

cBarSize cControlBar::CalcSize(int32_t, int32_t, bool, bool, bool)
{
    // The offered extent and flags are ignored: the result is the docked size, raised to the
    // minimum in each dimension.
    return {std::max(dockedSize.width, minimumSize.width), std::max(dockedSize.height, minimumSize.height)};
}

void cControlBar::AdjustClientRect(cRect& rect) const
{
    const uint32_t style = GetBarStyle();
    const bool vertical = (style & BarStyle::Vertical) != 0;
    if ((style & BarStyle::Caption) != 0) {
        // The caption runs across the top, or down the left side of a bar lying horizontally.
        if ((style & BarStyle::SideCaption) != 0 && !vertical)
            rect.left += CaptionThickness(GetSkin());
        else
            rect.top += CaptionThickness(GetSkin());
    } else if ((style & BarStyle::Gripper) != 0) {
        // The gripper stands at the start of the bar's length.
        if (vertical)
            rect.top += gripperThickness;
        else
            rect.left += gripperThickness;
    }
    rect.left += marginLeft;
    rect.top += marginTop;
    rect.right -= marginRight;
    rect.bottom -= marginBottom;
}

cBarSize cControlBar::GetMargins() const
{
    // The caption strip or gripper and the four inner margins; a bar's own client rule (the
    // status bar's line at the top) is not part of its size.
    cRect rect(0, 0, 0, 0);
    // The qualified call uses this class's version even where a derived bar adjusts its client
    // rect further, which keeps such a rule out of the size.
    cControlBar::AdjustClientRect(rect);
    // From an empty rect, left collects the caption or gripper plus marginLeft, and right becomes
    // -marginRight. Example: side caption, item height 16, margins 2 and 3 give left 20 and right
    // -3, so width 23.
    return {rect.left - rect.right, rect.top - rect.bottom};
}

cBarSize cControlBar::GetCurrentSize(bool across, bool rowHasExpanded) const
{
    const cBarSize margins = GetMargins();
    if (expanded)
        return {dockedSize.width + margins.width, dockedSize.height + margins.height};
    // In a row with an expanded bar, a collapsed bar keeps its docked thickness but takes no
    // length. In a row of collapsed bars it takes its title width plus three item heights along
    // the row and no thickness. Example: title 60 wide and item height 16 give 108.
    int32_t along = 0;
    int32_t thickness = 0;
    if (!rowHasExpanded) {
        // A row of collapsed bars shows their titles one after another.
        Container::cWideString title;
        GetText(title);
        int32_t textWidth = 0;
        if (title.GetLength() > 0 && GetHandle() != nullptr) {
            const GDI::cTextMeasure measure(GetHandle(), GetSkin() != nullptr ? GetSkin()->GetNormalFont() : nullptr);
            textWidth = measure.TextWidth(title.GetBuffer(), title.GetLength(), DT_SINGLELINE | DT_NOPREFIX);
        }
        along = textWidth + 3 * (GetSkin() != nullptr ? GetSkin()->GetItemHeight() : 0);
    } else {
        thickness = across ? dockedSize.height : dockedSize.width;
    }
    if (across)
        return {along + margins.width, thickness + margins.height};
    return {thickness + margins.width, along + margins.height};
}

cBarSize cControlBar::GetLeastSize() const
{
    const cBarSize margins = GetMargins();
    return {minimumSize.width + margins.width, minimumSize.height + margins.height};
}

bool cControlBar::PreTranslateMessage(MSG* message)
{
    // The first visible child that handles the message ends the search.
    for (HWND child = ::GetWindow(GetHandle(), GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        cWindow* object = FromHandle(child);
        if (object != nullptr && object->IsVisible() && object->PreTranslateMessage(message))
            return true;
    }
    return false;
}

bool cControlBar::OnUpdateCommandUI(cControlModifier& modifier)
{
    for (HWND child = ::GetWindow(GetHandle(), GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        cWindow* object = FromHandle(child);
        // Common controls are skipped, so only other child windows take part in command UI
        // updates.
        if (object == nullptr || !object->IsVisible() || dynamic_cast<cCommonControl*>(object) != nullptr)
            continue;
        if (object->OnUpdateCommandUI(modifier))
            return true;
    }
    return false;
}

void cControlBar::RecalcLayout()
{
    // Only a FillChild bar does layout, and only for its first child, which fills the client part
    // with sizes never below zero.
    if (GetHandle() == nullptr || (GetBarStyle() & BarStyle::FillChild) == 0)
        return;
    const HWND child = ::GetWindow(GetHandle(), GW_CHILD);
    if (child == nullptr)
        return;
    RECT client;
    ::GetClientRect(GetHandle(), &client);
    cRect part(client.left, client.top, client.right, client.bottom);
    AdjustClientRect(part);
    ::MoveWindow(child, part.left, part.top, std::max(0, part.GetWidth()), std::max(0, part.GetHeight()), TRUE);
}

int32_t cControlBar::OnCreate(CREATESTRUCTW* create)
{
    const int32_t result = cWindow::OnCreate(create);
    if (result >= 0 && create != nullptr)
        visibilityBits = (create->style & WS_VISIBLE) != 0 ? 0xFFFFFFFFu : 0u;
    return result;
}

void cControlBar::OnSize(int32_t type, int32_t width, int32_t height)
{
    cWindow::OnSize(type, width, height);
    RecalcLayout();
}

void cControlBar::OnDestroy()
{
    if (frame != nullptr)
        frame->UndockBar(this);
    cWindow::OnDestroy();
}

cWindow* cControlBar::GetCommandTarget() const
{
    return frame;
}

}  // namespace Window
