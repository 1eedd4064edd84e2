#include "document/TextShaper.h"

#include <atomic>

namespace Quorvane
{
namespace
{

std::atomic<cTextShaper*> g_shaper{nullptr};
// False until SetTextShaper is called: the platform's shaper serves until then.
std::atomic<bool> g_installed{false};

}  // namespace

void SetTextShaper(cTextShaper* shaper)
{
    g_shaper.store(shaper);
    g_installed.store(true);
}

cTextShaper* GetTextShaper()
{
    if (!g_installed.load())
        return GetPlatformTextShaper();
    return g_shaper.load();
}

}  // namespace Quorvane
