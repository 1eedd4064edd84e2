#pragma once
// The wizard's first page: the input list of the batch, filled by the Add button's file dialog and by drops on the
// list. The row the user activates, moves to or selects becomes the job's preview source; its row is the example
// index wherever the row goes.
#include <cstdint>
#include "app/BatchListView_win.h"
#include "app/Page_win.h"
#include "base/StringList.h"
#include "document/QVPictureFileFactory.h"
#include "window/Button_win.h"

class cChooseFilesPage : public cPage {
public:
    static constexpr int32_t kDialogId = 179;

    cChooseFilesPage();
    ~cChooseFilesPage() override;

    // Attaches the template's buttons, creates the list, hides the view buttons, and gives the list its font,
    // factory and sizes.
    bool OnInitDialog() override;
    // Add and Remove; a Remove that empties the list leaves no preview source.
    bool OnCommand(int32_t id, int32_t code, Window::cWindow* sender) override;
    // Activation, a new current row or a selection change on a row with a path: that file becomes the preview
    // source.
    bool OnNotify(NMHDR* header, LRESULT* result) override;
    void RecalcLayout() override;

    // The Add dialog; the chosen files join the list, and its last row becomes the only selected one and the
    // preview source.
    void AddFiles();

    cBatchListView& GetFileList() { return m_fileList; }
    Window::cButton& GetAddButton() { return m_add; }
    Window::cButton& GetRemoveButton() { return m_remove; }
    Window::cButton& GetViewButton(int32_t index) { return m_viewButtons[index]; }

private:
    // The path becomes the job's preview source, the row its example index, and the main window shows it.
    void MakePreviewSource(const char16_t* path, int32_t index);
    // After the list's order changed: the preview source's row, where it has one, becomes the example index, and
    // the example name follows.
    void FollowSourceRow();

    cBatchListView m_fileList;
    Window::cButton m_viewButtons[4];
    Window::cButton m_add;
    Window::cButton m_remove;
    Quorvane::cQVPictureFileFactory m_factory;
};

// The open dialog for several files, owned by the owner's window, and what it chose: true on OK, with the chosen
// full paths appended to `paths` (one file, or the folder joined with each name).
bool ChooseFilesToOpen(Window::cWindow* owner, const char16_t* defaultExtension, const char16_t* filter,
                       uint32_t flags, Container::cStringList& paths);
// The choose-files page's Add dialog (default extension and filter from the language table, several files) owned by
// the main window; the watermark page chooses its picture with it too.
bool ChoosePicturesToAdd(Container::cStringList& paths);
