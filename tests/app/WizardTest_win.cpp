// The menu bar and the wizard in the running program: Start and the way back, the steps and their pages, Previous
// and Next, the job-file buttons and the reset, the step texts after a language change, colour probes, galleries.
#include "app/KWApp_win.h"
#include "app/MainFrame_win.h"
#include "app/MainLayout.h"
#include "app/Page_win.h"
#include "app/PageTable.h"
#include "app/WizardLayout.h"
#include "base/IdNamesIds.h"
#include "document/QVGroup.h"
#include "painter/TestPictures.h"
#include "skin/ColorSet.h"
#include "tests/app/AppScenario_win.h"
#include "tests/uitest/UiTest.h"
#include "window/FileDialog_win.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace WizardTest_win {

namespace {

// The command id the tests use to reach the menu bar's home button through GetButton and to click
// it; the click takes the program from the wizard back to the intro.
constexpr int32_t kHomeId = 33014;

// Collects the index of each page whose window is visible. The tests expect exactly one index, so
// an empty list or a longer one shows a page switch that went wrong.
std::vector<int32_t> VisiblePages(cPageContainer& pages)
{
    std::vector<int32_t> shown;
    for (int32_t i = 0; i < pages.GetPageCount(); ++i)
        if (::IsWindowVisible(pages.GetPage(i)->GetHandle()))
            shown.push_back(i);
    return shown;
}

// Collects the index of each selected top-level row of the step list. The tests compare these
// indexes with page indexes, because rows and pages follow the same order.
std::vector<int32_t> SelectedSteps(cMenuBar& menuBar)
{
    std::vector<int32_t> selected;
    const Window::cTreeItemList& rows = menuBar.GetStepList().GetRoot()->children;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->IsSelected())
            selected.push_back(int32_t(i));
    return selected;
}

// Reads the step rows' texts in list order, for comparison with kEnglishSteps or kKoreanSteps.
std::vector<std::u16string> StepTexts(cMenuBar& menuBar)
{
    std::vector<std::u16string> texts;
    for (const std::unique_ptr<Window::cTreeWindow::cItem>& row : menuBar.GetStepList().GetRoot()->children)
        texts.emplace_back(row->text.GetText());
    return texts;
}

// A child's rectangle in its parent's client coordinates.
RECT PlaceOf(HWND child)
{
    // MapWindowPoints is given the RECT as two POINTs, top-left and bottom-right, and converts
    // both from screen coordinates to the parent's client coordinates.
    RECT r;
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

bool Visible(Window::cWindow& window)
{
    return ::IsWindowVisible(window.GetHandle()) != 0;
}

// A click on a button as the button tells its parent: the command with the button's handle.
void Click(Window::cWindow& parent, Window::cWindow* button, int32_t id, bool post = false)
{
    // The low word holds the id and the high word holds BN_CLICKED, as in a real button's
    // notification. lParam is the button's handle, or null when a test sends only the command.
    const WPARAM wParam = MAKEWPARAM(id, BN_CLICKED);
    const LPARAM lParam = reinterpret_cast<LPARAM>(button != nullptr ? button->GetHandle() : nullptr);
    // A posted command runs only when the message loop dispatches it, after Click has returned.
    // The job-file test relies on this so that the open dialog runs between its steps.
    if (post)
        ::PostMessageW(parent.GetHandle(), WM_COMMAND, wParam, lParam);
    else
        ::SendMessageW(parent.GetHandle(), WM_COMMAND, wParam, lParam);
}

void Start(cMainFrame& frame)
{
    // Clicks the intro's start button, which hides the intro and shows the menu bar and the
    // wizard.
    Click(frame.GetIntro(), &frame.GetIntro().GetStartButton(), IDC_START);
}

// Choosing a step as a click does: the row alone selected, the list tells its parent.
void ChooseStep(cMainFrame& frame, int32_t step)
{
    // The row is taken by index from the root's children, so step must be below the row count,
    // which is kPageTableRows.
    Window::cTreeWindow& list = frame.GetMenuBar().GetStepList();
    list.SelectItemEx(list.GetRoot()->children[size_t(step)].get(), false, false);
}

// The windows the tooltip control has tools for: a tool's own window for TTF_IDISHWND tools, else its window.
std::vector<HWND> ToolWindows(HWND tip)
{
    std::vector<HWND> windows;
    // cbSize must be set before each TTM_ENUMTOOLSW call. With TTF_IDISHWND set, uId holds the
    // tool window's handle; otherwise hwnd is the window that contains the tool.
    const LRESULT count = ::SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        TOOLINFOW info{};
        info.cbSize = sizeof(info);
        if (::SendMessageW(tip, TTM_ENUMTOOLSW, WPARAM(i), reinterpret_cast<LPARAM>(&info)))
            windows.push_back((info.uFlags & TTF_IDISHWND) != 0 ? reinterpret_cast<HWND>(info.uId) : info.hwnd);
    }
    return windows;
}

bool Has(const std::vector<HWND>& windows, HWND window)
{
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

// The step texts in list order. Index 5, the step the tests choose, is Crop.
const std::vector<std::u16string> kEnglishSteps = {u"Add...", u"Resize",    u"Rotate", u"Filter", u"Watermark",
                                                   u"Crop",   u"Rename",    u"Output", u"Convert"};
const std::vector<std::u16string> kKoreanSteps = {u"파일 추가...", u"크기 조정", u"회전", u"필터",   u"워터마크",
                                                  u"자르기",      u"이름 바꾸기", u"출력", u"변환"};

}  // namespace

TEST(AppWizard, StartShowsTheMenuBarAndTheFirstPageInPlace)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    // Each flag starts at the opposite of its expected value, so a step that never runs fails the
    // checks.
    bool hiddenBefore = false, introAfter = true, menuBarAfter = false, wizardAfter = false;
    std::vector<int32_t> pagesShown, stepsSelected;
    RECT client{}, menuBarPlace{}, wizardPlace{}, pagePlace{};
    int32_t pageCount = 0;
    std::u16string title, description;
    int32_t iconWidth = 0, iconHeight = 0;
    std::vector<HWND> tools;
    HWND stepList = nullptr, open = nullptr, save = nullptr, reset = nullptr, home = nullptr;
    // RunProgram runs each step with the main frame and returns the program's exit code, which
    // must be 0.
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
                                        hiddenBefore = !Visible(frame.GetMenuBar()) && !Visible(frame.GetPages());
                                        Start(frame);
                                        introAfter = Visible(frame.GetIntro());
                                        menuBarAfter = Visible(frame.GetMenuBar());
                                        wizardAfter = Visible(frame.GetPages());
                                        cPageContainer& pages = frame.GetPages();
                                        pagesShown = VisiblePages(pages);
                                        stepsSelected = SelectedSteps(frame.GetMenuBar());
                                        ::GetClientRect(frame.GetHandle(), &client);
                                        menuBarPlace = PlaceOf(frame.GetMenuBar().GetHandle());
                                        wizardPlace = PlaceOf(pages.GetHandle());
                                        pageCount = pages.GetPageCount();
                                        // Page 0 is present because the page count equals
                                        // kPageTableRows, which is checked below.
                                        cPage* first = pages.GetPage(0);
                                        pagePlace = PlaceOf(first->GetHandle());
                                        title = first->title.GetText();
                                        description = first->description.GetText();
                                        iconWidth = first->icon.GetWidth();
                                        iconHeight = first->icon.GetHeight();
                                        cMenuBar& menuBar = frame.GetMenuBar();
                                        tools = ToolWindows(frame.toolTip.GetHandle());
                                        stepList = menuBar.GetStepList().GetHandle();
                                        open = menuBar.GetButton(ID_BATCH_FILE_OPEN)->GetHandle();
                                        save = menuBar.GetButton(ID_BATCH_FILE_SAVE)->GetHandle();
                                        reset = menuBar.GetButton(ID_BATCH_RESET)->GetHandle();
                                        home = menuBar.GetButton(kHomeId)->GetHandle();
                                    }});
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(hiddenBefore);
    EXPECT_FALSE(introAfter);
    EXPECT_TRUE(menuBarAfter);
    EXPECT_TRUE(wizardAfter);
    EXPECT_EQ(pageCount, kPageTableRows);
    EXPECT_EQ(pagesShown, std::vector<int32_t>{0});
    EXPECT_EQ(stepsSelected, std::vector<int32_t>{0});
    // The wizard's right edge is computed from the client width and the menu bar width of 160, and
    // the page layout depends on it.
    const int32_t edge = MainPageRightEdge(client.right, 160, 200);
    EXPECT_EQ(menuBarPlace.left, 0);
    EXPECT_EQ(menuBarPlace.top, 0);
    EXPECT_EQ(menuBarPlace.right, 160);
    EXPECT_EQ(menuBarPlace.bottom, client.bottom);
    EXPECT_EQ(wizardPlace.left, 160);
    EXPECT_EQ(wizardPlace.top, 0);
    EXPECT_EQ(wizardPlace.right, edge);
    EXPECT_EQ(wizardPlace.bottom, client.bottom);
    // The page fills the wizard above the control panel (gap 10, control height of the skin).
    const cAppSettings defaults;
    EXPECT_EQ(pagePlace.left, 0);
    // The page's place is in the wizard's coordinates, so its right edge equals the wizard's
    // width, edge - 160.
    EXPECT_EQ(pagePlace.right, edge - 160);
    // The page must end above the client bottom minus two gaps, which leaves room for the control
    // panel under it.
    EXPECT_LT(pagePlace.bottom, client.bottom - 2 * defaults.gap);
    EXPECT_EQ(title, u"Choose files");
    EXPECT_EQ(description, u"Please set the description of this page.");
    EXPECT_EQ(iconWidth, 80);
    EXPECT_EQ(iconHeight, 80);
    // The menu bar's tooltips: the step list, and the job-file buttons by their texts; home has none.
    EXPECT_TRUE(Has(tools, stepList));
    EXPECT_TRUE(Has(tools, open));
    EXPECT_TRUE(Has(tools, save));
    EXPECT_TRUE(Has(tools, reset));
    EXPECT_FALSE(Has(tools, home));
}

TEST(AppWizard, StepsShowTheirPagesAndHomeReversesStart)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    std::vector<int32_t> afterStep, afterAgain, afterStartAgain, stepsAfterStartAgain;
    bool introAfterHome = false, menuBarAfterHome = true, wizardAfterHome = true;
    bool menuBarAfterToggle = true, menuBarAfterSecondToggle = false;
    LONG wizardLeftWithoutMenuBar = -1;
    const int32_t code = RunProgram(
        u"/nosplash", {[&](cMainFrame& frame) {
                           Start(frame);
                           // Choosing the same step a second time must keep exactly one page
                           // shown, not hide it or show another.
                           ChooseStep(frame, 5);
                           afterStep = VisiblePages(frame.GetPages());
                           ChooseStep(frame, 5);
                           afterAgain = VisiblePages(frame.GetPages());
                           Click(frame.GetMenuBar(), frame.GetMenuBar().GetButton(kHomeId), kHomeId);
                           introAfterHome = Visible(frame.GetIntro());
                           menuBarAfterHome = Visible(frame.GetMenuBar());
                           wizardAfterHome = Visible(frame.GetPages());
                           // After Home, Start shows the page that was left (5), not the first
                           // one, and the step list still marks it.
                           Start(frame);
                           afterStartAgain = VisiblePages(frame.GetPages());
                           stepsAfterStartAgain = SelectedSteps(frame.GetMenuBar());
                           // The wizard's show-menu command hides the menu bar; the wizard keeps its place.
                           Click(frame.GetPages(), nullptr, ID_SHOW_MENU);
                           menuBarAfterToggle = Visible(frame.GetMenuBar());
                           // The wizard's left stays at 160 while the menu bar is hidden.
                           wizardLeftWithoutMenuBar = PlaceOf(frame.GetPages().GetHandle()).left;
                           // A second show-menu command brings the menu bar back.
                           Click(frame.GetPages(), nullptr, ID_SHOW_MENU);
                           menuBarAfterSecondToggle = Visible(frame.GetMenuBar());
                       }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(afterStep, std::vector<int32_t>{5});
    EXPECT_EQ(afterAgain, std::vector<int32_t>{5});
    EXPECT_TRUE(introAfterHome);
    EXPECT_FALSE(menuBarAfterHome);
    EXPECT_FALSE(wizardAfterHome);
    EXPECT_EQ(afterStartAgain, std::vector<int32_t>{5});
    EXPECT_EQ(stepsAfterStartAgain, std::vector<int32_t>{5});
    EXPECT_FALSE(menuBarAfterToggle);
    EXPECT_EQ(wizardLeftWithoutMenuBar, 160);
    EXPECT_TRUE(menuBarAfterSecondToggle);
}

TEST(AppWizard, PreviousAndNextThroughTheHiddenControlPanel)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    struct cMove {
        int32_t command;  // 0: choose the last step in the menu bar
        int32_t page;
        bool previousEnabled, nextEnabled;
    };
    // Each move is applied in order to the page the move before it left, so the expected page
    // follows from the whole sequence up to it.
    const cMove moves[] = {
        {ID_PREVIOUS_BUTTON, 0, false, true},  // at the first page: stays
        {ID_NEXT_BUTTON, 1, true, true},
        {ID_NEXT_BUTTON, 2, true, true},
        {ID_PREVIOUS_BUTTON, 1, true, true},
        {0, 8, true, true},                    // the menu bar's choice leaves the buttons as they were
        {ID_NEXT_BUTTON, 8, true, false},      // at the last page: stays
        {ID_PREVIOUS_BUTTON, 7, true, true},
    };
    struct cSeen {
        std::vector<int32_t> pages, steps;
        bool previousEnabled, nextEnabled;
    };
    std::vector<cSeen> seen;
    bool buttonsHidden = false;
    std::vector<int32_t> stepsBefore, stepsAfterPastTheEnd;
    const int32_t code = RunProgram(
        u"/nosplash", {[&](cMainFrame& frame) {
                           Start(frame);
                           cPageContainer::cControlPanel& panel = frame.GetPages().GetControlPanel();
                           // The Previous and Next buttons are hidden, yet commands sent to the
                           // panel still move the pages, as the moves show.
                           buttonsHidden = !Visible(panel.GetPreviousButton()) && !Visible(panel.GetNextButton());
                           for (const cMove& move : moves) {
                               if (move.command == 0)
                                   ChooseStep(frame, 8);
                               else
                                   Click(panel, nullptr, move.command);
                               // After each move, records the shown pages, the selected steps and
                               // whether each button is enabled.
                               seen.push_back({VisiblePages(frame.GetPages()), SelectedSteps(frame.GetMenuBar()),
                                               ::IsWindowEnabled(panel.GetPreviousButton().GetHandle()) != 0,
                                               ::IsWindowEnabled(panel.GetNextButton().GetHandle()) != 0});
                           }
                           stepsBefore = SelectedSteps(frame.GetMenuBar());
                           // One past the last page: the step selection must stay as it was rather
                           // than move or clear.
                           frame.GetPages().OnPageShown(kPageTableRows);
                           stepsAfterPastTheEnd = SelectedSteps(frame.GetMenuBar());
                       }});
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(buttonsHidden);
    ASSERT_EQ(seen.size(), std::size(moves));
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].pages, std::vector<int32_t>{moves[i].page});
        // Previous and Next mark the shown page's step; so does the menu bar's own choice.
        EXPECT_EQ(seen[i].steps, std::vector<int32_t>{moves[i].page});
        // Enable states are checked only after Previous or Next; the row for the menu bar's choice
        // is skipped.
        if (moves[i].command != 0) {
            EXPECT_EQ(seen[i].previousEnabled, moves[i].previousEnabled);
            EXPECT_EQ(seen[i].nextEnabled, moves[i].nextEnabled);
        }
    }
    EXPECT_EQ(stepsAfterPastTheEnd, stepsBefore);
}

TEST(AppWizard, JobFileButtonsReachTheFileDialogsAndResetGivesANewJob)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    std::vector<std::u16string> dialogs;
    // The hook gets the dialog's record and whether it is an open dialog, and logs the kind
    // together with the default extension.
    Window::cFileDialog::SetResultHook([&](OPENFILENAMEW& record, bool open) {
        dialogs.push_back((open ? u"open " : u"save ") +
                          std::u16string(reinterpret_cast<const char16_t*>(record.lpstrDefExt)));
        return false;
    });
    std::vector<std::u16string> afterOpen;
    int32_t quality = 0, settingsQuality = 0, width = 0, filters = -1, objects = -1;
    const int32_t code = RunProgram(
        u"/nosplash",
        {[&](cMainFrame& frame) {
             Start(frame);
             // Posted, so the open dialog runs after this step returns; the next step sees that
             // dialog alone.
             Click(frame.GetMenuBar(), frame.GetMenuBar().GetButton(ID_BATCH_FILE_OPEN), ID_BATCH_FILE_OPEN, true);
         },
         [&](cMainFrame& frame) {
             afterOpen = dialogs;
             Click(frame.GetMenuBar(), frame.GetMenuBar().GetButton(ID_BATCH_FILE_SAVE), ID_BATCH_FILE_SAVE, true);
         },
         [&](cMainFrame& frame) {
             // The job's quality, width and filters, one watermark group and the stored quality
             // are all changed, so that each of them shows whether Reset restores it: quality 95,
             // width 800, no filters, no objects.
             cBatchSettings& job = frame.GetJob();
             job.jpegQuality = 50;
             job.width = 123;
             job.InsertFilterById(0, 19);
             frame.GetWatermark().GetRoot().InsertChild(-1, new Quorvane::cQVGroup);
             GetKWApp()->GetSettings()->jpegQuality = 50;
             Click(frame.GetMenuBar(), frame.GetMenuBar().GetButton(ID_BATCH_RESET), ID_BATCH_RESET);
             quality = job.jpegQuality;
             width = job.width;
             filters = int32_t(job.filters.size());
             objects = frame.GetWatermark().GetRoot().GetChildCount();
             settingsQuality = GetKWApp()->GetSettings()->jpegQuality;
         }});
    // Cleared once the program has run, because the hook captures this test's local dialogs by
    // reference.
    Window::cFileDialog::SetResultHook(nullptr);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(afterOpen, std::vector<std::u16string>{u"open qvbp"});
    EXPECT_EQ(dialogs, (std::vector<std::u16string>{u"open qvbp", u"save qvbp"}));
    EXPECT_EQ(quality, 95);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(filters, 0);
    EXPECT_EQ(objects, 0);
    EXPECT_EQ(settingsQuality, 95);
}

TEST(AppWizard, LanguageChangeRetranslatesTheStepsAndKeepsTheSelectedOne)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    std::vector<std::u16string> english, korean, buttonsBefore, buttonsAfter;
    std::vector<int32_t> selectedAfter, pagesAfter;
    // The menu bar's buttons whose texts are compared across the language change, in this order;
    // index 1 is home and index 2 is open.
    const int32_t ids[] = {ID_SHOW_MENU, kHomeId, ID_BATCH_FILE_OPEN, ID_BATCH_FILE_SAVE, ID_BATCH_RESET};
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
                                        cMenuBar& menuBar = frame.GetMenuBar();
                                        Start(frame);
                                        ChooseStep(frame, 5);
                                        english = StepTexts(menuBar);
                                        for (int32_t id : ids)
                                            buttonsBefore.push_back(WindowText(menuBar.GetButton(id)->GetHandle()));
                                        // Switches the program's language to Korean; the menu bar
                                        // is then retranslated explicitly.
                                        GetKWApp()->SelectLanguage(false, u"한국어");
                                        menuBar.Retranslate();
                                        korean = StepTexts(menuBar);
                                        for (int32_t id : ids)
                                            buttonsAfter.push_back(WindowText(menuBar.GetButton(id)->GetHandle()));
                                        selectedAfter = SelectedSteps(menuBar);
                                        pagesAfter = VisiblePages(frame.GetPages());
                                    }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(english, kEnglishSteps);
    EXPECT_EQ(korean, kKoreanSteps);
    EXPECT_EQ(selectedAfter, std::vector<int32_t>{5});
    EXPECT_EQ(pagesAfter, std::vector<int32_t>{5});
    // Retranslation changes only the step rows: the buttons' texts read the same before and after.
    EXPECT_EQ(buttonsAfter, buttonsBefore);
    ASSERT_EQ(buttonsBefore.size(), 5u);
    EXPECT_EQ(buttonsBefore[2], u"Open a job file");
    EXPECT_EQ(buttonsBefore[1], u"");  // the home button has no text
}

TEST(AppWizard, RowWithoutATemplateLeavesNoPageAndTheNextRowIsAdded)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    bool missing = true, next = false;
    int32_t before = 0, afterMissing = 0, afterNext = 0, childrenBefore = 0, childrenAfterMissing = 0;
    // Counts the direct child windows by walking from the first child through the next siblings,
    // to show that a failed AddPage leaves no window behind.
    const auto countChildren = [](HWND parent) {
        int32_t n = 0;
        for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
            ++n;
        return n;
    };
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
                                        cPageContainer& pages = frame.GetPages();
                                        before = pages.GetPageCount();
                                        childrenBefore = countChildren(pages.GetHandle());
                                        // Dialog id 4242 has no page table row and no template, so
                                        // AddPage returns false and neither the page count nor the
                                        // child windows change.
                                        missing = pages.AddPage({4242, IDS_RESIZE, 0, 1}, &frame.GetJob());
                                        afterMissing = pages.GetPageCount();
                                        childrenAfterMissing = countChildren(pages.GetHandle());
                                        // A row already added at startup is added again, and the
                                        // count grows by one, so AddPage accepts a duplicate row.
                                        next = pages.AddPage(kPageTable[1], &frame.GetJob());
                                        afterNext = pages.GetPageCount();
                                    }});
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(missing);
    EXPECT_EQ(afterMissing, before);
    EXPECT_EQ(childrenAfterMissing, childrenBefore);
    EXPECT_TRUE(next);
    EXPECT_EQ(afterNext, before + 1);
}

TEST(AppWizard, ProbesOfTheMenuBarWizardAndPanels)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    uint32_t face = 0, shadow = 0, menuBarBack = 0, menuBarLine = 0, menuBarBelowLine = 0, wizardBack = 0;
    uint32_t panelTop = 0, panelBelow = 0, titleTop = 0;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
                                        Start(frame);
                                        // The distinct palette gives each colour role its own
                                        // value; face and shadow are checked to differ, so the
                                        // probes can tell them apart.
                                        const UiTest::cDistinctPalette palette = UiTest::UseDistinctPalette();
                                        face = palette.Colors()[Skin::cColorSet::Face];
                                        shadow = palette.Colors()[Skin::cColorSet::Shadow];
                                        const Painter::cPicture menuBar =
                                            UiTest::RenderClient(frame.GetMenuBar().GetHandle());
                                        const cAppSettings& settings = CurrentSettings();
                                        // The separator line's y is computed from the rendered
                                        // size and the current settings, the same inputs the menu
                                        // bar's layout uses.
                                        const int32_t line = ComputeMenuBarLayout(menuBar.GetWidth(),
                                                                                  menuBar.GetHeight(), settings.gap,
                                                                                  settings.controlHeight)
                                                                 .lineY;
                                        menuBarBack = PixelAt(menuBar, 2, 2);
                                        // The probes at x = 80 sit on the line and on the row just
                                        // below it, so a line one pixel off fails.
                                        menuBarLine = PixelAt(menuBar, 80, line);
                                        menuBarBelowLine = PixelAt(menuBar, 80, line + 1);
                                        wizardBack = PixelAt(UiTest::RenderClient(frame.GetPages().GetHandle()), 5, 5);
                                        const Painter::cPicture panel =
                                            UiTest::RenderClient(frame.GetPages().GetControlPanel().GetHandle());
                                        // The control panel's top row is a shadow line and the row
                                        // under it is face.
                                        panelTop = PixelAt(panel, 50, 0);
                                        panelBelow = PixelAt(panel, 50, 1);
                                        titleTop = PixelAt(
                                            UiTest::RenderClient(frame.GetPages().GetTitlePanel().GetHandle()), 50, 0);
                                    }});
    EXPECT_EQ(code, 0);
    EXPECT_NE(face, shadow);
    EXPECT_EQ(menuBarBack, face);
    EXPECT_EQ(menuBarLine, shadow);
    EXPECT_EQ(menuBarBelowLine, face);
    EXPECT_EQ(wizardBack, face);
    EXPECT_EQ(panelTop, shadow);
    EXPECT_EQ(panelBelow, face);
    // The title panel's top row is compared with a fixed colour, not with the palette.
    EXPECT_EQ(titleTop, 0xFF3F5B87u);
}

namespace {

// The menu bar and the whole window after Start with the step Crop chosen, in the saved language.
void WizardGallery(const char16_t* language, const char* suffix, const std::vector<std::u16string>& steps)
{
    // The folder is prepared with the given language saved, so the program starts in that
    // language.
    const cProgramFiles files = PrepareProgramFolder(language);
    std::vector<std::u16string> texts;
    std::vector<int32_t> shown;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
                                        Start(frame);
                                        ChooseStep(frame, 5);
                                        texts = StepTexts(frame.GetMenuBar());
                                        shown = VisiblePages(frame.GetPages());
                                        // Writes the rendered menu bar tree as a PNG named with
                                        // the language suffix.
                                        PainterTest::DumpPng(std::string("menubar-") + suffix,
                                                             UiTest::RenderTree(frame.GetMenuBar().GetHandle()));
                                        // The client area: the caption and the menu are the system's.
                                        PainterTest::DumpPng(std::string("wizard-") + suffix,
                                                             UiTest::RenderClientTree(frame.GetHandle()));
                                    }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(texts, steps);
    EXPECT_EQ(shown, std::vector<int32_t>{5});
}

}  // namespace

// The English gallery: Crop chosen, with the English step texts expected.
TEST(AppWizardGallery, English)
{
    WizardGallery(u"English", "en", kEnglishSteps);
}

// The Korean gallery: the same pictures and checks, with the Korean step texts expected.
TEST(AppWizardGallery, Korean)
{
    WizardGallery(u"한국어", "ko", kKoreanSteps);
}

}  // namespace WizardTest_win
