#pragma once
// When two paths of a batch run name the same file: the one rule that the skip test (output equals input), the
// later-input test and the earlier-output test share.

#include <string>

// The key under which paths are compared: two paths name the same file when their keys are equal. On Windows,
// whose file system ignores the case of names (of ASCII letters at least) and reads '/' as '\', A-Z become a-z
// and '/' becomes '\'; elsewhere the path as it stands.
std::u16string PathIdentityKey(const char16_t* path);

// PathIdentityKey(a) == PathIdentityKey(b).
bool IsSamePath(const char16_t* a, const char16_t* b);
