/*
 * Turns a list box into a combo box's drop-down. The list never activates on a click, hot-tracks a
 * left press on a row until release and then asks the owning combo to close it, and closes on
 * Escape. While it is shown, PreTranslateMessage sorts each message by whether it is aimed at the
 * list, the combo or a direct child of the list. RouteComboListMessage then decides whether the
 * message scrolls the list, closes it, is dropped or goes to the list box. The combo pointer may
 * be null, and the list then hides itself.
 */
#include "window/ComboListBox_win.h"

#include "window/ComboBox_win.h"
#include "window/ComboBoxRules.h"

#include <windowsx.h>

namespace Window
{

cComboListBox::cComboListBox()
{
    // A click on a scroll bar would otherwise focus the list, and the combo closes the list when it
    // loses the focus.
    focusOnBarClick = false;
}

void cComboListBox::ClearHot()
{
    // The old hot row is repainted before its index is dropped, so its highlight goes away.
    InvalidateItem(m_hot);
    m_hot = -1;
}

int32_t cComboListBox::FindPrefix(const Container::cWideString& text) const
{
    // The search starts from the current item, and ListTypeAhead reads item texts by index through
    // the lambda.
    return ListTypeAhead(text, m_current, GetItemCount(),
                         [&](int32_t i) -> const Container::cWideString& { return m_items[size_t(i)]->text; });
}

bool cComboListBox::PreTranslateMessage(MSG* message)
{
    if (message == nullptr)
        return false;
    HWND list = GetHandle();
    HWND target = message->hwnd;
    // "own" covers the list, the combo and any direct child of the list, such as its scroll bars.
    const bool own = target != nullptr &&
                     (target == list || (combo != nullptr && target == combo->GetHandle()) || ::GetParent(target) == list);
    switch (RouteComboListMessage(message->message, own)) {
    case ComboListRoute::ListWheel:
        // The wheel turns the list directly, whichever window the message was aimed at.
        OnMouseWheel(GET_KEYSTATE_WPARAM(message->wParam), GET_WHEEL_DELTA_WPARAM(message->wParam),
                     GET_X_LPARAM(message->lParam), GET_Y_LPARAM(message->lParam));
        return true;
    case ComboListRoute::HideAndSwallow:
        // With no combo, the list can only hide itself.
        if (combo != nullptr)
            combo->CloseList();
        else
            ::ShowWindow(list, SW_HIDE);
        return true;
    case ComboListRoute::Swallow:
        return true;
    case ComboListRoute::ListTranslate:
        break;
    }
    return cListBox::PreTranslateMessage(message);
}

LRESULT cComboListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // MA_NOACTIVATE keeps the window that holds the combo active while the list is clicked.
    if (message == WM_MOUSEACTIVATE)
        return MA_NOACTIVATE;
    return cListBox::WindowProc(message, wParam, lParam);
}

void cComboListBox::OnLButtonDown(uint32_t, int32_t x, int32_t y)
{
    // A press outside every row (HitTest below 0) neither tracks nor chooses.
    if (HitTest(mapping.ToLogicalX(x), mapping.ToLogicalY(y)) < 0)
        return;
    m_tracker.Begin(0, x, y);
    // The TrackHot mark is what OnLButtonUp checks to tell this tracking from the list box's other
    // tracking.
    m_tracker.extra = TrackHot;
    UpdateHot(x, y);
}

// Empty on purpose, so the right button does nothing in the list.
void cComboListBox::OnRButtonDown(uint32_t, int32_t, int32_t)
{
}

void cComboListBox::OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags)
{
    // Escape closes the list first; the key still reaches the list box afterwards.
    if (key == VK_ESCAPE && combo != nullptr)
        combo->CloseList();
    cListBox::OnKeyDown(key, repeat, flags);
}

void cComboListBox::OnLButtonUp(uint32_t keys, int32_t x, int32_t y)
{
    // This is read before the base handler runs, since that handler may end the tracking.
    const bool hotTracking = m_tracker.active && m_tracker.extra == TrackHot;
    cListBox::OnLButtonUp(keys, x, y);
    // Only a release with a valid hot row chooses and closes; a release with no row hot leaves the
    // list open.
    if (hotTracking && m_hot >= 0 && m_hot < GetItemCount()) {
        ClearHot();
        if (combo != nullptr)
            combo->CloseList();
    }
}

}  // namespace Window
