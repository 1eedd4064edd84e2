/*
 * A panel clears the owner of its listed rows when it dies; its check-change hook does nothing.
 */
#include "window/PropertyPanel_win.h"

#include "window/Property_win.h"

namespace Window
{

cPropertyPanel::~cPropertyPanel()
{
    for (cProperty* row : rows)
        if (row != nullptr && row->owner == this)
            row->owner = nullptr;
}

void cPropertyPanel::OnCheckChanged(bool)
{
}

}  // namespace Window
