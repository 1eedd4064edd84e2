#pragma once
// The menu that tells of a newer version: a top-level popup "New version available" with the updates command.
#include <windows.h>

// Appends the popup to the menu bar unless it holds it already, titled with the text of
// IDS_NEW_VERSION_AVAILABLE, and gives the popup at position 3 (4 when the bar's first item is a bitmap: the
// system menu of a maximised child window) the updates command 1109 with the text of ID_HELP_UPDATES up to its
// first "|". The bar is not redrawn here; the popup shows at its next redraw.
void AddNewVersionMenu(HMENU menu);
