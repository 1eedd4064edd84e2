/*
 * Runs the colour well's window: mouse and key input become OnClick or OnDropDown, which by
 * default send WM_COMMAND to the parent, and painting hands the client, strip and colour area to
 * the skin with a checkerboard fill. Style bits are read from the window on each call, and the
 * geometry comes from ColorBoxRules. OnAttach restyles the window and, with the alpha-slider bit,
 * shrinks the box and creates the slider as a sibling in the parent. The slider reports back
 * through OnHScroll or OnVScroll, which set the alpha byte and send code 2. m_buttonState,
 * together with mouse capture, chooses the hot or pressed look.
 */
#include "window/ColorBox_win.h"

#include "base/WideString.h"
#include "painter/ColorOnGridFill.h"
#include "painter/PictureDC_win.h"
#include "painter/RenderContext.h"
#include "skin/ColorSet.h"
#include "skin/DrawState.h"
#include "skin/Skin_win.h"
#include "window/ColorBoxRules.h"

#include <cwchar>

namespace Window
{

cColorBox::cColorBox() = default;

cColorBox::~cColorBox()
{
    // The slider is the box's companion: it goes with the box.
    if (m_slider.GetHandle() != nullptr)
        m_slider.Destroy();
}

// ---- Colour.

void cColorBox::SetColor(uint32_t colour)
{
    m_colour = colour;
    ShowAlphaOnSlider();
    if (GetHandle() != nullptr)
        Invalidate(false);
}

void cColorBox::SetAlpha(uint32_t alpha)
{
    // The low byte of alpha replaces the top byte and the RGB bits stay: 0x80112233 with alpha
    // 0x1FF becomes 0xFF112233.
    m_colour = (m_colour & 0x00FFFFFFu) | ((alpha & 0xFFu) << 24);
    ShowAlphaOnSlider();
    if (GetHandle() != nullptr)
        Invalidate(false);
}

void cColorBox::ShowAlphaOnSlider()
{
    // The slider gets the alpha byte, 0 to 255, which is the range OnAttach gives it.
    if (m_attachedSlider != nullptr)
        m_attachedSlider->SetValue(static_cast<int32_t>(m_colour >> 24));
}

void cColorBox::OnDropDown()
{
    SendCode(kDropDown);
}

void cColorBox::OnClick()
{
    SendCode(kClicked);
}

void cColorBox::NotifyColorChanged(bool pressing)
{
    // SendMessageW returns only after the parent has handled the code, so the flag is visible to
    // it through IsSliderNotifying for exactly that call.
    m_sliderNotifying = pressing;
    SendCode(kAlphaChanged);
    m_sliderNotifying = false;
}

void cColorBox::SendCode(int32_t code)
{
    if (cWindow* parent = GetParentObject()) {
        // The code goes in the high word and the 16-bit control id in the low word: code 2 with id
        // 1005 gives wParam 0x000203ED; lParam carries the box's handle.
        const uint32_t id = static_cast<uint32_t>(::GetDlgCtrlID(GetHandle())) & 0xFFFFu;
        ::SendMessageW(parent->GetHandle(), WM_COMMAND, static_cast<WPARAM>((static_cast<uint32_t>(code) << 16) | id),
                       reinterpret_cast<LPARAM>(GetHandle()));
    }
}

// ---- Geometry.

uint32_t cColorBox::Style() const
{
    return static_cast<uint32_t>(::GetWindowLongPtrW(GetHandle(), GWL_STYLE));
}

cRect cColorBox::ClientRect() const
{
    RECT client{};
    if (GetHandle() != nullptr)
        ::GetClientRect(GetHandle(), &client);
    return ToRect(client);
}

cRect cColorBox::GetButtonRect() const
{
    // The strip is as wide as the system's vertical scroll bar.
    return ColorBoxButtonRect(ClientRect(), (Style() & kDropDownButton) != 0, ::GetSystemMetrics(SM_CXVSCROLL));
}

cRect cColorBox::GetSwatchRect() const
{
    return ColorBoxSwatchRect(ClientRect(), GetButtonRect(), (Style() & kDropDownButton) != 0);
}

bool cColorBox::InGrownButton(int32_t x, int32_t y) const
{
    // Presses use the strip grown by 2 pixels on each side, while hover and release use the exact
    // strip through OnButtonStrip.
    return (Style() & kDropDownButton) != 0 && ColorBoxGrownButtonRect(GetButtonRect()).ContainsXY(x, y);
}

bool cColorBox::OnButtonStrip(int32_t x, int32_t y) const
{
    return (Style() & kDropDownButton) != 0 && GetButtonRect().ContainsXY(x, y);
}

void cColorBox::RepaintWithSlider()
{
    Invalidate(false);
    if (m_attachedSlider != nullptr && m_attachedSlider->GetHandle() != nullptr)
        m_attachedSlider->Invalidate(false);
}

// ---- Attaching and moving.

LRESULT cColorBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProcW(GetHandle(), message, wParam, lParam);
}

void cColorBox::OnAttach(uint32_t style)
{
    HWND window = GetHandle();
    // The flag keeps OnWindowPosChanged from moving the slider while the resizes below run.
    m_attaching = true;
    uint32_t current = static_cast<uint32_t>(::GetWindowLongPtrW(window, GWL_STYLE));
    wchar_t className[64] = {};
    ::GetClassNameW(window, className, 64);
    // A taken-over native window keeps none of its old control styles.
    if (std::wcscmp(className, Container::ToWin32(GetClassName())) != 0)
        current &= 0xFFFF0000u;
    current |= style | WS_TABSTOP;
    ::SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(static_cast<LONG>(current)));
    const LONG_PTR exStyle = ::GetWindowLongPtrW(window, GWL_EXSTYLE);
    ::SetWindowLongPtrW(window, GWL_EXSTYLE, exStyle & ~LONG_PTR(WS_EX_STATICEDGE | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE));
    ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    HWND parent = ::GetParent(window);
    // The slider is made only once, and only when the box has a parent to hold it.
    if ((current & kAlphaSlider) != 0 && m_attachedSlider == nullptr && parent != nullptr) {
        RECT place{};
        ::GetWindowRect(window, &place);
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
        const cAlphaSliderLayout layout = ColorBoxAttachLayout(ToRect(place));
        ::SetWindowPos(window, nullptr, 0, 0, layout.box.GetWidth(), layout.box.GetHeight(),
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_slider.positionMin = 0;
        m_slider.positionMax = 255;
        m_slider.valueMin = 0;
        m_slider.valueMax = 255;
        // Reset and range match the alpha byte; the reset value is fully opaque.
        m_slider.resetValue = 255;
        m_slider.resetButton = true;
        if (m_slider.Create(0, u"", WS_CHILD | WS_VISIBLE | 0x18, layout.slider.left, layout.slider.top,
                            layout.slider.right, layout.slider.bottom, parent, nullptr, nullptr)) {
            ::SetWindowPos(m_slider.GetHandle(), window, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            m_attachedSlider = &m_slider;
            // Points the slider's notifications at this box, and OnHScroll and OnVScroll recognise
            // them by comparing the sender with m_attachedSlider.
            m_slider.notifyWindow = this;
            ShowAlphaOnSlider();
        }
    }
    m_attaching = false;
}

LRESULT cColorBox::OnGetDlgCode(int32_t, MSG*)
{
    return DLGC_BUTTON;
}

void cColorBox::OnWindowPosChanged(WINDOWPOS* position)
{
    const uint32_t style = Style();
    // The slider follows only when it exists, the box has the slider bit without kSliderStays, and
    // no attach is in progress.
    if ((style & kAlphaSlider) != 0 && (style & kSliderStays) == 0 && !m_attaching && m_attachedSlider != nullptr &&
        m_attachedSlider->GetHandle() != nullptr) {
        HWND parent = ::GetParent(GetHandle());
        RECT place{};
        ::GetWindowRect(GetHandle(), &place);
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
        // Beside the box with no gap, unlike the attach step.
        ::SetWindowPos(m_attachedSlider->GetHandle(), nullptr, place.right, place.top, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    cWindow::OnWindowPosChanged(position);
}

// ---- Painting.

bool cColorBox::OnEraseBkgnd(GDI::cDC&)
{
    // Nothing is erased here: RenderClient paints the whole client.
    return true;
}

bool cColorBox::OnPaint()
{
    PaintRendered();
    return true;
}

bool cColorBox::RenderClient(GDI::cPictureDC& target)
{
    Skin::cSkin* skin = GetSkin();
    if (skin == nullptr)
        return false;
    const cRect client = ClientRect();
    // An empty client or buffer draws nothing but still counts as rendered.
    if (client.IsEmpty() || target.GetBuffer().IsEmpty())
        return true;
    const bool hasButton = (Style() & kDropDownButton) != 0;
    const cRect button = GetButtonRect();
    const cRect swatch = ColorBoxSwatchRect(client, button, hasButton);
    Painter::cColorOnGridFill fill;
    // The checkerboard cells are cellSize square, and the colour is laid over them.
    fill.cellWidth = cellSize;
    fill.cellHeight = cellSize;
    fill.evenColour = ownCheckerColours ? checkerColour1 : skin->Color(Skin::cColorSet::Checker1);
    fill.oddColour = ownCheckerColours ? checkerColour2 : skin->Color(Skin::cColorSet::Checker2);
    fill.colour = m_colour;
    Skin::cDrawState state;
    // A disabled box is drawn disabled whatever else holds; otherwise m_buttonState gives Pressed
    // while the box has capture and Hot without it, and normal when it is clear.
    if (::IsWindowEnabled(GetHandle()) == FALSE)
        state.state = Skin::cDrawState::Disabled;
    else if (m_buttonState)
        state.state = ::GetCapture() == GetHandle() ? Skin::cDrawState::Pressed : Skin::cDrawState::Hot;
    Painter::cRenderContext context(&target.GetBuffer());
    skin->DrawColorBox(context, client, button, swatch, hasButton, ::GetFocus() == GetHandle(), state, &fill);
    return true;
}

// ---- The alpha slider.

void cColorBox::OnHScroll(int32_t code, int32_t position, cWindow* sender)
{
    if (sender != nullptr && sender == m_attachedSlider) {
        SetAlpha(static_cast<uint32_t>(m_attachedSlider->GetValue()));
        // The slider's own notifying flag is passed on and held for the parent's handler.
        NotifyColorChanged(m_attachedSlider->IsNotifying());
        return;
    }
    cWindow::OnHScroll(code, position, sender);
}

void cColorBox::OnVScroll(int32_t code, int32_t position, cWindow* sender)
{
    if (sender != nullptr && sender == m_attachedSlider) {
        SetAlpha(static_cast<uint32_t>(position));
        SendCode(kAlphaChanged);
        return;
    }
    cWindow::OnVScroll(code, position, sender);
}

// ---- Focus, keys and mouse.

void cColorBox::OnSetFocus(cWindow* previous)
{
    cWindow::OnSetFocus(previous);
    RepaintWithSlider();
}

void cColorBox::OnKillFocus(cWindow* next)
{
    cWindow::OnKillFocus(next);
    RepaintWithSlider();
}

void cColorBox::OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags)
{
    if (key == VK_SPACE) {
        // Space opens the drop-down when there is a button; Ctrl+Space, or a box without a button,
        // clicks instead.
        if ((Style() & kDropDownButton) != 0 && !GetModifierKeys().ctrl)
            OnDropDown();
        else
            OnClick();
        return;
    }
    cWindow::OnKeyDown(key, repeat, flags);
}

void cColorBox::OnMouseLeave()
{
    if (m_buttonState) {
        // Clears the hot look; resetting m_tracking lets the next move over the strip ask for
        // leave tracking again.
        m_buttonState = false;
        Invalidate(false);
    }
    m_tracking = false;
}

void cColorBox::OnMouseMove(uint32_t keys, int32_t x, int32_t y)
{
    if (::GetCapture() == GetHandle()) {
        // While captured after a strip press, the pressed look follows the pointer over the whole
        // client, not just the strip.
        const bool inside = ClientRect().ContainsXY(x, y);
        if (inside != m_buttonState) {
            m_buttonState = inside;
            Invalidate(false);
        }
    } else if (!m_tracking && OnButtonStrip(x, y)) {
        m_tracking = TrackMouseLeave();
        if (!m_buttonState) {
            m_buttonState = true;
            Invalidate(false);
        }
    }
    cWindow::OnMouseMove(keys, x, y);
}

void cColorBox::OnLButtonDown(uint32_t keys, int32_t x, int32_t y)
{
    m_rightButton = false;
    if (InGrownButton(x, y)) {
        m_buttonState = true;
        ::SetCapture(GetHandle());
        Invalidate(false);
        ::UpdateWindow(GetHandle());
        OnDropDown();
    } else {
        OnClick();
    }
    cWindow::OnLButtonDown(keys, x, y);
}

void cColorBox::OnLButtonUp(uint32_t keys, int32_t x, int32_t y)
{
    m_rightButton = false;
    // Only a release after a strip press holds capture; if that release is away from the strip, it
    // also sends a click.
    if (::GetCapture() == GetHandle()) {
        ::ReleaseCapture();
        m_tracking = false;
        Invalidate(false);
        if (!OnButtonStrip(x, y))
            OnClick();
    }
    cWindow::OnLButtonUp(keys, x, y);
}

void cColorBox::OnRButtonDown(uint32_t keys, int32_t x, int32_t y)
{
    m_rightButton = true;
    // The same split as a left press, with no capture and no pressed look.
    if (InGrownButton(x, y))
        OnDropDown();
    else
        OnClick();
    cWindow::OnRButtonDown(keys, x, y);
}

void cColorBox::OnRButtonUp(uint32_t keys, int32_t x, int32_t y)
{
    m_rightButton = true;
    // A right release off the strip sends a click whether or not the press began on the box.
    if (!OnButtonStrip(x, y))
        OnClick();
    cWindow::OnRButtonUp(keys, x, y);
}

}  // namespace Window
