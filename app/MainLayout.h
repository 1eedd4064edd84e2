#pragma once
// Where the main window puts its areas and the start panel its controls and picture, as functions of sizes; and
// which of the main shortcuts the main window translates before keyboard navigation sees them.
#include <cstdint>
#include <vector>
#include "base/Rect.h"
#include "window/AcceleratorList.h"

// The main window's first size: 1024 pixels wide, and as high as the window was made plus the menu line, 488 pixels
// of pages and the control strip (its height and four gaps).
struct cMainWindowSize {
    int32_t width = 0;
    int32_t height = 0;
};
cMainWindowSize ComputeMainWindowSize(int32_t createdHeight, int32_t menuHeight, int32_t controlHeight, int32_t gap);

// The main window's areas over its client rectangle. The menu bar takes the left strip when its window exists; the
// wizard runs from there to the page edge, the preview from the page edge to the right.
struct cMainLayout {
    cRect intro;
    cRect menuBar;
    cRect wizard;
    cRect preview;
};

// The page edge: min(menuBarWidth + 600, max(right - previewMinWidth, 600)).
int32_t MainPageRightEdge(int32_t right, int32_t menuBarWidth, int32_t previewMinWidth);
cMainLayout ComputeMainLayout(const cRect& client, int32_t menuBarWidth, int32_t previewMinWidth,
                              bool menuBarExists);

// The start panel's controls: the Start button below the centre, the update link at the bottom, both in one column.
struct cIntroLayout {
    cRect start;
    cRect update;
};
cIntroLayout ComputeIntroLayout(const cRect& client, int32_t buttonWidth, int32_t buttonHeight);

// The start panel's picture of that size: centred across, a quarter of its height above the centre down, never
// above the top. The version text goes into the picture's rectangle moved 110 pixels down.
struct cIntroPicturePlace {
    int32_t x = 0;
    int32_t y = 0;
    cRect versionText;
};
cIntroPicturePlace ComputeIntroPicturePlace(const cRect& client, int32_t pictureWidth, int32_t pictureHeight);

// The entries of a shortcut table whose commands the main window carries out (open, save, online manual, about,
// quick start guide, options), in table order. These are translated before keyboard navigation, which would
// otherwise take them for a focused control; the clipboard shortcuts stay with the controls.
std::vector<Window::cAcceleratorEntry> SelectHandledShortcuts(const Window::cAcceleratorEntry* table,
                                                              int32_t count);
