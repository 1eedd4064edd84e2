#pragma once
// The property tree (Windows builds only): a scrolling window that stacks its property panels,
// child windows listed by their flags, one below the other, each under a caption bar with an
// expander, an optional check box and the panel's text. Clicks on the expander and double clicks
// on the text fold a panel; the check box toggles its checked flag and tells the panel. The tree
// never owns its panels.

#include "window/PropertyRules.h"
#include "window/Property_win.h"
#include "window/ScrollWnd_win.h"

#include <cstdint>
#include <vector>

namespace Window
{

class cPropertyPanel;

class cPropertyTree : public cScrollWnd
{
public:
    cPropertyTree() = default;

    // The panel whose caption a client point hits, and the part, tried in window order.
    struct cHit
    {
        cPropertyPanel* panel = nullptr;
        PropertyHit part = PropertyHit::None;
    };
    cHit HitTest(int32_t x, int32_t y) const;
    // The caption parts of a listed panel, in client coordinates.
    cPropertyPanelParts GetPanelParts(const cPropertyPanel& panel) const;
    // The document size the tree's children ask for on the current client.
    cPropertyTreeExtent GetExtent() const;

    const char16_t* GetClassName() const override;
    // Takes the caption height from the skin.
    int32_t OnCreate(CREATESTRUCTW* create) override;
    // Empties the root's row list.
    void OnDestroy() override;
    void Retranslate() override;
    // The scroll window's bars, then the panels placed one below the other.
    void RecalcLayout() override;
    // The dialog keys of the tree, then each visible child's own pre-translation.
    bool PreTranslateMessage(MSG* message) override;
    // Commands 1 and 2 (Return and Escape) give the focus to the application's main window.
    bool OnCommand(int32_t id, int32_t code, cWindow* sender) override;
    // Panels as wide as the client less the margins, the document as the extent, then the layout.
    void OnSize(int32_t type, int32_t width, int32_t height) override;
    void OnVScroll(int32_t code, int32_t position, cWindow* sender) override;
    // The arrow over the tree itself; children set their own.
    bool OnSetCursor(cWindow* window, int32_t hit, int32_t message) override;
    void OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonDblClk(uint32_t keys, int32_t x, int32_t y) override;
    bool OnEraseBkgnd(GDI::cDC& dc) override;
    bool OnPaint() override;
    // The background, every listed panel's caption row, then the margins beside the captions.
    bool RenderClient(GDI::cPictureDC& target) override;

    cRootProperty root;
    // Orientation, caption height, margins, insets and spacing.
    cPropertyTreeMetrics metrics;

private:
    // The child windows in window order, without the scroll window's own bars.
    std::vector<HWND> ChildWindows() const;
    std::vector<cPropertyTreeChild> Describe(const std::vector<HWND>& windows) const;
    // A child's window rectangle in the tree's client coordinates.
    cRect ClientRectOf(HWND child) const;
    int32_t ItemHeight() const;
};

}  // namespace Window
