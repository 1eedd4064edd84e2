#pragma once
// A shape whose outline follows from a kind and the size: rectangle, ellipse, rounded
// rectangle, polygon, star or arrow.

#include "document/QVShape.h"

#include <cstdint>

namespace Quorvane
{

class cQVStockShape : public cQVShape
{
public:
    enum Kind : int32_t
    {
        kRectangle = 0,
        kEllipse = 1,
        kRoundedRectangle = 2,
        kPolygon = 3,
        kStar = 4,
        kArrow = 5,
    };
    // Polygon and star counts outside 1..kMaxCount give no outline.
    static constexpr int32_t kMaxCount = 10000;

    cQVStockShape() = default;
    ~cQVStockShape() override = default;

    cQVObject* Clone() const override;
    // The shape's resize, then Update.
    void Resize(int32_t newWidth, int32_t newHeight, int32_t oldWidth, int32_t oldHeight, int32_t quality) override;
    // One closed contour by kind; none for an unknown kind, a size that is negative or not
    // finite, a polygon or star count outside 1..kMaxCount, or corners or an inner ratio that
    // are not finite.
    void BuildGeometry() override;

    int32_t GetKind() const { return m_kind; }
    void SetKind(int32_t kind) { m_kind = kind; }
    int32_t GetCount() const { return m_count; }
    void SetCount(int32_t count) { m_count = count; }
    float GetInnerRatio() const { return m_innerRatio; }
    void SetInnerRatio(float ratio) { m_innerRatio = ratio; }
    float GetCornerX() const { return m_cornerX; }
    float GetCornerY() const { return m_cornerY; }
    void SetCorners(float x, float y)
    {
        m_cornerX = x;
        m_cornerY = y;
    }
    bool IsCornersInPercent() const { return m_cornersInPercent != 0; }
    void SetCornersInPercent(uint8_t percent) { m_cornersInPercent = percent; }

protected:
    cQVStockShape(const cQVStockShape& other) = default;

private:
    int32_t m_kind = kRectangle;
    int32_t m_count = 3;
    float m_innerRatio = 0.5f;
    float m_cornerX = 0.2f;
    float m_cornerY = 0.2f;
    uint8_t m_cornersInPercent = 1;
};

}  // namespace Quorvane
