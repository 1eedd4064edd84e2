#pragma once
// The picture-file factory with the layered document format added: a path ending in "tqv" gets a cTQVFile, which
// reads a document as one flattened picture and saves a picture as a one-layer document; every other extension
// goes to the picture formats' own factory.

#include "picturefile/PictureFileFactory.h"

namespace Quorvane
{

class cQVPictureFileFactory : public PictureFile::cPictureFileFactory
{
public:
    cQVPictureFileFactory() = default;
    ~cQVPictureFileFactory() override;

    // A new cTQVFile when the extension is "tqv" in any case; otherwise what the base factory makes. The caller
    // owns the object.
    PictureFile::cPictureFile* Create(const char16_t* path) const override;
    // True for the extension "tqv" written in lower case only; every other extension as the base answers.
    bool IsSupported(const char16_t* path) const override;
    // Reads the file at path into picture with the reader its extension names. False when no reader takes the
    // extension, the file cannot be read or memory runs out.
    bool Load(const char16_t* path, Painter::cPicture& picture) const;
};

}  // namespace Quorvane
