// The filter table that the factory, the job file and kwtool derive from: every row's id comes
// back from the class the factory makes for it, and every class's field list names each field
// once, by a name of its own.

#include "filters/FilterFactory.h"
#include "filters/FilterTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <typeinfo>

namespace FilterTableTest
{

using Quorvane::cFilter;
using Quorvane::FilterId;
using Quorvane::sFieldName;

// Collects the names and addresses a field list hands out.
struct cCollector
{
    static constexpr uint16_t version = UINT16_MAX;
    std::set<std::string> names;
    std::set<const void*> addresses;
    std::string duplicates;

    void Add(const sFieldName& name, const void* address)
    {
        std::string text = std::string(name.group ? name.group : "") + "[" + std::to_string(name.index) + "]" +
                           (name.field ? name.field : "");
        if (!names.insert(text).second || !addresses.insert(address).second)
            duplicates += " " + text;
    }
    template <class T>
    void I32(const sFieldName& n, T& f) { Add(n, &f); }
    template <class T>
    void U8(const sFieldName& n, T& f) { Add(n, &f); }
    template <class T>
    void Float(const sFieldName& n, T& f) { Add(n, &f); }
    template <class T>
    void Colour(const sFieldName& n, T& f) { Add(n, &f); }
    template <class T>
    void Wide(const sFieldName& n, T& f) { Add(n, &f); }
    template <class T>
    void Points(const sFieldName& n, T& f) { Add(n, &f); }
    template <class T>
    void Kernel(const sFieldName& n, T& f) { Add(n, &f); }
    template <class T>
    void Gradient(const sFieldName& n, T& f) { Add(n, &f); }
    template <class T>
    void Unstored(const sFieldName& n, T& f) { Add(n, &f); }
};

// Every row: ids ascend; the factory makes the row's class; that class finds the row again, or for an
// id that names a class once more (28, 66, 73) the class's first row; the class's fields are named
// and placed once each.
TEST(FilterTable, EveryRowRoundTripsAndNamesItsFieldsOnce)
{
    int64_t previous = -1;
    Quorvane::FilterTable::FindFirst([&](auto kind) {
        using Kind = decltype(kind);
        const FilterId id = Kind::id;
        EXPECT_LT(previous, int64_t(id));
        previous = id;

        std::unique_ptr<cFilter> filter(Quorvane::CreateFilter(id));
        if (!filter) {
            ADD_FAILURE() << "no filter for id " << id;
            return false;
        }
        const cFilter& made = *filter;
        EXPECT_EQ(typeid(made), typeid(typename Kind::type)) << id;

        FilterId found = 0;
        EXPECT_TRUE(Quorvane::WithFilterKindOf(made, [&](auto row) { found = decltype(row)::id; }));
        const FilterId first = id == 28 ? 3 : id == 66 ? 11 : id == 73 ? 10 : id;
        EXPECT_EQ(first, found) << id;

        cCollector collector;
        Fields(collector, static_cast<typename Kind::type&>(*filter));
        EXPECT_EQ("", collector.duplicates) << id;
        return false;
    });
}

}  // namespace FilterTableTest
