#pragma once
// The base of the wizard's pages: a child dialog of the wizard that shows one group of the job's settings, writes
// every change straight into the job and rebuilds its controls from the job on request. The wizard fills in the
// title, description, icon and job pointer; the base keeps the metrics of the pages' layout grid.
#include <cstdint>
#include "base/WideString.h"
#include "painter/Picture.h"
#include "window/Dialog_win.h"

class cBatchSettings;

class cPage : public Window::cDialog {
public:
    cPage();
    ~cPage() override;

    // Rebuilds the page's controls from the job without writing back. reset is true only right after all pages
    // were created (and after the job was reset), when a page may apply its defaults. The base has no controls.
    virtual void RefreshFromSettings(bool reset);

    // After a change that alters the processed picture: the preview and then the crop page's view show the job
    // again (through the main window, whether or not this page is shown). The refresh runs off the user-interface
    // thread and the previews show it when it is ready, so the page never waits for it.
    void TellPreviews();
    // The same, for a drag's steps.
    void RequestPreviews();

    Container::cWideString title;
    Container::cWideString description;
    Painter::cPicture icon;
    // The layout grid: one labelled row, the space between two rows, the extra space between groups.
    int32_t rowHeight = 20;
    int32_t rowSpacing = 5;
    int32_t groupSpacing = 20;
    // The system's vertical scroll-bar width: room beside a number box for its spin button.
    int32_t scrollBarWidth = 0;
    // The main window's job; set by the wizard before the window is created, never owned.
    cBatchSettings* job = nullptr;
};
