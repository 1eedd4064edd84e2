#pragma once
// The wizard's last page: the run. Start (which reads "Pause" and "Resume" as the run goes), Stop, the progress
// bar and the result list, which the run control drives; after a run, the folder of a converted row can be opened.
#include <cstdint>
#include "app/BatchListView_win.h"
#include "app/Page_win.h"
#include "batch/BatchRunControl.h"
#include "window/Button_win.h"
#include "window/ProgressCtrl_win.h"

class cConvertPage : public cPage, public cBatchRunPage {
public:
    static constexpr int32_t kDialogId = 228;

    cConvertPage();
    ~cConvertPage() override;

    // Attaches the progress bar and the buttons, creates the result list, hides Stop and the open-folder button.
    bool OnInitDialog() override;
    // Start, Stop and the open-folder button.
    bool OnCommand(int32_t id, int32_t code, Window::cWindow* sender) override;
    // A new current row in the result list: the open-folder button shows only for a converted row whose output
    // folder exists.
    bool OnNotify(NMHDR* header, LRESULT* result) override;
    void RecalcLayout() override;
    // The template texts, then the Start button's text of the run's state.
    void Retranslate() override;

    // Opens the output folder of every selected converted row, in row order, each folder once.
    void OpenOutputFolders();

    // ---- The run page of the run control.
    void SetStartText(int32_t textId) override;
    void ShowStop(bool show) override;
    void SetProgressRange(int32_t maximum) override;
    void SetProgress(int32_t position) override;
    void ClearResults() override;
    void AddResultRows(const Container::cStringList& paths) override;
    void SetResult(const Container::cWideString& path, const char16_t* result,
                   const Container::cWideString& outputName) override;
    void GetInputPaths(Container::cStringList& paths) override;

    Window::cProgressCtrl& GetProgress() { return m_progress; }
    Window::cButton& GetStartButton() { return m_start; }
    Window::cButton& GetStopButton() { return m_stop; }
    Window::cButton& GetOpenFolderButton() { return m_openFolder; }
    cBatchListView& GetResultList() { return m_resultList; }

private:
    // The output folder of a result row that may be opened; empty when it has none, it was not converted, or the
    // folder does not exist as a directory now.
    Container::cWideString OpenableRowFolder(int32_t row) const;

    Window::cProgressCtrl m_progress;
    Window::cButton m_start;
    Window::cButton m_stop;
    Window::cButton m_openFolder;
    cBatchListView m_resultList;
};
