#pragma once
// A codec of the codec adapter: decodes a whole file held in memory into a kit image and encodes a kit image
// into an open file. Decoders assume a hostile file, refuse a picture above the pixel budget from its header, and
// tell such a refusal and a want of memory (their own or their library's) from other failures.

#include "picturefile/PictureFile.h"
#include "picturefile/kit/KitImage.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace PictureFile
{

// The rows of the adapter's picture, for codecs that can decode straight into them.
class cKitRows
{
public:
    virtual ~cKitRows();
    // Makes the rows of a picture of width x height: 32-bit blue, green, red, alpha when alpha is true, else 24-bit
    // blue, green, red. False when they cannot be made.
    virtual bool Create(int32_t width, int32_t height, bool alpha) = 0;
    virtual uint8_t* GetRow(int32_t y) = 0;
};

class cKitCodec
{
public:
    enum class eDirect
    {
        kDecoded,
        kFailed,
        // The codec has no such path; the adapter decodes into a kit image.
        kNotSupported,
    };

    virtual ~cKitCodec();

    // Replaces the image by the decoded picture. False when the bytes cannot be decoded safely.
    virtual bool Decode(cKitImage& image, const uint8_t* bytes, size_t length) = 0;
    // What Decode would deliver: the size and whether the image gets an alpha plane. This form decodes the
    // whole file; codecs that can tell from the header alone override it.
    virtual bool DecodeInfo(const uint8_t* bytes, size_t length, int32_t& width, int32_t& height, bool& alpha);
    // Decodes into the rows the same pixels that Decode would give as colours and an alpha plane, without the
    // kit image in between.
    virtual eDirect DecodeRows(cKitRows& rows, const uint8_t* bytes, size_t length);
    // Writes the image. False when it cannot be written.
    virtual bool Encode(cKitImage& image, std::FILE* stream) = 0;

    // Why the last Decode, DecodeInfo or DecodeRows that failed did so: TooLarge or OutOfMemory when the codec
    // found so, else CannotRead. A bad_alloc that a codec lets through is the caller's to count as OutOfMemory.
    ReadFailure GetFailure() const { return m_failure; }

    // The codec of a kit format id; null for an id without codec.
    static std::unique_ptr<cKitCodec> Create(int32_t formatId);

    // True when a C library's error text tells of an allocation that failed or that a limit refused ("Out of
    // memory", "Not enough memory", "Cannot allocate", "No space for ..."): such libraries report a want of memory
    // only in their texts.
    static bool TellsOfMemory(const char* text);

protected:
    cKitCodec() = default;

    // A decode starts: until it names another reason, a failure is CannotRead.
    void BeginDecode() { m_failure = ReadFailure::CannotRead; }
    // Records why the decode fails; false.
    bool Fail(ReadFailure failure)
    {
        m_failure = failure;
        return false;
    }
    // False, with TooLarge recorded, for a picture of more than kMaxPixels pixels.
    bool AdmitSize(int64_t width, int64_t height)
    {
        return FitsPixelBudget(width, height) || Fail(ReadFailure::TooLarge);
    }

    ReadFailure m_failure = ReadFailure::CannotRead;
};

}  // namespace PictureFile
