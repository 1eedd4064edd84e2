#pragma once
// The strip on the left of the main window: the list of the wizard's nine steps, each with its picture, and a row
// of buttons at the bottom for going back to the start panel and for the job file (open, save, reset). Choosing a
// step shows its wizard page.
#include <cstdint>
#include "app/RenderedDialog_win.h"
#include "painter/PictureList.h"
#include "window/Button_win.h"
#include "window/TreeWindow_win.h"

class cBatchSettings;

class cMenuBar : public cRenderedDialog {
public:
    cMenuBar() = default;
    ~cMenuBar() override = default;

    // The steps again in the current language, the selected one (the first when none is) selected again. The
    // buttons keep the captions they got when they were made.
    void Retranslate() override;
    // The step list above the buttons, the buttons in one row at the bottom.
    void RecalcLayout() override;
    // Open, save and reset the job; home goes back to the start panel.
    bool OnCommand(int32_t id, int32_t code, Window::cWindow* sender) override;
    // A step that became selected shows its page.
    bool OnNotify(NMHDR* header, LRESULT* result) override;
    // The face colour with a shadow line above the buttons.
    bool RenderClient(GDI::cPictureDC& target) override;
    // Makes the buttons (the show-menu button hidden) and the step list with its pictures; the first step is
    // selected. False when the list cannot be made.
    bool OnInitDialog() override;

    void SetJob(cBatchSettings* job) { m_job = job; }
    cBatchSettings* GetJob() const { return m_job; }
    Window::cTreeWindow& GetStepList() { return m_stepList; }
    // The buttons by command id (33009, 33014, 32772, 32773, 32775); null for another id.
    Window::cButton* GetButton(int32_t id);

private:
    // Adds the nine steps with their texts and pictures; the one at index `selected` is selected.
    void AddSteps(int32_t selected);

    cBatchSettings* m_job = nullptr;
    int32_t m_buttonWidth = 0;
    Window::cTreeWindow m_stepList;
    Window::cButton m_showMenuButton;
    Window::cButton m_openButton;
    Window::cButton m_saveButton;
    Window::cButton m_resetButton;
    Window::cButton m_homeButton;
    Painter::cPictureList m_stepPictures;
    Painter::cPictureList m_menuPictures;
    Painter::cPictureList m_buttonPictures;
};
