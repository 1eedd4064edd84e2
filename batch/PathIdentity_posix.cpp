#include "batch/PathIdentity.h"

std::u16string PathIdentityKey(const char16_t* path)
{
    return std::u16string(path);
}
