/*
 * Pure geometry for the main window: each function takes sizes or a client rectangle and returns
 * rectangles or a point, and sums of coordinates are made in 64 bits before they are narrowed. The
 * main window and the start panel place their areas, controls and picture from these results. A
 * last helper filters a shortcut table down to the commands the main window carries out itself.
 */
#include "app/MainLayout.h"

#include "base/IdNamesIds.h"
#include "base/Narrowing.h"

#include <algorithm>

cMainWindowSize ComputeMainWindowSize(int32_t createdHeight, int32_t menuHeight, int32_t controlHeight, int32_t gap)
{
    constexpr int32_t kWidth = 1024, kPagesHeight = 488;
    cMainWindowSize size;
    size.width = kWidth;
    // The sum is made in 64 bits and then narrowed to 32 bits; created 30, menu 20, control 24 and
    // gap 5 give 30 + 20 + 488 + 24 + 20 = 582.
    size.height = SaturateToInt32(int64_t(createdHeight) + menuHeight + kPagesHeight + controlHeight + 4 * int64_t(gap));
    return size;
}

int32_t MainPageRightEdge(int32_t right, int32_t menuBarWidth, int32_t previewMinWidth)
{
    // The page edge keeps at least 600 pixels and leaves previewMinWidth to the preview where it
    // can: right 1000, menu bar 160 and preview 200 give min(760, 800) = 760; right 700 gives
    // min(760, 600) = 600.
    const int64_t leftFree = std::max<int64_t>(int64_t(right) - previewMinWidth, 600);
    return static_cast<int32_t>(std::min<int64_t>(int64_t(menuBarWidth) + 600, leftFree));
}

cMainLayout ComputeMainLayout(const cRect& client, int32_t menuBarWidth, int32_t previewMinWidth,
                              bool menuBarExists)
{
    cMainLayout layout;
    layout.intro = client;
    // The menu bar's rectangle is computed whether or not its window exists; only the wizard's
    // left edge depends on that, while the page edge does not.
    layout.menuBar = cRect(0, 0, menuBarWidth, client.bottom);
    const int32_t x0 = menuBarExists ? menuBarWidth : 0;
    const int32_t edge = MainPageRightEdge(client.right, menuBarWidth, previewMinWidth);
    layout.wizard = cRect(x0, 0, edge, client.bottom);
    layout.preview = cRect(edge, 0, client.right, client.bottom);
    return layout;
}

cIntroLayout ComputeIntroLayout(const cRect& client, int32_t buttonWidth, int32_t buttonHeight)
{
    const int32_t x = static_cast<int32_t>((int64_t(client.left) + client.right) / 2 - buttonWidth / 2);
    // The Start button sits 130 pixels below the centre; client 1024 by 700 with a 120 by 30
    // button gives x = 452 and y = 350 - 15 + 130 = 465.
    const int32_t y = static_cast<int32_t>((int64_t(client.top) + client.bottom) / 2 - buttonHeight / 2 + 130);
    cIntroLayout layout;
    layout.start = cRect(x, y, x + buttonWidth, y + buttonHeight);
    layout.update = cRect(x, client.bottom - 25, x + buttonWidth, client.bottom - 5);
    return layout;
}

cIntroPicturePlace ComputeIntroPicturePlace(const cRect& client, int32_t pictureWidth, int32_t pictureHeight)
{
    cIntroPicturePlace place;
    place.x = static_cast<int32_t>((int64_t(client.left) + client.right) / 2 - pictureWidth / 2);
    // Client 700 high and picture 200 high give y = 350 - 100 - 50 = 200; when this comes out
    // negative, the picture is put at the top instead.
    const int64_t y = (int64_t(client.top) + client.bottom) / 2 - pictureHeight / 2 - pictureHeight / 4;
    place.y = static_cast<int32_t>(std::max<int64_t>(y, 0));
    place.versionText =
        cRect(place.x, place.y + 110, place.x + pictureWidth, place.y + pictureHeight + 110);
    return place;
}

std::vector<Window::cAcceleratorEntry> SelectHandledShortcuts(const Window::cAcceleratorEntry* table,
                                                              int32_t count)
{
    static const uint16_t kHandled[] = {ID_FILE_OPEN,    ID_FILE_SAVE,         ID_ONLINE_MANUAL,
                                         ID_APP_ABOUT,    ID_QUICK_START_GUIDE, ID_TOOL_OPTION};
    std::vector<Window::cAcceleratorEntry> handled;
    for (int32_t i = 0; i < count; ++i) {
        if (std::find(std::begin(kHandled), std::end(kHandled), table[i].command) != std::end(kHandled))
            handled.push_back(table[i]);
    }
    return handled;
}
