/*
 * Checks the language table's built-in texts, the file-dialog filters and axis labels that
 * AddDerivedTexts builds from them, how those derived texts take descriptions loaded by name from
 * a text table, and which display language a locale id picks. Derived texts exist only after
 * AddDerivedTexts has run on a cAppLanguage.
 */
#include "app/AppLanguage.h"
#include "app/WebHosts.h"

#include <string>

#include <gtest/gtest.h>

namespace {

std::u16string Text(const char16_t* text)
{
    return text ? std::u16string(text) : std::u16string(u"<none>");
}

TEST(AppLanguage, DefaultTexts)
{
    const struct {
        int32_t id;
        const char16_t* text;
    } cases[] = {
        {141, u"\nQuorvane\nQuorvane\nQuorvane Files(*.tqv)\n.tqv\nQuorvane.Document\nQuorvane.Document"},
        {307, u"adasdfasdasdfsadf"},
        {41040, u"7"},
        {41041, u"0"},
        {41064, u"7"},
        {45493, u"en"},
        {0, u""},
        {1779, u""},
        {1879, u"&L:"},
        {2259, kProductPage},
        {45666, kSupportMail},
        {1, u"<none>"},
        {41065, u"<none>"},
    };
    // Ids 0 and 1779 have an empty default, while ids 1 and 41065 have none at all.
    for (const auto& c : cases)
        EXPECT_EQ(Text(cAppLanguage::DefaultText(c.id)), Text(c.text)) << c.id;
    cAppLanguage language;
    EXPECT_EQ(Text(language.GetText(45493)), u"en");
}

TEST(AppLanguage, DerivedFiltersFromTheDefaults)
{
    cAppLanguage language;
    // With nothing loaded, every description is empty, so each filter pair is just
    // (pattern)|pattern|. 45353 opens with an empty description for its joined list of all
    // patterns, and each filter ends with ||.
    AddDerivedTexts(language);
    const std::u16string pictures =
        u"(*.bmp)|*.bmp|(*.gif)|*.Gif|(*.ico)|*.ico|(*.jpg;*.jpe;*.jpeg)|*.jpg;*.jpe;*.jpeg|(*.jpc)|*.Jpc|"
        u"(*.jp2)|*.jp2|(*.pcx)|*.pcx|(*.pgx)|*.pgx|(*.png)|*.png|(*.pnm;*.pgm;*.ppm)|*.pnm;*.pgm;*.ppm|"
        u"(*.ras)|*.ras|(*.ska)|*.ska|(*.tga)|*.tga|(*.tif;*.tiff)|*.tif;*.tiff|";
    EXPECT_EQ(Text(language.GetText(45353)),
              u"|*.tqv;*.bmp;*.gif;*.ico;*.jpg;*.jpe;*.jpeg;*.jpc;*.jp2;*.pcx;*.pgx;*.png;*.pnm;*.pgm;*.ppm;*.ras;"
              u"*.ska;*.tga;*.tif;*.tiff;*.wmf|(*.tqv)|*.tqv|" +
                  pictures + u"(*.wmf)|*.wmf|(*.*)|*.*||");
    EXPECT_EQ(Text(language.GetText(45354)), u"(*.tqv)|*.tqv|" + pictures + u"(*.*)|*.*||");
    EXPECT_EQ(Text(language.GetText(45164)), u"(*.qvbp)|*.qvbp|(*.*)|*.*||");
    EXPECT_EQ(Text(language.GetText(45379)), u"(*.qvf)|*.qvf|(*.*)|*.*||");
    EXPECT_EQ(Text(language.GetText(45466)), u"(*.asl)|*.asl|(*.*)|*.*||");
    for (int32_t id : {1013, 45719})
        EXPECT_EQ(Text(language.GetText(id)), u"X:");
    for (int32_t id : {1014, 45722})
        EXPECT_EQ(Text(language.GetText(id)), u"Y:");
}

TEST(AppLanguage, DerivedTextsJoinTheLoadedDescriptions)
{
    cAppLanguage language;
    language.LoadIdNames();
    // LoadText pairs an id name with the quoted text after it, and LoadIdNames is called before
    // it.
    language.LoadText(u"IDS_QUORVANE_FILTER_FILE \"Filters \" IDS_ALL_FILES \"Everything \" IDS_X_ \"Left:\" "
                      u"IDS_BATCH_FILE_FILTER \"Own|*.x||\"",
                      nullptr);
    AddDerivedTexts(language);
    // A loaded description goes before the parenthesised pattern, as in Filters (*.qvf), and
    // likewise for the all-files pair.
    EXPECT_EQ(Text(language.GetText(45379)), u"Filters (*.qvf)|*.qvf|Everything (*.*)|*.*||");
    EXPECT_EQ(Text(language.GetText(1013)), u"Left:");
    // A table that defines a filter itself keeps it.
    EXPECT_EQ(Text(language.GetText(45164)), u"Own|*.x||");
}

TEST(AppLanguage, LocaleChoosesKoreanOrEnglish)
{
    // 0x0412 and 0x0812 share the low byte 0x12 and both give Korean, while 0x0407 and 0x0409 give
    // English.
    EXPECT_EQ(Text(LanguageNameForLocale(0x0412)), u"한국어");
    EXPECT_EQ(Text(LanguageNameForLocale(0x0812)), u"한국어");
    EXPECT_EQ(Text(LanguageNameForLocale(0x0407)), u"English");
    EXPECT_EQ(Text(LanguageNameForLocale(0x0409)), u"English");
}

} // namespace
