#pragma once
// The window that holds one property tree with its own scroll bars (Windows builds only): a
// vertical bar at its right edge and a horizontal one, hidden, along its bottom, both handed to
// the tree.

#include "base/Rect.h"
#include "window/PropertyTree_win.h"
#include "window/ScrollBar_win.h"
#include "window/Window_win.h"

namespace Window
{

class cPropertyTreePanel : public cWindow
{
public:
    cPropertyTreePanel() = default;

    cPropertyTree& GetTree() { return m_tree; }
    cScrollBar& GetVerticalBar() { return m_vertical; }
    cScrollBar& GetHorizontalBar() { return m_horizontal; }

    const char16_t* GetClassName() const override;
    // Creates the tree over the client less the vertical bar, and the two bars.
    int32_t OnCreate(CREATESTRUCTW* create) override;
    // The tree inside the margins (at least half the client wide) and the bars.
    void OnSize(int32_t type, int32_t width, int32_t height) override;
    bool PreTranslateMessage(MSG* message) override;
    void RecalcLayout() override;

    // Left, top, right and bottom margins around the tree.
    cRect margins;

private:
    cPropertyTree m_tree;
    cScrollBar m_vertical;
    cScrollBar m_horizontal;
};

}  // namespace Window
