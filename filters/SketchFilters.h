#pragma once
// The sketch filters: composites that run other filters on working copies of the picture and
// lay one copy over the other with LayerComposite.
//  - pencil sketch: a grey copy A and its inverse B; B is blurred and added over A, so flat
//    areas cancel to white and edges stay as grey strokes;
//  - dots sketch: the same with B scattered by a diffuse filter in place instead of blurred, so
//    the scattering reads back pixels it has already moved and leaves grey dots;
//  - colour sketch: the edges of the picture, optionally blurred and then inverted, laid over
//    the picture in the Overlay, ColorBurn or SoftLight mode.
// Inner filters are built with their constructors and run with a slave progress of the caller's;
// an inner Apply that returns false, or a working picture that cannot be made, ends the sketch
// with false. The destination may be the source.

#include "filters/Filter.h"

namespace Quorvane
{

class cPencilSketchFilter : public cFilter
{
public:
    // σ of the Gaussian blur of the inverted grey picture; 0 or below (or NaN) leaves it unblurred.
    float radius = 2.0f;

    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Sample and default 5.0.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    // The input widened by ceil(3 × radius) on every side (by 0 when that is not above 0).
    cRect GetAffectedRect(const cRect& input, int32_t width, int32_t height) const override;
    // Progress: Begin(height); the grey, invert and blur passes nest through a slave progress,
    // then one row each for the final composite, on the calling thread.
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

class cDotsSketchFilter : public cFilter
{
public:
    // Displacement of the diffuse filter, truncated to an integer (NaN as 0, held to the int32
    // range first).
    float amount = 2.0f;

    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Sample and default 100.0.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    // The input widened by ceil(|amount|) on every side: the diffuse scatters both ways.
    cRect GetAffectedRect(const cRect& input, int32_t width, int32_t height) const override;
    // Progress as the pencil sketch's.
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

class cColorSketchFilter : public cFilter
{
public:
    int32_t blur = 1;       // σ of the Gaussian blur of the edge picture; 0 means none, below 0 copies
    int32_t opacity = 255;  // opacity of the inverted edge layer, held to 0..255
    int32_t mode = 0;       // 0 Overlay, 1 ColorBurn, 2 SoftLight; other values copy the source

    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Sample and default: blur 1, opacity 255; the mode is kept.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    // The input widened by blur on every side (by 0 when blur is negative).
    cRect GetAffectedRect(const cRect& input, int32_t width, int32_t height) const override;
    // Progress as the pencil sketch's.
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
