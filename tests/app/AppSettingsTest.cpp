/*
 * Checks the settings file held in cAppSettings and cUpdateState: a default save compared byte for
 * byte with a golden file, a round trip of changed values, the reading of missing, mistyped and
 * out-of-range values, and a missing file. SaveSettingsFile and LoadSettingsFile work on a path.
 * LoadText instead parses text in memory and passes its root to ExchangeSettings, so records can
 * be tried without a file.
 */
#include "app/AppSettings.h"
#include "base/AslLanguage.h"
#include "base/LanguageAccessor.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "base/FileTestFolder.h"

namespace {

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // A missing file gives an empty string, which is why the golden text is checked for content
    // before the comparison.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Loads the records from a settings text.
void LoadText(const char16_t* text, cAppSettings& settings, cUpdateState& update)
{
    // Parsing comes first; the accessor is then attached to the parsed root, and ExchangeSettings
    // reads from the accessor's root into both structures.
    AS::cLanguage document;
    document.Parse(Container::cWideString(text));
    cLanguageAccessor accessor;
    accessor.Attach(document.GetRoot());
    ExchangeSettings(*accessor.GetRoot(), settings, update);
}

TEST(AppSettings, DefaultSaveMatchesTheGoldenFile)
{
    KwTest::cTestFolder folder;
    // The save creates the missing folders of the path.
    const std::u16string path = folder.Join(u"Tarvik") + char16_t(std::filesystem::path::preferred_separator) +
                                u"KestrawindleConfig.asl";
    cAppSettings settings;
    cUpdateState update;
    ASSERT_TRUE(SaveSettingsFile(path.c_str(), u"Kestrawindle", settings, update));
    // The golden file sits in the app folder next to the test data folder.
    const std::string golden =
        ReadBytes(std::filesystem::path(KW_TEST_DATA) / ".." / "app" / "DefaultSettings.asl");
    ASSERT_FALSE(golden.empty());
    // Bytes are compared, so a change in any default, in the order of records, in the encoding or
    // in the line ends fails here.
    EXPECT_EQ(ReadBytes(std::filesystem::path(path)), golden);
}

TEST(AppSettings, ChangedValuesSurviveARoundTrip)
{
    KwTest::cTestFolder folder;
    const std::u16string path = folder.Join(u"KestrawindleConfig.asl");
    cAppSettings saved;
    // Embedded quotes and a trailing backslash exercise the string escaping on both save and load.
    saved.lastDocument.Assign(u"C:\\Jobs\\\"quoted\" name\\");
    saved.displayLanguageFileName.Assign(u"한국어");
    saved.useSystemDisplayLanguage = false;
    // A negative coordinate, a colour with its top bit set, and the extremes 255 and 0 below must
    // all survive the text form.
    saved.mainFrameRect = cRect{-5, 10, 1019, 778};
    saved.thumbnailSize = cPoint{64, 48};
    saved.color2 = 0x80123456;
    saved.cropOpacity = 255;
    saved.useSysColor = true;
    saved.jpegQuality = 42;
    saved.gifTransparentColor = 0;
    saved.currentLayout = 3;
    cUpdateState savedUpdate;
    savedUpdate.lastUpdateDays = 99999999;
    savedUpdate.isPossibleToUpdate = true;
    // A negative build number, -1, must come back as -1.
    savedUpdate.recordedVersion.Parse(u"2.0.-1.7");
    savedUpdate.server.Assign(u"http://127.0.0.1:8080");
    ASSERT_TRUE(SaveSettingsFile(path.c_str(), u"Kestrawindle", saved, savedUpdate));

    cAppSettings loaded;
    cUpdateState loadedUpdate;
    ASSERT_TRUE(LoadSettingsFile(path.c_str(), loaded, loadedUpdate));
    EXPECT_EQ(std::u16string(loaded.lastDocument.GetText()), u"C:\\Jobs\\\"quoted\" name\\");
    EXPECT_EQ(std::u16string(loaded.displayLanguageFileName.GetText()), u"한국어");
    EXPECT_FALSE(loaded.useSystemDisplayLanguage);
    EXPECT_EQ(loaded.mainFrameRect.left, -5);
    EXPECT_EQ(loaded.mainFrameRect.bottom, 778);
    EXPECT_EQ(loaded.thumbnailSize.x, 64);
    EXPECT_EQ(loaded.thumbnailSize.y, 48);
    EXPECT_EQ(loaded.color2, 0x80123456u);
    EXPECT_EQ(loaded.cropOpacity, 255);
    EXPECT_TRUE(loaded.useSysColor);
    EXPECT_EQ(loaded.jpegQuality, 42);
    EXPECT_EQ(loaded.gifTransparentColor, 0u);
    EXPECT_EQ(loaded.currentLayout, 3);
    EXPECT_EQ(loadedUpdate.lastUpdateDays, 99999999);
    EXPECT_TRUE(loadedUpdate.isPossibleToUpdate);
    EXPECT_EQ(savedUpdate.recordedVersion.Compare(loadedUpdate.recordedVersion), 0);
    EXPECT_EQ(loadedUpdate.recordedVersion.build, -1);
    EXPECT_EQ(std::u16string(loadedUpdate.server.GetText()), u"http://127.0.0.1:8080");
}

TEST(AppSettings, MissingOrWrongValuesKeepTheirMembers)
{
    cAppSettings settings;
    cUpdateState update;
    update.recordedVersion.Parse(u"5.5.5.5");
    // No Skin group; a string where an integer belongs; a bool read from an integer; a short version text.
    LoadText(u"Kestrawindle = { Background = { GridSize = \"12\", Color1 = 5 },"
             u" Program = { UseSystemDisplayLanguage = 0 }, Update = { VersionText = \"1.2\" } };",
             settings, update);
    EXPECT_EQ(settings.gridSize, 8);
    EXPECT_EQ(settings.color1, 5u);
    EXPECT_FALSE(settings.useSystemDisplayLanguage);
    EXPECT_EQ(settings.face, 0xffeaeaeau);
    EXPECT_EQ(settings.controlLine, 0xff0066ccu);
    EXPECT_FALSE(settings.useSysColor);
    EXPECT_EQ(update.recordedVersion.Compare(cVersion()), 0);

    // A file without the Update group also clears the recorded version.
    cUpdateState other;
    other.recordedVersion.Parse(u"5.5.5.5");
    LoadText(u"Kestrawindle = { };", settings, other);
    EXPECT_EQ(other.recordedVersion.Compare(cVersion()), 0);
}

TEST(AppSettings, LoadedGridAndQualityAreHeldToTheirRanges)
{
    const struct {
        const char16_t* text;
        int32_t grid;
        int32_t quality;
    } cases[] = {
        {u"X = { Background = { GridSize = 0 }, JPEGFormat = { Quality = -3 } };", 1, 0},
        {u"X = { Background = { GridSize = 500 }, JPEGFormat = { Quality = 101 } };", 100, 100},
        {u"X = { Background = { GridSize = 100 }, JPEGFormat = { Quality = 0 } };", 100, 0},
    };
    for (const auto& c : cases) {
        cAppSettings settings;
        cUpdateState update;
        // Grid size is held to 1 through 100 and quality to 0 through 100: grid 0 becomes 1 and
        // 500 becomes 100, quality -3 becomes 0 and 101 becomes 100, while 100 and 0 stay as
        // given. The outer group is named X here, and its values are still read.
        LoadText(c.text, settings, update);
        EXPECT_EQ(settings.gridSize, c.grid);
        EXPECT_EQ(settings.jpegQuality, c.quality);
    }
}

TEST(AppSettings, MissingFileLeavesTheDefaults)
{
    KwTest::cTestFolder folder;
    cAppSettings settings;
    cUpdateState update;
    // A missing file counts as success and leaves the defaults in place: system language on, grid
    // 8, quality 90 and the default update server.
    EXPECT_TRUE(LoadSettingsFile(folder.Join(u"none.asl").c_str(), settings, update));
    EXPECT_TRUE(settings.useSystemDisplayLanguage);
    EXPECT_EQ(settings.gridSize, 8);
    EXPECT_EQ(settings.jpegQuality, 90);
    EXPECT_EQ(std::u16string(update.server.GetText()), u"http://update.tarvik.example");
}

} // namespace
