#pragma once
// A page of the option dialog (Windows builds only): a child dialog that remembers whether the
// user changed something that waits for Apply, and writes its values back when it is applied.

#include "window/Dialog_win.h"

namespace Window
{

class cOptionPanel : public cDialog
{
public:
    // Writes the page's values back. The base clears the modified flag and disables the owning
    // option dialog's Apply button; pages that override it call the base at the end. True when the
    // values were written.
    virtual bool Apply();

    // Marks the page changed; when the page's parent window belongs to an option dialog, that
    // dialog's Apply button is enabled.
    void SetModified();
    bool IsModified() const { return m_modified; }

protected:
    bool m_modified = false;

private:
    // The option dialog this page sits in, or null.
    class cOptionDialog* GetOptionDialog() const;
};

}  // namespace Window
