/*
 * Checks the id-name table: its size, that ids and identifiers are distinct, that identifiers use
 * only capitals, digits and underscores, and how many identifiers carry each prefix. It also
 * checks exact lookup through cLanguage::GetId, and that the program's private command ids never
 * meet an id of the table. The static_asserts tie the resource header's values to the table's
 * entries.
 */
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "base/IdNames.h"
#include "base/IdNamesIds.h"
#include "base/Language.h"
#include "resources/ResourceIds.h"

namespace {

// The generated resource header carries the same ids as the table, without the system's button ids.
static_assert(IDC_ADD == 1322 && IDC_ADD___ == 41239 && IDC_RENAME_1 == 41212 && IDR_MAINFRAME == 100);
// The #if below forbids the resource header to define the system's button ids on platforms other
// than Windows.
static_assert(IDYESALL == 1011 && IDNOALL == 1012);
#if !defined(_WIN32) && (defined(IDOK) || defined(IDCANCEL) || defined(IDYES) || defined(IDNO))
#error "the resource header must leave IDOK, IDCANCEL, IDYES and IDNO to the system headers"
#endif

TEST(IdNameTable, HoldsDistinctIdsAndNamesByPrefix)
{
    // These counts describe the current table, so adding or removing an entry means updating the
    // total and the per-prefix tallies. An id set and a name set of the full size prove that there
    // are no duplicates.
    ASSERT_EQ(IdNameTableCount, 2726);
    std::set<int32_t> ids;
    std::set<std::u16string_view> names;
    int32_t dialogs = 0, controls = 0, commands = 0, strings = 0, resources = 0, buttons = 0;
    for (int32_t i = 0; i < IdNameTableCount; ++i) {
        const std::u16string_view name(IdNameTable[i].identifier);
        ids.insert(IdNameTable[i].id);
        names.insert(name);
        for (const char16_t ch : name)
            ASSERT_TRUE((ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') || ch == u'_') << i;
        // "IDD_", "IDS_" and "IDR_" do not start with "ID_", so the order of these tests does not
        // change the tallies. What is left, such as IDOK or IDYESALL, counts as a button.
        if (name.starts_with(u"IDD_"))
            ++dialogs;
        else if (name.starts_with(u"IDC_"))
            ++controls;
        else if (name.starts_with(u"ID_"))
            ++commands;
        else if (name.starts_with(u"IDS_"))
            ++strings;
        else if (name.starts_with(u"IDR_"))
            ++resources;
        else
            ++buttons;
    }
    EXPECT_EQ(ids.size(), 2726u);
    EXPECT_EQ(names.size(), 2726u);
    EXPECT_EQ(dialogs, 187);
    EXPECT_EQ(controls, 383);
    EXPECT_EQ(commands, 284);
    EXPECT_EQ(strings, 1865);
    EXPECT_EQ(resources, 1);
    EXPECT_EQ(buttons, 6);
}

TEST(IdNameTable, LanguageLooksUpIdsByExactIdentifier)
{
    cLanguage language;
    // A second LoadIdNames keeps the count at 2726 rather than doubling it. Lookup is exact and
    // case-sensitive, and empty, null and near-miss identifiers give -1.
    EXPECT_EQ(language.GetId(u"IDOK"), -1) << "no names before LoadIdNames";
    language.LoadIdNames();
    language.LoadIdNames(); // a second load starts again
    EXPECT_EQ(language.GetNames().size(), 2726u);
    const struct {
        const char16_t* identifier;
        int32_t id;
    } cases[] = {
        {u"IDC_RENAME_1", 41212},
        {u"IDOK", 1},
        {u"IDCANCEL", 2},
        {u"IDYES", 6},
        {u"IDNO", 7},
        {u"IDYESALL", 1011},
        {u"IDNOALL", 1012},
        {u"IDR_MAINFRAME", 100},
        {u"IDC_ADD", 1322},
        {u"IDC_ADD___", 41239},
        {u"IDS_CANON_DIRECTION_2_2_MATRIX", 46888},
        {u"IDS_COLOR", 45284},
        {u"idc_add", -1},
        {u"Idc_Add", -1},
        {u"IDC_ADD_", -1},
        {u"IDC_AD", -1},
        {u"", -1},
        {nullptr, -1},
    };
    for (const auto& c : cases) {
        // Each UTF-16 unit is narrowed to a char, so the trace names the identifier, and a null
        // identifier shows as "null".
        SCOPED_TRACE(c.identifier ? std::string(c.identifier, c.identifier + std::u16string_view(c.identifier).size())
                                  : std::string("null"));
        EXPECT_EQ(language.GetId(c.identifier), c.id);
    }
}

} // namespace

namespace IdNameTableTest {

// The program's private commands and the range kept for more must not meet an id of the table: a menu item or a
// control of that id would then carry them out.
TEST(ResourceIds, PrivateCommandsStayOutOfTheIdTable)
{
    static_assert(ID_PRIVATE_COMMAND_FIRST <= ID_PRIVATE_COMMAND_LAST);
    // Checks every table id against both single private commands and the reserved range.
    for (int32_t i = 0; i < IdNameTableCount; ++i) {
        const int32_t id = IdNameTable[i].id;
        EXPECT_NE(id, ID_BATCH_FINISHED) << i;
        EXPECT_NE(id, ID_UPDATE_AVAILABLE) << i;
        EXPECT_FALSE(id >= ID_PRIVATE_COMMAND_FIRST && id <= ID_PRIVATE_COMMAND_LAST) << i;
    }
}

}  // namespace IdNameTableTest
