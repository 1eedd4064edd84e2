#pragma once
// Helpers shared by the filter tests.

#include "base/Progress.h"
#include "filters/Filter.h"
#include "filters/FilterFactory.h"
#include "painter/Picture.h"
#include "painter/TestPictures.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace FilterTest
{

// The ids whose classes exist, one per class (aliases left out).
inline const std::vector<Quorvane::FilterId> kBuiltIds = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17,
                                                          18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 29, 30, 31, 32, 33, 34,
                                                          35, 36, 37, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62,
                                                          65, 67, 68, 69, 70, 71, 72, 74, 75, 76, 77, 78, 79, 80, 81,
                                                          82, 83, 84, 85, 86, 87};
// The filters that make one pass of independent rows (the histogram two), each row moving the progress by one: the
// row protocol tests run over these. The others (measuring corrections, neighbourhood and blur filters) test their
// own passes.
inline const std::vector<Quorvane::FilterId> kRowPassIds = {0,  1,  2,  3,  4,  5,  19, 20, 21,
                                                            26, 30, 34, 35, 52, 62, 70, 71, 78};

// The photo looks: recipes of inner filters and blends on working pictures.
inline bool IsPhotoLook(Quorvane::FilterId id) { return id == 15 || (id >= 79 && id <= 87); }

inline std::unique_ptr<Quorvane::cFilter> Create(Quorvane::FilterId id)
{
    return std::unique_ptr<Quorvane::cFilter>(Quorvane::CreateFilter(id));
}

// A Bgra32 picture of pseudo-random bytes (the same for the same seed).
inline Painter::cPicture RandomPicture(int32_t width, int32_t height, uint32_t seed = 1)
{
    Painter::cPicture picture;
    picture.Create32(width, height);
    uint32_t state = seed * 2654435761u + 12345u;
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = picture.GetRow(y);
        for (int32_t i = 0; i < width * 4; ++i) {
            state = state * 1664525u + 1013904223u;
            row[i] = static_cast<uint8_t>(state >> 24);
        }
    }
    return picture;
}

// Applies the filter as the batch does: into a fresh transparent-black picture of the source's
// size with a plain progress. result receives Apply's answer when given.
inline Painter::cPicture ApplyFresh(Quorvane::cFilter& filter, const Painter::cPicture& source, bool* result = nullptr)
{
    Painter::cPicture destination;
    destination.Create32(source.GetWidth(), source.GetHeight());
    destination.Fill(0);
    Pattern::cProgress progress;
    const bool ok = filter.Apply(destination, source, destination.GetRect(), source.GetRect(), progress);
    if (result)
        *result = ok;
    return destination;
}

// The filter applied to one row of pixels given as 0xAARRGGBB values.
inline std::vector<uint32_t> Filtered(Quorvane::cFilter& filter, const std::vector<uint32_t>& pixels)
{
    const Painter::cPicture source = PainterTest::MakePicture(static_cast<int32_t>(pixels.size()), 1, pixels);
    return PainterTest::PixelsOf(ApplyFresh(filter, source));
}

// A maker of a filter of class T with its defaults, then the given settings.
template <class T>
std::function<std::unique_ptr<Quorvane::cFilter>()> With(std::function<void(T&)> setup = {})
{
    return [setup] {
        auto filter = std::make_unique<T>();
        filter->SetDefaultParameters();
        if (setup)
            setup(*filter);
        return std::unique_ptr<Quorvane::cFilter>(std::move(filter));
    };
}

// One row of a table of pixel cases.
struct sPixelCase
{
    std::string name;
    std::function<std::unique_ptr<Quorvane::cFilter>()> make;
    std::vector<uint32_t> input;  // 0xAARRGGBB
    std::vector<uint32_t> expected;
};

// Records Begin and every SetPos; thread-safe. SetPos calls made by Begin itself are not
// recorded. cancelAfter > 0 sets the cancel flag when that many positions have been recorded.
class cRecordingProgress : public Pattern::cProgress
{
public:
    std::vector<int32_t> begins;     // total of each Begin
    std::vector<int32_t> positions;  // every SetPos outside Begin, in order
    int32_t cancelAfter = 0;

    void Begin(int32_t total, int32_t position) override
    {
        std::lock_guard<std::mutex> held(m_lock);
        begins.push_back(total);
        m_inBegin = true;
        Pattern::cProgress::Begin(total, position);
        m_inBegin = false;
    }
    void SetPos(int32_t position) override
    {
        if (!m_inBegin) {
            std::lock_guard<std::mutex> held(m_lock);
            positions.push_back(position);
            if (cancelAfter > 0 && static_cast<int32_t>(positions.size()) >= cancelAfter)
                SetCancel(true);
        }
        Pattern::cProgress::SetPos(position);
    }

private:
    std::mutex m_lock;
    bool m_inBegin = false;
};

}  // namespace FilterTest
