// The arrow keys on every radio group of every wizard page and of the options dialog, in the running program, in
// English and in Korean. The groups are found by walking each page's windows, so that a group no table names is
// still driven. From each radio button the keys go to the focus window through the program's own message loop (the
// wizard's) or the dialog's modal loop, and after each key: the focus is on the radio button the key should reach
// (next or previous in the group, wrapping round), or on the control the page itself gives the focus when that radio
// is chosen; exactly that radio is checked; everything else the page and the job show (every other control's check,
// text, choice and state, the job's settings, the program's settings) equals what a click on that radio gives; and
// the focus window is shown, enabled and draws the focus.
#include "app/KWApp_win.h"
#include "app/MainFrame_win.h"
#include "app/QVOptionDialog_win.h"
#include "base/IdNamesIds.h"
#include "document/QVFile.h"
#include "document/QVScene.h"
#include "painter/TestPictures.h"
#include "tests/app/AppScenario_win.h"
#include "tests/uitest/UiTest.h"
#include "window/Button_win.h"
#include "window/ComboBox_win.h"
#include "window/Dialog_win.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace RadioArrowsTest_win {

namespace {

using tAction = std::function<void(cMainFrame&)>;

// Runs queued actions, one on each of the program's step ticks; an action may queue more. When the queue is empty
// the program is closed.
class cDriver {
public:
    void Then(tAction action) { m_queue.push_back(std::move(action)); }
    // Moves the other driver's actions in front of those queued here.
    void Prepend(cDriver& other)
    {
        m_queue.insert(m_queue.begin(), std::make_move_iterator(other.m_queue.begin()),
                       std::make_move_iterator(other.m_queue.end()));
        other.m_queue.clear();
    }
    bool Finished() const { return m_queue.empty(); }

    int32_t Run()
    {
        std::vector<tAction> ticks(4000, [this](cMainFrame& frame) {
            if (!m_queue.empty()) {
                tAction action = std::move(m_queue.front());
                m_queue.pop_front();
                action(frame);
            } else if (!m_closed) {
                m_closed = true;
                ::PostMessageW(frame.GetHandle(), WM_CLOSE, 0, 0);
            }
        });
        return RunProgram(u"/nosplash", std::move(ticks), 600000);
    }

private:
    std::deque<tAction> m_queue;
    bool m_closed = false;
};

std::string Narrow(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text)
        out += c < 0x80 ? char(c) : '?';
    return out;
}

std::string NameOf(HWND window)
{
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    std::string text = Narrow(WindowText(window));
    char buffer[160];
    std::snprintf(buffer, sizeof(buffer), "%ls #%d \"%s\"", name, ::GetDlgCtrlID(window), text.c_str());
    return buffer;
}

bool IsRadio(HWND window)
{
    return (::SendMessageW(window, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0;
}

int32_t CheckOf(HWND window)
{
    auto* button = dynamic_cast<Window::cButton*>(Window::cWindow::FromHandle(window));
    return button != nullptr ? button->GetCheck() : -1;
}

// Every radio group among the windows under `scope`: radio buttons that share a parent and the run of siblings
// from one WS_GROUP window to the next, in z-order.
std::vector<std::vector<HWND>> RadioGroupsUnder(HWND scope)
{
    std::vector<std::vector<HWND>> groups;
    std::vector<HWND> parents{scope};
    for (size_t i = 0; i < parents.size(); ++i) {
        std::vector<HWND> group;
        for (HWND child = ::GetWindow(parents[i], GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            if ((::GetWindowLongPtrW(child, GWL_STYLE) & WS_GROUP) != 0 && !group.empty()) {
                groups.push_back(group);
                group.clear();
            }
            if (IsRadio(child))
                group.push_back(child);
            if (::GetWindow(child, GW_CHILD) != nullptr)
                parents.push_back(child);
        }
        if (!group.empty())
            groups.push_back(group);
    }
    return groups;
}

// What a page and the program show and keep, entry by entry: every window under `scope` but the group's radios
// (its state bits, check, text and choice), the job's settings and the program's settings.
using tState = std::map<std::string, std::string>;

std::string JobBytes(const cBatchSettings& job)
{
    std::vector<uint8_t> bytes;
    Quorvane::cQVScene scene;
    Quorvane::cQVFile file;
    file.AttachSink(&bytes);
    file.WriteJob(job, scene);
    return std::string(bytes.begin(), bytes.end());
}

std::string SettingsBytes()
{
    const std::wstring path = ProgramFolder() + L"\\radio-arrows-settings.tmp";
    cKWApp* app = GetKWApp();
    std::string bytes;
    if (app == nullptr || app->GetSettings() == nullptr)
        return bytes;
    if (SaveSettingsFile(reinterpret_cast<const char16_t*>(path.c_str()), u"Kestrawindle", *app->GetSettings(),
                         app->GetUpdateState())) {
        const std::u16string text = ReadUtf16File(path);
        bytes = Narrow(text);
    }
    ::DeleteFileW(path.c_str());
    return bytes;
}

tState StateOf(cMainFrame& frame, HWND scope, const std::vector<HWND>& group)
{
    tState state;
    struct cWalk {
        tState* state;
        const std::vector<HWND>* group;
    } walk{&state, &group};
    ::EnumChildWindows(
        scope,
        [](HWND window, LPARAM parameter) -> BOOL {
            auto* w = reinterpret_cast<cWalk*>(parameter);
            for (HWND radio : *w->group)
                if (radio == window)
                    return TRUE;
            const LONG_PTR style = ::GetWindowLongPtrW(window, GWL_STYLE);
            std::string value = "style " + std::to_string(style & (WS_VISIBLE | WS_DISABLED | WS_TABSTOP));
            value += " check " + std::to_string(CheckOf(window));
            if (auto* combo = dynamic_cast<Window::cComboBox*>(Window::cWindow::FromHandle(window)))
                value += " choice " + std::to_string(combo->GetCurSel());
            value += " text " + Narrow(WindowText(window));
            char key[64];
            std::snprintf(key, sizeof(key), "window %p ", static_cast<void*>(window));
            (*w->state)[key + NameOf(window)] = value;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&walk));
    state["job"] = JobBytes(frame.GetJob());
    state["settings"] = SettingsBytes();
    return state;
}

// The entries that differ, for the failure message.
std::string Differences(const tState& expected, const tState& actual)
{
    std::string out;
    for (const auto& [key, value] : expected) {
        const auto found = actual.find(key);
        if (found == actual.end())
            out += "  gone: " + key + "\n";
        else if (found->second != value)
            out += "  " + key + ": " + (key == "job" || key == "settings" ? std::string("differs")
                                                                        : value + " -> " + found->second) + "\n";
    }
    for (const auto& [key, value] : actual)
        if (expected.find(key) == expected.end())
            out += "  new: " + key + "\n";
    return out;
}

// Whether the window draws the focus: its picture with the focus differs from its picture without it.
bool DrawsFocus(HWND window)
{
    const Painter::cPicture focused = UiTest::RenderWindow(window);
    ::SetFocus(nullptr);
    const Painter::cPicture unfocused = UiTest::RenderWindow(window);
    ::SetFocus(window);
    return !focused.IsEmpty() && !PainterTest::SameBgraPixels(focused, unfocused);
}

// An arrow key as the keyboard posts it to the focus window.
void PostKey(WPARAM key)
{
    const HWND target = ::GetFocus();
    const LPARAM scan = LPARAM(::MapVirtualKeyW(UINT(key), MAPVK_VK_TO_VSC)) << 16;
    ::PostMessageW(target, WM_KEYDOWN, key, 1 | scan);
    ::PostMessageW(target, WM_KEYUP, key, 1 | scan | (LPARAM(KF_REPEAT | KF_UP) << 16));
}

const char* KeyName(WPARAM key)
{
    switch (key) {
    case VK_UP: return "Up";
    case VK_DOWN: return "Down";
    case VK_LEFT: return "Left";
    default: return "Right";
    }
}

// One radio group under test and what is known of it while its keys run.
struct cGroupRun {
    std::string where;
    HWND scope = nullptr;  // the window whose descendants must keep their state
    std::vector<HWND> radios;
    // The window the page gives the focus when a radio is chosen (the radio itself unless the page moves it).
    std::vector<HWND> targets;
    // What a click on each radio gives.
    std::vector<tState> clicked;
};

// What the driven keys found: the groups (first radio's id and size) and the failures.
struct cFindings {
    std::vector<std::pair<int32_t, size_t>> groups;
    std::vector<std::string> failures;
    std::map<HWND, bool> drawsFocus;
};

// After a key: the focus and the checks where the model says, nothing outside the group changed, and the focus
// window shown and drawing the focus.
void CheckAfterKey(cMainFrame& frame, cGroupRun& run, const std::string& at, size_t checked, HWND expectedFocus,
                   cFindings& findings)
{
    const HWND focus = ::GetFocus();
    if (focus != expectedFocus)
        findings.failures.push_back(at + "the focus is on " + (focus != nullptr ? NameOf(focus) : "nothing") +
                                    ", expected " + NameOf(expectedFocus));
    for (size_t i = 0; i < run.radios.size(); ++i)
        if (CheckOf(run.radios[i]) != (i == checked ? 1 : 0))
            findings.failures.push_back(at + "radio " + std::to_string(i) + " has check " +
                                        std::to_string(CheckOf(run.radios[i])));
    const std::string changed = Differences(run.clicked[checked], StateOf(frame, run.scope, run.radios));
    if (!changed.empty())
        findings.failures.push_back(at + "a setting outside the group changed:\n" + changed);
    if (focus == nullptr)
        return;
    if (!Window::IsInShownTree(::GetAncestor(focus, GA_ROOT), focus))
        findings.failures.push_back(at + "the focus is on a hidden or disabled window " + NameOf(focus));
    const auto known = findings.drawsFocus.find(focus);
    const bool draws = known != findings.drawsFocus.end() ? known->second : DrawsFocus(focus);
    findings.drawsFocus[focus] = draws;
    if (!draws)
        findings.failures.push_back(at + "the focus window draws no focus: " + NameOf(focus));
}

// Queues, for one group, a click on each radio to learn what it gives, then the key sequences: Down and Up from
// every radio, Right and Left from the first, each pressed once more than the group has radios.
void QueueGroup(cDriver& driver, cFindings& findings, std::shared_ptr<cGroupRun> run)
{
    driver.Then([run](cMainFrame& frame) {
        for (size_t i = 0; i < run->radios.size(); ++i) {
            if (auto* radio = dynamic_cast<Window::cButton*>(Window::cWindow::FromHandle(run->radios[i])))
                Press(*radio);
            run->targets[i] = ::GetFocus();
            run->clicked[i] = StateOf(frame, run->scope, run->radios);
        }
    });
    const size_t count = run->radios.size();
    for (size_t start = 0; start < count; ++start) {
        std::vector<WPARAM> keys{VK_DOWN, VK_UP};
        if (start == 0) {
            keys.push_back(VK_RIGHT);
            keys.push_back(VK_LEFT);
        }
        for (WPARAM key : keys) {
            // The model: the radio checked and the window with the focus. A key on a radio moves to the next or
            // previous radio, which takes the focus or hands it to its target; a key elsewhere changes nothing.
            struct cModel {
                size_t checked;
                HWND focus = nullptr;
            };
            auto model = std::make_shared<cModel>(cModel{start});
            driver.Then([run, start, model](cMainFrame&) {
                if (auto* radio = dynamic_cast<Window::cButton*>(Window::cWindow::FromHandle(run->radios[start])))
                    Press(*radio);
                ::SetFocus(run->radios[start]);
                model->focus = run->radios[start];
            });
            for (size_t press = 0; press <= count + 1; ++press) {
                driver.Then([run, key, start, press, count, model, &findings](cMainFrame& frame) {
                    if (press > 0) {
                        const std::string at = run->where + ": from radio " + std::to_string(start) + ", " +
                                               KeyName(key) + " x" + std::to_string(press) + ": ";
                        const bool forward = key == VK_DOWN || key == VK_RIGHT;
                        if (model->focus == run->radios[model->checked]) {
                            model->checked = forward ? (model->checked + 1) % count
                                                     : (model->checked + count - 1) % count;
                            model->focus = run->targets[model->checked];
                        }
                        CheckAfterKey(frame, *run, at, model->checked, model->focus, findings);
                    }
                    if (press <= count)
                        PostKey(key);
                });
            }
        }
    }
}

// Queues every radio group found under the page (found when the queue reaches it); what must keep its state is
// every window under the scope.
void QueueGroupsUnder(cDriver& driver, cFindings& findings, const std::string& where,
                      std::function<HWND(cMainFrame&)> page, std::function<HWND(cMainFrame&)> scope)
{
    driver.Then([&driver, &findings, where, page, scope](cMainFrame& frame) {
        const HWND pageWindow = page(frame), window = scope(frame);
        if (pageWindow == nullptr || window == nullptr) {
            findings.failures.push_back(where + ": not found");
            return;
        }
        // The groups' own queue runs before whatever was queued after this action.
        cDriver inner;
        for (const std::vector<HWND>& radios : RadioGroupsUnder(pageWindow)) {
            findings.groups.emplace_back(::GetDlgCtrlID(radios.front()), radios.size());
            auto run = std::make_shared<cGroupRun>();
            run->where = where + " group #" + std::to_string(::GetDlgCtrlID(radios.front()));
            run->scope = window;
            run->radios = radios;
            run->targets.assign(radios.size(), nullptr);
            run->clicked.assign(radios.size(), tState());
            QueueGroup(inner, findings, run);
        }
        driver.Prepend(inner);
    });
}

// Start, then the step chosen in the menu bar as a click does.
void ShowStep(cMainFrame& frame, int32_t step)
{
    ::SendMessageW(frame.GetIntro().GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_START, BN_CLICKED),
                   reinterpret_cast<LPARAM>(frame.GetIntro().GetStartButton().GetHandle()));
    Window::cTreeWindow& steps = frame.GetMenuBar().GetStepList();
    steps.SelectItemEx(steps.GetRoot()->children[size_t(step)].get(), false, false);
}

std::string LanguageName(const ::testing::TestParamInfo<const char16_t*>& info)
{
    return info.param[0] == u'E' ? "English" : "Korean";
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

}  // namespace

class RadioArrows : public ::testing::TestWithParam<const char16_t*>
{
};

// Every radio group of the nine wizard pages.
TEST_P(RadioArrows, WizardPages)
{
    const cProgramFiles files = PrepareProgramFolder(GetParam());
    cDriver driver;
    cFindings findings;
    for (int32_t step = 0; step < 9; ++step) {
        driver.Then([step](cMainFrame& frame) { ShowStep(frame, step); });
        const auto page = [](cMainFrame& frame) -> HWND {
            cPage* current = frame.GetPages().GetCurrentPage();
            return current != nullptr ? current->GetHandle() : nullptr;
        };
        QueueGroupsUnder(driver, findings, "wizard step " + std::to_string(step), page, page);
    }
    EXPECT_EQ(driver.Run(), 0);
    EXPECT_TRUE(driver.Finished());
    const std::vector<std::pair<int32_t, size_t>> expected = {
        {IDC_ROTATION_NONE, 4}, {1771, 9}, {IDC_OUTPUT_RADIO_SAME, 3}};
    EXPECT_EQ(findings.groups, expected);
    EXPECT_TRUE(findings.failures.empty()) << findings.failures.size() << " failures:\n" << Joined(findings.failures);
}

// Every radio group of the options dialog's four pages, the skin page's preview included.
TEST_P(RadioArrows, OptionsDialog)
{
    const cProgramFiles files = PrepareProgramFolder(GetParam());
    cDriver driver;
    cFindings findings;
    driver.Then([](cMainFrame& frame) { ::PostMessageW(frame.GetHandle(), WM_COMMAND, ID_TOOL_OPTION, 0); });
    const auto pageOf = [](cQVOptionDialog& dialog, int32_t index) -> Window::cOptionPanel& {
        Window::cOptionPanel* pages[] = {&dialog.GetProgramPage(), &dialog.GetBackgroundPage(), &dialog.GetSkinPage(),
                                         &dialog.GetFormatPage()};
        return *pages[index];
    };
    for (int32_t index = 0; index < 4; ++index) {
        driver.Then([index, pageOf](cMainFrame&) {
            if (cQVOptionDialog* dialog = ShownOptions())
                dialog->ShowPage(&pageOf(*dialog, index));
        });
        QueueGroupsUnder(
            driver, findings, "options page " + std::to_string(index),
            [index, pageOf](cMainFrame&) -> HWND {
                cQVOptionDialog* dialog = ShownOptions();
                return dialog != nullptr ? pageOf(*dialog, index).GetHandle() : nullptr;
            },
            [](cMainFrame&) -> HWND {
                cQVOptionDialog* dialog = ShownOptions();
                return dialog != nullptr ? dialog->GetHandle() : nullptr;
            });
    }
    driver.Then([](cMainFrame&) {
        if (cQVOptionDialog* dialog = ShownOptions())
            ::PostMessageW(dialog->GetHandle(), WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(driver.Run(), 0);
    EXPECT_TRUE(driver.Finished());
    const std::vector<std::pair<int32_t, size_t>> expected = {
        {IDC_RADIO1, 2}, {IDC_BASELINE, 3}, {1891, 3}, {IDC_RADIO_DEFAULT, 2}, {IDC_PNG_SCAN_PROGRESSIVE, 2}};
    EXPECT_EQ(findings.groups, expected);
    EXPECT_TRUE(findings.failures.empty()) << findings.failures.size() << " failures:\n" << Joined(findings.failures);
}

INSTANTIATE_TEST_SUITE_P(Languages, RadioArrows, ::testing::Values(u"English", u"한국어"), LanguageName);

}  // namespace RadioArrowsTest_win
