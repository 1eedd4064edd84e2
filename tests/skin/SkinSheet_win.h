#pragma once
// The labelled gallery sheet is the UI harness's, one copy for every UI test program; the skin's
// galleries know it by its old name.

#include "uitest/Sheet_win.h"

namespace SkinTest
{
using UiTest::cSheet;
}  // namespace SkinTest
