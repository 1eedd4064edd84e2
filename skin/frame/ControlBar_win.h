#pragma once
// A control bar (Windows builds only): a child window of a frame that sits in a dock row along
// one of the frame's sides. It carries the sizes the row layout reads (its docked and minimum
// sizes, its margins, its current and least sizes), its visibility bits, and routes key
// messages and command updates to its visible child windows. A bar takes itself out of its row
// when its window is destroyed.

#include "skin/frame/DockLayout.h"
#include "window/Window_win.h"

#include <cstdint>

namespace Window
{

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

    cControlBar() = default;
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
    // True while the bar sits in a floating frame of its own; docked bars never do.
    virtual bool IsFloating() const;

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
};

}  // namespace Window
