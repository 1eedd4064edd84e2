#pragma once
// The system side of cPathIdentity: what the file system says about one path.

#include <cstdint>
#include <string>

namespace PathIdentityDetail
{

// A file or folder as the file system names it: device (volume) and file number.
struct sFileId
{
    bool valid = false;
    uint64_t device = 0;
    uint64_t file = 0;
};

struct sMeasure
{
    // The absolute, normal form (folded to one case on Windows); empty when the path cannot be taken apart.
    std::u16string normal;
    // The last part of the normal form; empty for a root.
    std::u16string name;
    // The folder that holds it, as the system opens it (not folded); empty for a root.
    std::u16string folder;
    // What exists at the path.
    sFileId file;
};

// Fills the measure of a non-empty path; false when the path cannot be taken apart (nothing is filled then).
// Without lookAtFile the file itself is not opened and measure.file stays invalid.
bool Measure(const char16_t* path, bool lookAtFile, sMeasure& measure);

// What exists at a path as Measure gives it (its folder): invalid when nothing does.
sFileId IdOf(const std::u16string& path);

}  // namespace PathIdentityDetail
