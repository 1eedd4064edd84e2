// Dialogs: binding at initialisation through their own creation slot, wrapping of template
// controls, the standard commands and their forwarding to pages, scroll forwarding, tooltips,
// nested templates, retranslation of dialogs and window trees, notify results and colour replies.
#include "window/Dialog_win.h"

#include "base/IdNamesIds.h"
#include "base/ToolkitGlobals.h"
#include "painter/DC_win.h"
#include "skin/ColorSet.h"
#include "skin/Skin_win.h"
#include "uitest/UiTest.h"
#include "window/Button_win.h"
#include "window/GroupBox_win.h"
#include "window/Static_win.h"
#include "window/ToolTip_win.h"

#include <commctrl.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Window::cDialog;
using Window::cWindow;

using UiTest::English;
using UiTest::Korean;

// Reads at most 255 characters; wchar_t and char16_t are both 16-bit on Windows, which makes the
// cast valid. A null handle gives an empty string since the buffer starts zeroed.
std::u16string TextOf(HWND window)
{
    wchar_t buffer[256] = {};
    ::GetWindowTextW(window, buffer, 256);
    return std::u16string(reinterpret_cast<const char16_t*>(buffer));
}

std::u16string Item(const cDialog& dialog, int32_t id)
{
    return TextOf(::GetDlgItem(dialog.GetHandle(), id));
}

// Records what reaches the dialog's own operations.
class cTestDialog : public cDialog
{
public:
    // One recorded scroll call: which message it stood for, its code, its position and the sending
    // window.
    struct cScroll
    {
        UINT message;
        int32_t code, position;
        cWindow* sender;
    };

    // Keeps the first message the object ever receives; the tests expect WM_INITDIALOG, proving
    // nothing reached the object before initialisation.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (firstMessage == 0)
            firstMessage = message;
        return cDialog::WindowProc(message, wParam, lParam);
    }
    bool OnCommand(int32_t id, int32_t, cWindow*) override
    {
        commands.push_back(id);
        return false;  // declines, so that the standard handling runs
    }
    // Only when notifyHandled is set does it write notifyReply; otherwise it leaves the result
    // alone and declines, so the notifying control is asked next.
    bool OnNotify(NMHDR*, LRESULT* result) override
    {
        if (notifyHandled)
            *result = notifyReply;
        return notifyHandled;
    }
    void OnHScroll(int32_t code, int32_t position, cWindow* sender) override
    {
        scrolls.push_back({WM_HSCROLL, code, position, sender});
    }
    void OnVScroll(int32_t code, int32_t position, cWindow* sender) override
    {
        scrolls.push_back({WM_VSCROLL, code, position, sender});
    }

    UINT firstMessage = 0;
    std::vector<int32_t> commands;
    std::vector<cScroll> scrolls;
    bool notifyHandled = false;
    LRESULT notifyReply = 0;
};

// Fails a test that leaves a dialog in the global creation slot, then clears the slot so the
// leftover cannot spill into the next test.
class DialogTest : public UiTest::cUiTest
{
protected:
    void TearDown() override
    {
        EXPECT_EQ(Window::GetToolkitGlobals().creatingDialog, nullptr) << "a dialog was left in its creation slot";
        Window::GetToolkitGlobals().creatingDialog = nullptr;
        UiTest::cUiTest::TearDown();
    }
};

// ---- Binding and wrapping.

int g_deletedButtons = 0;

// Counts its own deletions in a global, so a test can see that an auto-deleting wrapper is
// destroyed with its window.
class cCountedButton : public Window::cButton
{
public:
    ~cCountedButton() override { ++g_deletedButtons; }
};

// Wraps its check box itself before the base wraps the rest.
class cPreWrappingDialog : public cTestDialog
{
public:
    // Subclasses the check box before calling the base, so the base finds an object already on
    // that handle and must leave it in place.
    bool OnInitDialog() override
    {
        cCountedButton* button = new cCountedButton();
        // With auto-delete on, the wrapper is deleted when its window goes; the test expects
        // exactly one deletion after DestroyWindow.
        button->SetAutoDelete(true);
        button->Subclass(::GetDlgItem(GetHandle(), IDC_KEEP_ASPECT), 0);
        return cDialog::OnInitDialog();
    }
};

TEST_F(DialogTest, TemplateControlsBecomeObjectsAndGoWithTheDialog)
{
    auto language = UiTest::UseLanguage(English().c_str());
    // Reset because the counter is global and outlives any single test.
    g_deletedButtons = 0;
    cPreWrappingDialog dialog;
    ASSERT_TRUE(dialog.CreateModeless(IDD_IMAGE_SIZE, &host));
    EXPECT_EQ(cWindow::FromHandle(dialog.GetHandle()), &dialog);
    EXPECT_EQ(dialog.firstMessage, UINT(WM_INITDIALOG)) << "nothing reaches the object before its initialisation";
    EXPECT_EQ(dialog.GetDialogId(), IDD_IMAGE_SIZE);

    HWND window = dialog.GetHandle();
    auto objectOf = [&](int32_t id) { return cWindow::FromHandle(::GetDlgItem(window, id)); };
    EXPECT_NE(dynamic_cast<Window::cGroupBox*>(objectOf(IDC_RESIZE)), nullptr);
    EXPECT_NE(dynamic_cast<Window::cButton*>(objectOf(IDOK)), nullptr);
    EXPECT_NE(dynamic_cast<cCountedButton*>(objectOf(IDC_KEEP_ASPECT)), nullptr) << "an object already there stays";
    EXPECT_NE(dynamic_cast<Window::cStatic*>(objectOf(IDC_FONT)), nullptr);
    // Wrappers that the base made are auto-deleting as well.
    for (int32_t id : {IDC_RESIZE, IDOK, IDC_FONT})
        EXPECT_TRUE(objectOf(id) != nullptr && objectOf(id)->GetAutoDelete()) << id;
    int icons = 0;
    for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[16] = {};
        ::GetClassNameW(child, name, 16);
        // The low five bits of a static's style hold its type, SS_TYPEMASK being 0x1F; icon
        // statics are counted and must stay without an object.
        if (::lstrcmpiW(name, L"Static") == 0 && (::GetWindowLongPtrW(child, GWL_STYLE) & 0x1F) == SS_ICON) {
            ++icons;
            EXPECT_EQ(cWindow::FromHandle(child), nullptr) << "an icon static stays native";
        }
    }
    // The template has exactly one icon static, so a count of zero would mean the walk missed it.
    EXPECT_EQ(icons, 1);

    // The font is taken before destruction so its handle can be checked afterwards.
    HFONT font = reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    ::DestroyWindow(window);
    EXPECT_EQ(g_deletedButtons, 1) << "wrapped controls go with their window";
    // GetObjectType returns 0 for a handle that no longer names a GDI object.
    EXPECT_EQ(::GetObjectType(font), 0u) << "the dialog manager freed the template's font";
    // Destroying the window also clears the object's handle.
    EXPECT_EQ(dialog.GetHandle(), nullptr);
}

// IDD_COLOR holds a toolkit control at IDC_ADD, which is created while the dialog is still being
// created; the dialog must stay bound to its own handle all the same.
TEST_F(DialogTest, ToolkitControlInTemplateLeavesTheDialogItsObject)
{
    cTestDialog dialog;
    ASSERT_TRUE(dialog.CreateModeless(IDD_COLOR, &host));
    EXPECT_EQ(cWindow::FromHandle(dialog.GetHandle()), &dialog);
    EXPECT_EQ(dialog.firstMessage, UINT(WM_INITDIALOG));
    HWND control = ::GetDlgItem(dialog.GetHandle(), IDC_ADD);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(cWindow::FromHandle(control), nullptr) << "the control was created with the window slot empty";
}

// 9999 names no template: DoModal returns -1, CreateModeless fails, and both leave the creation
// slot empty and the dialog not modal.
TEST_F(DialogTest, MissingTemplateFailsAndClearsTheSlot)
{
    cTestDialog dialog;
    EXPECT_EQ(dialog.DoModal(9999, &host), -1);
    EXPECT_EQ(Window::GetToolkitGlobals().creatingDialog, nullptr);
    EXPECT_FALSE(dialog.CreateModeless(9999, &host));
    EXPECT_EQ(Window::GetToolkitGlobals().creatingDialog, nullptr);
    EXPECT_FALSE(dialog.IsModal());
}

// ---- Commands.

TEST_F(DialogTest, PopupEndsWithTheStandardCommands)
{
    // For both IDOK and IDCANCEL, OnCommand sees the id first and declines, and the standard
    // handling then ends DoModal with that id.
    for (int32_t id : {IDOK, IDCANCEL}) {
        cTestDialog dialog;
        // The closer posts the command once the modal loop runs; TimedOut staying false shows it
        // did.
        UiTest::cModalCloser closer(UiTest::cModalAction::PostCommand(id));
        EXPECT_EQ(dialog.DoModal(IDD_IMAGE_SIZE, &host), id);
        EXPECT_FALSE(closer.TimedOut());
        EXPECT_EQ(dialog.commands, std::vector<int32_t>{id}) << "offered to the dialog first";
        EXPECT_FALSE(dialog.IsModal());
    }
}

// Enter through the dialog's own loop: a focused push button is pressed; with the focus elsewhere the default button
// is.
TEST_F(DialogTest, EnterPressesTheFocusedPushButtonElseTheDefault)
{
    cTestDialog dialog;
    // Counts the callback's runs that saw this dialog, to pick the target of each press.
    int32_t step = 0;
    // Posts the key down and the key up with a repeat count of 1; on the key up, KF_REPEAT and
    // KF_UP shifted into the high word set the previous-state and transition bits.
    const auto enter = [](HWND window) {
        ::SetFocus(window);
        ::PostMessageW(window, WM_KEYDOWN, VK_RETURN, 1);
        ::PostMessageW(window, WM_KEYUP, VK_RETURN, LPARAM(1 | (KF_REPEAT | KF_UP) << 16));
    };
    // Skips windows other than this dialog. The first run presses Enter on the focused push button
    // IDC_ADD, giving IDC_ADD; the second presses it on the check box, which gives the default
    // IDOK and ends the dialog. Returning true after the second run reports it done.
    UiTest::cModalCloser closer(UiTest::cModalAction::Run([&](HWND modal) {
        if (modal != dialog.GetHandle())
            return false;
        if (step++ == 0)
            enter(::GetDlgItem(modal, IDC_ADD));
        else
            enter(::GetDlgItem(modal, IDC_KEEP_ASPECT));
        return step == 2;
    }));
    EXPECT_EQ(dialog.DoModal(IDD_IMAGE_SIZE, &host), IDOK);
    EXPECT_FALSE(closer.TimedOut());
    EXPECT_EQ(dialog.commands, (std::vector<int32_t>{IDC_ADD, IDOK}));
}

TEST_F(DialogTest, CommandsReachVisiblePagesOnce)
{
    // The container holds two pages built from the same template, and only one of them is made
    // visible.
    cTestDialog container, shown, hidden;
    ASSERT_TRUE(container.CreateModeless(IDD_OPTION, &host));
    ASSERT_TRUE(shown.CreateModeless(IDD_OPTION_DOCUMENT, &container));
    ASSERT_TRUE(hidden.CreateModeless(IDD_OPTION_DOCUMENT, &container));
    ::ShowWindow(container.GetHandle(), SW_SHOWNA);
    ::ShowWindow(shown.GetHandle(), SW_SHOWNA);

    ::SendMessageW(container.GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_ADD, BN_CLICKED), 0);
    // The container is offered the command first, then the visible page exactly once; the hidden
    // page is never asked.
    EXPECT_EQ(container.commands, std::vector<int32_t>{IDC_ADD});
    EXPECT_EQ(shown.commands, std::vector<int32_t>{IDC_ADD}) << "a page that declines is asked once";
    EXPECT_TRUE(hidden.commands.empty());

    // OK in a page (a child dialog) ends nothing.
    ::SendMessageW(shown.GetHandle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(shown.GetHandle(), IDOK)));
    // Pumps pending messages so that a close posted by the page's OK would be processed before the
    // check.
    UiTest::PumpPending();
    EXPECT_TRUE(::IsWindow(shown.GetHandle()) && ::IsWindowVisible(shown.GetHandle()));
}

// Answers command updates as set, counting the questions.
class cUpdatingPage : public cTestDialog
{
public:
    bool OnUpdateCommandUI(Window::cControlModifier&) override
    {
        ++asked;
        return answer;
    }
    int asked = 0;
    bool answer = false;
};

// Ignores every change; only the id it carries, IDC_ADD, matters to the update query.
class cNoModifier : public Window::cControlModifier
{
public:
    cNoModifier() : cControlModifier(IDC_ADD) {}
    void Show(bool) override {}
    void Enable(bool) override {}
    void Check(bool) override {}
    void SetRadio(bool) override {}
};

TEST_F(DialogTest, UpdatesAskVisiblePagesUntilOneAnswers)
{
    cTestDialog container;
    cUpdatingPage hidden, declining, answering;
    ASSERT_TRUE(container.CreateModeless(IDD_OPTION, &host));
    for (cUpdatingPage* page : {&hidden, &declining, &answering})
        ASSERT_TRUE(page->CreateModeless(IDD_OPTION_DOCUMENT, &container));
    ::ShowWindow(container.GetHandle(), SW_SHOWNA);
    ::ShowWindow(declining.GetHandle(), SW_SHOWNA);
    ::ShowWindow(answering.GetHandle(), SW_SHOWNA);
    // Hidden would answer true but is not visible, so on the first pass declining is asked and
    // answering ends the walk with true.
    hidden.answer = answering.answer = true;
    cNoModifier modifier;
    EXPECT_TRUE(container.OnUpdateCommandUI(modifier));
    EXPECT_EQ(hidden.asked, 0);
    EXPECT_EQ(answering.asked, 1);

    ::ShowWindow(answering.GetHandle(), SW_HIDE);
    declining.asked = 0;
    EXPECT_FALSE(container.OnUpdateCommandUI(modifier));
    EXPECT_EQ(declining.asked, 1);
    EXPECT_EQ(hidden.asked, 0);
}

// ---- Scroll forwarding.

// Answers the scroll queries as later controls will.
class cFakeControl : public cWindow
{
public:
    HWND GetScrollTarget() const override { return target; }
    cWindow* GetSpinBuddy() const override { return buddy; }
    bool IsNumberEdit() const override { return numberEdit; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_HSCROLL || message == WM_VSCROLL)
            scrollMessages.push_back(message);
        return cWindow::WindowProc(message, wParam, lParam);
    }
    // Horizontal scrolls are taken without a record; only the vertical ones are counted as direct
    // calls.
    void OnHScroll(int32_t, int32_t, cWindow*) override {}
    void OnVScroll(int32_t code, int32_t position, cWindow* sender) override
    {
        vScrollCalls.push_back({code, position});
        lastSender = sender;
    }

    HWND target = nullptr;
    cWindow* buddy = nullptr;
    bool numberEdit = false;
    std::vector<UINT> scrollMessages;
    std::vector<std::pair<int32_t, int32_t>> vScrollCalls;
    cWindow* lastSender = nullptr;
};

TEST_F(DialogTest, ScrollMessagesGoWhereTheSenderSays)
{
    cTestDialog dialog;
    ASSERT_TRUE(dialog.CreateModeless(IDD_OPTION, &host));
    auto child = [&](cFakeControl& control, int32_t id) {
        return control.Create(0, u"", WS_CHILD, 0, 0, 10, 10, &dialog,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr);
    };
    // Each fake control gets a distinct id, 1 to 7, under the dialog.
    cFakeControl target, bar, numberEdit, plainEdit, spinToNumber, spinToPlain, plain;
    ASSERT_TRUE(child(target, 1) && child(bar, 2) && child(numberEdit, 3) && child(plainEdit, 4) &&
                child(spinToNumber, 5) && child(spinToPlain, 6) && child(plain, 7));
    bar.target = target.GetHandle();
    numberEdit.numberEdit = true;
    spinToNumber.buddy = &numberEdit;
    spinToPlain.buddy = &plainEdit;

    // Cases follow the sender's answers: a scroll target gets the message; a spin whose buddy is a
    // number edit gets OnVScroll called directly for vertical and the message for horizontal; a
    // plain buddy gets the message; with no answers the dialog's own handler runs.
    struct Case
    {
        const char* name;
        cFakeControl* sender;
        UINT message;
        cFakeControl* receiver;  // gets the message itself
        bool direct;             // the number edit's OnVScroll is called without a message
        bool dialogSees;
    } cases[] = {
        {"scroll bar", &bar, WM_HSCROLL, &target, false, false},
        {"spin, number edit, vertical", &spinToNumber, WM_VSCROLL, nullptr, true, false},
        {"spin, number edit, horizontal", &spinToNumber, WM_HSCROLL, &numberEdit, false, false},
        {"spin, plain buddy", &spinToPlain, WM_VSCROLL, &plainEdit, false, false},
        {"no queries answered", &plain, WM_VSCROLL, nullptr, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (cFakeControl* control : {&target, &numberEdit, &plainEdit}) {
            control->scrollMessages.clear();
            control->vScrollCalls.clear();
        }
        dialog.scrolls.clear();
        // Low word SB_THUMBTRACK, high word the position 37, which each receiver must see
        // unchanged.
        const WPARAM wParam = MAKEWPARAM(SB_THUMBTRACK, 37);
        EXPECT_EQ(
            ::SendMessageW(dialog.GetHandle(), c.message, wParam, reinterpret_cast<LPARAM>(c.sender->GetHandle())), 0);
        if (c.receiver != nullptr) {
            EXPECT_EQ(c.receiver->scrollMessages, std::vector<UINT>{c.message});
        }
        if (c.direct) {
            EXPECT_TRUE(numberEdit.scrollMessages.empty());
            ASSERT_EQ(numberEdit.vScrollCalls.size(), 1u);
            EXPECT_EQ(numberEdit.vScrollCalls[0], std::make_pair(int32_t(SB_THUMBTRACK), int32_t(37)));
            EXPECT_EQ(numberEdit.lastSender, c.sender);
        }
        // Only the case with no query answered reaches the dialog's own OnHScroll or OnVScroll.
        ASSERT_EQ(dialog.scrolls.size(), c.dialogSees ? 1u : 0u);
        if (c.dialogSees) {
            EXPECT_EQ(dialog.scrolls[0].message, c.message);
            EXPECT_EQ(dialog.scrolls[0].position, 37);
            EXPECT_EQ(dialog.scrolls[0].sender, c.sender);
        }
    }
}

// Stands for a combo box whose drop-down list may be open.
class cFakeComboBox : public cWindow
{
public:
    // Reports the drop-down as open only while a list handle is set, and counts HideDropDown
    // calls.
    HWND GetOpenDropDown() const override { return dropDown; }
    void HideDropDown() override { ++hidden; }
    HWND dropDown = nullptr;
    int hidden = 0;
};

TEST_F(DialogTest, AClickClosesTheFocusWindowsOpenDropDown)
{
    cTestDialog dialog;
    ASSERT_TRUE(dialog.CreateModeless(IDD_OPTION, &host));
    ::ShowWindow(dialog.GetHandle(), SW_SHOWNA);
    cFakeComboBox combo;
    ASSERT_TRUE(combo.Create(0, u"", WS_CHILD | WS_VISIBLE, 0, 0, 40, 20, &dialog, nullptr, nullptr));
    // A hidden plain static stands in for the drop-down list.
    HWND list =
        ::CreateWindowExW(0, L"Static", L"", WS_CHILD, 0, 30, 40, 20, dialog.GetHandle(), nullptr, nullptr, nullptr);
    combo.dropDown = list;
    ::SetFocus(combo.GetHandle());
    // The click handling looks at the focus object, so the combo must hold the focus.
    ASSERT_EQ(cWindow::GetFocusObject(), &combo);

    ::SendMessageW(dialog.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    // The first click comes while the list is hidden, so nothing is closed; the second comes after
    // it is shown.
    EXPECT_EQ(combo.hidden, 0) << "a list that is not shown is left";
    ::ShowWindow(list, SW_SHOWNA);
    ::SendMessageW(dialog.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    EXPECT_EQ(combo.hidden, 1);
}

// ---- Tooltips and texts.

// The tooltip's tools: control id -> tip text.
std::map<int32_t, std::u16string> Tools(const Window::cToolTip& tip)
{
    // Enumerates the tools by index, skipping any that fail, then reads each text into a
    // 256-character buffer. Each uId is read as a control's window handle and keyed by its control
    // id, so two tools on one id keep only the later text.
    std::map<int32_t, std::u16string> tools;
    const LRESULT count = ::SendMessageW(tip.GetHandle(), TTM_GETTOOLCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        TOOLINFOW info{};
        info.cbSize = sizeof(TOOLINFOW);
        if (!::SendMessageW(tip.GetHandle(), TTM_ENUMTOOLSW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info)))
            continue;
        wchar_t text[256] = {};
        TOOLINFOW query{};
        query.cbSize = sizeof(TOOLINFOW);
        query.hwnd = info.hwnd;
        query.uId = info.uId;
        query.lpszText = text;
        ::SendMessageW(tip.GetHandle(), TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&query));
        tools[::GetDlgCtrlID(reinterpret_cast<HWND>(info.uId))] = reinterpret_cast<const char16_t*>(text);
    }
    return tools;
}

TEST_F(DialogTest, TextsToolTipsAndRetranslation)
{
    ASSERT_FALSE(English().empty());
    ASSERT_FALSE(Korean().empty()) << "the Hangul-named table is found by its name";
    // Held in an optional so one scope can be reset before the next is emplaced, and the two
    // languages never overlap.
    std::optional<UiTest::cLanguageScope> language;
    language.emplace(English().c_str(), nullptr);

    cTestDialog dialog;
    ASSERT_TRUE(dialog.CreateModeless(IDD_IMAGE_SIZE, &host));
    EXPECT_EQ(TextOf(dialog.GetHandle()), u"Picture Size");
    EXPECT_EQ(Item(dialog, IDC_ADD), u"&Add");
    EXPECT_EQ(Item(dialog, IDC_COLOR), u"&Color");
    EXPECT_EQ(Item(dialog, IDC_RESIZE), u"Resize");
    // The table has no entry for this control, so the template's own text stays.
    EXPECT_EQ(Item(dialog, IDC_OUTPUT_RADIO_PATH), u"Keep") << "no text: the template's";

    Window::cToolTip tip;
    // SetToolTip adds a tool for each control that has both a text and an id; this template in
    // English yields ten.
    ASSERT_TRUE(tip.Create(&dialog));
    dialog.SetToolTip(&tip);
    EXPECT_EQ(dialog.GetToolTip(), &tip);
    std::map<int32_t, std::u16string> tools = Tools(tip);
    EXPECT_EQ(tools[IDC_COLOR], u"Choose color");
    EXPECT_EQ(tools[IDC_ADD], u"Add");
    EXPECT_EQ(tools[IDC_FONT], u"Font:");
    EXPECT_EQ(tools.count(IDC_OUTPUT_RADIO_PATH), 0u) << "a control without a text gets no tool";
    EXPECT_EQ(tools.count(-1), 0u) << "nor one without an id";
    EXPECT_EQ(tools.size(), 10u);

    // The English scope ends first, then Korean with English as its fallback.
    language.reset();
    language.emplace(Korean().c_str(), English().c_str());
    // Retranslate reads every text again from the current table.
    dialog.Retranslate();
    EXPECT_EQ(TextOf(dialog.GetHandle()), u"그림 크기");
    EXPECT_EQ(Item(dialog, IDC_ADD), u"추가(&A)");
    EXPECT_EQ(Item(dialog, IDC_COLOR), u"색상(&C)");
    EXPECT_EQ(Item(dialog, IDC_FONT), u"글꼴(&F):");
    EXPECT_EQ(Item(dialog, IDC_OUTPUT_CHOOSE), u"찾아보기(&B)...");
    EXPECT_EQ(Item(dialog, IDC_KEEP_ASPECT), u"가로세로 비율 유지(&K)");
    EXPECT_EQ(Item(dialog, IDC_RESIZE), u"크기 조정");
    EXPECT_EQ(Item(dialog, IDC_OUTPUT_RADIO_PATH), u"Keep");
    // Retranslation leaves the tooltip's texts as they were.
    EXPECT_EQ(Tools(tip)[IDC_COLOR], u"Choose color") << "tips keep their texts";

    // Without a table nothing changes.
    language.reset();
    // With no table in force, Retranslate keeps the texts already shown.
    dialog.Retranslate();
    EXPECT_EQ(Item(dialog, IDC_ADD), u"추가(&A)");
}

// Counts its retranslations.
class cCountingWindow : public cWindow
{
public:
    // Counts calls so a test can see each object in a tree reached exactly once.
    void Retranslate() override { ++retranslated; }
    int retranslated = 0;
};

// The grandchild sits under a plain native static without an object, so the walk must go on
// through windows it has no object for.
TEST_F(DialogTest, RetranslateTreeReachesObjectsBelowPlainWindows)
{
    cCountingWindow child, grandchild;
    ASSERT_TRUE(child.Create(0, u"", WS_CHILD, 0, 0, 10, 10, &host, nullptr, nullptr));
    HWND plain = ::CreateWindowExW(0, L"Static", L"", WS_CHILD, 0, 0, 50, 50, Host(), nullptr, nullptr, nullptr);
    ASSERT_NE(plain, nullptr);
    // Create also takes a bare window handle as its parent.
    ASSERT_TRUE(grandchild.Create(0, u"", WS_CHILD, 0, 0, 10, 10, plain, nullptr, nullptr));
    Window::RetranslateTree(Host());
    EXPECT_EQ(child.retranslated, 1);
    EXPECT_EQ(grandchild.retranslated, 1);
}

// ---- Nested templates.

TEST_F(DialogTest, NestedTemplateBecomesAControlParent)
{
    cTestDialog outer;
    ASSERT_TRUE(outer.CreateModeless(IDD_OPTION, &host));
    struct Case
    {
        const char* name;
        cWindow* parent;
        uint32_t style;
        bool controlParent;
    } cases[] = {
        {"child of a dialog", &outer, WS_CHILD | WS_VISIBLE, true},
        {"popup of a dialog", &outer, WS_POPUP, false},
        {"child of a plain window", &host, WS_CHILD | WS_VISIBLE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cTestDialog nested;
        // -1 is passed as the id and read back by GetDialogId.
        ASSERT_TRUE(nested.CreateFromTemplate(0, u"", c.style, 0, 30, 100, 80, c.parent, -1));
        EXPECT_EQ(nested.GetDialogId(), -1);
        const LONG_PTR style = ::GetWindowLongPtrW(nested.GetHandle(), GWL_STYLE);
        const LONG_PTR exStyle = ::GetWindowLongPtrW(nested.GetHandle(), GWL_EXSTYLE);
        // DS_CONTROL is set only for a child of a dialog; a popup and a child of a plain window do
        // not get it.
        EXPECT_EQ((style & DS_CONTROL) != 0, c.controlParent);
        // The dialog manager may add the extended style by itself: asked only where it must be.
        if (c.controlParent) {
            EXPECT_NE(exStyle & WS_EX_CONTROLPARENT, 0);
            // One button in the outer dialog and one in the nested one: with WS_EX_CONTROLPARENT,
            // tabbing on from the first must land on the inner button.
            HWND first = ::CreateWindowExW(0, L"Button", L"a", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 40, 20,
                                           outer.GetHandle(), nullptr, nullptr, nullptr);
            HWND inner = ::CreateWindowExW(0, L"Button", L"b", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 40, 20,
                                           nested.GetHandle(), nullptr, nullptr, nullptr);
            EXPECT_EQ(::GetNextDlgTabItem(outer.GetHandle(), first, FALSE), inner)
                << "tabbing goes on into the nested dialog";
        }
        ::DestroyWindow(nested.GetHandle());
    }
}

// ---- Notify results and colour replies.

class cNotifyingControl : public cWindow
{
public:
    // Always writes 77 but reports handled only when asked to, so a test can check that an
    // unhandled result is not used.
    bool OnNotify(NMHDR*, LRESULT* result) override
    {
        *result = 77;
        return handled;
    }
    bool handled = false;
};

TEST_F(DialogTest, NotifyResultsGoThroughTheDialogResult)
{
    cTestDialog dialog;
    ASSERT_TRUE(dialog.CreateModeless(IDD_OPTION, &host));
    cNotifyingControl control;
    ASSERT_TRUE(control.Create(0, u"", WS_CHILD, 0, 0, 10, 10, &dialog, reinterpret_cast<HMENU>(5), nullptr));
    // A pointer-sized result: its high half survives on 64-bit builds.
    const LRESULT wide = static_cast<LRESULT>(static_cast<LONG_PTR>(0x12345678) << (sizeof(LONG_PTR) > 4 ? 8 : 0));
    struct Case
    {
        bool dialogHandles, controlHandles;
        LRESULT expected;
    } cases[] = {{true, true, wide}, {false, true, 77}, {false, false, 0}};
    for (const Case& c : cases) {
        dialog.notifyHandled = c.dialogHandles;
        dialog.notifyReply = wide;
        control.handled = c.controlHandles;
        ::SetWindowLongPtrW(dialog.GetHandle(), DWLP_MSGRESULT, 0);
        // Sender handle, id 5 and notification code 1.
        NMHDR header{control.GetHandle(), 5, 1};
        // SendMessage returns what the dialog stored in DWLP_MSGRESULT, the place where a dialog
        // procedure puts its result for WM_NOTIFY.
        EXPECT_EQ(::SendMessageW(dialog.GetHandle(), WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&header)), c.expected);
        // WindowProc itself gives only the dialog procedure's TRUE or FALSE, not the result value.
        EXPECT_EQ(dialog.WindowProc(WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&header)),
                  c.dialogHandles || c.controlHandles ? TRUE : FALSE);
    }
}

TEST_F(DialogTest, ColourReplies)
{
    // A palette with distinct colours makes a wrong colour choice show up as a mismatch.
    auto palette = UiTest::UseDistinctPalette();
    cTestDialog dialog;
    ASSERT_TRUE(dialog.CreateModeless(IDD_OPTION, &host));
    const Skin::cSkin& skin = *Window::GetToolkitGlobals().skin;
    using C = Skin::cColorSet;
    auto Ref = [](uint32_t colour) { return GDI::ToColorRef(colour); };
    // Marks messages that must leave the text and background colours of the DC as they were.
    constexpr COLORREF kUnchanged = RGB(1, 2, 3);
    struct Case
    {
        UINT message;
        COLORREF text, back;
        HBRUSH brush;
    } cases[] = {
        {WM_CTLCOLORMSGBOX, kUnchanged, kUnchanged, skin.GetDialogBrush()},
        {WM_CTLCOLORDLG, kUnchanged, kUnchanged, skin.GetDialogBrush()},
        {WM_CTLCOLOREDIT, Ref(skin.Color(C::WindowText)), Ref(skin.Color(C::WindowBack)), skin.GetWindowBrush()},
        {WM_CTLCOLORLISTBOX, Ref(skin.Color(C::WindowText)), Ref(skin.Color(C::WindowBack)), skin.GetWindowBrush()},
        {WM_CTLCOLORBTN, Ref(skin.Color(C::WindowText)), Ref(skin.Color(C::WindowBack)), skin.GetFaceBrush()},
        {WM_CTLCOLORSCROLLBAR, kUnchanged, kUnchanged, skin.GetWindowBrush()},
        {WM_CTLCOLORSTATIC, Ref(skin.Color(C::FaceText)), Ref(skin.Color(C::DialogBack)), skin.GetDialogBrush()},
    };
    // A memory DC serves as the target the colour messages set their colours on.
    HDC dc = ::CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    for (const Case& c : cases) {
        ::SetTextColor(dc, kUnchanged);
        ::SetBkColor(dc, kUnchanged);
        // The dialog's own handle is passed as the control, and the returned value is the brush
        // handle.
        const LRESULT brush = ::SendMessageW(dialog.GetHandle(), c.message, reinterpret_cast<WPARAM>(dc),
                                             reinterpret_cast<LPARAM>(dialog.GetHandle()));
        EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), c.brush) << std::hex << c.message;
        EXPECT_EQ(::GetTextColor(dc), c.text) << std::hex << c.message;
        EXPECT_EQ(::GetBkColor(dc), c.back) << std::hex << c.message;
    }
    ::DeleteDC(dc);
}

}  // namespace
