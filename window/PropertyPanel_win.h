#pragma once
// A property panel (Windows builds only): a window that a property tree stacks under a caption.
// Its flags word says whether it has a caption, is expanded, is listed in the tree, has a check
// box and is checked (the Panel* flags); its caption is its window text. The rows created on it
// keep themselves in its row list, in creation order.

#include "window/PropertyRules.h"
#include "window/Window_win.h"

#include <cstdint>
#include <vector>

namespace Window
{

class cProperty;

class cPropertyPanel : public cWindow
{
public:
    cPropertyPanel() = default;
    // The rows it still lists forget it.
    ~cPropertyPanel() override;

    // The tree calls this after the check box toggled, with the new state.
    virtual void OnCheckChanged(bool checked);

    uint32_t flags = 0;
    // Not owned.
    std::vector<cProperty*> rows;
};

}  // namespace Window
