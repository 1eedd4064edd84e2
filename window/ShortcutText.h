#pragma once
// The texts of keyboard shortcuts: "Ctrl+O" after a tab in a menu item, "Open (Ctrl+O)" in a tool
// tip. Buffers are given with their capacity in characters, the terminating NUL included; every
// text is cut to fit.

#include "window/AcceleratorList.h"

#include <cstdint>

namespace Window
{

// Capacities the callers use: a menu item's shortcut, a tool tip's shortcut, a whole tool tip.
constexpr int32_t kMenuShortcutCapacity = 29;
constexpr int32_t kToolTipShortcutCapacity = 30;
constexpr int32_t kToolTipTextCapacity = 80;

// The entry's shortcut text: the modifiers ("Ctrl+Shift+Alt" and the like), "+" when there is a
// modifier and a key, then the key: the character itself without kAccelVirtKey, else the key's
// name (nothing for a virtual key without one). False, buffer untouched, when capacity < 1.
bool ShortcutText(char16_t* buffer, int32_t capacity, const cAcceleratorEntry& entry);

// The tool tip of a language text "Menu text|Description|Tool tip": with two "|" the tool-tip
// field, followed by " (shortcut)" when an entry is given; with one "|" the description; without
// "|" the whole text. Written into out (kToolTipTextCapacity characters). Null text is empty.
bool ToolTipText(char16_t (&out)[kToolTipTextCapacity], const char16_t* text, const cAcceleratorEntry* entry);

}  // namespace Window
