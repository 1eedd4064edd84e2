#pragma once
// The per-channel mapping shared by the levels and curves filters.

#include "filters/RowLoops.h"
#include "painter/Picture.h"

#include <cstdint>

namespace Quorvane
{

// One record's limits, its input limits already held to 0..255, and its 256-entry table.
struct sToneRecord
{
    int32_t inputBlack;
    int32_t inputWhite;
    int32_t outputBlack;
    int32_t outputWhite;
    const int32_t* table;
};

// Holds an input limit to 0..255, so that a value between the two limits always indexes a table.
inline int32_t HoldInputLimit(int32_t limit) { return limit < 0 ? 0 : limit > 255 ? 255 : limit; }

// A value clamped to the input range (or, inside it, looked up in the table), then stretched
// from the input range onto the output range. 64-bit arithmetic: the output limits and the
// table values may be anything.
inline int64_t MapTone(const sToneRecord& record, int64_t v)
{
    if (v < record.inputBlack)
        v = record.inputBlack;
    else if (v > record.inputWhite)
        v = record.inputWhite;
    else
        v = record.table[v];
    int64_t range = int64_t(record.inputWhite) - record.inputBlack;
    if (range == 0)
        range = 1;
    return record.outputBlack + (int64_t(record.outputWhite) - record.outputBlack) * (v - record.inputBlack) / range;
}

// Builds the B, G and R tables of the whole mapping: R through record 0, G through 1, B through
// 2, each result again through record 3 (the master), then clamped.
inline void BuildChannelTables(const sToneRecord records[4], uint8_t tables[3][256])
{
    for (int32_t channel = 0; channel < 3; ++channel) {
        const sToneRecord& own = records[2 - channel];  // tables are in pixel order B, G, R
        for (int32_t v = 0; v < 256; ++v)
            tables[channel][v] = ClampByte(MapTone(records[3], MapTone(own, v)));
    }
}

// Replaces B, G and R of every pixel of row y through the three tables; A is copied.
inline void MapRowThroughChannelTables(Painter::cPicture& destination, const Painter::cPicture& source, int32_t y,
                                       const uint8_t tables[3][256])
{
    MapRowToWords(destination, source, y,
                  [tables](const uint8_t* s) { return LookUpChannels(tables[0], tables[1], tables[2], s); });
}

}  // namespace Quorvane
