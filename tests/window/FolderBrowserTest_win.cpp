// The folder browser answered by its hook: the record it fills, a chosen path, a cancel, and a path that fills the
// whole buffer without its end.
#include "window/FolderBrowser_win.h"

#include "tests/uitest/UiTest.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace {

class FolderBrowser : public UiTest::cUiTest
{
protected:
    void TearDown() override
    {
        Window::cFolderBrowser::SetResultHook(nullptr);
        UiTest::cUiTest::TearDown();
    }
};

TEST_F(FolderBrowser, HookAnswersWithTheRecordFilled)
{
    HWND owner = reinterpret_cast<HWND>(1);
    std::u16string title;
    UINT flags = 0;
    bool display = false;
    Window::cFolderBrowser::SetResultHook([&](const BROWSEINFOW& record, wchar_t* path) {
        owner = record.hwndOwner;
        title = reinterpret_cast<const char16_t*>(record.lpszTitle);
        flags = record.ulFlags;
        display = record.pszDisplayName != nullptr;
        std::wcscpy(path, L"C:\\Pictures");
        return true;
    });
    Container::cWideString path(u"before");
    EXPECT_TRUE(Window::cFolderBrowser::Browse(&host, u"Choose", BIF_RETURNONLYFSDIRS, path));
    EXPECT_EQ(std::u16string(path.GetText()), u"C:\\Pictures");
    EXPECT_EQ(owner, Host());
    EXPECT_EQ(title, u"Choose");
    EXPECT_EQ(flags, UINT(BIF_RETURNONLYFSDIRS));
    EXPECT_TRUE(display);
    // Without an owner the record names none.
    EXPECT_TRUE(Window::cFolderBrowser::Browse(nullptr, nullptr, 0, path));
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(title, u"");
}

TEST_F(FolderBrowser, CancelAndAnOverlongAnswerLeaveThePath)
{
    bool answer = false;
    Window::cFolderBrowser::SetResultHook([&](const BROWSEINFOW&, wchar_t* path) {
        std::wmemset(path, L'x', Window::cFolderBrowser::kPathChars);  // no NUL anywhere
        return answer;
    });
    Container::cWideString path(u"kept");
    EXPECT_FALSE(Window::cFolderBrowser::Browse(&host, u"", 0, path));
    answer = true;
    EXPECT_FALSE(Window::cFolderBrowser::Browse(&host, u"", 0, path));
    EXPECT_EQ(std::u16string(path.GetText()), u"kept");
}

}  // namespace
