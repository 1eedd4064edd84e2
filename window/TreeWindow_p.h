#pragma once
// What the tree's files (window/TreeWindow_win.cpp, TreeWindowPaint_win.cpp, TreeWindowInput_win.cpp) share.

#include <cstdint>

namespace Window
{

// The mask bit of an image-wanted notification: set when sent, cleared by an owner that answered.
inline constexpr uint32_t kImageWantedMask = 2;

}  // namespace Window
