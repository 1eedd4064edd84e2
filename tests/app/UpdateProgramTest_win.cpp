// The daily update check in the running program, against a server on 127.0.0.1 named in the settings: the check
// on a new day, the notice (menu popup and start panel link) and what the settings record; the same day again
// with no connection; the popup kept by a rebuilt menu; the update link's page, ink and galleries.
#include "app/AppSettings.h"
#include "app/Intro_win.h"
#include "app/KWApp_win.h"
#include "app/MainFrame_win.h"
#include "app/UpdateCheck.h"
#include "base/IdNamesIds.h"
#include "painter/TestPictures.h"
#include "skin/ColorSet.h"
#include "skin/SkinProbes_win.h"
#include "tests/app/AppScenario_win.h"
#include "tests/app/LoopbackServer_win.h"
#include "uitest/UiTest.h"
#include "window/Dialog_win.h"
#include "window/UrlOpener_win.h"

#include "KestrawindleVersion.h"

#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The WM_COMMAND wParam that announces a newer version to the main window. RecordNotices matches
// it and the first test counts it.
constexpr WPARAM kUpdateAvailable = 32978;

// Today's day number from the UTC date. The first test expects the program to save this same
// number after its check.
int32_t Today()
{
    SYSTEMTIME now;
    ::GetSystemTime(&now);
    return DayNumber(now.wYear, now.wMonth, now.wDay);
}

// A settings file in English with the Update group as given.
void WriteUpdateSettings(int32_t lastDays, bool possible, const char16_t* version, const std::u16string& server)
{
    // Writes UTF-16 settings with CR LF lines and tabs, and the day as decimal text. English is
    // chosen explicitly so that the menu and link texts checked below are the English ones.
    const std::string days = std::to_string(lastDays);
    WriteUtf16File(SettingsPath(), u"Kestrawindle = {\r\n\tProgram = {\r\n\t\tUseSystemDisplayLanguage = false,\r\n"
                                   u"\t\tDisplayLanguageFileName = \"English\"\r\n\t},\r\n\tUpdate = {\r\n"
                                   u"\t\tLastUpdateDays = " +
                                       std::u16string(days.begin(), days.end()) + u",\r\n\t\tIsPossibleToUpdate = " +
                                       (possible ? u"true" : u"false") + u",\r\n\t\tVersionText = \"" + version +
                                       u"\",\r\n\t\tServer = \"" + server + u"\"\r\n\t}\r\n};\r\n");
}

// Reads the settings file back as the program left it after exit. Only the Update group is
// returned.
cUpdateState SavedUpdateState()
{
    cAppSettings settings;
    cUpdateState update;
    const std::wstring path = SettingsPath();
    LoadSettingsFile(reinterpret_cast<const char16_t*>(path.c_str()), settings, update);
    return update;
}

// What the menu bar shows of a newer version: the last popup's title and its one item.
struct cNewVersionMenu {
    int32_t popups = 0;
    std::u16string title;
    int32_t itemId = 0;
    std::u16string itemText;
};

// Takes the title of the last top-level menu item. The item id and text are filled only when that
// item is a popup with exactly one entry; otherwise they stay 0 and empty.
cNewVersionMenu ReadNewVersionMenu(cMainFrame& frame)
{
    cNewVersionMenu seen;
    HMENU menu = frame.GetMenu()->GetHandle();
    seen.popups = ::GetMenuItemCount(menu);
    seen.title = MenuItemText(menu, UINT(seen.popups - 1));
    // GetSubMenu returns null when the item has no popup, and the test just below covers that.
    HMENU popup = ::GetSubMenu(menu, seen.popups - 1);
    if (popup != nullptr && ::GetMenuItemCount(popup) == 1) {
        seen.itemId = int32_t(::GetMenuItemID(popup, 0));
        seen.itemText = MenuItemText(popup, 0);
    }
    return seen;
}

// Notes the notices taken from the queue for the main window.
std::vector<MSG> g_notices;

// A WH_GETMESSAGE hook sees each message as GetMessage or PeekMessage retrieves it. Keeping only
// PM_REMOVE means a message that is peeked and left in the queue is not counted twice.
LRESULT CALLBACK RecordNotices(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    // During start-up the frame may not exist yet, hence the null test.
    const cMainFrame* frame = GetMainFrame();
    if (code == HC_ACTION && wParam == PM_REMOVE && frame != nullptr && message->hwnd == frame->GetHandle() &&
        message->message == WM_COMMAND && message->wParam == kUpdateAvailable)
        g_notices.push_back(*message);
    // The message continues down the hook chain unchanged.
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

TEST(AppUpdate, ANewDayChecksAndANewerVersionShowsInTheMenuAndTheStartPanel)
{
    cLoopbackServer server(cLoopbackServer::Mode::Reply, cLoopbackServer::ReplyWithVersion("9.0.0.0"));
    ASSERT_TRUE(server.IsListening());
    auto files = PrepareProgramFolder(u"English");
    // The last check was on day 0 and no version is recorded, so this start on a later day makes a
    // check against the local server.
    WriteUpdateSettings(0, false, u"0.0.0.0", server.GetAddress());
    std::vector<std::u16string> opened;
    // Records each URL the program asks to open, instead of opening it.
    Window::SetUrlOpener([&](const Container::cWideString& url) -> intptr_t {
        opened.emplace_back(url.GetText());
        return 42;
    });
    // Cleared so that notices from an earlier test do not count.
    g_notices.clear();
    // From the start: the check may end before the first step.
    HHOOK hook = ::SetWindowsHookExW(WH_GETMESSAGE, RecordNotices, nullptr, ::GetCurrentThreadId());
    bool noticed = false, linkShown = false;
    cNewVersionMenu english, korean;
    std::u16string linkText, koreanLinkText;
    int32_t linkInk = 0, buttonInk = 0;
    const int32_t code = RunProgram(
        u"/nosplash",
        {[&](cMainFrame&) {
             // Waits up to 15 s for the application to learn of the newer version.
             noticed = UiTest::PumpUntil([&] { return GetKWApp()->IsNewVersionKnown(); }, 15000);
         },
         [&](cMainFrame& frame) {
             english = ReadNewVersionMenu(frame);
             cIntro& intro = frame.GetIntro();
             linkShown = ::IsWindowVisible(intro.GetUpdateLink().GetHandle()) != 0;
             linkText = WindowText(intro.GetUpdateLink().GetHandle());
             // Saves the start panel with its update link as a gallery picture.
             PainterTest::DumpPng("intro-update-en", UiTest::RenderClientTree(intro.GetHandle()));
             {
                 // The distinct palette gives each colour-set entry a colour of its own. Counting
                 // the pixels of an entry then tells which ink the link's text used.
                 auto palette = UiTest::UseDistinctPalette();
                 const Painter::cPicture link = UiTest::RenderClient(intro.GetUpdateLink().GetHandle());
                 linkInk = SkinTest::CountEntry(palette.Colors(), link, link.GetRect(), Skin::cColorSet::LinkText, 2);
                 buttonInk =
                     SkinTest::CountEntry(palette.Colors(), link, link.GetRect(), Skin::cColorSet::FaceText, 2);
             }
             ::SendMessageW(intro.GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_UPDATE, 0),
                            reinterpret_cast<LPARAM>(intro.GetUpdateLink().GetHandle()));
         },
         [&](cMainFrame& frame) {
             // A change of the display language rebuilds the menu.
             GetKWApp()->SelectLanguage(false, u"한국어");
             // BuildMenu and RetranslateTree after the switch to Korean: the new-version popup
             // must come back in the rebuilt menu.
             frame.BuildMenu();
             Window::RetranslateTree(frame.GetHandle());
             korean = ReadNewVersionMenu(frame);
             koreanLinkText = WindowText(frame.GetIntro().GetUpdateLink().GetHandle());
             PainterTest::DumpPng("intro-update-ko", UiTest::RenderClientTree(frame.GetIntro().GetHandle()));
         }});
    ::UnhookWindowsHookEx(hook);
    Window::SetUrlOpener(nullptr);
    EXPECT_EQ(code, 0);
    ASSERT_TRUE(noticed);
    // Exactly one notice reached the main window, with lParam 0.
    ASSERT_EQ(g_notices.size(), 1u);
    EXPECT_EQ(g_notices[0].lParam, 0);
    EXPECT_EQ(server.GetConnections(), 1);
    // The expected request carries the program's own version, KW_VERSION_TEXT.
    std::string request;
    NarrowRequest(BuildUpdateRequest(FormatUpdateAddress(server.GetAddress().c_str(), u"Kestrawindle",
                                                         u"" KW_VERSION_TEXT)
                                         .GetText()),
                  request);
    EXPECT_EQ(server.GetRequest(), request);

    // Four top-level items, of which the last is the new-version popup with its one item, id 1109.
    EXPECT_EQ(english.popups, 4);
    EXPECT_EQ(english.title, u"New version available");
    EXPECT_EQ(english.itemId, 1109);
    EXPECT_EQ(english.itemText, u"Check for &Updates");
    EXPECT_TRUE(linkShown);
    EXPECT_EQ(linkText, u"New version available");
    // The start panel's update link is a push button: its text has the buttons' ink, not the links'.
    EXPECT_GT(buttonInk, 20);
    EXPECT_EQ(linkInk, 0);
    ASSERT_EQ(opened.size(), 1u);
    // The opener received the updates page and not the url named in the server's reply.
    EXPECT_NE(opened[0].find(u"/updates.php?"), std::u16string::npos) << "the updates page, never the reply's url";
    EXPECT_EQ(opened[0].find(u"never-opened"), std::u16string::npos);
    EXPECT_EQ(korean.popups, 4) << "a rebuilt menu keeps the popup";
    EXPECT_EQ(korean.title, u"새 버전이 나왔습니다");
    EXPECT_EQ(korean.itemId, 1109);
    EXPECT_EQ(korean.itemText, u"업데이트 확인");
    EXPECT_EQ(koreanLinkText, u"업데이트");

    const cUpdateState saved = SavedUpdateState();
    EXPECT_EQ(saved.lastUpdateDays, Today());
    EXPECT_TRUE(saved.isPossibleToUpdate);
    EXPECT_EQ(std::u16string(saved.recordedVersion.ToText().GetText()), u"9.0.0.0");
    EXPECT_EQ(std::u16string(saved.server.GetText()), server.GetAddress());
}

TEST(AppUpdate, TheSameDayAgainShowsTheRecordedVersionWithoutAConnection)
{
    cLoopbackServer server(cLoopbackServer::Mode::Reply, cLoopbackServer::ReplyWithVersion("9.0.0.0"));
    auto files = PrepareProgramFolder(u"English");
    const int32_t today = Today();
    WriteUpdateSettings(today, true, u"9.0.0.0", server.GetAddress());
    bool noticed = false, linkShown = false;
    cNewVersionMenu menu, again;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
                                                       noticed = UiTest::PumpUntil(
                                                           [&] { return GetKWApp()->IsNewVersionKnown(); });
                                                       menu = ReadNewVersionMenu(frame);
                                                       linkShown = ::IsWindowVisible(
                                                                       frame.GetIntro().GetUpdateLink().GetHandle()) !=
                                                                   0;
                                                       // A second notice adds no second popup.
                                                       GetKWApp()->OnUpdateAvailable();
                                                       again = ReadNewVersionMenu(frame);
                                                   }});
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(noticed);
    EXPECT_EQ(menu.popups, 4);
    EXPECT_EQ(menu.title, u"New version available");
    EXPECT_EQ(again.popups, 4);
    EXPECT_TRUE(linkShown);
    // On the same day the server is never contacted.
    EXPECT_EQ(server.GetConnections(), 0);
    const cUpdateState saved = SavedUpdateState();
    EXPECT_EQ(saved.lastUpdateDays, today);
    EXPECT_TRUE(saved.isPossibleToUpdate);
    EXPECT_EQ(std::u16string(saved.recordedVersion.ToText().GetText()), u"9.0.0.0");
}
