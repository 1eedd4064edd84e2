// The colour swatch button and the popup colour picker inside the running program: the box hosted in test
// dialogs owned by the main window runs the colour dialog modally (inside a modal dialog) or shows the main
// window's modeless one; the main window's picker drops down from it, follows it and hides; the recent colours.
#include "app/ColorDialog_win.h"
#include "app/ColorRules.h"
#include "app/MainFrame_win.h"
#include "app/QVColorBox_win.h"
#include "app/ToolColorPopupDialog_win.h"
#include "base/IdNamesIds.h"
#include "tests/app/AppScenario_win.h"
#include "tests/uitest/UiTest.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The test dialogs of tests/app/ColorBoxDialogs.rc.
constexpr int32_t kModalBoxDialog = 9200;
// cBoxDialog opens both templates and finds its box by kBoxId in whichever one it was made from,
// so both templates carry the same control id.
constexpr int32_t kModelessBoxDialog = 9210;
constexpr int32_t kBoxId = 9201;

// A dialog with one swatch button (with its drop-down button) that records every change the box reports.
class cBoxDialog : public Window::cDialog {
public:
    // One record per notification the box sends: the colour read from the box at that moment, and
    // whether the box reported it as a press (IsSliderNotifying).
    struct cChange {
        uint32_t colour;
        bool press;
    };

    // The box is subclassed only when the template has the control. SetColor comes after
    // subclassing, so startColour reaches the subclassed box. startColour is read only here, so a
    // test must set it before the dialog is created.
    bool OnInitDialog() override
    {
        if (HWND control = ::GetDlgItem(GetHandle(), kBoxId))
            box.Subclass(control, Window::cColorBox::kDropDownButton);
        box.SetColor(startColour);
        cDialog::OnInitDialog();
        return false;
    }
    // Only the box's kAlphaChanged notification is recorded. Any other command, or one from
    // another control, is not taken.
    bool OnCommand(int32_t id, int32_t code, Window::cWindow*) override
    {
        if (id != kBoxId || code != Window::cColorBox::kAlphaChanged)
            return false;
        changes.push_back({box.GetColor(), box.IsSliderNotifying()});
        return true;
    }

    // The press flags in notification order, so a whole sequence can be compared at once: a
    // four-point drag should give {true, false, false, false}.
    std::vector<bool> Presses() const
    {
        std::vector<bool> presses;
        for (const cChange& change : changes)
            presses.push_back(change.press);
        return presses;
    }

    // Subclassed in OnInitDialog. The tests also press it, set its colour, read it back and
    // destroy it directly.
    cQVColorBox box;
    uint32_t startColour = 0xff336699u;
    std::vector<cChange> changes;
};

// State shared with the EnumThreadWindows callback: except is the window to skip, and found is
// filled in by the callback.
struct cShownSearch {
    const Window::cWindow* except;
    cColorDialog* found;
};

// Windows that are not a cColorDialog, the excluded one and hidden ones are skipped by returning
// TRUE, which keeps the enumeration going. The first match stops it by returning FALSE.
BOOL CALLBACK FindShownColorDialog(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<cShownSearch*>(parameter);
    auto* dialog = dynamic_cast<cColorDialog*>(Window::cWindow::FromHandle(window));
    if (dialog == nullptr || dialog == search->except || !::IsWindowVisible(window))
        return TRUE;
    search->found = dialog;
    return FALSE;
}

// The colour dialog shown by a box, other than the main window's; null while there is none.
cColorDialog* ShownModalColorDialog(cMainFrame& frame)
{
    // The search skips the main window's own dialog. found starts null, so null comes back when no
    // visible colour dialog is found.
    cShownSearch search{&frame.GetColorDialog(), nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), FindShownColorDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A press and release on the box's colour area, or on its drop-down button.
void PressBox(cQVColorBox& box, bool dropDown)
{
    // The press lands at the centre of the chosen part. For example, a rect from 80,0 to 96,20
    // gives the point 88,10.
    const cRect part = dropDown ? box.GetButtonRect() : box.GetSwatchRect();
    const LPARAM at = MAKELPARAM((part.left + part.right) / 2, (part.top + part.bottom) / 2);
    ::SendMessageW(box.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(box.GetHandle(), WM_LBUTTONUP, 0, at);
}

// A drag across a picker's window: a press, moves to each point, and a release at the last.
void Drag(HWND window, const std::vector<POINT>& points)
{
    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(points.front().x, points.front().y));
    // Moves start at index 1 because the first point is the press. points must not be empty, since
    // front() and back() are read.
    for (size_t i = 1; i < points.size(); ++i)
        ::SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(points[i].x, points[i].y));
    ::SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(points.back().x, points.back().y));
}

// A click on a colour well.
void ClickWell(Window::cColorBox& well)
{
    ::SendMessageW(well.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    ::SendMessageW(well.GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
}

// The test dialog made modeless over the main window, shown, with the box focused.
void OpenModeless(cBoxDialog& test, cMainFrame& frame)
{
    // ASSERT_TRUE in a void helper returns from the helper only. The calling test goes on even if
    // creation failed.
    ASSERT_TRUE(test.CreateModeless(kModelessBoxDialog, &frame));
    ::ShowWindow(test.GetHandle(), SW_SHOW);
    ::SetFocus(test.box.GetHandle());
}

}  // namespace

// Pressing the box inside a modal dialog opens the colour dialog in its own modal loop, which is
// driven here by two nested closers.
TEST(ColorBoxInProgram, InsideAModalDialogTheBoxRunsTheColourDialogAndCancelRestores)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    cBoxDialog test;
    bool frameDisabled = false, ran = false;
    HWND colourOwner = nullptr, testWindow = nullptr;
    std::vector<cBoxDialog::cChange> duringDrag;
    // The value DoModal returns, which EndDialog below sets to IDCANCEL.
    INT_PTR result = 0;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        // The outer action returns false until the test dialog exists and is visible. It does its
        // work once and then returns true.
        UiTest::cModalCloser outer(UiTest::cModalAction::Run([&](HWND) {
            if (test.GetHandle() == nullptr || !::IsWindowVisible(test.GetHandle()))
                return false;
            // Read while DoModal runs, so it shows whether the main window was disabled by the
            // modal test dialog.
            frameDisabled = !::IsWindowEnabled(frame.GetHandle());
            testWindow = test.GetHandle();
            // PressBox does not come back while the colour dialog is open, so the inner closer is
            // set up first to drag and cancel from inside it.
            UiTest::cModalCloser inner(UiTest::cModalAction::Run([&](HWND) {
                cColorDialog* dialog = ShownModalColorDialog(frame);
                if (dialog == nullptr)
                    return false;
                ran = true;
                colourOwner = ::GetWindow(dialog->GetHandle(), GW_OWNER);
                // One press and two moves: the three changes checked below.
                Drag(dialog->GetField().GetHandle(), {{4, 4}, {20, 10}, {30, 30}});
                // Copied before Cancel, so the change that restores the colour is left out of this
                // count.
                duringDrag = test.changes;
                ::SendMessageW(dialog->GetHandle(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                return true;
            }));
            PressBox(test.box, false);
            ::EndDialog(test.GetHandle(), IDCANCEL);
            return true;
        }));
        // Blocks until EndDialog. Both closers act from inside its message loop.
        result = test.DoModal(kModalBoxDialog, &frame);
    }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(frameDisabled);
    // A dialog over a child window is owned by its top-level window: the test dialog, not the box.
    EXPECT_EQ(colourOwner, testWindow);
    // Every step of the drag reached the box and its parent at once, as a press.
    ASSERT_EQ(duringDrag.size(), 3u);
    for (const cBoxDialog::cChange& change : duringDrag) {
        EXPECT_TRUE(change.press);
        // Each drag step moved the colour away from the starting 0xff336699.
        EXPECT_NE(change.colour, 0xff336699u);
    }
    // Cancel put the starting colour back and told the parent once more.
    ASSERT_EQ(test.changes.size(), 4u);
    EXPECT_EQ(test.changes.back().colour, 0xff336699u);
    EXPECT_EQ(test.box.GetColor(), 0xff336699u);
}

// The box is opened from a modeless test dialog, so it uses the main window's hidden colour
// dialog. Its link to that dialog is then cut when the box is destroyed.
TEST(ColorBoxInProgram, BesideTheEnabledMainWindowTheBoxUsesItsModelessDialog)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    cBoxDialog test;
    bool carried = false, shown = false, served = false, forgotten = false;
    size_t changesBeforeDestroy = 0;
    const int32_t code = RunProgram(
        u"/nosplash",
        {[&](cMainFrame& frame) {
             // The program carries both templates and made both choosers at start-up, hidden.
             carried = ::FindResourceW(nullptr, MAKEINTRESOURCEW(IDD_COLOR), RT_DIALOG) != nullptr &&
                       ::FindResourceW(nullptr, MAKEINTRESOURCEW(cToolColorPopupDialog::kTemplateId),
                                       RT_DIALOG) != nullptr &&
                       frame.GetColorDialog().GetHandle() != nullptr && !frame.GetColorDialog().IsVisible() &&
                       frame.GetColorPopup()->GetHandle() != nullptr && !frame.GetColorPopup()->IsVisible();
             OpenModeless(test, frame);
             PressBox(test.box, false);
             cColorDialog& dialog = frame.GetColorDialog();
             shown = ::IsWindowVisible(dialog.GetHandle()) != 0;
             // The main window records which box its dialog is serving.
             served = frame.GetColorDialogBox() == &test.box;
             // A typed code applies at once and reaches the box through the main window.
             ::SetWindowTextW(dialog.GetHexBox().GetHandle(), L"00ff80");
             ::SendMessageW(dialog.GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_APPLY, BN_CLICKED), 0);
         },
         [&](cMainFrame& frame) {
             // Counted before the box goes, so that the later Apply can be shown to add nothing.
             changesBeforeDestroy = test.changes.size();
             test.box.Destroy();
             // Destroying the box must clear the main window's pointer. Otherwise the Apply below
             // would reach a destroyed box.
             forgotten = frame.GetColorDialogBox() == nullptr;
             ::SendMessageW(frame.GetColorDialog().GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_APPLY, BN_CLICKED), 0);
             ::DestroyWindow(test.GetHandle());
         }});
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(carried);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(served);
    // By now two changes have arrived, both carrying the typed code. The start colour's alpha of
    // 0xff is kept, so "00ff80" becomes 0xff00ff80.
    ASSERT_EQ(changesBeforeDestroy, 2u);
    EXPECT_EQ(test.changes[0].colour, 0xff00ff80u);
    EXPECT_EQ(test.changes[1].colour, 0xff00ff80u);
    EXPECT_TRUE(forgotten);
    // No change was recorded after the box was destroyed.
    EXPECT_EQ(test.changes.size(), changesBeforeDestroy);
}

TEST(ColorBoxInProgram, PopupDropsDownAndItsChangesReachTheBox)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    cBoxDialog test;
    // Set before OpenModeless because OnInitDialog is the only place it is read.
    test.startColour = 0xff3366ccu;
    // The hue the later grey pick must keep. It is taken from the same colour the box starts with
    // and is reset to.
    const int32_t boxHue = HSVOf(0xff3366ccu).hue;
    bool dropped = false, owned = false, placed = false, toggledOff = false;
    std::vector<bool> dragPresses;
    cBoxDialog::cChange fromWell{}, opaque{};
    int32_t greyHue = -1, reopenedFieldHue = -1;
    uint32_t grey = 0;
    const int32_t code = RunProgram(
        u"/nosplash",
        {[&](cMainFrame& frame) { OpenModeless(test, frame); },
         [&](cMainFrame& frame) {
             cToolColorPopupDialog& popup = *frame.GetColorPopup();
             PressBox(test.box, true);
             dropped = popup.IsVisible();
             owned = popup.GetOwnerBox() == &test.box && popup.GetPlacementBox() == &test.box;
             RECT box{}, picker{};
             ::GetWindowRect(test.box.GetHandle(), &box);
             ::GetWindowRect(popup.GetHandle(), &picker);
             // The expected position comes from PopupPlace, given the box's screen rect, the
             // picker's height and the screen height. Both coordinates must match.
             const cPoint at = PopupPlace(cRect(box.left, box.top, box.right, box.bottom), picker.bottom - picker.top,
                                          ::GetSystemMetrics(SM_CYSCREEN));
             placed = picker.left == at.x && picker.top == at.y;

             // A drag in the field: one change per step, the press only on the first.
             Drag(popup.GetField().GetHandle(), {{10, 10}, {20, 12}, {30, 14}, {40, 16}});
             dragPresses = test.Presses();

             // A recent well gives its colour as a press; with opaque-only the alpha becomes 255.
             frame.PushRecentColor(0x40123456u);
             ClickWell(popup.GetRecentWell(7));
             fromWell = test.changes.back();
             // opaqueOnly is set only for the second click and cleared afterwards, so later steps
             // keep full alpha.
             test.box.opaqueOnly = 1;
             ClickWell(popup.GetRecentWell(7));
             opaque = test.changes.back();
             test.box.opaqueOnly = 0;

             // A grey picked at the field's left edge: the box keeps the hue it was picked with.
             PressBox(test.box, true);
             // The picker is open at this point, so the press on the drop-down button closes it.
             toggledOff = !popup.IsVisible();
             // Put back to the starting colour before reopening, so the field starts from boxHue.
             test.box.SetColor(0xff3366ccu);
             PressBox(test.box, true);
             ::SendMessageW(popup.GetField().GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, 20));
             ::SendMessageW(popup.GetField().GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(0, 20));
             // A colour with saturation 0 has no hue of its own, so the hue is read from the box's
             // HSV rather than from the colour.
             grey = test.box.GetColor();
             greyHue = test.box.GetHSV().hue;
             PressBox(test.box, true);
             PressBox(test.box, true);
             // Closed and reopened, then the field's hue is read to check that the box's kept hue
             // is handed back to the picker.
             reopenedFieldHue = popup.GetField().GetHSV().hue;
             ::DestroyWindow(test.GetHandle());
         }});
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(dropped);
    EXPECT_TRUE(owned);
    EXPECT_TRUE(placed);
    EXPECT_EQ(dragPresses, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(fromWell.colour, 0x40123456u);
    EXPECT_TRUE(fromWell.press);
    EXPECT_EQ(opaque.colour, 0xff123456u);
    EXPECT_TRUE(toggledOff);
    EXPECT_EQ(HSVOf(grey).saturation, 0);
    EXPECT_EQ(greyHue, boxHue);
    EXPECT_EQ(reopenedFieldHue, boxHue);
}

TEST(ColorBoxInProgram, AddKeepsOnlyColoursThatShow)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    cBoxDialog test;
    cRecentColors afterTransparent{}, afterOpaque{};
    // The two wells start at different values, so neither check can pass by default.
    uint32_t lastWell = 0, firstWell = 1;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        OpenModeless(test, frame);
        cToolColorPopupDialog& popup = *frame.GetColorPopup();
        // The list fills oldest first: index 0 holds 0xff000001 and index 7 holds 0xff000008.
        for (uint32_t i = 1; i <= 8; ++i)
            frame.PushRecentColor(0xff000000u | i);
        PressBox(test.box, true);
        // The alpha bar's left end: a fully transparent colour.
        ::SendMessageW(popup.GetAlphaBar().GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, 2));
        ::SendMessageW(popup.GetAlphaBar().GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(0, 2));
        ::SendMessageW(popup.GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_ADD, BN_CLICKED), 0);
        // Adding a fully transparent colour must leave the list as pushed.
        afterTransparent = frame.GetRecentColors();
        ::SendMessageW(popup.GetAlphaBar().GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1000, 2));
        ::SendMessageW(popup.GetAlphaBar().GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(1000, 2));
        ::SendMessageW(popup.GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_ADD, BN_CLICKED), 0);
        // The opaque colour is added at index 7 and the oldest entry drops off, so index 0 becomes
        // 0xff000002. The wells show the same order.
        afterOpaque = frame.GetRecentColors();
        firstWell = popup.GetRecentWell(0).GetColor();
        lastWell = popup.GetRecentWell(7).GetColor();
        ::DestroyWindow(test.GetHandle());
    }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(afterTransparent, (cRecentColors{0xff000001u, 0xff000002u, 0xff000003u, 0xff000004u, 0xff000005u,
                                               0xff000006u, 0xff000007u, 0xff000008u}));
    EXPECT_EQ(afterOpaque[0], 0xff000002u);
    EXPECT_EQ(afterOpaque[7], test.box.GetColor());
    EXPECT_EQ(firstWell, 0xff000002u);
    EXPECT_EQ(lastWell, afterOpaque[7]);
}

TEST(ColorBoxInProgram, PopupHidesWhenTheBoxLosesItOrTheDialogIsPressed)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    cBoxDialog test;
    // One message case for the box's PreTranslateMessage filter.
    struct cCase {
        const char* name;
        UINT message;
        bool forBox;  // addressed to the box, else to the test dialog
        // taken is the expected return of PreTranslateMessage, and hides is whether the picker
        // should then be hidden.
        bool taken;
        bool hides;
    };
    const cCase table[] = {
        {"a button press elsewhere", WM_LBUTTONDOWN, false, true, true},
        {"a right press elsewhere", WM_RBUTTONDOWN, false, true, true},
        {"a non-client press elsewhere", WM_NCLBUTTONDOWN, false, true, true},
        {"a move elsewhere", WM_MOUSEMOVE, false, true, false},
        {"a non-client hover elsewhere", WM_NCMOUSEHOVER, false, true, false},
        {"a key elsewhere", WM_KEYDOWN, false, false, false},
        {"a press on the box", WM_LBUTTONDOWN, true, false, false},
        {"the horizontal wheel", WM_MOUSEHWHEEL, false, true, false},
    };
    std::vector<bool> taken, hidden;
    bool fieldTaken = false, hiddenByFocus = false, hiddenByPress = false, shownAfterDialog = true;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        OpenModeless(test, frame);
        cToolColorPopupDialog& popup = *frame.GetColorPopup();
        for (const cCase& c : table) {
            // Reopened whenever the previous case hid it, so every case starts with the picker
            // shown.
            if (!popup.IsVisible())
                PressBox(test.box, true);
            // Only the target window and message kind vary. wParam, lParam and time are zero.
            MSG message{c.forBox ? test.box.GetHandle() : test.GetHandle(), c.message, 0, 0, 0, {}};
            // Called directly instead of through a message loop, so only the box's own filtering
            // decides the result.
            taken.push_back(test.box.PreTranslateMessage(&message));
            hidden.push_back(!popup.IsVisible());
        }
        if (!popup.IsVisible())
            PressBox(test.box, true);
        // A move addressed to the picker's own field must be taken and leave the picker open.
        MSG forField{popup.GetField().GetHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), 0, {}};
        fieldTaken = test.box.PreTranslateMessage(&forField) && popup.IsVisible();

        ::SendMessageW(test.box.GetHandle(), WM_KILLFOCUS, 0, 0);
        // Losing focus alone hides the picker.
        hiddenByFocus = !popup.IsVisible();
        // Reopened, with focus put back on the box, so the following press on the dialog is the
        // only thing that can hide it.
        PressBox(test.box, true);
        ::SetFocus(test.box.GetHandle());
        ::SendMessageW(test.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 60));
        hiddenByPress = !popup.IsVisible();
        PressBox(test.box, true);
        ::DestroyWindow(test.GetHandle());
        // Destroying the dialog that hosts the box must hide a picker that was open.
        shownAfterDialog = popup.IsVisible();
    }});
    EXPECT_EQ(code, 0);
    // Each failure is labelled with its case name.
    for (size_t i = 0; i < std::size(table); ++i) {
        EXPECT_EQ(taken[i], table[i].taken) << table[i].name;
        EXPECT_EQ(hidden[i], table[i].hides) << table[i].name;
    }
    EXPECT_TRUE(fieldTaken);
    EXPECT_TRUE(hiddenByFocus);
    EXPECT_TRUE(hiddenByPress);
    EXPECT_FALSE(shownAfterDialog);
}

TEST(ColorBoxInProgram, RealClicksOnThePopupKeepItAndTheBoxFocused)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    cBoxDialog test;
    // Checked after real input goes through the message queue.
    bool above = false, visible = false, focused = false;
    size_t changes = 0;
    const int32_t code = RunProgram(
        u"/nosplash", {[&](cMainFrame& frame) { OpenModeless(test, frame); },
                       [&](cMainFrame& frame) {
                           cToolColorPopupDialog& popup = *frame.GetColorPopup();
                           HWND field = popup.GetField().GetHandle();
                           // The cursor waits where the field will show: under wine, moving it over the windows
                           // restacks them in the window system's order.
                           PressBox(test.box, true);
                           // The first two presses drop the picker down and take it back up. The
                           // cursor is then placed while it is hidden, and the third press shows
                           // it under the cursor.
                           PressBox(test.box, true);
                           ASSERT_TRUE(UiTest::SetCursorAt(field, 10, 10));
                           PressBox(test.box, true);
                           POINT cursor{};
                           ::GetCursorPos(&cursor);
                           // The field must be the topmost window under the cursor, or the real
                           // clicks would land elsewhere.
                           above = ::WindowFromPoint(cursor) == field;
                           // Real input: a press at 10,10, a move to 30,20 and a release.
                           ASSERT_TRUE(UiTest::SendMouseButton(true));
                           ASSERT_TRUE(UiTest::SetCursorAt(field, 30, 20));
                           ASSERT_TRUE(UiTest::SendMouseButton(false));
                           // Real input arrives through the queue, so messages are pumped until at
                           // least two changes are recorded.
                           UiTest::PumpUntil([&] { return test.changes.size() >= 2; });
                           visible = popup.IsVisible();
                           // Clicking the picker must not take focus from the box.
                           focused = ::GetFocus() == test.box.GetHandle();
                           changes = test.changes.size();
                           ::DestroyWindow(test.GetHandle());
                       }});
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(above);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(focused);
    EXPECT_GE(changes, 2u);
}

namespace {

// Renders the open picker with fixed colours for the given language and writes it as a PNG under
// name.
void DumpPopup(const char16_t* language, const char* name)
{
    const cProgramFiles files = PrepareProgramFolder(language);
    cBoxDialog test;
    // The starting colour has an alpha below 0xff, so the picture shows partial alpha.
    test.startColour = 0xc03a8fd0u;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        OpenModeless(test, frame);
        // Eight fixed recent colours fill the picker's wells. The last one has a lower alpha than
        // the rest.
        const uint32_t recent[8] = {0xffe04040u, 0xfff0a030u, 0xfff0e040u, 0xff50c050u,
                                    0xff40a0e0u, 0xff5060d0u, 0xffa050c0u, 0x80808080u};
        for (uint32_t colour : recent)
            frame.PushRecentColor(colour);
        PressBox(test.box, true);
        // Pending messages are handled first, so the picker has painted before it is rendered.
        UiTest::PumpPending();
        PainterTest::DumpPng(name, UiTest::RenderTree(frame.GetColorPopup()->GetHandle()));
        ::DestroyWindow(test.GetHandle());
    }});
    EXPECT_EQ(code, 0);
}

}  // namespace

TEST(ColorBoxInProgram, PopupPictureEnglish)
{
    // The picture is written only when a dump directory is set. Otherwise the test is skipped.
    if (!PainterTest::DumpDirSet())
        GTEST_SKIP() << "gallery: KW_DUMP_DIR is not set";
    DumpPopup(u"English", "colorpopup-en");
}

TEST(ColorBoxInProgram, PopupPictureKorean)
{
    if (!PainterTest::DumpDirSet())
        GTEST_SKIP() << "gallery: KW_DUMP_DIR is not set";
    // The same picture with the Korean program folder, showing the picker's text in that language.
    DumpPopup(u"한국어", "colorpopup-ko");
}
