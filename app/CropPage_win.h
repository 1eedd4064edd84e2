#pragma once
// The wizard's crop page (template 231, empty: every control is made in code): the job's crop rectangle, in pixels
// of the finished picture, as Left, Top, Width and Height rows with a Reset row, and a crop view that shows the
// preview source processed by the whole job with the rectangle over it. Dragging in the view draws, moves or resizes
// the rectangle; every step goes into the job and both previews follow (their refresh runs off the user-interface
// thread, so the rectangle follows the pointer at once).
#include <cstdint>
#include "app/CropDrag.h"
#include "app/Page_win.h"
#include "window/PictureView_win.h"
#include "window/Property_win.h"

class cCropPage : public cPage {
public:
    static constexpr int32_t kDialogId = 231;
    // The rows' number boxes, in row order Left, Top, Width, Height.
    static constexpr int32_t kBoxIds[4] = {41124, 41125, 41126, 41123};

    class cCropPreview : public Window::cPictureView {
    public:
        cCropPreview();
        ~cCropPreview() override;

        void RecalcLayout() override;
        int32_t OnCreate(CREATESTRUCTW* create) override;
        // Press: capture, the job's rectangle saved and hit; move: a drag step or the cursor of the zone under it;
        // release: the drag ends.
        void OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
        void OnMouseMove(uint32_t keys, int32_t x, int32_t y) override;
        void OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;
        // The cursor of the zone under the mouse (the arrow elsewhere), so that the class cursor does not undo it.
        bool OnSetCursor(cWindow* window, int32_t hit, int32_t message) override;

        // The job's crop rectangle in view pixels as the picture is drawn now; empty without a usable mapping.
        cRect GetCropInView() const;
        // The outline as drawn now (right and bottom lines included); empty without a crop or a usable mapping.
        cRect GetOutlineInView() const;
        bool IsDragging() const { return m_dragging; }

        cCropPage* owner = nullptr;

    protected:
        // The thirds' guide lines and the outline of the job's rectangle.
        void DrawOverlay(Painter::cPicture& back, const cRect& area) override;

    private:
        const cRect* JobCrop() const;
        // The zone of the job's rectangle under a view point (a new rectangle without a crop or a picture).
        cCropHit HitAt(int32_t x, int32_t y) const;

        bool m_dragging = false;
        cCropHit m_hit;
        cPoint m_start;
        cPoint m_last;
        bool m_moved = false;
        cRect m_saved;
    };

    cCropPage();
    ~cCropPage() override;

    // Creates the rows and the view, sets the ranges and every value to 0, then shows the job.
    bool OnInitDialog() override;
    // The four boxes from the job's crop, silently and exactly (each box's range first takes in the job's value, so
    // that a loaded job shows what it holds whichever picture the view still shows; nothing is written back); the
    // view is redrawn.
    void RefreshFromSettings(bool reset) override;
    // The same for a drag step in the view, which has drawn the step already: the boxes follow when the thread has
    // shown it (on a short timer, so that painting them does not hold up the view's pixels), and at once when the
    // drag ends. Only the boxes whose value changes are written.
    void ShowDragStep();
    // The boxes of a drag step now, if any wait.
    void ShowDragBoxes();
    bool OnTimer(UINT_PTR id, LPARAM procedure) override;
    // Reset and the four boxes write the job's crop; both also go on to the dialog base.
    bool OnCommand(int32_t id, int32_t code, Window::cWindow* sender) override;
    void RecalcLayout() override;

    // The ranges follow the picture the view shows or is to show (nothing else: the picture comes from the main
    // window's preview refresher).
    void RefreshPreview();
    // The view shows a copy of the picture; the ranges become Left 0..w, Top 0..h, Width and Height 0..max(w, h),
    // each widened to take in the job's value (a range never cuts a value the user did not change).
    void SetCropPicture(const Painter::cPicture& picture);
    // The same for a refresh's result, taken without a copy: while the page is hidden the picture waits and the view
    // takes it when the page is shown. picture then holds what the view or the wait let go of, for the caller to
    // free. Without ranges, the ranges stay as they are.
    void TakeCropPicture(Painter::cPicture& picture, bool ranges = true);
    // The same with the view's picture of its own size made for it (Window::RenderViewPicture with the view's look),
    // which waits with the picture while the page is hidden; view then holds the one let go of.
    void TakeCropPicture(Painter::cPicture& picture, Window::cViewPicture& view, bool ranges = true);
    // The picture the view shows, or the one waiting for the page to be shown.
    const Painter::cPicture& GetCropPicture() const { return m_hasPending ? m_pending : m_view.GetPicture(); }
    // Shown: the view takes a waiting picture.
    void OnShowWindow(bool show, int32_t status) override;

    Window::cNumberProperty& GetRow(int32_t index) { return m_rows[index]; }
    Window::cButtonProperty& GetResetRow() { return m_reset; }
    cCropPreview& GetView() { return m_view; }

private:
    // The ranges of a picture of that size.
    void SetRanges(int32_t width, int32_t height);
    // Each box's range: the one of the picture (or of the page's creation), widened to take in the job's value. A
    // box whose range changes has its slider's thumb placed and drawn again for it.
    void ApplyRanges();
    // Gives a picture let go of to the main window's preview refresher to free; it ends empty.
    void DiscardPicture(Painter::cPicture& picture);

    Window::cNumberProperty m_rows[4];
    // The ranges the picture gives the boxes, in row order; until a picture has come, those of the page's creation.
    struct cBounds {
        int32_t minimum;
        int32_t maximum;
        bool operator==(const cBounds&) const = default;
    };
    cBounds m_bounds[4] = {{-2000, 90000}, {-2000, 90000}, {0, 90000}, {0, 90000}};
    // The ranges the boxes hold: a new box's own until the first is applied.
    cBounds m_ranges[4] = {{INT32_MIN, INT32_MAX}, {INT32_MIN, INT32_MAX}, {INT32_MIN, INT32_MAX},
                           {INT32_MIN, INT32_MAX}};
    Window::cButtonProperty m_reset;
    cCropPreview m_view;
    // A result that came while the page was hidden, and the view's picture made for it.
    Painter::cPicture m_pending;
    Window::cViewPicture m_pendingView;
    bool m_hasPending = false;
    // A drag step's values wait for the boxes.
    bool m_boxesWait = false;
};
