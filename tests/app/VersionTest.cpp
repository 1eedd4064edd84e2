/*
 * Pins how cVersion reads four-part version text and how it orders two versions. Parse sets all
 * four parts in every case. It takes the first four dot-separated numbers and ignores anything
 * after them, skips a leading space, accepts a sign, gives 0 to a part that is not a number, and
 * clamps a number too large to the int32 maximum. It gives all zeros for fewer than three dots, a
 * trailing dot, empty text or null. Compare returns 1, -1 or 0 from the first part that differs.
 */
#include "app/Version.h"

#include <gtest/gtest.h>

namespace {

struct sParseCase {
    const char16_t* text;
    int32_t parts[4];
};

TEST(Version, ParseReadsFourNumbersOrGivesZero)
{
    const sParseCase cases[] = {
        {u"1.2.3.4", {1, 2, 3, 4}},
        {u"1.2.3.4.5", {1, 2, 3, 4}},
        {u"10.0.2.77 beta", {10, 0, 2, 77}},
        {u" -1.+2.x.9", {-1, 2, 0, 9}},
        {u"99999999999.0.0.1", {2147483647, 0, 0, 1}},
        {u"1.2", {0, 0, 0, 0}},
        {u"1.2.3.", {0, 0, 0, 0}},
        {u"", {0, 0, 0, 0}},
        {nullptr, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        cVersion version;
        // 7 in every part shows that Parse overwrites each part, failures included.
        version.major = version.minor = version.build = version.revision = 7;
        version.Parse(c.text);
        const int32_t got[4] = {version.major, version.minor, version.build, version.revision};
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_EQ(got[i], c.parts[i]) << "part " << i << " of case " << (&c - cases);
    }
}

TEST(Version, CompareTakesTheFirstDifferingPart)
{
    auto make = [](const char16_t* text) {
        cVersion version;
        version.Parse(text);
        return version;
    };
    EXPECT_EQ(make(u"2.0.0.0").Compare(make(u"1.9.5.0")), 1);
    EXPECT_EQ(make(u"1.9.5.0").Compare(make(u"2.0.0.0")), -1);
    EXPECT_EQ(make(u"1.9.5.0").Compare(make(u"1.9.5.0")), 0);
    EXPECT_EQ(make(u"1.9.5.1").Compare(make(u"1.9.5.0")), 1);
    // Parts compare as signed numbers: -1 is below 0.
    EXPECT_EQ(make(u"1.-1.0.0").Compare(make(u"1.0.0.0")), -1);
}

} // namespace
