// kwtool palette [--face C] [--caption C] [--selected C] [--line C]: derives the skin palette
// from the four base colours (the settings' defaults for those not given) over the default
// palette and prints the 27 entries as "<index> <Name> 0x<aarrggbb>". Colours are hex, with or
// without 0x; six digits are opaque. Exit 0; 2 for a bad argument.
#include "tools/KwTool.h"

#include "skin/ColorSet.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace KwTool
{

namespace
{

const char kPaletteUsage[] = "usage: kwtool palette [--face C] [--caption C] [--selected C] [--line C]\n";

bool ParseColour(const char* text, uint32_t& colour)
{
    std::string digits(text);
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        digits.erase(0, 2);
    if (digits.size() != 6 && digits.size() != 8)
        return false;
    uint32_t value = 0;
    for (char c : digits) {
        uint32_t d;
        if (c >= '0' && c <= '9')
            d = uint32_t(c - '0');
        else if (c >= 'a' && c <= 'f')
            d = uint32_t(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            d = uint32_t(c - 'A' + 10);
        else
            return false;
        value = value << 4 | d;
    }
    colour = digits.size() == 6 ? 0xFF000000u | value : value;
    return true;
}

}  // namespace

int RunPalette(int argc, char** argv)
{
    Skin::cBaseColors base;
    for (int i = 0; i < argc; i += 2) {
        uint32_t* target = nullptr;
        if (std::strcmp(argv[i], "--face") == 0)
            target = &base.face;
        else if (std::strcmp(argv[i], "--caption") == 0)
            target = &base.caption;
        else if (std::strcmp(argv[i], "--selected") == 0)
            target = &base.selectedBack;
        else if (std::strcmp(argv[i], "--line") == 0)
            target = &base.controlLine;
        if (target == nullptr || i + 1 >= argc || !ParseColour(argv[i + 1], *target)) {
            std::fputs(kPaletteUsage, stderr);
            return 2;
        }
    }
    Skin::cColorSet set;
    set.SetDefaults();
    set.Derive(base);
    for (int32_t i = 0; i < Skin::cColorSet::Count; ++i)
        std::printf("%d %s 0x%08x\n", i, Skin::cColorSet::NameOf(i), set[i]);
    return 0;
}

}  // namespace KwTool
