#pragma once
// The rules of the wizard's file lists that need no window: what the Add dialog's result buffer names, which
// dropped names the input list takes, where a result row's output went and whether that folder may be opened.
#include <cstdint>
#include "base/StringList.h"
#include "base/WideString.h"

class cBatchSettings;

// The paths of an open dialog's result buffer of `chars` characters: one full path, when the character after its
// first NUL is another NUL (or the buffer ends there); otherwise a folder followed by names, each ended by a NUL,
// and the list ended by an empty name. Each name joins the folder with one '\' (none is added after a folder that
// ends in a separator, such as "C:\"). The walk ends at the empty name or at the buffer's end; a name that the
// buffer cuts off is left out. Appends to `paths`.
void ParseChosenFiles(const char16_t* buffer, int32_t chars, Container::cStringList& paths);

// Whether the input list takes a dropped name: its extension is "tqv" or one of the accepted picture extensions,
// compared without case. A folder counts as a name like any other.
bool IsAcceptedDropName(const char16_t* path);

// The folder that a result row's file was written to, by the job's current folder settings: mode 0 the input's
// own folder, mode 1 its sub-folder, mode 2 the fixed folder; the empty text for mode 2 without a fixed folder and
// for any other mode.
Container::cWideString RowOutputFolder(const char16_t* inputPath, const cBatchSettings& job);

// The folder as it may be handed to the shell: without its trailing separators (a root keeps its one), not empty,
// without the wildcards '*' and '?', and naming an existing directory. The empty text otherwise.
Container::cWideString OpenableFolder(const char16_t* folder);
