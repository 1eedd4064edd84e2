/*
 * Helpers behind the whole-program scenarios: readers for UTF-16 files and for window and menu
 * texts, synthetic clicks and typing, and RunProgram. RunProgram hands a cModalCloser a callback
 * that runs on its ticks while RunApplication runs the program's message loop on the same thread.
 * On each tick, once the main frame is up, the callback runs the next step against it, and it
 * posts WM_CLOSE after the last one. Steps run in order, one per tick, and none starts while
 * another is still running.
 */
#include "tests/app/AppScenario_win.h"

#include "app/KWApp_win.h"
#include "app/MainFrame_win.h"
#include "base/WinApp.h"
#include "uitest/UiTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

std::u16string ReadUtf16File(const std::wstring& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::u16string text;
    // Starts at byte 2 to skip the byte-order mark without checking it, then joins each
    // little-endian pair: FF FE 41 00 gives A. An odd last byte is dropped, and a missing file
    // gives an empty text.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(char16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8)));
    return text;
}

std::u16string WindowText(HWND window)
{
    // Zero-filled, so a failed call yields an empty text.
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    return std::u16string(reinterpret_cast<const char16_t*>(text));
}

std::u16string MenuItemText(HMENU menu, UINT position)
{
    wchar_t text[256] = {};
    ::GetMenuStringW(menu, position, text, 256, MF_BYPOSITION);
    return std::u16string(reinterpret_cast<const char16_t*>(text));
}

int32_t CountGroups(const std::u16string& settings)
{
    int32_t groups = 0;
    // Every "= {" opens a group, the outer one included: Kestrawindle = { A = { }, B = { } } holds
    // three, which gives two groups.
    for (size_t at = settings.find(u"= {"); at != std::u16string::npos; at = settings.find(u"= {", at + 1))
        ++groups;
    return groups - 1;  // the program's own block
}

void Press(Window::cWindow& button)
{
    ::SendMessageW(button.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    ::SendMessageW(button.GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
}

bool SettlePreviews(cMainFrame& frame)
{
    return UiTest::PumpUntil([&] { return !frame.IsRefreshingPreviews(); }, 30000);
}

void Type(HWND edit, const std::u16string& text)
{
    ::SendMessageW(edit, EM_SETSEL, 0, -1);
    for (char16_t c : text)
        ::SendMessageW(edit, WM_CHAR, WPARAM(c), 1);
}

int32_t RunProgram(const char16_t* commandLine, std::vector<std::function<void(cMainFrame&)>> steps,
                   uint32_t deadlineMs)
{
    cKWApp app;
    size_t next = 0;
    bool busy = false;  // a step that pumps messages must not see the next tick run the step after it
    UiTest::cModalCloser closer(UiTest::cModalAction::Run([&](HWND) {
                                    cMainFrame* frame = GetMainFrame();
                                    if (busy)
                                        return false;
                                    // Before the first step the main window must also be visible;
                                    // until then the tick only waits.
                                    if (frame == nullptr || frame->GetHandle() == nullptr ||
                                        (next == 0 && !::IsWindowVisible(frame->GetHandle())))
                                        return false;
                                    if (next < steps.size()) {
                                        busy = true;
                                        // next moves on before the step is called, so a step is
                                        // never run twice.
                                        steps[next++](*frame);
                                        busy = false;
                                        return false;
                                    }
                                    ::PostMessageW(frame->GetHandle(), WM_CLOSE, 0, 0);
                                    // Only this return is true, and it comes after every step has
                                    // run and the window's close is posted.
                                    return true;
                                }),
                                50, deadlineMs);
    const int32_t code = Application::RunApplication(::GetModuleHandleW(nullptr), commandLine, SW_SHOW);
    // TimedOut reports that the deadline passed before the steps finished, which fails the test.
    EXPECT_FALSE(closer.TimedOut());
    return code;
}
