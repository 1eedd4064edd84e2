/*
 * Tests the combo box rules that need no window. They cover where the drop-down list opens and how
 * tall it gets, and how the button, text and edit rectangles split the control. They also cover
 * where a sorted insert lands, how the wheel and edit keys pick an item, the kind, style and
 * draw-state mapping, and which route each message takes while the list is open. Each test runs a
 * table of cases through one function and names the failing case.
 */
#include "window/ComboBoxRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

using Container::cWideString;
using Window::ComboListRoute;

TEST(ComboBoxRules, DropDownRectangles)
{
    const cRect work900(0, 0, 1280, 900);
    struct Case
    {
        const char* what;
        cRect combo;
        int32_t count;
        cRect work;
        // lastBottom is the list's content height, 18 px per item, to which the 1-px borders add
        // 2. A width and maxHeight of 0 leave the combo's width and the screen-based limit in
        // force; the last case shows 350 and 90 used as given.
        int32_t lastBottom, width, maxHeight;
        cRect expected;
    } cases[] = {
        // 20 items of 18 px in a frame of 1-px borders: 362 high, under the limit 900 * 2 / 3 - 22 = 578.
        {"below", cRect(100, 100, 300, 122), 20, work900, 360, 0, 0, cRect(100, 122, 300, 484)},
        // 50 items would be 902 high: cut to the limit 578.
        {"limit", cRect(100, 100, 300, 122), 50, work900, 900, 0, 0, cRect(100, 122, 300, 700)},
        // Near the bottom the list opens above.
        {"above", cRect(100, 800, 300, 822), 20, work900, 360, 0, 0, cRect(100, 438, 300, 800)},
        // Exactly reaching the work area's bottom still opens below.
        {"fits exactly", cRect(0, 516, 50, 538), 20, work900, 360, 0, 0, cRect(0, 538, 50, 900)},
        // A short screen (300 px, limit 178): neither below nor above fits; below, cut at 300.
        {"cut below", cRect(0, 120, 80, 142), 20, cRect(0, 0, 640, 300), 360, 0, 0, cRect(0, 142, 80, 300)},
        // Above is measured against screen 0, not the work area's top (100 here).
        {"above from screen 0", cRect(0, 250, 80, 272), 20, cRect(0, 100, 640, 400), 200, 0, 0, cRect(0, 72, 80, 250)},
        // An empty list gives the combo rectangle.
        {"empty", cRect(10, 20, 110, 42), 0, work900, 0, 0, 0, cRect(10, 20, 110, 42)},
        // A set width and maximum height.
        {"width and maximum", cRect(100, 100, 300, 122), 20, work900, 360, 350, 90, cRect(100, 122, 450, 212)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Window::CalcDropDownRect(c.combo, c.count, c.work, 2, c.lastBottom, c.width, c.maxHeight))
            << c.what;
}

TEST(ComboBoxRules, PartsAndEditPlacement)
{
    // The button strip takes 17 pixels at the right, 120 - 17 = 103. The edit sits one pixel
    // inside the text part, or two when the last argument is true.
    const Window::cComboParts loose = Window::ComboPartRects(cRect(0, 0, 120, 22), 17, false);
    EXPECT_EQ(cRect(103, 0, 120, 22), loose.button);
    EXPECT_EQ(cRect(0, 0, 103, 22), loose.text);
    EXPECT_EQ(cRect(1, 1, 102, 21), loose.edit);
    EXPECT_EQ(cRect(2, 2, 101, 20), Window::ComboPartRects(cRect(0, 0, 120, 22), 17, true).edit);
    // Placing the edit from the text part gives the same rectangle as the two-pixel inset.
    EXPECT_EQ(cRect(2, 2, 101, 20), Window::ComboEditPlacement(loose.text));
}

TEST(ComboBoxRules, SortedInsertionGoesBehindEqualTexts)
{
    std::vector<cWideString> items;
    for (const char16_t* t : {u"alpha", u"Beta", u"beta", u"Delta"})
        items.emplace_back(t);
    auto at = [&](int32_t i) -> const cWideString& { return items[size_t(i)]; };
    struct Case
    {
        const char16_t* text;
        int32_t index;
    } cases[] = {{u"Aardvark", 0}, {u"ALPHA", 1}, {u"BETA", 3}, {u"Charlie", 3}, {u"delta", 4}, {u"Zulu", 4}, {u"", 0}};
    // Insertion ignores case and goes behind equal texts. BETA lands at 3, after both Beta and
    // beta, and ALPHA at 1, after alpha; the empty string sorts first.
    for (const Case& c : cases)
        EXPECT_EQ(c.index, Window::ComboSortedIndex(c.text, int32_t(items.size()), at));
    EXPECT_EQ(0, Window::ComboSortedIndex(u"x", 0, at));
}

TEST(ComboBoxRules, WheelStepsStopAtTheEnds)
{
    struct Case
    {
        int32_t current, count, delta, expected;
    } cases[] = {
        {1, 3, -120, 2},   {2, 3, -120, -1},                  // down: next item, nothing at the last
        {1, 3, 120, 0},    {0, 3, 120, -1},                   // up: previous item, nothing at the first
        {1, 3, 0, 0},                                         // a zero delta counts as up
        {-1, 3, -120, 0},  {-1, 3, 120, 0},  {7, 3, 120, 0},  // no valid current: the first
        {-1, 0, -120, -1},                                    // no items
    };
    // A negative delta moves down the list and a positive one up. Past either end the answer is
    // -1.
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Window::ComboWheelIndex(c.current, c.count, c.delta))
            << c.current << " of " << c.count << " delta " << c.delta;
}

TEST(ComboBoxRules, EditKeyTakesTheItemBelowIt)
{
    // The edit text must be a proper prefix of the item, ignoring case. A full match, a mismatch,
    // no edit text, no item or an empty item does not take it, and keys 0x25 and 0x27 never do.
    const cWideString beta(u"Beta");
    const cWideString empty;
    struct Case
    {
        uint32_t key;
        const char16_t* edit;
        const cWideString* item;
        bool takes;
    } cases[] = {
        {0x26, u"Be", &beta, true},  {0x28, u"be", &beta, true},    {0x21, u"A", &beta, true},
        {0x22, u"B", &beta, true},   {0x26, u"Beta", &beta, false}, {0x26, u"BETA", &beta, false},
        {0x26, u"Bz", &beta, false}, {0x26, nullptr, &beta, false}, {0x26, u"Be", nullptr, false},
        {0x25, u"Be", &beta, false}, {0x27, u"Be", &beta, false},   {0x26, u"B", &empty, false},
    };
    for (const Case& c : cases) {
        // A null text builds an empty edit string.
        const cWideString edit(c.edit);
        EXPECT_EQ(c.takes, Window::ComboEditKeyTakesItem(c.key, edit, c.item)) << c.key;
    }
}

TEST(ComboBoxRules, KindsStylesAndDrawStates)
{
    // The kind comes from the style's low bits; the window bits above them do not change it.
    EXPECT_EQ(Window::kComboDropDown, Window::ComboKind(0x50010102u));
    EXPECT_EQ(0x3083u, Window::ComboListStyle(Window::kComboDropDownList | Window::kComboSort));
    EXPECT_EQ(0x7083u, Window::ComboListStyle(Window::kComboDropDownList | Window::kComboOwnerDraw));

    // A false first argument gives 3 whatever the others are. Otherwise the other two give 0, 1 or
    // 2, as traced here.
    EXPECT_EQ(0, Window::ComboDrawState(true, false, true));
    EXPECT_EQ(1, Window::ComboDrawState(true, true, false));
    EXPECT_EQ(2, Window::ComboDrawState(true, true, true));
    EXPECT_EQ(3, Window::ComboDrawState(false, true, true));
}

TEST(ComboBoxRules, OpenListMessageRoutes)
{
    struct Case
    {
        uint32_t message;
        bool own;
        ComboListRoute route;
    } cases[] = {
        {0x20E, false, ComboListRoute::ListWheel},      {0x20E, true, ComboListRoute::ListWheel},
        {0x201, true, ComboListRoute::ListTranslate},   {0x100, true, ComboListRoute::ListTranslate},
        {0x201, false, ComboListRoute::HideAndSwallow}, {0x204, false, ComboListRoute::HideAndSwallow},
        {0xA1, false, ComboListRoute::HideAndSwallow},  {0xA4, false, ComboListRoute::HideAndSwallow},
        {0x200, false, ComboListRoute::Swallow},        {0x202, false, ComboListRoute::Swallow},
        {0x20A, false, ComboListRoute::Swallow},        {0xA0, false, ComboListRoute::Swallow},
        {0xA9, false, ComboListRoute::Swallow},         {0x2A0, false, ComboListRoute::Swallow},
        {0x20F, false, ComboListRoute::ListTranslate},  {0x9F, false, ComboListRoute::ListTranslate},
        {0x100, false, ComboListRoute::ListTranslate},
    };
    // While the list is open, each message is routed by its number and by whether it is aimed at
    // the list itself. Wheel messages go to the list either way.
    for (const Case& c : cases)
        EXPECT_EQ(c.route, Window::RouteComboListMessage(c.message, c.own)) << std::hex << c.message << " " << c.own;
}

}  // namespace
