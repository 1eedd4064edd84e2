#pragma once
// The output page's rules over plain values: the format items, what choosing one does to the job, which item a
// job's extension selects, when the JPEG quality can be edited, and the page's layout.
#include <cstdint>

#include "base/Rect.h"

class cBatchSettings;

// Item 0 keeps each input's format ("Original", a language text); items 1 to 6 are fixed extensions.
inline constexpr int32_t kOutputFormatItems = 7;
// The extension of items 1 to 6 ("png", "jpg", "bmp", "gif", "tga", "tif"); null for item 0 and outside.
const char16_t* OutputFormatText(int32_t item);

// The job after a format item was chosen: item 0 clears the change of extension, any other sets it with the
// item's text as the new extension. True when the quality box is to be enabled: for item 0 and for "jpg".
bool ChooseOutputFormat(cBatchSettings& job, int32_t item, const char16_t* itemText);

// What a refresh shows for the job's format: the item to select (-1: the selection stays, when the job's new
// extension is none of the fixed items, compared without case) and whether the quality box is enabled.
struct cOutputFormatMatch {
    int32_t item;
    bool qualityEnabled;
};
cOutputFormatMatch MatchOutputFormat(const cBatchSettings& job);

// The output page over its client width with gap g, the page grid's columns and rows 20 high.
struct cOutputPageLayout {
    cRect sameFolder;      // column 1 at g
    cRect subFolder;       // column 1 at g + 25
    cRect path;            // column 1 at g + 50
    cRect formatOptions;   // column 1 at g + 95
    cRect formatLabel;     // column 0 at g + 120
    cRect format;          // column 1 at g + 120
    cRect qualityLabel;    // column 0 at g + 145
    cRect quality;         // column 1, g + 145 to g + 165: the box, its spin button and its slider
    cRect upperCase;       // column 1 at g + 170
    cRect removeExif;      // column 1 at g + 195
    cRect subFolderEdit;   // columns 2 and 3 at g + 25 (2c + g wide)
    cRect pathEdit;        // from column 2 at g + 50, 55 narrower
    cRect choose;          // 5 right of the path edit, 50 wide
};
cOutputPageLayout ComputeOutputPageLayout(int32_t width, int32_t gap);
