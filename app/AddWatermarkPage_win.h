#pragma once
// The wizard's watermark page (template 187): one picture layer of the main window's watermark scene, its opacity
// and the job's anchor. The picture comes from a file dialog or a drop on the page; a placement view whose client
// stands for the canvas shows it over a grey gradient, and dragging it there moves the layer relative to the
// anchor point. Choosing a picture replaces everything in the scene; Delete empties the scene.
#include <cstdint>
#include "app/Page_win.h"
#include "base/Point.h"
#include "painter/Picture.h"
#include "window/Button_win.h"
#include "window/GroupBox_win.h"
#include "window/NumberEditBox_win.h"
#include "window/Static_win.h"

class cAnyFileDropTarget;
namespace Quorvane {
class cQVPicture;
}

class cAddWatermarkPage : public cPage {
public:
    static constexpr int32_t kDialogId = 187;
    static constexpr int32_t kOpacityBoxId = 1703;
    static constexpr int32_t kFirstRadioId = 1771;
    static constexpr int32_t kOpacityLabelId = 2243;
    static constexpr int32_t kAnchorGroupId = 2153;
    // The opacity a page shows without a layer, and the one its slider's reset button gives.
    static constexpr int32_t kDefaultOpacity = 128;

    // The placement view: the watermark picture at 1:1 over a cached gradient, with the anchor point and the
    // picture's offset from it in view pixels.
    class cWatermarkPreview : public Window::cWindow {
    public:
        cWatermarkPreview();
        ~cWatermarkPreview() override;

        // The anchored default place for the current client and picture; the view is repainted.
        void PlaceAtAnchor();
        // The anchor (any number; one outside 0..8 places like 0).
        void SetAnchor(int32_t anchor) { m_anchor = anchor; }
        int32_t GetAnchor() const { return m_anchor; }
        void SetOpacity(int32_t opacity) { m_opacity = opacity; }
        int32_t GetOpacity() const { return m_opacity; }
        Painter::cPicture& GetWatermarkPicture() { return m_watermark; }
        cPoint GetPictureOffset() const { return m_offset; }
        cPoint GetPictureTopLeft() const { return cPoint(m_left, m_top); }
        bool IsDragging() const { return m_dragging; }

        int32_t OnCreate(CREATESTRUCTW* create) override;
        void RecalcLayout() override;
        void OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
        void OnMouseMove(uint32_t keys, int32_t x, int32_t y) override;
        void OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;
        bool OnEraseBkgnd(GDI::cDC& dc) override;
        bool OnPaint() override;
        // The gradient, the picture at the view's opacity, and the frame in the skin's shadow colour.
        bool RenderClient(GDI::cPictureDC& target) override;

        cAddWatermarkPage* owner = nullptr;

    private:
        Painter::cPicture m_watermark;
        Painter::cPicture m_background;
        cPoint m_anchorPoint;
        int32_t m_left = 0;
        int32_t m_top = 0;
        cPoint m_grab;
        cPoint m_offset;
        int32_t m_opacity = 128;
        int32_t m_anchor = 4;
        bool m_dragging = false;
    };

    cAddWatermarkPage();
    ~cAddWatermarkPage() override;

    bool OnInitDialog() override;
    void OnDestroy() override;
    // The anchor radios, the layer's picture, place and opacity from the job and the scene.
    void RefreshFromSettings(bool reset) override;
    bool OnCommand(int32_t id, int32_t code, Window::cWindow* sender) override;
    // The first dropped name that is a job file or an accepted picture becomes the watermark; the rest are ignored.
    void OnDropFiles(const Container::cStringList& files, int32_t x, int32_t y) override;
    void RecalcLayout() override;

    // Loads the file; when it can be read, the scene is emptied and holds one new image layer of the picture,
    // which the view shows at its anchor. A file that cannot be read changes nothing.
    bool SetWatermarkPicture(const char16_t* path);
    // The file dialog of the choose-files page; every chosen path in turn (the last one stays).
    void ChoosePicture();
    // Empties the scene and tells the previews.
    void DeleteWatermark();
    // The layer takes the box's opacity and the position that keeps the view's offset from the canvas anchor
    // point; then the previews are told. Nothing without a layer.
    void ApplyToLayer();
    // ApplyToLayer without telling the previews; false without a layer. A drag step asks for the previews itself.
    bool PlaceLayer();
    // The first root object of the scene that is a picture but not the background; null for none.
    Quorvane::cQVPicture* FindLayer() const;

    cWatermarkPreview& GetView() { return m_view; }
    Window::cNumberEditBox& GetOpacityBox() { return m_opacity; }
    Window::cButton& GetAnchorButton(int32_t index) { return m_anchors[index]; }
    Window::cButton& GetChooseButton() { return m_choose; }
    Window::cButton& GetDeleteButton() { return m_delete; }
    cAnyFileDropTarget* GetDropTarget() const { return m_dropTarget; }

private:
    Window::cButton m_choose;
    Window::cButton m_delete;
    Window::cNumberEditBox m_opacity;
    Window::cButton m_anchors[9];
    cWatermarkPreview m_view;
    Window::cStatic m_opacityLabel;
    Window::cGroupBox m_anchorGroup;
    cAnyFileDropTarget* m_dropTarget = nullptr;
};
