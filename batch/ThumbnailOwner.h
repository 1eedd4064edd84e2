#pragma once
// What the thumbnail loader needs of the window that owns it: a way to tell it that results wait, and the
// checkerboard that its skin puts behind transparent pixels. The loader calls both on its own thread.

#include <cstdint>

// The checkerboard of a skin: two colours (0xAARRGGBB) and the size of one cell in pixels.
struct cThumbnailChecker
{
    uint32_t colour1 = 0;
    uint32_t colour2 = 0;
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
};

class cThumbnailOwner
{
public:
    virtual ~cThumbnailOwner() = default;

    // Posts the message to the owner's window with wParam and lParam 0.
    virtual void PostThumbnailMessage(uint32_t message) = 0;
    // The owner's checkerboard; false when the owner has no skin (then thumbnails get no checkerboard).
    virtual bool GetThumbnailChecker(cThumbnailChecker& checker) const = 0;
};
