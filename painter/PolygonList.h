#pragma once
// An owning list of polygons: the flattened contours of a path, or the outline polygons of a
// stroke. The list deletes its polygons.

#include "base/RectF.h"
#include "painter/Polygon2f.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Outline
{

class cPolygonList
{
public:
    cPolygonList() = default;
    cPolygonList(const cPolygonList&) = delete;
    cPolygonList& operator=(const cPolygonList&) = delete;
    cPolygonList(cPolygonList&&) noexcept = default;
    cPolygonList& operator=(cPolygonList&&) noexcept = default;
    // Clear, then the storage is released.
    ~cPolygonList();

    int32_t GetCount() const { return static_cast<int32_t>(m_polygons.size()); }
    bool IsEmpty() const { return m_polygons.empty(); }
    // Index access; the index must be below GetCount.
    cPolygon2f& operator[](int32_t index) { return *m_polygons[size_t(index)]; }
    const cPolygon2f& operator[](int32_t index) const { return *m_polygons[size_t(index)]; }

    // Appends a new empty, open polygon and returns it (owned by the list).
    cPolygon2f& AddNew();
    // Appends a polygon and takes ownership of it; a null pointer is ignored.
    void Add(std::unique_ptr<cPolygon2f> polygon);

    // Deletes every polygon and empties the list; the list keeps its storage.
    void Clear();
    // The first polygon's bounds, then the union (cRectF::Union) with every further
    // polygon's bounds, where a rectangle of zero width or height counts as nothing;
    // {0, 0, 0, 0} for an empty list.
    cRectF GetBounds() const;
    // Adds (dx, dy) to every point of every polygon.
    void Offset(float dx, float dy);

private:
    std::vector<std::unique_ptr<cPolygon2f>> m_polygons;
};

}  // namespace Outline
