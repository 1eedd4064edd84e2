// The UI test harness itself: the program's common controls, the pumps, the modal closer, keys
// and cursor, window pictures and picture dumps.
#include "uitest/UiTest.h"

#include "base/Language.h"
#include "base/ToolkitGlobals.h"

#include "painter/PictureDC_win.h"
#include "painter/TestPictures.h"
#include "picturefile/PictureFile.h"
#include "picturefile/PictureFileFactory.h"
#include "skin/ColorSet.h"
#include "skin/Skin_win.h"
#include "skin/SkinProbes_win.h"

#include <commctrl.h>
#include <commdlg.h>
#include <gtest/gtest-spi.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace
{

using UiTest::cModalAction;
using UiTest::cModalCloser;
using UiTest::cRecordingWindow;

// A control that paints its whole client area in one colour through the render seam.
class cOneColour : public Window::cWindow
{
public:
    // Every pixel of a cOneColour control gets this value, and the picture checks below compare
    // against it; its top byte is 0xFF, like the opaque background colour the tree test builds.
    static constexpr uint32_t kColour = 0xFF3366CC;

    // Fills the whole buffer, so any picture of the client area, whatever its size, is uniformly
    // kColour; returning true tells the caller the client was drawn.
    bool RenderClient(GDI::cPictureDC& target) override
    {
        target.GetBuffer().Fill(kColour);
        return true;
    }
};

// Takes the text by value and lowercases that copy in place, so module paths that differ only in
// case still match the lowercase fragments searched for.
std::wstring Lower(std::wstring text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return wchar_t(::towlower(c)); });
    return text;
}

// Every pixel of the area (right and bottom exclusive) has this opaque colour.
::testing::AssertionResult AllPixels(const Painter::cPicture& picture, const RECT& area, uint32_t colour)
{
    // Right and bottom are exclusive, so an empty area passes without reading a pixel; the first
    // wrong pixel ends the scan, and its coordinates and hex value go into the failure message.
    for (int32_t y = area.top; y < area.bottom; ++y)
        for (int32_t x = area.left; x < area.right; ++x)
            if (PainterTest::PixelAt(picture, x, y) != colour)
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << std::hex << PainterTest::PixelAt(picture, x, y);
    return ::testing::AssertionSuccess();
}

// Adds nothing to cUiTest and only gives these tests their suite name; Host(), host and the host's
// position and size constants come from the base fixture.
class UiHarness : public UiTest::cUiTest
{};

TEST_F(UiHarness, CommonControlsSixFromTheSideBySideFolder)
{
    // Wine reports the version 6 library as 5.81, so its path tells which one the manifest chose.
    HMODULE comctl = ::GetModuleHandleW(L"comctl32.dll");
    ASSERT_NE(comctl, nullptr);
    wchar_t path[MAX_PATH] = {};
    // GetModuleFileNameW returns 0 on failure, which would leave the path empty for the checks
    // below.
    ASSERT_GT(::GetModuleFileNameW(comctl, path, MAX_PATH), 0u);
    const std::wstring lower = Lower(path);
    // The wide path is narrowed character by character only for the failure message; characters
    // wider than one byte are cut there and nowhere else.
    EXPECT_NE(lower.find(L"\\winsxs\\"), std::wstring::npos) << std::string(lower.begin(), lower.end());
    EXPECT_NE(lower.find(L"common-controls"), std::wstring::npos) << std::string(lower.begin(), lower.end());

    // Only version 6 buttons know their ideal size.
    HWND button = ::CreateWindowExW(0, L"Button", L"Ideal", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 80, 24,
                                    Host(), nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(button, nullptr);
    SIZE ideal{0, 0};
    // The message returns TRUE only when it filled the size, and both extents must be positive as
    // well.
    EXPECT_TRUE(::SendMessageW(button, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)));
    EXPECT_GT(ideal.cx, 0);
    EXPECT_GT(ideal.cy, 0);
}

TEST_F(UiHarness, PumpUntilDispatchesAndOffersEachMessageToTheHook)
{
    // A private message number in the application range, posted before the command so the pump
    // meets it first.
    constexpr UINT kTaken = WM_APP + 7;
    ::PostMessageW(Host(), kTaken, 0, 0);
    ::PostMessageW(Host(), WM_COMMAND, MAKEWPARAM(77, 0), 0);
    int32_t taken = 0;
    // Takes only the private message and counts it; returning false for every other message leaves
    // the command to normal dispatch, where the recording host logs it.
    const auto hook = [&taken](MSG& message) {
        if (message.message != kTaken)
            return false;
        ++taken;
        return true;
    };
    // Both conditions must hold: the hook saw the private message exactly once, and the host
    // recorded something. 5000 is the limit passed for the wait.
    EXPECT_TRUE(UiTest::PumpUntil([&] { return taken == 1 && !host.records.empty(); }, 5000, hook));
    ASSERT_EQ(host.records.size(), 1u);
    EXPECT_EQ(host.records[0].kind, cRecordingWindow::Kind::Command);
    EXPECT_EQ(host.records[0].id, 77);

    // A predicate that never becomes true makes PumpUntil give up after the shorter limit passed
    // here and return false.
    EXPECT_FALSE(UiTest::PumpUntil([] { return false; }, 100));
}

// One modal loop of the system and what ends it.
struct cModalCase
{
    const char* name;
    // The action the closer takes once the modal loop runs. run opens that loop with the host as
    // owner and returns the loop's result, which must equal expected.
    cModalAction action;
    std::function<INT_PTR(HWND owner)> run;
    INT_PTR expected;
};

// Returning TRUE on WM_INITDIALOG lets the system set the default focus. Any WM_COMMAND ends the
// dialog with the low word of wParam as the result, so PostCommand(1234) comes back from the
// dialog call as 1234.
INT_PTR CALLBACK EmptyDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_COMMAND) {
        ::EndDialog(window, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

// An empty dialog in memory; any command ends it with the command's id.
INT_PTR RunEmptyDialog(HWND owner)
{
    // A DLGTEMPLATE must be DWORD aligned, hence alignas(4). The three WORDs after it (menu,
    // class, title) are all 0: no menu, the standard dialog class and an empty title. In the
    // header, extended style 0 and item count 0 give a control-less dialog at (10, 10), 120 by 60
    // dialog units.
    struct alignas(4) cTemplate
    {
        DLGTEMPLATE dialog;
        WORD menu, windowClass, title;
    } dialog{{WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, 0, 10, 10, 120, 60}, 0, 0, 0};
    // Returns the value passed to EndDialog, or -1 if the dialog could not be created.
    return ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), &dialog.dialog, owner, EmptyDialogProc, 0);
}

INT_PTR RunOpenFileDialog(HWND owner)
{
    // An empty buffer means no initial file name; nMaxFile gives the dialog its size in
    // characters.
    wchar_t file[MAX_PATH] = {};
    OPENFILENAMEW open = {};
    open.lStructSize = sizeof(open);
    open.hwndOwner = owner;
    open.lpstrFile = file;
    open.nMaxFile = MAX_PATH;
    open.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST;
    // The outcome maps to 1 when a file was chosen, 0 for a cancel (CommDlgExtendedError reports
    // 0) and -1 for a real error, so the cancel case expects 0.
    const BOOL chosen = ::GetOpenFileNameW(&open);
    // A cancel is no error.
    return chosen ? 1 : (::CommDlgExtendedError() == 0 ? 0 : -1);
}

INT_PTR RunPopupMenu(HWND owner)
{
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, 100, L"Item");
    // TPM_RETURNCMD makes the call return the chosen item's id, or 0 when the menu is dismissed,
    // and TPM_NONOTIFY keeps the command from reaching the owner; an EndMenu close therefore
    // yields 0.
    const INT_PTR command = ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, 100, 100, 0, owner, nullptr);
    ::DestroyMenu(menu);
    return command;
}

TEST_F(UiHarness, ModalCloserEndsTheSystemsModalLoops)
{
    const cModalCase cases[] = {
        {"message box", cModalAction::PostCancel(),
         [](HWND owner) -> INT_PTR { return ::MessageBoxW(owner, L"Text", L"Title", MB_OKCANCEL); }, IDCANCEL},
        {"dialog, command", cModalAction::PostCommand(1234), RunEmptyDialog, 1234},
        {"dialog, EndDialog", cModalAction::EndDialog(7), RunEmptyDialog, 7},
        {"open file dialog", cModalAction::PostCancel(), RunOpenFileDialog, 0},
        {"popup menu", cModalAction::EndMenu(), RunPopupMenu, 0},
    };
    // Each case gets its own closer, built before run starts the modal loop so it is in place
    // while the loop runs; it must act exactly once and not reach its deadline.
    for (const cModalCase& c : cases) {
        SCOPED_TRACE(c.name);
        cModalCloser closer(c.action);
        EXPECT_EQ(c.run(Host()), c.expected);
        EXPECT_EQ(closer.Acted(), 1);
        EXPECT_FALSE(closer.TimedOut());
    }
}

TEST_F(UiHarness, InnerCloserAnswersADialogOfAnOuterClosersStepAndTheOuterGoesOn)
{
    // The outer closer's first step opens a dialog under an inner closer; while that dialog's loop runs, the outer
    // closer's ticks must not run its callback again. Its second step ends it.
    int32_t calls = 0, reentered = 0, innerActed = 0;
    // Set while the callback runs, so any second entry during the inner dialog's loop is counted
    // in reentered.
    bool running = false;
    INT_PTR dialogResult = 0;
    cModalCloser outer(cModalAction::Run([&](HWND) {
        if (running)
            ++reentered;
        running = true;
        ++calls;
        if (calls == 1) {
            // The inner closer lives only for this step; it posts command 4321 to the dialog,
            // which ends with that id.
            cModalCloser inner(cModalAction::PostCommand(4321));
            dialogResult = RunEmptyDialog(Host());
            innerActed = inner.Acted();
        }
        running = false;
        // The first call answers false and the second answers true; only after the second does
        // Acted reach 1, which ends the wait below.
        return calls == 2;
    }));
    EXPECT_TRUE(UiTest::PumpUntil([&] { return outer.Acted() == 1; }));
    EXPECT_EQ(dialogResult, 4321);
    EXPECT_EQ(innerActed, 1);
    EXPECT_EQ(reentered, 0);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(outer.TimedOut());
}

// A message loop that only a quit message ends, under a closer that never closes anything.
void RunLoopNobodyCloses(bool& timedOut)
{
    // The callback never reports success, so only the closer's deadline, set by the numbers passed
    // here, can end this loop; the test then expects TimedOut to be true.
    cModalCloser closer(cModalAction::Run([](HWND) { return false; }), 20, 300);
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0)
        ::DispatchMessageW(&message);
    timedOut = closer.TimedOut();
}

TEST_F(UiHarness, ModalCloserDeadlineEndsALoopNobodyCloses)
{
    bool timedOut = false;
    // Passes only if the call raises exactly one nonfatal failure whose message contains "still
    // running", which the closer reports when its deadline passes.
    EXPECT_NONFATAL_FAILURE(RunLoopNobodyCloses(timedOut), "still running");
    EXPECT_TRUE(timedOut);
}

TEST_F(UiHarness, ModifierKeysHoldForTheScopeOnly)
{
    // GetKeyState sets the high bit while a key is down, which makes the SHORT negative.
    const auto down = [](int key) { return ::GetKeyState(key) < 0; };
    {
        // The three flags are Ctrl, Shift and Alt in that order, as the checks show; the keys stay
        // down until keys leaves the scope.
        UiTest::cModifierKeys keys(true, false, true);
        EXPECT_TRUE(down(VK_CONTROL));
        EXPECT_FALSE(down(VK_SHIFT));
        EXPECT_TRUE(down(VK_MENU));
        const Window::cModifierState state = Window::GetModifierKeys();
        EXPECT_TRUE(state.ctrl);
        EXPECT_FALSE(state.shift);
        EXPECT_TRUE(state.alt);
    }
    EXPECT_FALSE(down(VK_CONTROL));
    EXPECT_FALSE(down(VK_SHIFT));
    EXPECT_FALSE(down(VK_MENU));
}

TEST_F(UiHarness, CursorLandsWhereAsked)
{
    // The point is in the host's client coordinates; the screen position checked below is that
    // point plus the host's client origin kHostLeft, kHostTop.
    ASSERT_TRUE(UiTest::SetCursorAt(Host(), 100, 50));
    POINT now;
    ASSERT_TRUE(::GetCursorPos(&now));
    EXPECT_EQ(now.x, kHostLeft + 100);
    EXPECT_EQ(now.y, kHostTop + 50);
}

TEST_F(UiHarness, PicturesOfAWindowNeedNoScreen)
{
    cOneColour plain;
    // The four numbers are left, top, right and bottom in the parent's client area, not a size:
    // (10, 20) to (60, 50) makes a 50 by 30 client.
    ASSERT_TRUE(plain.Create(0, u"", WS_CHILD | WS_VISIBLE, 10, 20, 60, 50, &host, nullptr, nullptr));
    const Painter::cPicture client = UiTest::RenderClient(plain.GetHandle());
    ASSERT_EQ(client.GetWidth(), 50);
    ASSERT_EQ(client.GetHeight(), 30);
    EXPECT_TRUE(AllPixels(client, RECT{0, 0, 50, 30}, cOneColour::kColour));

    // A skinned one-pixel border around the same client area.
    cOneColour framed;
    // With WS_BORDER, the window rect (100, 20) to (152, 52) is 52 by 32, which leaves a 50 by 30
    // client inside a one-pixel border, from (1, 1) to (51, 31).
    ASSERT_TRUE(framed.Create(0, u"", WS_CHILD | WS_VISIBLE | WS_BORDER, 100, 20, 152, 52, &host, nullptr, nullptr));
    const Painter::cPicture window = UiTest::RenderWindow(framed.GetHandle());
    ASSERT_EQ(window.GetWidth(), 52);
    ASSERT_EQ(window.GetHeight(), 32);
    EXPECT_TRUE(AllPixels(window, RECT{1, 1, 51, 31}, cOneColour::kColour));
    // The corner pixel belongs to the border, so it must not carry the client's colour.
    EXPECT_NE(PainterTest::PixelAt(window, 0, 0), cOneColour::kColour);

    // The host with its children in place over its own background, cut at its edge; a child
    // wholly outside draws nothing.
    cOneColour cut, outside;
    // cut starts 20 pixels inside the host's right edge and runs 30 past it, so only a 20 by 10
    // strip shows; outside starts 10 past the edge and shows nothing.
    ASSERT_TRUE(
        cut.Create(0, u"", WS_CHILD | WS_VISIBLE, kHostWidth - 20, 0, kHostWidth + 30, 10, &host, nullptr, nullptr));
    ASSERT_TRUE(outside.Create(0, u"", WS_CHILD | WS_VISIBLE, kHostWidth + 10, 40, kHostWidth + 60, 60, &host, nullptr,
                               nullptr));
    const Painter::cPicture tree = UiTest::RenderTree(Host());
    ASSERT_EQ(tree.GetWidth(), kHostWidth);
    ASSERT_EQ(tree.GetHeight(), kHostHeight);
    EXPECT_TRUE(AllPixels(tree, RECT{10, 20, 60, 50}, cOneColour::kColour));
    // The framed control's client in host coordinates: its window origin (100, 20) plus the
    // one-pixel border.
    EXPECT_TRUE(AllPixels(tree, RECT{101, 21, 151, 51}, cOneColour::kColour));
    EXPECT_TRUE(AllPixels(tree, RECT{kHostWidth - 20, 0, kHostWidth, 10}, cOneColour::kColour));
    const COLORREF back = ::GetSysColor(COLOR_WINDOW);
    // COLORREF keeps red in the low byte, so the system colour is rebuilt with red in bits 16 to
    // 23 and a full top byte, to match the picture's pixel values.
    const uint32_t backColour =
        0xFF000000u | uint32_t(GetRValue(back)) << 16 | uint32_t(GetGValue(back)) << 8 | GetBValue(back);
    EXPECT_TRUE(AllPixels(tree, RECT{0, 0, 10, 20}, backColour));
    // This strip holds no child: cut is above it and outside lies wholly past the edge, so it must
    // show only the host's background.
    EXPECT_TRUE(AllPixels(tree, RECT{kHostWidth - 30, 40, kHostWidth, 60}, backColour));
}

TEST_F(UiHarness, ScopesGiveBackWhatTheyReplaced)
{
    Skin::cSkin& skin = *Window::GetToolkitGlobals().skin;
    const Skin::cColorSet before = skin.GetColors();
    // The palette the distinct palette scope is expected to install, used to check every entry
    // inside the scope.
    const Skin::cColorSet probe = SkinTest::ProbePalette();
    {
        // While palette lives, the skin reports the probe colours; once it goes, each entry must
        // be back to the saved set.
        const UiTest::cDistinctPalette palette = UiTest::UseDistinctPalette();
        for (int32_t i = 0; i < Skin::cColorSet::Count; ++i)
            EXPECT_EQ(skin.Color(i), probe[i]) << Skin::cColorSet::NameOf(i);
    }
    for (int32_t i = 0; i < Skin::cColorSet::Count; ++i)
        EXPECT_EQ(skin.Color(i), before[i]) << Skin::cColorSet::NameOf(i);

    cLanguage* const previous = Window::GetToolkitGlobals().language;
    {
        // The first text is the current language and the second the fallback. IDOK is found in the
        // current one and IDCANCEL only in the fallback, so the two lookups cover both paths.
        UiTest::cLanguageScope language =
            UiTest::UseLanguage(u"IDOK \"Current\"", u"IDOK \"Fallback\" IDCANCEL \"Back\"");
        // The scope installs its own language object in the globals, and the previous pointer must
        // come back when it ends.
        ASSERT_EQ(Window::GetToolkitGlobals().language, &language.Get());
        EXPECT_EQ(std::u16string(language.Get().GetText(IDOK)), u"Current");
        EXPECT_EQ(std::u16string(language.Get().GetText(IDCANCEL)), u"Back");
    }
    EXPECT_EQ(Window::GetToolkitGlobals().language, previous);
}

TEST_F(UiHarness, DumpedPngReadsBackEqual)
{
    cOneColour plain;
    ASSERT_TRUE(plain.Create(0, u"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 20, 60, 50, &host, nullptr, nullptr));
    const Painter::cPicture picture = UiTest::RenderWindow(plain.GetHandle());
    ASSERT_FALSE(picture.IsEmpty());

    // The process id in the folder name keeps concurrent test processes from writing into the same
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kw-uiharness-" + std::to_string(::GetCurrentProcessId()));
    const char* previous = std::getenv("KW_DUMP_DIR");
    // The old value is copied before _putenv_s changes the environment, since the pointer getenv
    // returned may not stay valid. An unset variable is saved as an empty string, and setting it
    // back to empty removes it again.
    const std::string saved = previous != nullptr ? previous : "";
    ASSERT_EQ(::_putenv_s("KW_DUMP_DIR", folder.string().c_str()), 0);
    const std::string written = PainterTest::DumpPng("uiharness-dump", picture);
    ::_putenv_s("KW_DUMP_DIR", saved.c_str());
    // The variable is restored before this check, so even a failed dump leaves the environment as
    // it was; an empty path means nothing was written.
    ASSERT_FALSE(written.empty());

    const std::u16string path = std::filesystem::path(written).u16string();
    PictureFile::cPictureFileFactory factory;
    // The factory chooses a reader from the path and returns null when it has none.
    std::unique_ptr<PictureFile::cPictureFile> reader(factory.Create(path.c_str()));
    ASSERT_NE(reader, nullptr);
    Painter::cPicture back;
    ASSERT_TRUE(reader->Load(back, path.c_str()));
    Painter::cPicture back32;
    // The loaded picture need not be in the 32-bit layout, so it is copied into a 32-bit picture
    // of the same size before its pixels are compared with the rendered one.
    ASSERT_TRUE(back32.Create32(back.GetWidth(), back.GetHeight()));
    ASSERT_TRUE(back32.CopyPixels(back));
    EXPECT_TRUE(PainterTest::SamePixels(picture, back32));
    // The error_code overload of remove_all reports a failed cleanup through error instead of
    // throwing.
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

}  // namespace
