/*
 * Runs a colour picker popup for a colour box. It has a saturation-value field, hue and alpha
 * bars, start and current wells, six numeric readouts and recent-colour wells. m_colour holds the
 * packed colour. Each control change rebuilds that colour, updates the current well and the
 * readouts, and sends a WM_COMMAND to the owner box or the parent. m_busy keeps programmatic
 * updates from being read back as edits. The popup never takes activation, and it hides on an
 * outside click, on focus loss or on cancel.
 */
#include "app/ToolColorPopupDialog_win.h"

#include "app/ColorRules.h"
#include "app/MainFrame_win.h"
#include "app/QVColorBox_win.h"
#include "app/KWApp_win.h"
#include "base/IdNamesIds.h"

namespace {

// The template's controls that carry no text of their own.
constexpr int32_t kFieldId = 1477;
constexpr int32_t kHueBarId = 1458;
constexpr int32_t kAlphaBarId = 1328;
constexpr int32_t kStartWellId = 1475;
constexpr int32_t kCurrentWellId = 1456;
constexpr int32_t kFirstRecentId = 1422;
// Red, green, blue, hue, saturation, value.
constexpr int32_t kReadoutIds[6] = {1881, 1877, 1871, 1878, 1886, 1879};

}  // namespace

cToolColorPopupDialog::cToolColorPopupDialog() = default;

cToolColorPopupDialog::~cToolColorPopupDialog() = default;

// ---- The colour.

void cToolColorPopupDialog::SetColor(uint32_t colour)
{
    // While m_busy is set, OnCommand ignores any notification the controls send as they are set.
    m_busy = true;
    m_colour = colour;
    const Painter::cHSV hsv = HSVOf(colour);
    m_field.SetHSV(TakeByFieldRule(m_field.GetHSV(), hsv));
    // A grey has no hue of its own, so with zero saturation the hue bar keeps its hue.
    if (hsv.saturation != 0)
        m_hueBar.SetHue(hsv.hue);
    m_alphaBar.SetAlpha(int32_t(colour >> 24));
    m_currentWell.SetColor(colour);
    // Both wells take the colour. Changed later updates only the current well, so the start well
    // keeps this colour for comparison.
    m_startWell.SetColor(colour);
    RefreshReadouts();
    m_busy = false;
}

void cToolColorPopupDialog::SetHSV(const Painter::cHSV& hsv)
{
    m_field.SetHSV(TakeByFieldRule(m_field.GetHSV(), hsv));
    if (hsv.saturation != 0)
        m_hueBar.SetHue(hsv.hue);
    // Restores the earlier flag instead of clearing it, so a caller that already holds m_busy
    // keeps it.
    const bool wasBusy = m_busy;
    m_busy = true;
    RefreshReadouts();
    m_busy = wasBusy;
}

Painter::cHSV cToolColorPopupDialog::GetPickedHSV() const
{
    const Painter::cHSV& field = m_field.GetHSV();
    // The hue comes from the bar; the saturation and value come from the field.
    return MakeHSV(m_hueBar.GetHue(), field.saturation, field.value);
}

void cToolColorPopupDialog::RefreshReadouts()
{
    if (GetHandle() == nullptr)
        return;
    const Painter::cHSV& field = m_field.GetHSV();
    // Red, green and blue come from the packed colour, while hue, saturation and value come from
    // the bar and the field. For a grey, the readout hue is therefore the bar's.
    const int32_t values[6] = {int32_t(m_colour >> 16 & 0xff), int32_t(m_colour >> 8 & 0xff), int32_t(m_colour & 0xff),
                               m_hueBar.GetHue(), field.saturation, field.value};
    Container::cWideString text;
    for (int32_t i = 0; i < 6; ++i) {
        if (m_readouts[i].GetHandle() == nullptr)
            continue;
        text.Format(u"%d", values[i]);
        ::SetWindowTextW(m_readouts[i].GetHandle(), Container::ToWin32(text.GetText()));
    }
    // The recent wells are refreshed from the main frame's list on each call; without a main frame
    // they keep their colours.
    if (cMainFrame* frame = GetMainFrame()) {
        const cRecentColors& recent = frame->GetRecentColors();
        for (int32_t i = 0; i < kRecentCount; ++i)
            m_recent[i].SetColor(recent[size_t(i)]);
    }
}

// ---- Showing and hiding.

bool cToolColorPopupDialog::Toggle(cQVColorBox* box)
{
    HWND picker = GetHandle();
    if (picker == nullptr)
        return false;
    // A call while the popup is shown hides it and returns false, so the same button toggles the
    // popup.
    if (IsVisible()) {
        Hide();
        return false;
    }
    if (box == nullptr || box->GetHandle() == nullptr)
        return false;
    RECT boxRect{}, own{};
    ::GetWindowRect(box->GetHandle(), &boxRect);
    ::GetWindowRect(picker, &own);
    // PopupPlace computes the position from the box's screen rectangle, the popup's height and the
    // screen's height.
    const cPoint at = PopupPlace(ToRect(boxRect),
                                 own.bottom - own.top, ::GetSystemMetrics(SM_CYSCREEN));
    // ForgetBox clears this field, and m_owner too, when it is given the same box.
    m_placementBox = box;
    // Above every window of the owner, the modal dialog the box may sit in included: topmost, as a
    // drop-down list is. Wine raises a shown window on the screen only when no other visible window
    // lies above it in the z-order, and a tooltip window may.
    ::SetWindowPos(picker, HWND_TOPMOST, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return true;
}

void cToolColorPopupDialog::ForgetBox(const cQVColorBox* box)
{
    if (m_owner == box)
        m_owner = nullptr;
    if (m_placementBox == box)
        m_placementBox = nullptr;
}

// ---- Changes.

void cToolColorPopupDialog::Notify(bool press)
{
    // The owner box receives the command when one is set; otherwise the parent window receives it.
    Window::cWindow* target = m_owner != nullptr ? static_cast<Window::cWindow*>(m_owner) : GetParentObject();
    if (target == nullptr || target->GetHandle() == nullptr)
        return;
    // m_pressFlag is set only for the length of the synchronous SendMessage, so the receiver can
    // read it during the call.
    m_pressFlag = press;
    ::SendMessageW(target->GetHandle(), WM_COMMAND, MAKEWPARAM(kCommandId, 0), reinterpret_cast<LPARAM>(GetHandle()));
    m_pressFlag = false;
}

void cToolColorPopupDialog::Changed(bool press)
{
    m_currentWell.SetColor(m_colour);
    RefreshReadouts();
    Notify(press);
}

bool cToolColorPopupDialog::OnCommand(int32_t id, int32_t code, Window::cWindow* sender)
{
    if (code != 0 || m_busy)
        return false;
    // The alpha byte is carried over through field and hue edits.
    const uint32_t alpha = m_colour & 0xff000000u;
    if (id == kFieldId) {
        const Painter::cHSV& field = m_field.GetHSV();
        m_colour = ColorOfHSV(m_hueBar.GetHue(), field.saturation, field.value, alpha >> 24);
        Changed(m_field.IsPressing());
        return true;
    }
    if (id == kHueBarId) {
        const Painter::cHSV hsv = HSVOf(m_colour);
        m_colour = ColorOfHSV(m_hueBar.GetHue(), hsv.saturation, hsv.value, alpha >> 24);
        Painter::cHSV field = m_field.GetHSV();
        // MakeHSV with zero saturation and value serves only to get the bar's hue in the field's
        // form.
        field.hue = MakeHSV(m_hueBar.GetHue(), 0, 0).hue;
        m_field.SetHSV(field);
        Changed(m_hueBar.IsPressing());
        return true;
    }
    if (id == kAlphaBarId) {
        m_colour = (m_colour & 0x00ffffffu) | uint32_t(m_alphaBar.GetAlpha()) << 24;
        Changed(m_alphaBar.IsPressing());
        return true;
    }
    // The recent wells use consecutive ids from kFirstRecentId. A recent pick sets the field, the
    // hue bar and the alpha bar, and counts as a press.
    if (id >= kFirstRecentId && id < kFirstRecentId + kRecentCount && sender != nullptr) {
        m_colour = m_recent[id - kFirstRecentId].GetColor();
        const Painter::cHSV hsv = HSVOf(m_colour);
        m_field.SetHSV(hsv);
        m_hueBar.SetHue(hsv.hue);
        m_alphaBar.SetAlpha(int32_t(m_colour >> 24));
        Changed(true);
        return true;
    }
    // Adds the colour to the frame's recent list; no Changed call or notification follows.
    if (id == IDC_ADD) {
        if (cMainFrame* frame = GetMainFrame())
            frame->PushRecentColor(m_colour);
        return true;
    }
    return false;
}

void cToolColorPopupDialog::OnOK()
{
    // OK notifies only an owner box, with press false, before the dialog closes.
    if (m_owner != nullptr)
        Notify(false);
    cDialog::OnOK();
}

void cToolColorPopupDialog::OnCancel()
{
    // Cancel only hides the popup; m_colour stays as edited.
    Hide();
}

void cToolColorPopupDialog::OnKillFocus(Window::cWindow* next)
{
    cDialog::OnKillFocus(next);
    Hide();
}

LRESULT cToolColorPopupDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEACTIVATE:
        ::SetWindowLongPtrW(GetHandle(), DWLP_MSGRESULT, MA_NOACTIVATE);
        return TRUE;
    case WM_KILLFOCUS:
        // Focus loss is routed to OnKillFocus, which hides the popup.
        OnKillFocus(FromHandle(reinterpret_cast<HWND>(wParam)));
        return FALSE;
    default:
        return cDialog::WindowProc(message, wParam, lParam);
    }
}

bool cToolColorPopupDialog::PreTranslateMessage(MSG* message)
{
    HWND picker = GetHandle();
    if (picker == nullptr || message == nullptr)
        return false;
    // Horizontal wheel messages are sent to the popup itself, whichever window they were meant
    // for.
    if (message->message == WM_MOUSEHWHEEL) {
        ::SendMessageW(picker, message->message, message->wParam, message->lParam);
        return true;
    }
    if (::IsDialogMessageW(picker, message))
        return true;
    // Messages for the popup, its children or the owner box pass on untranslated.
    if (message->hwnd == picker || ::IsChild(picker, message->hwnd) ||
        (m_owner != nullptr && message->hwnd == m_owner->GetHandle()))
        return false;
    switch (message->message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
        // A button press anywhere else closes the popup and is consumed, so that click has no
        // other effect.
        Hide();
        return true;
    default:
        break;
    }
    // The other client mouse messages (move to the X buttons' double click), the non-client ones (move to the
    // middle button's double click) and the non-client hover are taken as well.
    const UINT m = message->message;
    return (m >= WM_MOUSEMOVE && m <= WM_XBUTTONDBLCLK) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK) ||
           m == WM_NCMOUSEHOVER;
}

// ---- Creation.

bool cToolColorPopupDialog::OnInitDialog()
{
    HWND window = GetHandle();
    const auto bind = [window](Window::cWindow& object, int32_t id) {
        // A control missing from the template is skipped; the others are subclassed with style 0.
        if (HWND control = ::GetDlgItem(window, id))
            object.Subclass(control, 0);
    };
    for (int32_t i = 0; i < kRecentCount; ++i)
        bind(m_recent[i], kFirstRecentId + i);
    bind(m_field, kFieldId);
    bind(m_hueBar, kHueBarId);
    bind(m_alphaBar, kAlphaBarId);
    bind(m_startWell, kStartWellId);
    bind(m_currentWell, kCurrentWellId);
    for (int32_t i = 0; i < 6; ++i)
        bind(m_readouts[i], kReadoutIds[i]);
    cDialog::OnInitDialog();
    // The popup starts as opaque white, which also fills the readouts.
    SetColor(0xffffffffu);
    // Created hidden: taking the focus would pull it away from the main window.
    return false;
}
