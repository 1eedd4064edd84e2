// The filter, rename and output pages in the running program: the Add popup, check marks, Delete, the moves and a
// drop on the filter list, a toggled mark in the preview's after picture, a loaded job's rows; the rename slots after
// start-up, typed and loaded, the preview's output caption, and both after changes of the file list's order; the
// output formats, quality, folders and folder browser; a probe of the list's mark boxes; galleries of the three
// pages.
#include "app/ChooseFilesPage_win.h"
#include "app/ConvertPage_win.h"
#include "app/FilterList.h"
#include "app/FilterPage_win.h"
#include "app/KWApp_win.h"
#include "app/MainFrame_win.h"
#include "app/OutputPage_win.h"
#include "app/RenamePage_win.h"
#include "base/IdNamesIds.h"
#include "base/Path.h"
#include "batch/BatchDate.h"
#include "document/QVFile.h"
#include "document/QVScene.h"
#include "painter/TestPictures.h"
#include "skin/ColorSet.h"
#include "tests/app/AppScenario_win.h"
#include "tests/uitest/UiTest.h"
#include "window/ComboListBox_win.h"
#include "window/FileDialog_win.h"
#include "window/FolderBrowser_win.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <cwchar>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// These are indices into the children of the menu bar's step list. ShowStep indexes that list
// directly, so each value must be a valid position in it.
constexpr int32_t kFilterStep = 3, kRenameStep = 6, kOutputStep = 7;
// Control id used in the hand-built drop notification, both as its idFrom and as the WM_NOTIFY
// wParam.
constexpr int32_t kListId = 1679;

// Start, then the step chosen in the menu bar as a click does.
void ShowStep(cMainFrame& frame, int32_t step)
{
    ::SendMessageW(frame.GetIntro().GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_START, BN_CLICKED),
                   reinterpret_cast<LPARAM>(frame.GetIntro().GetStartButton().GetHandle()));
    // SendMessageW returns only after the start click is handled, so the step list is used after
    // the intro has been left.
    Window::cTreeWindow& list = frame.GetMenuBar().GetStepList();
    // The index is not checked, so a step outside the list's children is undefined.
    list.SelectItemEx(list.GetRoot()->children[size_t(step)].get(), false, false);
}

// A control's command as the control sends it to the page.
void Command(Window::cWindow& page, Window::cWindow& control, int32_t id, int32_t code)
{
    ::SendMessageW(page.GetHandle(), WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control.GetHandle()));
}

// The filter ids of the frame's live job, in order. Expected orders after each page action are
// compared against this.
std::vector<uint32_t> JobIds(cMainFrame& frame)
{
    std::vector<uint32_t> ids;
    for (const auto& entry : frame.GetJob().filters)
        ids.push_back(entry->filterId);
    return ids;
}

// The rows' texts, and whether each row still points to the job's entry at its index.
std::vector<std::u16string> RowTexts(cFilterPage& page)
{
    // Row texts in display order. A row with no name gives an empty string, so a nameless filter
    // still takes a place.
    std::vector<std::u16string> texts;
    for (const std::unique_ptr<Window::cTreeItem>& row : page.GetList().GetRoot()->children)
        texts.emplace_back(row->text.GetText());
    return texts;
}

// A row is paired with its entry when its userValue is that entry's address and its mark flag
// equals the entry's enabled flag. The size check comes first, so indexing entries stays in range.
bool RowsPaired(cMainFrame& frame, cFilterPage& page)
{
    const Window::cTreeItemList& rows = page.GetList().GetRoot()->children;
    const auto& entries = frame.GetJob().filters;
    if (rows.size() != entries.size())
        return false;
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool marked = (rows[i]->flags & Window::TreeItemFlag::kMarked) != 0;
        if (rows[i]->userValue != entries[i].get() || marked != entries[i]->enabled)
            return false;
    }
    return true;
}

// Indices of the selected rows, in ascending order.
std::vector<int32_t> SelectedRows(cFilterPage& page)
{
    std::vector<int32_t> rows;
    const Window::cTreeItemList& items = page.GetList().GetRoot()->children;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->IsSelected())
            rows.push_back(int32_t(i));
    return rows;
}

// Gives -1 when no row is current, which includes an empty list.
int32_t CurrentRow(cFilterPage& page)
{
    const Window::cTreeItemList& items = page.GetList().GetRoot()->children;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == page.GetList().GetCurrentItem())
            return int32_t(i);
    return -1;
}

// Chooses a row alone, as a click does.
void ChooseRow(cFilterPage& page, int32_t row)
{
    // The current item is set before the selection, and the row must exist.
    Window::cTreeWindow& list = page.GetList();
    list.SetCurrentItem(list.GetRoot()->children[size_t(row)].get());
    list.SelectItemEx(list.GetRoot()->children[size_t(row)].get(), false, false);
}

// Opens the Add popup with a posted click, reads its items and picks the item `downs` arrow steps from the top;
// the chosen command is handled before this returns.
std::vector<std::u16string> AddFromPopup(cFilterPage& page, int32_t downs, RECT* menuPlace = nullptr)
{
    std::vector<std::u16string> texts;
    bool done = false;
    // The closer's callback runs when a modal window shows up. It returns false while no menu
    // window is present, which keeps it waiting. Once the menu is there it reads every item's
    // text, optionally records the menu's screen rectangle, and posts the arrow keys and Return.
    // Because the keys are posted, the menu's own loop handles them after the callback returns.
    UiTest::cModalCloser closer(UiTest::cModalAction::Run([&](HWND menuWindow) {
        if (menuWindow == nullptr)
            return false;
        HMENU menu = reinterpret_cast<HMENU>(::SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
        for (int i = 0; i < ::GetMenuItemCount(menu); ++i)
            texts.push_back(MenuItemText(menu, UINT(i)));
        if (menuPlace != nullptr)
            ::GetWindowRect(menuWindow, menuPlace);
        for (int i = 0; i < downs; ++i)
            ::PostMessageW(menuWindow, WM_KEYDOWN, VK_DOWN, 0);
        ::PostMessageW(menuWindow, WM_KEYDOWN, VK_RETURN, 0);
        done = true;
        return true;
    }));
    // The row count before the click lets the pump wait until a row has really been added, not
    // just until the menu has closed.
    const size_t before = page.GetList().GetRoot()->children.size();
    ::PostMessageW(page.GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_ADD___, BN_CLICKED),
                   reinterpret_cast<LPARAM>(page.GetAddButton().GetHandle()));
    // The click is posted, and PumpUntil drives both the page's handling and the menu's loop. The
    // helper returns only after the callback ran and a row was added, or after PumpUntil gives up,
    // which fails the expectation.
    EXPECT_TRUE(UiTest::PumpUntil([&] { return done && page.GetList().GetRoot()->children.size() > before; }));
    return texts;
}

// A job file beside the program, removed with the guard.
std::wstring SaveJobFile(cProgramFiles& files, const wchar_t* name, const cBatchSettings& job)
{
    // files.Add records the path so the guard removes the job file after the test.
    const std::wstring path = files.Add(ProgramFolder() + L"\\" + name);
    Quorvane::cQVScene scene;
    Quorvane::cQVFile file;
    Container::cWideString widePath;
    // The cast relies on wchar_t being two bytes on Windows, the same as char16_t.
    widePath.Assign(reinterpret_cast<const char16_t*>(path.c_str()));
    // EXPECT rather than ASSERT, since this helper returns the path. After a failed save the later
    // Load fails as well.
    EXPECT_TRUE(file.SaveJob(job, scene, widePath));
    return path;
}

// Returns what LoadBatchFile returns, so tests can assert that the job was loaded.
bool Load(cMainFrame& frame, const std::wstring& path)
{
    Container::cWideString widePath;
    widePath.Assign(reinterpret_cast<const char16_t*>(path.c_str()));
    return frame.LoadBatchFile(widePath);
}

// Empty files of those names beside the program, removed with the guard: pictures the list shows and the run names.
void AddEmptyFiles(cProgramFiles& files, std::initializer_list<const wchar_t*> names)
{
    for (const wchar_t* name : names) {
        const std::wstring path = files.Add(ProgramFolder() + L"\\" + name);
        // CREATE_ALWAYS truncates a file left over from an earlier run, so every file starts
        // empty.
        HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        ::CloseHandle(file);
    }
}

}  // namespace

// ---- The filter page.

TEST(AppFilterPage, AddFromThePopupGoesBelowTheCurrentRowSelected)
{
    // The step runs with the program's main frame and copies what it sees into locals. Those are
    // checked after RunProgram returns with exit code 0.
    const cProgramFiles files = PrepareProgramFolder(u"English");
    std::vector<std::u16string> texts;
    std::vector<uint32_t> afterFirst, afterSecond, afterThird;
    std::vector<int32_t> selectedFirst, selectedThird;
    int32_t currentFirst = -1, currentThird = -1;
    RECT menuPlace{}, addButton{};
    std::vector<std::u16string> rows;
    bool paired = false;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
                                        // Every filter page test starts by leaving the intro and
                                        // choosing the filter step.
                                        ShowStep(frame, kFilterStep);
                                        cFilterPage& page = PageOf<cFilterPage>(frame);
                                        // Seven steps down: Sepia, past the separator.
                                        texts = AddFromPopup(page, 7, &menuPlace);
                                        ::GetWindowRect(page.GetAddButton().GetHandle(), &addButton);
                                        // No row was current before the first add, so Sepia went
                                        // to index 0 and is now current and selected.
                                        afterFirst = JobIds(frame);
                                        selectedFirst = SelectedRows(page);
                                        currentFirst = CurrentRow(page);
                                        // Invert below Sepia, then Vintage below Sepia again.
                                        page.InsertFilter(19);
                                        afterSecond = JobIds(frame);
                                        // Row 0 is chosen again so the next add lands at row 1,
                                        // between Sepia and Invert.
                                        ChooseRow(page, 0);
                                        // Nine Downs pass items 0, 1, 2, 4, 5, 6, 7 and 9 and stop
                                        // on item 10, which the name table ties to filter 15.
                                        AddFromPopup(page, 9);
                                        afterThird = JobIds(frame);
                                        selectedThird = SelectedRows(page);
                                        currentThird = CurrentRow(page);
                                        rows = RowTexts(page);
                                        // Pairing is checked after the adds, so each row must
                                        // point to its job entry with the matching mark.
                                        paired = RowsPaired(frame, page);
                                    }});
    EXPECT_EQ(code, 0);
    // The items' texts are the commands' texts up to their first "|"; separators have none.
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"Auto Level", u"Auto Contrast", u"Auto Color Balance", u"",
                                                   u"&Invert", u"&Sharpen", u"&Gray scale", u"Sepia", u"",
                                                   u"&Advanced Portrait Glow...", u"Vintage"}));
    // The popup opens at the Add button's bottom-left corner.
    EXPECT_EQ(menuPlace.left, addButton.left);
    EXPECT_EQ(menuPlace.top, addButton.bottom);
    EXPECT_EQ(afterFirst, std::vector<uint32_t>{21});
    EXPECT_EQ(selectedFirst, std::vector<int32_t>{0});
    EXPECT_EQ(currentFirst, 0);
    EXPECT_EQ(afterSecond, (std::vector<uint32_t>{21, 19}));
    EXPECT_EQ(afterThird, (std::vector<uint32_t>{21, 15, 19}));
    // The new row is both selected and current.
    EXPECT_EQ(selectedThird, std::vector<int32_t>{1});
    EXPECT_EQ(currentThird, 1);
    // Rows show names from the name table, not the popup's command texts, so Invert appears
    // without its ampersand.
    EXPECT_EQ(rows, (std::vector<std::u16string>{u"Sepia", u"Vintage", u"Invert"}));
    EXPECT_TRUE(paired);
}

TEST(AppFilterPage, MarksDeleteMovesAndADrop)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    // Starting values such as -2 and 99 match no expected result, so a step that never ran shows
    // up as a failure.
    std::vector<bool> enabledAfterToggle, enabledAfterCtrl;
    std::vector<uint32_t> afterUpAtTop, afterUp, afterDown, afterDownAtEnd, afterDrop, afterDropOnNothing;
    std::vector<uint32_t> afterDelete, afterDeleteFirst;
    int32_t currentAfterDelete = -2, currentAfterDeleteFirst = -2, currentAfterLast = -2;
    size_t rowsAfterLast = 99;
    bool pairedAll = true;
    const int32_t code = RunProgram(
        u"/nosplash", {[&](cMainFrame& frame) {
            ShowStep(frame, kFilterStep);
            cFilterPage& page = PageOf<cFilterPage>(frame);
            Window::cTreeWindow& list = page.GetList();
            // Reads the enabled flags straight from the job's entries, so the marks are checked on
            // the model and not on the rows.
            const auto enabled = [&] {
                std::vector<bool> flags;
                for (const auto& entry : frame.GetJob().filters)
                    flags.push_back(entry->enabled);
                return flags;
            };
            // Sends a button command as the button would, then checks that rows and entries are
            // still paired after every click.
            const auto click = [&](Window::cButton* button, int32_t id) {
                Command(page, *button, id, BN_CLICKED);
                pairedAll = pairedAll && RowsPaired(frame, page);
            };
            // The filters go into the job directly. RefreshFromSettings then builds the rows from
            // it, and the ids are in job order: 17 18 16 19.
            for (uint32_t id : {17u, 18u, 16u, 19u})
                frame.GetJob().InsertFilterById(-1, id);
            page.RefreshFromSettings(false);
            // This is a reference to the list's children, so it reflects every later move and
            // delete. The size read after the last delete relies on that.
            const Window::cTreeItemList& rows = list.GetRoot()->children;
            // A plain click on a mark box toggles that row; Ctrl+click keeps only its mark.
            list.MarkItem(rows[1].get(), false, true);
            enabledAfterToggle = enabled();
            // A Ctrl+click keeps only row 2 marked: {false, false, true, false}.
            list.MarkItem(rows[2].get(), false, false);
            enabledAfterCtrl = enabled();
            // Rows 0, 1 and 3 are toggled back on, so every entry is enabled again before the
            // moves.
            list.MarkItem(rows[0].get(), false, true);
            list.MarkItem(rows[1].get(), false, true);
            list.MarkItem(rows[3].get(), false, true);

            // These buttons are never created. Only their handles go into the commands.
            Window::cButton up, down, remove;  // the buttons only name the sender
            // Row 0 cannot move up, so the order stays 17 18 16 19.
            ChooseRow(page, 0);
            click(&up, IDC_MOVE_UP);
            afterUpAtTop = JobIds(frame);
            ChooseRow(page, 2);
            click(&up, IDC_MOVE_UP);
            afterUp = JobIds(frame);  // 17 16 18 19
            // The moved row stays current, so two Downs take 16 from row 1 to row 3. A third Down
            // at the end changes nothing.
            click(&down, IDC_MOVE_DOWN);
            click(&down, IDC_MOVE_DOWN);
            afterDown = JobIds(frame);  // 17 18 19 16
            click(&down, IDC_MOVE_DOWN);
            afterDownAtEnd = JobIds(frame);

            // Rows 0 and 2 dragged onto row 1, then row 1 dropped below the last row.
            Window::cTreeWindow::cDropNotify drop{};
            drop.header.hwndFrom = list.GetHandle();
            drop.header.idFrom = kListId;
            drop.header.code = UINT(Window::cTreeWindow::TreeNotifyDrop);
            // The item pointers are taken now, so they name the rows as they stand after the
            // button moves.
            drop.items = {rows[0].get(), rows[2].get()};
            drop.target = rows[1].get();
            ::SendMessageW(page.GetHandle(), WM_NOTIFY, kListId, reinterpret_cast<LPARAM>(&drop.header));
            afterDrop = JobIds(frame);
            pairedAll = pairedAll && RowsPaired(frame, page);
            // Row 1 now holds 19. A drop with no target puts it at the end: 17 18 16 19.
            drop.items = {rows[1].get()};
            drop.target = nullptr;
            ::SendMessageW(page.GetHandle(), WM_NOTIFY, kListId, reinterpret_cast<LPARAM>(&drop.header));
            afterDropOnNothing = JobIds(frame);
            pairedAll = pairedAll && RowsPaired(frame, page);

            // Deleting row 2 (16) makes row 1, the row above, current.
            ChooseRow(page, 2);
            click(&remove, IDC_DELETE);
            afterDelete = JobIds(frame);
            currentAfterDelete = CurrentRow(page);
            // With the first row deleted, row 0 (now 19's neighbour 18... now 18) stays current.
            ChooseRow(page, 0);
            click(&remove, IDC_DELETE);
            afterDeleteFirst = JobIds(frame);
            currentAfterDeleteFirst = CurrentRow(page);
            // Two more deletes empty the list, and then no row is current.
            ChooseRow(page, 0);
            click(&remove, IDC_DELETE);
            ChooseRow(page, 0);
            click(&remove, IDC_DELETE);
            rowsAfterLast = rows.size();
            currentAfterLast = CurrentRow(page);
            // Nothing selected: Delete does nothing.
            click(&remove, IDC_DELETE);
        }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(enabledAfterToggle, (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(enabledAfterCtrl, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(afterUpAtTop, (std::vector<uint32_t>{17, 18, 16, 19}));
    EXPECT_EQ(afterUp, (std::vector<uint32_t>{17, 16, 18, 19}));
    EXPECT_EQ(afterDown, (std::vector<uint32_t>{17, 18, 19, 16}));
    EXPECT_EQ(afterDownAtEnd, afterDown);
    EXPECT_EQ(afterDrop, (std::vector<uint32_t>{17, 19, 18, 16}));
    EXPECT_EQ(afterDropOnNothing, (std::vector<uint32_t>{17, 18, 16, 19}));
    EXPECT_EQ(afterDelete, (std::vector<uint32_t>{17, 18, 19}));
    EXPECT_EQ(currentAfterDelete, 1);
    EXPECT_EQ(afterDeleteFirst, (std::vector<uint32_t>{18, 19}));
    EXPECT_EQ(currentAfterDeleteFirst, 0);
    EXPECT_EQ(rowsAfterLast, 0u);
    EXPECT_EQ(currentAfterLast, -1);
    EXPECT_TRUE(pairedAll);
}

TEST(AppFilterPage, ALoadedJobReplacesTheRowsAndANamelessIdShowsAnEmptyRow)
{
    // Not const, because SaveJobFile records the job file with the guard.
    cProgramFiles files = PrepareProgramFolder(u"English");
    cBatchSettings saved;
    // Id 40 has no name row, so its row shows an empty text.
    saved.InsertFilterById(-1, 40);
    saved.InsertFilterById(-1, 21);
    // The second entry is saved disabled, so the loaded rows must show it unmarked.
    saved.filters[1]->enabled = false;
    const std::wstring path = SaveJobFile(files, L"filter-job.qvbp", saved);
    bool loaded = false, paired = false, toggled = false;
    std::vector<std::u16string> rows;
    std::vector<bool> marks;
    std::vector<uint32_t> afterMove;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
                                        ShowStep(frame, kFilterStep);
                                        cFilterPage& page = PageOf<cFilterPage>(frame);
                                        // Three filters are added before the load to show that
                                        // loading replaces the rows instead of adding to them.
                                        for (uint32_t id : {17u, 18u, 19u})
                                            page.InsertFilter(id);
                                        loaded = Load(frame, path);
                                        rows = RowTexts(page);
                                        for (const std::unique_ptr<Window::cTreeItem>& row :
                                             page.GetList().GetRoot()->children)
                                            marks.push_back((row->flags & Window::TreeItemFlag::kMarked) != 0);
                                        paired = RowsPaired(frame, page);
                                        // The rows point into the new job: a toggle changes its entry.
                                        page.GetList().MarkItem(page.GetList().GetRoot()->children[1].get(), false,
                                                                true);
                                        toggled = frame.GetJob().filters[1]->enabled;
                                        // Row 0 (40) moves below 21, which shows that moves work
                                        // on the loaded entries.
                                        ChooseRow(page, 0);
                                        page.MoveDown();
                                        afterMove = JobIds(frame);
                                    }});
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(rows, (std::vector<std::u16string>{u"", u"Sepia"}));
    EXPECT_EQ(marks, (std::vector<bool>{true, false}));
    EXPECT_TRUE(paired);
    EXPECT_TRUE(toggled);
    EXPECT_EQ(afterMove, (std::vector<uint32_t>{21, 40}));
}

TEST(AppFilterPage, AToggledMarkChangesTheEntryAndTheAfterPictureFollows)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    // The after view must show kInverted while the inversion entry is enabled, and kSource while
    // it is disabled.
    constexpr uint32_t kSource = 0xFF2060A0, kInverted = 0xFFDF9F5F;
    std::vector<bool> enabled;
    std::vector<uint32_t> shown;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
                                        ShowStep(frame, kFilterStep);
                                        cFilterPage& page = PageOf<cFilterPage>(frame);
                                        // Added to the job directly, so the rows only appear after
                                        // RefreshFromSettings.
                                        frame.GetJob().InsertFilterById(-1, 19);  // inversion
                                        page.RefreshFromSettings(false);
                                        frame.GetPreview().SetSource(PainterTest::MakeFilled(40, 30, kSource));
                                        // SettlePreviews lets the preview finish before the centre
                                        // pixel (20, 15) of the 40 x 30 picture is sampled.
                                        const auto look = [&] {
                                            SettlePreviews(frame);
                                            enabled.push_back(frame.GetJob().filters[0]->enabled);
                                            shown.push_back(
                                                PixelAt(frame.GetPreview().GetAfterView().GetPicture(), 20, 15));
                                        };
                                        look();
                                        Window::cTreeItem* row = page.GetList().GetRoot()->children[0].get();
                                        // The first toggle disables the entry and the second
                                        // enables it again, so the picture must go back and forth.
                                        page.GetList().MarkItem(row, false, true);
                                        look();
                                        page.GetList().MarkItem(row, false, true);
                                        look();
                                    }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(enabled, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(shown, (std::vector<uint32_t>{kInverted, kSource, kInverted}));
}

TEST(AppFilterPage, ProbeMarkBoxesShowTheEnabledFlags)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    int32_t markInk[2] = {-1, -1};
    uint32_t centre[2] = {}, windowBack = 0;
    const int32_t code = RunProgram(
        u"/nosplash", {[&](cMainFrame& frame) {
            ShowStep(frame, kFilterStep);
            cFilterPage& page = PageOf<cFilterPage>(frame);
            frame.GetJob().InsertFilterById(-1, 21);
            frame.GetJob().InsertFilterById(-1, 19);
            // The second entry is disabled before the rows are built, so its mark box starts
            // empty.
            frame.GetJob().filters[1]->enabled = false;
            page.RefreshFromSettings(false);
            // No row is selected, so selection colours do not cover the mark boxes.
            page.GetList().DeselectAll();
            // The distinct palette gives each colour role its own value, so a pixel's colour tells
            // which role painted it. The palette object stays alive while the list is rendered.
            const UiTest::cDistinctPalette palette = UiTest::UseDistinctPalette();
            const uint32_t ink = palette.Colors()[Skin::cColorSet::FaceText];
            windowBack = palette.Colors()[Skin::cColorSet::WindowBack];
            Window::cTreeWindow& list = page.GetList();
            const Painter::cPicture picture = UiTest::RenderClient(list.GetHandle());
            const Window::cTreeMetrics metrics = list.GetMetrics();
            int32_t row = 0;
            // Walks the first two rows the way the list lays them out, using the same metrics that
            // were rendered.
            for (Window::cTreeRowIterator it(*list.GetRoot(), metrics); !it.Done() && row < 2; it.Next(), ++row) {
                Skin::cTreeItemRects rects;
                Window::TreeItemRects(rects, it, it.Item()->textWidth);
                // Item rectangles are in list coordinates. Adding the view origin and subtracting
                // the scroll turns them into pixels of the rendered client.
                const int32_t dx = metrics.view.left - metrics.scrollX, dy = metrics.view.top - metrics.scrollY;
                const cRect box(rects.stateBox.left + dx, rects.stateBox.top + dy, rects.stateBox.right + dx,
                                rects.stateBox.bottom + dy);
                markInk[row] = 0;
                // The box's one-pixel border is skipped, and only the inside is counted for
                // face-text ink.
                for (int32_t y = box.top + 1; y < box.bottom - 1; ++y)
                    for (int32_t x = box.left + 1; x < box.right - 1; ++x)
                        markInk[row] += PixelAt(picture, x, y) == ink ? 1 : 0;
                // A pixel just inside the top-left corner must be the window background in the
                // unchecked box.
                centre[row] = PixelAt(picture, box.left + 2, box.top + 2);
            }
        }});
    EXPECT_EQ(code, 0);
    // The checked row's box holds the mark in the face text colour; the unchecked row's box is empty.
    EXPECT_GT(markInk[0], 4);
    EXPECT_EQ(markInk[1], 0);
    EXPECT_EQ(centre[1], windowBack);
}

// ---- The rename page.

TEST(AppRenamePage, StartUpShowsFileNameAndTypingMakesATextSlot)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    std::vector<int32_t> kinds, kindsAfterTyping, selected;
    std::vector<std::u16string> texts, presetItems;
    std::u16string example, exampleAfterTyping, slotTwoText, exampleAfterChoice, slotOneText;
    std::vector<std::u16string> expectedExamples;
    int32_t preset = -1, slotOneKind = -1;
    std::u16string dateText, exampleAfterDate;
    const int32_t code = RunProgram(
        u"/nosplash", {[&](cMainFrame& frame) {
            // Every rename test starts on the rename step of a fresh program.
            ShowStep(frame, kRenameStep);
            cRenamePage& page = PageOf<cRenamePage>(frame);
            cBatchSettings& job = frame.GetJob();
            // The job has five slots. The start-up job has kind 2 in slot 3 only, with text
            // "Document Name", and the File Name preset (item 2) chosen.
            kinds.assign(job.slotKinds, job.slotKinds + 5);
            for (const auto& text : job.slotTexts)
                texts.emplace_back(text.GetText());
            preset = page.GetPresetBox().GetCurSel();
            for (int32_t p = 0; p < 4; ++p)
                presetItems.emplace_back(page.GetPresetBox().GetList().GetItem(p)->text.GetText());
            for (int32_t n = 0; n < 5; ++n)
                selected.push_back(page.GetSlotBox(n).GetCurSel());
            example = WindowText(page.GetExampleStatic());
            // Each expected example is built from the job at the same moment and compared after
            // the run.
            expectedExamples.emplace_back(job.BuildOutputFileName().GetText());
            // Typing into slot 2's field makes it a text slot.
            Type(page.GetSlotBox(1).GetEdit().GetHandle(), u"Trip");
            kindsAfterTyping.assign(job.slotKinds, job.slotKinds + 5);
            slotTwoText = job.slotTexts[1].GetText();
            exampleAfterTyping = WindowText(page.GetExampleStatic());
            expectedExamples.emplace_back(job.BuildOutputFileName().GetText());
            // Choosing the item "Text" in slot 1 gives the item's own text.
            page.GetSlotBox(0).SetCurSel(1);
            Command(page, page.GetSlotBox(0), 41212, 0);
            slotOneKind = job.slotKinds[0];
            slotOneText = job.slotTexts[0].GetText();
            exampleAfterChoice = WindowText(page.GetExampleStatic());
            expectedExamples.emplace_back(job.BuildOutputFileName().GetText());
            // The typed date format is stored in the job.
            Type(page.GetDateBox().GetHandle(), u"yy");
            dateText = job.dateFormat.GetText();
            // Slot 5 is made a date slot in the job directly. Typing the format again then
            // rebuilds the example, so the date appears in it at once.
            job.slotKinds[4] = cBatchSettings::kSlotDate;
            Type(page.GetDateBox().GetHandle(), u"yyyy");
            exampleAfterDate = WindowText(page.GetExampleStatic());
            expectedExamples.emplace_back(job.BuildOutputFileName().GetText());
        }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(kinds, (std::vector<int32_t>{0, 0, 2, 0, 0}));
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"", u"", u"Document Name", u"", u""}));
    EXPECT_EQ(preset, 2);
    EXPECT_EQ(presetItems, (std::vector<std::u16string>{u"New + File Name + Serial", u"Date + Serial", u"File Name",
                                                         u"Custom"}));
    EXPECT_EQ(selected, (std::vector<int32_t>{0, 0, 2, 0, 0}));
    ASSERT_EQ(expectedExamples.size(), 4u);
    EXPECT_EQ(example, expectedExamples[0]);
    EXPECT_EQ(kindsAfterTyping, (std::vector<int32_t>{0, 1, 2, 0, 0}));
    EXPECT_EQ(slotTwoText, u"Trip");
    EXPECT_EQ(exampleAfterTyping, expectedExamples[1]);
    EXPECT_NE(exampleAfterTyping.find(u"Trip"), std::u16string::npos);
    EXPECT_EQ(slotOneKind, 1);
    EXPECT_EQ(slotOneText, u"Text");
    EXPECT_EQ(exampleAfterChoice, expectedExamples[2]);
    EXPECT_EQ(exampleAfterChoice.find(u"TextTrip"), 0u);
    EXPECT_EQ(dateText, u"yy");
    // The date format's change shows in the example at once.
    EXPECT_EQ(exampleAfterDate, expectedExamples[3]);
    EXPECT_NE(exampleAfterDate.find(u"TextTrip"), std::u16string::npos);
}

TEST(AppRenamePage, ThePreviewsOutputCaptionFollowsTheSlotsAndPresets)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    std::vector<std::u16string> captions, examples;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
                                        ShowStep(frame, kRenameStep);
                                        cRenamePage& page = PageOf<cRenamePage>(frame);
                                        // Records the preview's after caption next to the name the
                                        // job builds at the same moment. The two must be equal.
                                        const auto look = [&] {
                                            captions.push_back(
                                                WindowText(frame.GetPreview().GetAfterCaption().GetHandle()));
                                            examples.emplace_back(frame.GetJob().BuildOutputFileName().GetText());
                                        };
                                        Type(page.GetSlotBox(1).GetEdit().GetHandle(), u"Trip");
                                        look();
                                        page.GetPresetBox().SetCurSel(0);
                                        // Preset 0 fills slot 1 with "New Picture", so the caption
                                        // starts with it.
                                        Command(page, page.GetPresetBox(), 41211, 0);
                                        look();
                                    }});
    EXPECT_EQ(code, 0);
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions, examples);
    EXPECT_NE(captions[0].find(u"Trip"), std::u16string::npos);
    EXPECT_EQ(captions[1].find(u"New Picture"), 0u);
}

TEST(AppRenamePage, TheExampleFollowsANewSourceALoadedJobAndTheOutputFormat)
{
    // Files added with the Add button (the last becomes the source), a row chosen, a job loaded and an output format
    // chosen: each time the rename page's example is the name the preview's caption shows, built from the job.
    cProgramFiles files = PrepareProgramFolder(u"English");
    // Folder as UTF-16, for the dialog result and for the expected full paths.
    const std::u16string folder(reinterpret_cast<const char16_t*>(ProgramFolder().c_str()));
    ASSERT_NO_FATAL_FAILURE(AddEmptyFiles(files, {L"p1.jpg", L"p3_o6.jpg"}));
    cBatchSettings saved;
    // The saved job names files as "kw_", then the source name, then a three-digit serial, with a
    // png extension.
    saved.slotKinds[0] = cBatchSettings::kSlotText;
    saved.slotTexts[0].Assign(u"kw_");
    saved.slotKinds[1] = cBatchSettings::kSlotSourceName;
    saved.slotTexts[1].Assign(u"Document Name");
    saved.slotKinds[2] = cBatchSettings::kSlotSerial;
    saved.slotTexts[2].Assign(u"Digit Serial Number");
    saved.serialDigits = 3;
    saved.changeExtension = true;
    saved.newExtension.Assign(u"png");
    const std::wstring jobPath = SaveJobFile(files, L"example-job.qvbp", saved);
    // The hook fills the dialog's buffer with a multi-select result: the folder, then each name,
    // each ended by a NUL, plus a closing NUL. The copy assumes the page's buffer is large enough.
    Window::cFileDialog::SetResultHook([&](OPENFILENAMEW& record, bool) {
        using namespace std::string_literals;
        const std::u16string result = folder + u'\0' + u"p1.jpg"s + u'\0' + u"p3_o6.jpg"s + u'\0' + u'\0';
        std::memcpy(record.lpstrFile, result.data(), result.size() * sizeof(char16_t));
        return true;
    });
    struct cSeen {
        std::u16string example, caption, built;
    };
    std::vector<cSeen> seen;
    const int32_t code = RunProgram(
        u"/nosplash", {[&](cMainFrame& frame) {
            ShowStep(frame, kRenameStep);
            cRenamePage& page = PageOf<cRenamePage>(frame);
            const auto look = [&] {
                seen.push_back({WindowText(page.GetExampleStatic()),
                                WindowText(frame.GetPreview().GetAfterCaption().GetHandle()),
                                frame.GetJob().BuildOutputFileName().GetText()});
            };
            ::SendMessageW(frame.GetChooseFilesPage()->GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_FILE_ADD, BN_CLICKED), 0);
            look();
            // Stepping back makes p1 the source.
            frame.StepPreviewSource(-1);
            look();
            // After the load the source stays p1. As the first input it gets serial 001, so the
            // name is kw_p1001.png.
            ASSERT_TRUE(Load(frame, jobPath));
            look();
            // p3_o6 is the second input, so it gets serial 002.
            frame.StepPreviewSource(1);
            look();
            cOutputPage& output = PageOf<cOutputPage>(frame);
            // Item 4 of the format box gives a gif extension, which replaces the job's png.
            output.GetFormatBox().SetCurSel(4);
            Command(output, output.GetFormatBox(), 41234, 0);
            look();
        }});
    // The hook is cleared so later tests get the real dialog.
    Window::cFileDialog::SetResultHook(nullptr);
    EXPECT_EQ(code, 0);
    const std::vector<std::u16string> expected = {u"p3_o6.ext", u"p1.ext", u"kw_p1001.png", u"kw_p3_o6002.png",
                                                  u"kw_p3_o6002.gif"};
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].built, expected[i]);
        EXPECT_EQ(seen[i].caption, seen[i].built);
        EXPECT_EQ(seen[i].example, seen[i].built);
    }
}

TEST(AppRenamePage, TheExampleFollowsTheSourcesRowWhereverTheListPutsIt)
{
    // The run numbers the files in the order the list shows them. After each change of that order (header clicks on
    // two columns, an open request that adds a row above, a removal of rows above, a removal of the source's own
    // row) the rename page's example and the preview's caption give the source the name the run gives it.
    cProgramFiles files = PrepareProgramFolder(u"English");
    const std::u16string folder(reinterpret_cast<const char16_t*>(ProgramFolder().c_str()));
    // The dialog returns only the first four files. 0.jpg is added later by an open request.
    ASSERT_NO_FATAL_FAILURE(AddEmptyFiles(files, {L"a.png", L"b.jpg", L"c.bmp", L"d.gif", L"0.jpg"}));
    cBatchSettings saved;
    saved.slotKinds[0] = cBatchSettings::kSlotText;
    saved.slotTexts[0].Assign(u"pic_");
    saved.slotKinds[1] = cBatchSettings::kSlotSerial;
    saved.slotTexts[1].Assign(u"Digit Serial Number");
    // With start 1 and one digit, the serial is the source's 1-based place in the list.
    saved.serialStart = 1;
    saved.serialDigits = 1;
    saved.changeExtension = true;
    saved.newExtension.Assign(u"png");
    const std::wstring jobPath = SaveJobFile(files, L"order-job.qvbp", saved);
    Window::cFileDialog::SetResultHook([&](OPENFILENAMEW& record, bool) {
        using namespace std::string_literals;
        const std::u16string result = folder + u'\0' + u"a.png"s + u'\0' + u"b.jpg"s + u'\0' + u"c.bmp"s + u'\0' +
                                      u"d.gif"s + u'\0' + u'\0';
        std::memcpy(record.lpstrFile, result.data(), result.size() * sizeof(char16_t));
        return true;
    });
    const auto list = [](cMainFrame& frame) -> cBatchListView& { return frame.GetChooseFilesPage()->GetFileList(); };
    // A click on a column's title, as the mouse gives it.
    const auto clickHeader = [&](cMainFrame& frame, int32_t x) {
        const HWND header = list(frame).GetHeader().GetHandle();
        ::SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 5));
        ::SendMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(x, 5));
    };
    // Removes the rows with these names, the way the Remove button does, without a click that makes one of them
    // the source.
    const auto removeRows = [&](cMainFrame& frame, std::vector<std::u16string> names) {
        cBatchListView& rows = list(frame);
        rows.DeselectAll();
        for (const std::u16string& name : names)
            rows.GetItem(rows.FindItem((folder + u"\\" + name).c_str(), true))->flags |=
                Window::ListBoxItemFlag::kSelected;
        cChooseFilesPage& page = *frame.GetChooseFilesPage();
        ::SendMessageW(page.GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_FILE_REMOVE, BN_CLICKED), 0);
    };
    struct cChange {
        const char* what;
        std::function<void(cMainFrame&)> act;
        std::u16string example;
    };
    // d.gif, the last file added, is the source throughout. Path reversed puts it first (1). Path
    // again restores 4. Extent order bmp gif jpg png puts it second. 0.jpg sorts above the others,
    // so the source becomes 5. After 0.jpg and a.png go it is 3.
    const std::vector<cChange> changes = {
        {"four files added, the last the source",
         [&](cMainFrame& frame) {
             ShowStep(frame, kRenameStep);
             ASSERT_TRUE(Load(frame, jobPath));
             ::SendMessageW(frame.GetChooseFilesPage()->GetHandle(), WM_COMMAND,
                            MAKEWPARAM(IDC_FILE_ADD, BN_CLICKED), 0);
         },
         u"pic_4.png"},
        {"Path clicked: the other way", [&](cMainFrame& frame) { clickHeader(frame, 10); }, u"pic_1.png"},
        {"Path clicked again", [&](cMainFrame& frame) { clickHeader(frame, 10); }, u"pic_4.png"},
        {"Extent clicked: bmp gif jpg png", [&](cMainFrame& frame) { clickHeader(frame, 440); }, u"pic_2.png"},
        {"Path clicked: its own order again", [&](cMainFrame& frame) { clickHeader(frame, 10); }, u"pic_4.png"},
        {"an open request adds a row above",
         [&](cMainFrame& frame) {
             ASSERT_TRUE(frame.OnOpenRequest(Container::cWideString((u"[OPEN(\"" + folder + u"\\0.jpg\")]").c_str())));
         },
         u"pic_5.png"},
        {"two rows above removed", [&](cMainFrame& frame) { removeRows(frame, {u"0.jpg", u"a.png"}); }, u"pic_3.png"},
        {"the source's row removed: its name stays", [&](cMainFrame& frame) { removeRows(frame, {u"d.gif"}); },
         u"pic_3.png"},
    };
    struct cSeen {
        std::u16string example, caption, run;
    };
    std::vector<cSeen> seen;
    std::vector<std::function<void(cMainFrame&)>> steps;
    for (const cChange& change : changes)
        steps.push_back([&seen, act = change.act](cMainFrame& frame) {
            act(frame);
            cSeen look{WindowText(PageOf<cRenamePage>(frame).GetExampleStatic()),
                       WindowText(frame.GetPreview().GetAfterCaption().GetHandle()), u""};
            // The name the run gives the source: its place among the run's inputs, as the convert page takes them.
            Container::cStringList inputs;
            PageOf<cConvertPage>(frame).GetInputPaths(inputs);
            const cBatchSettings& job = frame.GetJob();
            for (int32_t i = 0; i < inputs.GetCount(); ++i) {
                Container::cWideString path, outputFolder;
                if (inputs[i].IsEqual(job.previewSource.GetText()) &&
                    job.MakeOutputPath(inputs[i].GetText(), i, cBatchDate::Local(), u'\\', path, outputFolder))
                    look.run = Storage::GetFileNamePart(path.GetText()).GetText();
            }
            seen.push_back(look);
        });
    // The steps run one after another in the same program, so each change builds on the one before
    // it.
    const int32_t code = RunProgram(u"/nosplash", steps);
    Window::cFileDialog::SetResultHook(nullptr);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(seen.size(), changes.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(changes[i].what);
        EXPECT_EQ(seen[i].example, changes[i].example);
        EXPECT_EQ(seen[i].caption, changes[i].example);
        // The last change removed the source, so its run name is checked on its own.
        if (i + 1 < seen.size()) {
            EXPECT_EQ(seen[i].run, changes[i].example);
        }
    }
    // The removed source is in no run.
    EXPECT_EQ(seen.back().run, u"");
}

TEST(AppRenamePage, PresetsAndALoadedJobWithoutAPreset)
{
    cProgramFiles files = PrepareProgramFolder(u"English");
    cBatchSettings saved;
    saved.slotKinds[0] = cBatchSettings::kSlotText;
    saved.slotTexts[0].Assign(u"Holiday-");
    saved.slotKinds[1] = cBatchSettings::kSlotSerial;
    saved.slotTexts[1].Assign(u"Digit Serial Number");
    saved.serialStart = 7;
    // The job stores twelve digits, more than the digits box shows.
    saved.serialDigits = 12;
    saved.upperCaseName = true;
    saved.dateFormat.Assign(u"ddmmyy");
    const std::wstring path = SaveJobFile(files, L"rename-job.qvbp", saved);
    std::vector<int32_t> presetZeroKinds, loadedKinds, loadedSelected;
    std::u16string presetZeroFirst, presetOneExample, loadedSlotOne, startText, digitsText, dateText;
    int32_t digitsAfterLoad = 0, upper = -1;
    std::u16string dateExample;
    const int32_t code = RunProgram(
        u"/nosplash", {[&](cMainFrame& frame) {
            ShowStep(frame, kRenameStep);
            cRenamePage& page = PageOf<cRenamePage>(frame);
            cBatchSettings& job = frame.GetJob();
            page.GetPresetBox().SetCurSel(0);
            // Preset 0 sets kinds {1, 2, 3, 0, 0} and puts "New Picture" in slot 1's edit.
            Command(page, page.GetPresetBox(), 41211, 0);
            presetZeroKinds.assign(job.slotKinds, job.slotKinds + 5);
            presetZeroFirst = WindowText(page.GetSlotBox(0).GetEdit().GetHandle());
            page.GetPresetBox().SetCurSel(1);
            // Preset 1 gives a date, a space and the serial. That name is compared with the job's
            // own build.
            Command(page, page.GetPresetBox(), 41211, 0);
            presetOneExample = WindowText(page.GetExampleStatic());
            dateExample = job.BuildOutputFileName().GetText();

            // A loaded job keeps its own slots instead of a preset's: kind 1 with "Holiday-", then
            // kind 3, which is item 3 in slot 2's list.
            ASSERT_TRUE(Load(frame, path));
            loadedKinds.assign(job.slotKinds, job.slotKinds + 5);
            loadedSlotOne = WindowText(page.GetSlotBox(0).GetEdit().GetHandle());
            for (int32_t n = 1; n < 5; ++n)
                loadedSelected.push_back(page.GetSlotBox(n).GetCurSel());
            startText = WindowText(page.GetStartBox().GetHandle());
            digitsText = WindowText(page.GetDigitsBox().GetHandle());
            digitsAfterLoad = job.serialDigits;
            upper = page.GetUpperCaseBox().GetCheck();
            dateText = WindowText(page.GetDateBox().GetHandle());
        }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(presetZeroKinds, (std::vector<int32_t>{1, 2, 3, 0, 0}));
    EXPECT_EQ(presetZeroFirst, u"New Picture");
    EXPECT_EQ(presetOneExample, dateExample);
    EXPECT_NE(presetOneExample.find(u' '), std::u16string::npos);  // "<date> 1.ext"
    EXPECT_EQ(loadedKinds, (std::vector<int32_t>{1, 3, 0, 0, 0}));
    EXPECT_EQ(loadedSlotOne, u"Holiday-");
    EXPECT_EQ(loadedSelected, (std::vector<int32_t>{3, 0, 0, 0}));
    EXPECT_EQ(startText, u"7");
    // Twelve digits show as the box's bound; the job keeps its value.
    EXPECT_EQ(digitsText, u"8");
    EXPECT_EQ(digitsAfterLoad, 12);
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(dateText, u"ddmmyy");
}

// ---- The output page.

TEST(AppOutputPage, FormatsQualityAndTheSavedQuality)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    std::u16string settings = ReadUtf16File(SettingsPath());
    // Inserts a JPEGFormat group with Quality 70 right after the first "{" line of the settings
    // file, before the program starts, so the start-up value can be checked.
    settings.insert(settings.find(u"{\r\n") + 3, u"\tJPEGFormat = {\r\n\t\tQuality = 70\r\n\t},\r\n");
    WriteUtf16File(SettingsPath(), settings);
    std::u16string qualityAtStart, outputText;
    int32_t jobQualityAtStart = 0, typedJob = 0, typedSettings = 0;
    bool outputHidden = false;
    std::vector<std::u16string> items, extensions;
    std::vector<bool> changes, qualityEnabled;
    const int32_t code = RunProgram(
        u"/nosplash", {[&](cMainFrame& frame) {
            ShowStep(frame, kOutputStep);
            cOutputPage& page = PageOf<cOutputPage>(frame);
            cBatchSettings& job = frame.GetJob();
            qualityAtStart = WindowText(page.GetQualityBox().GetHandle());
            jobQualityAtStart = job.jpegQuality;
            // The output caption is created with its text but stays hidden.
            outputHidden = !::IsWindowVisible(page.GetOutputStatic());
            outputText = WindowText(page.GetOutputStatic());
            Window::cComboBox& format = page.GetFormatBox();
            for (int32_t item = 0; item < format.GetCount(); ++item)
                items.emplace_back(format.GetList().GetItem(item)->text.GetText());
            // Items 1 to 6 set changeExtension and make the item's text the new extension. Item 0,
            // Original, clears both. The quality box is enabled only for jpg and for Original.
            for (int32_t item : {1, 2, 3, 4, 5, 6, 0}) {
                format.SetCurSel(item);
                Command(page, format, 41234, 0);
                changes.push_back(job.changeExtension);
                extensions.emplace_back(job.newExtension.GetText());
                qualityEnabled.push_back(::IsWindowEnabled(page.GetQualityBox().GetHandle()) != 0);
            }
            // The typed quality reaches the job and the application settings, and is written back
            // to the settings file when the program exits.
            Type(page.GetQualityBox().GetHandle(), u"42");
            typedJob = job.jpegQuality;
            typedSettings = GetKWApp()->GetSettings()->jpegQuality;
        }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(qualityAtStart, u"70");
    EXPECT_EQ(jobQualityAtStart, 70);
    EXPECT_TRUE(outputHidden);
    EXPECT_EQ(outputText, u"Output");
    EXPECT_EQ(items, (std::vector<std::u16string>{u"Original", u"png", u"jpg", u"bmp", u"gif", u"tga", u"tif"}));
    EXPECT_EQ(changes, (std::vector<bool>{true, true, true, true, true, true, false}));
    EXPECT_EQ(extensions, (std::vector<std::u16string>{u"png", u"jpg", u"bmp", u"gif", u"tga", u"tif", u""}));
    EXPECT_EQ(qualityEnabled, (std::vector<bool>{false, true, false, false, false, false, true}));
    EXPECT_EQ(typedJob, 42);
    EXPECT_EQ(typedSettings, 42);
    // The typed quality was saved with the settings.
    const std::u16string after = ReadUtf16File(SettingsPath());
    const size_t group = after.find(u"JPEGFormat");
    ASSERT_NE(group, std::u16string::npos);
    EXPECT_NE(after.find(u"Quality = 42", group), std::u16string::npos);
}

TEST(AppOutputPage, FoldersRadiosAndTheFolderBrowser)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    HWND owner = nullptr, frameWindow = nullptr;
    UINT flags = 0;
    bool answer = true;
    // The hook records the owner and flags the page passes in, writes a fixed path into the result
    // buffer, and returns answer. That lets the page take either the OK path or the Cancel path.
    Window::cFolderBrowser::SetResultHook([&](const BROWSEINFOW& record, wchar_t* path) {
        owner = record.hwndOwner;
        flags = record.ulFlags;
        wcscpy(path, L"D:\\Pictures\\Out");
        return answer;
    });
    std::u16string fixedAfterBrowse, pathTextAfterBrowse, fixedAfterCancel, subFolderAfterRadio;
    std::u16string fixedAfterPathRadio;
    int32_t modeSame = -1, modeNew = -1, modePath = -1;
    std::vector<bool> enabledSame, enabledNew, enabledPath, checks;
    const int32_t code = RunProgram(
        u"/nosplash", {[&](cMainFrame& frame) {
            frameWindow = frame.GetHandle();
            ShowStep(frame, kOutputStep);
            cOutputPage& page = PageOf<cOutputPage>(frame);
            cBatchSettings& job = frame.GetJob();
            const auto enabled = [&] {
                return std::vector<bool>{::IsWindowEnabled(page.GetSubFolderBox().GetHandle()) != 0,
                                         ::IsWindowEnabled(page.GetPathBox().GetHandle()) != 0,
                                         ::IsWindowEnabled(page.GetChooseButton().GetHandle()) != 0};
            };
            // Same folder is mode 0 and disables the sub-folder box, the path box and the choose
            // button.
            Press(page.GetSameFolderRadio());
            modeSame = job.folderMode;
            enabledSame = enabled();
            // The sub-folder box's text is taken at once; the path box's only when it changes.
            page.GetSubFolderBox().SetTextQuiet(u"Kept");
            page.GetPathBox().SetTextQuiet(u"C:\\Elsewhere");
            Press(page.GetSubFolderRadio());
            modeNew = job.folderMode;
            enabledNew = enabled();
            subFolderAfterRadio = job.subFolder.GetText();
            Press(page.GetPathRadio());
            modePath = job.folderMode;
            enabledPath = enabled();
            fixedAfterPathRadio = job.fixedFolder.GetText();
            checks = {page.GetSameFolderRadio().GetCheck() != 0, page.GetSubFolderRadio().GetCheck() != 0,
                      page.GetPathRadio().GetCheck() != 0};
            // On OK the chosen folder goes into the job and into the path box.
            Press(page.GetChooseButton());
            fixedAfterBrowse = job.fixedFolder.GetText();
            pathTextAfterBrowse = WindowText(page.GetPathBox().GetHandle());
            // On Cancel the job's folder stays as it was before the press.
            answer = false;
            job.fixedFolder.Assign(u"C:\\Before");
            Press(page.GetChooseButton());
            fixedAfterCancel = job.fixedFolder.GetText();
        }});
    Window::cFolderBrowser::SetResultHook(nullptr);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(modeSame, 0);
    EXPECT_EQ(enabledSame, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(modeNew, 1);
    EXPECT_EQ(enabledNew, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(subFolderAfterRadio, u"Kept");
    EXPECT_EQ(modePath, 2);
    EXPECT_EQ(enabledPath, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(fixedAfterPathRadio, u"");
    EXPECT_EQ(checks, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(owner, frameWindow);
    EXPECT_EQ(flags, UINT(BIF_NEWDIALOGSTYLE | BIF_EDITBOX | BIF_RETURNONLYFSDIRS));
    EXPECT_EQ(fixedAfterBrowse, u"D:\\Pictures\\Out");
    EXPECT_EQ(pathTextAfterBrowse, u"D:\\Pictures\\Out");
    EXPECT_EQ(fixedAfterCancel, u"C:\\Before");
}

TEST(AppOutputPage, ALoadedJobsExtensionMatchesWithoutCase)
{
    cProgramFiles files = PrepareProgramFolder(u"English");
    cBatchSettings jpeg, upper, odd;
    jpeg.changeExtension = upper.changeExtension = true;
    jpeg.newExtension.Assign(u"jpeg");
    upper.newExtension.Assign(u"JPG");
    odd.folderMode = 7;
    odd.subFolder.Assign(u"Odd");
    const std::wstring jpegPath = SaveJobFile(files, L"jpeg-job.qvbp", jpeg);
    const std::wstring upperPath = SaveJobFile(files, L"upper-job.qvbp", upper);
    const std::wstring oddPath = SaveJobFile(files, L"odd-job.qvbp", odd);
    int32_t jpegItem = -1, upperItem = -1;
    bool jpegQuality = true, upperQuality = false;
    std::u16string jpegExtension;
    std::vector<bool> oddChecks, oddEnabled;
    const int32_t code = RunProgram(
        u"/nosplash", {[&](cMainFrame& frame) {
            ShowStep(frame, kOutputStep);
            cOutputPage& page = PageOf<cOutputPage>(frame);
            Window::cComboBox& format = page.GetFormatBox();
            // The png item is chosen first, so a loaded extension that matches no item leaves png
            // selected.
            format.SetCurSel(1);
            Command(page, format, 41234, 0);
            // "jpeg" matches no item: the selection stays at 1, quality stays disabled, and the
            // job keeps "jpeg".
            ASSERT_TRUE(Load(frame, jpegPath));
            jpegItem = format.GetCurSel();
            jpegQuality = ::IsWindowEnabled(page.GetQualityBox().GetHandle()) != 0;
            jpegExtension = frame.GetJob().newExtension.GetText();
            // "JPG" matches the jpg item regardless of case, which enables the quality box.
            ASSERT_TRUE(Load(frame, upperPath));
            upperItem = format.GetCurSel();
            upperQuality = ::IsWindowEnabled(page.GetQualityBox().GetHandle()) != 0;
            // Folder mode 7 is outside 0..2, so no radio is checked and both folder boxes are
            // disabled.
            ASSERT_TRUE(Load(frame, oddPath));
            oddChecks = {page.GetSameFolderRadio().GetCheck() != 0, page.GetSubFolderRadio().GetCheck() != 0,
                         page.GetPathRadio().GetCheck() != 0};
            oddEnabled = {::IsWindowEnabled(page.GetSubFolderBox().GetHandle()) != 0,
                          ::IsWindowEnabled(page.GetPathBox().GetHandle()) != 0};
        }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(jpegItem, 1);  // no item matches: the selection stays
    EXPECT_FALSE(jpegQuality);
    EXPECT_EQ(jpegExtension, u"jpeg");
    EXPECT_EQ(upperItem, 2);
    EXPECT_TRUE(upperQuality);
    EXPECT_EQ(oddChecks, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(oddEnabled, (std::vector<bool>{false, false}));
}

// ---- A change of language.

TEST(AppFilterRenameOutputPages, ALanguageChangeRetranslatesRowsAndItems)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    std::vector<std::u16string> rows;
    std::u16string preset, kind, original, formatShown, upperCase;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
                                        ShowStep(frame, kFilterStep);
                                        cFilterPage& filters = PageOf<cFilterPage>(frame);
                                        // Sepia and the nameless id 40 give one translated row and
                                        // one empty row.
                                        filters.InsertFilter(21);
                                        filters.InsertFilter(40);
                                        cOutputPage& output = PageOf<cOutputPage>(frame);
                                        // After the language switch, RetranslateTree over the
                                        // pages window updates row texts, combo items and the
                                        // shown selection together.
                                        GetKWApp()->SelectLanguage(false, u"한국어");
                                        Window::RetranslateTree(frame.GetPages().GetHandle());
                                        rows = RowTexts(filters);
                                        cRenamePage& rename = PageOf<cRenamePage>(frame);
                                        preset = rename.GetPresetBox().GetList().GetItem(2)->text.GetText();
                                        kind = rename.GetSlotBox(0).GetList().GetItem(4)->text.GetText();
                                        original = output.GetFormatBox().GetList().GetItem(0)->text.GetText();
                                        formatShown = WindowText(output.GetFormatBox().GetHandle());
                                        upperCase = WindowText(output.GetUpperCaseBox().GetHandle());
                                    }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(rows, (std::vector<std::u16string>{u"세피아", u""}));
    EXPECT_EQ(preset, u"파일 이름");
    EXPECT_EQ(kind, u"날짜");
    EXPECT_EQ(original, u"원본");
    EXPECT_EQ(formatShown, u"원본");
    EXPECT_EQ(upperCase, u"대문자로");
}

// ---- Galleries.

namespace {

void PageGallery(const char16_t* language, const std::string& name, int32_t step,
                 const std::function<void(cMainFrame&)>& setUp)
{
    // Each gallery runs a fresh program in the given language, sets up the page, checks that the
    // page is visible, and writes its rendered tree to a PNG under the given name.
    const cProgramFiles files = PrepareProgramFolder(language);
    bool shown = false;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
                                        ShowStep(frame, step);
                                        setUp(frame);
                                        cPage* page = frame.GetPages().GetPage(step);
                                        shown = ::IsWindowVisible(page->GetHandle()) != 0;
                                        PainterTest::DumpPng(name, UiTest::RenderClientTree(page->GetHandle()));
                                    }});
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(shown);
}

void FilterSetUp(cMainFrame& frame)
{
    cBatchSettings& job = frame.GetJob();
    // Four filters, with the third disabled, so the picture shows both marked and unmarked rows.
    for (uint32_t id : {17u, 21u, 22u, 15u})
        job.InsertFilterById(-1, id);
    job.filters[2]->enabled = false;
    // Rows are rebuilt from the job, since the entries were added directly.
    PageOf<cFilterPage>(frame).RebuildRows(1);
}

void RenameSetUp(cMainFrame& frame)
{
    cRenamePage& page = PageOf<cRenamePage>(frame);
    page.GetPresetBox().SetCurSel(0);
    // Preset 0 fills several slots, so the picture shows filled slot boxes.
    Command(page, page.GetPresetBox(), 41211, 0);
}

void OutputSetUp(cMainFrame& frame)
{
    cOutputPage& page = PageOf<cOutputPage>(frame);
    // Item 2 selects jpg, which enables the quality box in the picture.
    page.GetFormatBox().SetCurSel(2);
    Command(page, page.GetFormatBox(), 41234, 0);
}

}  // namespace

TEST(AppFilterPageGallery, English)
{
    PageGallery(u"English", "page-filter-en", kFilterStep, FilterSetUp);
}

// The same set-up as the English gallery, so the two pictures differ only in language.
TEST(AppFilterPageGallery, Korean)
{
    PageGallery(u"한국어", "page-filter-ko", kFilterStep, FilterSetUp);
}

TEST(AppRenamePageGallery, English)
{
    PageGallery(u"English", "page-rename-en", kRenameStep, RenameSetUp);
}

TEST(AppRenamePageGallery, Korean)
{
    // The same preset as the English rename gallery, rendered with the Korean texts.
    PageGallery(u"한국어", "page-rename-ko", kRenameStep, RenameSetUp);
}

TEST(AppOutputPageGallery, English)
{
    PageGallery(u"English", "page-output-en", kOutputStep, OutputSetUp);
}

TEST(AppOutputPageGallery, Korean)
{
    // The same jpg set-up as the English output gallery, rendered with the Korean texts.
    PageGallery(u"한국어", "page-output-ko", kOutputStep, OutputSetUp);
}
