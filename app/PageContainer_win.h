#pragma once
// The wizard: a child dialog of the main window that owns the nine pages of the job, creates them from the page
// table, keeps one of them shown and refreshes them from the job. A title panel across the top and a menu button
// are made but stay hidden; the control panel across the bottom holds Previous and Next, also hidden, so that the
// visible wizard is the current page above a plain strip. The user moves between pages through the menu bar.
#include <cstdint>
#include <memory>
#include <vector>
#include "app/PageTable.h"
#include "painter/PictureList.h"
#include "window/Button_win.h"
#include "app/RenderedDialog_win.h"

class cBatchSettings;
class cPage;

class cPageContainer : public cRenderedDialog {
public:
    // The header: a dark gradient from top to bottom. It keeps the page shown last.
    class cTitlePanel : public cRenderedDialog {
    public:
        bool RenderClient(GDI::cPictureDC& target) override;

        cPage* shownPage = nullptr;
    };

    // The footer: the face colour under a shadow line, with Previous and Next, which step through the pages.
    class cControlPanel : public cRenderedDialog {
    public:
        // Creates Previous and Next with their texts, shown, then hides both.
        bool OnInitDialog() override;
        void RecalcLayout() override;
        // Previous and Next: the neighbouring page, or the first while none is current, is shown.
        bool OnCommand(int32_t id, int32_t code, Window::cWindow* sender) override;
        bool RenderClient(GDI::cPictureDC& target) override;

        Window::cButton& GetPreviousButton() { return m_previous; }
        Window::cButton& GetNextButton() { return m_next; }

    private:
        Window::cButton m_next;
        Window::cButton m_previous;
        Painter::cPictureList m_pictures;
    };

    cPageContainer();
    ~cPageContainer() override;

    // Creates the page of a table row bound to the job: its object by the row's dialog id, its window from that
    // template, its title, description and icon. False, no page left, for a dialog id outside the table or a
    // template that gives no window.
    bool AddPage(const cPageTableRow& row, cBatchSettings* job);
    // Shows the current page and hides every other; Previous is disabled on the first page, else Next on the last.
    // A page that hides hands the focus on to the current page's first control first. With refresh, the menu bar
    // marks the page's step. Returns the number of pages.
    int32_t ShowCurrentPage(bool refresh);
    // The page after (direction > 0) or before the current one; the current page itself at either end, and null
    // while none is current.
    cPage* Neighbour(int32_t direction) const;
    // Every page, in table order, rebuilds its controls from the job.
    void RefreshPages(bool reset);
    // Marks the row of the menu bar's step list that shows this page; nothing for an index past its rows.
    virtual void OnPageShown(int32_t index);

    // The current page's first control that takes the focus; null while the page is not shown or has none.
    HWND FirstControl();

    // ID_SHOW_MENU shows or hides the main window's menu bar and lays the main window out again.
    bool OnCommand(int32_t id, int32_t code, Window::cWindow* sender) override;
    // Keyboard messages go to the visible pages' dialog navigation (not those of a window outside a page's shown
    // part).
    bool PreTranslateMessage(MSG* message) override;
    // Makes both panels, loads the page icons and the menu button's pictures, makes the menu button, then hides
    // the title panel and the menu button. False: the dialog manager sets no focus.
    bool OnInitDialog() override;
    // The title panel across the top, each page above the control panel, the menu button in the bottom corner.
    void RecalcLayout() override;
    // The face colour.
    bool RenderClient(GDI::cPictureDC& target) override;

    int32_t GetPageCount() const { return static_cast<int32_t>(m_pages.size()); }
    // The page at index, or null.
    cPage* GetPage(int32_t index) const;
    // The index of the page, or -1.
    int32_t IndexOf(const cPage* page) const;
    cPage* GetCurrentPage() const { return m_currentPage; }
    void SetCurrentPage(cPage* page) { m_currentPage = page; }
    cTitlePanel& GetTitlePanel() { return m_titlePanel; }
    cControlPanel& GetControlPanel() { return m_controlPanel; }
    Window::cButton& GetMenuButton() { return m_menuButton; }
    const Painter::cPictureList& GetPageIcons() const { return m_pageIcons; }

private:
    // The page object of a table row's dialog id; null outside the table.
    static std::unique_ptr<cPage> NewPage(int32_t dialogId);
    // Where the page of that dialog id is kept for the main window to reach; null outside the table.
    cPage** PagePointer(int32_t dialogId);

    std::vector<std::unique_ptr<cPage>> m_pages;
    int32_t m_menuButtonWidth = 25;
    cTitlePanel m_titlePanel;
    Window::cButton m_menuButton;
    Painter::cPictureList m_pageIcons;
    Painter::cPictureList m_menuButtonPictures;
    cControlPanel m_controlPanel;
    cPage* m_currentPage = nullptr;
    // The pages by kind, in the order of the steps' classes.
    cPage* m_chooseFilesPage = nullptr;
    cPage* m_resizePage = nullptr;
    cPage* m_rotatePage = nullptr;
    cPage* m_filterPage = nullptr;
    cPage* m_watermarkPage = nullptr;
    cPage* m_renamePage = nullptr;
    cPage* m_outputPage = nullptr;
    cPage* m_cropPage = nullptr;
    cPage* m_convertPage = nullptr;
};
