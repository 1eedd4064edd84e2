#include "batch/OutputFolder.h"

#include "base/Path.h"

namespace
{

// 1 for a folder, 0 for something else, -1 when nothing can be seen at the path.
int32_t FolderState(const char16_t* path)
{
    Storage::cFileStatus status;
    if (!Storage::GetFileStatus(path, status))
        return -1;
    return (status.attributes & Storage::kAttributeDirectory) != 0 ? 1 : 0;
}

}  // namespace

bool CreateOutputFolder(const char16_t* folder)
{
    if (folder == nullptr || folder[0] == 0)
        return false;
    const int32_t state = FolderState(folder);
    if (state >= 0)
        return state == 1;
    Storage::CreateDirectories(folder);
    return FolderState(folder) == 1;
}
