/*
 * Defines the two shortcut tables as constant arrays of 6-byte records and the list that gathers
 * them for lookups. LoadMainTable must come first because it replaces the list's contents;
 * AppendExtraTable then adds the second table behind it. Find scans the list in order, so an entry
 * of the main table wins over one in the second table for the same command. Duplicate commands are
 * allowed, and only the first one found is returned.
 */
#include "window/AcceleratorList.h"

#include "base/IdNamesIds.h"

namespace Window
{
namespace
{

// Shorthand flag sets: V for a virtual key, S for Shift, C for Control, A for Alt. Every entry in
// both tables carries kAccelVirtKey, so each key is a virtual-key code.
constexpr uint8_t kV = kAccelVirtKey;
constexpr uint8_t kVS = kAccelVirtKey | kAccelShift;
constexpr uint8_t kVC = kAccelVirtKey | kAccelControl;
constexpr uint8_t kVCS = kAccelVirtKey | kAccelControl | kAccelShift;
constexpr uint8_t kVA = kAccelVirtKey | kAccelAlt;

}  // namespace

// The array is sized by kMainAcceleratorCount, so an extra initialiser fails to compile and a
// missing one leaves a zeroed entry. Several commands appear twice, such as copy, cut, paste, zoom
// in and zoom out. For these, Find returns the earlier entry, for example Ctrl+C rather than
// Ctrl+Insert.
const cAcceleratorEntry kMainAccelerators[kMainAcceleratorCount] = {
    {kVC, 0x43, ID_EDIT_COPY},          // Ctrl+C
    {kVC, 0x2D, ID_EDIT_COPY},          // Ctrl+Insert
    {kVC, 0x58, ID_EDIT_CUT},           // Ctrl+X
    {kVS, 0x2E, ID_EDIT_CUT},           // Shift+Delete
    {kVC, 0x56, ID_EDIT_PASTE},         // Ctrl+V
    {kVS, 0x2D, ID_EDIT_PASTE},         // Shift+Insert
    {kVC, 0x30, ID_VIEW_ZOOM_100},      // Ctrl+0
    {kVCS, 0x30, ID_VIEW_ZOOM_FIT},     // Ctrl+Shift+0
    {kVC, 0x4E, ID_FILE_NEW},           // Ctrl+N
    {kVC, 0x4F, ID_FILE_OPEN},          // Ctrl+O
    {kVC, 0x53, ID_FILE_SAVE},          // Ctrl+S
    {kVC, 0x6B, ID_VIEW_ZOOM_IN},       // Ctrl+Numpad +
    {kV, 0x70, ID_ONLINE_MANUAL},       // F1
    {kVC, 0x70, ID_APP_ABOUT},          // Ctrl+F1
    {kVS, 0x70, ID_QUICK_START_GUIDE},  // Shift+F1
    {kV, 0x79, ID_TOOL_OPTION},         // F10
    {kV, 0x75, ID_NEXT_PANE},           // F6
    {kVS, 0x75, ID_PREV_PANE},          // Shift+F6
    {kVC, 0xBD, ID_VIEW_ZOOM_OUT},      // Ctrl+-
    {kVC, 0xBB, ID_VIEW_ZOOM_IN},       // Ctrl+=
    {kVA, 0x0D, ID_WINDOW_TOOL_ATTR},   // Alt+Enter
    {kVC, 0x6D, ID_VIEW_ZOOM_OUT},      // Ctrl+Numpad -
    {kVC, 0x57, ID_FILE_CLOSE},         // Ctrl+W
    {kVCS, 0x57, ID_FILE_CLOSE_ALL},    // Ctrl+Shift+W
};

// The commands of the Shift entries (each one below its tool's) have no identifier in the table.
const cAcceleratorEntry kExtraAccelerators[kExtraAcceleratorCount] = {
    {kV, 0x42, ID_TOOL_BRUSH},        {kVS, 0x42, 32955},  // B
    {kVS, 0x43, ID_TOOL_FILL_CIRCLE},                      // Shift+C
    {kV, 0x44, ID_TOOL_MEASURE},      {kVS, 0x44, 32963},  // D
    {kV, 0x48, ID_TOOL_SHAPE},        {kVS, 0x48, 32974},  // H
    {kV, 0x49, ID_TOOL_LINE},         {kVS, 0x49, 32961},  // I
    {kV, 0x4C, ID_TOOL_REGION_LASSO}, {kVS, 0x4C, 32967},  // L
    {kV, 0x4D, ID_TOOL_REGION_SHAPE}, {kVS, 0x4D, 32969},  // M
    {kV, 0x4E, ID_TOOL_ENHANCE},      {kVS, 0x4E, 32957},  // N
    {kV, 0x50, ID_TOOL_PATH},                              // P
    {kV, 0x52, ID_TOOL_RESTORE},      {kVS, 0x52, 32972},  // R
    {kV, 0xBF, ID_VIEW_ZOOM_FIT},                          // /
};

// Overwrites whatever the list held, an appended second table included. Calling it after
// AppendExtraTable drops those entries.
bool cAcceleratorList::LoadMainTable()
{
    m_entries.assign(kMainAccelerators, kMainAccelerators + kMainAcceleratorCount);
    return true;
}

// Adds to the end without checking for duplicates. A second call repeats all 19 entries, which
// Find never reaches because the first copies come earlier. Without LoadMainTable first, the list
// holds only this table.
bool cAcceleratorList::AppendExtraTable()
{
    m_entries.insert(m_entries.end(), kExtraAccelerators, kExtraAccelerators + kExtraAcceleratorCount);
    return true;
}

// A linear search, first match wins. ID_VIEW_ZOOM_FIT is in both tables, so after LoadMainTable
// and AppendExtraTable it yields Ctrl+Shift+0 rather than /.
const cAcceleratorEntry* cAcceleratorList::Find(int32_t command) const
{
    // The id is cut to the record's 16-bit field before comparing. For example, 70000 becomes 4464
    // and matches an entry whose command is 4464.
    const uint16_t wanted = static_cast<uint16_t>(command);
    for (const cAcceleratorEntry& entry : m_entries) {
        if (entry.command == wanted)
            return &entry;
    }
    // Also the result for an empty list, for example before LoadMainTable.
    return nullptr;
}

}  // namespace Window
