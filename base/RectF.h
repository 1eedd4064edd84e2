#pragma once

// A rectangle of four 32-bit floats; empty when left = right or top = bottom.
class cRectF {
public:
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    constexpr cRectF() = default;
    constexpr cRectF(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}

    bool operator==(const cRectF&) const = default;

    bool IsEmpty() const { return left == right || top == bottom; }

    // Nothing changes when other is empty; this becomes other when this is empty;
    // otherwise the smallest rectangle holding both.
    void Union(const cRectF& other);
};
