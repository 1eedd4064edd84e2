#pragma once
// The portable parts of the application framework: the program's folders and files and the decoding of its text
// resources. Paths are built with the system's separator; no part is cut to a fixed length.

#include <cstddef>
#include <cstdint>

#include "base/WideString.h"

namespace Application {

// "<folder>\IsPortable.asl": the file whose presence beside the program selects portable mode.
Container::cWideString GetPortableMarkerPath(const char16_t* folder);
// True when "<folder>\IsPortable.asl" exists and can be opened for reading (it is closed again at once; on
// Windows it is opened shared for reading, writing and deleting).
bool HasPortableMarker(const char16_t* folder);

// "<application data>\<company>\<program>": the data folder outside portable mode.
Container::cWideString FormatDataFolder(const char16_t* applicationData, const char16_t* company,
                                        const char16_t* program);
// "<data folder>\<program>Config.asl": the settings file.
Container::cWideString FormatConfigFilePath(const char16_t* dataFolder, const char16_t* program);

// Decodes the bytes of a text resource by their byte-order mark as text files are decoded (Storage::DecodeText:
// UTF-16 in either order, UTF-8, else the ANSI code page; the mark is never part of the text). False for an
// empty resource or when the text cannot be held; `out` is then unchanged. A mark alone gives an empty text.
bool DecodeTextResource(const uint8_t* bytes, size_t size, Container::cWideString& out);

} // namespace Application
