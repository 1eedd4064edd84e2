#pragma once
// The start panel: the start picture with the program's version under it, the Start button that opens the wizard
// and the update link, hidden until a newer version is known. It fills the main window at start-up.
#include <cstdint>
#include "app/RenderedDialog_win.h"
#include "painter/Picture.h"
#include "window/Button_win.h"

struct cUpdateState;

class cIntro : public cRenderedDialog {
public:
    cIntro() = default;
    ~cIntro() override = default;

    // Places the Start button and the update link in one column.
    void RecalcLayout() override;
    // Start opens the wizard, the update link the updates web page.
    bool OnCommand(int32_t id, int32_t code, Window::cWindow* sender) override;
    // Paints through RenderClient; the first paint while no splash is open writes the ready line.
    bool OnPaint() override;
    // White, the start picture, and the version text below its middle.
    bool RenderClient(GDI::cPictureDC& target) override;
    // Creates both buttons (the update link hidden) and loads the start picture.
    bool OnInitDialog() override;

    // Shows the update link with the new-version text.
    void ShowUpdateNotice(cUpdateState* reply);

    Window::cButton& GetStartButton() { return m_startButton; }
    Window::cButton& GetUpdateLink() { return m_updateLink; }
    const Painter::cPicture& GetPicture() const { return m_picture; }

private:
    cUpdateState* m_updateReply = nullptr;
    int32_t m_buttonWidth = 170;
    int32_t m_buttonHeight = 50;
    Window::cButton m_startButton;
    Painter::cPicture m_picture;
    Window::cButton m_updateLink;
    bool m_readyLineWritten = false;
};
