// Octree colour quantizer over the codec adapter's image.
#include "picturefile/kit/OctreeQuantizer.h"

#include <algorithm>

namespace PictureFile
{

// Out-of-range arguments are clamped rather than refused: maxColours 0 gives 1 colour, and
// colourBits 12 gives 8 levels. m_colourBits is the depth at which NewNode makes leaves.
cOctreeQuantizer::cOctreeQuantizer(int32_t maxColours, int32_t colourBits)
    : m_maxColours(uint32_t(std::clamp(maxColours, 1, 256))), m_colourBits(std::clamp(colourBits, 1, 8))
{
}

// Reuses an index released by ReduceTree before growing m_nodes. A node made at depth m_colourBits
// is a leaf and is counted; a shallower node is pushed onto its level's reducible list, newest
// first.
int32_t cOctreeQuantizer::NewNode(int32_t level)
{
    int32_t node;
    if (!m_free.empty()) {
        node = m_free.back();
        m_free.pop_back();
        // A reused slot still holds its old sums and child links, so it is reset first.
        m_nodes[size_t(node)] = cNode{};
    } else {
        node = int32_t(m_nodes.size());
        m_nodes.emplace_back();
    }
    // The reference is taken only after emplace_back, because growing the vector may move every
    // node.
    cNode& created = m_nodes[size_t(node)];
    created.leaf = level == m_colourBits;
    if (created.leaf) {
        ++m_leafCount;
    } else {
        created.nextReducible = m_reducible[level];
        m_reducible[level] = node;
    }
    return node;
}

void cOctreeQuantizer::FreeNode(int32_t node)
{
    // Only the index is recorded. The node stays in m_nodes until NewNode hands it out again.
    m_free.push_back(node);
}

// Takes one bit of each channel per level, most significant first. At level 0, red 200, green 100
// and blue 130 give child index 0b101 = 5. The walk ends at the first leaf, either at depth
// m_colourBits or one folded earlier by ReduceTree, and adds the colour to that leaf's sums.
void cOctreeQuantizer::AddColour(uint8_t red, uint8_t green, uint8_t blue)
{
    if (m_root < 0)
        m_root = NewNode(0);
    int32_t node = m_root;
    for (int32_t level = 0;; ++level) {
        if (m_nodes[size_t(node)].leaf) {
            cNode& leaf = m_nodes[size_t(node)];
            ++leaf.pixelCount;
            leaf.red += red;
            leaf.green += green;
            leaf.blue += blue;
            return;
        }
        const int32_t shift = 7 - level;
        const int32_t index = (((red >> shift) & 1) << 2) | (((green >> shift) & 1) << 1) | ((blue >> shift) & 1);
        int32_t child = m_nodes[size_t(node)].children[index];
        if (child < 0) {
            // The child is looked up by index, and the parent re-indexed afterwards, because
            // NewNode may reallocate m_nodes.
            child = NewNode(level + 1);
            m_nodes[size_t(node)].children[index] = child;
        }
        node = child;
    }
}

bool cOctreeQuantizer::ReduceTree()
{
    // The deepest list is searched first, so every deeper internal node has already been folded
    // and the chosen node's children are all leaves.
    int32_t level = m_colourBits - 1;
    while (level >= 0 && m_reducible[level] < 0)
        --level;
    if (level < 0)
        return false;
    const int32_t node = m_reducible[level];
    m_reducible[level] = m_nodes[size_t(node)].nextReducible;
    cNode merged = m_nodes[size_t(node)];
    uint32_t children = 0;
    for (int32_t& child : merged.children) {
        if (child < 0)
            continue;
        const cNode& source = m_nodes[size_t(child)];
        merged.red += source.red;
        merged.green += source.green;
        merged.blue += source.blue;
        merged.pixelCount += source.pixelCount;
        FreeNode(child);
        child = -1;
        ++children;
    }
    merged.leaf = true;
    m_nodes[size_t(node)] = merged;
    // Each fold removes children leaves and adds one. Three children drop the count by 2; a single
    // child leaves it unchanged.
    m_leafCount = m_leafCount + 1 - children;
    return true;
}

// The tree is not reset, so further calls add to the same colours. 8-bit pixels are looked up in
// the palette, and indexes past the palette count give the default colour. Other pixels are read
// as blue, green, red bytes.
bool cOctreeQuantizer::ProcessImage(const cKitImage& image)
{
    if (!image.IsValid())
        return false;
    const bool indexed = image.GetBitsPerPixel() == 8;
    const cKitColour* palette = image.GetPalette();
    const uint32_t paletteCount = image.GetPaletteCount();
    for (int32_t y = 0; y < image.GetHeight(); ++y) {
        const uint8_t* row = image.GetRow(y);
        for (int32_t x = 0; x < image.GetWidth(); ++x) {
            if (indexed) {
                const cKitColour colour = row[x] < paletteCount ? palette[row[x]] : cKitColour{};
                AddColour(colour.red, colour.green, colour.blue);
            } else {
                AddColour(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
            }
            // A fold can remove no leaf (one child), so reduction repeats until the count fits or
            // no reducible node is left.
            while (m_leafCount > m_maxColours)
                if (!ReduceTree())
                    break;
        }
    }
    return true;
}

// Visits children in index order. Each leaf's average is a truncating division: a red sum of 301
// over 2 pixels gives 150. Output stops at 256 entries.
void cOctreeQuantizer::CollectColours(int32_t node, cKitColour* table, uint32_t& index) const
{
    const cNode& current = m_nodes[size_t(node)];
    if (current.leaf) {
        if (index < 256 && current.pixelCount > 0) {
            const uint64_t n = current.pixelCount;
            table[index++] = cKitColour{uint8_t(current.blue / n), uint8_t(current.green / n), uint8_t(current.red / n), 0};
        }
        return;
    }
    for (int32_t child : current.children)
        if (child >= 0)
            CollectColours(child, table, index);
}

void cOctreeQuantizer::GetColourTable(cKitColour* table) const
{
    uint32_t index = 0;
    // An empty tree writes nothing.
    if (m_root >= 0)
        CollectColours(m_root, table, index);
}

}  // namespace PictureFile
