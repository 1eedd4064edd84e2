#pragma once
// The raster picture of the whole program: a pixel buffer in one of the PixelFormat codes, an
// optional palette of 0x00RRGGBB entries and an optional metadata record (the Exif data).
//
// Every drawing, blending and filtering path works on the working format Bgra32 only; the other
// formats exist so that file readers can hand over what a file holds, and CopyPixels converts
// them into the working format.
//
// Invariants: width and height are 0 or 1..32767; the stride of a created picture holds one
// row, raised to a multiple of 4; the pixels are null when the picture is empty. The clip
// rectangle bounds every drawing operation; Create and Attach set it.

#include "base/Rect.h"
#include "painter/PixelFormat.h"

#include <cstddef>
#include <cstdint>

namespace Painter
{

class cPictureMetadata;
class cChannel;
enum class ScaleMode : int32_t;  // painter/Scale.h

class cPicture
{
public:
    static constexpr int32_t kMaxSide = 32767;

    // An empty Bgra32 picture without pixels, palette or metadata.
    cPicture();
    // A Bgra32 copy of other's pixels (whatever other's format) with its palette and a clone
    // of its metadata; empty when other holds no pixels.
    cPicture(const cPicture& other);
    cPicture& operator=(const cPicture& other);
    virtual ~cPicture();

    // ---- The record.

    PixelFormat GetFormat() const { return m_format; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    int32_t GetStride() const { return m_stride; }
    bool IsEmpty() const { return m_pixels == nullptr; }
    bool OwnsPixels() const { return m_ownsPixels; }
    uint8_t* GetPixels() { return m_pixels; }
    const uint8_t* GetPixels() const { return m_pixels; }
    uint8_t* GetRow(int32_t y) { return m_pixels + static_cast<ptrdiff_t>(y) * m_stride; }
    const uint8_t* GetRow(int32_t y) const { return m_pixels + static_cast<ptrdiff_t>(y) * m_stride; }
    // Pixel (x, y) of a 32-bit picture.
    uint8_t* GetPixel(int32_t x, int32_t y) { return GetRow(y) + static_cast<ptrdiff_t>(x) * 4; }
    const uint8_t* GetPixel(int32_t x, int32_t y) const { return GetRow(y) + static_cast<ptrdiff_t>(x) * 4; }

    // {0, 0, width, height}.
    cRect GetRect() const { return cRect(0, 0, m_width, m_height); }
    const cRect& GetClip() const { return m_clip; }
    // The clip becomes clip ∩ {0, 0, width, height}: drawing never leaves the buffer.
    void SetClip(const cRect& clip);

    // ---- Life cycle.

    // Releases the pixels when owned, deletes the metadata and releases the palette storage.
    // Format, stride, clip and the palette's grow step stay.
    void Free();
    // Allocates width x height pixels of the format; the contents are undefined. An owned buffer
    // of the same format and size is kept as it is. False for a side outside 1..32767 (the
    // picture is unchanged) or for bits per pixel that are neither 4 nor a positive multiple
    // of 8 (the picture is then empty). A buffer that cannot be allocated throws bad_alloc.
    bool Create(PixelFormat format, int32_t width, int32_t height);
    // Create(Bgra32, ...), keeping owned Bgra32 pixels of this size; otherwise frees first.
    bool Create32(int32_t width, int32_t height);
    // Create(Bgra32, source size), then CopyPixels(source). On failure the picture is empty.
    bool CopyFrom(const cPicture& source);
    // Makes this picture a view of (owns false) or the owner of (owns true) the source's
    // pixels, with the source's size, format, stride and clip, its own copy of the palette
    // entries and a clone of the metadata. The source is left as it was: a view must not
    // outlive the viewed picture, and owning the pixels of a picture that owns them is an error.
    void Attach(cPicture& source, bool owns);
    // The move of a picture: takes everything of the source, which ends empty.
    void TakeFrom(cPicture& source);

    // ---- Palette (entries 0x00RRGGBB; used only when the count is non-zero).

    uint32_t* GetPalette() { return m_palette; }
    const uint32_t* GetPalette() const { return m_palette; }
    uint32_t GetPaletteCount() const { return m_paletteCount; }
    uint32_t GetPaletteCapacity() const { return m_paletteCapacity; }
    uint32_t GetPaletteGrowStep() const { return m_paletteGrowStep; }
    void SetPaletteGrowStep(uint32_t step) { m_paletteGrowStep = step; }
    // Grows the storage when needed and sets the count; returns the entries to fill.
    uint32_t* SetPaletteSize(uint32_t count);
    // Grows the storage when needed, sets the count and copies the entries.
    void SetPalette(const uint32_t* entries, uint32_t count);

    // ---- Metadata (owned; null when the picture carries none).

    cPictureMetadata* GetMetadata() const { return m_metadata; }
    // Deletes the current record and takes ownership of the given one (null allowed).
    void SetMetadata(cPictureMetadata* metadata);
    // Replaces the record by a clone of the source's (or none); true.
    bool CopyMetadata(const cPicture& source);

    // ---- Pixel copies and conversion into the working format.

    // Copies the pixels of a picture of the same size, then its palette, then a clone of its
    // metadata. Equal formats are copied row by row; otherwise this picture must be Bgra32 and
    // the rows are converted. False when the source format cannot be converted. Large pictures
    // are copied in row bands on the pool of Thread::ParallelFor, with the same bytes.
    bool CopyPixels(const cPicture& source);
    // Writes this picture's pixels from a raw buffer of the source format. Palette indexes at
    // or past paletteCount give opaque black; without a palette indexes are grey levels.
    // False (nothing written) when the source format is unknown, or differs from this
    // picture's format while this picture is not Bgra32.
    bool ConvertPixels(const uint8_t* sourcePixels, const uint32_t* palette, uint32_t paletteCount,
                       PixelFormat sourceFormat, int32_t sourceStride);

    // ---- Pixel and shape operations on Bgra32 pictures, bounded by the clip rectangle.
    // Colours are 0xAARRGGBB with straight alpha.

    // BlendOver on one pixel.
    void BlendPixel(int32_t x, int32_t y, uint32_t colour, uint8_t coverage);
    // BlendColorOver on one pixel.
    void PutPixel(int32_t x, int32_t y, uint32_t colour);
    // The whole buffer, ignoring the clip: 32 bits per pixel take the value, 16 bits its low
    // word, any other depth has each row's width * bits / 8 bytes set to its low byte.
    void Fill(uint32_t value);
    // Stores the colour (no blending) into rect ∩ clip.
    void FillRect(const cRect& rect, uint32_t colour);
    // Stores the colour into x1 <= x < x2 of row y (clipped).
    void HLine(int32_t x1, int32_t y, int32_t x2, uint32_t colour);
    // Stores the colour into y1 <= y < y2 of column x (clipped).
    void VLine(int32_t x, int32_t y1, int32_t y2, uint32_t colour);
    // Like HLine, blending each pixel with BlendColorOver.
    void BlendHLine(int32_t x1, int32_t y, int32_t x2, uint32_t colour);
    // Alpha 255 in rect ∩ clip.
    void SetOpaque(const cRect& rect);
    // The smallest rectangle inside rect (∩ clip) holding every pixel whose value differs from
    // key; {0, 0, 0, 0} when there is none.
    cRect GetContentBounds(uint32_t key, const cRect& rect) const;
    // Copies sourceRect of source to (x, y) without blending. sourceRect must lie inside source.
    void CopyRect(int32_t x, int32_t y, const cPicture& source, const cRect& sourceRect);
    // Source over of every source pixel with its own alpha.
    void Composite(int32_t x, int32_t y, const cPicture& source, const cRect& sourceRect);
    // The same with alpha = source alpha * opacity / 255.
    void CompositeOpacity(int32_t x, int32_t y, const cPicture& source, const cRect& sourceRect,
                          uint8_t opacity);
    // A checkerboard in picture coordinates: colour2 where (x / cellWidth) XOR
    // (y / cellHeight) is odd, else colour1. A cell side <= 0 counts as 1.
    void FillChecker(uint32_t colour1, uint32_t colour2, const cRect& rect, int32_t cellWidth,
                     int32_t cellHeight);
    // The same cells, each put behind the pixel with BlendBehind.
    void FillCheckerBehind(uint32_t colour1, uint32_t colour2, const cRect& rect, int32_t cellWidth,
                           int32_t cellHeight);
    // A two-colour linear gradient, top to bottom (vertical) or left to right, stored line by
    // line (alpha included).
    void GradientRect(bool vertical, uint32_t colour1, uint32_t colour2, const cRect& rect);
    // A filled ellipse inscribed in rect.
    void FillEllipse(uint32_t colour, bool antiAlias, const cRect& rect);
    // A line with both end points: Bresenham, or Wu's line when antiAlias.
    void DrawLine(uint32_t colour, bool antiAlias, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    // ---- Scaling (painter/Scale.cpp).

    // Resamples sourceRect of source into destination of this picture, writing only pixels
    // inside the clip rectangle. Nothing happens when either rectangle is empty or reversed,
    // when destination misses the clip rectangle, when sourceRect does not lie inside the
    // source, or when either picture holds no 32-bit pixels. Source must be another picture.
    void Scale(const cPicture& source, ScaleMode mode, const cRect& destination, const cRect& sourceRect);

    // ---- Channels (painter/Channel.cpp).

    // Copies the alpha byte of every pixel of this Bgra32 picture into the byte of the same row
    // and column of the channel (the part both cover).
    void AlphaToChannel(cChannel& channel) const;

    // Blends colour through the channel: channelRect of the channel is placed at (x, y) and
    // clipped as CopyRect clips, and every channel byte c != 0 gives BlendOver(pixel, colour, c).
    // Nothing happens when the colour's alpha is 0 or channelRect does not lie inside the channel.
    void DrawChannel(int32_t x, int32_t y, uint32_t colour, const cChannel& channel, const cRect& channelRect);

    // ---- Flips and quarter turns.

    // Mirrors in place; both directions together make the half turn. Pixels of 4 bits are not
    // moved within a row. Always true.
    bool Flip(bool horizontal, bool vertical);
    // Writes every pixel from the source turned by 90 degrees. This picture must already have
    // the source's height as its width, its width as its height and its format; otherwise
    // nothing is written.
    void Rotate90(const cPicture& source, bool clockwise);
    // Sets the picture upright by the Orientation value of its metadata (1 to 8, mirrored
    // values included). Format, palette and metadata stay; the value itself is not changed.
    void ApplyOrientation();

protected:
    // Grows the palette storage to hold count entries (the grow rule of the palette).
    void ReservePalette(uint32_t count);
    void ReleasePalette();
    // Turns source into this picture (already created with the sides exchanged): target pixel
    // (x, y) takes source pixel (sx, sy) with sx = y or Ws - 1 - y and sy = x or Hs - 1 - x.
    void TurnFrom(const cPicture& source, bool mirrorSourceX, bool mirrorSourceY);
    // Moves the pixels into a temporary picture, creates this one again with the sides
    // exchanged, puts palette and metadata back and turns the pixels.
    void QuarterTurn(bool mirrorSourceX, bool mirrorSourceY);
    void FillEllipsePlain(uint32_t colour, int64_t left, int64_t top, int64_t right, int64_t bottom);
    void FillEllipseSmooth(uint32_t colour, int64_t left, int64_t top, int64_t right, int64_t bottom);
    void DrawLineSmooth(uint32_t colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    PixelFormat m_format = PixelFormat::Bgra32;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_stride = 0;
    cRect m_clip;
    uint8_t* m_pixels = nullptr;
    bool m_ownsPixels = false;
    uint32_t* m_palette = nullptr;
    uint32_t m_paletteCount = 0;
    uint32_t m_paletteCapacity = 0;
    uint32_t m_paletteGrowStep = 0;
    cPictureMetadata* m_metadata = nullptr;
};

}  // namespace Painter
