#include "window/AcceleratorList.h"

namespace Window
{
namespace
{

constexpr uint8_t kV = kAccelVirtKey;
constexpr uint8_t kVS = kAccelVirtKey | kAccelShift;
constexpr uint8_t kVC = kAccelVirtKey | kAccelControl;
constexpr uint8_t kVCS = kAccelVirtKey | kAccelControl | kAccelShift;
constexpr uint8_t kVA = kAccelVirtKey | kAccelAlt;

}  // namespace

const cAcceleratorEntry kMainAccelerators[kMainAcceleratorCount] = {
    {kVC, 0x43, 1073},    // Ctrl+C: copy
    {kVC, 0x2D, 1073},    // Ctrl+Insert: copy
    {kVC, 0x58, 1074},    // Ctrl+X: cut
    {kVS, 0x2E, 1074},    // Shift+Delete: cut
    {kVC, 0x56, 1079},    // Ctrl+V: paste
    {kVS, 0x2D, 1079},    // Shift+Insert: paste
    {kVC, 0x30, 1262},    // Ctrl+0: zoom 100 %
    {kVCS, 0x30, 1263},   // Ctrl+Shift+0: zoom to fit
    {kVC, 0x4E, 1091},    // Ctrl+N: new
    {kVC, 0x4F, 1093},    // Ctrl+O: open
    {kVC, 0x53, 1098},    // Ctrl+S: save
    {kVC, 0x6B, 1264},    // Ctrl+Numpad +: zoom in
    {kV, 0x70, 1160},     // F1: online manual
    {kVC, 0x70, 307},     // Ctrl+F1: about
    {kVS, 0x70, 1165},    // Shift+F1: quick start guide
    {kV, 0x79, 1224},     // F10: options
    {kV, 0x75, 32923},    // F6: next pane
    {kVS, 0x75, 32927},   // Shift+F6: previous pane
    {kVC, 0xBD, 1265},    // Ctrl+-: zoom out
    {kVC, 0xBB, 1264},    // Ctrl+=: zoom in
    {kVA, 0x0D, 32989},   // Alt+Enter: tool attributes
    {kVC, 0x6D, 1265},    // Ctrl+Numpad -: zoom out
    {kVC, 0x57, 1086},    // Ctrl+W: close
    {kVCS, 0x57, 1087},   // Ctrl+Shift+W: close all
};

const cAcceleratorEntry kExtraAccelerators[kExtraAcceleratorCount] = {
    {kV, 0x42, 32956},  {kVS, 0x42, 32955},  // B: brush
    {kVS, 0x43, 32959},                      // Shift+C: filled circle
    {kV, 0x44, 32964},  {kVS, 0x44, 32963},  // D: measure
    {kV, 0x48, 32975},  {kVS, 0x48, 32974},  // H: shape
    {kV, 0x49, 32962},  {kVS, 0x49, 32961},  // I: line
    {kV, 0x4C, 32968},  {kVS, 0x4C, 32967},  // L: lasso region
    {kV, 0x4D, 32970},  {kVS, 0x4D, 32969},  // M: shape region
    {kV, 0x4E, 32958},  {kVS, 0x4E, 32957},  // N: enhance
    {kV, 0x50, 32965},                       // P: path
    {kV, 0x52, 32973},  {kVS, 0x52, 32972},  // R: restore
    {kV, 0xBF, 1263},                        // /: zoom to fit
};

bool cAcceleratorList::LoadMainTable()
{
    m_entries.assign(kMainAccelerators, kMainAccelerators + kMainAcceleratorCount);
    return true;
}

bool cAcceleratorList::AppendExtraTable()
{
    m_entries.insert(m_entries.end(), kExtraAccelerators, kExtraAccelerators + kExtraAcceleratorCount);
    return true;
}

const cAcceleratorEntry* cAcceleratorList::Find(int32_t command) const
{
    const uint16_t wanted = static_cast<uint16_t>(command);
    for (const cAcceleratorEntry& entry : m_entries) {
        if (entry.command == wanted)
            return &entry;
    }
    return nullptr;
}

}  // namespace Window
