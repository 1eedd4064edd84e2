#pragma once
// The outside libraries linked into the program, each with the version its headers give, for the credits.
#include <string>
#include <vector>

namespace PictureFile {

struct cLinkedLibrary {
    const char16_t* name;  // as the credits name it
    std::u16string version;
};

// zlib, libjpeg-turbo, libpng, libtiff, giflib and OpenJPEG in this order; a Windows build adds the mingw-w64
// runtime with winpthreads, which its static link carries.
std::vector<cLinkedLibrary> GetLinkedLibraries();

} // namespace PictureFile
