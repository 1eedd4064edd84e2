#pragma once
// The program's keyboard shortcuts as data: the main table, which the frame window translates,
// and a second table that only supplies shortcut texts. cAcceleratorList holds both in one list,
// the source of the shortcut texts shown in menus and tool tips.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Window
{

// Entry flags, with the values of the Windows accelerator record.
constexpr uint8_t kAccelVirtKey = 0x01;  // key is a virtual-key code, else a character
constexpr uint8_t kAccelShift = 0x04;
constexpr uint8_t kAccelControl = 0x08;
constexpr uint8_t kAccelAlt = 0x10;

// One shortcut, laid out as the Windows accelerator record (6 bytes).
struct cAcceleratorEntry
{
    uint8_t flags;
    uint16_t key;
    uint16_t command;
};
static_assert(sizeof(cAcceleratorEntry) == 6, "an entry has the accelerator record's size");

constexpr int32_t kMainAcceleratorCount = 24;
constexpr int32_t kExtraAcceleratorCount = 19;
// The main table (translated by the frame window) and the second table (texts only).
extern const cAcceleratorEntry kMainAccelerators[kMainAcceleratorCount];
extern const cAcceleratorEntry kExtraAccelerators[kExtraAcceleratorCount];

class cAcceleratorList
{
public:
    // Replaces the list's contents by the main table. Always true.
    bool LoadMainTable();
    // Appends the second table. Always true.
    bool AppendExtraTable();
    // The first entry, in list order, whose command equals the id compared as 16-bit; null when
    // none has it.
    const cAcceleratorEntry* Find(int32_t command) const;

    int32_t GetCount() const { return static_cast<int32_t>(m_entries.size()); }
    const cAcceleratorEntry& GetAt(int32_t index) const { return m_entries[static_cast<size_t>(index)]; }

private:
    std::vector<cAcceleratorEntry> m_entries;
};

}  // namespace Window
