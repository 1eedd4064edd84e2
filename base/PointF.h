#pragma once

// A point or vector of two 32-bit floats.
class cPointF {
public:
    float x = 0.0f;
    float y = 0.0f;

    constexpr cPointF() = default;
    constexpr cPointF(float px, float py) : x(px), y(py) {}

    // Scales the vector to the given length; false, vector unchanged, for the zero vector.
    bool SetLength(float length);

    // True when x or y differs (a NaN counts as different).
    bool IsDifferent(const cPointF& other) const { return x != other.x || y != other.y; }
};
