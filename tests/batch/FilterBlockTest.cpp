// The filter block of the job file: every class's parameter record byte by byte, the block version by file
// version, the ids that share a class, filters without a record, cut and hostile records, and the state a
// filter rebuilds from the values read.

#include "document/QVFile.h"

#include "batch/BatchFilterEntry.h"
#include "document/QVBytes.h"
#include "filters/AddNoiseFilter.h"
#include "filters/AdvancedGlowFilter.h"
#include "filters/BinaryContrastEnhanceFilter.h"
#include "filters/BoxBlurFilter.h"
#include "filters/BrightnessContrastFilter.h"
#include "filters/ChannelMixerFilter.h"
#include "filters/ClosingFilter.h"
#include "filters/CloudFilter.h"
#include "filters/ColorBalanceFilter.h"
#include "filters/CurvesFilter.h"
#include "filters/DiffuseFilter.h"
#include "filters/DuotoneFilter.h"
#include "filters/EdgeFilter.h"
#include "filters/ExposureFilter.h"
#include "filters/FilterFactory.h"
#include "filters/FilterTestSupport.h"
#include "filters/GammaFilter.h"
#include "filters/GaussianBlurFilter.h"
#include "filters/GlowFilter.h"
#include "filters/GradientMapFilter.h"
#include "filters/HSBAdjustFilter.h"
#include "filters/HighPassFilter.h"
#include "filters/LevelFilter.h"
#include "filters/MarbleFilter.h"
#include "filters/MaximumFilter.h"
#include "filters/MedianFilter.h"
#include "filters/MiniatureFilter.h"
#include "filters/MinimumFilter.h"
#include "filters/MosaicFilter.h"
#include "filters/MotionBlurFilter.h"
#include "filters/OpeningFilter.h"
#include "filters/OutliningFilter.h"
#include "filters/PhotoLookFilters.h"
#include "filters/PinchFilter.h"
#include "filters/PortraitGlowFilter.h"
#include "filters/PosterizeFilter.h"
#include "filters/QuantizeFilter.h"
#include "filters/RGBFilter.h"
#include "filters/RadialBlurFilter.h"
#include "filters/RenderCheckerBoardFilter.h"
#include "filters/RippleFilter.h"
#include "filters/SkeletonizationFilter.h"
#include "filters/SketchFilters.h"
#include "filters/SpatialFilter.h"
#include "filters/TemperatureFilter.h"
#include "filters/TritoneFilter.h"
#include "filters/TwirlFilter.h"
#include "filters/UnSharpMaskFilter.h"
#include "filters/VintageFilter.h"
#include "filters/ZoomBlurFilter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <typeinfo>
#include <vector>

using DocumentTest::cQVBytes;
using Quorvane::cFilter;
using Quorvane::cQVFile;
using Quorvane::FilterId;

namespace
{

// Every block in these tests is written and read under the job magic; only the job version changes
// from test to test.
constexpr uint32_t kMagic = cQVFile::kJobMagic;

// Serialises one filter through WriteFilterBlock into a byte vector. Version 2, the default, puts
// a block version word first. When `ok` is given it goes to WriteToBytes, and the record test
// expects it to come back true.
std::vector<uint8_t> WriteBlock(const cFilter* filter, uint32_t version = 2, bool* ok = nullptr)
{
    return DocumentTest::WriteToBytes(
        [&](cQVFile& file) { return file.WriteFilterBlock(filter, kMagic, version); }, ok);
}

// Reads one block into the entry; `left` receives the bytes not consumed.
bool ReadBlock(const std::vector<uint8_t>& bytes, cBatchFilterEntry& entry, uint32_t version = 2,
               uint64_t* left = nullptr)
{
    // Reads with the same magic as WriteBlock. The version must match the one written, because it
    // decides whether a block version word is expected before the id.
    return DocumentTest::ReadFromBytes(
        bytes, [&](cQVFile& file) { return file.ReadFilterBlock(entry, kMagic, version); }, false, left);
}

// The start of a version-2 block: block version, id, record version.
cQVBytes BlockHead(FilterId id, uint16_t recordVersion = 0)
{
    cQVBytes b;
    // The head is 2 + 4 + 2 = 8 bytes. A block longer than 8 bytes therefore carries record
    // values, which the record test uses to tell cases with values from empty ones.
    b.u16(0).u32(id).u16(recordVersion);
    return b;
}

// One class's record: the id, values away from the constructor's in every stored field (each field its own
// value, so a swap shows), and the record bytes after the record version, built from the field list of the
// file format.
struct sRecordCase
{
    // The id handed to Made; its class must be the one `set` casts to.
    FilterId id;
    // Writes the case's values into the concrete class.
    std::function<void(cFilter&)> set;
    // Appends the expected bytes that follow the record version.
    std::function<void(cQVBytes&)> record;
    // Expected in the head; only the miniature case uses 1.
    uint16_t recordVersion = 0;
};

template <class T>
std::function<void(cFilter&)> Set(std::function<void(T&)> set)
{
    // The reference dynamic_cast throws std::bad_cast when the id builds a different class, so a
    // mismatched table entry fails loudly instead of writing into the wrong object.
    return [set](cFilter& f) { set(dynamic_cast<T&>(f)); };
}

// Used by ids whose filter stores nothing: no values are set and no bytes follow the head, so such
// a block is exactly 8 bytes.
const std::function<void(cFilter&)> kNothing = [](cFilter&) {};
const std::function<void(cQVBytes&)> kEmpty = [](cQVBytes&) {};

std::vector<sRecordCase> RecordCases()
{
    using namespace Quorvane;
    // Ordered by id. The first case, curves, is reused by the curves size test. The shared ids 28,
    // 66 and 73 have no case of their own.
    return {
        {0, Set<cCurvesFilter>([](cCurvesFilter& f) {
             // Each value is offset by the channel number, so a channel read into the wrong slot
             // shows in the rewrite.
             for (int c = 0; c < 4; ++c) {
                 f.curves[c] = {};
                 f.curves[c].inputBlack = 10 + c;
                 f.curves[c].inputWhite = 200 + c;
                 f.curves[c].outputBlack = 20 + c;
                 f.curves[c].outputWhite = 230 + c;
                 // Two points per channel, both away from the constructor's, with distinct x and y
                 // so a swapped pair shows.
                 f.curves[c].spline.points = {{float(c), 1.0f + c}, {250.0f - c, 240.5f + c}};
             }
         }),
         [](cQVBytes& b) {
             // Per channel the record holds input white, input black, output white, output black,
             // then the point count as 16 bits and an x,y float pair per point: 4·4 + 2 + 2·8 = 34
             // bytes.
             for (int c = 0; c < 4; ++c)
                 b.i32(200 + c).i32(10 + c).i32(230 + c).i32(20 + c).u16(2).f32(float(c)).f32(1.0f + c)
                     .f32(250.0f - c).f32(240.5f + c);
         }},
        {1, Set<cLevelFilter>([](cLevelFilter& f) {
             // Aggregate order per channel; for channel 0 that is 1, 0.5, 250, 3, 240.
             for (int c = 0; c < 4; ++c)
                 f.channels[c] = {1 + c, 0.5f + c, 250 - c, 3 + c, 240 - c};
         }),
         [](cQVBytes& b) {
             // The record writes the third aggregate value first, then the second, first, fifth
             // and fourth: for channel 0 it is 250, 0.5, 1, 240, 3.
             for (int c = 0; c < 4; ++c)
                 b.i32(250 - c).f32(0.5f + c).i32(1 + c).i32(240 - c).i32(3 + c);
         }},
        {2, Set<cQuantizeFilter>([](cQuantizeFilter& f) { f.mask = 0xF0E0C0A0; }),
         [](cQVBytes& b) { b.u32(0xF0E0C0A0); }},
        {3, Set<cHSBAdjustFilter>([](cHSBAdjustFilter& f) {
             // Seven ranges of four signed values; the last of each is negative, so sign handling
             // is covered.
             for (int i = 0; i < 7; ++i)
                 f.ranges[i] = {10 + i, 20 + i, 30 + i, -40 - i};
             f.colorize = 1;
             f.colorizeHue = 123;
             f.colorizeSaturation = 45;
             f.colorizeLightness = -6;
         }),
         [](cQVBytes& b) {
             for (int i = 0; i < 7; ++i)
                 b.i32(10 + i).i32(20 + i).i32(30 + i).i32(-40 - i);
             // The colorize flag takes one byte, while the three colorize values are 32-bit: 1 +
             // 12 bytes after the 7·16 range bytes.
             b.u8(1).i32(123).i32(45).i32(-6);
         }},
        {4, Set<cBinaryContrastEnhanceFilter>([](cBinaryContrastEnhanceFilter& f) {
             // Stored in field order, as four 32-bit values.
             f.threshold = 11;
             f.redThreshold = 12;
             f.greenThreshold = 13;
             f.blueThreshold = 14;
         }),
         [](cQVBytes& b) { b.i32(11).i32(12).i32(13).i32(14); }},
        {5, Set<cColorBalanceFilter>([](cColorBalanceFilter& f) {
             f.shadows = {1, 2, 3, 4};
             f.midtones = {5, 6, 7, 8};
             // The three groups go out as twelve 32-bit values, shadows first, so 1 to 12 in
             // sequence.
             f.highlights = {9, 10, 11, 12};
         }),
         [](cQVBytes& b) {
             for (int v = 1; v <= 12; ++v)
                 b.i32(v);
         }},
        {6, Set<cZoomBlurFilter>([](cZoomBlurFilter& f) {
             // Amount is set first but stored last: the record is 12, 34, 77.
             f.amount = 77;
             f.centerX = 12;
             f.centerY = 34;
         }),
         [](cQVBytes& b) { b.i32(12).i32(34).i32(77); }},
        {7, Set<cRadialBlurFilter>([](cRadialBlurFilter& f) {
             // As for zoom blur, the centre comes before the amount: 21, 43, 90.
             f.amount = 90;
             f.centerX = 21;
             f.centerY = 43;
         }),
         [](cQVBytes& b) { b.i32(21).i32(43).i32(90); }},
        {8, Set<cMotionBlurFilter>([](cMotionBlurFilter& f) {
             // Stored in field order.
             f.radius = 7;
             f.angle = 45;
             f.spacing = 3;
         }),
         [](cQVBytes& b) { b.i32(7).i32(45).i32(3); }},
        {9, Set<cPortraitGlowFilter>([](cPortraitGlowFilter& f) {
             // Stored in field order; the cut-record test later stops this same record after
             // brightness.
             f.radius = 6;
             f.brightness = 7;
             f.contrast = 8;
             f.strength = 90;
         }),
         [](cQVBytes& b) { b.i32(6).i32(7).i32(8).i32(90); }},
        {10, Set<cUnSharpMaskFilter>([](cUnSharpMaskFilter& f) {
             // The two integers come first and the float radius comes last: 150, 9, then 4.5.
             f.amount = 150;
             f.radius = 4.5f;
             f.threshold = 9;
         }),
         [](cQVBytes& b) { b.i32(150).i32(9).f32(4.5f); }},
        {11, Set<cCloudFilter>([](cCloudFilter& f) {
             // Colours go through the byte builder's colour writer instead of as plain integers.
             f.color1 = 0xFF112233;
             f.color2 = 0xFF445566;
         }),
         [](cQVBytes& b) { b.colour(0xFF112233).colour(0xFF445566); }},
        {12, Set<cSpatialFilter>([](cSpatialFilter& f) {
             // The name is stored as wide text ahead of the kernel.
             f.name.Assign(u"Relief");
             f.kernel.clear();
             // 25 values from -12 to 12 replace the constructor's kernel, with the count written
             // before them.
             for (int i = 0; i < 25; ++i)
                 f.kernel.push_back(i - 12);
             f.kernelSize = 5;
             f.divisor = 3;
             // The last four settings are stored as single bytes, so values must fit in 8 bits; 7,
             // 1, 2, 3 do.
             f.spare = 7;
             f.subtractSource = 1;
             f.invertResult = 2;
             f.addSource = 3;
         }),
         [](cQVBytes& b) {
             b.wide(u"Relief").u32(25);
             for (int i = 0; i < 25; ++i)
                 b.i32(i - 12);
             // After the kernel come size and divisor as 32-bit values, then spare, subtract,
             // invert and add as bytes.
             b.i32(5).i32(3).u8(7).u8(1).u8(2).u8(3);
         }},
        {13, Set<cAdvancedGlowFilter>([](cAdvancedGlowFilter& f) {
             f.darkenAmount = 100;
             f.screenAmount = 200;
             // The float radius leads the record, ahead of the two amounts it follows in the
             // fields.
             f.radius = 3.5f;
         }),
         [](cQVBytes& b) { b.f32(3.5f).i32(100).i32(200); }},
        {14, Set<cMiniatureFilter>([](cMiniatureFilter& f) {
             // Each field holds its own position number, so the existing ordering comment can be
             // read straight off the expected bytes.
             f.size = 1;
             f.blur = 2;
             f.contrast = 3;
             f.centerY = 4;
             f.centerX = 5;
             f.saturation = 6;
             // The angle is one of the two values that record version 0 lacks.
             f.angle = 7;
         }),
         // Fourth, first, second, sixth, third, then fifth and seventh.
         [](cQVBytes& b) { b.i32(4).i32(1).i32(2).i32(6).i32(3).i32(5).i32(7); }, 1},
        {15, Set<cVintageFilter>([](cVintageFilter& f) {
             // Stored in field order, with the three colours written as colours between the
             // integers.
             f.brightness = 1;
             f.contrast = 2;
             f.hue = 3;
             f.saturation = 4;
             f.tintOpacity = 5;
             f.washColor = 0xFF010203;
             f.washAmount = 6;
             f.highlightColor = 0xFF040506;
             f.shadowColor = 0xFF070809;
             f.duotoneOpacity = 7;
             f.vignette = 8;
         }),
         [](cQVBytes& b) {
             b.i32(1).i32(2).i32(3).i32(4).i32(5).colour(0xFF010203).i32(6).colour(0xFF040506).colour(0xFF070809)
                 .i32(7).i32(8);
         }},
        {16, kNothing, kEmpty},
        {17, kNothing, kEmpty},
        {18, kNothing, kEmpty},
        {19, kNothing, kEmpty},
        {20, kNothing, kEmpty},
        {21, kNothing, kEmpty},
        {22, kNothing, kEmpty},
        {23, Set<cAddNoiseFilter>([](cAddNoiseFilter& f) {
             f.amount = 33;
             // The amount is 32-bit and the monochrome flag takes one byte.
             f.monochrome = 1;
         }),
         [](cQVBytes& b) { b.i32(33).u8(1); }},
        {24, kNothing, kEmpty},
        {25, Set<cBoxBlurFilter>([](cBoxBlurFilter& f) { f.radius = 4; }), [](cQVBytes& b) { b.i32(4); }},
        {26, Set<cBrightnessContrastFilter>([](cBrightnessContrastFilter& f) {
             f.brightness = 10;
             // A negative contrast checks that the signed value survives.
             f.contrast = -20;
         }),
         [](cQVBytes& b) { b.i32(10).i32(-20); }},
        {27, Set<cClosingFilter>([](cClosingFilter& f) { f.passes = 3; }), [](cQVBytes& b) { b.i32(3); }},
        {29, Set<cColorSketchFilter>([](cColorSketchFilter& f) {
             f.blur = 2;
             f.opacity = 100;
             // Stored in field order.
             f.mode = 1;
         }),
         [](cQVBytes& b) { b.i32(2).i32(100).i32(1); }},
        {30, kNothing, kEmpty},
        // The coordinate-mapping filters leave their edge mode out.
        {31, Set<cDiffuseFilter>([](cDiffuseFilter& f) {
             // The edge mode is set but absent from the bytes. The rewrite of the read filter
             // still matches because the writer never emits it.
             f.edgeMode = 2;
             f.amount = 9;
         }),
         [](cQVBytes& b) { b.i32(9); }},
        {32, Set<cDotsSketchFilter>([](cDotsSketchFilter& f) { f.amount = 3.5f; }),
         [](cQVBytes& b) { b.f32(3.5f); }},
        // The edge filter stores only the two settings after its kernels.
        {33, Set<cEdgeFilter>([](cEdgeFilter& f) {
             // Changing a kernel entry leaves the bytes unchanged, so the expected record holds
             // only the offset 5 and the spare 6.
             f.kernelX[0] = 5;
             f.offset = 5;
             f.spare = 6;
         }),
         [](cQVBytes& b) { b.i32(5).i32(6); }},
        {34, Set<cExposureFilter>([](cExposureFilter& f) { f.exposure = 1.25f; }),
         [](cQVBytes& b) { b.f32(1.25f); }},
        {35, Set<cGammaFilter>([](cGammaFilter& f) { f.gamma = 2.2f; }), [](cQVBytes& b) { b.f32(2.2f); }},
        {36, Set<cGaussianBlurFilter>([](cGaussianBlurFilter& f) { f.radius = 5.5f; }),
         [](cQVBytes& b) { b.f32(5.5f); }},
        {37, Set<cGlowFilter>([](cGlowFilter& f) {
             f.strength = 40;
             // The integer strength comes before the float radius.
             f.radius = 3.25f;
         }),
         [](cQVBytes& b) { b.i32(40).f32(3.25f); }},
        {51, Set<cHighPassFilter>([](cHighPassFilter& f) { f.radius = 4.5f; }), [](cQVBytes& b) { b.f32(4.5f); }},
        {52, kNothing, kEmpty},
        {53, Set<cMarbleFilter>([](cMarbleFilter& f) {
             // Edge mode 0 is likewise not stored; only amount, turbulence and scale are.
             f.edgeMode = 0;
             f.amount = 5;
             f.turbulence = 6;
             f.scale = 70;
         }),
         [](cQVBytes& b) { b.i32(5).i32(6).i32(70); }},
        // The maximum filter stores its second value first; the minimum filter keeps the field order.
        {54, Set<cMaximumFilter>([](cMaximumFilter& f) {
             f.passes = 2;
             // Written size first, so the bytes are 5 then 2.
             f.size = 5;
         }),
         [](cQVBytes& b) { b.i32(5).i32(2); }},
        {55, Set<cMedianFilter>([](cMedianFilter& f) { f.size = 7; }), [](cQVBytes& b) { b.i32(7); }},
        {56, Set<cMinimumFilter>([](cMinimumFilter& f) {
             f.passes = 2;
             // Same values as the maximum case, but written in field order: 2 then 5.
             f.size = 5;
         }),
         [](cQVBytes& b) { b.i32(2).i32(5); }},
        {57, Set<cMosaicFilter>([](cMosaicFilter& f) {
             f.cellWidth = 6;
             // Width then height, in field order.
             f.cellHeight = 9;
         }),
         [](cQVBytes& b) { b.i32(6).i32(9); }},
        {58, Set<cOpeningFilter>([](cOpeningFilter& f) { f.passes = 2; }), [](cQVBytes& b) { b.i32(2); }},
        {59, Set<cOutliningFilter>([](cOutliningFilter& f) { f.passes = 3; }), [](cQVBytes& b) { b.i32(3); }},
        {60, Set<cPencilSketchFilter>([](cPencilSketchFilter& f) { f.radius = 3.5f; }),
         [](cQVBytes& b) { b.f32(3.5f); }},
        {61, Set<cPinchFilter>([](cPinchFilter& f) {
             // Only radius, angle, amount and the centre follow; the edge mode stays out.
             f.edgeMode = 2;
             f.radius = 80;
             f.angle = 10;
             f.amount = 20;
             f.centerX = 30;
             f.centerY = 40;
         }),
         [](cQVBytes& b) { b.i32(80).i32(10).i32(20).i32(30).i32(40); }},
        {62, Set<cPosterizeFilter>([](cPosterizeFilter& f) { f.levels = 5; }), [](cQVBytes& b) { b.i32(5); }},
        // The checkerboard stores its cells before its colours.
        {65, Set<cRenderCheckerBoardFilter>([](cRenderCheckerBoardFilter& f) {
             f.color1 = 0xFF0000FF;
             f.color2 = 0xFF00FF00;
             f.cellWidth = 10;
             // The bytes hold 10, 20, then the two colours.
             f.cellHeight = 20;
         }),
         [](cQVBytes& b) { b.i32(10).i32(20).colour(0xFF0000FF).colour(0xFF00FF00); }},
        {67, Set<cRippleFilter>([](cRippleFilter& f) { f.edgeMode = 2; }), kEmpty},
        {68, kNothing, kEmpty},
        {69, Set<cSkeletonizationFilter>([](cSkeletonizationFilter& f) { f.passes = 4; }),
         [](cQVBytes& b) { b.i32(4); }},
        {70, kNothing, kEmpty},
        {71, Set<cTemperatureFilter>([](cTemperatureFilter& f) { f.temperature = 4000; }),
         [](cQVBytes& b) { b.i32(4000); }},
        {72, Set<cTwirlFilter>([](cTwirlFilter& f) {
             // Edge mode is again left out: radius, angle, centre.
             f.edgeMode = 0;
             f.radius = 90;
             f.angle = 30;
             f.centerX = 40;
             f.centerY = 60;
         }),
         [](cQVBytes& b) { b.i32(90).i32(30).i32(40).i32(60); }},
        {74, Set<cTritoneFilter>([](cTritoneFilter& f) {
             f.highlightColor = 0xFF0A0B0C;
             f.midtoneColor = 0xFF0D0E0F;
             // Highlight, midtone, shadow, written in field order as colours.
             f.shadowColor = 0xFF101112;
         }),
         [](cQVBytes& b) { b.colour(0xFF0A0B0C).colour(0xFF0D0E0F).colour(0xFF101112); }},
        {75, Set<cDuotoneFilter>([](cDuotoneFilter& f) {
             f.highlightColor = 0xFF131415;
             // Two colours in field order.
             f.shadowColor = 0xFF161718;
         }),
         [](cQVBytes& b) { b.colour(0xFF131415).colour(0xFF161718); }},
        // A gradient block: alpha stops first, each stop with its version word.
        {76, Set<cGradientMapFilter>([](cGradientMapFilter& f) {
             // Two alpha stops as position and alpha pairs.
             f.gradient.alphaStops = {{0, 200}, {255, 100}};
             // The last colour stop carries -1, which checks that the stop's 32-bit value keeps
             // its sign.
             f.gradient.colorStops = {{0, 0x123456, 7}, {128, 0x654321, 0}, {255, 0xABCDEF, -1}};
         }),
         [](cQVBytes& b) {
             // A leading 16-bit word and the 32-bit alpha stop count 2, then per stop its word,
             // position byte and alpha byte: (0, 200) and (255, 100).
             b.u16(0).u32(2).u16(0).u8(0).u8(200).u16(0).u8(255).u8(100);
             // The colour stop count 3 follows, then per stop its word, position byte, colour and
             // a 32-bit value.
             b.u32(3).u16(0).u8(0).colour(0x123456).i32(7).u16(0).u8(128).colour(0x654321).i32(0);
             b.u16(0).u8(255).colour(0xABCDEF).i32(-1);
         }},
        {77, Set<cChannelMixerFilter>([](cChannelMixerFilter& f) {
             f.monochrome = 1;
             f.monoMix = {1, 2, 3, 4};
             f.redOutput = {5, 6, 7, 8};
             f.greenOutput = {9, 10, 11, 12};
             f.blueOutput = {13, 14, 15, 16};
         }),
         [](cQVBytes& b) {
             // The monochrome flag is one byte; the four groups follow as sixteen 32-bit values, 1
             // to 16.
             b.u8(1);
             for (int v = 1; v <= 16; ++v)
                 b.i32(v);
         }},
        {78, Set<cRGBFilter>([](cRGBFilter& f) {
             f.sourceColor = 0xFF102030;
             // Source then destination, as colours.
             f.destinationColor = 0xFF405060;
         }),
         [](cQVBytes& b) { b.colour(0xFF102030).colour(0xFF405060); }},
    };
}

// Takes ownership of ConstructFilter's result. Ids without a class give a null pointer, which
// callers use to skip them.
std::unique_ptr<cFilter> Made(FilterId id) { return std::unique_ptr<cFilter>(Quorvane::ConstructFilter(id)); }

}  // namespace

TEST(FilterBlock, ConstructFilterKeepsTheConstructorsValues)
{
    // The spatial filter's constructor holds an edge kernel over 9; its defaults are a mean over 9.
    std::unique_ptr<cFilter> constructed = Made(12);
    // CreateFilter is compared with ConstructFilter for the same id.
    std::unique_ptr<cFilter> created(Quorvane::CreateFilter(12));
    ASSERT_TRUE(constructed && created);
    const auto& c = dynamic_cast<const Quorvane::cSpatialFilter&>(*constructed);
    const auto& d = dynamic_cast<const Quorvane::cSpatialFilter&>(*created);
    // ConstructFilter keeps the constructor's edge kernel, whose centre 8 balances the eight -1
    // values.
    EXPECT_EQ(c.kernel, (std::vector<int32_t>{-1, -1, -1, -1, 8, -1, -1, -1, -1}));
    // CreateFilter replaces it with nine ones, so only ConstructFilter gives the constructor's
    // state.
    EXPECT_EQ(d.kernel, (std::vector<int32_t>(9, 1)));
    // Shared ids, together with 79 and 87 (the ends of the look range tested later), build the
    // same class by either route.
    for (FilterId id : {28u, 66u, 73u, 79u, 87u}) {
        std::unique_ptr<cFilter> a = Made(id);
        std::unique_ptr<cFilter> b(Quorvane::CreateFilter(id));
        ASSERT_TRUE(a && b) << id;
        EXPECT_EQ(typeid(*a), typeid(*b)) << id;
    }
    // Ids in gaps of the table, 88 and the largest id all give null.
    for (FilterId id : {38u, 50u, 63u, 64u, 88u, 0xFFFFFFFFu})
        EXPECT_EQ(Made(id), nullptr) << id;
}

// Every class with a record: the writer gives exactly the record's bytes; the reader makes the class again
// from them with the same values (it writes the same bytes again, and every value differs from the
// constructor's, so a field the reader skips shows).
TEST(FilterBlock, EveryClassRecordByteByByteAndBack)
{
    std::set<FilterId> covered;
    // Each case is written, compared byte by byte, read back and written again.
    for (const sRecordCase& c : RecordCases()) {
        SCOPED_TRACE(c.id);
        covered.insert(c.id);
        std::unique_ptr<cFilter> filter = Made(c.id);
        ASSERT_NE(filter, nullptr);
        c.set(*filter);

        // Head with the case's record version, then the expected record bytes.
        cQVBytes expected = BlockHead(c.id, c.recordVersion);
        c.record(expected);
        bool ok = false;
        const std::vector<uint8_t> written = WriteBlock(filter.get(), 2, &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(written, expected.bytes());

        cBatchFilterEntry entry;
        // Set as a job entry would carry it; the read must build the class that the bytes name.
        entry.filterId = c.id;
        // Starts non-zero, so the check below fails unless the read reports every byte consumed.
        uint64_t left = 1;
        ASSERT_TRUE(ReadBlock(written, entry, 2, &left));
        EXPECT_EQ(left, 0u);
        ASSERT_NE(entry.filter, nullptr);
        EXPECT_EQ(typeid(*entry.filter), typeid(*filter));
        // Rewriting the read filter gives the same bytes only if every stored field came back into
        // its own field.
        EXPECT_EQ(WriteBlock(entry.filter.get()), written);
        // A record with values: the constructor's form writes other bytes.
        if (written.size() > 8) {
            EXPECT_NE(WriteBlock(Made(c.id).get()), written);
        }
    }
    // Every id up to 78 that names a class has its case (the shared ids are the next test's).
    for (FilterId id = 0; id <= 78; ++id)
        if (Made(id) && id != 28 && id != 66 && id != 73) {
            EXPECT_TRUE(covered.count(id)) << "no record case for id " << id;
        }
}

TEST(FilterBlock, CurvesChannelsOfTwoPointsTake34BytesEach)
{
    Quorvane::cCurvesFilter curves;
    RecordCases()[0].set(curves);
    // 8 head bytes plus four 34-byte channels: 144 bytes.
    EXPECT_EQ(WriteBlock(&curves).size(), 8u + 4u * 34u);
}

TEST(FilterBlock, SharedIdsAreWrittenAsTheFirstIdOfTheirClass)
{
    // Each pair is the id built and the id the writer puts in the block: 28 is written as 3, 66 as
    // 11 and 73 as 10.
    const std::pair<FilterId, FilterId> shared[] = {{28, 3}, {66, 11}, {73, 10}};
    for (auto [id, written] : shared) {
        std::unique_ptr<cFilter> filter(Quorvane::CreateFilter(id));
        const std::vector<uint8_t> bytes = WriteBlock(filter.get());
        ASSERT_GE(bytes.size(), 6u);
        // After the 2-byte block version, these are the id's two low bytes, least significant
        // first.
        EXPECT_EQ(bytes[2] | bytes[3] << 8, int(written)) << id;
        // The entry keeps its own id and reads back the class.
        cBatchFilterEntry entry;
        entry.filterId = id;
        // The bytes name the first id, but the entry's own id must survive the read.
        ASSERT_TRUE(ReadBlock(bytes, entry));
        EXPECT_EQ(entry.filterId, id);
        EXPECT_EQ(typeid(*entry.filter), typeid(*filter));
    }
}

TEST(FilterBlock, BlockVersionOnlyFromJobVersion2)
{
    Quorvane::cPosterizeFilter posterize;
    posterize.levels = 4;
    for (uint32_t version : {0u, 1u, 2u}) {
        SCOPED_TRACE(version);
        cQVBytes expected;
        // Only version 2 puts the 16-bit block version first; versions 0 and 1 begin with the id.
        if (version > 1)
            expected.u16(0);
        // Id 62, record version 0 and levels 4: 10 bytes, or 12 with the block version.
        expected.u32(62).u16(0).i32(4);
        EXPECT_EQ(WriteBlock(&posterize, version), expected.bytes());
        cBatchFilterEntry entry;
        uint64_t left = 1;
        ASSERT_TRUE(ReadBlock(expected.bytes(), entry, version, &left));
        EXPECT_EQ(left, 0u);
        // The value must survive at every version, and `left` shows that nothing was over-read.
        EXPECT_EQ(dynamic_cast<Quorvane::cPosterizeFilter&>(*entry.filter).levels, 4);
    }
}

TEST(FilterBlock, MiniatureRecordVersion0HasFiveValues)
{
    cQVBytes bytes = BlockHead(14, 0);
    // Record version 0 is read as five values in version 1's order, so 4, 1, 2, 6, 3 land in
    // centerY, size, blur, saturation and contrast.
    bytes.i32(4).i32(1).i32(2).i32(6).i32(3).i32(99);  // the last value is the next block's
    cBatchFilterEntry entry;
    uint64_t left = 0;
    ASSERT_TRUE(ReadBlock(bytes.bytes(), entry, 2, &left));
    // The trailing 99 is not consumed: 4 bytes remain.
    EXPECT_EQ(left, 4u);
    const auto& f = dynamic_cast<const Quorvane::cMiniatureFilter&>(*entry.filter);
    EXPECT_EQ(f.size, 1);
    EXPECT_EQ(f.blur, 2);
    EXPECT_EQ(f.contrast, 3);
    EXPECT_EQ(f.centerY, 4);
    EXPECT_EQ(f.saturation, 6);
    // centerX and angle are not in the version 0 record and come out as 50 and 0.
    EXPECT_EQ(f.centerX, 50);
    EXPECT_EQ(f.angle, 0);
}

// A record cut short keeps the constructor's values from the cut on and still succeeds; a missing record
// version, an id without a class and a count the file cannot hold fail and leave the entry without a filter.
TEST(FilterBlock, CutRecordsAndFailures)
{
    {
        cQVBytes bytes = BlockHead(9);
        // Radius 6 and brightness 7 are whole. Only 2 bytes remain where contrast's 4 belong, so
        // the 8 is never applied.
        bytes.i32(6).i32(7).u16(8);
        cBatchFilterEntry entry;
        ASSERT_TRUE(ReadBlock(bytes.bytes(), entry));
        const auto& f = dynamic_cast<const Quorvane::cPortraitGlowFilter&>(*entry.filter);
        EXPECT_EQ(f.radius, 6);
        EXPECT_EQ(f.brightness, 7);
        // From the cut on, contrast and strength keep 5 and 80, and the read still succeeds.
        EXPECT_EQ(f.contrast, 5);
        EXPECT_EQ(f.strength, 80);
    }
    // A count is refused before anything it counts is read (nor allocated): `left` is then what follows it.
    struct sFailure
    {
        const char* what;
        std::vector<uint8_t> bytes;
        // -1 leaves `left` unchecked.
        int64_t left = -1;
    };
    // In the kernel cases 8 bytes remain after the count: 0xFFFFFFFF values, or even 3 values
    // needing 12 bytes, are refused before any value is read. The curve case keeps the single
    // float's 4 bytes.
    const sFailure failures[] = {
        {"no block version", cQVBytes().u8(0).bytes()},
        {"no id", cQVBytes().u16(0).u16(62).bytes()},
        {"no record version", cQVBytes().u16(0).u32(62).u8(0).bytes()},
        {"id without a class", cQVBytes().u16(0).u32(40).u16(0).i32(1).bytes()},
        {"id above the table", cQVBytes().u16(0).u32(0xFFFFFFFF).u16(0).bytes()},
        {"look id", cQVBytes().u16(0).u32(80).u16(0).i32(100).bytes()},
        {"kernel count beyond the file", BlockHead(12).wide(u"").u32(0xFFFFFFFF).i32(1).i32(2).bytes(), 8},
        {"kernel count one value short", BlockHead(12).wide(u"").u32(3).i32(1).i32(2).bytes(), 8},
        {"curve points beyond the file", BlockHead(0).i32(1).i32(2).i32(3).i32(4).u16(0xFFFF).f32(1).bytes(), 4},
        {"gradient stops beyond the file", BlockHead(76).u16(0).u32(0x7FFFFFFF).u16(0).u8(0).u8(0).bytes()},
    };
    for (const sFailure& failure : failures) {
        SCOPED_TRACE(failure.what);
        cBatchFilterEntry entry;
        entry.filterId = 62;
        // The entry starts with a posterize filter, so the check below shows that a failed read
        // drops it.
        entry.filter.reset(Quorvane::CreateFilter(62));
        uint64_t left = 0;
        EXPECT_FALSE(ReadBlock(failure.bytes, entry, 2, &left));
        // The one-byte input is not held to clearing the filter; every longer one must leave the
        // entry without a filter.
        if (failure.bytes.size() >= 2) {
            EXPECT_EQ(entry.filter, nullptr);
        }
        // Only cases that give a count are checked for the bytes left.
        if (failure.left >= 0) {
            EXPECT_EQ(left, uint64_t(failure.left));
        }
    }
}

// Filters without a record: a photo look and an entry without a filter write the id 88 alone. A look comes
// back from its entry's own id with the creator's strength; any other entry comes back without a filter.
TEST(FilterBlock, LooksAndEntriesWithoutAFilterSurvive)
{
    // Strength 40 differs from the 100 that comes back, showing that a look's strength is not
    // stored.
    Quorvane::cCoolFilter look;
    look.strength = 40;
    // Block version word and id 88 with nothing after them, not even a record version.
    const std::vector<uint8_t> noRecord = cQVBytes().u16(0).u32(88).bytes();
    EXPECT_EQ(WriteBlock(&look), noRecord);
    EXPECT_EQ(WriteBlock(nullptr), noRecord);
    // At version 1 the same block loses only the leading word.
    EXPECT_EQ(WriteBlock(nullptr, 1), cQVBytes().u32(88).bytes());

    // Each look id reads the same bytes, and the class comes from the entry's id, not from the 88
    // in the block.
    for (FilterId id = 79; id <= 87; ++id) {
        cBatchFilterEntry entry;
        entry.filterId = id;
        EXPECT_TRUE(ReadBlock(noRecord, entry)) << id;
        ASSERT_NE(entry.filter, nullptr) << id;
        std::unique_ptr<cFilter> created(Quorvane::CreateFilter(id));
        EXPECT_EQ(typeid(*entry.filter), typeid(*created));
        // The creator's strength, not the 40 written above.
        EXPECT_EQ(dynamic_cast<Quorvane::cPhotoLookFilter&>(*entry.filter).strength, 100);
    }

    cBatchFilterEntry entry;
    entry.filterId = 40;
    // Id 40 has no class, so even a block without a record fails, keeps the entry's id and leaves
    // no filter.
    EXPECT_FALSE(ReadBlock(noRecord, entry));
    EXPECT_EQ(entry.filterId, 40u);
    EXPECT_EQ(entry.filter, nullptr);
}

// State the filters derive from their parameters is made from the values read, not kept from construction.
TEST(FilterBlock, DerivedStateFollowsTheValuesRead)
{
    const Painter::cPicture source = FilterTest::RandomPicture(40, 30, 7);

    Quorvane::cGaussianBlurFilter written;
    written.radius = 5.5f;
    cBatchFilterEntry entry;
    // A round trip through the block format, not a copy of the filter.
    ASSERT_TRUE(ReadBlock(WriteBlock(&written), entry));
    auto& read = dynamic_cast<Quorvane::cGaussianBlurFilter&>(*entry.filter);
    EXPECT_EQ(read.radius, 5.5f);
    Quorvane::cGaussianBlurFilter fresh;
    fresh.radius = 5.5f;
    fresh.BuildKernel();
    // The kernel built from the read radius equals one built for a fresh filter after BuildKernel.
    EXPECT_EQ(read.kernel, fresh.kernel);
    const Painter::cPicture blurred = FilterTest::ApplyFresh(read, source);
    EXPECT_EQ(PainterTest::PixelsOf(blurred), PainterTest::PixelsOf(FilterTest::ApplyFresh(fresh, source)));
    // The record test shows that 5.5 differs from the constructor's radius, so a reader that kept
    // the constructor's kernel would give these other pixels.
    EXPECT_NE(PainterTest::PixelsOf(blurred),
              PainterTest::PixelsOf(FilterTest::ApplyFresh(*Made(36), source)));

    // The spatial filter's kernel takes exactly the stored values, and its scale follows them.
    Quorvane::cSpatialFilter spatial;
    // A 1×1 kernel holding 4 with divisor 2.
    spatial.kernel = {4};
    spatial.kernelSize = 1;
    spatial.divisor = 2;
    spatial.RecomputeScale();
    cBatchFilterEntry spatialEntry;
    ASSERT_TRUE(ReadBlock(WriteBlock(&spatial), spatialEntry));
    const auto& s = dynamic_cast<const Quorvane::cSpatialFilter&>(*spatialEntry.filter);
    EXPECT_EQ(s.kernel, spatial.kernel);
    // The scale is 1 / 2 = 0.5, following the divisor that was read.
    EXPECT_EQ(s.scale, 0.5);
    // A 1-wide kernel has half width 0.
    EXPECT_EQ(s.half, 0);
}
