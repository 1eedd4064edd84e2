// The about box and the credits in the running program: opened by the About command, their texts in English and
// Korean, the pages their buttons and link open (only web addresses), the credits from a file beside the program
// or built in, the link's ink, and galleries.
#include "app/AboutDialog_win.h"
#include "app/AboutTexts.h"
#include "app/CopyrightDialog_win.h"
#include "app/KWApp_win.h"
#include "app/MainFrame_win.h"
#include "app/WebHosts.h"
#include "base/IdNamesIds.h"
#include "painter/TestPictures.h"
#include "picturefile/LinkedLibraries.h"
#include "skin/ColorSet.h"
#include "skin/SkinProbes_win.h"
#include "tests/app/AppScenario_win.h"
#include "uitest/UiTest.h"
#include "window/Dialog_win.h"
#include "window/UrlOpener_win.h"

#include "KestrawindleVersion.h"

#include <windows.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The dialog of that class, shown, or null. The dialog manager shows a modal dialog when its loop first finds
// the queue empty, which a step running on the loop's first timer tick may come before: the step shows it as the
// dialog manager would, so that its children draw in the galleries.
template <typename Dialog>
Dialog* ShownDialog()
{
    Dialog* dialog = FindDialog<Dialog>();
    // Only a hidden dialog is shown, so a dialog the manager has already shown is returned
    // untouched.
    if (dialog != nullptr && !::IsWindowVisible(dialog->GetHandle())) {
        ::ShowWindow(dialog->GetHandle(), SW_SHOWNORMAL);
        ::UpdateWindow(dialog->GetHandle());
    }
    return dialog;
}

std::u16string ItemText(HWND dialog, int32_t id)
{
    return WindowText(::GetDlgItem(dialog, id));
}

// The credits box's whole text.
std::u16string CreditsText(HWND dialog)
{
    HWND box = ::GetDlgItem(dialog, 2181);
    // The extra unit leaves room for the terminator GetWindowTextW writes; the resize then keeps
    // only the characters it reports copied.
    std::u16string text(size_t(::GetWindowTextLengthW(box)) + 1, u'\0');
    text.resize(size_t(::GetWindowTextW(box, reinterpret_cast<wchar_t*>(text.data()), int(text.size()))));
    return text;
}

// Records what the program would open.
class cRecordedPages {
public:
    cRecordedPages()
    {
        // Each address is recorded instead of opened; the destructor clears the opener, so the
        // object must outlive every step that may open a page.
        Window::SetUrlOpener([this](const Container::cWideString& url) -> intptr_t {
            pages.emplace_back(url.GetText());
            return 42;
        });
    }
    ~cRecordedPages() { Window::SetUrlOpener(nullptr); }
    cRecordedPages(const cRecordedPages&) = delete;
    cRecordedPages& operator=(const cRecordedPages&) = delete;

    // The pages opened since the last call.
    std::vector<std::u16string> Take() { return std::exchange(pages, {}); }

    // Public so that a test can read every page at once without Take.
    std::vector<std::u16string> pages;
};

// Each char of the version text becomes one code unit, which keeps the text as it is while it is
// ASCII.
const std::u16string kProgramVersion = u"v" + [] {
    const std::string text = KW_VERSION_TEXT;
    return std::u16string(text.begin(), text.end());
}();

// The about box's texts that the code sets, in one line.
std::u16string SetTexts(HWND about)
{
    // The four texts are joined with '|' so that one comparison checks them and their order; the
    // same string is built again after the language change.
    return ItemText(about, 1001) + u"|" + ItemText(about, 1938) + u"|" + ItemText(about, 1002) + u"|" +
           ItemText(about, IDS_PRODUCT_URL);
}

} // namespace

TEST(AboutBox, OpensFromItsCommandWithItsTextsPagesAndCreditsInBothLanguages)
{
    auto files = PrepareProgramFolder(u"English");
    cRecordedPages opened;
    HWND frameWindow = nullptr, about = nullptr, owner = nullptr, creditsOwner = nullptr;
    bool modal = false, bannerLoaded = false, iconSet = false, closed = false;
    std::u16string caption, texts, linkUrl, creditsCaption, heading, credits, koreanCaption, koreanTexts;
    std::u16string koreanHeading, koreanButton;
    std::vector<std::u16string> updates, support, link, ignored;
    int32_t linkInk = 0;
    // A step whose ASSERT fails returns only from its own lambda and the run goes on, so the
    // checks after the run catch the values it left empty.
    const int32_t code = RunProgram(
        u"/nosplash",
        {[&](cMainFrame& frame) {
             frameWindow = frame.GetHandle();
             ::PostMessageW(frameWindow, WM_COMMAND, ID_APP_ABOUT, 0);
         },
         [&](cMainFrame&) {
             // The About command posted by the first step has been handled by now, so the modal
             // about box exists.
             cAboutDialog* dialog = ShownDialog<cAboutDialog>();
             ASSERT_NE(dialog, nullptr);
             about = dialog->GetHandle();
             modal = dialog->IsModal();
             owner = ::GetWindow(about, GW_OWNER);
             caption = WindowText(about);
             texts = SetTexts(about);
             linkUrl = dialog->GetLink().url.GetText();
             bannerLoaded = !dialog->GetBanner().picture.IsEmpty();
             // STM_GETICON answers the static's icon handle, nonzero only once an icon has been
             // set.
             iconSet = ::SendDlgItemMessageW(about, 513, STM_GETICON, 0, 0) != 0;
             PainterTest::DumpPng("about-en", UiTest::RenderClientTree(about));
             {
                 // The distinct palette lasts for this block only, while the rendered link's
                 // pixels of the LinkText entry are counted.
                 auto palette = UiTest::UseDistinctPalette();
                 const Painter::cPicture link = UiTest::RenderClient(dialog->GetLink().GetHandle());
                 linkInk = SkinTest::CountEntry(palette.Colors(), link, link.GetRect(), Skin::cColorSet::LinkText, 2);
             }
             // Sends WM_COMMAND at once with the button's id, notification and handle, as a click
             // on the real button would.
             auto click = [&](int32_t id, int32_t notification) {
                 ::SendMessageW(about, WM_COMMAND, MAKEWPARAM(id, notification),
                                reinterpret_cast<LPARAM>(::GetDlgItem(about, id)));
             };
             click(IDC_CHECK_UPDATE, BN_CLICKED);
             updates = opened.Take();
             click(IDC_VISIT_SUPPORT, BN_CLICKED);
             support = opened.Take();
             // A notification other than BN_CLICKED must open nothing.
             click(IDC_CHECK_UPDATE, 1);  // only a click is taken
             ignored = opened.Take();
             ::SendMessageW(dialog->GetLink().GetHandle(), WM_KEYDOWN, VK_SPACE, 0);
             // A space key on the focused link opens its address, and the recorder takes it.
             link = opened.Take();
             ::PostMessageW(about, WM_COMMAND, MAKEWPARAM(IDC_COPYRIGHTS, BN_CLICKED),
                            reinterpret_cast<LPARAM>(::GetDlgItem(about, IDC_COPYRIGHTS)));
         },
         [&](cMainFrame&) {
             cCopyrightDialog* dialog = ShownDialog<cCopyrightDialog>();
             ASSERT_NE(dialog, nullptr);
             // The credits box must be owned by the about box, not by the frame.
             creditsOwner = ::GetWindow(dialog->GetHandle(), GW_OWNER);
             creditsCaption = WindowText(dialog->GetHandle());
             heading = ItemText(dialog->GetHandle(), IDS_LIBRARY_);
             credits = CreditsText(dialog->GetHandle());
             PainterTest::DumpPng("credits-en", UiTest::RenderClientTree(dialog->GetHandle()));
             ::PostMessageW(dialog->GetHandle(), WM_COMMAND, IDOK, 0);
         },
         [&](cMainFrame&) {
             // The texts the code sets are set again by a change of the display language.
             for (int32_t id : {1001, 1938, 1002, int32_t(IDS_PRODUCT_URL)})
                 ::SetDlgItemTextW(about, id, L"x");
             // The four texts were overwritten just before, so after the switch the retranslation
             // has to set them again; koreanTexts is later compared with the English ones.
             GetKWApp()->SelectLanguage(false, u"한국어");
             Window::RetranslateTree(about);
             koreanCaption = WindowText(about);
             koreanTexts = SetTexts(about);
             koreanButton = ItemText(about, IDC_COPYRIGHTS);
             PainterTest::DumpPng("about-ko", UiTest::RenderClientTree(about));
             ::PostMessageW(about, WM_COMMAND, MAKEWPARAM(IDC_COPYRIGHTS, BN_CLICKED),
                            reinterpret_cast<LPARAM>(::GetDlgItem(about, IDC_COPYRIGHTS)));
         },
         [&](cMainFrame&) {
             cCopyrightDialog* dialog = ShownDialog<cCopyrightDialog>();
             ASSERT_NE(dialog, nullptr);
             koreanHeading = ItemText(dialog->GetHandle(), IDS_LIBRARY_);
             PainterTest::DumpPng("credits-ko", UiTest::RenderClientTree(dialog->GetHandle()));
             ::PostMessageW(dialog->GetHandle(), WM_COMMAND, IDOK, 0);
         },
         [&](cMainFrame&) { ::PostMessageW(about, WM_COMMAND, IDOK, 0); },
         [&](cMainFrame&) { closed = !::IsWindow(about) && FindDialog<cAboutDialog>() == nullptr; }});
    // The run ends with exit code 0.
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(modal);
    EXPECT_EQ(owner, frameWindow);
    EXPECT_EQ(caption, u"About...");
    const std::u16string product = kProductPage;
    EXPECT_EQ(texts, u"Tarvik Kestrawindle|" + kProgramVersion + u"|© Tarvik|" + product);
    EXPECT_EQ(linkUrl, product);
    EXPECT_TRUE(bannerLoaded);
    EXPECT_TRUE(iconSet);
    // More than 20 pixels in the link colour show that the link is drawn in it.
    EXPECT_GT(linkInk, 20) << "the product link is drawn in the link colour";
    ASSERT_EQ(updates.size(), 1u);
    // Only the path and the start of the query are checked, so the host may differ.
    EXPECT_NE(updates[0].find(u"/updates.php?"), std::u16string::npos);
    ASSERT_EQ(support.size(), 1u);
    EXPECT_NE(support[0].find(u"/support/?"), std::u16string::npos);
    // The non-click notification opened nothing.
    EXPECT_TRUE(ignored.empty());
    EXPECT_EQ(link, std::vector<std::u16string>{product});

    EXPECT_EQ(creditsOwner, about);
    EXPECT_EQ(creditsCaption, u"Copyright Information");
    EXPECT_EQ(heading, u"Tarvik Kestrawindle uses following libraries:");
    EXPECT_EQ(credits, std::u16string(BuiltInCredits().GetText())) << "no Copyright.txt beside the test program";
    for (const PictureFile::cLinkedLibrary& library : PictureFile::GetLinkedLibraries())
        EXPECT_NE(credits.find(std::u16string(library.name) + u" version " + library.version), std::u16string::npos);

    EXPECT_EQ(koreanCaption, u"프로그램 정보");
    // The set texts come out the same after the change, so none of them depends on the language.
    EXPECT_EQ(koreanTexts, texts);
    EXPECT_EQ(koreanButton, u"저작권 정보...");
    EXPECT_EQ(koreanHeading, u"Tarvik Kestrawindle은 다음 라이브러리를 사용합니다:");
    EXPECT_TRUE(closed);
}

TEST(AboutBox, ALinkTextThatIsNoWebAddressOpensTheProductPage)
{
    // A file URL and a plain path are tried, each in a fresh program run; the escaped literal puts
    // doubled backslashes in the path.
    for (const char16_t* text : {u"file:///C:/Windows/notepad.exe", u"C:\\\\Windows\\\\notepad.exe"}) {
        auto files = PrepareProgramFolder(u"Linked");
        const std::wstring folder = files.AddFolder(ProgramFolder() + L"\\language");
        // A language file gives IDS_PRODUCT_URL the text under test.
        WriteUtf16File(files.Add(folder + L"\\Linked.txt"), u"IDS_PRODUCT_URL \"" + std::u16string(text) + u"\"\r\n");
        cRecordedPages opened;
        std::u16string shown, url;
        const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
                                                           ::PostMessageW(frame.GetHandle(), WM_COMMAND,
                                                                          ID_APP_ABOUT, 0);
                                                       },
                                                       [&](cMainFrame&) {
                                                           // No gallery is drawn here, so the dialog need not
                                                           // be shown yet.
                                                           cAboutDialog* dialog = FindDialog<cAboutDialog>();
                                                           ASSERT_NE(dialog, nullptr);
                                                           shown = ItemText(dialog->GetHandle(), IDS_PRODUCT_URL);
                                                           url = dialog->GetLink().url.GetText();
                                                           ::SendMessageW(dialog->GetLink().GetHandle(), WM_KEYDOWN,
                                                                          VK_SPACE, 0);
                                                           ::PostMessageW(dialog->GetHandle(), WM_COMMAND, IDOK, 0);
                                                       }});
        EXPECT_EQ(code, 0);
        // The label shows the text as given, while the link's address and the page it opens are
        // the product page.
        EXPECT_NE(shown.find(u"notepad.exe"), std::u16string::npos) << "the text is shown as the table gives it";
        EXPECT_EQ(url, std::u16string(kProductPage));
        EXPECT_EQ(opened.pages, std::vector<std::u16string>{kProductPage});
    }
}

TEST(Credits, ACopyrightFileBesideTheProgramIsShownWhole)
{
    auto files = PrepareProgramFolder(u"English");
    // UTF-16 big-endian with its byte-order mark, long enough to need the box's scroll bar.
    std::u16string text = u"Bibliothèques utilisées — 사용한 라이브러리\r\n\r\n";
    // 200 lines run through A to Z in turn, far more than the box shows at once.
    for (int32_t i = 0; i < 200; ++i)
        text += u"Line " + std::u16string(1, char16_t(u'A' + i % 26)) + u" of the credits file\r\n";
    {
        // Binary mode keeps the \r\n pairs and every byte as written.
        std::ofstream out(files.Add(ProgramFolder() + L"\\Copyright.txt").c_str(), std::ios::binary);
        // FE FF is the big-endian byte-order mark; each code unit then follows high byte first.
        out.put(char(0xfe));
        out.put(char(0xff));
        for (char16_t c : text) {
            out.put(char(c >> 8));
            out.put(char(c & 0xff));
        }
    }
    std::u16string shown;
    const int32_t code = RunProgram(u"/nosplash",
                                    {[&](cMainFrame& frame) {
                                         ::PostMessageW(frame.GetHandle(), WM_COMMAND, ID_APP_ABOUT, 0);
                                     },
                                     [&](cMainFrame&) {
                                         // The credits command below is posted with the bare id;
                                         // its high word, 0, is BN_CLICKED, so it counts as a
                                         // click.
                                         cAboutDialog* about = FindDialog<cAboutDialog>();
                                         ASSERT_NE(about, nullptr);
                                         ::PostMessageW(about->GetHandle(), WM_COMMAND, IDC_COPYRIGHTS, 0);
                                     },
                                     [&](cMainFrame&) {
                                         cCopyrightDialog* credits = FindDialog<cCopyrightDialog>();
                                         ASSERT_NE(credits, nullptr);
                                         shown = CreditsText(credits->GetHandle());
                                         ::PostMessageW(credits->GetHandle(), WM_COMMAND, IDOK, 0);
                                     },
                                     [&](cMainFrame&) {
                                         // The about box is closed only if it is still there, so
                                         // the run can end even after an earlier step failed.
                                         if (cAboutDialog* about = FindDialog<cAboutDialog>())
                                             ::PostMessageW(about->GetHandle(), WM_COMMAND, IDOK, 0);
                                     }});
    EXPECT_EQ(code, 0);
    // The shown text must equal the file's text exactly: the mark is dropped, and the line breaks
    // and the non-ASCII characters are kept.
    EXPECT_EQ(shown, text);
}
