/*
 * A function-local static gives one record, built on the first call.
 */
#include "base/ToolkitGlobals.h"

namespace Window {

cToolkitGlobals& GetToolkitGlobals()
{
    static cToolkitGlobals globals;
    return globals;
}

} // namespace Window
