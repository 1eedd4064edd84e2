#pragma once
// The window object (Windows builds only): one object stands for one window handle, and every
// message that reaches the window becomes a call of one of its virtual operations. Derived
// classes override operations; what they leave falls back to the default window procedure, or
// to a native control's own procedure when the object subclasses one.
//
// An object is bound to its window through the window's user data (GWLP_USERDATA holds the
// object pointer), the only way from a handle to its object. The object neither owns nor
// destroys its window: an owner calls Destroy before the object goes. An object that goes while
// still bound unbinds itself, so that the window never points at freed memory.

#include "base/Point.h"
#include "base/Rect.h"
#include "base/StringList.h"
#include "base/WideString.h"

#include "painter/Windows_win.h"

#include <shellapi.h>

#include <cstdint>

// The character-set macros whose names are also names of our operations.
#undef GetClassName
#undef DefWindowProc

namespace GDI
{
class cDC;
class cPictureDC;
}  // namespace GDI
namespace Skin
{
class cSkin;
}

namespace Window
{

class cMenu;

// Sets the state of one command's user-interface element (a menu item, a tool button) without
// the caller knowing which it is.
class cControlModifier
{
public:
    explicit cControlModifier(int32_t id) : m_id(id) {}
    virtual ~cControlModifier() = default;

    virtual void Show(bool show) = 0;
    virtual void Enable(bool enable) = 0;
    virtual void Check(bool check) = 0;
    virtual void SetRadio(bool radio) = 0;

    int32_t GetId() const { return m_id; }

private:
    int32_t m_id;
};

// Passed as right or bottom to Create: the system chooses the size (CW_USEDEFAULT).
constexpr int32_t kDefaultExtent = static_cast<int32_t>(0x80000000u);

class cWindow
{
public:
    cWindow();
    // Unbinds a window that is still bound: clears its user data and gives a subclassed window
    // its own procedure back. The window itself stays.
    virtual ~cWindow();

    cWindow(const cWindow&) = delete;
    cWindow& operator=(const cWindow&) = delete;

    // ---- Operations.
    // DestroyWindow when a handle exists.
    virtual void Destroy();
    // RedrawWindow with frame, erase and invalidate; with children, each child with an object
    // gets Redraw(true) and each other child the same RedrawWindow.
    virtual void Redraw(bool children);
    virtual void Retranslate();
    virtual void RecalcLayout();
    // The names of a WM_DROPFILES drop and the drop point in client coordinates; the base
    // ignores them.
    virtual void OnDropFiles(const Container::cStringList& files, int32_t x, int32_t y);
    virtual bool PreTranslateMessage(MSG* message);
    virtual bool OnMeasureItem(int32_t id, MEASUREITEMSTRUCT* measure);
    virtual void OnDrawItem(int32_t id, DRAWITEMSTRUCT* draw);
    // DefWindowProcW, or the saved procedure of a subclassed native window.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // A command from a menu, an accelerator or a control (sender: the control's object, or
    // null). True when handled.
    virtual bool OnCommand(int32_t id, int32_t code, cWindow* sender);
    virtual bool OnUpdateCommandUI(cControlModifier& modifier);
    // True when handled; *result is then the message's result.
    virtual bool OnNotify(NMHDR* header, LRESULT* result);
    // The window class the creation operations use; the base is "VeskWindow".
    virtual const char16_t* GetClassName() const;
    // Adds the style bits that the window lacks.
    virtual void OnAttach(uint32_t style);
    // The dispatch of every message to the operations below.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    virtual bool OnNcCreate(CREATESTRUCTW* create);
    // Unbinds, runs default processing, then deletes the object when it deletes itself.
    virtual void OnNcDestroy();
    virtual LRESULT OnNcCalcSize(bool valid, LPARAM params);
    // The skinned frame and non-client scroll bars (RenderNonClient) on the window's DC; windows
    // that the system frames get default processing. region: the update region, 1 for all.
    virtual void OnNcPaint(HRGN region);
    // Default processing, except that hits on the non-client scroll bars are dropped.
    virtual void OnNcLButtonDown(int32_t hit, int32_t x, int32_t y);
    virtual void OnNcMouseMove(int32_t hit, int32_t x, int32_t y);
    virtual void OnNcLButtonUp(int32_t hit, int32_t x, int32_t y);
    virtual void OnNcLButtonDblClk(int32_t hit, int32_t x, int32_t y);
    // Default; then, unless it failed, OnAttach with the creation style.
    virtual int32_t OnCreate(CREATESTRUCTW* create);
    virtual void OnDestroy();
    virtual void OnClose();
    virtual bool OnQueryEndSession(uint32_t flags);
    virtual void OnEndSession(bool ending, uint32_t flags);
    virtual void OnShowWindow(bool show, int32_t status);
    virtual void OnStyleChanged(int32_t which, STYLESTRUCT* styles);
    virtual LRESULT OnGetDlgCode(int32_t key, MSG* message);
    virtual void OnMove(int32_t x, int32_t y);
    // Keeps the minimum tracking size (when set); see ClampSizingRect.
    virtual bool OnSizing(int32_t edge, RECT* rect);
    virtual void OnSize(int32_t type, int32_t width, int32_t height);
    virtual void OnWindowPosChanged(WINDOWPOS* position);
    virtual bool OnEraseBkgnd(GDI::cDC& dc);
    virtual bool OnPaint();
    virtual HFONT GetFont();
    virtual void SetFont(HFONT font, bool redraw);
    virtual void OnHScroll(int32_t code, int32_t position, cWindow* sender);
    virtual void OnVScroll(int32_t code, int32_t position, cWindow* sender);
    virtual bool OnSetCursor(cWindow* window, int32_t hit, int32_t message);
    virtual void OnContextMenu(cWindow* window, int32_t x, int32_t y);
    // Tell the parent's object (OnChildSetFocus / OnChildKillFocus), then default processing.
    virtual void OnSetFocus(cWindow* previous);
    virtual void OnKillFocus(cWindow* next);
    // Passed on unchanged to the parent's object: every ancestor with an object hears of the
    // focus changes of every descendant.
    virtual void OnChildSetFocus(cWindow* child, cWindow* previous);
    virtual void OnChildKillFocus(cWindow* child, cWindow* next);
    virtual void OnActivate(int32_t state, cWindow* other, bool minimized);
    virtual void OnEnable(bool enable);
    virtual void OnSysCommand(WPARAM command, LPARAM lParam);
    virtual void OnSysKeyDown(uint32_t key, uint32_t repeat, uint32_t flags);
    virtual void OnSysKeyUp(uint32_t key, uint32_t repeat, uint32_t flags);
    virtual void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags);
    virtual void OnKeyUp(uint32_t key, uint32_t repeat, uint32_t flags);
    virtual void OnChar(uint32_t character, uint32_t repeat, uint32_t flags);
    virtual void OnMouseHover(uint32_t keys, int32_t x, int32_t y);
    virtual void OnMouseLeave();
    virtual void OnMouseMove(uint32_t keys, int32_t x, int32_t y);
    virtual void OnLButtonDown(uint32_t keys, int32_t x, int32_t y);
    virtual void OnLButtonUp(uint32_t keys, int32_t x, int32_t y);
    virtual void OnLButtonDblClk(uint32_t keys, int32_t x, int32_t y);
    virtual void OnRButtonDown(uint32_t keys, int32_t x, int32_t y);
    virtual void OnRButtonUp(uint32_t keys, int32_t x, int32_t y);
    virtual void OnMButtonDown(uint32_t keys, int32_t x, int32_t y);
    virtual void OnMButtonUp(uint32_t keys, int32_t x, int32_t y);
    // delta: signed, in WHEEL_DELTA units; x, y: screen coordinates.
    virtual bool OnMouseWheel(uint32_t keys, int32_t delta, int32_t x, int32_t y);
    virtual void OnInitMenu(cMenu& menu);
    // The system menu gets default processing; any other popup asks this window for the state
    // of each of its items (cMenu::UpdateMenuUI).
    virtual void OnInitMenuPopup(cMenu& menu, int32_t index, bool system);
    virtual void OnMenuSelect(int32_t item, int32_t flags, HMENU menu);
    // Reads the dropped names and the point, calls OnDropFiles when there is at least one name,
    // and always finishes the drop.
    virtual void OnDropFilesRaw(HDROP drop);
    // True when handled. The base handles nothing, so that default processing runs a timer's
    // procedure exactly once.
    virtual bool OnTimer(UINT_PTR id, LPARAM procedure);

    // ---- Render seams: painting into a picture rather than onto the screen.
    // Paints the client area into the picture (of the client size). False when the window does
    // not paint itself this way (the base); WM_PRINTCLIENT is then default processing.
    virtual bool RenderClient(GDI::cPictureDC& target);
    // Draws the skinned frame and non-client scroll bars onto a DC whose origin is the window
    // rectangle's top-left, whatever the window's styles.
    virtual void RenderNonClient(GDI::cDC& dc);

    // ---- Queries that later controls answer; the base has none of these.
    // A combo box's drop-down list while it is shown.
    virtual HWND GetOpenDropDown() const;
    virtual void HideDropDown();
    // The window a scroll bar scrolls.
    virtual HWND GetScrollTarget() const;
    // The edit box a spin button is attached to.
    virtual cWindow* GetSpinBuddy() const;
    virtual bool IsNumberEdit() const;
    // Where the commands of the windows inside this one go when they name no target of their own
    // (a control bar names its command target); null when this window names none.
    virtual cWindow* GetCommandTarget() const { return nullptr; }
    // Sets the window text without the window's own change notifications where the control can
    // hold them back; the base sets it plainly (SetWindowTextW). True when the text was set.
    virtual bool SetTextQuiet(const char16_t* text);

    // ---- Creating and binding.
    // Creates a window of GetClassName with this object as the window being created; it is
    // bound at the window's first message. right or bottom kDefaultExtent: CW_USEDEFAULT. True
    // when a window came back.
    bool Create(uint32_t exStyle, const char16_t* title, uint32_t style, int32_t left, int32_t top, int32_t right,
                int32_t bottom, HWND parent, HMENU idOrMenu, void* parameter);
    bool Create(uint32_t exStyle, const char16_t* title, uint32_t style, int32_t left, int32_t top, int32_t right,
                int32_t bottom, cWindow* parent, HMENU idOrMenu, void* parameter);
    // Creates a window of a native class (GetClassName) and binds it after creation; with
    // subclass, the toolkit's procedure takes over and the native one becomes the default.
    bool CreateNative(uint32_t exStyle, const char16_t* title, uint32_t style, int32_t left, int32_t top,
                      int32_t right, int32_t bottom, cWindow* parent, int32_t id, bool subclass);
    // Binds an existing window and installs the toolkit's procedure over its own. Always true.
    bool Subclass(HWND window, uint32_t style);

    // ---- Utilities.
    HWND GetHandle() const { return m_hWnd; }
    // The client area (left and top 0); the empty rectangle while there is no window.
    cRect GetClientRect() const;
    Skin::cSkin* GetSkin() const { return m_skin; }
    void SetSkin(Skin::cSkin* skin) { m_skin = skin; }
    bool GetAutoDelete() const { return m_autoDelete; }
    void SetAutoDelete(bool autoDelete) { m_autoDelete = autoDelete; }
    // The non-client scroll bar being tracked (0 none, 1 vertical, 2 horizontal) and its part.
    void SetActiveScrollBar(int32_t bar, int32_t part)
    {
        m_activeBar = bar;
        m_activePart = part;
    }
    int32_t minimumTrackWidth = 0;
    int32_t minimumTrackHeight = 0;

    // The object bound to a window, or null.
    static cWindow* FromHandle(HWND window);
    // The object of the window that has the keyboard focus, or null.
    static cWindow* GetFocusObject();

    void Invalidate(bool erase);
    void MoveWindow(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void MoveWindowXYWH(int32_t x, int32_t y, int32_t width, int32_t height, bool repaint);
    // Moves the window unless it is there already; false when it was.
    bool MoveTo(int32_t left, int32_t top, int32_t right, int32_t bottom);
    bool MoveToPoint(int32_t x, int32_t y);
    void CenterOnScreen();
    int32_t GetText(Container::cWideString& text) const;
    // Shows a hidden window without activating it, or hides a visible one; false when nothing
    // changed. A control of a dialog that hides with the focus hands it on first (HandOnFocusToNext).
    bool Show(bool show);
    void Hide();
    bool IsVisible() const;
    // Below 255 the window becomes layered with this opacity (negative: 0); 255 or more makes
    // it opaque again.
    void SetAlpha(int32_t alpha);
    bool TrackMouseLeave();
    void GetCursorPosClient(POINT* point) const;
    cWindow* GetParentObject() const;
    cWindow* GetRelatedObject(UINT command) const;
    // The first child object, in z-order, whose window contains the point (client coordinates);
    // the walk ends at the first child that has no object.
    cWindow* ChildFromPoint(const POINT& point) const;
    void SetParentObject(cWindow* parent);
    // WM_COMMAND to this window with the code and the sender's id and handle.
    LRESULT SendCommand(int32_t code, cWindow* sender);
    // Fills the header with this window and the code, and sends WM_NOTIFY to the parent when the
    // parent is a toolkit window; 0 otherwise.
    LRESULT SendNotify(int32_t code, NMHDR* header);
    // True when the toolkit paints this window's frame (see HasSkinnedFrame).
    bool HasSkinnedNonClient() const;

protected:
    // Paints the client area through RenderClient into a buffer and shows it with one blit; for
    // controls that paint themselves. False when no buffer could be made or nothing rendered; the
    // update region is validated either way.
    bool PaintRendered();
    // Called by PaintRendered before the blit: a control whose client area overlaps windows it must not cover
    // leaves them out of the paint DC here (the client size is given). Nothing by default.
    virtual void ExcludeFromPaint(HDC dc, const RECT& client);
    // Draws the client area through RenderClient onto the DC (WM_PRINTCLIENT); false when nothing was rendered
    // (nothing is drawn then).
    bool PrintRendered(HDC dc);
    // Draws the frame through RenderNonClient on the window's DC, limited to the update region
    // (1 or null: the whole frame); excludeClient leaves the client area alone.
    void PaintNonClient(HRGN region, bool excludeClient);
    // Binds the object to a window: handle, user data and the current skin (dialogs bind at
    // WM_INITDIALOG through their own procedure).
    void Bind(HWND window);

private:
    friend LRESULT CALLBACK ToolkitWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // Default processing for a given handle (OnNcDestroy runs it after the object forgot its
    // handle).
    LRESULT CallDefault(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT CommandMessage(WPARAM wParam, LPARAM lParam);
    LRESULT NotifyMessage(WPARAM wParam, LPARAM lParam);
    LRESULT ColorMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT PrintClientMessage(WPARAM wParam, LPARAM lParam);

    HWND m_hWnd = nullptr;
    WNDPROC m_savedProc = nullptr;
    Skin::cSkin* m_skin = nullptr;
    HFONT m_font = nullptr;
    bool m_autoDelete = false;
    int32_t m_activeBar = 0;
    int32_t m_activePart = 0;
};

// The one window procedure of every toolkit window class and of every subclassed window.
LRESULT CALLBACK ToolkitWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Sends a mouse wheel message to the window under the cursor (or to the focus window's open
// drop-down), starting from the focus window's root or, without a focus window, from the frame.
// False for any other message.
bool RouteMouseWheel(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);

// The modifier keys as the thread's keyboard state has them.
struct cModifierState
{
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};
cModifierState GetModifierKeys();

}  // namespace Window
