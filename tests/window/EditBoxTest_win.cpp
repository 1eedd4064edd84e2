// Edit boxes: the keys they take before accelerators, quiet text, Return, numbers, the skinned
// frame with and without a spin button beside it; the in-place rename box; the gallery of frames.
#include "window/EditBox_win.h"
#include "window/PopupNameEditBox_win.h"

#include "base/ToolkitGlobals.h"
#include "painter/Picture.h"
#include "skin/SkinProbes_win.h"
#include "skin/Skin_win.h"
#include "uitest/Sheet_win.h"
#include "uitest/UiTest.h"

#include <string>
#include <vector>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace EditBoxTest_win {

namespace
{

using Skin::cColorSet;
using UiTest::cRecordingWindow;
using Window::cEditBox;
using Window::cWindow;

// The control id given to the test boxes, checked against the id carried by the recorded commands.
constexpr int32_t kBoxId = 7;

std::wstring TextOf(HWND window)
{
    // 256 units is enough for the short texts used here; longer text would come back cut short.
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    return text;
}

std::wstring ClipboardText()
{
    std::wstring text;
    // Returns empty while the clipboard cannot be opened, for instance while another window holds
    // it; PumpUntil then simply tries again.
    if (!::OpenClipboard(nullptr))
        return text;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        // The text is readable only while the handle is locked, so it is copied into the string
        // before unlocking.
        if (const wchar_t* units = static_cast<const wchar_t*>(::GlobalLock(data))) {
            text = units;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

MSG KeyDown(HWND window, WPARAM key)
{
    MSG message{};
    message.hwnd = window;
    message.message = WM_KEYDOWN;
    message.wParam = key;
    // lParam 1 is a repeat count of one, as a real single key press carries.
    message.lParam = 1;
    return message;
}

// The commands of one code that reached the recording window.
std::vector<cRecordingWindow::cRecord> CommandsWithCode(const cRecordingWindow& window, int32_t code)
{
    // Keeps only the records of kind Command whose notification code matches, in arrival order.
    std::vector<cRecordingWindow::cRecord> found;
    for (const cRecordingWindow::cRecord& record : window.Of(cRecordingWindow::Kind::Command))
        if (record.code == code)
            found.push_back(record);
    return found;
}

class EditBox : public UiTest::cUiTest
{
protected:
    // A visible child box of the host, 120 x 24 at (10, 10).
    void MakeBox(cEditBox& box, uint32_t style = 0, int32_t id = kBoxId, int32_t left = 10)
    {
        // Create takes left, top, right, bottom. Here 10..130 by 10..34 gives the 120 x 24 box
        // that FrameProbes checks. The left parameter lets a second box sit beside the first.
        ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | style, 0, left, 10, left + 120, 34, &host, id));
    }
};

TEST_F(EditBox, KeysTakenBeforeAccelerators)
{
    cEditBox box;
    MakeBox(box, ES_AUTOHSCROLL);
    cEditBox popup;
    // A popup with control id 0, away from the child box. Its rows below show it takes plain keys
    // that the child box leaves to accelerators.
    ASSERT_TRUE(popup.Create(WS_POPUP | WS_VISIBLE | ES_AUTOHSCROLL, 0, 300, 300, 400, 324, &host, 0));
    struct Row
    {
        bool popup, ctrl, shift, alt;
        WPARAM key;
        bool taken;
    } rows[] = {
        {false, true, false, false, 'A', true},
        {false, true, false, false, 'C', true},
        {false, true, false, false, 'V', true},
        {false, true, false, false, 'X', true},
        {false, true, false, false, 'Y', true},
        {false, true, false, false, 'Z', true},
        {false, true, false, false, VK_INSERT, true},
        {false, false, true, false, VK_INSERT, true},
        {false, false, true, false, VK_DELETE, true},
        {false, true, true, false, VK_DELETE, false},  // Shift+Delete only with Ctrl up
        {false, true, false, false, 'B', false},
        {false, false, false, false, 'C', false},
        {false, false, true, false, 'A', false},
        {true, false, false, false, 'C', true},         // a popup takes plain keys
        {true, false, true, false, VK_LEFT, true},
        {true, false, false, true, 'C', false},         // not with Alt
        {true, true, false, false, 'B', false},         // nor with Ctrl, outside the Ctrl keys
    };
    int32_t index = 0;
    for (const Row& row : rows) {
        // Each row goes to the popup or the child box, with its own key and modifiers.
        cEditBox& target = row.popup ? popup : box;
        MSG message = KeyDown(target.GetHandle(), row.key);
        {
            // Scoped to the check so the modifiers are released before pumping; a held key would
            // otherwise change how the queued messages act.
            UiTest::cModifierKeys keys(row.ctrl, row.shift, row.alt);
            // The row index is streamed so a failure names its row.
            EXPECT_EQ(row.taken, target.PreTranslateMessage(&message)) << index;
        }
        // Runs whatever the taken key queued, so its effect cannot leak into the next row.
        UiTest::PumpPending();
        ++index;
    }
    // Only a key press addressed to the box counts.
    UiTest::cModifierKeys keys(true, false, false);
    // Even with Ctrl down, a key addressed to another window is refused.
    MSG elsewhere = KeyDown(Host(), 'C');
    EXPECT_FALSE(box.PreTranslateMessage(&elsewhere));
    MSG keyUp = KeyDown(box.GetHandle(), 'C');
    // A key release to the box is refused as well; only WM_KEYDOWN counts.
    keyUp.message = WM_KEYUP;
    EXPECT_FALSE(box.PreTranslateMessage(&keyUp));
}

TEST_F(EditBox, CutAndPasteThroughTheTakenKeys)
{
    cEditBox box;
    MakeBox(box, ES_AUTOHSCROLL);
    HWND window = box.GetHandle();
    ::SetWindowTextW(window, L"hello");
    ::SetForegroundWindow(Host());
    ::SetFocus(window);
    // Ctrl stays held for the whole test: Ctrl+A selects everything, then Ctrl+X cuts it to the
    // clipboard.
    UiTest::cModifierKeys keys(true, false, false);
    for (WPARAM key : {WPARAM('A'), WPARAM('X')}) {
        MSG message = KeyDown(window, key);
        ASSERT_TRUE(box.PreTranslateMessage(&message));
        UiTest::PumpPending();
    }
    // The cut takes effect through the message queue, so the test pumps until the box is empty.
    EXPECT_TRUE(UiTest::PumpUntil([&] { return TextOf(window).empty(); }));
    EXPECT_TRUE(UiTest::PumpUntil([&] { return ClipboardText() == L"hello"; }));
    MSG paste = KeyDown(window, 'V');
    // Ctrl+V pastes the cut text back.
    ASSERT_TRUE(box.PreTranslateMessage(&paste));
    EXPECT_TRUE(UiTest::PumpUntil([&] { return TextOf(window) == L"hello"; }));
}

TEST_F(EditBox, QuietTextSendsNoChangeButTypingDoes)
{
    cEditBox box;
    MakeBox(box);
    // Sets the text without EN_CHANGE or EN_UPDATE reaching the host.
    EXPECT_TRUE(box.SetTextQuiet(u"quiet"));
    EXPECT_EQ(L"quiet", TextOf(box.GetHandle()));
    EXPECT_TRUE(CommandsWithCode(host, EN_CHANGE).empty());
    EXPECT_TRUE(CommandsWithCode(host, EN_UPDATE).empty());

    ::SendMessageW(box.GetHandle(), WM_CHAR, 'x', 1);
    // One typed character gives exactly one EN_CHANGE, carrying the box's id and the box itself as
    // the window.
    const auto changes = CommandsWithCode(host, EN_CHANGE);
    ASSERT_EQ(1u, changes.size());
    EXPECT_EQ(kBoxId, changes[0].id);
    EXPECT_EQ(&box, changes[0].window);
    // Setting the text in the ordinary way notifies too.
    ::SetWindowTextW(box.GetHandle(), L"loud");
    // The count goes from 1 to 2.
    EXPECT_EQ(2u, CommandsWithCode(host, EN_CHANGE).size());
}

TEST_F(EditBox, ReturnSendsOkUnlessTheBoxWantsIt)
{
    cEditBox single;
    MakeBox(single, ES_AUTOHSCROLL);
    ::SetWindowTextW(single.GetHandle(), L"one");
    ::SendMessageW(single.GetHandle(), WM_KEYDOWN, VK_RETURN, 1);
    ::SendMessageW(single.GetHandle(), WM_CHAR, VK_RETURN, 1);
    std::vector<cRecordingWindow::cRecord> oks;
    for (const auto& record : host.Of(cRecordingWindow::Kind::Command))
        if (record.id == IDOK)
            oks.push_back(record);
    // Return in a single-line box sends one IDOK command with code 0 and leaves the text
    // unchanged.
    ASSERT_EQ(1u, oks.size());
    EXPECT_EQ(0, oks[0].code);
    EXPECT_EQ(&single, oks[0].window);  // lParam: the box
    EXPECT_EQ(L"one", TextOf(single.GetHandle()));

    // Cleared so only the second box's commands are checked below.
    host.records.clear();
    cEditBox multi;
    // Room for a second line: a box without it refuses the line.
    MakeBox(multi, ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, kBoxId + 1, 200);
    ::SetWindowTextW(multi.GetHandle(), L"one");
    ::SendMessageW(multi.GetHandle(), EM_SETSEL, 3, 3);
    ::SendMessageW(multi.GetHandle(), WM_KEYDOWN, VK_RETURN, 1);
    ::SendMessageW(multi.GetHandle(), WM_CHAR, VK_RETURN, 1);
    // The caret was put at the end with EM_SETSEL 3, 3, so Return appends a CR LF line break.
    EXPECT_EQ(L"one\r\n", TextOf(multi.GetHandle()));
    // A box that takes Return sends no IDOK.
    for (const auto& record : host.Of(cRecordingWindow::Kind::Command))
        EXPECT_NE(IDOK, record.id);
}

TEST_F(EditBox, GetIntReadsTheLeadingNumber)
{
    cEditBox box;
    MakeBox(box);
    struct Row
    {
        const char16_t* text;
        int32_t value;
    } rows[] = {{u"42abc", 42}, {u"-7", -7}, {u"x", 0}, {u"", 0}, {u" 15", 15}};
    for (const Row& row : rows) {
        box.SetTextQuiet(row.text);
        // Narrows each unit only to label a failure; the rows are all ASCII.
        EXPECT_EQ(row.value, box.GetInt()) << std::string(row.text, row.text + std::char_traits<char16_t>::length(row.text));
    }
}

// A window that says it is the spin button of the given box.
class cFakeSpin : public cWindow
{
public:
    explicit cFakeSpin(cWindow* buddy) : m_buddy(buddy) {}
    // Only GetSpinBuddy is overridden; the spin row of FrameProbes expects the box's frame to
    // change when such a window names it as buddy.
    cWindow* GetSpinBuddy() const override { return m_buddy; }

private:
    cWindow* m_buddy;
};

std::string At(const UiTest::cDistinctPalette& palette, const Painter::cPicture& picture, int32_t x, int32_t y)
{
    // Names the palette entry whose colour matches the pixel, so a failure prints an entry name
    // rather than an RGB value.
    return SkinTest::EntryName(SkinTest::EntryOf(palette.Colors(), SkinTest::Rgb(picture, x, y)));
}

TEST_F(EditBox, FrameProbes)
{
    // Each colour-set entry gets a distinct colour, so a single pixel identifies the entry it was
    // painted with.
    const auto palette = UiTest::UseDistinctPalette();
    using SkinTest::EntryName;
    struct Row
    {
        const char* label;
        uint32_t style;
        bool focused, disabled, spin;
        // The palette entries expected on the outline, just inside the left edge, and in the
        // rightmost column.
        int32_t outline, inside, right;
    } rows[] = {
        {"normal", 0, false, false, false, cColorSet::Shadow, cColorSet::WindowBack, cColorSet::Shadow},
        {"focused", 0, true, false, false, cColorSet::Focus, cColorSet::WindowBack, cColorSet::Focus},
        {"disabled", 0, false, true, false, cColorSet::Shadow, cColorSet::Face, cColorSet::Shadow},
        {"read-only", ES_READONLY, false, false, false, cColorSet::Shadow, cColorSet::Face, cColorSet::Shadow},
        // Joined to its spin button: no line on the right, the inside runs to the edge.
        {"spin", 0, false, false, true, cColorSet::Shadow, cColorSet::WindowBack, cColorSet::WindowBack},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        cEditBox box;
        MakeBox(box, row.style);
        // Made for every row, but only the spin row gives it a window, at 130..146 right beside
        // the box.
        cFakeSpin spin(&box);
        if (row.spin) {
            ASSERT_TRUE(spin.Create(0, u"", WS_CHILD | WS_VISIBLE, 130, 10, 146, 34, &host, nullptr, nullptr));
        }
        if (row.focused) {
            ::SetForegroundWindow(Host());
            ::SetFocus(box.GetHandle());
        }
        if (row.disabled)
            ::EnableWindow(box.GetHandle(), FALSE);
        const Painter::cPicture picture = UiTest::RenderWindow(box.GetHandle());
        ASSERT_EQ(120, picture.GetWidth());
        ASSERT_EQ(24, picture.GetHeight());
        // Samples the left edge, the top, and the bottom row of the 120 x 24 picture.
        EXPECT_EQ(EntryName(row.outline), At(palette, picture, 0, 12));
        EXPECT_EQ(EntryName(row.outline), At(palette, picture, 60, 0));
        EXPECT_EQ(EntryName(row.outline), At(palette, picture, 60, 23));
        EXPECT_EQ(EntryName(row.inside), At(palette, picture, 1, 12));
        // Column 119 is the outline, except when joined to a spin button, where it shows the
        // inside colour.
        EXPECT_EQ(EntryName(row.right), At(palette, picture, 119, 12));
        // Destroyed before the next row, so that row's focus and spin button meet no leftover
        // windows.
        box.Destroy();
        spin.Destroy();
    }
}

TEST_F(EditBox, ScrollBarsKeepTheWindowFrame)
{
    const auto palette = UiTest::UseDistinctPalette();
    cEditBox box;
    MakeBox(box, ES_MULTILINE | WS_VSCROLL);
    const Painter::cPicture picture = UiTest::RenderWindow(box.GetHandle());
    ASSERT_FALSE(picture.IsEmpty());
    // The window's skinned bar on the right, not the edit frame's inside.
    const int32_t barX = 120 - 2 - ::GetSystemMetrics(SM_CXVSCROLL) / 2;
    EXPECT_NE(SkinTest::EntryName(cColorSet::WindowBack), At(palette, picture, barX, 12));
    EXPECT_TRUE(box.HasSkinnedNonClient());
}

TEST_F(EditBox, Gallery)
{
    struct Sample
    {
        const char16_t* label;
        uint32_t style;
        bool focused, disabled, spin;
    } samples[] = {
        {u"normal", 0, false, false, false},
        {u"focused", 0, true, false, false},
        {u"disabled", 0, false, true, false},
        {u"read-only", ES_READONLY, false, false, false},
        {u"spin-attached", 0, false, false, true},
    };
    // Five 150-pixel columns plus a 20-pixel margin, 80 pixels tall.
    UiTest::cSheet sheet(*Window::GetToolkitGlobals().skin, 5 * 150 + 20, 80);
    int32_t index = 0;
    for (const Sample& sample : samples) {
        cEditBox box;
        MakeBox(box, ES_AUTOHSCROLL | sample.style);
        box.SetTextQuiet(u"Sample 123");
        cFakeSpin spin(&box);
        if (sample.spin) {
            ASSERT_TRUE(spin.Create(0, u"", WS_CHILD | WS_VISIBLE, 130, 10, 146, 34, &host, nullptr, nullptr));
        }
        if (sample.focused) {
            ::SetForegroundWindow(Host());
            ::SetFocus(box.GetHandle());
        }
        if (sample.disabled)
            ::EnableWindow(box.GetHandle(), FALSE);
        // Columns start at 10, 160, 310, 460 and 610. The label is 140 wide, leaving a 10-pixel
        // gap.
        const int32_t x = 10 + index * 150;
        sheet.Label(x, 10, sample.label, 140);
        sheet.Place(x, 34, UiTest::RenderWindow(box.GetHandle()));
        box.Destroy();
        spin.Destroy();
        ++index;
    }
    // Writes the sheet under the name "edit-frames".
    sheet.Write("edit-frames");
}

// ---- The in-place rename box.

class RenameBox : public UiTest::cUiTest
{
protected:
    void SetUp() override
    {
        UiTest::cUiTest::SetUp();
        // A second box with id 2 gives the focus somewhere to move to.
        ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, 0, 10, 100, 130, 124, &host, 2));
        // As lists make it: a bordered popup owned by the list (a popup has no control id).
        ASSERT_TRUE(box.Create(WS_POPUP | WS_BORDER | WS_VISIBLE | ES_AUTOHSCROLL, 0, 100, 100, 220, 124, &host, 0));
        ::SetForegroundWindow(Host());
        ::SetFocus(box.GetHandle());
        // Asserted because every rename test relies on the box starting with the focus.
        ASSERT_EQ(box.GetHandle(), ::GetFocus());
    }

    cEditBox other;
    Window::cPopupNameEditBox box;
};

TEST_F(RenameBox, EscapeCancelsAndHides)
{
    // The box asks for all keys on Escape, so a dialog around it cannot take Escape for itself.
    EXPECT_EQ(DLGC_WANTALLKEYS, ::SendMessageW(box.GetHandle(), WM_GETDLGCODE, VK_ESCAPE, 0));
    ::SendMessageW(box.GetHandle(), WM_KEYDOWN, VK_ESCAPE, 1);
    // Escape marks the edit cancelled and hides the box.
    EXPECT_TRUE(box.IsCancelled());
    EXPECT_FALSE(box.IsVisible());
    // Still cancelled once the focus has gone (wine leaves it on the hidden popup until moved).
    ::SetFocus(other.GetHandle());
    EXPECT_TRUE(box.IsCancelled());

    // Taking the focus again starts a new edit, not cancelled.
    box.Show(true);
    ::SetFocus(box.GetHandle());
    // Taking the focus again clears the cancelled flag.
    EXPECT_FALSE(box.IsCancelled());
}

TEST_F(RenameBox, ReturnHidesWithoutCancelling)
{
    ::SendMessageW(box.GetHandle(), WM_KEYDOWN, VK_RETURN, 1);
    // Return hides the box without cancelling and, unlike a plain box, sends no IDOK.
    EXPECT_FALSE(box.IsVisible());
    EXPECT_FALSE(box.IsCancelled());
    for (const auto& record : host.Of(cRecordingWindow::Kind::Command))
        EXPECT_NE(IDOK, record.id);
}

TEST_F(RenameBox, LosingTheFocusEndsTheEditNotCancelled)
{
    ::SetFocus(other.GetHandle());
    // Losing the focus hides the box and does not cancel.
    EXPECT_FALSE(box.IsVisible());
    EXPECT_FALSE(box.IsCancelled());
    // The native edit tells its owner, which then reads the text and the flag.
    bool told = false;
    // The host must get an EN_KILLFOCUS whose window is this box.
    for (const auto& record : CommandsWithCode(host, EN_KILLFOCUS))
        told = told || record.window == &box;
    EXPECT_TRUE(told);
}

}  // namespace

}  // namespace EditBoxTest_win
