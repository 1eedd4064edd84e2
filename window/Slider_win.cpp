/*
 * Implements the slider control. It keeps the value, its float form and the thumb position,
 * derives every rectangle from the current client rectangle through the SliderRules functions, and
 * draws through the skin. The mouse handlers form a press, drag and release sequence.
 * OnLButtonDown records the pressed part and starts m_tracker with the current position as its
 * extra. OnMouseMove either updates the hover states or drags, and OnLButtonUp sends the final
 * notification and ends the tracker. Changes travel through Announce, which prefers the listeners
 * over the parent, while release notifications go straight to the parent through SendToParent.
 */
#include "window/Slider_win.h"

#include "base/WideString.h"
#include "painter/PictureDC_win.h"
#include "skin/Skin_win.h"

namespace Window
{

namespace
{

// Example: code 5 and position 70000 give low word 5 and high word 4464, since 70000 - 65536 =
// 4464.
WPARAM ScrollWParam(int32_t code, int32_t position)
{
    // The high word carries only the position's low 16 bits; receivers read the slider itself.
    return static_cast<WPARAM>((static_cast<uint32_t>(code) & 0xFFFFu) | (static_cast<uint32_t>(position) << 16));
}

}  // namespace

cSlider::cSlider() : m_tracker(this)
{
}

cSlider::~cSlider() = default;

// ---- Values and geometry.

cSliderRange cSlider::Range() const
{
    cSliderRange range;
    range.quadratic = quadratic;
    range.valueMin = valueMin;
    range.valueMax = valueMax;
    range.positionMin = positionMin;
    range.positionMax = positionMax;
    // The width comes from the live client rectangle, so the quadratic mapping follows resizes.
    // Before the window exists the width is 0, and the mapping falls back to the minimum.
    range.width = ClientRect().GetWidth();
    return range;
}

void cSlider::SetValue(int32_t value)
{
    m_value = value;
    m_valueF = static_cast<float>(value);
    // The position follows the value here, but the float value is not recomputed from the
    // position, so the exact integer is kept.
    m_position = ValueToPosition(value);
    // Before the window is created only the fields change.
    if (GetHandle() != nullptr)
        Invalidate(false);
}

int32_t cSlider::ValueToPosition(int32_t value) const
{
    return SliderValueToPosition(Range(), value);
}

int32_t cSlider::PositionToValue(int32_t position) const
{
    return SliderPositionToValue(Range(), position);
}

float cSlider::PositionToValueF(int32_t position) const
{
    return SliderPositionToValueF(Range(), position);
}

cRect cSlider::ClientRect() const
{
    RECT client{};
    // Without a window the client rectangle is all zeros, and every part rectangle is derived from
    // it.
    if (GetHandle() != nullptr)
        ::GetClientRect(GetHandle(), &client);
    return ToRect(client);
}

cRect cSlider::GetResetRect() const
{
    return SliderResetRect(ClientRect(), resetButton);
}

cRect cSlider::GetTrackRect() const
{
    const cRect client = ClientRect();
    return SliderTrackRect(client, SliderResetRect(client, resetButton), resetButton);
}

cRect cSlider::GetThumbRect() const
{
    return SliderThumbRect(GetTrackRect(), m_position, positionMin, positionMax);
}

void cSlider::MoveTo(int32_t position)
{
    m_position = position;
    // Unlike SetValue, both values follow the position here, and m_valueF keeps the untruncated
    // float of the quadratic mapping.
    m_value = PositionToValue(position);
    m_valueF = PositionToValueF(position);
    Invalidate(false);
}

// ---- Notifications.

bool cSlider::NotifyBuddies(int32_t code, int32_t position)
{
    // Only the first listener present is told: buddy comes before buddyCombo, and buddyCombo
    // before notifyWindow.
    if (buddy != nullptr) {
        buddy->OnHScroll(code, position, this);
        return true;
    }
    if (buddyCombo != nullptr) {
        Container::cWideString text;
        // The combo box receives the integer value as decimal text, whatever the code and
        // position.
        text.Format(u"%d", m_value);
        buddyCombo->SetTextQuiet(text.GetText());
        HWND combo = buddyCombo->GetHandle();
        if (combo != nullptr) {
            // Sends the notification a combo box sends about itself: CBN_SELCHANGE in the high
            // word, the control ID in the low word and the combo handle as lParam, so its parent
            // handles it as a selection.
            const uint32_t id = static_cast<uint32_t>(::GetDlgCtrlID(combo)) & 0xFFFFu;
            ::SendMessageW(::GetParent(combo), WM_COMMAND, static_cast<WPARAM>((uint32_t(CBN_SELCHANGE) << 16) | id),
                           reinterpret_cast<LPARAM>(combo));
        }
        return true;
    }
    if (notifyWindow != nullptr) {
        if (notifyWindow->GetHandle() != nullptr)
            ::SendMessageW(notifyWindow->GetHandle(), WM_HSCROLL, ScrollWParam(code, position),
                           reinterpret_cast<LPARAM>(GetHandle()));
        // A notify window without a handle still counts as present, so Announce then sends nothing
        // to the parent.
        return true;
    }
    return false;
}

void cSlider::SendToParent(int32_t code)
{
    if (cWindow* parent = GetParentObject())
        ::SendMessageW(parent->GetHandle(), WM_HSCROLL, ScrollWParam(code, m_position),
                       reinterpret_cast<LPARAM>(GetHandle()));
}

void cSlider::Announce(int32_t code)
{
    // The parent hears intermediate changes only when no buddy, combo or notify window is set.
    if (!NotifyBuddies(code, m_position))
        SendToParent(code);
}

void cSlider::SelectBuddyText()
{
    // EM_SETSEL with 0 and -1 selects the buddy's whole text.
    if (buddy != nullptr && buddy->GetHandle() != nullptr)
        ::SendMessageW(buddy->GetHandle(), EM_SETSEL, 0, -1);
}

bool cSlider::HasFocus() const
{
    HWND focus = ::GetFocus();
    if (focus == nullptr)
        return false;
    if (focus == GetHandle())
        return true;
    // Focus on any of the three listeners counts as the slider's own, since OnSetFocus hands the
    // focus on to one of them.
    for (cWindow* other : {buddy, buddyCombo, notifyWindow})
        if (other != nullptr && other->GetHandle() == focus)
            return true;
    return false;
}

// ---- Messages.

bool cSlider::OnEraseBkgnd(GDI::cDC&)
{
    // Reports the background as erased and leaves the whole client to RenderClient.
    return true;
}

bool cSlider::OnPaint()
{
    PaintRendered();
    return true;
}

bool cSlider::RenderClient(GDI::cPictureDC& target)
{
    Skin::cSkin* skin = GetSkin();
    // Without a skin nothing is drawn and false is returned.
    if (skin == nullptr)
        return false;
    const cRect client = ClientRect();
    // Both rectangles come from one client rectangle and match what GetResetRect and GetTrackRect
    // return separately.
    const cRect reset = SliderResetRect(client, resetButton);
    const cRect track = SliderTrackRect(client, reset, resetButton);
    skin->DrawSlider(target, client, track, m_position, positionMin, positionMax, ::IsWindowEnabled(GetHandle()) != FALSE,
                     HasFocus(), resetButton, reset, m_thumbState, m_buttonState);
    return true;
}

void cSlider::OnSize(int32_t type, int32_t width, int32_t height)
{
    cWindow::OnSize(type, width, height);
    if (quadratic) {
        positionMin = 0;
        // Setting positionMax to the width sends valueMax to the right end under the quadratic
        // mapping: sqrt(span / (span / w^2)) = w. The width counts as at least 1, and m_position
        // is not recomputed here.
        positionMax = width > 1 ? width : 1;
    }
}

bool cSlider::OnSetCursor(cWindow*, int32_t, int32_t)
{
    POINT point{};
    GetCursorPosClient(&point);
    const bool onThumb = GetThumbRect().ContainsXY(point.x, point.y);
    ::SetCursor(::LoadCursorW(nullptr, onThumb ? IDC_SIZEWE : IDC_ARROW));
    return true;
}

void cSlider::OnSetFocus(cWindow* previous)
{
    cWindow::OnSetFocus(previous);
    for (cWindow* other : {buddy, buddyCombo, notifyWindow}) {
        if (other != nullptr) {
            if (other->GetHandle() != nullptr)
                ::SetFocus(other->GetHandle());
            // The loop stops at the first listener set, even when that listener has no window yet;
            // the slider then keeps the focus.
            break;
        }
    }
}

void cSlider::OnKillFocus(cWindow* next)
{
    cWindow::OnKillFocus(next);
    // Repaints so that the focused look, which HasFocus decides, goes away.
    Invalidate(false);
}

void cSlider::OnEnable(bool enable)
{
    cWindow::OnEnable(enable);
    // UpdateWindow repaints at once, so the new enabled or disabled look shows without waiting for
    // the next paint.
    Invalidate(false);
    ::UpdateWindow(GetHandle());
}

void cSlider::OnMouseLeave()
{
    bool changed = false;
    // States are 0 normal, 1 hot and 2 pressed. Only the hot state is cleared here, so a part held
    // down keeps its pressed look.
    if (m_thumbState == 1) {
        m_thumbState = 0;
        changed = true;
    }
    if (m_buttonState == 1) {
        m_buttonState = 0;
        changed = true;
    }
    m_hotPart = 0;
    // Cleared so that the next move asks for a new leave notification.
    m_tracking = false;
    if (changed)
        Invalidate(false);
}

void cSlider::OnMouseMove(uint32_t keys, int32_t x, int32_t y)
{
    // Three cases: with no press in progress the hover states are updated; a reset-button press
    // tracks whether the pointer is still over the button; any other press drags the thumb.
    if (!m_tracker.active) {
        if (!m_tracking)
            m_tracking = TrackMouseLeave();
        bool changed = false;
        const int32_t thumbState = GetThumbRect().ContainsXY(x, y) ? 1 : 0;
        if (thumbState != m_thumbState) {
            m_thumbState = thumbState;
            changed = true;
        }
        const int32_t hot = static_cast<int32_t>(SliderHitTest(GetThumbRect(), GetResetRect(), resetButton, x, y));
        // Only points inside the client count: a tracked leave can still bring moves from outside.
        const int32_t hotPart = ClientRect().ContainsXY(x, y) ? hot : 0;
        // The button state is reconsidered only when the hot part changes.
        if (hotPart != m_hotPart) {
            m_hotPart = hotPart;
            const int32_t buttonState = hotPart == static_cast<int32_t>(SliderPart::ResetButton) ? 1 : 0;
            if (buttonState != m_buttonState) {
                m_buttonState = buttonState;
                changed = true;
            }
        }
        if (changed)
            Invalidate(false);
    } else if (m_pressedPart == static_cast<int32_t>(SliderPart::ResetButton)) {
        // Leaving the button while it is still pressed shows it hot (1) instead of pressed (2),
        // and releasing there cancels the reset.
        const int32_t buttonState = GetResetRect().ContainsXY(x, y) ? 2 : 1;
        if (buttonState != m_buttonState) {
            m_buttonState = buttonState;
            Invalidate(false);
        }
        m_tracker.Move(x, y);
    } else if (m_tracker.Move(x, y)) {
        // The drag is measured from the press point and press position kept in m_tracker, not from
        // the last move, so rounding does not add up over many moves.
        const int32_t position = SliderDragPosition(GetTrackRect().GetWidth(), m_tracker.extra, x - m_tracker.start.x,
                                                    positionMin, positionMax);
        // The moved thumb is painted at once, before the listeners run on the announcement.
        MoveTo(position);
        ::UpdateWindow(GetHandle());
        Announce(kThumbTrack);
    }
    cWindow::OnMouseMove(keys, x, y);
}

void cSlider::OnLButtonDown(uint32_t keys, int32_t x, int32_t y)
{
    const cRect track = GetTrackRect();
    // A track of zero width ignores presses altogether.
    if (track.GetWidth() > 0) {
        const SliderPart part = SliderHitTest(GetThumbRect(), GetResetRect(), resetButton, x, y);
        if (part == SliderPart::ResetButton) {
            m_pressedPart = static_cast<int32_t>(SliderPart::ResetButton);
            // A reset press changes nothing yet; the value is reset only when the button is
            // released over it.
            m_buttonState = 2;
            m_tracker.BeginWithData(m_position, x, y);
            ::SetFocus(GetHandle());
            Invalidate(false);
        } else {
            if (part == SliderPart::Thumb) {
                if (GetParentObject() != nullptr) {
                    // Set only around this announcement, so a receiver checking IsNotifying can
                    // tell a thumb press from a drag. With no parent object the press is not
                    // announced.
                    m_notifying = true;
                    Announce(kThumbTrack);
                    m_notifying = false;
                }
                m_thumbState = 2;
            } else {
                // A track press jumps the thumb to the clicked position. A drag that follows
                // starts from there, because the new m_position is recorded next.
                MoveTo(SliderTrackClickPosition(track, x, positionMin, positionMax));
                Announce(kThumbTrack);
            }
            m_pressedPart = static_cast<int32_t>(part);
            m_tracker.BeginWithData(m_position, x, y);
            ::SetFocus(GetHandle());
            Invalidate(false);
        }
        // Runs for every accepted press, the reset button's included.
        SelectBuddyText();
    }
    cWindow::OnLButtonDown(keys, x, y);
}

void cSlider::OnLButtonUp(uint32_t keys, int32_t x, int32_t y)
{
    // Acts only on a release that ends a press on this slider, and only while the slider holds the
    // mouse capture.
    if (GetHandle() != nullptr && ::GetCapture() == GetHandle() && m_pressedPart != 0) {
        const int32_t part = m_pressedPart;
        if (part == static_cast<int32_t>(SliderPart::Thumb)) {
            m_thumbState = GetThumbRect().ContainsXY(x, y) ? 1 : 0;
            Invalidate(false);
        }
        if (part == static_cast<int32_t>(SliderPart::Thumb) || part == static_cast<int32_t>(SliderPart::Track)) {
            // The final thumb-position code goes straight to the parent, not through the
            // listeners.
            SendToParent(kThumbPosition);
            SelectBuddyText();
        } else if (part == static_cast<int32_t>(SliderPart::ResetButton)) {
            const bool over = GetResetRect().ContainsXY(x, y);
            if (over) {
                // A release over the button sets resetValue and sends both codes, as a drag
                // followed by its release would.
                SetValue(resetValue);
                Announce(kThumbTrack);
                SendToParent(kThumbPosition);
            }
            m_buttonState = over ? 1 : 0;
            Invalidate(false);
        }
        // Both the pressed part and the tracker are reset, so later moves are treated as hovering
        // again.
        m_pressedPart = 0;
        m_tracker.End(x, y);
    }
    cWindow::OnLButtonUp(keys, x, y);
}

}  // namespace Window
