#pragma once
// The program's one top-level window: an application frame with the menu, the accelerator tables and the child
// areas it lays out itself (the start panel, the menu bar, the wizard and the preview). It owns the batch job and its watermark
// scene, opens, saves and resets job files and answers the open requests that reach it by DDE.
#include <cstdint>
#include <memory>
#include "app/ColorDialog_win.h"
#include "app/ColorRules.h"
#include "app/Intro_win.h"
#include "app/MenuBar_win.h"
#include "app/PageContainer_win.h"
#include "app/PreviewRefresher.h"
#include "app/Preview_win.h"
#include "base/WideString.h"
#include "batch/BatchRunControl.h"
#include "batch/BatchSettings.h"
#include "batch/BatchThread.h"
#include "document/QVScene.h"
#include "skin/frame/FrameWnd_win.h"
#include "skin/frame/StatusBar_win.h"
#include "window/AcceleratorList.h"
#include "window/Accelerators_win.h"
#include "window/Menu_win.h"

class cAddWatermarkPage;
class cChooseFilesPage;
class cConvertPage;
class cCropPage;
class cKWApp;
class cQVColorBox;
class cToolColorPopupDialog;

class cMainFrame : public Window::cAppFrameWnd {
public:
    cMainFrame();
    ~cMainFrame() override;

    // Registers the main window's class "Kestrawindle" with the program's icon.
    static void RegisterWindowClass();
    // Creates the main window with an all-zero rectangle and `showSplash` as its creation parameter. False when
    // the window cannot be created.
    bool CreateMainFrameWindow(bool* showSplash);
    // Copies a JPEG quality into the job and lets the output page take it up.
    void SetJpegQuality(int32_t quality);

    // Places the areas whose windows exist over the client rectangle; the wizard starts right of the menu bar
    // while the menu bar's window exists, shown or not.
    void Layout();
    void RecalcLayout() override;
    // The main window's own shortcuts first, then keyboard navigation across the areas (not for a key of a window
    // outside the shown areas), the visible areas' own filters, and the frame's accelerators and bars. The focus
    // inside the window is remembered on the way.
    bool PreTranslateMessage(MSG* message) override;
    // The window's own focus goes on to the control that had it last, while that one is still shown and enabled
    // (else to the next control of its page that can take it: Window::ReturningFocus), or else to DefaultFocus.
    void OnSetFocus(Window::cWindow* previous) override;
    // Leaving the window remembers the control that has the focus.
    void OnActivate(int32_t state, Window::cWindow* other, bool minimized) override;
    // Where the focus goes when the shown areas change or none of them holds it: the Start button while the start
    // panel shows, else the step list, else the current page's first control; null when none of them is shown.
    HWND DefaultFocus();
    // The wizard's part of it: the step list while the menu bar shows, else the current page's first control.
    HWND WizardFocus();
    // The application's commands first, then exit, open, save, options and the end of a batch run.
    bool OnCommand(int32_t id, int32_t code, Window::cWindow* sender) override;
    const char16_t* GetClassName() const override;
    int32_t OnCreate(CREATESTRUCTW* create) override;
    void OnDestroy() override;
    // Every size change, minimising included, lays the areas out again.
    void OnSize(int32_t type, int32_t width, int32_t height) override;
    bool OnPaint() override;
    // The client area in the skin's shadow colour.
    bool RenderClient(GDI::cPictureDC& target) override;
    // DDE execute text: an open request.
    bool OnDdeCommand(const Container::cWideString& command) override;
    // A close while a press of Start waits for the worker to pause takes effect once the wait is over. When the
    // process ends with the program's run, the close ends it (CloseWithProcess) unless a modal dialog disables the
    // window.
    void OnClose() override;
    // The batch worker's reports, drained on this thread.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // "[open("<path>")]": adds the path to the input list, makes the first page current and restores and shows the
    // window (the start panel keeps its visibility). False for any other text.
    bool OnOpenRequest(const Container::cWideString& command);
    // Asks for a job file and loads it.
    void OpenBatchFile();
    // Reads a job file; the job and the watermark change only when the whole file was read. The pages then show
    // the job (without their defaults), then the previews.
    bool LoadBatchFile(const Container::cWideString& path);
    // Asks for a file name and writes the job and the watermark to it.
    void SaveBatchFile();
    // The options dialog over this window; the job's JPEG quality goes into the settings before and comes back
    // from them after, and the output page shows it.
    void ShowOptionsDialog();
    // Loads the menu resource, translates it and puts it on the window.
    void BuildMenu();
    // The shared tooltip window, handed to the areas.
    void CreateToolTips();
    // The wizard's pages from the page table, bound to the job; the first is shown; the job is reset and every page
    // takes it up with its defaults.
    void CreatePages();
    // Hides the start panel and shows the wizard's areas; while none of them exists the start panel stays. A focus
    // in the start panel goes to the step list (or the page's first control) first.
    void ShowWizard();
    // The way back: shows the start panel and hides the wizard's areas; a focus in them goes to the Start button.
    void ShowStartPanel();
    // Empties the watermark and resets the job; the pages take it up with their defaults, the saved JPEG quality
    // follows the job's, then the previews show it.
    void ResetBatch();
    // The preview, then the crop page's view, show the job again, computed on this thread; nothing while neither has
    // a window. A refresh still running off this thread is dropped. Only tests compare with it; while a new source
    // is being read it is RequestPreviews.
    void RefreshPreviews();
    // Every change of what the previews show: the refresh runs on the preview refresher's thread on a snapshot of
    // the job, the watermark and the source, and both views take its result when it has arrived (a posted message);
    // while one runs, further requests only mark the previews stale. Without a source (none read nor being read), or
    // before the preview has a window, the views keep their pictures and the crop page's ranges follow its own.
    void RequestPreviews();
    // A refresh runs off this thread, or its result has not been shown yet, or the previews are stale.
    bool IsRefreshingPreviews() const { return m_previewRefresher.IsBusy(); }
    const cPreviewRefresher& GetPreviewRefresher() const { return m_previewRefresher; }
    cPreviewRefresher& GetPreviewRefresher() { return m_previewRefresher; }
    // The preview shows the source's name and the example output name (nothing while it has no window), and the
    // rename page's example shows the same name.
    void UpdatePreviewNames();
    // The picture the previews show (null: none): the path is copied and the names show it at once over empty views
    // (the crop page's view included); a refresh still running stops; the preview refresher reads the file and both
    // views take its pictures when they arrive (a file that cannot be read leaves them empty).
    void SetPreviewSource(const char16_t* path);
    // The file before (direction < 0) or after the preview source in the choose-files list becomes the source; at
    // either end, or with the source no longer listed, nothing happens.
    void StepPreviewSource(int32_t direction);
    const Container::cWideString& GetPreviewSource() const { return m_previewSource; }

    // ---- The batch run: the convert page's Start and Stop, and the end of a run (ID_BATCH_FINISHED).
    void StartOrPauseBatch();
    void StopBatch();
    void OnBatchFinished();
    cBatchRunControl& GetRunControl() { return m_runControl; }
    cBatchThread& GetBatchThread() { return m_batchThread; }
    // The first and the last page; null while they do not exist.
    cChooseFilesPage* GetChooseFilesPage() const;
    cConvertPage* GetConvertPage() const;
    // The watermark and the crop page; null while they do not exist.
    cAddWatermarkPage* GetWatermarkPage() const;
    cCropPage* GetCropPage() const;
    // The crop page's view shows the job again; nothing while the page has no window.
    void RefreshCropPreview();
    // The one routine that empties the watermark scene: every object of its root, from the last to the first, is
    // unlinked from the list that holds it and deleted.
    void DeleteWatermarkObjects();
    // Whether the splash made at creation is still on the screen.
    bool IsSplashOpen() const;

    cIntro& GetIntro() { return m_intro; }
    cMenuBar& GetMenuBar() { return m_menuBar; }
    cPageContainer& GetPages() { return m_pages; }
    cPreview& GetPreview() { return m_preview; }
    cBatchSettings& GetJob() { return m_job; }
    Quorvane::cQVScene& GetWatermark() { return m_watermark; }
    Window::cAcceleratorList& GetAcceleratorList() { return m_acceleratorList; }
    Window::cMenu* GetMenu() const { return m_menu.get(); }

    // ---- The colour choosers: the modeless colour dialog, the popup picker and the recent colours.
    // Records a colour with a non-zero alpha as the newest of the eight recent colours (the oldest falls out) and
    // refreshes the picker's read-outs and recent wells.
    void PushRecentColor(uint32_t colour);
    const cRecentColors& GetRecentColors() const { return m_recentColors; }
    cColorDialog& GetColorDialog() { return m_colorDialog; }
    cToolColorPopupDialog* GetColorPopup() const { return m_colorPopup.get(); }
    // The box whose colour the modeless colour dialog edits; its apply and cancel are passed on to it.
    void SetColorDialogBox(cQVColorBox* box) { m_colorDialogBox = box; }
    cQVColorBox* GetColorDialogBox() const { return m_colorDialogBox; }
    // A box that goes is no longer served by the dialog nor owns the picker.
    void ForgetColorBox(const cQVColorBox* box);

private:
    // Keeps the focus when it lies inside this window.
    void RememberFocus();
    // The close of a program whose process ends with it: the window leaves the screen, a running batch finishes its
    // current file, then the application saves the settings and ends the process.
    [[noreturn]] void CloseWithProcess(cKWApp& app);
    // The end of the window's work: the previews stop, a running batch's reports are dropped and the batch ends after
    // its current file.
    void EndWork();
    // Creates the modeless colour dialog and the picker, owned by this window.
    void CreateColorChoosers();
    // The modeless colour dialog's apply or cancel, passed on to the box it serves.
    bool OnColorDialogCommand(int32_t code, Window::cWindow* sender);
    // A refresh off this thread has ended: its result, unless dropped or made from another source than the
    // preview's, goes to the preview and then to the crop page's view.
    void OnPreviewRefreshed();
    // How the before and after views and the crop page's view draw now, so that the refresh makes each view's
    // picture of its own size.
    void TakeViewLooks(cPreviewRefresher::cSnapshot& snapshot);
    // The window is going: the views' pictures go to the preview refresher, which stops without being waited for
    // (it ends with the window's object). Once only.
    void StopPreviews();

    cColorDialog m_colorDialog;
    std::unique_ptr<cToolColorPopupDialog> m_colorPopup;
    cRecentColors m_recentColors{};
    cQVColorBox* m_colorDialogBox = nullptr;

    // Made and destroyed with the object; it never gets a window.
    Window::cStatusBar m_statusBar;
    Window::cAcceleratorList m_acceleratorList;
    Quorvane::cQVScene m_watermark;
    cBatchSettings m_job;
    cPreview m_preview;
    // Reads the job, the watermark and the preview's source only on this thread; stopped when the window goes,
    // closed with the object.
    cPreviewRefresher m_previewRefresher;
    std::unique_ptr<Window::cMenu> m_menu;
    cIntro m_intro;
    cMenuBar m_menuBar;
    cPageContainer m_pages;
    int32_t m_menuBarWidth = 160;
    int32_t m_previewMinWidth = 200;
    // The shortcuts translated ahead of keyboard navigation.
    Window::cAcceleratorTable m_handledShortcuts;
    HWND m_splash = nullptr;
    Container::cWideString m_previewSource;
    // The last control inside this window that had the focus; a dialog over the window gives it back.
    HWND m_lastFocus = nullptr;
    // The preview source is being read by the refresher.
    bool m_readingSource = false;
    // A close that came while a press waited for the worker to pause.
    bool m_closeAfterWait = false;
    // From the start of the window's destruction on, the worker's reports are dropped.
    bool m_destroying = false;
    // Both go before the wizard; the control goes first and ends a thread that is still there, so that the queue
    // the worker reports to outlives it.
    cBatchThread m_batchThread;
    cBatchRunControl m_runControl{m_batchThread};
};

// "<Documents>\<maker> <program>".
Container::cWideString GetDefaultBatchFolder();
