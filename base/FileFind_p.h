#pragma once
// Name matching for folder searches on systems that do not match names themselves.

namespace Storage {

// True when `name` matches `pattern` (both NUL-terminated): ASCII letters compare without case, '*' matches any
// run of characters, '?' exactly one, and a final ".*" also matches a name without a dot ("*.*" matches "README").
bool MatchFileName(const char16_t* pattern, const char16_t* name);

} // namespace Storage
