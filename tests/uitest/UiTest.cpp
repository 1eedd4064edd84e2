#include "uitest/UiTest.h"

#include "base/Language.h"
#include "base/ToolkitGlobals.h"
#include "base/WinApp.h"
#include "painter/PictureDC_win.h"
#include "skin/ColorSet.h"
#include "skin/FlatSkin_win.h"
#include "skin/SkinProbes_win.h"
#include "uitest/ScreenPicture_win.h"
#include "window/Toolkit_win.h"

#include <algorithm>
#include <string>

namespace UiTest
{

namespace
{

// The thread's closers from the oldest to the newest, found by the timer callback; only the newest acts.
thread_local std::vector<cModalCloser*> tClosers;

std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return name;
}

struct cClassSearch
{
    const wchar_t* className;
    HWND found;
};

BOOL CALLBACK FindVisibleOfClass(HWND window, LPARAM lParam)
{
    cClassSearch& search = *reinterpret_cast<cClassSearch*>(lParam);
    if (!::IsWindowVisible(window) || !::IsWindowEnabled(window) || ClassOf(window) != search.className)
        return TRUE;
    search.found = window;
    return FALSE;
}

// The thread's first visible, enabled top-level window of the class, or null.
HWND FindThreadWindow(const wchar_t* className)
{
    cClassSearch search{className, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), FindVisibleOfClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Collects the thread's top-level windows but the input method's, which belong to the system.
BOOL CALLBACK CollectOwnWindow(HWND window, LPARAM lParam)
{
    const std::wstring name = ClassOf(window);
    if (name != L"IME" && name != L"MSCTFIME UI")
        reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(window);
    return TRUE;
}

// The modal window a closer acts on: the active dialog, else any visible enabled dialog of the
// thread, else an open menu. A dialog counts only once it is on the screen: a modal loop shows its
// dialog when its queue first runs empty, and a busy thread can dispatch the closer's tick before
// that, while the dialog is already active but hidden (a click meant for it would reach the window
// below).
HWND FindModal()
{
    HWND active = ::GetActiveWindow();
    if (active != nullptr && ::IsWindowVisible(active) && ::IsWindowEnabled(active) && ClassOf(active) == L"#32770")
        return active;
    if (HWND dialog = FindThreadWindow(L"#32770"))
        return dialog;
    return FindThreadWindow(L"#32768");
}

// A black picture of the given size selected into dc; false for an empty size.
bool MakeBuffer(GDI::cPictureDC& dc, int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0 || !dc.Create(width, height))
        return false;
    dc.GetBuffer().Fill(0xFF000000);
    return true;
}

Painter::cPicture TakeOpaque(GDI::cPictureDC& dc)
{
    Painter::cPicture picture;
    picture.CopyFrom(dc.GetBuffer());
    if (!picture.IsEmpty())
        picture.SetOpaque(picture.GetRect());
    return picture;
}

// Draws the client area at the DC's current origin as WM_PRINT's default processing does: the
// background through WM_ERASEBKGND, then WM_PRINTCLIENT (which the default window procedure
// ignores, so that a plain window shows its background).
void PrintClient(HWND window, HDC dc)
{
    ::SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    ::SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
}

// Copies source into target with its top-left at (x, y), inside clip and outside every rectangle of cut (target
// coordinates).
void CopyClipped(Painter::cPicture& target, const Painter::cPicture& source, int32_t x, int32_t y, const RECT& clip,
                 const std::vector<RECT>& cut = {})
{
    const int32_t left = std::max<int32_t>({x, clip.left, 0});
    const int32_t top = std::max<int32_t>({y, clip.top, 0});
    const int32_t right = std::min<int32_t>({x + source.GetWidth(), clip.right, target.GetWidth()});
    const int32_t bottom = std::min<int32_t>({y + source.GetHeight(), clip.bottom, target.GetHeight()});
    if (right <= left)
        return;
    for (int32_t row = top; row < bottom; ++row) {
        if (cut.empty()) {
            std::copy_n(source.GetPixel(left - x, row - y), size_t(right - left) * 4, target.GetPixel(left, row));
            continue;
        }
        for (int32_t column = left; column < right; ++column) {
            const POINT at{column, row};
            if (std::none_of(cut.begin(), cut.end(), [&](const RECT& r) { return ::PtInRect(&r, at) != FALSE; }))
                std::copy_n(source.GetPixel(column - x, row - y), 4, target.GetPixel(column, row));
        }
    }
}

// Draws every visible child of parent (bottom of the z-order first) and its children into
// picture, whose top-left is at origin on the screen, inside the parent's client area.
void DrawChildren(Painter::cPicture& picture, const POINT& origin, HWND parent)
{
    RECT clip;
    ::GetClientRect(parent, &clip);
    ::MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&clip), 2);
    ::OffsetRect(&clip, -origin.x, -origin.y);
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    // A group box overlaps the controls it frames and never paints over a sibling but a group box
    // that frames it, whatever the z-order: its pixels go only where no other visible sibling and no
    // group box inside it lies. The rest go bottom-up in z-order.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (!::IsWindowVisible(*it))
            continue;
        RECT place;
        ::GetWindowRect(*it, &place);
        Painter::cPicture child = RenderWindow(*it);
        if (child.IsEmpty())
            continue;
        DrawChildren(child, POINT{place.left, place.top}, *it);
        std::vector<RECT> cut;
        if (IsGroupBox(*it)) {
            for (HWND sibling : children) {
                RECT other;
                if (sibling == *it || !::IsWindowVisible(sibling) || !::GetWindowRect(sibling, &other))
                    continue;
                const bool inside = other.left >= place.left && other.top >= place.top && other.right <= place.right &&
                                    other.bottom <= place.bottom;
                if (IsGroupBox(sibling) && !inside)
                    continue;
                ::OffsetRect(&other, -origin.x, -origin.y);
                cut.push_back(other);
            }
        }
        CopyClipped(picture, child, place.left - origin.x, place.top - origin.y, clip, cut);
    }
}

}  // namespace

void EnsureToolkit()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    // Both live for the whole process: the toolkit's globals point at them.
    static Application::cWinApp* application = new Application::cWinApp();
    static const int32_t glyphId = 133;
    // The base start-up fails, so the run entry returns at once, having stored the instance and
    // the program's path in the application and the toolkit's globals.
    EXPECT_EQ(Application::RunApplication(::GetModuleHandleW(nullptr), u"", SW_SHOWNORMAL), -1);
    Skin::cBaseColors base;
    base.face = 0xFFEAEAEA;
    base.caption = 0xFF4682B4;
    base.selectedBack = 0xFFA1BCD6;
    base.controlLine = 0xFF0066CC;
    Window::InitToolkit(application, new Skin::cFlatSkin(), &base, &glyphId);
}

bool PumpPending(const cPreTranslate& hook)
{
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            return false;
        if (hook && hook(message))
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return true;
}

bool PumpUntil(const std::function<bool()>& condition, uint32_t timeoutMs, const cPreTranslate& hook)
{
    const ULONGLONG start = ::GetTickCount64();
    for (;;) {
        if (!PumpPending(hook))
            return condition();
        if (condition())
            return true;
        const ULONGLONG elapsed = ::GetTickCount64() - start;
        if (elapsed >= timeoutMs)
            return false;
        // Wakes for any message, including those that arrived before the last peek.
        ::MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(timeoutMs - elapsed), QS_ALLINPUT,
                                      MWMO_INPUTAVAILABLE);
    }
}

cModalCloser::cModalCloser(cModalAction action, uint32_t delayMs, uint32_t deadlineMs)
    : m_action(std::move(action)), m_deadlineMs(deadlineMs), m_start(::GetTickCount64())
{
    tClosers.push_back(this);
    m_timer = ::SetTimer(nullptr, 0, std::max<uint32_t>(delayMs, USER_TIMER_MINIMUM), &cModalCloser::OnTimer);
    EXPECT_NE(m_timer, 0u);
}

cModalCloser::~cModalCloser()
{
    if (m_timer != 0)
        ::KillTimer(nullptr, m_timer);
    tClosers.erase(std::remove(tClosers.begin(), tClosers.end(), this), tClosers.end());
}

void CALLBACK cModalCloser::OnTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    // An outer closer skips its ticks while an inner one exists: the inner one answers the modal loop
    // that runs inside the outer one's step.
    if (!tClosers.empty() && tClosers.back()->m_timer == id)
        tClosers.back()->Tick();
}

void cModalCloser::Tick()
{
    if (::GetTickCount64() - m_start >= m_deadlineMs) {
        ::KillTimer(nullptr, m_timer);
        m_timer = 0;
        m_timedOut = true;
        ::PostQuitMessage(0);
        ADD_FAILURE() << "a modal loop was still running after " << m_deadlineMs << " ms";
        return;
    }
    if (m_done)
        return;
    HWND modal = FindModal();
    if (m_action.kind == cModalAction::Kind::Callback) {
        if (m_action.callback && m_action.callback(modal)) {
            m_done = true;
            ++m_acted;
        }
        return;
    }
    if (modal == nullptr || modal == m_last)
        return;
    const bool isMenu = ClassOf(modal) == L"#32768";
    switch (m_action.kind) {
    case cModalAction::Kind::PostCancel:
        if (isMenu)
            return;
        ::PostMessageW(modal, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        break;
    case cModalAction::Kind::PostCommand:
        if (isMenu)
            return;
        ::PostMessageW(modal, WM_COMMAND, MAKEWPARAM(m_action.value, BN_CLICKED), 0);
        break;
    case cModalAction::Kind::EndDialog:
        if (isMenu)
            return;
        ::EndDialog(modal, m_action.value);
        break;
    case cModalAction::Kind::EndMenu:
        if (!isMenu)
            return;
        ::EndMenu();
        break;
    case cModalAction::Kind::Callback:
        break;
    }
    m_last = modal;
    ++m_acted;
}

cModifierKeys::cModifierKeys(bool ctrl, bool shift, bool alt)
{
    ::GetKeyboardState(m_saved);
    BYTE keys[256];
    std::copy_n(m_saved, 256, keys);
    const auto set = [&keys](bool down, std::initializer_list<int> codes) {
        for (int code : codes)
            keys[code] = down ? 0x80 : 0;
    };
    set(ctrl, {VK_CONTROL, VK_LCONTROL, VK_RCONTROL});
    set(shift, {VK_SHIFT, VK_LSHIFT, VK_RSHIFT});
    set(alt, {VK_MENU, VK_LMENU, VK_RMENU});
    ::SetKeyboardState(keys);
}

cModifierKeys::~cModifierKeys()
{
    ::SetKeyboardState(m_saved);
}

bool SetCursorAt(HWND window, int32_t x, int32_t y)
{
    POINT target{x, y};
    ::ClientToScreen(window, &target);
    if (!::SetCursorPos(target.x, target.y))
        return false;
    // The system moves the cursor asynchronously, and under wine a late motion event of the display
    // can move it back: wait until it has stayed at the new place for a few polls, putting it back
    // when it moved. A thread timer of its own wakes the pump, since a cursor moved during a capture
    // posts nothing.
    const UINT_PTR wake = ::SetTimer(nullptr, 0, 5, nullptr);
    int32_t stable = 0;
    const bool placed = PumpUntil([&] {
        POINT now{};
        if (::GetCursorPos(&now) && now.x == target.x && now.y == target.y)
            return ++stable >= 4;
        stable = 0;
        ::SetCursorPos(target.x, target.y);
        return false;
    });
    ::KillTimer(nullptr, wake);
    return placed;
}

bool SendMouseButton(bool down, bool right)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = right ? (down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP)
                             : (down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP);
    const bool sent = ::SendInput(1, &input, sizeof(INPUT)) == 1;
    PumpPending();
    return sent;
}

Painter::cPicture RenderClient(HWND window)
{
    RECT client;
    ::GetClientRect(window, &client);
    GDI::cPictureDC dc;
    if (!MakeBuffer(dc, client.right, client.bottom))
        return Painter::cPicture();
    PrintClient(window, dc.GetHandle());
    return TakeOpaque(dc);
}

Painter::cPicture RenderWindow(HWND window)
{
    RECT frame;
    ::GetWindowRect(window, &frame);
    GDI::cPictureDC dc;
    if (!MakeBuffer(dc, frame.right - frame.left, frame.bottom - frame.top))
        return Painter::cPicture();
    Window::cWindow* object = Window::cWindow::FromHandle(window);
    if (object != nullptr && object->HasSkinnedNonClient())
        object->RenderNonClient(dc);
    else
        ::SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(dc.GetHandle()), PRF_NONCLIENT);

    POINT client{0, 0};
    ::ClientToScreen(window, &client);
    POINT old;
    ::SetViewportOrgEx(dc.GetHandle(), client.x - frame.left, client.y - frame.top, &old);
    RECT clientRect;
    ::GetClientRect(window, &clientRect);
    ::IntersectClipRect(dc.GetHandle(), 0, 0, clientRect.right, clientRect.bottom);
    PrintClient(window, dc.GetHandle());
    ::SelectClipRgn(dc.GetHandle(), nullptr);
    ::SetViewportOrgEx(dc.GetHandle(), old.x, old.y, nullptr);
    return TakeOpaque(dc);
}

Painter::cPicture RenderTree(HWND window)
{
    Painter::cPicture picture = RenderWindow(window);
    if (picture.IsEmpty())
        return picture;
    RECT frame;
    ::GetWindowRect(window, &frame);
    DrawChildren(picture, POINT{frame.left, frame.top}, window);
    return picture;
}

Painter::cPicture RenderClientTree(HWND window)
{
    Painter::cPicture picture = RenderClient(window);
    if (picture.IsEmpty())
        return picture;
    POINT client{0, 0};
    ::ClientToScreen(window, &client);
    DrawChildren(picture, client, window);
    return picture;
}

cDistinctPalette::cDistinctPalette()
{
    // A running program has its own skin; a test without one gets the harness's.
    if (Window::GetToolkitGlobals().skin == nullptr)
        EnsureToolkit();
    Skin::cSkin* skin = Window::GetToolkitGlobals().skin;
    m_saved = std::make_unique<Skin::cColorSet>(skin->GetColors());
    const Skin::cColorSet probe = SkinTest::ProbePalette();
    skin->ApplySettings(&probe);
}

cDistinctPalette::~cDistinctPalette()
{
    Window::GetToolkitGlobals().skin->ApplySettings(m_saved.get());
}

const Skin::cColorSet& cDistinctPalette::Colors() const
{
    return Window::GetToolkitGlobals().skin->GetColors();
}

cLanguageScope::cLanguageScope(const char16_t* current, const char16_t* fallback)
    : m_language(std::make_unique<cLanguage>()), m_previous(Window::GetToolkitGlobals().language)
{
    m_language->LoadIdNames();
    m_language->LoadText(current, nullptr);
    m_language->LoadFallbackText(fallback);
    Window::GetToolkitGlobals().language = m_language.get();
}

cLanguageScope::~cLanguageScope()
{
    Window::GetToolkitGlobals().language = m_previous;
}

std::u16string LoadLanguageTable(const wchar_t* name)
{
    HRSRC resource = ::FindResourceW(nullptr, name, L"LANGUAGE");
    if (resource == nullptr)
        return {};
    const DWORD size = ::SizeofResource(nullptr, resource);
    const char16_t* text = static_cast<const char16_t*>(::LockResource(::LoadResource(nullptr, resource)));
    if (text == nullptr || size < 2)
        return {};
    size_t n = size / 2;
    if (text[0] == 0xFEFF) {
        ++text;
        --n;
    }
    return std::u16string(text, n);
}

const std::u16string& English()
{
    static const std::u16string text = LoadLanguageTable(L"ENGLISH");
    return text;
}

const std::u16string& Korean()
{
    static const std::u16string text = LoadLanguageTable(L"\uD55C\uAD6D\uC5B4");  // the Hangul-named table
    return text;
}

bool cRecordingWindow::OnCommand(int32_t id, int32_t code, Window::cWindow* sender)
{
    records.push_back({Kind::Command, id, code, sender});
    return commandResult;
}

bool cRecordingWindow::OnNotify(NMHDR* header, LRESULT* result)
{
    cRecord record{Kind::Notify};
    record.id = static_cast<int32_t>(header->idFrom);
    record.code = static_cast<int32_t>(header->code);
    record.from = header->hwndFrom;
    records.push_back(record);
    if (notifyResult)
        *result = notifyReply;
    return notifyResult;
}

void cRecordingWindow::OnChildSetFocus(Window::cWindow* child, Window::cWindow* previous)
{
    records.push_back({Kind::ChildSetFocus, 0, 0, child, previous});
    Window::cWindow::OnChildSetFocus(child, previous);
}

void cRecordingWindow::OnChildKillFocus(Window::cWindow* child, Window::cWindow* next)
{
    records.push_back({Kind::ChildKillFocus, 0, 0, child, next});
    Window::cWindow::OnChildKillFocus(child, next);
}

bool cRecordingWindow::OnTimer(UINT_PTR id, LPARAM procedure)
{
    cRecord record{Kind::Timer};
    record.id = static_cast<int32_t>(id);
    record.procedure = procedure;
    records.push_back(record);
    return timerResult;
}

std::vector<cRecordingWindow::cRecord> cRecordingWindow::Of(Kind kind) const
{
    std::vector<cRecord> found;
    for (const cRecord& record : records)
        if (record.kind == kind)
            found.push_back(record);
    return found;
}

void cUiTest::SetUp()
{
    EnsureToolkit();
    ::GetKeyboardState(m_keys);
    ASSERT_TRUE(host.Create(0, u"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, kHostLeft, kHostTop,
                            kHostLeft + kHostWidth, kHostTop + kHostHeight, static_cast<HWND>(nullptr), nullptr,
                            nullptr));
    ::SetForegroundWindow(Host());
    PumpPending();
    host.records.clear();
}

void cUiTest::TearDown()
{
    // Every top-level window of the thread, children with them.
    std::vector<HWND> windows;
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectOwnWindow, reinterpret_cast<LPARAM>(&windows));
    for (HWND window : windows)
        if (::IsWindow(window))
            ::DestroyWindow(window);
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    ::ReleaseCapture();
    ::SetKeyboardState(m_keys);
    Window::cToolkitGlobals& globals = Window::GetToolkitGlobals();
    EXPECT_EQ(globals.creating, nullptr) << "a window object was left in the creation slot";
    globals.creating = nullptr;
}

}  // namespace UiTest
