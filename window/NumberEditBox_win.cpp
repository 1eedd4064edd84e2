/*
 * An edit control that holds an integer and a float value, with an optional spin button and slider
 * created beside it as children of the same parent. SetValue and SetValueF clamp through the rules
 * and then go through UpdateText, which rewrites the text and updates the companions. In the other
 * direction, EN_CHANGE reads typed text back into both values, and scroll messages from the
 * companions come in through SetValue. OnAttach places and creates the companions while
 * m_attaching holds OnWindowPosChanged back; after that, moving the box carries the companions
 * along. A unit text takes room from the client area in OnNcCalcSize and is drawn in
 * RenderNonClient.
 */
#include "window/NumberEditBox_win.h"

#include "base/Geometry.h"
#include "painter/DC_win.h"
#include "painter/PictureDC_win.h"
#include "skin/ColorSet.h"
#include "skin/Skin_win.h"
#include "window/Clamp.h"
#include "window/Dialog_win.h"
#include "window/SpinButtonRules.h"

#include <climits>

namespace Window
{

namespace
{

constexpr uint32_t kSpinStyle = WS_CHILD | WS_VISIBLE | 0xa4;
constexpr uint32_t kSliderStyle = WS_CHILD | WS_VISIBLE | 0x18;

int32_t SpinWidth()
{
    // The spin button is as wide as the system's vertical scroll bar.
    return ::GetSystemMetrics(SM_CXVSCROLL);
}

// Moves a window to a rectangle in its parent's client coordinates and repaints it.
void PlaceWindow(HWND window, const cRect& rect)
{
    ::MoveWindow(window, rect.left, rect.top, rect.GetWidth(), rect.GetHeight(), TRUE);
}

}  // namespace

// The range starts as the whole int32 range. As a float, INT_MAX becomes 2147483648.0f.
cNumberEditBox::cNumberEditBox()
    : m_minimum(INT_MIN),
      m_maximum(INT_MAX),
      m_minimumF(static_cast<float>(INT_MIN)),
      m_maximumF(static_cast<float>(INT_MAX))
{
}

// The member spin button and slider go with the box; their windows, children of the box's parent,
// go with the parent.
cNumberEditBox::~cNumberEditBox() = default;

bool cNumberEditBox::Create(uint32_t style, uint32_t options, int32_t left, int32_t top, int32_t right,
                            int32_t bottom, cWindow* parent, int32_t id)
{
    // Clearing ES_CENTER leaves ES_RIGHT as the only alignment bit, so the number is
    // right-aligned.
    return cCommonControl::Create((style | ES_RIGHT) & ~static_cast<uint32_t>(ES_CENTER), options, left, top,
                                  right, bottom, parent, id);
}

bool cNumberEditBox::IsNumberEdit() const
{
    return true;
}

// GetWindowRect gives screen coordinates. Mapping both corners, as 2 POINTs, into the parent's
// client area gives the form that the layout and MoveWindow use.
cRect cNumberEditBox::RectInParent() const
{
    HWND window = GetHandle();
    RECT rect{};
    ::GetWindowRect(window, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return ToRect(rect);
}

void cNumberEditBox::OnAttach(uint32_t options)
{
    HWND window = GetHandle();
    if (window == nullptr)
        return;
    m_options = options;
    // While this flag is set, moving the box below does not make OnWindowPosChanged place
    // companions that are still being created.
    m_attaching = true;
    const uint32_t style = static_cast<uint32_t>(::GetWindowLongPtrW(window, GWL_STYLE));
    // WS_VISIBLE is forced on, together with the alignment.
    const uint32_t aligned = ((style | ES_RIGHT) & ~static_cast<uint32_t>(ES_CENTER)) | WS_VISIBLE;
    if (aligned != style)
        ::SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(static_cast<LONG>(aligned)));

    if ((options & (NumberEditSpin | NumberEditSlider)) != 0) {
        HWND parent = ::GetParent(window);
        // The layout comes from the box's rectangle as it is before any move, so the companions
        // share the space the box was given.
        const cNumberLayout layout = NumberAttachLayout(RectInParent(), options, SpinWidth());
        PlaceWindow(window, layout.edit);
        // If the slider fails to be created, m_attachedSlider stays null, and every later step
        // skips the slider.
        if ((options & NumberEditSlider) != 0 &&
            m_slider.Create(0, nullptr, kSliderStyle, layout.slider.left, layout.slider.top, layout.slider.right,
                            layout.slider.bottom, parent, nullptr, nullptr)) {
            ::SetWindowPos(m_slider.GetHandle(), window, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            // Each companion goes directly behind the box in z-order, which dialogs also use as
            // their tab order.
            m_slider.resetButton = true;
            m_slider.quadratic = (options & NumberEditQuadratic) != 0;
            m_attachedSlider = &m_slider;
            m_slider.buddy = this;
            m_slider.SetValue(m_value);
        }
        if ((options & NumberEditSpin) != 0 && m_spin.Create(kSpinStyle, layout.spin, parent, 0)) {
            ::SetWindowPos(m_spin.GetHandle(), window, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            m_spin.buddy = this;
            // The button starts with the box's range and value, so that a step never leaves them.
            m_spin.minimum = m_minimum;
            m_spin.maximum = m_maximum;
            m_spin.value = m_value;
        }
    }
    m_attaching = false;
}

void cNumberEditBox::SetRange(int32_t minimum, int32_t maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    m_minimumF = static_cast<float>(minimum);
    m_maximumF = static_cast<float>(maximum);
    if (HasSpinWindow()) {
        m_spin.minimum = minimum;
        m_spin.maximum = maximum;
    }
    if (m_attachedSlider != nullptr) {
        // A quadratic slider keeps the value range apart, and its positions span its client width
        // in pixels, for example 0..200. A linear slider uses the value range itself as its
        // positions.
        if (m_attachedSlider->quadratic) {
            m_attachedSlider->valueMin = minimum;
            m_attachedSlider->valueMax = maximum;
            RECT client{};
            ::GetClientRect(m_attachedSlider->GetHandle(), &client);
            m_attachedSlider->positionMin = 0;
            m_attachedSlider->positionMax = client.right;
        } else {
            m_attachedSlider->positionMin = minimum;
            m_attachedSlider->positionMax = maximum;
        }
    }
}

void cNumberEditBox::SetValue(int32_t value, bool notify)
{
    const cNumberValues values = NumberFromInt(value, m_minimum, m_maximum, m_minimumF, m_maximumF);
    m_value = values.value;
    m_valueF = values.valueF;
    UpdateText(notify);
}

void cNumberEditBox::SetValueF(float value)
{
    const cNumberValues values = NumberFromFloat(value, m_minimum, m_maximum);
    m_value = values.value;
    m_valueF = values.valueF;
    // SetValueF always notifies, unlike SetValue, which lets the caller choose.
    UpdateText(true);
}

void cNumberEditBox::UpdateText(bool notify)
{
    Container::cWideString text;
    NumberText(text, m_width, m_decimals, m_value, m_valueF);
    if (GetHandle() != nullptr) {
        // SetWindowTextW produces an EN_CHANGE that reaches OnCommand and the parent. In the quiet
        // path, m_quietText is set around SetTextQuiet so that OnCommand swallows what that set
        // causes.
        if (notify) {
            ::SetWindowTextW(GetHandle(), Container::ToWin32(text.GetText()));
        } else {
            m_quietText = true;
            SetTextQuiet(text.GetText());
            m_quietText = false;
        }
    }
    // The companions are updated even when the box has no window, and the spin value is assigned
    // directly without a range check.
    const int32_t shown = NumberCompanionValue(m_decimals, m_value, m_valueF);
    m_spin.value = shown;
    if (m_attachedSlider != nullptr)
        m_attachedSlider->SetValue(shown);
}

int32_t cNumberEditBox::GetInt() const
{
    Container::cWideString text;
    GetText(text);
    // The value is read from the current text, not from m_value.
    return Clamp(ParseNumberInt(text.GetText()), m_minimum, m_maximum);
}

float cNumberEditBox::GetFloat() const
{
    Container::cWideString text;
    GetText(text);
    return ClampNumberF(ParseNumberFloat(text.GetText()), m_minimumF, m_maximumF);
}

int32_t cNumberEditBox::GetIntClamped(int32_t maximum) const
{
    Container::cWideString text;
    GetText(text);
    // This clamps to 0..maximum, ignoring the box's own range.
    return Clamp(ParseNumberInt(text.GetText()), 0, maximum);
}

void cNumberEditBox::SetNumberFormat(int32_t width, int32_t decimals)
{
    m_width = width;
    // The new format shows only at the next UpdateText.
    m_decimals = decimals;
}

void cNumberEditBox::SetUnitText(const char16_t* text)
{
    m_unit.Assign(text != nullptr ? text : u"");
    // SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE again, so OnNcCalcSize reserves room
    // for the new unit.
    if (GetHandle() != nullptr)
        ::SetWindowPos(GetHandle(), nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void cNumberEditBox::SetRect(const cRect& rect)
{
    HWND window = GetHandle();
    if (window == nullptr)
        return;
    // Only companions that actually have windows count here, not the options given at attach.
    const cNumberLayout layout = NumberSetRectLayout(rect, HasSpinWindow(), HasSliderWindow(), SpinWidth());
    PlaceWindow(window, layout.edit);
    // Moving the box already lets OnWindowPosChanged put the spin button right after it. With a
    // slider, the placements below come after that and set the layout's rectangles.
    if (HasSliderWindow()) {
        if (HasSpinWindow())
            PlaceWindow(m_spin.GetHandle(), layout.spin);
        PlaceWindow(m_attachedSlider->GetHandle(), layout.slider);
    }
}

bool cNumberEditBox::Show(int32_t command)
{
    // Before a window is hidden, the focus is handed on from it. The companions go first, and the
    // result is the box's own ShowWindow result, which tells whether the box was visible before.
    const auto show = [command](HWND window) {
        if (command == SW_HIDE)
            HandOnFocusToNext(window);
        return ::ShowWindow(window, command) != FALSE;
    };
    if (HasSpinWindow())
        show(m_spin.GetHandle());
    if (HasSliderWindow())
        show(m_attachedSlider->GetHandle());
    return show(GetHandle());
}

void cNumberEditBox::SetSkin(Skin::cSkin* skin)
{
    cWindow::SetSkin(skin);
    // RDW_FRAME includes the non-client frame that the skin paints.
    if (GetHandle() != nullptr)
        ::RedrawWindow(GetHandle(), nullptr, nullptr, RDW_FRAME | RDW_ERASE | RDW_INVALIDATE);
    if (HasSpinWindow()) {
        m_spin.SetSkin(skin);
        m_spin.Invalidate(false);
    }
    if (m_attachedSlider != nullptr) {
        m_attachedSlider->SetSkin(skin);
        if (m_attachedSlider->GetHandle() != nullptr)
            m_attachedSlider->Invalidate(false);
    }
}

bool cNumberEditBox::OnCommand(int32_t id, int32_t code, cWindow* sender)
{
    // Commands from other senders pass to the base class unchanged.
    if (sender != this)
        return cEditBox::OnCommand(id, code, sender);
    // Whatever the box's own quiet text set causes, the parent does not hear.
    if (m_quietText || cEditBox::OnCommand(id, code, sender))
        return true;
    // Typed text sets both values, each clamped, and the companions follow with the integer value.
    if (code == EN_CHANGE) {
        m_value = GetInt();
        m_valueF = GetFloat();
        if (m_attachedSlider != nullptr)
            m_attachedSlider->SetValue(m_value);
        if (HasSpinWindow())
            m_spin.value = m_value;
    }
    return false;
}

void cNumberEditBox::OnHScroll(int32_t code, int32_t position, cWindow* sender)
{
    // For the slider the value is read from the slider itself, not from position. The spin
    // button's value counts only on SB_THUMBPOSITION, and its other codes are dropped.
    if (sender != nullptr && sender == m_attachedSlider) {
        SetValue(m_attachedSlider->GetValue(), true);
        return;
    }
    if (sender != nullptr && sender == &m_spin) {
        if (code == SB_THUMBPOSITION)
            SetValue(m_spin.value, true);
        return;
    }
    cEditBox::OnHScroll(code, position, sender);
}

void cNumberEditBox::OnVScroll(int32_t code, int32_t position, cWindow* sender)
{
    if (sender != nullptr && sender == &m_spin) {
        if (code == SB_THUMBPOSITION)
            SetValue(m_spin.value, true);
        return;
    }
    if (sender != nullptr && sender == m_attachedSlider) {
        // A vertical slider's value comes from the message's position instead.
        SetValue(position, true);
        return;
    }
    cEditBox::OnVScroll(code, position, sender);
}

void cNumberEditBox::OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags)
{
    if (key != VK_UP && key != VK_DOWN) {
        cEditBox::OnKeyDown(key, repeat, flags);
        return;
    }
    const cModifierState keys = GetModifierKeys();
    // The up and down keys never reach the base edit; a step that changes nothing sends no
    // notification.
    const int32_t next = ArrowKeyValue(m_value, key == VK_UP, keys.ctrl, keys.shift, m_minimum, m_maximum);
    // A step by the keys is a change of the value like a typed number: the parent hears it.
    if (next != m_value)
        SetValue(next, true);
}

void cNumberEditBox::OnChar(uint32_t character, uint32_t repeat, uint32_t flags)
{
    const cModifierState keys = GetModifierKeys();
    const bool ctrlOrAlt = keys.ctrl || keys.alt;
    if (ctrlOrAlt) {
        // Return passes with Ctrl or Alt only if the box wants Return. Characters that pass go to
        // cWindow::OnChar, skipping cEditBox's handling.
        if (NumberCharPasses(character, true, character == VK_RETURN && WantsReturn()))
            cWindow::OnChar(character, repeat, flags);
        return;
    }
    if (NumberCharPasses(character, false, false))
        cEditBox::OnChar(character, repeat, flags);
}

bool cNumberEditBox::OnMouseWheel(uint32_t, int32_t delta, int32_t, int32_t)
{
    const int32_t next = NumberWheelValue(m_value, delta, m_minimum, m_maximum);
    if (next != m_value)
        SetValue(next, true);
    // The wheel is reported as handled even when the value is already at a bound.
    return true;
}

HFONT cNumberEditBox::TextFont()
{
    // The box's own font comes first, then the skin's normal font, and then null. Callers use
    // DEFAULT_GUI_FONT for null.
    if (HFONT font = GetFont())
        return font;
    Skin::cSkin* skin = GetSkin();
    return skin != nullptr ? skin->GetNormalFont() : nullptr;
}

LRESULT cNumberEditBox::OnNcCalcSize(bool valid, LPARAM params)
{
    const LRESULT result = cEditBox::OnNcCalcSize(valid, params);
    // Without a unit, the base result and rectangle stand.
    if (m_unit.IsEmpty() || params == 0 || GetHandle() == nullptr)
        return result;
    // Both forms of the message start with the client rectangle.
    RECT* client = valid ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(params)->rgrc[0] : reinterpret_cast<RECT*>(params);
    HFONT font = TextFont();
    const GDI::cTextMeasure measure(GetHandle(),
                                    font != nullptr ? font : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    if (!measure.IsValid())
        return result;
    const int32_t unitWidth = measure.TextWidth(m_unit.GetText(), -1, DT_SINGLELINE | DT_CENTER | DT_NOPREFIX);
    // The client area loses the unit's width but never ends left of its start. For example, client
    // 2..40 with a 50-pixel unit becomes 2..2.
    client->right = static_cast<LONG>(std::max<int64_t>(client->left, int64_t(client->right) - unitWidth));
    return result;
}

void cNumberEditBox::RenderNonClient(GDI::cDC& dc)
{
    HWND window = GetHandle();
    Skin::cSkin* skin = GetSkin();
    if (window == nullptr || skin == nullptr || UsesWindowFrame()) {
        cEditBox::RenderNonClient(dc);
        return;
    }
    RECT windowRect;
    if (!::GetWindowRect(window, &windowRect))
        return;
    const int32_t width = windowRect.right - windowRect.left;
    const int32_t height = windowRect.bottom - windowRect.top;
    // The frame is drawn into an off-screen picture and then copied in a single blit.
    GDI::cPictureDC buffer;
    if (!buffer.Create(width, height))
        return;
    const cRect whole(0, 0, width, height);
    const uint32_t style = static_cast<uint32_t>(::GetWindowLongPtrW(window, GWL_STYLE));
    const uint32_t exStyle = static_cast<uint32_t>(::GetWindowLongPtrW(window, GWL_EXSTYLE));
    skin->DrawNumberEdit(buffer, whole, style, exStyle, ::GetFocus() == window, HasSpinAttached());
    dc.BlitFrom(0, 0, buffer, whole);
    if (m_unit.IsEmpty())
        return;
    // The unit text, right-aligned inside the frame, on the frame's own background.
    const int32_t inset = (exStyle & WS_EX_CLIENTEDGE) != 0 ? 2 : (style & WS_BORDER) != 0 ? 1 : 0;
    const cRect inside(inset, inset, width - inset, height - inset);
    HFONT font = TextFont();
    GDI::cSelectObject selected(dc.GetHandle(), font != nullptr ? static_cast<HGDIOBJ>(font) : ::GetStockObject(DEFAULT_GUI_FONT));
    // The background mode and text colour are put back after drawing, leaving the DC as it was
    // found.
    const int previousMode = ::SetBkMode(dc.GetHandle(), TRANSPARENT);
    const uint32_t previousColour = dc.SetTextColor(
        skin->Color((style & WS_DISABLED) != 0 ? Skin::cColorSet::DisabledText : Skin::cColorSet::FaceText));
    dc.DrawText(m_unit, inside, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc.SetTextColor(previousColour);
    ::SetBkMode(dc.GetHandle(), previousMode);
}

void cNumberEditBox::OnEnable(bool enable)
{
    cEditBox::OnEnable(enable);
    if (m_attachedSlider != nullptr && m_attachedSlider->GetHandle() != nullptr)
        EnableControl(m_attachedSlider->GetHandle(), enable);
    // The slider member is enabled only when it is not the attached slider already enabled above.
    if (m_slider.GetHandle() != nullptr && &m_slider != m_attachedSlider)
        EnableControl(m_slider.GetHandle(), enable);
    if (HasSpinWindow())
        EnableControl(m_spin.GetHandle(), enable);
}

void cNumberEditBox::RepaintCompanions()
{
    if (HasSpinWindow())
        m_spin.Invalidate(false);
    if (HasSliderWindow())
        m_attachedSlider->Invalidate(false);
}

void cNumberEditBox::OnSetFocus(cWindow* previous)
{
    cEditBox::OnSetFocus(previous);
    // The companions repaint whenever the focus enters or leaves the box.
    RepaintCompanions();
}

void cNumberEditBox::OnKillFocus(cWindow* next)
{
    cEditBox::OnKillFocus(next);
    HoldTextToRange();
    RepaintCompanions();
}

void cNumberEditBox::HoldTextToRange()
{
    if (GetHandle() == nullptr)
        return;
    Container::cWideString text;
    GetText(text);
    // In-range text stays exactly as typed, so "007" stays "007".
    if (NumberTextInRange(text.GetText(), m_decimals, m_minimum, m_maximum, m_minimumF, m_maximumF))
        return;
    // For example, with a range of 0..100, typing "250" already stored 100 through EN_CHANGE. held
    // then equals the stored values, and the text becomes "100" quietly, without notifying the
    // parent.
    const cNumberValues held = m_decimals > 0 ? NumberFromFloat(GetFloat(), m_minimum, m_maximum)
                                              : NumberFromInt(GetInt(), m_minimum, m_maximum, m_minimumF, m_maximumF);
    const bool changed = held.value != m_value || held.valueF != m_valueF;
    m_value = held.value;
    m_valueF = held.valueF;
    UpdateText(changed);
}

void cNumberEditBox::OnWindowPosChanged(WINDOWPOS* position)
{
    if (!m_attaching && position != nullptr && GetHandle() != nullptr &&
        (position->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
        const cRect edit = RectInParent();
        const int32_t spinWidth = SpinWidth();
        if ((m_options & NumberEditSlider) != 0 && (m_options & NumberEditSliderFixed) == 0 &&
            m_slider.GetHandle() != nullptr) {
            RECT slider{};
            ::GetWindowRect(m_slider.GetHandle(), &slider);
            // Only the slider's size is kept; its position is taken from the box.
            const cRect size(0, 0, slider.right - slider.left, slider.bottom - slider.top);
            PlaceWindow(m_slider.GetHandle(), NumberSliderAfterMove(edit, size, HasSpinWindow(), spinWidth));
        }
        if (HasSpinWindow())
            PlaceWindow(m_spin.GetHandle(), NumberSpinAfterMove(edit, spinWidth));
    }
    // The base class runs after the companions have been placed.
    cEditBox::OnWindowPosChanged(position);
}

}  // namespace Window
