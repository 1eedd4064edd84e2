/*
 * Runs the spin button's input and painting. A left press captures the mouse, steps once and arms
 * a one-shot delay timer; when it fires with the capture still held, the button steps again and
 * starts the repeat timer, which steps until StopTimers ends it. Moving off the pressed half
 * pauses the repeat and the release stops it. Arrow keys and the wheel change the same value, and
 * each change reaches the buddy or parent through Notify. m_hotHalf and m_pressedHalf hold the
 * pointer's half and the held half, and RenderClient turns them into skin states.
 */
#include "window/SpinButton_win.h"

#include "painter/PictureDC_win.h"
#include "painter/RenderContext.h"
#include "skin/ColorSet.h"
#include "skin/DrawState.h"
#include "skin/Skin_win.h"
#include "window/SpinButtonRules.h"

namespace Window
{

bool cSpinButton::Create(uint32_t style, const cRect& rect, HWND parent, int32_t id)
{
    // The id travels in the menu-handle argument, as Windows takes a child window's id; the
    // rectangle is passed as left, top, right, bottom.
    return cWindow::Create(0, nullptr, style, rect.left, rect.top, rect.right, rect.bottom, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr);
}

cWindow* cSpinButton::GetSpinBuddy() const
{
    return buddy;
}

int32_t cSpinButton::HalfAt(int32_t x, int32_t y) const
{
    return SpinHalfAt(GetClientRect(), x, y);
}

bool cSpinButton::HasCapture() const
{
    // The handle check keeps a button without a window from matching a null GetCapture result.
    return GetHandle() != nullptr && ::GetCapture() == GetHandle();
}

void cSpinButton::Notify()
{
    // The buddy wins over the parent's object; with neither, or a target without a window, nothing
    // is sent.
    cWindow* target = buddy != nullptr ? buddy : GetParentObject();
    if (target == nullptr || target->GetHandle() == nullptr)
        return;
    // Only the low 16 bits fit: value 70000 (0x11170) arrives as 0x1170, and -1 as 0xFFFF. lParam
    // carries this button's handle.
    const WPARAM wParam = SB_THUMBPOSITION | ((static_cast<uint32_t>(value) & 0xFFFFu) << 16);
    ::SendMessageW(target->GetHandle(), WM_VSCROLL, wParam, reinterpret_cast<LPARAM>(GetHandle()));
}

void cSpinButton::Step(int32_t half)
{
    // SpinStep clamps, so at maximum 100 the upper half leaves 100 and the notification still goes
    // out.
    value = SpinStep(value, half, minimum, maximum);
    Notify();
}

void cSpinButton::StopTimers()
{
    // A zero id marks a timer as not running; clearing both lets OnMouseMove see that none is
    // running and restart the repeat.
    if (m_delayTimer != 0) {
        ::KillTimer(GetHandle(), kDelayTimer);
        m_delayTimer = 0;
    }
    if (m_repeatTimer != 0) {
        ::KillTimer(GetHandle(), kRepeatTimer);
        m_repeatTimer = 0;
    }
}

void cSpinButton::StartRepeat()
{
    // When the query fails, known is false and SpinRepeatMs counts the speed as 31, giving 1000 /
    // 33, about 30 ms; speed 0 gives 500 ms.
    DWORD speed = 0;
    const bool known = ::SystemParametersInfoW(SPI_GETKEYBOARDSPEED, 0, &speed, 0) != FALSE;
    m_repeatTimer = ::SetTimer(GetHandle(), kRepeatTimer, SpinRepeatMs(speed, known), nullptr);
}

void cSpinButton::OnLButtonDown(uint32_t keys, int32_t x, int32_t y)
{
    cWindow::OnLButtonDown(keys, x, y);
    HWND window = GetHandle();
    if (window == nullptr)
        return;
    ::SetCapture(window);
    // With a buddy the focus stays where it is, so a focused edit box keeps its caret while the
    // button is clicked.
    if (buddy == nullptr)
        ::SetFocus(window);
    // The hot half is set before the repaint so the press shows at once.
    m_hotHalf = HalfAt(x, y);
    Invalidate(false);
    // Clears any timer left over from an earlier press before a new one is armed.
    StopTimers();
    // A press outside both halves keeps the capture but steps nothing and arms no timer.
    if (m_hotHalf == kSpinNone)
        return;
    m_pressedHalf = m_hotHalf;
    Step(m_pressedHalf);
    // A failed query or a negative value counts as delay 0, which is 250 ms; delay 3 gives 1000
    // ms.
    int delay = 0;
    if (!::SystemParametersInfoW(SPI_GETKEYBOARDDELAY, 0, &delay, 0) || delay < 0)
        delay = 0;
    m_delayTimer = ::SetTimer(window, kDelayTimer, SpinDelayMs(static_cast<uint32_t>(delay)), nullptr);
}

bool cSpinButton::OnTimer(UINT_PTR id, LPARAM procedure)
{
    // The delay timer fires once: it is killed at its first tick. Without the capture, for example
    // after the mouse was released, it neither steps nor starts the repeat.
    if (id == kDelayTimer) {
        ::KillTimer(GetHandle(), kDelayTimer);
        m_delayTimer = 0;
        if (HasCapture()) {
            if (m_pressedHalf != kSpinNone)
                Step(m_pressedHalf);
            StartRepeat();
        }
        return true;
    }
    if (id == kRepeatTimer) {
        // The repeat timer runs until StopTimers kills it, stepping once per tick.
        if (m_pressedHalf != kSpinNone)
            Step(m_pressedHalf);
        return true;
    }
    return cWindow::OnTimer(id, procedure);
}

void cSpinButton::OnMouseMove(uint32_t keys, int32_t x, int32_t y)
{
    const int32_t hot = HalfAt(x, y);
    const bool changed = hot != m_hotHalf;
    m_hotHalf = hot;
    if (HasCapture()) {
        // Outside the pressed half the repeat pauses; back inside it resumes at the repeat rate.
        if (hot != m_pressedHalf)
            StopTimers();
        else if (m_pressedHalf != kSpinNone && m_delayTimer == 0 && m_repeatTimer == 0)
            StartRepeat();
    } else if (!m_trackingLeave) {
        // TrackMouseLeave is asked for only while the pointer moves without a press, and only once
        // until OnMouseLeave resets the flag, so that the leave clears the hot half.
        m_trackingLeave = TrackMouseLeave();
    }
    if (changed)
        Invalidate(false);
}

void cSpinButton::OnLButtonUp(uint32_t keys, int32_t x, int32_t y)
{
    // Only the press that this button captured is ended here; m_pressedHalf is cleared so the
    // pressed look goes on repaint.
    if (HasCapture()) {
        ::ReleaseCapture();
        StopTimers();
        m_pressedHalf = kSpinNone;
        Invalidate(false);
    }
    cWindow::OnLButtonUp(keys, x, y);
}

void cSpinButton::OnMouseLeave()
{
    // The leave message ends the tracking, so the next move must ask for it again.
    m_trackingLeave = false;
    if (m_hotHalf != kSpinNone) {
        m_hotHalf = kSpinNone;
        Invalidate(false);
    }
}

bool cSpinButton::OnMouseWheel(uint32_t, int32_t delta, int32_t, int32_t)
{
    // Only the sign of delta counts: a delta of 240 still steps once, and zero steps down.
    Step(delta > 0 ? kSpinUpper : kSpinLower);
    return true;
}

void cSpinButton::OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags)
{
    if (key != VK_UP && key != VK_DOWN) {
        cWindow::OnKeyDown(key, repeat, flags);
        return;
    }
    const cModifierState keys = GetModifierKeys();
    // With value 95, maximum 100 and Shift+Up, ArrowKeyValue gives 100. Unlike Step, nothing is
    // sent when the value stays.
    const int32_t next = ArrowKeyValue(value, key == VK_UP, keys.ctrl, keys.shift, minimum, maximum);
    if (next != value) {
        value = next;
        Notify();
    }
}

bool cSpinButton::OnEraseBkgnd(GDI::cDC&)
{
    return true;  // the paint covers the whole client area
}

bool cSpinButton::OnPaint()
{
    PaintRendered();
    return true;
}

bool cSpinButton::RenderClient(GDI::cPictureDC& target)
{
    // Without a skin or a window nothing is drawn and false is returned.
    Skin::cSkin* skin = GetSkin();
    HWND window = GetHandle();
    if (skin == nullptr || window == nullptr)
        return false;
    RECT rc{};
    ::GetClientRect(window, &rc);
    const cRect client(rc.left, rc.top, rc.right, rc.bottom);
    const bool disabled = (::GetWindowLongPtrW(window, GWL_STYLE) & WS_DISABLED) != 0;
    HWND focus = ::GetFocus();
    // The button counts as focused when it or its buddy has the focus; buddyFocused also goes to
    // the skin on its own.
    const bool buddyFocused = buddy != nullptr && buddy->GetHandle() != nullptr && focus == buddy->GetHandle();
    const bool focused = focus == window || buddyFocused;
    // Disabled overrides everything; a half looks pressed only while the pointer is still over the
    // held half, so dragging off it shows the half as plain; a half without the pointer stays in
    // its default state.
    auto stateOf = [&](int32_t half) {
        Skin::cDrawState state;
        if (disabled)
            state.state = Skin::cDrawState::Disabled;
        else if (m_hotHalf == half && m_pressedHalf == half)
            state.state = Skin::cDrawState::Pressed;
        else if (m_hotHalf == half)
            state.state = Skin::cDrawState::Hot;
        state.focused = focused ? 1 : 0;
        state.glyph = half == kSpinUpper ? 0 : 1;
        return state;
    };
    const Skin::cDrawState upper = stateOf(kSpinUpper);
    const Skin::cDrawState lower = stateOf(kSpinLower);
    Painter::cRenderContext context(&target.GetBuffer());
    // The whole client is filled with the dialog colour before the skin draws the halves over it.
    context.FillView(skin->Color(Skin::cColorSet::DialogBack));
    skin->DrawSpinButton(context, client, SpinUpperHalf(client), SpinLowerHalf(client), upper, lower,
                         buddy != nullptr, disabled, buddyFocused);
    return true;
}

}  // namespace Window
