#pragma once
// The colour and alpha stops of a gradient, and the colour table built from them.

#include <cstdint>
#include <vector>

namespace Painter
{

class cGradation
{
public:
    class cColorStop
    {
    public:
        uint8_t position = 0;  // 0..255
        uint32_t colour = 0;   // 0x00RRGGBB
        int32_t value = 0;     // carried with the stop; not used when building a table
    };

    class cAlphaStop
    {
    public:
        uint8_t position = 0;  // 0..255
        uint8_t alpha = 0;
    };

    // Colour stops {0, white} and {255, black}, one alpha stop {0, 255}.
    cGradation();

    // Frees both stop lists.
    void Clear();

    // Fills n entries of 0xAARRGGBB. A stop at position p sits at entry n * p / 255 (255 lies
    // past the table). Entries before the first stop take its value, entries between two
    // consecutive stops are interpolated, entries from the last stop on take its value; stops
    // in any order (equal positions too) leave no entry unwritten. Without colour stops the
    // colours are black; without alpha stops every alpha is 0. Always true.
    bool BuildTable(uint32_t* table, int32_t n) const;

    std::vector<cColorStop> colorStops;
    std::vector<cAlphaStop> alphaStops;
};

}  // namespace Painter
