#include "FilterTestSupport.h"
#include "painter/TestPictures.h"
#include "support/PoolThreads.h"

#include "base/ParallelFor.h"
#include "base/SlaveProgress.h"
#include "filters/HSBAdjustFilter.h"
#include "filters/InvertFilter.h"
#include "filters/PosterizeFilter.h"
#include "filters/QuantizeFilter.h"
#include "filters/RGBFilter.h"
#include "filters/RowLoops.h"
#include "filters/TemperatureFilter.h"
#include "filters/ThreadRandom.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <set>
#include <string>
#include <typeinfo>

namespace
{

using namespace FilterTest;
using KwTest::cPoolThreads;
using Quorvane::cFilter;
using Quorvane::FilterId;

std::string NameOf(FilterId id)
{
    auto filter = Create(id);
    return std::to_string(id) + " " + (filter ? typeid(*filter).name() : "none");
}

TEST(FilterFactory, SweepOverIds)
{
    std::set<FilterId> built(kBuiltIds.begin(), kBuiltIds.end());
    const std::set<FilterId> rowPass(kRowPassIds.begin(), kRowPassIds.end());
    for (FilterId id = 0; id <= 100; ++id) {
        auto filter = Create(id);
        const bool never = (id >= 38 && id <= 50) || id == 63 || id == 64 || id > 87;
        if (never) {
            EXPECT_EQ(filter, nullptr) << "id " << id;
        }
        if (built.count(id)) {
            ASSERT_NE(filter, nullptr) << "id " << id;
            EXPECT_EQ(filter->state, 1);
            EXPECT_EQ(filter->optionFlags[0], 1);
            EXPECT_EQ(filter->optionFlags[1], 0);
            // The cloud and the checkerboard paint the whole picture.
            EXPECT_EQ(filter->wholePicture, id == 11 || id == 65 ? 1 : 0) << "id " << id;
            EXPECT_EQ(filter->GetFlags(), filter->optionFlags);
            EXPECT_EQ(filter->GetClassFlag(), id <= 15 || (id >= 79 && id <= 87)) << "id " << id;
            // A filter of independent pixels changes only the rectangle it is given.
            const cRect input(3, 4, 10, 12);
            if (rowPass.count(id)) {
                EXPECT_EQ(filter->GetAffectedRect(input, 100, 100), input);
            }
        }
    }
    // Aliases create the class of their partner.
    const FilterId aliases[][2] = {{28, 3}, {66, 11}, {73, 10}};
    for (const auto& pair : aliases) {
        auto alias = Create(pair[0]);
        auto original = Create(pair[1]);
        EXPECT_EQ(alias == nullptr, original == nullptr) << pair[0];
        if (alias && original) {
            EXPECT_EQ(typeid(*alias), typeid(*original)) << pair[0];
        }
    }
    EXPECT_EQ(NameOf(28), std::string("28 ") + typeid(Quorvane::cHSBAdjustFilter).name());

    // Creation values are overwritten by the defaults.
    auto posterize = Create(62);
    EXPECT_EQ(dynamic_cast<Quorvane::cPosterizeFilter&>(*posterize).levels, 4);
    auto temperature = Create(71);
    EXPECT_EQ(dynamic_cast<Quorvane::cTemperatureFilter&>(*temperature).temperature, 6650);
    auto quantize = Create(2);
    EXPECT_EQ(dynamic_cast<Quorvane::cQuantizeFilter&>(*quantize).mask, 0xFFFFFFFFu);
    EXPECT_EQ(Quorvane::cPosterizeFilter().levels, 2);
    EXPECT_EQ(Quorvane::cTemperatureFilter().temperature, 6500);
}

TEST(FilterFactory, WholePictureWidensTheAffectedRectangle)
{
    Quorvane::cInvertFilter filter;
    filter.wholePicture = 1;
    EXPECT_EQ(filter.GetAffectedRect(cRect(3, 4, 10, 12), 50, 40), cRect(0, 0, 50, 40));
    EXPECT_EQ(filter.GetAffectedRect(cRect(), 50, 40), cRect(0, 0, 50, 40));
}

// Every class: Clone filters like the original and resets the option bytes; Assign copies from its
// own class only. Each run starts the thread's generator from the same state (the cloud continues it).
TEST(FilterClasses, CloneAndAssign)
{
    const Painter::cPicture source = RandomPicture(13, 7);
    auto seeded = [&source](cFilter& filter, bool* ok = nullptr) {
        Quorvane::ThreadRandom::Seed(1);
        return ApplyFresh(filter, source, ok);
    };
    for (size_t i = 0; i < kBuiltIds.size(); ++i) {
        SCOPED_TRACE(NameOf(kBuiltIds[i]));
        auto filter = Create(kBuiltIds[i]);
        filter->SetSampleParameters();
        filter->state = 5;
        filter->optionFlags[0] = 0;
        filter->optionFlags[1] = 7;
        filter->wholePicture = 1;
        bool ok = false;
        const Painter::cPicture expected = seeded(*filter, &ok);
        EXPECT_TRUE(ok);

        std::unique_ptr<cFilter> clone(filter->Clone());
        ASSERT_EQ(typeid(*clone), typeid(*filter));
        EXPECT_EQ(clone->state, 5);
        EXPECT_EQ(clone->optionFlags[0], 1);
        EXPECT_EQ(clone->optionFlags[1], 0);
        EXPECT_EQ(clone->wholePicture, 0);
        EXPECT_TRUE(PainterTest::SamePixels(expected, seeded(*clone)));

        // From the same class: parameters and the three base fields.
        auto fresh = Create(kBuiltIds[i]);
        fresh->Assign(*filter);
        EXPECT_EQ(fresh->state, 5);
        EXPECT_EQ(fresh->optionFlags[0], 0);
        EXPECT_EQ(fresh->optionFlags[1], 7);
        EXPECT_EQ(fresh->wholePicture, 1);
        EXPECT_TRUE(PainterTest::SamePixels(expected, seeded(*fresh)));

        // From another class: nothing changes.
        auto other = Create(kBuiltIds[(i + 1) % kBuiltIds.size()]);
        other->state = 9;
        filter->Assign(*other);
        EXPECT_EQ(filter->state, 5);
        EXPECT_EQ(filter->optionFlags[1], 7);
        EXPECT_TRUE(PainterTest::SamePixels(expected, seeded(*filter)));
    }
}

TEST(FilterProtocol, PictureWithoutRows)
{
    for (FilterId id : kBuiltIds) {
        if (IsPhotoLook(id))
            continue;  // a look needs a working picture, which a picture without rows cannot give
        SCOPED_TRACE(NameOf(id));
        auto filter = Create(id);
        Painter::cPicture empty;
        cRecordingProgress progress;
        EXPECT_TRUE(filter->Apply(empty, empty, cRect(), cRect(), progress));
        ASSERT_EQ(progress.begins.size(), 1u);
        EXPECT_EQ(progress.begins[0], 0);
        // No row moves the position (a nested pass may restate it).
        for (int32_t position : progress.positions)
            EXPECT_EQ(position, 0);

        progress.SetCancel(true);
        EXPECT_FALSE(filter->Apply(empty, empty, cRect(), cRect(), progress));
    }
}

TEST(FilterProtocol, CancelledBeforeApplyWritesNothing)
{
    const Painter::cPicture source = RandomPicture(9, 6);
    for (FilterId id : kBuiltIds) {
        if (id == 11 || IsPhotoLook(id))
            continue;  // the cloud and the looks paint before an inner step sees the progress
        SCOPED_TRACE(NameOf(id));
        auto filter = Create(id);
        filter->SetSampleParameters();
        Painter::cPicture destination = PainterTest::MakeFilled(9, 6, 0x12345678);
        Pattern::cProgress progress;
        progress.SetCancel(true);
        EXPECT_FALSE(filter->Apply(destination, source, destination.GetRect(), source.GetRect(), progress));
        EXPECT_TRUE(PainterTest::SamePixels(PainterTest::MakeFilled(9, 6, 0x12345678), destination));
    }
}

// A cancellation seen at a row leaves that row and every later one unwritten (one thread, so the
// rows come in order; the histogram's first pass writes nothing), and one arriving with the last
// row still makes Apply answer false. With several threads a cancellation stops the rows too:
// there the flag is raised by the fourth row's poll (the positions may be reported by another
// thread a little later than the rows that count them).
TEST(FilterProtocol, CancellationDuringAndAfterTheRows)
{
    const Painter::cPicture source = RandomPicture(8, 10);
    const uint32_t sentinel = 0x12345678;
    for (FilterId id : kRowPassIds) {
        SCOPED_TRACE(NameOf(id));
        auto filter = Create(id);
        filter->SetSampleParameters();
        const Painter::cPicture full = ApplyFresh(*filter, source);
        cPoolThreads pool(1);

        cRecordingProgress late;
        late.cancelAfter = id == 52 ? 20 : 10;  // the histogram reports both passes
        Painter::cPicture destination = PainterTest::MakeFilled(8, 10, sentinel);
        EXPECT_FALSE(filter->Apply(destination, source, cRect(), cRect(), late));
        EXPECT_TRUE(PainterTest::SamePixels(full, destination));

        cRecordingProgress early;
        early.cancelAfter = 4;
        destination.Fill(sentinel);
        EXPECT_FALSE(filter->Apply(destination, source, cRect(), cRect(), early));
        for (int32_t y = 0; y < 10; ++y) {
            const bool expectWritten = id != 52 && y < 4;
            for (int32_t x = 0; x < 8; ++x)
                ASSERT_EQ(PainterTest::PixelAt(destination, x, y),
                          expectWritten ? PainterTest::PixelAt(full, x, y) : sentinel)
                    << "row " << y;
        }
    }

    const Painter::cPicture tall = RandomPicture(8, 301);
    for (FilterId id : kRowPassIds) {
        SCOPED_TRACE(NameOf(id));
        auto filter = Create(id);
        cPoolThreads pool(8);
        class cCancelledAtPoll : public Pattern::cProgress
        {
        public:
            bool IsCancelled() const override { return m_polls.fetch_add(1) >= 4; }

        private:
            mutable std::atomic<int32_t> m_polls{0};
        } progress;
        Painter::cPicture destination = PainterTest::MakeFilled(8, 301, sentinel);
        EXPECT_FALSE(filter->Apply(destination, tall, cRect(), cRect(), progress));
        EXPECT_EQ(PainterTest::PixelAt(destination, 0, 300), sentinel);
    }
}

TEST(FilterProtocol, SlaveProgressNests)
{
    const Painter::cPicture source = RandomPicture(5, 10);
    for (int32_t threads : {1, 8}) {
        cPoolThreads pool(threads);
        for (FilterId id : {FilterId(19), FilterId(20)}) {
            SCOPED_TRACE(NameOf(id) + " threads " + std::to_string(threads));
            auto filter = Create(id);
            cRecordingProgress master;
            master.Begin(100, 40);
            Pattern::cSlaveProgress slave(&master);
            Painter::cPicture destination = source;
            EXPECT_TRUE(filter->Apply(destination, source, cRect(), cRect(), slave));
            EXPECT_EQ(master.GetRange(), 110);
            // The slave's Begin puts the master's position back (40), then each row moves it by one.
            EXPECT_EQ(master.positions, (std::vector<int32_t>{40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50}));
        }
    }
}

// Under several threads every row moves the position by one, in order, from base + 1 to
// base + rows (both passes of the histogram); the output is the same for 1 and 8 threads.
TEST(FilterProtocol, ParallelRowsAreMonotonicAndDeterministic)
{
    const Painter::cPicture source = RandomPicture(37, 301, 7);
    for (FilterId id : kRowPassIds) {
        SCOPED_TRACE(NameOf(id));
        auto filter = Create(id);
        filter->SetSampleParameters();
        Painter::cPicture single;
        {
            cPoolThreads pool(1);
            single = ApplyFresh(*filter, source);
        }
        cPoolThreads pool(8);
        EXPECT_TRUE(PainterTest::SamePixels(single, ApplyFresh(*filter, source)));

        const int32_t rows = id == 52 ? 2 * 301 : 301;
        for (int32_t base : {0, 1000}) {
            cRecordingProgress master;
            master.Begin(5000, base);
            Pattern::cSlaveProgress slave(&master);
            Pattern::cProgress& progress = base == 0 ? static_cast<Pattern::cProgress&>(master) : slave;
            Painter::cPicture destination = source;
            EXPECT_TRUE(filter->Apply(destination, source, cRect(), cRect(), progress));
            std::vector<int32_t> expected;
            if (base != 0)
                expected.push_back(base);  // the slave's Begin keeps the master's position
            for (int32_t step = 1; step <= rows; ++step)
                expected.push_back(base + step);
            EXPECT_EQ(master.positions, expected);
            EXPECT_EQ(master.GetPos(), base + rows);
        }
    }
}

// The filters that work pixel by pixel give every pixel of a wide row (several pixels at a time
// where the loops do that, and a remainder) what they give it alone.
TEST(FilterProtocol, PixelsDoNotDependOnTheirPlace)
{
    const uint32_t chosen = 0xFF336699;
    Painter::cPicture source = RandomPicture(37, 3, 5);
    for (int32_t x = 0; x < 37; x += 3) {
        // The RGB filter's colour and near misses of it.
        const uint32_t pixel = x % 2 ? chosen : chosen ^ (1u << (x % 32));
        std::memcpy(source.GetPixel(x, 1), &pixel, 4);
    }
    for (FilterId id : kRowPassIds) {
        if (id == 52)
            continue;  // the histogram depends on the whole picture
        SCOPED_TRACE(NameOf(id));
        auto filter = Create(id);
        filter->SetSampleParameters();
        if (auto* rgb = dynamic_cast<Quorvane::cRGBFilter*>(filter.get()))
            rgb->sourceColor = chosen;
        const Painter::cPicture out = ApplyFresh(*filter, source);
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x < 37; ++x) {
                const uint32_t alone = Filtered(*filter, {PainterTest::PixelAt(source, x, y)})[0];
                ASSERT_EQ(PainterTest::PixelAt(out, x, y), alone) << x << "," << y;
            }
    }
}

TEST(FilterProtocol, InPlaceEqualsOutOfPlace)
{
    const Painter::cPicture source = RandomPicture(23, 17, 3);
    for (FilterId id : kRowPassIds) {
        SCOPED_TRACE(NameOf(id));
        auto filter = Create(id);
        filter->SetSampleParameters();
        const Painter::cPicture expected = ApplyFresh(*filter, source);
        Painter::cPicture picture = source;
        Pattern::cProgress progress;
        EXPECT_TRUE(filter->Apply(picture, picture, cRect(), cRect(), progress));
        EXPECT_TRUE(PainterTest::SamePixels(expected, picture));
    }
}

// A larger destination with its own stride: only the source's area is written.
TEST(FilterProtocol, LargerDestinationAndSmallerOne)
{
    const Painter::cPicture source = RandomPicture(5, 4, 9);
    Quorvane::cInvertFilter invert;
    const Painter::cPicture expected = ApplyFresh(invert, source);
    Painter::cPicture large = PainterTest::MakeFilled(11, 6, 0x01020304);
    Pattern::cProgress progress;
    EXPECT_TRUE(invert.Apply(large, source, cRect(), cRect(), progress));
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 11; ++x)
            EXPECT_EQ(PainterTest::PixelAt(large, x, y),
                      x < 5 && y < 4 ? PainterTest::PixelAt(expected, x, y) : 0x01020304u);

    // A destination too small for the source is refused without a write.
    Painter::cPicture small = PainterTest::MakeFilled(4, 4, 0x01020304);
    EXPECT_FALSE(invert.Apply(small, source, cRect(), cRect(), progress));
    EXPECT_TRUE(PainterTest::SamePixels(PainterTest::MakeFilled(4, 4, 0x01020304), small));
}

// Many short rows on eight threads: each runs once, and the progress still sees every position
// once and in order, never two SetPos calls at the same time.
TEST(RowLoops, ParallelPassReportsEveryRowInOrder)
{
    class cCheckingProgress : public cRecordingProgress
    {
    public:
        std::atomic<int32_t> inside{0};
        std::atomic<bool> overlapped{false};
        void SetPos(int32_t position) override
        {
            if (inside.fetch_add(1) != 0)
                overlapped = true;
            cRecordingProgress::SetPos(position);
            inside.fetch_sub(1);
        }
    };
    constexpr int32_t kRows = 20000;
    cPoolThreads pool(8);
    cCheckingProgress progress;
    progress.Begin(kRows + 7, 7);
    std::vector<std::atomic<int32_t>> runs(kRows);
    EXPECT_TRUE(Quorvane::ParallelRowPass(progress, kRows, [&](int32_t y) { runs[y].fetch_add(1); }));
    for (int32_t y = 0; y < kRows; ++y)
        ASSERT_EQ(runs[y].load(), 1) << "row " << y;
    ASSERT_EQ(progress.positions.size(), size_t(kRows));
    for (int32_t i = 0; i < kRows; ++i)
        ASSERT_EQ(progress.positions[i], 8 + i) << "at " << i;
    EXPECT_FALSE(progress.overlapped);
}

TEST(RowLoops, AnalysisThenSequential)
{
    cRecordingProgress master;
    master.Begin(50, 20);
    Pattern::cSlaveProgress slave(&master);
    std::vector<int32_t> measured, written;
    bool prepared = false;
    EXPECT_TRUE(Quorvane::AnalysisRowLoop(
        slave, 4, [&](int32_t y) { measured.push_back(y); }, [&] { prepared = measured.size() == 4; },
        [&](int32_t y) { written.push_back(y); }));
    EXPECT_TRUE(prepared);
    EXPECT_EQ(written, (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(master.GetRange(), 54);
    EXPECT_EQ(master.positions, (std::vector<int32_t>{20, 21, 22, 23, 24}));  // 20: the slave's Begin

    // Cancelled while measuring: no output row, false.
    cRecordingProgress progress;
    progress.SetCancel(true);
    written.clear();
    EXPECT_FALSE(Quorvane::AnalysisRowLoop(
        progress, 4, [](int32_t) {}, [] {}, [&](int32_t y) { written.push_back(y); }));
    EXPECT_TRUE(written.empty());
}

}  // namespace
