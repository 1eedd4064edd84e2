#pragma once
// The harness of the UI test programs: the toolkit started once per process, a fixture with a
// host window that leaves nothing behind, message pumps that wait on conditions, a closer for
// modal loops, modifier keys and the cursor, pictures of windows taken without the screen, and
// scopes for the palette and the language table.

#include "painter/Picture.h"
#include "window/Window_win.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class cLanguage;

namespace Skin
{
class cColorSet;
}

namespace UiTest
{

// Starts the toolkit once per process: a test application run through RunApplication with a
// start-up that fails (so it holds the instance and the program's path), then the flat look
// with glyph bitmap 133 and the palette of the default base colours; never the system colours,
// which differ between systems.
void EnsureToolkit();

// Sees every message before it is dispatched; true takes it (it is neither translated nor
// dispatched).
using cPreTranslate = std::function<bool(MSG& message)>;

// Dispatches the messages that are waiting now, without waiting. False when it took WM_QUIT (which
// is then gone from the queue and ends the pump).
bool PumpPending(const cPreTranslate& hook = cPreTranslate());
// Dispatches messages until condition holds, waiting for new ones in between (never sleeping).
// False when timeoutMs passed, or a WM_QUIT was taken, before the condition held. The timeout only
// catches a hang.
bool PumpUntil(const std::function<bool()>& condition, uint32_t timeoutMs = 5000,
               const cPreTranslate& hook = cPreTranslate());

// What a modal closer does to the modal window it finds.
class cModalAction
{
public:
    enum class Kind {
        PostCancel,   // post IDCANCEL to the dialog
        PostCommand,  // post a command (value, BN_CLICKED) to the dialog
        EndDialog,    // EndDialog with value as its result
        EndMenu,      // EndMenu on the open menu
        Callback      // run the callback each tick until it answers true
    };

    static cModalAction PostCancel() { return cModalAction(Kind::PostCancel, 0); }
    static cModalAction PostCommand(int32_t id) { return cModalAction(Kind::PostCommand, id); }
    static cModalAction EndDialog(int32_t result) { return cModalAction(Kind::EndDialog, result); }
    static cModalAction EndMenu() { return cModalAction(Kind::EndMenu, 0); }
    // The callback gets the modal window found (a dialog, else an open menu, else null) and
    // answers true when it is done.
    static cModalAction Run(std::function<bool(HWND modal)> callback)
    {
        cModalAction action(Kind::Callback, 0);
        action.callback = std::move(callback);
        return action;
    }

    Kind kind;
    int32_t value;
    std::function<bool(HWND modal)> callback;

private:
    cModalAction(Kind k, int32_t v) : kind(k), value(v) {}
};

// Ends the modal loops that a test starts (DialogBox, MessageBox, the common dialogs,
// TrackPopupMenu) from a thread timer, which those loops dispatch. Every delayMs it looks for the
// thread's shown dialog ("#32770"), else its open menu ("#32768"), and acts on each one it has not
// acted on yet. At the deadline it posts WM_QUIT, which ends any modal loop, and fails the test,
// so that a loop nobody closes never hangs the program. Closers nest: while a newer closer of the
// thread exists, an older one skips its ticks (its deadline too), so that a closer made inside an
// outer closer's callback answers the modal loop that the callback runs.
class cModalCloser
{
public:
    explicit cModalCloser(cModalAction action, uint32_t delayMs = 50, uint32_t deadlineMs = 10000);
    ~cModalCloser();

    cModalCloser(const cModalCloser&) = delete;
    cModalCloser& operator=(const cModalCloser&) = delete;

    // How often it has acted.
    int32_t Acted() const { return m_acted; }
    // True once the deadline has passed.
    bool TimedOut() const { return m_timedOut; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD);
    void Tick();

    cModalAction m_action;
    uint32_t m_deadlineMs;
    ULONGLONG m_start;
    UINT_PTR m_timer = 0;
    HWND m_last = nullptr;
    int32_t m_acted = 0;
    bool m_done = false;
    bool m_timedOut = false;
};

// Control, Shift and Alt held down (or up) for a scope, through the thread's keyboard state, which
// GetKeyState reads; the previous state comes back at the end.
class cModifierKeys
{
public:
    cModifierKeys(bool ctrl, bool shift, bool alt);
    ~cModifierKeys();

    cModifierKeys(const cModifierKeys&) = delete;
    cModifierKeys& operator=(const cModifierKeys&) = delete;

private:
    BYTE m_saved[256];
};

// Puts the cursor at (x, y) in the window's client coordinates and waits until GetCursorPos
// agrees. False when it never does.
bool SetCursorAt(HWND window, int32_t x, int32_t y);

// Presses or releases a mouse button where the cursor is, as real input (SendInput), so that the system's hit
// tests and activation run as for the user's own click; then dispatches what is waiting. False when the input
// was not taken.
bool SendMouseButton(bool down, bool right = false);

// The client area as the window paints it for WM_ERASEBKGND and WM_PRINTCLIENT, opaque; empty for
// an empty client.
Painter::cPicture RenderClient(HWND window);
// The whole window: a toolkit window's own frame (its RenderNonClient) or, for native windows and
// windows that Windows frames, the default frame of WM_PRINT; then the client area in place.
Painter::cPicture RenderWindow(HWND window);
// The window with its visible children drawn in place, each inside its parent's client area, in
// z-order (for galleries).
Painter::cPicture RenderTree(HWND window);
// The client area with the visible children drawn in place (for galleries of windows that Windows
// frames, such as dialogs: their caption and border are the system's, not the program's).
Painter::cPicture RenderClientTree(HWND window);

// For a scope: the current skin takes the probe palette, whose entries are distinct enough that a
// pixel names the entry it was drawn with; the previous palette comes back at the end. Without a
// current skin the toolkit is started first (EnsureToolkit).
class cDistinctPalette
{
public:
    cDistinctPalette();
    ~cDistinctPalette();

    cDistinctPalette(const cDistinctPalette&) = delete;
    cDistinctPalette& operator=(const cDistinctPalette&) = delete;

    // The palette in use.
    const Skin::cColorSet& Colors() const;

private:
    std::unique_ptr<Skin::cColorSet> m_saved;
};
[[nodiscard]] inline cDistinctPalette UseDistinctPalette()
{
    return cDistinctPalette();
}

// For a scope: a language table loaded from the two texts (language-file syntax) is the toolkit's;
// the previous table comes back at the end.
class cLanguageScope
{
public:
    cLanguageScope(const char16_t* current, const char16_t* fallback);
    ~cLanguageScope();

    cLanguageScope(const cLanguageScope&) = delete;
    cLanguageScope& operator=(const cLanguageScope&) = delete;

    cLanguage& Get() { return *m_language; }

private:
    std::unique_ptr<cLanguage> m_language;
    cLanguage* m_previous = nullptr;
};
[[nodiscard]] inline cLanguageScope UseLanguage(const char16_t* current, const char16_t* fallback = nullptr)
{
    return cLanguageScope(current, fallback);
}

// The test program's language table of that name (a "LANGUAGE" resource, UTF-16LE after a
// byte-order mark), as text; empty when the program carries no such table.
std::u16string LoadLanguageTable(const wchar_t* name);
// The program's English and Korean tables, loaded once.
const std::u16string& English();
const std::u16string& Korean();

// A toolkit window that records what reaches it: commands, notifications, its children's focus
// changes (passed on to its parent as the base does) and timers, with their arguments. The
// answers it gives are set by the fields below.
class cRecordingWindow : public Window::cWindow
{
public:
    enum class Kind { Command, Notify, ChildSetFocus, ChildKillFocus, Timer };
    struct cRecord
    {
        Kind kind;
        int32_t id = 0;                     // command or control id, timer id
        int32_t code = 0;                   // notification code
        Window::cWindow* window = nullptr;  // the sender, or the child whose focus changed
        Window::cWindow* other = nullptr;   // the window that lost or gains the focus
        HWND from = nullptr;                // a notification's sending window
        LPARAM procedure = 0;               // a timer's procedure
    };

    bool OnCommand(int32_t id, int32_t code, Window::cWindow* sender) override;
    bool OnNotify(NMHDR* header, LRESULT* result) override;
    void OnChildSetFocus(Window::cWindow* child, Window::cWindow* previous) override;
    void OnChildKillFocus(Window::cWindow* child, Window::cWindow* next) override;
    bool OnTimer(UINT_PTR id, LPARAM procedure) override;

    // The records of one kind, in order.
    std::vector<cRecord> Of(Kind kind) const;

    std::vector<cRecord> records;
    bool commandResult = true;
    bool notifyResult = false;
    LRESULT notifyReply = 0;
    bool timerResult = true;
};

// The fixture of window tests: the toolkit started, a visible host window at a fixed place, and
// after each test nothing left behind: the thread's windows destroyed, its queue emptied (WM_QUIT
// too), the capture released, the keyboard state restored; the creation slot must be empty.
class cUiTest : public ::testing::Test
{
protected:
    // The host's place on the screen (a popup: its client area is the whole window).
    static constexpr int32_t kHostLeft = 40;
    static constexpr int32_t kHostTop = 40;
    static constexpr int32_t kHostWidth = 640;
    static constexpr int32_t kHostHeight = 480;

    void SetUp() override;
    void TearDown() override;

    HWND Host() const { return host.GetHandle(); }

    cRecordingWindow host;

private:
    BYTE m_keys[256] = {};
};

}  // namespace UiTest
