/*
 * Keeps a page's modified flag and mirrors it onto the Apply button of the parent option dialog;
 * without such a parent only the flag changes.
 */
#include "window/OptionPanel_win.h"

#include "window/OptionDialog_win.h"

namespace Window
{

cOptionDialog* cOptionPanel::GetOptionDialog() const
{
    return dynamic_cast<cOptionDialog*>(GetParentObject());
}

bool cOptionPanel::Apply()
{
    m_modified = false;
    if (cOptionDialog* dialog = GetOptionDialog())
        dialog->EnableApply(false);
    return true;
}

void cOptionPanel::SetModified()
{
    m_modified = true;
    if (cOptionDialog* dialog = GetOptionDialog())
        dialog->EnableApply(true);
}

}  // namespace Window
