/*
 * Decides whether an auto-hiding progress bar hides, shows or stays as it is after a new position.
 */
#include "window/ProgressCtrlRules.h"

namespace Window
{

ProgressVisibility ProgressAutoHide(bool autoHide, bool visible, int32_t position, int32_t minimum,
                                    int32_t maximum)
{
    if (!autoHide)
        return ProgressVisibility::Keep;
    const bool atEnd = position == minimum || position == maximum;
    if (visible && atEnd)
        return ProgressVisibility::Hide;
    // A position below the minimum never shows a hidden bar; for example, -5 with the range 0 to
    // 100 keeps it hidden.
    if (!visible && !atEnd && position > minimum)
        return ProgressVisibility::Show;
    return ProgressVisibility::Keep;
}

}  // namespace Window
