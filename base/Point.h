#pragma once

#include <cstdint>

// An integer point; also used for integer vectors and sizes (x = width, y = height).
class cPoint {
public:
    int32_t x = 0;
    int32_t y = 0;

    constexpr cPoint() = default;
    constexpr cPoint(int32_t px, int32_t py) : x(px), y(py) {}

    bool operator==(const cPoint&) const = default;

    // Length of the vector, sqrt(x^2 + y^2) in double precision, truncated toward zero.
    int32_t GetLength() const;

    // Direction of the vector in whole degrees, 0 to 360 (360 for vectors just below the
    // positive x axis); 0 for the zero vector.
    int32_t GetAngle() const;
};
