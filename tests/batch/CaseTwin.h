#pragma once
// A second file in one folder whose name differs from an existing file's only in case, where the system lets a test
// make one: any folder outside Windows; on Windows a folder that tells case apart. Under wine a folder of the host
// tells case apart, but wine's own calls take the new name for the existing file's: a host program moves the file.

#include <filesystem>

namespace WorkerTest
{

// Moves the file `from` to `to`, a name of the same folder that differs from an existing file's name only in case.
// False where the folder cannot hold both names (a failure is added where it should have).
bool MoveToCaseTwin(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace WorkerTest
