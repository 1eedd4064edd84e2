#pragma once
// Octree colour quantizer: every pixel's colour is added to a tree of up to `colourBits` levels (one bit of red,
// green and blue per level); whenever the tree holds more leaves than the maximum, the deepest reducible node
// is folded into one leaf. Each leaf gives one colour, the average of its pixels.

#include "picturefile/kit/KitImage.h"

#include <cstdint>
#include <vector>

namespace PictureFile
{

class cOctreeQuantizer
{
public:
    // maxColours 1..256 (clamped), colourBits 1..8 (clamped).
    cOctreeQuantizer(int32_t maxColours, int32_t colourBits);

    // Adds every pixel of the bitmap (24 bits, or 8 bits through its palette). False without a bitmap.
    bool ProcessImage(const cKitImage& image);
    // Colours the tree holds (at most the maximum).
    uint32_t GetColourCount() const { return m_leafCount; }
    // Writes GetColourCount() entries into table (room for 256 entries), alpha 0.
    void GetColourTable(cKitColour* table) const;

private:
    struct cNode
    {
        bool leaf = false;
        uint32_t pixelCount = 0;
        uint64_t red = 0;
        uint64_t green = 0;
        uint64_t blue = 0;
        int32_t children[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
        int32_t nextReducible = -1;
    };

    int32_t NewNode(int32_t level);
    void FreeNode(int32_t node);
    void AddColour(uint8_t red, uint8_t green, uint8_t blue);
    bool ReduceTree();
    void CollectColours(int32_t node, cKitColour* table, uint32_t& index) const;

    uint32_t m_maxColours;
    int32_t m_colourBits;
    uint32_t m_leafCount = 0;
    int32_t m_root = -1;
    std::vector<cNode> m_nodes;
    std::vector<int32_t> m_free;
    int32_t m_reducible[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
};

}  // namespace PictureFile
