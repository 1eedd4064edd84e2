#pragma once
// File systems whose numbers do not identify, for tests: every number 0, or one number for every file and folder.

#include "batch/PathIdentity_p.h"

namespace BatchTest
{

inline void ZeroNumbers(const std::u16string&, PathIdentityDetail::sFileId& id)
{
    id.fileHigh = 0;
    id.file = 0;
}

inline void SharedNumber(const std::u16string&, PathIdentityDetail::sFileId& id)
{
    id.device = 1;
    id.fileHigh = 0;
    id.file = 7;
}

// Sets the seam for the scope.
class cIdSeamScope
{
public:
    explicit cIdSeamScope(PathIdentityDetail::IdSeam seam) { PathIdentityDetail::SetIdSeam(seam); }
    ~cIdSeamScope() { PathIdentityDetail::SetIdSeam(nullptr); }
    cIdSeamScope(const cIdSeamScope&) = delete;
    cIdSeamScope& operator=(const cIdSeamScope&) = delete;
};

}  // namespace BatchTest
