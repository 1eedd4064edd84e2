// The keyboard focus in the running program, in English and in Korean: it never rests in a hidden or disabled
// window, so that no key sends the dialog manager's search for an underlined letter round the window tree for ever;
// Start takes it when the start panel shows and Enter presses it; a dialog that closes gives it back to the control
// that had it. Keys go to the focus window through the program's own message loop (its pre-translation, the
// translation into characters and the dispatch). A watchdog ends the process, and so fails the test, when the
// user-interface thread stops answering, so that a hang never holds the test run up.
#include "app/ChooseFilesPage_win.h"
#include "app/ConvertPage_win.h"
#include "app/MainFrame_win.h"
#include "app/OutputPage_win.h"
#include "app/RenamePage_win.h"
#include "app/ResizePage_win.h"
#include "app/ToolColorPopupDialog_win.h"
#include "base/IdNamesIds.h"
#include "batch/BatchSettings.h"
#include "document/QVFile.h"
#include "tests/app/AppScenario_win.h"
#include "tests/uitest/UiTest.h"
#include "window/Dialog_win.h"
#include "window/FileDialog_win.h"
#include "window/LanguageText.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace KeyboardFocusTest_win {

namespace {

constexpr int32_t kHomeId = 33014;
constexpr uint32_t kAnswerLimitMs = 5000;

// Asks the watched window's thread for an answer again and again from a thread of its own; when one does not come
// within the limit, it prints what was going on and ends the process with a failure.
class cWatchdog {
public:
    cWatchdog() : m_stop(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~cWatchdog()
    {
        ::SetEvent(m_stop);
        if (m_thread.joinable())
            m_thread.join();
        ::CloseHandle(m_stop);
    }
    cWatchdog(const cWatchdog&) = delete;
    cWatchdog& operator=(const cWatchdog&) = delete;

    // Starts watching the window (once).
    void Watch(HWND window)
    {
        if (m_thread.joinable())
            return;
        m_thread = std::thread([this, window] {
            while (::WaitForSingleObject(m_stop, 100) == WAIT_TIMEOUT) {
                DWORD_PTR answer = 0;
                if (::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kAnswerLimitMs, &answer) != 0)
                    continue;
                if (!::IsWindow(window) || ::WaitForSingleObject(m_stop, 0) != WAIT_TIMEOUT)
                    return;
                std::string stage;
                {
                    const std::lock_guard<std::mutex> lock(m_mutex);
                    stage = m_stage;
                }
                std::fprintf(stderr, "watchdog: the user-interface thread has not answered for %u ms, at: %s\n",
                             unsigned(kAnswerLimitMs), stage.c_str());
                std::fflush(stderr);
                std::fflush(stdout);
                ::TerminateProcess(::GetCurrentProcess(), 3);
            }
        });
    }
    // What is going on, for the report.
    void SetStage(const std::string& stage)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stage = stage;
    }

private:
    HANDLE m_stop;
    std::thread m_thread;
    std::mutex m_mutex;
    std::string m_stage;
};

using tAction = std::function<void(cMainFrame&)>;

// Runs queued actions, one on each of the program's step ticks; an action may queue further actions to run next.
// When the queue is empty the program is closed.
class cDriver {
public:
    void Then(tAction action) { m_queue.push_back(std::move(action)); }
    // Runs these next, in this order, before what was queued already.
    void Next(std::vector<tAction> actions)
    {
        for (auto it = actions.rbegin(); it != actions.rend(); ++it)
            m_queue.push_front(std::move(*it));
    }
    bool Finished() const { return m_queue.empty(); }
    // Called by an action: it runs once more on the next tick (a wait for a condition).
    void Again() { m_again = true; }

    // Runs the program with the watchdog over its main window. Returns its exit code.
    int32_t Run(cWatchdog& watchdog)
    {
        std::vector<tAction> ticks(20000, [this, &watchdog](cMainFrame& frame) {
            watchdog.Watch(frame.GetHandle());
            if (!m_queue.empty()) {
                tAction action = std::move(m_queue.front());
                m_queue.pop_front();
                m_again = false;
                action(frame);
                if (!m_again) {
                    m_waited = 0;
                } else if (++m_waited > kWaitTicks) {
                    ADD_FAILURE() << "a wait did not end within " << kWaitTicks << " ticks";
                    m_waited = 0;
                } else {
                    m_queue.push_front(std::move(action));
                }
            } else if (!m_closed) {
                m_closed = true;
                ::PostMessageW(frame.GetHandle(), WM_CLOSE, 0, 0);
            }
        });
        return RunProgram(u"/nosplash", std::move(ticks), 600000);
    }

private:
    static constexpr int32_t kWaitTicks = 200;
    std::deque<tAction> m_queue;
    bool m_closed = false;
    bool m_again = false;
    int32_t m_waited = 0;
};

// A key as the program's tests press it.
struct cKey {
    enum class eKind { Letter, AltLetter, Space, Tab, Enter } kind;
    char16_t letter = 0;

    std::string Name() const
    {
        switch (kind) {
        case eKind::Letter: return std::string(1, char(letter));
        case eKind::AltLetter: return std::string("Alt+") + char(letter);
        case eKind::Space: return "Space";
        case eKind::Tab: return "Tab";
        case eKind::Enter: return "Enter";
        }
        return "?";
    }
};

// Where the keyboard's messages go: the focus window, else the active window.
HWND KeyTarget()
{
    const HWND focus = ::GetFocus();
    return focus != nullptr ? focus : ::GetActiveWindow();
}

void PostKey(UINT down, UINT up, WPARAM key, LPARAM flags = 0)
{
    const HWND target = KeyTarget();
    const LPARAM scan = LPARAM(::MapVirtualKeyW(UINT(key), MAPVK_VK_TO_VSC)) << 16;
    ::PostMessageW(target, down, key, 1 | scan | flags);
    ::PostMessageW(target, up, key, 1 | scan | flags | (LPARAM(KF_REPEAT | KF_UP) << 16));
}

// Presses the key; Alt stays down until the next Release, so that the message loop's translation sees it.
class cKeyboard {
public:
    void Press(const cKey& key)
    {
        switch (key.kind) {
        case cKey::eKind::Letter: PostKey(WM_KEYDOWN, WM_KEYUP, WPARAM(key.letter)); break;
        case cKey::eKind::AltLetter:
            m_alt = std::make_unique<UiTest::cModifierKeys>(false, false, true);
            PostKey(WM_SYSKEYDOWN, WM_SYSKEYUP, WPARAM(key.letter), LPARAM(KF_ALTDOWN) << 16);
            break;
        case cKey::eKind::Space: PostKey(WM_KEYDOWN, WM_KEYUP, VK_SPACE); break;
        case cKey::eKind::Tab: PostKey(WM_KEYDOWN, WM_KEYUP, VK_TAB); break;
        case cKey::eKind::Enter: PostKey(WM_KEYDOWN, WM_KEYUP, VK_RETURN); break;
        }
    }
    void Release() { m_alt.reset(); }

private:
    std::unique_ptr<UiTest::cModifierKeys> m_alt;
};

// The underlined letter of a text, upper case, or 0.
char16_t LetterOf(const std::u16string& text)
{
    return Window::GetMnemonicLetter(text.c_str(), -1);
}

std::u16string TextOf(HWND window)
{
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    return std::u16string(reinterpret_cast<const char16_t*>(text));
}

// The underlined letters of the main window's menus.
std::vector<char16_t> MenuLetters(cMainFrame& frame)
{
    std::vector<char16_t> letters;
    const HMENU menu = ::GetMenu(frame.GetHandle());
    for (int i = 0; menu != nullptr && i < ::GetMenuItemCount(menu); ++i)
        if (const char16_t letter = LetterOf(MenuItemText(menu, UINT(i))))
            letters.push_back(letter);
    return letters;
}

// The underlined letters of the current page's labels and buttons, each once.
std::vector<char16_t> PageLetters(cMainFrame& frame)
{
    std::vector<char16_t> letters;
    cPage* page = frame.GetPages().GetCurrentPage();
    if (page == nullptr || page->GetHandle() == nullptr)
        return letters;
    struct cSearch {
        std::vector<char16_t>* letters;
    } search{&letters};
    ::EnumChildWindows(
        page->GetHandle(),
        [](HWND child, LPARAM parameter) -> BOOL {
            auto* s = reinterpret_cast<cSearch*>(parameter);
            const char16_t letter = LetterOf(TextOf(child));
            if (letter != 0 && (::GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE) != 0 &&
                std::find(s->letters->begin(), s->letters->end(), letter) == s->letters->end())
                s->letters->push_back(letter);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return letters;
}

// The keys of the table: a letter, every menu letter, every letter of the current page, Space and Tab.
std::vector<cKey> KeyTable(cMainFrame& frame)
{
    std::vector<cKey> keys{{cKey::eKind::Letter, u'X'}};
    for (char16_t letter : MenuLetters(frame))
        keys.push_back({cKey::eKind::AltLetter, letter});
    for (char16_t letter : PageLetters(frame))
        keys.push_back({cKey::eKind::AltLetter, letter});
    keys.push_back({cKey::eKind::Space});
    keys.push_back({cKey::eKind::Tab});
    return keys;
}

std::string ClassOf(HWND window)
{
    char name[64] = {};
    ::GetClassNameA(window, name, sizeof(name));
    return name;
}

// Closes an open menu, the focused control's drop-down list and the dialogs that run modally over the main window
// (a modal dialog may not be shown yet: it shows once its loop is idle). True when none is left; the main window is
// enabled again then.
bool CloseModals(cMainFrame& frame)
{
    ::EndMenu();
    if (Window::cWindow* focus = Window::cWindow::FromHandle(::GetFocus())) {
        const HWND dropDown = focus->GetOpenDropDown();
        if (dropDown != nullptr && ::IsWindowVisible(dropDown))
            focus->HideDropDown();
    }
    if (::IsWindowEnabled(frame.GetHandle()))
        return true;
    struct cSearch {
        HWND frame;
        HWND keep[2];
    } search{frame.GetHandle(),
             {frame.GetColorDialog().GetHandle(), frame.GetColorPopup() ? frame.GetColorPopup()->GetHandle() : nullptr}};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM parameter) -> BOOL {
            auto* s = reinterpret_cast<cSearch*>(parameter);
            if (window != s->keep[0] && window != s->keep[1] && ::GetWindow(window, GW_OWNER) == s->frame &&
                ::IsWindowEnabled(window) && ClassOf(window) == "#32770")
                ::PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return false;
}

// A description of the focus for failure messages.
std::string Describe(HWND window)
{
    if (window == nullptr)
        return "no window";
    char text[160];
    std::snprintf(text, sizeof(text), "%p (%s, id %d, %s)", static_cast<void*>(window), ClassOf(window).c_str(),
                  int(::GetDlgCtrlID(window)), ::IsWindowVisible(window) ? "visible" : "hidden");
    return text;
}

// The focus lies on a shown, enabled control inside the main window.
void ExpectFocusShown(cMainFrame& frame, const std::string& where)
{
    const HWND focus = ::GetFocus();
    EXPECT_TRUE(focus != nullptr && focus != frame.GetHandle() && Window::IsInShownTree(frame.GetHandle(), focus))
        << where << ": focus " << Describe(focus);
}

Window::cButton& HomeButton(cMainFrame& frame)
{
    return *frame.GetMenuBar().GetButton(kHomeId);
}

void SelectStep(cMainFrame& frame, int32_t index)
{
    Window::cTreeWindow& steps = frame.GetMenuBar().GetStepList();
    steps.SelectItemEx(steps.GetRoot()->children[size_t(index)].get(), false, false);
}

// The first control of the current page that takes the focus.
HWND FirstPageControl(cMainFrame& frame)
{
    const HWND page = frame.GetPages().GetCurrentPage()->GetHandle();
    return ::GetNextDlgTabItem(page, nullptr, FALSE);
}

// A state of the program reached by actions, the last of which leaves it there.
struct cState {
    std::string name;
    std::vector<tAction> reach;
};

class cTable {
public:
    cTable(cDriver& driver, cWatchdog& watchdog) : m_driver(driver), m_watchdog(watchdog) {}

    // Queues, for each key of the table: reach the state, press the key, close what it opened, and check the
    // focus. The keys are those of the state once reached (the page letters of the page then current).
    void KeysAfter(const cState& state)
    {
        auto keys = std::make_shared<std::vector<cKey>>();
        std::vector<tAction> first = state.reach;
        first.push_back([keys](cMainFrame& frame) { *keys = KeyTable(frame); });
        first.push_back([this, keys, state](cMainFrame&) {
            std::vector<tAction> each;
            for (size_t i = 0; i < keys->size(); ++i) {
                if (i > 0)
                    for (const tAction& action : state.reach)
                        each.push_back(action);
                const cKey key = (*keys)[i];
                const std::string where = state.name + ", then " + key.Name();
                AppendKey(each, key, where);
            }
            m_driver.Next(std::move(each));
        });
        for (tAction& action : first)
            m_driver.Then(std::move(action));
    }

    // Press the key, close what it opened and check the focus.
    void AppendKey(std::vector<tAction>& actions, const cKey& key, const std::string& where)
    {
        actions.push_back([this, key, where](cMainFrame&) {
            m_watchdog.SetStage(where);
            m_keyboard.Press(key);
        });
        actions.push_back([this](cMainFrame& frame) {
            m_keyboard.Release();
            if (!CloseModals(frame))
                m_driver.Again();
        });
        actions.push_back([where](cMainFrame& frame) { ExpectFocusShown(frame, where); });
    }

    cKeyboard& Keyboard() { return m_keyboard; }

private:
    cDriver& m_driver;
    cWatchdog& m_watchdog;
    cKeyboard m_keyboard;
};

// The states of the table: after Start, after the home button (each pressed with the mouse, which gives the button
// the focus before its panel hides), and after each change of the wizard's page while a control of the old page has
// the focus.
std::vector<cState> PanelAndPageStates()
{
    std::vector<cState> states;
    states.push_back({"after Start", {[](cMainFrame& frame) { frame.ShowStartPanel(); },
                                      [](cMainFrame& frame) { Press(frame.GetIntro().GetStartButton()); }}});
    states.push_back({"after the home button", {[](cMainFrame& frame) { frame.ShowWizard(); },
                                                [](cMainFrame& frame) { Press(HomeButton(frame)); }}});
    for (int32_t page = 0; page < 9; ++page) {
        const int32_t before = (page + 8) % 9;
        states.push_back({"after the change to page " + std::to_string(page + 1),
                          {[before](cMainFrame& frame) {
                               frame.ShowWizard();
                               SelectStep(frame, before);
                           },
                           [page](cMainFrame& frame) {
                               ::SetFocus(FirstPageControl(frame));
                               SelectStep(frame, page);
                           }}});
    }
    return states;
}

// A dialog over the main window, opened while a control has the focus, and closed.
struct cDialogCase {
    const char* name;
    // Shows what the dialog needs, gives a control the focus and returns it.
    std::function<HWND(cMainFrame&)> prepare;
    // Opens the dialog (posted: the step must not run its modal loop).
    std::function<void(cMainFrame&)> open;
};

std::vector<cDialogCase> DialogCases()
{
    const auto wizardPage = [](cMainFrame& frame) {
        frame.ShowWizard();
        SelectStep(frame, 1);
        const HWND control = FirstPageControl(frame);
        ::SetFocus(control);
        return control;
    };
    const auto command = [](int32_t id) {
        return [id](cMainFrame& frame) { ::PostMessageW(frame.GetHandle(), WM_COMMAND, WPARAM(id), 0); };
    };
    return {
        {"the job's open dialog", wizardPage, command(ID_FILE_OPEN)},
        {"the add dialog",
         [](cMainFrame& frame) {
             frame.ShowWizard();
             SelectStep(frame, 0);
             const HWND add = PageOf<cChooseFilesPage>(frame).GetAddButton().GetHandle();
             ::SetFocus(add);
             return add;
         },
         [](cMainFrame& frame) {
             cChooseFilesPage& page = PageOf<cChooseFilesPage>(frame);
             ::PostMessageW(page.GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_FILE_ADD, BN_CLICKED),
                            reinterpret_cast<LPARAM>(page.GetAddButton().GetHandle()));
         }},
        {"the about box", wizardPage, command(ID_APP_ABOUT)},
        {"the options dialog", wizardPage, command(ID_TOOL_OPTION)},
    };
}

// The dialog's state: opened while a control has the focus, closed; that control has the focus again.
cState AfterDialog(cDriver& driver, const cDialogCase& dialog)
{
    auto before = std::make_shared<HWND>(nullptr);
    auto opened = std::make_shared<bool>(false);
    const std::string name = std::string("after ") + dialog.name + " closes";
    return {name,
            {[dialog, before](cMainFrame& frame) { *before = dialog.prepare(frame); },
             [dialog, opened](cMainFrame& frame) {
                 *opened = false;
                 dialog.open(frame);
             },
             [opened](cMainFrame& frame) { *opened = !::IsWindowEnabled(frame.GetHandle()); },
             [&driver](cMainFrame& frame) {
                 if (!CloseModals(frame))
                     driver.Again();
             },
             [before, opened, name](cMainFrame&) {
                 EXPECT_TRUE(*opened) << name << ": no dialog opened";
                 EXPECT_EQ(::GetFocus(), *before) << name << ": focus " << Describe(::GetFocus()) << ", before "
                                                  << Describe(*before);
             }}};
}

// A control of a page that has the focus when a dialog opens or a job loads.
struct cFocusPosition {
    const char* name;
    // Shows the control's page, makes the control able to take the focus as a user would (a radio pressed), and
    // gives it the focus; returns it.
    std::function<HWND(cMainFrame&)> prepare;
    // Where the focus belongs after the changed job of the table (ChangeJob) was loaded, when that job disables or
    // hides the control or unchecks the radio; null when the control keeps it.
    std::function<HWND(cMainFrame&)> afterChange;
};

// The changed job: the output goes to the source's folder (the folder controls are disabled) and the longer side is
// resized (the height box hides).
void ChangeJob(cBatchSettings& job)
{
    job.folderMode = cBatchSettings::kFolderSource;
    job.resizeMode = 4;
}

std::vector<cFocusPosition> FocusPositions()
{
    const auto output = [](cMainFrame& frame, Window::cButton& (cOutputPage::*radio)(),
                           std::function<HWND(cOutputPage&)> control) {
        frame.ShowWizard();
        SelectStep(frame, 7);
        cOutputPage& page = PageOf<cOutputPage>(frame);
        Press((page.*radio)());
        const HWND window = control(page);
        ::SetFocus(window);
        return window;
    };
    const auto formatBox = [](cMainFrame& frame) { return PageOf<cOutputPage>(frame).GetFormatBox().GetHandle(); };
    return {
        {"the sub-folder box",
         [output](cMainFrame& frame) {
             return output(frame, &cOutputPage::GetSubFolderRadio,
                           [](cOutputPage& page) { return page.GetSubFolderBox().GetHandle(); });
         },
         formatBox},
        {"the path box",
         [output](cMainFrame& frame) {
             return output(frame, &cOutputPage::GetPathRadio,
                           [](cOutputPage& page) { return page.GetPathBox().GetHandle(); });
         },
         formatBox},
        // Where the "Path:" radio puts the focus itself.
        {"the folder button",
         [output](cMainFrame& frame) {
             return output(frame, &cOutputPage::GetPathRadio, [](cOutputPage&) { return ::GetFocus(); });
         },
         formatBox},
        {"the date format box",
         [](cMainFrame& frame) {
             frame.ShowWizard();
             SelectStep(frame, 6);
             const HWND date = PageOf<cRenamePage>(frame).GetDateBox().GetHandle();
             ::SetFocus(date);
             return date;
         },
         nullptr},
        // The changed job checks another radio of the group: the focus goes with the check, and the radio left
        // unchecked never takes it back (it would check itself and change the job).
        {"a radio",
         [output](cMainFrame& frame) {
             return output(frame, &cOutputPage::GetSubFolderRadio,
                           [](cOutputPage& page) { return page.GetSubFolderRadio().GetHandle(); });
         },
         [](cMainFrame& frame) { return PageOf<cOutputPage>(frame).GetSameFolderRadio().GetHandle(); }},
        {"the quality box",
         [output](cMainFrame& frame) {
             return output(frame, &cOutputPage::GetPathRadio,
                           [](cOutputPage& page) { return page.GetQualityBox().GetHandle(); });
         },
         nullptr},
        // Width and height both asked for; the changed job hides the height box, and the focus goes round to the
        // page's first control.
        {"the height box",
         [](cMainFrame& frame) {
             frame.ShowWizard();
             SelectStep(frame, 1);
             cResizePage& page = PageOf<cResizePage>(frame);
             frame.GetJob().resizeMode = 3;
             page.RefreshFromSettings(false);
             const HWND height = page.GetHeightBox().GetHandle();
             ::SetFocus(height);
             return height;
         },
         [](cMainFrame& frame) { return PageOf<cResizePage>(frame).GetModeCombo().GetHandle(); }},
    };
}

// Writes the program's job, changed by ChangeJob or as it is, into the file; the program's own job stays as it was.
void SaveJob(cMainFrame& frame, const std::wstring& path, bool changed)
{
    cBatchSettings& job = frame.GetJob();
    const int32_t folderMode = job.folderMode, resizeMode = job.resizeMode;
    if (changed)
        ChangeJob(job);
    Quorvane::cQVFile file;
    const bool saved =
        file.SaveJob(job, frame.GetWatermark(), Container::cWideString(reinterpret_cast<const char16_t*>(path.c_str())));
    job.folderMode = folderMode;
    job.resizeMode = resizeMode;
    ASSERT_TRUE(saved);
}

// What happens while the control has the focus: a dialog opens and closes, or a job loads.
struct cFocusTrigger {
    const char* name;
    // Queued after the position is reached.
    std::function<std::vector<tAction>(cDriver&, const std::wstring& jobPath)> actions;
    // The job loaded is the changed one (ChangeJob).
    bool changesJob;
};

// Posts the command, waits until its dialog is shown over the main window, runs `inside` there, answers the dialog
// with the command (or cancels it), and waits until the main window is enabled again.
std::vector<tAction> DialogTrigger(cDriver& driver, int32_t command, int32_t answer, tAction inside = nullptr)
{
    return {[command](cMainFrame& frame) { ::PostMessageW(frame.GetHandle(), WM_COMMAND, WPARAM(command), 0); },
            [&driver, answer, inside](cMainFrame& frame) {
                HWND dialog = nullptr;
                if (cQVOptionDialog* options = ShownOptions())
                    dialog = options->GetHandle();
                else if (!::IsWindowEnabled(frame.GetHandle()))
                    dialog = ::GetActiveWindow();
                if (dialog == nullptr || dialog == frame.GetHandle() || !::IsWindowVisible(dialog)) {
                    driver.Again();
                    return;
                }
                if (inside)
                    inside(frame);
                ::PostMessageW(dialog, WM_COMMAND, WPARAM(answer), 0);
            },
            [&driver](cMainFrame& frame) {
                if (!::IsWindowEnabled(frame.GetHandle()) || FindDialog<cQVOptionDialog>() != nullptr)
                    driver.Again();
            }};
}

// The job file written, then opened through the open command, its dialog answered with the file.
std::vector<tAction> JobLoad(const std::wstring& jobPath, bool changed)
{
    return {[jobPath, changed](cMainFrame& frame) {
                SaveJob(frame, jobPath, changed);
                Window::cFileDialog::SetResultHook([jobPath](OPENFILENAMEW& record, bool) {
                    ::lstrcpynW(record.lpstrFile, jobPath.c_str(), int(record.nMaxFile));
                    return true;
                });
                ::PostMessageW(frame.GetHandle(), WM_COMMAND, WPARAM(ID_FILE_OPEN), 0);
            },
            [](cMainFrame&) { Window::cFileDialog::SetResultHook(nullptr); }};
}

std::vector<cFocusTrigger> FocusTriggers()
{
    return {
        {"the options dialog's OK",
         [](cDriver& driver, const std::wstring&) { return DialogTrigger(driver, ID_TOOL_OPTION, IDOK); }, false},
        {"the options dialog's Cancel",
         [](cDriver& driver, const std::wstring&) { return DialogTrigger(driver, ID_TOOL_OPTION, IDCANCEL); }, false},
        {"the about box",
         [](cDriver& driver, const std::wstring&) { return DialogTrigger(driver, ID_APP_ABOUT, IDCANCEL); }, false},
        {"a job loaded", [](cDriver&, const std::wstring& jobPath) { return JobLoad(jobPath, false); }, false},
        {"the changed job loaded", [](cDriver&, const std::wstring& jobPath) { return JobLoad(jobPath, true); },
         true},
        // The page changes while the focus is away: it comes back to where it belongs.
        {"the changed job loaded while the options dialog is open",
         [](cDriver& driver, const std::wstring& jobPath) {
             return DialogTrigger(driver, ID_TOOL_OPTION, IDCANCEL, [jobPath](cMainFrame& frame) {
                 SaveJob(frame, jobPath, true);
                 frame.LoadBatchFile(Container::cWideString(reinterpret_cast<const char16_t*>(jobPath.c_str())));
             });
         },
         true},
    };
}

// Each case runs the program in its language, with the steps it queues on the driver, under the watchdog.
class KeyboardFocus : public ::testing::TestWithParam<const char16_t*>
{
protected:
    // Runs the queued steps in the program; every step must have run.
    void RunSteps()
    {
        EXPECT_EQ(driver.Run(watchdog), 0);
        EXPECT_TRUE(driver.Finished());
    }

    const cProgramFiles files = PrepareProgramFolder(GetParam());
    cWatchdog watchdog;
    cDriver driver;
    cTable table{driver, watchdog};
};

std::string LanguageName(const ::testing::TestParamInfo<const char16_t*>& info)
{
    return info.param[0] == u'E' ? "English" : "Korean";
}

}  // namespace

// What a user met: Start pressed with the mouse, then a letter; or a menu's letter; or Alt+H and then Alt+F; and the
// home button reached by Tab and pressed by Space, then Space or a letter. No key hangs the program and the focus
// always lies on a shown control.
TEST_P(KeyboardFocus, SequencesOfTheReport)
{
    const auto start = [](cMainFrame& frame) {
        frame.ShowStartPanel();
        Press(frame.GetIntro().GetStartButton());
    };
    const auto keys = [&](const std::string& name, std::vector<cKey> sequence) {
        std::vector<tAction> actions{start};
        for (const cKey& key : sequence)
            table.AppendKey(actions, key, name + ": " + key.Name());
        for (tAction& action : actions)
            driver.Then(std::move(action));
    };
    std::vector<char16_t> menus;
    driver.Then([&](cMainFrame& frame) { menus = MenuLetters(frame); });
    driver.Then([&](cMainFrame&) {
        ASSERT_GE(menus.size(), 3u);
        const cKey file{cKey::eKind::AltLetter, menus[0]};
        const cKey help{cKey::eKind::AltLetter, menus[2]};
        keys("Start, a letter", {{cKey::eKind::Letter, u'X'}});
        keys("Start, the first menu's letter", {file});
        keys("Start, the help menu's letter, the first menu's letter", {help, file});
        keys("Start, Tab, Space, Space", {{cKey::eKind::Tab}, {cKey::eKind::Space}, {cKey::eKind::Space}});
        keys("Start, Tab, Space, a letter", {{cKey::eKind::Tab}, {cKey::eKind::Space}, {cKey::eKind::Letter, u'X'}});
        // The home button pressed by the keyboard: the start panel shows with the focus on Start.
        driver.Then([](cMainFrame& frame) {
            frame.ShowWizard();
            ::SetFocus(HomeButton(frame).GetHandle());
        });
        std::vector<tAction> home;
        table.AppendKey(home, {cKey::eKind::Space}, "the home button by Space");
        home.push_back([](cMainFrame& frame) {
            EXPECT_TRUE(frame.GetIntro().IsVisible());
            EXPECT_EQ(::GetFocus(), frame.GetIntro().GetStartButton().GetHandle());
        });
        table.AppendKey(home, {cKey::eKind::Letter, u'X'}, "the home button by Space, then a letter");
        for (tAction& action : home)
            driver.Then(std::move(action));
    });
    RunSteps();
}

TEST_P(KeyboardFocus, KeysAfterStartHomeAndPageChanges)
{
    for (const cState& state : PanelAndPageStates())
        table.KeysAfter(state);
    RunSteps();
}

// Each dialog gives the focus back to the control that had it; then the keys of the table.
TEST_P(KeyboardFocus, KeysAfterEachDialogCloses)
{
    for (const cDialogCase& dialog : DialogCases())
        table.KeysAfter(AfterDialog(driver, dialog));
    RunSteps();
}

// Each control of the table has the focus while each trigger of the table happens. Afterwards the focus lies on a
// shown, enabled control of the page: the same control when it can still take it, else the next one in tab order
// that can.
TEST_P(KeyboardFocus, ComesBackAfterDialogsAndJobLoads)
{
    cProgramFiles written;
    const std::wstring jobPath = written.Add(ProgramFolder() + L"\\focus-test.qvbp");
    for (const cFocusPosition& position : FocusPositions()) {
        for (const cFocusTrigger& trigger : FocusTriggers()) {
            const std::string where = std::string(position.name) + ", " + trigger.name;
            auto before = std::make_shared<HWND>(nullptr);
            driver.Then([this, position, before, where](cMainFrame& frame) {
                watchdog.SetStage(where);
                *before = position.prepare(frame);
            });
            for (tAction& action : trigger.actions(driver, jobPath))
                driver.Then(std::move(action));
            driver.Then([position, trigger, before, where](cMainFrame& frame) {
                const HWND focus = ::GetFocus();
                ExpectFocusShown(frame, where);
                const HWND expected =
                    trigger.changesJob && position.afterChange ? position.afterChange(frame) : *before;
                EXPECT_EQ(focus, expected) << where << ": focus " << Describe(focus) << ", expected "
                                           << Describe(expected);
                // A focus that comes back changes no setting.
                if (trigger.changesJob) {
                    EXPECT_EQ(frame.GetJob().folderMode, cBatchSettings::kFolderSource) << where;
                }
            });
        }
    }
    RunSteps();
}

// A run that ends hides Stop; with the focus on it, the focus goes on to the next control of the page, the result
// list, and not back to the page's first control or to the hidden button.
TEST_P(KeyboardFocus, StopThatHidesWithTheFocusHandsItToTheNextControl)
{
    driver.Then([](cMainFrame& frame) {
        frame.ShowWizard();
        SelectStep(frame, 8);
        cConvertPage& page = PageOf<cConvertPage>(frame);
        page.ShowStop(true);
        ::SetFocus(page.GetStopButton().GetHandle());
        ASSERT_EQ(::GetFocus(), page.GetStopButton().GetHandle());
        page.ShowStop(false);
        EXPECT_FALSE(page.GetStopButton().IsVisible());
        EXPECT_EQ(::GetFocus(), page.GetResultList().GetHandle()) << Describe(::GetFocus());
        ExpectFocusShown(frame, "after Stop hides");
    });
    RunSteps();
}

// A fresh start puts the focus on Start; Enter presses it, and the wizard shows with the focus on the step list.
TEST_P(KeyboardFocus, EnterPressesStartOnAFreshStart)
{
    HWND atStart = nullptr;
    driver.Then([&](cMainFrame&) { atStart = ::GetFocus(); });
    driver.Then([&](cMainFrame&) { table.Keyboard().Press({cKey::eKind::Enter}); });
    driver.Then([&](cMainFrame& frame) {
        EXPECT_EQ(atStart, frame.GetIntro().GetStartButton().GetHandle()) << Describe(atStart);
        EXPECT_FALSE(frame.GetIntro().IsVisible());
        EXPECT_TRUE(frame.GetPages().IsVisible());
        EXPECT_EQ(::GetFocus(), frame.GetMenuBar().GetStepList().GetHandle()) << Describe(::GetFocus());
    });
    RunSteps();
}

// A focus left in a hidden page (hidden behind the wizard's back) no longer reaches the dialog manager's search: a
// letter and a label's letter pass without a hang.
TEST_P(KeyboardFocus, KeysForAWindowOutsideTheShownTree)
{
    HWND page = nullptr;
    std::vector<char16_t> letters;
    driver.Then([&](cMainFrame& frame) {
        frame.ShowWizard();
        SelectStep(frame, 1);
        letters = PageLetters(frame);
        page = frame.GetPages().GetCurrentPage()->GetHandle();
        ::SetFocus(FirstPageControl(frame));
        ::ShowWindow(page, SW_HIDE);
    });
    driver.Then([&](cMainFrame&) {
        ASSERT_FALSE(letters.empty());
        watchdog.SetStage("a letter for a hidden page");
        table.Keyboard().Press({cKey::eKind::Letter, u'X'});
    });
    driver.Then([&](cMainFrame&) {
        watchdog.SetStage("a label's letter for a hidden page");
        table.Keyboard().Press({cKey::eKind::AltLetter, letters.front()});
    });
    driver.Then([&](cMainFrame& frame) {
        table.Keyboard().Release();
        if (!CloseModals(frame))
            driver.Again();
        else
            ::ShowWindow(page, SW_SHOW);
    });
    RunSteps();
}

INSTANTIATE_TEST_SUITE_P(Languages, KeyboardFocus, ::testing::Values(u"English", u"한국어"), LanguageName);

}  // namespace KeyboardFocusTest_win
