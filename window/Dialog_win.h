#pragma once
// The toolkit's dialog (Windows builds only): a window object whose window the dialog manager makes
// from a template, a resource (modal or modeless) or a small template built in memory. It
// translates its caption and control texts, wraps the template's plain statics and buttons into
// skinned toolkit objects, registers tooltips for its controls, handles OK/Cancel/Yes/No, passes
// commands on to its visible child dialogs and navigates with the keyboard through
// IsDialogMessageW, whose arrow keys move only among the radio buttons of a group (TakeArrowKey).
//
// The dialog procedure follows the dialog manager's conventions: TRUE means handled, and results
// of notifications go through DWLP_MSGRESULT. The object is bound at WM_INITDIALOG and sees no
// message before it.

#include "window/Layout.h"
#include "window/Window_win.h"

#include <cstdint>

namespace Window
{

class cToolTip;

class cDialog : public cWindow
{
public:
    cDialog() = default;
    ~cDialog() override;

    // ---- Operations added to those of the window.
    // Stores the tooltip window (not owned); when it is not null, AddToolTips.
    virtual void SetToolTip(cToolTip* toolTip);
    // Each ends a popup dialog with its result (IDOK, IDCANCEL, IDYES, IDNO); a child dialog
    // ignores them.
    virtual void OnOK();
    virtual void OnCancel();
    virtual void OnYes();
    virtual void OnNo();
    // Raw input read in full; the base ignores it.
    virtual void OnRawInput(RAWINPUT* data);
    // Caption from the language table (unless the dialog id is negative), then WrapChildControls.
    // True: the dialog manager sets the focus.
    virtual bool OnInitDialog();

    // ---- Operations of the window that the dialog replaces.
    // With a language table: the caption and the static and button texts in the current
    // language; controls without a text keep the template's. Tooltips keep their texts.
    void Retranslate() override;
    // The layout over the client rectangle.
    void RecalcLayout() override;
    // IsDialogMessageW with this dialog; true when it took the message. A message for a window of the dialog that
    // lies outside its shown part is left alone (CanNavigate).
    bool PreTranslateMessage(MSG* message) override;
    // 0: what the dialog leaves goes to the dialog manager.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The base handles nothing (false). The standard handling (StandardCommand) runs after it
    // when both the sender and this operation decline, so an override that wants it returns
    // false instead of calling the base.
    bool OnCommand(int32_t id, int32_t code, cWindow* sender) override;
    // Offered to each visible child dialog in z-order; the first that takes it ends it.
    bool OnUpdateCommandUI(cControlModifier& modifier) override;
    // WM_PRINTCLIENT draws through RenderClient; default processing when that renders nothing.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // OnCancel, then default.
    void OnClose() override;
    // OnCancel while a modal loop runs.
    void OnEndSession(bool ending, uint32_t flags) override;
    // RecalcLayout, then default.
    void OnSize(int32_t type, int32_t width, int32_t height) override;
    // False: the dialog manager erases, paints, sets the cursor and runs timers.
    bool OnEraseBkgnd(GDI::cDC& dc) override;
    bool OnPaint() override;
    bool OnSetCursor(cWindow* window, int32_t hit, int32_t message) override;
    bool OnTimer(UINT_PTR id, LPARAM procedure) override;
    // Closes the focus window's open drop-down list first.
    void OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    bool OnMouseWheel(uint32_t keys, int32_t delta, int32_t x, int32_t y) override;

    // ---- Creating.
    // Runs the dialog of that template id modally (the resource module's template when it has
    // one, else the program's). The result given to EndDialog, or -1 when no dialog was made.
    INT_PTR DoModal(int32_t dialogId, cWindow* owner);
    // Creates the dialog of that template id without a modal loop; true when a window came back.
    bool CreateModeless(int32_t dialogId, cWindow* parent);
    // Creates a dialog from a template without controls built in memory (coordinates in dialog
    // units); captionId becomes the dialog id. Inside another dialog a child template becomes a
    // control parent, so that tabbing runs through both.
    bool CreateFromTemplate(uint32_t exStyle, const char16_t* title, uint32_t style, int32_t left, int32_t top,
                            int32_t right, int32_t bottom, cWindow* parent, int32_t captionId);

    // Gives each child static (text and etched types), group box and button that has no object
    // yet a toolkit object that deletes itself with its window; other controls stay native.
    void WrapChildControls();
    // Adds a tool to the tooltip window for each static, button and combo box that has a
    // language text: the text after the first "|", else the whole text without mnemonics.
    void AddToolTips();

    // The standard command handling: OK, Cancel, Yes and No with code 0; otherwise the command
    // goes to each visible child dialog in z-order (its OnCommand, then its standard handling)
    // until one takes it. True when taken.
    bool StandardCommand(int32_t id, int32_t code, cWindow* sender);

    int32_t GetDialogId() const { return m_dialogId; }
    cToolTip* GetToolTip() const { return m_toolTip; }
    cLayout& GetLayout() { return m_layout; }
    bool IsModal() const { return m_modal; }

    // The procedure the dialog manager calls for every toolkit dialog.
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // The template id and the language id of the caption; negative: no caption translation.
    // Derived classes set it in their constructor.
    int32_t m_dialogId = -1;

private:
    LRESULT ScrollMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT ColorMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT NotifyMessage(LPARAM lParam);
    void RawInputMessage(LPARAM lParam);
    bool IsPopup() const;
    // The program's end of each of OnOK, OnCancel, OnYes, OnNo.
    void EndPopup(INT_PTR result);

    cToolTip* m_toolTip = nullptr;
    cLayout m_layout;
    bool m_modal = false;
};

// Answers the dialog manager's WM_NEXTDLGCTL for a window that it navigates. With lParam's low word set, wParam is
// the control that takes the focus (a toolkit static keeps it: cStatic::TakeFocus); otherwise the focus moves to the
// next tab stop after the focus (wParam 0) or to the one before it. An edit box that takes the focus gets its text
// selected, as in a dialog. For a window that navigates its child dialogs with IsDialogMessageW without being a
// dialog, which the dialog manager asks all the same.
void MoveDialogFocus(HWND window, WPARAM wParam, LPARAM lParam);

// Whether the window lies in the part of the dialog's tree that is shown: it is the dialog itself, or it and every
// window between it and the dialog are visible and enabled. The dialog manager's search for an underlined letter
// starts at the key's window and walks only such windows until it comes back to it, so it never ends for a window
// outside that part.
bool IsInShownTree(HWND dialog, HWND window);

// Whether IsDialogMessageW may be given the message for the dialog: not while the message is for a window of the
// dialog's tree that lies outside its shown part (a focus left behind in a hidden panel).
bool CanNavigate(HWND dialog, const MSG* message);

// A window about to hide that holds the focus, or whose descendant does, hands it to `to` first (when there is one).
void HandOnFocus(HWND hiding, HWND to);

// The control of a toolkit dialog that takes the focus after this child control of it: the dialog's next shown,
// enabled tab stop, wrapping round; null when the parent is no toolkit dialog or no other control can take it.
HWND NextFocusAfter(HWND control);

// A child control of a toolkit dialog about to be disabled or hidden that holds the focus, or whose descendant does,
// hands it on to NextFocusAfter first (as the dialog's own navigation would, with an edit box's text selected). The
// system would otherwise drop the focus on no window at all (disabled) or on the dialog (hidden), where no key
// reaches the dialog's navigation again.
void HandOnFocusToNext(HWND control);

// Where a focus that comes back to the control (a window that is active again gives it back) goes: the control
// itself; for an unchecked auto radio button, the checked one of its group (cButton::CheckedRadioOfGroup); for a
// control outside the dialog's shown tree, the next control of its own dialog that can take it (NextFocusAfter).
// Null when that lies outside the dialog's shown tree too.
HWND ReturningFocus(HWND dialog, HWND control);

// Enables or disables a control; nothing when it is in that state already. A control disabled while it has the
// focus hands it on first (HandOnFocusToNext). Code that sets a control's state from data sets each state once,
// so that a control that stays enabled keeps the focus.
void EnableControl(HWND control, bool enable);

// The arrow keys of the dialog manager's navigation, for a control of a toolkit dialog that does not ask for them
// (its WM_GETDLGCODE answer has neither DLGC_WANTARROWS nor DLGC_WANTMESSAGE). On a radio button Down and Right move
// the focus to the next shown, enabled radio button of its group, Up and Left to the one before it, wrapping round
// inside the group (RadioGroupRules); the radio button that takes the focus checks itself. On any other control
// they do nothing. So an arrow key never leaves a radio group, never reaches a control whose setting it would change
// and never rests the focus on a window that shows none. True when it took the key (a WM_KEYDOWN of an arrow key for
// such a control); anything else is left to the dialog manager.
bool TakeArrowKey(const MSG* message);

// Makes the dialog manager of the calling thread hand its messages to TakeArrowKey before its own handling: a
// message filter (WH_MSGFILTER) that IsDialogMessageW calls for every message it is given (MSGF_DIALOGBOX), in the
// program's own loop and in the modal loops of dialogs alike. Once per thread; every toolkit dialog calls it when it
// is bound. The system removes the filter when the thread ends.
void FilterDialogKeys();

// Retranslate on the window's object, then on every descendant depth-first in z-order; windows
// without an object are passed over, their children are not.
void RetranslateTree(HWND window);

}  // namespace Window
