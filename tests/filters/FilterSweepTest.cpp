// Every filter id of the table: creation (aliases give their partner's class, other ids none),
// the class flags, and every class at its defaults on small pictures of every alpha class: Apply
// succeeds, writes every pixel, gives the same bytes with 1 and 8 pool threads and through a
// clone, and a picture without rows does no harm.
#include "FilterTestSupport.h"
#include "painter/TestPictures.h"
#include "support/PoolThreads.h"
#include "filters/ThreadRandom.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <typeinfo>

using namespace FilterTest;
using Quorvane::cFilter;
using Quorvane::FilterId;
using KwTest::cPoolThreads;

namespace
{

// The ids that name a filter: 0..87 without 38..50, 63 and 64.
std::set<FilterId> TableIds()
{
    std::set<FilterId> ids;
    for (FilterId id = 0; id <= 87; ++id)
        if (!(id >= 38 && id <= 50) && id != 63 && id != 64)
            ids.insert(id);
    return ids;
}

// Ids that create the class of another id.
const std::map<FilterId, FilterId> kAliases = {{28, 3}, {66, 11}, {73, 10}};

// One id per class.
std::vector<FilterId> ClassIds()
{
    std::vector<FilterId> ids;
    for (FilterId id : TableIds())
        if (!kAliases.count(id))
            ids.push_back(id);
    return ids;
}

std::string Label(FilterId id)
{
    std::unique_ptr<cFilter> filter(Quorvane::CreateFilter(id));
    return std::to_string(id) + " " + (filter ? typeid(*filter).name() : "none");
}

// A random picture whose alphas are 0, 255 and anything between, in turn.
Painter::cPicture EveryAlpha(int32_t width, int32_t height)
{
    Painter::cPicture picture = RandomPicture(width, height, 11);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = picture.GetRow(y);
        for (int32_t x = 0; x < width; ++x) {
            const int32_t kind = (x + 2 * y) % 3;
            if (kind < 2)
                row[x * 4 + 3] = kind == 0 ? 0 : 255;
        }
    }
    return picture;
}

// The filter applied into the given destination, with the thread's generator seeded first so
// that noise and clouds draw the same numbers in every run.
Painter::cPicture RunSeeded(cFilter& filter, const Painter::cPicture& source, Painter::cPicture destination,
                            bool* ok)
{
    Quorvane::ThreadRandom::Seed(0);
    Pattern::cProgress progress;
    *ok = filter.Apply(destination, source, destination.GetRect(), source.GetRect(), progress);
    return destination;
}

}  // namespace

TEST(FilterSweep, CreationFollowsTheTable)
{
    const std::set<FilterId> table = TableIds();
    std::vector<FilterId> ids;
    for (FilterId id = 0; id <= 300; ++id)
        ids.push_back(id);
    ids.push_back(0xFFFFFFFFu);
    for (FilterId id : ids) {
        std::unique_ptr<cFilter> filter(Quorvane::CreateFilter(id));
        EXPECT_EQ(filter != nullptr, table.count(id) == 1) << "id " << id;
    }
    for (const auto& [alias, partner] : kAliases) {
        std::unique_ptr<cFilter> a(Quorvane::CreateFilter(alias));
        std::unique_ptr<cFilter> b(Quorvane::CreateFilter(partner));
        ASSERT_TRUE(a && b) << alias;
        EXPECT_EQ(typeid(*a), typeid(*b)) << alias;
    }
    // The other ids each have a class of their own.
    std::set<std::string> classes;
    for (FilterId id : ClassIds()) {
        std::unique_ptr<cFilter> filter(Quorvane::CreateFilter(id));
        if (filter) {
            EXPECT_TRUE(classes.insert(typeid(*filter).name()).second) << Label(id);
        }
    }
}

TEST(FilterSweep, ClassFlags)
{
    for (FilterId id : TableIds()) {
        std::unique_ptr<cFilter> filter(Quorvane::CreateFilter(id));
        ASSERT_NE(filter, nullptr) << id;
        const FilterId classId = kAliases.count(id) ? kAliases.at(id) : id;
        EXPECT_EQ(filter->GetClassFlag(), classId <= 15 || (classId >= 79 && classId <= 87)) << Label(id);
        // Only the cloud and the checkerboard paint the whole picture.
        EXPECT_EQ(filter->wholePicture, id == 11 || id == 66 || id == 65 ? 1 : 0) << Label(id);
    }
}

TEST(FilterSweep, EveryClassAtItsDefaults)
{
    const Painter::cPicture sources[] = {EveryAlpha(37, 23), EveryAlpha(1, 1)};
    for (FilterId id : ClassIds()) {
        SCOPED_TRACE(Label(id));
        std::unique_ptr<cFilter> filter(Quorvane::CreateFilter(id));
        ASSERT_NE(filter, nullptr);
        for (const Painter::cPicture& source : sources) {
            const int32_t w = source.GetWidth(), h = source.GetHeight();
            bool ok = false;
            Painter::cPicture single;
            {
                cPoolThreads pool(1);
                single = RunSeeded(*filter, source, PainterTest::MakeFilled(w, h, 0), &ok);
                EXPECT_TRUE(ok) << w << "x" << h;
            }
            cPoolThreads pool(8);
            EXPECT_TRUE(PainterTest::SamePixels(single, RunSeeded(*filter, source, PainterTest::MakeFilled(w, h, 0), &ok)))
                << "8 threads, " << w << "x" << h;
            EXPECT_TRUE(PainterTest::SamePixels(single, RunSeeded(*filter, source, RandomPicture(w, h, 5), &ok)))
                << "patterned destination, " << w << "x" << h;
            std::unique_ptr<cFilter> clone(filter->Clone());
            EXPECT_TRUE(PainterTest::SamePixels(single, RunSeeded(*clone, source, PainterTest::MakeFilled(w, h, 0), &ok)))
                << "clone, " << w << "x" << h;
        }
        // No rows: any answer, no fault (a look cannot create its working picture).
        Painter::cPicture empty;
        bool ok = false;
        RunSeeded(*filter, empty, Painter::cPicture(), &ok);
        if (!IsPhotoLook(id)) {
            EXPECT_TRUE(ok);
        }
    }
}
