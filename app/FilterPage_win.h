#pragma once
// The filter page: the job's ordered filter list as rows of a tree with check boxes, one row per entry in the
// job's order. A row points to its entry (the job owns it) and its check mark is the entry's enabled flag. The
// user adds a filter from the Add button's popup, deletes a row, moves rows with the buttons or by dragging, and
// switches a filter on or off; every change goes into the job at once and the previews follow.
#include <cstdint>
#include <vector>

#include "app/Page_win.h"
#include "window/Button_win.h"
#include "window/TreeWindow_win.h"

class cFilterPage : public cPage {
public:
    cFilterPage();
    ~cFilterPage() override;

    // Creates the list and the four buttons, then the caption and the wrapped children. False: no focus is set.
    bool OnInitDialog() override;
    // The rows again from the job, the first row current and selected.
    void RefreshFromSettings(bool reset) override;
    // Popup commands add their filter; Add shows the popup; Delete, Move Up and Move Down act on the selection.
    bool OnCommand(int32_t id, int32_t code, Window::cWindow* sender) override;
    // The list's check marks, clicks and drops.
    bool OnNotify(NMHDR* header, LRESULT* result) override;
    void RecalcLayout() override;
    // The buttons' texts, then the rows' filter names, in the current language.
    void Retranslate() override;

    // Empties the list and adds a row for each entry of the job; row `select` becomes current, selected and
    // scrolled into view.
    void RebuildRows(int32_t select);
    // The Add button's popup menu at the button's bottom-left corner; the chosen item arrives as a command.
    void ShowAddMenu();
    // Adds a new entry of the filter right after the current row (at the top without one) and selects it.
    void InsertFilter(uint32_t filterId);
    // Deletes the first selected row and its entry; the row before it becomes current.
    void DeleteRow();
    void MoveUp();
    void MoveDown();
    // Moves the rows and their entries together to the target index (of the rows before the move).
    void MoveRows(int32_t target, const std::vector<Window::cTreeItem*>& rows);

    Window::cTreeWindow& GetList() { return m_list; }
    Window::cButton& GetAddButton() { return m_add; }

private:
    // The indexes of the selected rows, in row order.
    std::vector<int32_t> SelectedRows();
    // Moves the selected rows (indexes in row order) to the target; nothing for a target of -1.
    void MoveSelected(int32_t target, const std::vector<int32_t>& selected);
    // The index of a top-level row, or -1.
    int32_t RowIndex(const Window::cTreeItem* row);

    Window::cTreeWindow m_list;
    Window::cButton m_add;
    Window::cButton m_delete;
    Window::cButton m_moveUp;
    Window::cButton m_moveDown;
};
