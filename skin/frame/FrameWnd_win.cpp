/*
 * Docks control bars in an ordered list of rows, dockBars, and lays them out inside the client
 * area. RecalcLayout places each row that has a shown bar against what earlier rows leave, and
 * stores the remainder in layoutRect for the floating frame's dock test. Splitter bands are
 * rebuilt from a client-coordinate description of the rows at every hit test and paint. Pressing a
 * band either toggles a row's collapse or starts a capture drag that resizes a row or a bar. The
 * docking calls first remove the bar from every row, then insert it and lay the frame out again.
 * Keys pass in turn through popups, accelerators and bars; commands reach docked bars first and
 * then toggle a bar's visibility. The frame also answers DDE initiate requests for the
 * application's file title with the topic "system", and acknowledges execute requests.
 */
#include "skin/frame/FrameWnd_win.h"

#include "base/Path.h"
#include "base/ToolkitGlobals.h"
#include "base/WinApp.h"
#include "painter/DC_win.h"
#include "painter/PictureDC_win.h"
#include "skin/Skin_win.h"
#include "window/Accelerators_win.h"

#include <dde.h>
#include <ddeml.h>

#include <algorithm>

namespace Window
{

namespace
{

uint32_t StyleOf(HWND window)
{
    // Truncates the style to 32 bits; only the WS_* style bits are tested.
    return static_cast<uint32_t>(::GetWindowLongPtrW(window, GWL_STYLE));
}

// The text of a menu item by its command id, at most 256 characters.
Container::cWideString ReadItemText(HMENU menu, UINT id)
{
    // Empty when the menu is null or the item cannot be read. FALSE makes GetMenuItemInfoW look
    // the item up by command id, not by position.
    Container::cWideString text;
    if (menu == nullptr)
        return text;
    wchar_t buffer[257] = {};
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STRING;
    info.dwTypeData = buffer;
    // Gives the call room for 256 characters plus the terminator; the explicit zero below keeps
    // the text terminated even if the item text is longer.
    info.cch = static_cast<UINT>(sizeof(buffer) / sizeof(buffer[0]));
    if (::GetMenuItemInfoW(menu, id, FALSE, &info) && info.dwTypeData != nullptr) {
        buffer[256] = 0;
        text.Assign(Container::FromWin32(buffer));
    }
    return text;
}

}  // namespace

cFrameWnd::~cFrameWnd()
{
    // The hint is a popup owned by this frame, so it is destroyed with it.
    if (dockHint.GetHandle() != nullptr)
        ::DestroyWindow(dockHint.GetHandle());
    // The bars outlive their rows; they must not reach back into a frame that is gone.
    for (size_t r = 0; r < dockBars.Count(); ++r)
        for (cControlBar* bar : dockBars[r]->bars)
            bar->frame = nullptr;
}

// ---- Layout.

void cFrameWnd::GetUsableClientRect(cRect& rect) const
{
    RECT client = {0, 0, 0, 0};
    // Without a window the rectangle stays empty at (0,0,0,0).
    if (GetHandle() != nullptr)
        ::GetClientRect(GetHandle(), &client);
    rect = ToRect(client);
}

void cFrameWnd::RecalcLayout()
{
    // Hidden because its position was computed against the old layout.
    if (dockHint.GetHandle() != nullptr)
        dockHint.Hide();
    const Skin::cSkin* skin = GetSkin();
    if (GetHandle() == nullptr || skin == nullptr)
        return;
    cRect layout;
    GetUsableClientRect(layout);
    // Rows are placed in list order, each taking its rectangle from the remaining layout
    // rectangle. Rows without a shown bar keep their old rect and take no room.
    for (size_t r = 0; r < dockBars.Count(); ++r) {
        cDockBar* row = dockBars[r];
        if (!row->HasShownBar())
            continue;
        const cBarSize size = row->GetRowSize(*skin);
        row->rect = PlaceDockRow(row->side, size.width, size.height, row->ShowsSplitter(), skin->splitterWidth,
                                 skin->splitterHeight, layout);
        row->LayOut(*skin);
    }
    // Whatever the rows left, which FloatingFrame's DescribeFrame passes to the dock-target test.
    layoutRect = layout;
    ::RedrawWindow(GetHandle(), nullptr, nullptr, RDW_FRAME | RDW_ALLCHILDREN | RDW_INVALIDATE);
}

void cFrameWnd::OnSize(int32_t type, int32_t width, int32_t height)
{
    cWindow::OnSize(type, width, height);
    // A minimized window reports a zero client size, so no layout is done for it.
    if (type != SIZE_MINIMIZED)
        RecalcLayout();
}

// ---- Messages before dispatch.

bool cFrameWnd::PreTranslateMessage(MSG* message)
{
    // Returns true when some window or bar consumed the message. The order is: popups above the
    // focus, the focused window, the mouse wheel, system keys to the bars, accelerators, popups
    // above the message's window, and finally the bars.
    if (message == nullptr)
        return false;
    const HWND focus = ::GetFocus();
    if (message->hwnd != nullptr && focus != nullptr) {
        cWindow* focused = FromHandle(focus);
        // Applies only when the focus is on some other visible window, such as a bar's control or
        // a popup.
        if (focused != nullptr && focused != this && focused->IsVisible()) {
            // Popups above the focus window see its keys first; a focused popup keeps them.
            for (HWND ancestor = ::GetParent(focus); ancestor != nullptr && ancestor != GetHandle();
                 ancestor = ::GetParent(ancestor)) {
                cWindow* object = FromHandle(ancestor);
                if (object != nullptr && object != this && object->IsVisible() && (StyleOf(ancestor) & WS_POPUP) != 0 &&
                    object->PreTranslateMessage(message))
                    return true;
            }
            if (focused->PreTranslateMessage(message))
                return true;
            // A focused popup keeps its keys: the frame's accelerators and bars never see them.
            if ((StyleOf(focus) & WS_POPUP) != 0)
                return false;
        }
    }
    if (RouteMouseWheel(GetHandle(), message->message, message->wParam, message->lParam))
        return true;
    const auto offerToBars = [this, message]() {
        for (size_t r = 0; r < dockBars.Count(); ++r)
            if (dockBars[r]->HasShownBar() && dockBars[r]->OfferMessage(message))
                return true;
        return false;
    };
    // F10 opens the menu bar; other system keys may belong to a bar's controls.
    if (message->message == WM_SYSKEYDOWN && message->wParam != VK_F10 && offerToBars())
        return true;
    if (acceleratorHandle.Get() != nullptr && ::TranslateAcceleratorW(GetHandle(), acceleratorHandle.Get(), message) != 0)
        return true;
    if (message->hwnd != nullptr) {
        // Walks up from the message's window. The walk stops at the first hidden ancestor, and the
        // first visible popup ancestor gets exactly one chance.
        for (HWND ancestor = ::GetParent(message->hwnd); ancestor != nullptr && ancestor != GetHandle();
             ancestor = ::GetParent(ancestor)) {
            const uint32_t style = StyleOf(ancestor);
            if ((style & WS_VISIBLE) == 0)
                break;
            if ((style & WS_POPUP) != 0) {
                cWindow* object = FromHandle(ancestor);
                if (object != nullptr && object != this && object->PreTranslateMessage(message))
                    return true;
                break;
            }
        }
    }
    return offerToBars();
}

// ---- Owner-drawn menu items.

bool cFrameWnd::OnMeasureItem(int32_t id, MEASUREITEMSTRUCT* measure)
{
    // Id 0 marks a menu item; others go to the base class.
    if (id != 0 || measure == nullptr || measure->CtlType != ODT_MENU)
        return cWindow::OnMeasureItem(id, measure);
    const Container::cWideString text = ReadItemText(::GetMenu(GetHandle()), measure->itemID);
    const GDI::cTextMeasure textMeasure(GetHandle(), nullptr);
    // A null buffer is replaced with an empty literal, so the measurement always gets a valid
    // pointer.
    const int32_t width = textMeasure.TextWidth(text.GetBuffer() != nullptr ? text.GetBuffer() : u"", text.GetLength(),
                                                DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER, cRect(0, 0, 1000, 1000));
    // A measure without a usable device context falls back to a width of 1000.
    measure->itemWidth = static_cast<UINT>(MenuItemWidth(textMeasure.IsValid() ? width : 1000));
    return true;
}

void cFrameWnd::OnDrawItem(int32_t id, DRAWITEMSTRUCT* draw)
{
    if (id != 0 || draw == nullptr || draw->CtlType != ODT_MENU || GetSkin() == nullptr) {
        cWindow::OnDrawItem(id, draw);
        return;
    }
    const Skin::cSkin& skin = *GetSkin();
    const bool selected = (draw->itemState & ODS_SELECTED) != 0;
    GDI::cDC dc(draw->hDC, false);
    const cRect item(draw->rcItem.left, draw->rcItem.top, draw->rcItem.right, draw->rcItem.bottom);
    dc.FillRect(item, skin.Color(selected ? Skin::cColorSet::SelectedBack : Skin::cColorSet::Face));
    // The previous colour and background mode are restored at the end, since the device context
    // belongs to the menu.
    const uint32_t previousColour =
        dc.SetTextColor(skin.Color(selected ? Skin::cColorSet::SelectedText : Skin::cColorSet::FaceText));
    const int previousMode = ::SetBkMode(draw->hDC, TRANSPARENT);

    const Container::cWideString text = ReadItemText(reinterpret_cast<HMENU>(draw->hwndItem), draw->itemID);
    // Splits the text at a tab into a left label and a right-aligned part. max guards a negative
    // length from reaching the size_t cast.
    const cItemTextParts parts = SplitItemText(text.GetBuffer(), static_cast<size_t>(std::max(0, text.GetLength())));
    RECT textRect = {item.left + kItemTextIndent, item.top, item.right, item.bottom};
    const UINT format = DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;
    if (text.GetLength() > 0) {
        ::DrawTextW(draw->hDC, Container::ToWin32(text.GetBuffer()), static_cast<int>(parts.leftLength), &textRect, format);
        // The right part is drawn in the same rectangle, aligned to its right edge.
        if (parts.hasTab && parts.rightLength > 0)
            ::DrawTextW(draw->hDC, Container::ToWin32(text.GetBuffer() + parts.rightStart), static_cast<int>(parts.rightLength),
                        &textRect, format | DT_RIGHT);
    }
    ::SetBkMode(draw->hDC, previousMode);
    dc.SetTextColor(previousColour);
}

// ---- Commands.

bool cFrameWnd::OnCommand(int32_t id, int32_t code, cWindow* sender)
{
    // Docked, shown bars get the command first. Only if none takes it does an id equal to a bar's
    // control id toggle that bar.
    for (size_t r = 0; r < dockBars.Count(); ++r)
        for (cControlBar* bar : dockBars[r]->bars)
            if (bar->IsShownDocked() && bar->OnCommand(id, code, sender))
                return true;
    for (size_t r = 0; r < dockBars.Count(); ++r) {
        for (cControlBar* bar : dockBars[r]->bars) {
            if (bar->GetHandle() == nullptr || ::GetDlgCtrlID(bar->GetHandle()) != id)
                continue;
            // Flips this frame's bit; for example, with a mask of 0x2, bits of 0x3 become 0x1 and
            // the bar is hidden.
            bar->visibilityBits ^= visibilityMask;
            const bool show = (bar->visibilityBits & visibilityMask) != 0;
            bar->Show(show);
            RecalcLayout();
            if (show)
                ::SetFocus(bar->GetHandle());
            return true;
        }
    }
    return false;
}

bool cFrameWnd::OnUpdateCommandUI(cControlModifier& modifier)
{
    for (size_t r = 0; r < dockBars.Count(); ++r)
        for (cControlBar* bar : dockBars[r]->bars)
            if (bar->IsShownDocked() && bar->OnUpdateCommandUI(modifier))
                return true;
    for (size_t r = 0; r < dockBars.Count(); ++r) {
        for (cControlBar* bar : dockBars[r]->bars) {
            if (bar->GetHandle() == nullptr || ::GetDlgCtrlID(bar->GetHandle()) != modifier.GetId())
                continue;
            // The check mark mirrors the same bit that OnCommand toggles; the item is always
            // enabled.
            modifier.Check((bar->visibilityBits & visibilityMask) != 0);
            modifier.Enable(true);
            return true;
        }
    }
    return false;
}

// ---- Creation and painting.

int32_t cFrameWnd::OnCreate(CREATESTRUCTW* create)
{
    const int32_t result = cWindow::OnCreate(create);
    // A failed base creation makes this creation fail too, by returning -1.
    if (result < 0)
        return -1;
    // The hint stays hidden until a bar is dragged; a frame without one simply shows no hint.
    if (dockHint.Create(WS_EX_TRANSPARENT, u"Dock Hint", WS_POPUP, 0, 0, 0, 0, GetHandle(), nullptr, nullptr)) {
        // WS_EX_TRANSPARENT lets the mouse pass through the hint. The layered style with LWA_ALPHA
        // draws it at 180 of 255 opacity; the colour key is ignored under LWA_ALPHA.
        const HWND hint = dockHint.GetHandle();
        ::SetWindowLongPtrW(hint, GWL_EXSTYLE, ::GetWindowLongPtrW(hint, GWL_EXSTYLE) | WS_EX_LAYERED);
        ::SetLayeredWindowAttributes(hint, RGB(255, 255, 255), 180, LWA_ALPHA);
    }
    return result;
}

bool cFrameWnd::OnEraseBkgnd(GDI::cDC&)
{
    // Nothing is erased, since RenderClient fills the whole client area itself.
    return true;
}

bool cFrameWnd::OnPaint()
{
    // When nothing was rendered, the empty BeginPaint/EndPaint still validates the update region,
    // so WM_PAINT is not sent again for it.
    if (!PaintRendered()) {
        PAINTSTRUCT paint;
        ::BeginPaint(GetHandle(), &paint);
        ::EndPaint(GetHandle(), &paint);
    }
    return true;
}

bool cFrameWnd::RenderClient(GDI::cPictureDC& target)
{
    if (GetSkin() == nullptr)
        return false;
    Skin::cSkin& skin = *GetSkin();
    const Painter::cPicture& buffer = target.GetBuffer();
    // Painted in layers: the face colour, then each shown row's background, then the splitters on
    // top.
    target.FillRect(cRect(0, 0, buffer.GetWidth(), buffer.GetHeight()), skin.Color(Skin::cColorSet::Face));
    for (size_t r = 0; r < dockBars.Count(); ++r)
        if (dockBars[r]->HasShownBar())
            skin.DrawFrameBack(target, dockBars[r]->rect);
    for (const cSplitterBand& band : GetSplitterBands()) {
        const bool vertical = band.kind == SplitterKind::ResizeWidth;
        // Row splitters get 2 * kCollapseHalf as the last argument, bar splitters zero.
        skin.DrawSplitter(target, band.rect, vertical, band.rowSplitter ? 2 * kCollapseHalf : 0);
    }
    return true;
}

// ---- Splitters.

std::vector<cBandRow> cFrameWnd::DescribeRows() const
{
    // One entry per row, in the same order as dockBars, so band row indices can be used directly
    // on dockBars.
    std::vector<cBandRow> rows(dockBars.Count());
    for (size_t r = 0; r < dockBars.Count(); ++r) {
        const cDockBar* row = dockBars[r];
        cBandRow& entry = rows[r];
        entry.side = row->side;
        entry.rect = row->rect;
        entry.shown = row->HasShownBar();
        entry.splitter = row->ShowsSplitter();
        entry.bars.resize(row->bars.size());
        for (size_t i = 0; i < row->bars.size(); ++i) {
            const cControlBar* bar = row->bars[i];
            cBandBar& b = entry.bars[i];
            // A collapsed row's bars take no room and have no bands between them.
            b.shown = row->collapsed == 0 && bar->IsShownDocked();
            if (!b.shown)
                continue;
            b.expanded = bar->expanded;
            b.style = bar->GetBarStyle();
            // Bar rectangles are read from the live windows and mapped into this frame's client
            // coordinates.
            RECT w;
            ::GetWindowRect(bar->GetHandle(), &w);
            ::MapWindowPoints(nullptr, GetHandle(), reinterpret_cast<POINT*>(&w), 2);
            b.rect = ToRect(w);
        }
    }
    return rows;
}

std::vector<cSplitterBand> cFrameWnd::GetSplitterBands() const
{
    const Skin::cSkin* skin = GetSkin();
    if (skin == nullptr)
        return {};
    // Rebuilt on every call, so hit testing and painting always see the current layout.
    return BuildSplitterBands(DescribeRows(), skin->splitterWidth, skin->splitterHeight, skin->dockGapX,
                              skin->dockGapY);
}

cSplitterHit cFrameWnd::HitTestSplitter(int32_t x, int32_t y) const
{
    return HitTestSplitterBands(GetSplitterBands(), x, y);
}

cControlBar* cFrameWnd::BarAt(int32_t row, int32_t bar) const
{
    if (row < 0 || static_cast<size_t>(row) >= dockBars.Count())
        return nullptr;
    const std::vector<cControlBar*>& bars = dockBars[static_cast<size_t>(row)]->bars;
    if (bar < 0 || static_cast<size_t>(bar) >= bars.size())
        return nullptr;
    return bars[static_cast<size_t>(bar)];
}

bool cFrameWnd::OnSetCursor(cWindow* window, int32_t hit, int32_t message)
{
    if (window != this || hit != HTCLIENT)
        return cWindow::OnSetCursor(window, hit, message);
    POINT point;
    ::GetCursorPos(&point);
    ::ScreenToClient(GetHandle(), &point);
    // Indexed by the hit kind; any value outside 0..4 falls back to the arrow cursor.
    const LPCWSTR shapes[] = {IDC_ARROW, IDC_SIZEWE, IDC_HAND, IDC_SIZENS, IDC_HAND};
    const int32_t kind = HitTestSplitter(point.x, point.y).kind;
    ::SetCursor(::LoadCursorW(nullptr, shapes[kind >= 0 && kind <= 4 ? kind : 0]));
    return true;
}

void cFrameWnd::OnLButtonDown(uint32_t keys, int32_t x, int32_t y)
{
    const cSplitterHit hit = HitTestSplitter(x, y);
    // The size_t cast makes a negative row index count as out of range as well.
    if (hit.kind == SplitterKind::None || static_cast<size_t>(hit.row) >= dockBars.Count()) {
        cWindow::OnLButtonDown(keys, x, y);
        return;
    }
    cDockBar* row = dockBars[static_cast<size_t>(hit.row)];
    if (hit.kind == SplitterKind::CollapseDown || hit.kind == SplitterKind::CollapseAcross) {
        // Collapse toggles between 0 and 2 and lays the frame out again; it starts no drag.
        row->collapsed = row->collapsed != 0 ? 0 : 2;
        RecalcLayout();
        return;
    }
    m_pressed = hit;
    m_dragging = true;
    m_moved = false;
    m_pressPoint = {x, y};
    m_lastPoint = m_pressPoint;
    ::SetCapture(GetHandle());
    // A bar index past the row's bars (a negative one included, through the cast) marks the row's
    // own band. The row is expanded and its size recorded; otherwise the pressed bar's window size
    // is recorded.
    if (static_cast<size_t>(hit.bar) >= row->bars.size()) {
        row->collapsed = 0;
        m_pressedSize = row->size;
    } else {
        RECT w;
        ::GetWindowRect(row->bars[static_cast<size_t>(hit.bar)]->GetHandle(), &w);
        m_pressedSize = {w.right - w.left, w.bottom - w.top};
    }
}

void cFrameWnd::OnMouseMove(uint32_t keys, int32_t x, int32_t y)
{
    if (!m_dragging) {
        cWindow::OnMouseMove(keys, x, y);
        return;
    }
    // m_moved records whether the cursor moved at all during the press.
    if (x != m_lastPoint.x || y != m_lastPoint.y)
        m_moved = true;
    m_lastPoint = {x, y};
    if (static_cast<size_t>(m_pressed.row) >= dockBars.Count())
        return;
    cDockBar* row = dockBars[static_cast<size_t>(m_pressed.row)];
    const int32_t dx = x - m_pressPoint.x;
    const int32_t dy = y - m_pressPoint.y;
    if (static_cast<size_t>(m_pressed.bar) >= row->bars.size()) {
        RECT client;
        ::GetClientRect(GetHandle(), &client);
        const bool across = row->IsAcross();
        const int32_t pressed = across ? m_pressedSize.height : m_pressedSize.width;
        // The new thickness comes from the thickness at the press and the drag delta, given the
        // client width and height.
        const int32_t size = DragRowSize(row->side, pressed, dx, dy, client.right, client.bottom);
        (across ? row->size.height : row->size.width) = size;
        RecalcLayout();
        return;
    }
    cControlBar* bar = BarAt(m_pressed.row, m_pressed.bar);
    if (bar == nullptr || GetSkin() == nullptr)
        return;
    // A band between bars sets the pressed bar's length along the row, never below its least.
    const bool across = row->IsAcross();
    const cBarSize margins = bar->GetMargins();
    const cBarSize least = bar->GetLeastSize();
    // Computed in 64 bits so that size plus delta cannot overflow. For example, in an across row
    // with a least width of 40, a pressed width of 100 and dx of -80, the extent is max(40, 20) =
    // 40; with margins 4 wide, dockedSize.width becomes 36.
    const int64_t extent = std::max<int64_t>(across ? least.width : least.height,
                                             int64_t(across ? m_pressedSize.width : m_pressedSize.height) +
                                                 (across ? dx : dy));
    const int32_t docked = static_cast<int32_t>(std::min<int64_t>(extent, INT32_MAX)) -
                           (across ? margins.width : margins.height);
    (across ? bar->dockedSize.width : bar->dockedSize.height) = docked;
    // Only this row is laid out again and repainted, not the whole frame.
    row->LayOut(*GetSkin());
    const RECT area = {row->rect.left, row->rect.top, row->rect.right, row->rect.bottom};
    ::InvalidateRect(GetHandle(), &area, FALSE);
}

void cFrameWnd::OnLButtonUp(uint32_t keys, int32_t x, int32_t y)
{
    if (!m_dragging) {
        cWindow::OnLButtonUp(keys, x, y);
        return;
    }
    // The release only ends the drag; the sizes were already applied during the moves.
    m_dragging = false;
    ::ReleaseCapture();
}

// ---- Docking.

int32_t cFrameWnd::FindBarRow(const cControlBar* bar) const
{
    // The index of the first row holding the bar, or -1.
    for (size_t r = 0; r < dockBars.Count(); ++r)
        if (dockBars[r]->FindBar(bar) >= 0)
            return static_cast<int32_t>(r);
    return -1;
}

void cFrameWnd::RemoveFromRows(const cControlBar* bar, const cDockBar* keep)
{
    // Walks backwards so that erasing row r-1 does not shift rows not yet visited. Each row loses
    // at most one occurrence of the bar.
    for (size_t r = dockBars.Count(); r > 0; --r) {
        cDockBar* row = dockBars[r - 1];
        const int32_t index = row->FindBar(bar);
        if (index < 0)
            continue;
        row->bars.erase(row->bars.begin() + index);
        // A row left empty is removed unless it is keep, so the row DockBarInRow targets survives
        // even if the bar was its only bar.
        if (row->bars.empty() && row != keep)
            dockBars.Erase(r - 1);
    }
}

void cFrameWnd::DockInto(cControlBar* bar, cDockBar* row, size_t position)
{
    // Sets the frame, makes the window style's vertical bit follow the row, and inserts the bar
    // with the position clamped to the row's end. The bar's docked size is recalculated for the
    // row's orientation, and if it is the row's only shown bar the row takes its natural size. The
    // frame is then laid out again.
    bar->frame = this;
    if (bar->GetHandle() != nullptr) {
        // The vertical bit follows the row's side.
        const LONG_PTR style = ::GetWindowLongPtrW(bar->GetHandle(), GWL_STYLE);
        const LONG_PTR vertical = BarStyle::Vertical;
        ::SetWindowLongPtrW(bar->GetHandle(), GWL_STYLE, row->IsAcross() ? (style & ~vertical) : (style | vertical));
    }
    row->bars.insert(row->bars.begin() + static_cast<std::ptrdiff_t>(std::min(position, row->bars.size())), bar);
    bar->dockedSize = bar->CalcSize(0, 0, true, true, !row->IsAcross());
    const bool onlyShown =
        bar->IsShownDocked() && std::count_if(row->bars.begin(), row->bars.end(), [](const cControlBar* b) {
                                    return b->IsShownDocked();
                                }) == 1;
    if (onlyShown)
        row->size = row->GetNaturalSize();
    row->needsLayout = 1;
    RecalcLayout();
}

bool cFrameWnd::DockBarInRow(cControlBar* bar, int32_t rowIndex, cControlBar* after)
{
    if (bar == nullptr || rowIndex < 0 || static_cast<size_t>(rowIndex) >= dockBars.Count())
        return false;
    cDockBar* row = dockBars[static_cast<size_t>(rowIndex)];
    RemoveFromRows(bar, row);
    // A null or missing after gives -1, so the bar goes first; if after is at index 2, the bar
    // lands at 3.
    const int32_t index = after != nullptr ? row->FindBar(after) : -1;
    DockInto(bar, row, static_cast<size_t>(index + 1));
    return true;
}

bool cFrameWnd::DockBarInNewRow(cControlBar* bar, int32_t index, int32_t side)
{
    if (bar == nullptr)
        return false;
    RemoveFromRows(bar, nullptr);
    // max keeps a negative index from becoming a huge size_t.
    cDockBar* row = dockBars.Insert(static_cast<size_t>(std::max(0, index)), std::make_unique<cDockBar>(side));
    DockInto(bar, row, 0);
    return true;
}

bool cFrameWnd::DockBarInOuterRow(cControlBar* bar, int32_t side)
{
    if (bar == nullptr)
        return false;
    // Removing first makes the count exclude a row the move empties: with 3 rows and the bar alone
    // in row 1, the count is 2 and the new row becomes the last.
    RemoveFromRows(bar, nullptr);
    return DockBarInNewRow(bar, static_cast<int32_t>(std::min<size_t>(dockBars.Count(), INT32_MAX)), side);
}

void cFrameWnd::UndockBar(cControlBar* bar)
{
    // A bar that is not docked changes nothing and causes no layout.
    if (FindBarRow(bar) < 0)
        return;
    RemoveFromRows(bar, nullptr);
    // Any splitter drag is dropped, since its row and bar indices may no longer match the rows.
    m_dragging = false;
    // Skips layout while the frame window is gone or being torn down.
    if (GetHandle() != nullptr && ::IsWindow(GetHandle()))
        RecalcLayout();
}

// ---- DDE.

LRESULT cFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DDE_INITIATE:
        return OnDdeInitiate(reinterpret_cast<HWND>(wParam), lParam);
    case WM_DDE_TERMINATE:
        ::PostMessageW(reinterpret_cast<HWND>(wParam), WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(GetHandle()), lParam);
        return 0;
    case WM_DDE_EXECUTE:
        return OnDdeExecute(reinterpret_cast<HWND>(wParam), lParam);
    default:
        return cWindow::WindowProc(message, wParam, lParam);
    }
}

bool cFrameWnd::OnDdeCommand(const Container::cWideString&)
{
    // Accepts every command and does nothing with it by default.
    return true;
}

LRESULT cFrameWnd::OnDdeInitiate(HWND client, LPARAM lParam)
{
    // Answers only a request whose application atom names the application's file title.
    const Application::cWinApp* application = GetToolkitGlobals().application;
    if (application == nullptr || client == nullptr || !::IsWindow(client))
        return 0;
    const Container::cWideString name = Storage::GetFileTitlePart(application->GetPath().GetBuffer());
    if (name.GetLength() <= 0)
        return 0;
    // Global atoms compare without case: the client's atom for our name is the atom we get.
    const ATOM nameAtom = ::GlobalAddAtomW(Container::ToWin32(name.GetBuffer()));
    // The low word is the application atom; the topic in the high word is not checked.
    const ATOM requested = LOWORD(lParam);
    if (nameAtom != 0 && requested != 0 && requested == nameAtom) {
        // The acknowledgement's atoms are the client's to delete, so they are added for it.
        const ATOM ackApplication = ::GlobalAddAtomW(Container::ToWin32(name.GetBuffer()));
        const ATOM ackTopic = ::GlobalAddAtomW(L"system");
        if (ackApplication != 0 && ackTopic != 0) {
            ::SendMessageW(client, WM_DDE_ACK, reinterpret_cast<WPARAM>(GetHandle()),
                           MAKELPARAM(ackApplication, ackTopic));
        } else {
            if (ackApplication != 0)
                ::GlobalDeleteAtom(ackApplication);
            if (ackTopic != 0)
                ::GlobalDeleteAtom(ackTopic);
        }
    }
    // Releases this function's own reference to the name atom.
    if (nameAtom != 0)
        ::GlobalDeleteAtom(nameAtom);
    return 0;
}

LRESULT cFrameWnd::OnDdeExecute(HWND client, LPARAM lParam)
{
    UINT_PTR low = 0;
    UINT_PTR high = 0;
    ::UnpackDDElParam(WM_DDE_EXECUTE, lParam, &low, &high);
    const HGLOBAL block = reinterpret_cast<HGLOBAL>(high);
    Container::cWideString text;
    if (block != nullptr) {
        // The block is another program's memory: the text ends at its NUL or at the block's end.
        const SIZE_T units = ::GlobalSize(block) / sizeof(wchar_t);
        if (const wchar_t* command = static_cast<const wchar_t*>(::GlobalLock(block))) {
            SIZE_T length = 0;
            // Stops at the terminating NUL, at the end of the block, or at INT32_MAX characters.
            while (length < units && length < static_cast<SIZE_T>(INT32_MAX) && command[length] != 0)
                ++length;
            text.AssignN(Container::FromWin32(command), static_cast<int32_t>(length));
            ::GlobalUnlock(block);
        }
    }
    // Reuses the lParam for a positive acknowledgement that carries the same block handle; if
    // posting fails, it is freed here.
    const LPARAM ack = ::ReuseDDElParam(lParam, WM_DDE_EXECUTE, WM_DDE_ACK, DDE_FACK, high);
    if (!::PostMessageW(client, WM_DDE_ACK, reinterpret_cast<WPARAM>(GetHandle()), ack))
        ::FreeDDElParam(WM_DDE_ACK, ack);
    // A modal dialog over the frame: the request is acknowledged and dropped.
    if (::IsWindowEnabled(GetHandle()))
        OnDdeCommand(text);
    return 0;
}

// ---- The application's frame.

cAppFrameWnd::~cAppFrameWnd() = default;

void cAppFrameWnd::OnDestroy()
{
    // The application frame ends the message loop once it is destroyed.
    cFrameWnd::OnDestroy();
    ::PostQuitMessage(0);
}

}  // namespace Window
