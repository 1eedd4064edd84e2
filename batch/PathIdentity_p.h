#pragma once
// The system side of cPathIdentity: what the file system says about one path.

#include "batch/PathIdentity.h"

#include <string>
#include <unordered_map>

namespace PathIdentityDetail
{

using FolderMap = std::unordered_map<std::u16string, sFolder>;

struct sMeasure
{
    // The absolute, normal form (folded to one case on Windows); empty when the path cannot be taken apart.
    std::u16string normal;
    // The last part of the normal form; empty for a root.
    std::u16string name;
    // What exists at the path; invalid when nothing does or it was not looked at.
    sFileId file;
    // The number of the folder that holds it; invalid for a root or a folder that does not exist.
    sFileId folder;
};

// Fills the measure of a non-empty path; false when the path cannot be taken apart (nothing is filled then).
// Without lookAtFile the file itself is not looked at (never opened) and measure.file stays invalid. folders, when
// given, is asked first and keeps what was learnt of folders that exist.
bool Measure(const char16_t* path, bool lookAtFile, FolderMap* folders, sMeasure& measure);
// The number of what exists at a non-empty path, alone (measure.file without the rest).
sFileId FileNumber(const char16_t* path);

// For tests: a function that sees every number the system answered (the measured path of the file or folder) and
// may change it, to stand for file systems whose numbers do not identify. Null: none.
using IdSeam = void (*)(const std::u16string& path, sFileId& id);
void SetIdSeam(IdSeam seam);
// The id as the seam, when one is set, leaves it.
void ApplyIdSeam(const std::u16string& path, sFileId& id);

}  // namespace PathIdentityDetail
