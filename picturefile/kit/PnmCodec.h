#pragma once
// PNM (portable bitmap, grey map and pixmap): P1 to P6 with comments anywhere in the header, maxval 1..65535
// scaled to 8 bits with rounding (two big-endian bytes per raw sample above 255), a set PBM bit is black. The
// writer stores a raw pixmap (P6, maxval 255) whatever the extension, since every PNM reader takes it.

#include "picturefile/kit/KitCodec.h"

namespace PictureFile
{

class cPnmCodec : public cKitCodec
{
public:
    static constexpr int32_t kFormatId = 14;

    bool Decode(cKitImage& image, const uint8_t* bytes, size_t length) override;
    // Raw files (P4 to P6) straight into 24-bit rows; plain ones are not supported.
    eDirect DecodeRows(cKitRows& rows, const uint8_t* bytes, size_t length) override;
    bool Encode(cKitImage& image, std::FILE* stream) override;

private:
    // False, with TooLarge recorded, when the header reads and declares more pixels than the budget.
    bool AdmitHeader(const uint8_t* bytes, size_t length);
};

}  // namespace PictureFile
