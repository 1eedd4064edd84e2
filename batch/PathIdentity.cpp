#include "batch/PathIdentity.h"

bool IsSamePath(const char16_t* a, const char16_t* b)
{
    return PathIdentityKey(a) == PathIdentityKey(b);
}
