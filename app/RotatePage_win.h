#pragma once
// The wizard's rotate page (template 183): four quarter turns as radio buttons, the two flips, and the turn by each
// picture's Exif orientation, which disables the other six; a fixed picture explains them. Every click goes
// straight into the job; the previews follow.
#include <cstdint>
#include "app/Page_win.h"
#include "painter/Picture.h"
#include "resources/ResourceIds.h"
#include "window/Button_win.h"

class cRotatePage : public cPage {
public:
    static constexpr int32_t kTemplateId = 183;
    static constexpr int32_t kPictureId = IDB_ROTATE;
    // The buttons in member order: Normal, -90, +90, 180, flip vertical, flip horizontal, rotate by Exif.
    static constexpr int32_t kButtonCount = 7;

    cRotatePage();
    ~cRotatePage() override;

    // The flips, the job's rotation (Normal for any value outside 1..3; the job keeps it) and rotate by Exif, which
    // disables the rotations and the flips while it is on.
    void RefreshFromSettings(bool reset) override;

    bool OnInitDialog() override;
    // A click writes its field; rotate by Exif also refreshes the page. The previews hear of every click.
    bool OnCommand(int32_t id, int32_t code, Window::cWindow* sender) override;
    void RecalcLayout() override;
    bool OnEraseBkgnd(GDI::cDC& dc) override;
    bool OnPaint() override;
    // The face colour and the page picture at its place.
    bool RenderClient(GDI::cPictureDC& target) override;

    // The button at an index of member order; null outside 0..6.
    Window::cButton* GetButton(int32_t index);
    const Painter::cPicture& GetPicture() const { return m_picture; }

private:
    Window::cButton m_buttons[kButtonCount];
    Painter::cPicture m_picture;
};
