// The option dialog and its pages: the Apply button following the pages' modified flags, OK
// applying the modified pages in list order and Cancel applying none, a click on the page list
// showing exactly that page, pages selected from code leaving the list's selection alone, and the
// titles and page texts following a language change; the gallery in English and Korean.
#include "window/OptionDialog_win.h"

#include "base/IdNamesIds.h"
#include "painter/TestPictures.h"
#include "skin/Skin_win.h"
#include "uitest/UiTest.h"
#include "window/OptionPanel_win.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Window::cOptionDialog;
using Window::cOptionPanel;
using Window::cTreeWindow;

// The template shaped like the program's option dialog (Dialogs.rc).
constexpr int32_t kOptionTemplate = 9036;
// The pages in list order.
constexpr std::array<int32_t, 4> kPageIds = {IDD_OPTION_PROGRAM, IDD_OPTION_BACKGROUND, IDD_OPTION_SKIN,
                                             IDD_OPTION_FORMAT};

using UiTest::English;
using UiTest::Korean;

std::u16string TextOf(HWND window)
{
    wchar_t buffer[256] = {};
    ::GetWindowTextW(window, buffer, 256);
    return std::u16string(reinterpret_cast<const char16_t*>(buffer));
}

std::u16string TextOf(const cTreeWindow::cItem* item)
{
    const char16_t* text = item->text.GetText();
    return text != nullptr ? std::u16string(text) : std::u16string();
}

bool HasVisibleStyle(HWND window)
{
    return (::GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

// A page that records the order in which pages are applied.
class cRecordingPanel : public cOptionPanel
{
public:
    std::vector<int32_t>* applied = nullptr;

    bool Apply() override
    {
        if (applied != nullptr)
            applied->push_back(GetDialogId());
        return cOptionPanel::Apply();
    }
};

// The option dialog as a program derives it: the members attached to the template's controls,
// the base initialisation, the four pages, and the first page selected from code.
class cTestOptionDialog : public cOptionDialog
{
public:
    cTestOptionDialog()
    {
        for (cRecordingPanel& page : pages)
            page.applied = &applied;
    }

    bool OnInitDialog() override
    {
        m_dialogId = IDD_OPTION;  // the program's texts for the fixture template
        HWND window = GetHandle();
        m_pageList.Subclass(::GetDlgItem(window, IDC_MENU), 0);
        m_placeholder.Subclass(::GetDlgItem(window, IDC_PANEL), 0);
        m_apply.Subclass(::GetDlgItem(window, IDC_APPLY), 0);
        cOptionDialog::OnInitDialog();
        for (size_t i = 0; i < pages.size(); ++i)
            items[i] = AddPage(&pages[i], kPageIds[i]);
        SelectPage(&pages[0]);
        return false;
    }

    // The pages whose windows carry the visible style, as indexes.
    std::vector<int32_t> VisiblePages() const
    {
        std::vector<int32_t> visible;
        for (size_t i = 0; i < pages.size(); ++i)
            if (pages[i].GetHandle() != nullptr && HasVisibleStyle(pages[i].GetHandle()))
                visible.push_back(static_cast<int32_t>(i));
        return visible;
    }

    // Clicks the list's row of that index, as the user does.
    void ClickRow(int32_t row)
    {
        HWND list = m_pageList.GetHandle();
        const int32_t height = GetSkin()->GetItemHeight() + 4;
        const LPARAM point = MAKELPARAM(8, row * height + height / 2);
        ::SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, point);
        ::SendMessageW(list, WM_LBUTTONUP, 0, point);
    }

    bool ApplyEnabled() const { return ::IsWindowEnabled(m_apply.GetHandle()) != FALSE; }
    HWND Placeholder() const { return m_placeholder.GetHandle(); }

    std::vector<int32_t> applied;
    std::array<cRecordingPanel, 4> pages;
    std::array<cTreeWindow::cItem*, 4> items = {};
};

class OptionDialogTest : public UiTest::cUiTest
{
protected:
    // Runs the dialog modally: check runs once inside the modal loop and ends it (a posted
    // command). The dialog's result.
    INT_PTR RunModal(cTestOptionDialog& dialog, const std::function<void(HWND)>& check)
    {
        UiTest::cModalCloser closer(UiTest::cModalAction::Run([&](HWND modal) {
            // The dialog manager shows the dialog once its loop first finds the queue empty.
            if (modal == nullptr || modal != dialog.GetHandle() || !::IsWindowVisible(modal))
                return false;
            check(modal);
            return true;
        }));
        const INT_PTR result = dialog.DoModal(kOptionTemplate, &host);
        EXPECT_FALSE(closer.TimedOut());
        return result;
    }
};

TEST_F(OptionDialogTest, PagesSitOnThePlaceholderAndApplyFollowsTheModifiedFlags)
{
    auto language = UiTest::UseLanguage(English().c_str());
    cTestOptionDialog dialog;
    const INT_PTR result = RunModal(dialog, [&](HWND modal) {
        for (cTreeWindow::cItem* item : dialog.items)
            EXPECT_NE(item, nullptr);
        // Every page right after the placeholder in the z-order (the last added first), on its
        // rectangle.
        RECT area;
        ::GetWindowRect(dialog.Placeholder(), &area);
        HWND next = dialog.Placeholder();
        for (size_t i = dialog.pages.size(); i-- > 0;) {
            next = ::GetWindow(next, GW_HWNDNEXT);
            EXPECT_EQ(next, dialog.pages[i].GetHandle()) << "page " << i;
            RECT page;
            ::GetWindowRect(dialog.pages[i].GetHandle(), &page);
            EXPECT_TRUE(::EqualRect(&page, &area)) << "page " << i;
        }
        // A page whose template is missing adds no item.
        cRecordingPanel missing;
        EXPECT_EQ(dialog.AddPage(&missing, 9999), nullptr);
        EXPECT_EQ(dialog.GetPageList().GetRoot()->children.size(), 4u);
        // The first page is shown from code: its item is not selected.
        EXPECT_EQ(dialog.VisiblePages(), std::vector<int32_t>{0});
        EXPECT_EQ(dialog.GetSelectedPageIndex(), -1);
        EXPECT_EQ(dialog.GetPageList().GetHandle(), ::GetFocus());
        // The list: single selection and the skin's option-list drawing, rows of the skin's size.
        cTreeWindow& list = dialog.GetPageList();
        const int32_t itemHeight = dialog.GetSkin()->GetItemHeight();
        EXPECT_EQ(::GetWindowLongPtrW(list.GetHandle(), GWL_STYLE) & 0x204, 0x204);
        EXPECT_EQ(list.iconWidth, itemHeight);
        EXPECT_EQ(list.iconHeight, itemHeight);
        EXPECT_EQ(list.leafRowHeight, itemHeight + 4);

        EXPECT_FALSE(dialog.ApplyEnabled()) << "at start";
        dialog.pages[1].SetModified();
        EXPECT_TRUE(dialog.ApplyEnabled()) << "after SetModified";
        HWND apply = ::GetDlgItem(modal, IDC_APPLY);
        ::SendMessageW(modal, WM_COMMAND, MAKEWPARAM(IDC_APPLY, BN_CLICKED), reinterpret_cast<LPARAM>(apply));
        EXPECT_FALSE(dialog.ApplyEnabled()) << "after Apply";
        EXPECT_EQ(dialog.applied, std::vector<int32_t>{IDD_OPTION_BACKGROUND});
        EXPECT_FALSE(dialog.pages[1].IsModified());
        // The dialog stays open after Apply.
        EXPECT_TRUE(::IsWindow(modal));
        ::PostMessageW(modal, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(OptionDialogTest, OkAppliesTheModifiedPagesInListOrderAndCancelNone)
{
    auto language = UiTest::UseLanguage(English().c_str());
    struct Case
    {
        int32_t command;
        std::vector<int32_t> applied;
    } cases[] = {
        {IDOK, {IDD_OPTION_BACKGROUND, IDD_OPTION_FORMAT}},
        {IDCANCEL, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        cTestOptionDialog dialog;
        const INT_PTR result = RunModal(dialog, [&](HWND modal) {
            // Marked out of list order.
            dialog.pages[3].SetModified();
            dialog.pages[1].SetModified();
            ::PostMessageW(modal, WM_COMMAND, MAKEWPARAM(c.command, BN_CLICKED), 0);
        });
        EXPECT_EQ(result, c.command);
        EXPECT_EQ(dialog.applied, c.applied);
        EXPECT_EQ(dialog.pages[1].IsModified(), c.command == IDCANCEL);
        EXPECT_FALSE(dialog.pages[0].IsModified());
    }
}

TEST_F(OptionDialogTest, ClickShowsExactlyThatPage)
{
    auto language = UiTest::UseLanguage(English().c_str());
    cTestOptionDialog dialog;
    RunModal(dialog, [&](HWND modal) {
        for (int32_t row : {2, 0, 3, 1}) {
            dialog.ClickRow(row);
            EXPECT_EQ(dialog.VisiblePages(), std::vector<int32_t>{row}) << "row " << row;
            EXPECT_EQ(dialog.GetSelectedPageIndex(), row);
        }
        // Selecting from code moves the page but leaves the clicked item selected.
        dialog.SelectPage(&dialog.pages[3]);
        EXPECT_EQ(dialog.VisiblePages(), std::vector<int32_t>{3});
        EXPECT_EQ(dialog.GetSelectedPageIndex(), 1);
        // A selected-changed notification for an item that is not selected shows nothing new.
        cTreeWindow::cNotify notify = {};
        notify.header.hwndFrom = dialog.GetPageList().GetHandle();
        notify.header.idFrom = IDC_MENU;
        notify.header.code = cTreeWindow::TreeNotifySelectedChanged;
        notify.item = dialog.items[2];
        ::SendMessageW(modal, WM_NOTIFY, IDC_MENU, reinterpret_cast<LPARAM>(&notify));
        EXPECT_EQ(dialog.VisiblePages(), std::vector<int32_t>{3});
        ::PostMessageW(modal, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
}

TEST_F(OptionDialogTest, RetranslateFollowsTheLanguageInTitlesAndPages)
{
    std::optional<UiTest::cLanguageScope> language;
    language.emplace(English().c_str(), nullptr);
    // One control of each page: its English text and a part of its Korean one.
    struct Text
    {
        size_t page;
        int32_t id;
        const char16_t* english;
        const char16_t* korean;
    } texts[] = {
        {0, IDC_FONT, u"&Font:", u"글꼴"},
        {1, IDC_COLOR, u"&Color", u"색상"},
        {2, IDC_ADD, u"&Add", u"추가"},
        {3, IDC_OUTPUT_CHOOSE, u"&Browse...", u"찾아보기"},
    };
    const char16_t* english[] = {u"Program", u"Background", u"Skin", u"Save Options"};
    const char16_t* korean[] = {u"프로그램", u"배경", u"스킨", u"저장 옵션"};
    cTestOptionDialog dialog;
    RunModal(dialog, [&](HWND modal) {
        EXPECT_EQ(TextOf(modal), u"Option");
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(TextOf(dialog.items[i]), english[i]);
        for (const Text& t : texts)
            EXPECT_EQ(TextOf(::GetDlgItem(dialog.pages[t.page].GetHandle(), t.id)), t.english);

        language.reset();
        language.emplace(Korean().c_str(), English().c_str());
        dialog.Retranslate();
        EXPECT_EQ(TextOf(modal), u"옵션");
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(TextOf(dialog.items[i]), korean[i]);
        // Hidden pages follow too.
        for (const Text& t : texts)
            EXPECT_NE(TextOf(::GetDlgItem(dialog.pages[t.page].GetHandle(), t.id)).find(t.korean), std::u16string::npos)
                << "page " << t.page;
        EXPECT_NE(TextOf(::GetDlgItem(modal, IDC_APPLY)).find(u"적용"), std::u16string::npos);
        ::PostMessageW(modal, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
}

TEST_F(OptionDialogTest, PageOutsideAnOptionDialogKeepsItsOwnFlag)
{
    cRecordingPanel page;
    ASSERT_TRUE(page.CreateModeless(IDD_OPTION_PROGRAM, &host));
    page.SetModified();
    EXPECT_TRUE(page.IsModified());
    EXPECT_TRUE(page.Apply());
    EXPECT_FALSE(page.IsModified());
    page.Destroy();
}

// The dialog with the second page clicked, in English and in Korean (optiondialog-en,
// optiondialog-ko).
TEST_F(OptionDialogTest, Gallery)
{
    if (!PainterTest::DumpDirSet())
        GTEST_SKIP() << "gallery: KW_DUMP_DIR is not set";
    struct Language
    {
        const char* name;
        const char16_t* current;
        const char16_t* fallback;
    } languages[] = {{"optiondialog-en", English().c_str(), nullptr},
                     {"optiondialog-ko", Korean().c_str(), English().c_str()}};
    for (const Language& l : languages) {
        auto language = UiTest::UseLanguage(l.current, l.fallback);
        cTestOptionDialog dialog;
        RunModal(dialog, [&](HWND modal) {
            dialog.ClickRow(1);
            dialog.pages[1].SetModified();
            UiTest::PumpPending();
            PainterTest::DumpPng(l.name, UiTest::RenderClientTree(modal));
            ::PostMessageW(modal, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
    }
}

}  // namespace
