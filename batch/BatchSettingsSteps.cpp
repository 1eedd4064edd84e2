// The job's steps on a picture: resize, turn and flip, and the filter list.

#include "batch/BatchSettings.h"

#include "base/Progress.h"
#include "painter/Picture.h"
#include "painter/PictureMetadata.h"
#include "painter/Scale.h"
#include "picturefile/ExifInfo.h"

#include <algorithm>
#include <memory>
#include <new>

using Painter::cPicture;
using Painter::cPictureMetadata;
using Painter::PixelFormat;

namespace
{

// TIFF field types of the size entries.
constexpr uint16_t kTypeShort = 3;
constexpr uint16_t kTypeLong = 4;

// Takes the metadata record out of a picture, which then carries none.
std::unique_ptr<cPictureMetadata> DetachMetadata(cPicture& picture)
{
    std::unique_ptr<cPictureMetadata> record;
    if (picture.GetMetadata() != nullptr) {
        record.reset(picture.GetMetadata()->Clone());
        picture.SetMetadata(nullptr);
    }
    return record;
}

// Writes one size into an inline SHORT or LONG entry, the rest of the value field zero. Entries holding an offset
// to their data, and entries of other types, stay as they are.
void WriteSize(PictureFile::cExifInfo::cEntry& entry, int32_t size)
{
    if (!entry.data.empty())
        return;
    if (entry.type == kTypeShort)
        entry.value = uint32_t(size) & 0xFFFFu;
    else if (entry.type == kTypeLong)
        entry.value = uint32_t(size);
}

// PixelXDimension and PixelYDimension of the Exif directory take the picture's size; no other size tag changes.
void UpdateExifSize(PictureFile::cExifInfo& exif, int32_t width, int32_t height)
{
    for (auto& entry : exif.exifIfd.entries) {
        if (entry->tag == PictureFile::cExifInfo::kTagPixelXDimension)
            WriteSize(*entry, width);
        else if (entry->tag == PictureFile::cExifInfo::kTagPixelYDimension)
            WriteSize(*entry, height);
    }
}

// The target size of a resize mode for a w x h picture (both at least 1), in 64 bits: each product comes before
// its quotient, which truncates toward zero, and a side so computed is at least 1 (a very narrow picture still
// gives a picture); a side that the record gives is taken as it is. False for mode 0 and unknown modes (no
// scaling).
bool TargetSize(int32_t mode, int64_t width, int64_t height, int64_t w, int64_t h, int64_t& W, int64_t& H)
{
    switch (mode) {
    case cBatchSettings::kResizeWidth:
        W = width;
        H = std::max<int64_t>(1, h * W / w);
        return true;
    case cBatchSettings::kResizeHeight:
        H = height;
        W = std::max<int64_t>(1, w * H / h);
        return true;
    case cBatchSettings::kResizeBoth:
        W = width;
        H = height;
        return true;
    case cBatchSettings::kResizeLongerSide: {
        const int64_t side = std::max<int64_t>(1, width);
        if (w < h) {
            H = side;
            W = std::max<int64_t>(1, w * side / h);
        } else {
            W = side;
            H = std::max<int64_t>(1, h * side / w);
        }
        return true;
    }
    case cBatchSettings::kResizeShorterSide: {
        const int64_t side = width;
        if (w < h) {
            W = side;
            H = std::max<int64_t>(1, h * side / w);
        } else {
            H = side;
            W = std::max<int64_t>(1, w * side / h);
        }
        return true;
    }
    default:
        return false;
    }
}

bool IsSide(int64_t side)
{
    return side >= 1 && side <= cPicture::kMaxSide;
}

// Resize and turn of a Bgra32 source whose Exif record has been taken apart (record): what both forms of
// ApplyResizeRotate do once they hold such a source. owned is the source itself when the steps may take its buffer
// (a picture that is not scaled then moves on), null when the source must stay as it is (it is then copied).
// picture receives the result; lent is the spare buffer the resize may scale into.
void ResizeAndTurn(cBatchSettings& job, const cPicture& source, cPicture* owned,
                   std::unique_ptr<cPictureMetadata> record, cPicture& lent, cPicture& picture)
{
    const int32_t w = source.GetWidth();
    const int32_t h = source.GetHeight();

    // Resize on the stored axes: the Exif turn comes after, so the modes measure the picture as stored.
    if (job.resizeMode == cBatchSettings::kResizeWidth && job.width < 0)
        job.width = 0;
    cPicture resized;
    int64_t W = 0, H = 0;
    if (w > 0 && h > 0 && TargetSize(job.resizeMode, job.width, job.height, w, h, W, H)) {
        if (IsSide(W) && IsSide(H)) {
            // Create keeps the lent buffer when its size matches and frees it otherwise; the scale writes
            // every pixel of it.
            if (lent.OwnsPixels() && lent.GetFormat() == PixelFormat::Bgra32) {
                resized.TakeFrom(lent);
                resized.SetMetadata(nullptr);
                resized.SetPalette(nullptr, 0);
                resized.SetClip(resized.GetRect());
            }
            if (resized.Create(PixelFormat::Bgra32, int32_t(W), int32_t(H)))
                resized.Scale(source, Painter::ScaleMode::Area, resized.GetRect(), source.GetRect());
        }
    } else if (owned != nullptr) {
        resized.TakeFrom(*owned);
    } else if (resized.CopyFrom(source)) {
        // The copy's record is a clone of the source's; the one taken apart goes on the result.
        resized.SetMetadata(nullptr);
    }
    if (owned != nullptr)
        owned->Free();

    // Orientation.
    cPicture turned;
    PictureFile::cExifInfo* exif = dynamic_cast<PictureFile::cExifInfo*>(record.get());
    if (job.rotateByExif) {
        turned.TakeFrom(resized);
        if (record) {
            turned.SetMetadata(record.release());
            turned.ApplyOrientation();
            if (exif != nullptr)
                exif->ResetOrientation();
        }
    } else {
        switch (job.rotation) {
        case cBatchSettings::kRotateNone:
            turned.TakeFrom(resized);
            break;
        case cBatchSettings::kRotateCounterClockwise:
        case cBatchSettings::kRotateClockwise:
            if (turned.Create(PixelFormat::Bgra32, resized.GetHeight(), resized.GetWidth()))
                turned.Rotate90(resized, job.rotation == cBatchSettings::kRotateClockwise);
            break;
        case cBatchSettings::kRotateHalf:
            turned.TakeFrom(resized);
            turned.Flip(true, true);
            break;
        default:
            // Only a job file can hold another value: the picture ends empty.
            break;
        }
        if (job.flipHorizontal)
            turned.Flip(true, false);
        if (job.flipVertical)
            turned.Flip(false, true);
        if (record) {
            if (job.rotation != cBatchSettings::kRotateNone && exif != nullptr)
                exif->ResetOrientation();
            turned.SetMetadata(record.release());
        }
    }
    resized.Free();

    if (exif != nullptr && turned.GetMetadata() == exif)
        UpdateExifSize(*exif, turned.GetWidth(), turned.GetHeight());
    picture.TakeFrom(turned);
}

}  // namespace

void cBatchSettings::ApplyResizeRotate(cPicture& picture, cPicture* spare)
{
    cPicture lent;
    if (spare != nullptr)
        lent.TakeFrom(*spare);
    if (picture.GetWidth() <= 0 || picture.GetHeight() <= 0)
        return;
    try {
        // The source takes the picture's buffer and palette; its Exif record travels apart and ends on the result.
        cPicture source;
        source.TakeFrom(picture);
        std::unique_ptr<cPictureMetadata> record = DetachMetadata(source);
        if (source.GetFormat() != PixelFormat::Bgra32) {
            // The steps below work on the working format only.
            cPicture converted;
            converted.CopyFrom(source);
            source.TakeFrom(converted);
            source.SetMetadata(nullptr);
        }
        ResizeAndTurn(*this, source, &source, std::move(record), lent, picture);
    } catch (const std::bad_alloc&) {
        picture.Free();
    }
}

void cBatchSettings::ApplyResizeRotate(const cPicture& source, cPicture& picture, cPicture* spare)
{
    cPicture lent;
    if (spare != nullptr)
        lent.TakeFrom(*spare);
    picture.Free();
    if (source.GetWidth() <= 0 || source.GetHeight() <= 0)
        return;
    try {
        std::unique_ptr<cPictureMetadata> record;
        if (source.GetMetadata() != nullptr)
            record.reset(source.GetMetadata()->Clone());
        if (source.GetFormat() != PixelFormat::Bgra32) {
            // A working-format copy is made anyway; the steps may take its buffer.
            cPicture converted;
            converted.CopyFrom(source);
            converted.SetMetadata(nullptr);
            ResizeAndTurn(*this, converted, &converted, std::move(record), lent, picture);
        } else {
            ResizeAndTurn(*this, source, nullptr, std::move(record), lent, picture);
        }
    } catch (const std::bad_alloc&) {
        picture.Free();
    }
}

void cBatchSettings::ApplyFilters(cPicture& picture, Pattern::cProgress* progress) const
{
    const bool anyApplies = std::any_of(filters.begin(), filters.end(),
                                        [](const auto& entry) { return entry && entry->enabled && entry->filter; });
    if (!anyApplies || picture.IsEmpty())
        return;
    try {
        const int32_t w = picture.GetWidth();
        const int32_t h = picture.GetHeight();
        cPicture work;
        if (!work.Create32(w, h))
            return;
        // The Exif record stays apart while the buffers change places and goes back on the result.
        std::unique_ptr<cPictureMetadata> record = DetachMetadata(picture);
        for (const auto& entry : filters) {
            if (!entry || !entry->enabled || !entry->filter)
                continue;
            // The work picture may hold the previous source's buffer: make it an owned Bgra32 buffer again (a
            // no-op when it already is one), so that nothing is written into pixels the picture only viewed.
            if (!work.Create32(w, h))
                break;
            work.Fill(0);
            Pattern::cProgress own;
            Pattern::cProgress& reporting = progress != nullptr ? *progress : own;
            entry->filter->Apply(work, picture, work.GetRect(), picture.GetRect(), reporting);
            if (reporting.IsCancelled()) {
                // The rows the filter left out hold nothing worth keeping.
                picture.Free();
                return;
            }
            // The filter's output becomes the picture; its former buffer is the next work picture.
            cPicture previous;
            previous.TakeFrom(picture);
            picture.TakeFrom(work);
            work.TakeFrom(previous);
        }
        picture.SetMetadata(record.release());
    } catch (const std::bad_alloc&) {
        picture.Free();
    }
}

bool cBatchSettings::CropApplies(int32_t width, int32_t height) const
{
    if (crop.right <= crop.left || crop.bottom <= crop.top)
        return false;
    return crop.left >= 0 && crop.top >= 0 && crop.right <= width && crop.bottom <= height;
}
