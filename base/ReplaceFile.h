#pragma once
// Replace-on-success for files: write a new file beside the target, then move it over the target only when the
// whole write succeeded, so that a failed save leaves an existing file as it was.

#include "base/WideString.h"

// <windows.h> defines ReplaceFile as a macro for its own function of that name.
#ifdef ReplaceFile
#undef ReplaceFile
#endif

namespace Storage {

// Moves the file `from` to `to`, replacing a file that exists there (the two must lie on one volume, as a file
// beside the target does). An existing target marked read-only is left alone on every system: no write permission
// for its owner, or the read-only attribute on Windows. False when the move fails or the target is read-only;
// `from` then stays where it was.
bool ReplaceFile(const char16_t* from, const char16_t* to);

// Creates a new, empty file with a unique name in the folder of `target` (the target's name followed by ".~",
// a number and ".tmp") and sets `out` to its path. False when no such file can be created (for instance a missing
// folder); `out` is then unchanged.
bool CreateTempFile(const char16_t* target, Container::cWideString& out);

// Gives the file `from` the name `to` in the same folder without replacing any other file: false, with `from` as it
// was, when another file has that name (in any case of its letters where lookups ignore case). A name that the
// system takes for the same one (another case on Windows) renames the file to that spelling.
bool RenameFile(const char16_t* from, const char16_t* to);

// Deletes a file; false when it cannot be deleted.
bool RemoveFile(const char16_t* path);

} // namespace Storage
