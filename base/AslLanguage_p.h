#pragma once
// Test seam of the data-language writer.

#include <cstdint>

namespace AS::LanguageTesting {

// Makes every following save fail as a full disk would once `bytes` bytes of its file have been written; -1 (the
// default) turns it off. Only for tests of the replace-on-success save.
void SetWriteLimit(int64_t bytes);

} // namespace AS::LanguageTesting
