/*
 * Holds polygons through unique_ptr, so Clear and the destructor free them together with the
 * vector, and a move of the list hands them over without copying.
 */
#include "painter/PolygonList.h"

namespace Outline
{

cPolygonList::~cPolygonList()
{
    Clear();
}

cPolygon2f& cPolygonList::AddNew()
{
    m_polygons.push_back(std::make_unique<cPolygon2f>());
    return *m_polygons.back();
}

void cPolygonList::Add(std::unique_ptr<cPolygon2f> polygon)
{
    if (polygon)
        m_polygons.push_back(std::move(polygon));
}

void cPolygonList::Clear()
{
    m_polygons.clear();
}

cRectF cPolygonList::GetBounds() const
{
    if (m_polygons.empty())
        return cRectF();
    // Seeding from the first polygon means a list whose only polygon is a single point still
    // returns that point's zero-size box.
    cRectF bounds = m_polygons[0]->GetBounds();
    for (size_t i = 1; i < m_polygons.size(); ++i)
        bounds.Union(m_polygons[i]->GetBounds());
    return bounds;
}

void cPolygonList::Offset(float dx, float dy)
{
    for (auto& polygon : m_polygons) {
        for (cPointF& p : polygon->points) {
            p.x += dx;
            p.y += dy;
        }
    }
}

}  // namespace Outline
