#pragma once
// The option dialog (Windows builds only): a modal dialog with a list of pages on the left, one
// page shown at a time on the right, and OK, Cancel and Apply. The pages are child dialogs
// (cOptionPanel) that the derived dialog owns; each list item carries its page.
//
// A derived dialog attaches the three members to the controls of its template (the list, the
// hidden placeholder whose rectangle every page takes, the Apply button) and then runs this
// class's OnInitDialog, after which it adds its pages and selects one.

#include "window/Button_win.h"
#include "window/Dialog_win.h"
#include "window/Static_win.h"
#include "window/TreeWindow_win.h"

#include <cstdint>

namespace Window
{

class cOptionPanel;

class cOptionDialog : public cDialog
{
public:
    cOptionDialog() = default;
    ~cOptionDialog() override;

    // Creates the page as a hidden child dialog from the template of that id, places it right
    // after the placeholder in the z-order and on the placeholder's rectangle, and adds a
    // top-level list item titled with the id's whole language text that carries the page. The
    // item, or null when the page's window could not be made.
    cTreeWindow::cItem* AddPage(cOptionPanel* page, int32_t dialogId);
    // Makes the page's item the list's current item without changing its selected state, then
    // shows the page.
    void SelectPage(cOptionPanel* page);
    // Shows the given page (without activating it) and hides every other one.
    void ShowPage(cOptionPanel* page);
    // The index of the first top-level item that is selected, or -1.
    int32_t GetSelectedPageIndex();
    // Applies every modified page in list order, then disables Apply.
    void ApplyAll();
    // Enables or disables the Apply button (the pages call it through SetModified and Apply).
    void EnableApply(bool enable);

    // Item titles from the language table again, then the dialog and every page (RetranslateTree).
    void Retranslate() override;

    // The Apply button with code 0 applies all modified pages.
    bool OnCommand(int32_t id, int32_t code, cWindow* sender) override;
    // A selected-changed notification from the list whose item is now selected shows its page.
    bool OnNotify(NMHDR* header, LRESULT* result) override;
    // Applies all modified pages, then ends the dialog with IDOK.
    void OnOK() override;
    // The base initialisation, then the list's styles and row sizes; Apply starts disabled and the
    // list has the focus. False: the focus is set.
    bool OnInitDialog() override;

    cTreeWindow& GetPageList() { return m_pageList; }

protected:
    cButton m_apply;
    cTreeWindow m_pageList;
    cStatic m_placeholder;

private:
    static cOptionPanel* PageOf(const cTreeWindow::cItem* item);

    // Set while Retranslate walks the window tree, which reaches this dialog again.
    bool m_retranslating = false;
};

}  // namespace Window
