#pragma once
// A control bar (Windows builds only): a child window of a frame that sits in a dock row along
// one of the frame's sides. It carries the sizes the row layout reads (its docked and minimum
// sizes, its margins, its current and least sizes), its visibility bits, and routes key
// messages and command updates to its visible child windows. A bar takes itself out of its row
// when its window is destroyed.

#include "skin/frame/ControlBarParts.h"
#include "skin/frame/DockLayout.h"
#include "window/Window_win.h"

#include <cstdint>
#include <memory>

namespace Window
{

class cFloatingFrame;
class cFrameWnd;

// A width and a height in pixels.
struct cBarSize
{
    int32_t width = 0;
    int32_t height = 0;
};

class cControlBar : public cWindow
{
public:
    // The thickness of a gripper.
    static constexpr int32_t kGripperThickness = 11;

    // Out of line: the floating frame is complete only there.
    cControlBar();
    ~cControlBar() override;

    // "ControlBar", the toolkit class with double clicks.
    const char16_t* GetClassName() const override;

    // The bar's style bits: the low word of its window style.
    uint32_t GetBarStyle() const;
    // Visible and docked: the bars that take part in their row's layout.
    bool IsShownDocked() const;

    // ---- Operations that bars replace.
    // The size the bar wants: its docked size, at least its minimum size. The arguments are
    // the space offered and which sides are fixed.
    virtual cBarSize CalcSize(int32_t availableWidth, int32_t availableHeight, bool fixedWidth, bool fixedHeight,
                              bool vertical);
    // The part of a window rectangle (of the bar's size, at 0, 0) left for the bar's content:
    // without its caption strip or gripper and without its four inner margins.
    virtual void AdjustClientRect(cRect& rect) const;
    // True while the bar sits in its floating frame.
    virtual bool IsFloating() const;
    // Windows hosted in the bar (tool windows) send their commands to the frame that holds it.
    cWindow* GetCommandTarget() const override;
    // The caption strip, its buttons, the gripper and the client part (client coordinates).
    virtual cBarParts GetParts() const;
    // BarHit: what the point of the client area hits.
    virtual int32_t HitTest(int32_t x, int32_t y) const;
    // Moves the bar into its floating frame (made on first use) at the rectangle, or where the
    // bar is at its docked size without one, titles the frame with the bar's text and shows it.
    virtual void Float(const cRect* rect);
    // The second caption button: nothing.
    virtual void OnSecondButton();

    // ---- Sizes the row layout reads.
    // What the client adjustment removes, summed across (width) and down (height).
    cBarSize GetMargins() const;
    // The current size S: expanded, the docked size plus the margins; collapsed while no bar of
    // its row is expanded, its title's width plus three item heights along the row and nothing
    // across; otherwise collapsed, the margins along the row and the docked thickness across.
    cBarSize GetCurrentSize(bool across, bool rowHasExpanded) const;
    // The least size M: the minimum size plus the margins.
    cBarSize GetLeastSize() const;

    // ---- Routing.
    // The visible child windows in z-order; the first that takes the message ends it.
    bool PreTranslateMessage(MSG* message) override;
    // The visible child windows in z-order, wrapped common controls left out.
    bool OnUpdateCommandUI(cControlModifier& modifier) override;
    // With BarStyle::FillChild the first child window covers the client part.
    void RecalcLayout() override;
    int32_t OnCreate(CREATESTRUCTW* create) override;
    void OnSize(int32_t type, int32_t width, int32_t height) override;
    // Leaves its row before the window goes.
    void OnDestroy() override;
    // A press on a part, a drag past 20 pixels that pulls a docked bar out into its floating
    // frame, a release on the pressed button, a double click that collapses or expands.
    void OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    void OnMouseMove(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonDblClk(uint32_t keys, int32_t x, int32_t y) override;
    // The caption is active while the bar or a child has the focus; the bar hands the focus
    // on to the child that had it last.
    void OnSetFocus(cWindow* previous) override;
    void OnKillFocus(cWindow* next) override;
    void OnChildSetFocus(cWindow* child, cWindow* previous) override;
    void OnChildKillFocus(cWindow* child, cWindow* next) override;
    // Enter and Esc send the focus to the main window.
    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override;
    bool OnEraseBkgnd(GDI::cDC& dc) override;
    bool OnPaint() override;
    // Face, the caption with the title and its button and close glyphs.
    bool RenderClient(GDI::cPictureDC& target) override;

    // The four inner margins, 0 after construction.
    int32_t marginLeft = 0;
    int32_t marginTop = 0;
    int32_t marginRight = 0;
    int32_t marginBottom = 0;
    // The child that had the focus last, given it back when the bar gets the focus.
    HWND focusChild = nullptr;
    // The frame whose rows hold the bar (set when it is docked).
    cFrameWnd* frame = nullptr;
    cBarSize dockedSize{32, 32};
    cBarSize minimumSize{0, 0};
    // The last place the bar floated at (screen coordinates).
    cRect floatingRect;
    // False: the bar has shrunk to its caption.
    bool expanded = true;
    // The bar or one of its children has the focus.
    bool captionActive = false;
    // All ones for a bar created visible, else 0; a command with the bar's id flips them with
    // the frame's visibility mask.
    uint32_t visibilityBits = 0;
    int32_t gripperThickness = kGripperThickness;
    // The mouse press: its part and point, the last point, and whether it pulled the bar out.
    bool dragging = false;
    POINT pressPoint{};
    POINT lastPoint{};
    bool moved = false;
    int32_t pressedHit = BarHit::Outside;
    // The popup the bar floats in; made on first use and kept (last, so that it goes first).
    std::unique_ptr<cFloatingFrame> floatingFrame;

private:
    void SetCaptionActive(bool active);
};

}  // namespace Window
