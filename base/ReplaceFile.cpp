#include "base/ReplaceFile.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <utility>

#include "base/ReplaceFile_p.h"

namespace Storage {

bool CreateTempFile(const char16_t* target, Container::cWideString& out)
{
    if (!target || !*target)
        return false;
    // A process-wide counter keeps names apart within the process, the process id and the clock keep them apart
    // from other processes; an existing name is skipped.
    static std::atomic<uint32_t> counter{0};
    const uint32_t seed = uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                          (FileSystem::GetProcessId() * 2654435761u);
    for (int32_t attempt = 0; attempt < 100; ++attempt) {
        Container::cWideString suffix;
        suffix.Format(u".~%x.tmp", seed + counter.fetch_add(1) * 40503u);
        Container::cWideString name(target);
        name.Append(suffix.GetBuffer());
        const int32_t result = FileSystem::CreateNewFile(name.GetBuffer());
        if (result == FileSystem::kCreated) {
            out = std::move(name);
            return true;
        }
        if (result != FileSystem::kExists)
            return false;
    }
    return false;
}

} // namespace Storage
