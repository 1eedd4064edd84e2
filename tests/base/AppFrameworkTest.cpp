// The portable parts of the application framework: portable mode, the settings path, bitmap rows and text
// resources.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Application.h"
#include "base/Bitmap.h"
#include "FileTestFolder.h"
#include "StringPrinter.h"

using Container::cWideString;
using KwTest::HasText;

namespace {

using Bytes = std::vector<uint8_t>;

const char16_t kSeparator = char16_t(std::filesystem::path::preferred_separator);

TEST(AppFramework, PortableMarkerBesideTheProgram)
{
    KwTest::cTestFolder folder;
    EXPECT_FALSE(Application::HasPortableMarker(folder.Text().c_str()));
    EXPECT_EQ(std::u16string(Application::GetPortableMarkerPath(folder.Text().c_str()).GetText()),
              folder.Join(u"IsPortable.asl"));

    ASSERT_TRUE(KwTest::WriteBytes(folder.Join(u"IsPortable.asl"), {}));
    EXPECT_TRUE(Application::HasPortableMarker(folder.Text().c_str())) << "an empty marker file is enough";
    // In portable mode the program folder is the data folder, and the settings file lies in it.
    const cWideString config = Application::FormatConfigFilePath(folder.Text().c_str(), u"Kestrawindle");
    EXPECT_EQ(std::u16string(config.GetText()), folder.Join(u"KestrawindleConfig.asl"));
}

TEST(AppFramework, DataFolderAndSettingsPathUseTheSystemSeparator)
{
    const std::u16string s(1, kSeparator);
    const cWideString folder = Application::FormatDataFolder(u"C:\\Users\\u\\AppData", u"Tarvik", u"Kestrawindle");
    EXPECT_EQ(std::u16string(folder.GetText()), u"C:\\Users\\u\\AppData" + s + u"Tarvik" + s + u"Kestrawindle");
    const std::u16string longFolder(1500, u'f');
    const cWideString config = Application::FormatConfigFilePath(longFolder.c_str(), u"\uD504\uB85C");
    EXPECT_EQ(std::u16string(config.GetText()), longFolder + s + u"\uD504\uB85CConfig.asl") << "never cut";
}

// A bitmap resource: the 40-byte header (only width, height and bits per pixel filled in) and the rows.
Bytes BitmapResource(int32_t width, int32_t height, uint16_t bitsPerPixel, const Bytes& rows)
{
    Bytes bytes(Application::kBitmapHeaderSize + rows.size(), 0);
    const auto put32 = [&](size_t at, uint32_t value) {
        for (int32_t i = 0; i < 4; ++i)
            bytes[at + i] = uint8_t(value >> (8 * i));
    };
    put32(0, 40);
    put32(4, uint32_t(width));
    put32(8, uint32_t(height));
    bytes[12] = 1;
    bytes[14] = uint8_t(bitsPerPixel);
    bytes[15] = uint8_t(bitsPerPixel >> 8);
    std::copy(rows.begin(), rows.end(), bytes.begin() + Application::kBitmapHeaderSize);
    return bytes;
}

// The converted picture's pixels, top row first, 4 bytes each; empty when the resource is refused.
Bytes Convert(const Bytes& resource)
{
    Application::cBitmapHeader header;
    if (!Application::ReadBitmapHeader(resource.data(), resource.size(), header))
        return {};
    const ptrdiff_t stride = ptrdiff_t(header.width) * 4;
    Bytes pixels(size_t(stride) * header.height, 0xCD);
    Application::ConvertBitmapRows(resource.data(), header, pixels.data(), stride);
    return pixels;
}

TEST(AppFramework, BitmapRowsBecomeBgra32)
{
    const struct {
        const char* name;
        Bytes resource;
        Bytes pixels;
    } cases[] = {
        {"32 bits copied, alpha kept", BitmapResource(2, 1, 32, {1, 2, 3, 0x80, 4, 5, 6, 0xFF}),
         {1, 2, 3, 0x80, 4, 5, 6, 0xFF}},
        {"bottom-up: the last row comes first", BitmapResource(1, 2, 32, {1, 2, 3, 4, 5, 6, 7, 8}),
         {5, 6, 7, 8, 1, 2, 3, 4}},
        {"negative height: top-down", BitmapResource(1, -2, 32, {1, 2, 3, 4, 5, 6, 7, 8}),
         {1, 2, 3, 4, 5, 6, 7, 8}},
        {"16 bits 5-6-5: 0xF800 red, 0x07E0 green", BitmapResource(2, 1, 16, {0x00, 0xF8, 0xE0, 0x07}),
         {0, 0, 255, 255, 0, 255, 0, 255}},
        {"16 bits: blue, one step of each, row padding",
         BitmapResource(3, 2, 16, {0x21, 0x08, 0x1F, 0x00, 0x10, 0x84, 0, 0, /**/ 0xFF, 0xFF, 0, 0, 0, 0, 0, 0}),
         {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, /**/ 8, 4, 8, 255, 255, 0, 0, 255, 131, 129, 131, 255}},
        {"24 bits with row padding", BitmapResource(1, 2, 24, {1, 2, 3, 0, 4, 5, 6, 0}),
         {4, 5, 6, 255, 1, 2, 3, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Convert(c.resource), c.pixels);
    }
}

TEST(AppFramework, BitmapsThatCannotBeReadSafelyAreRefused)
{
    const Bytes twoPixels32{1, 2, 3, 4, 5, 6, 7, 8};
    const struct {
        const char* name;
        Bytes resource;
    } cases[] = {
        {"8 bits per pixel", BitmapResource(4, 1, 8, {1, 2, 3, 4})},
        {"1 bit per pixel", BitmapResource(1, 1, 1, {0, 0, 0, 0})},
        {"48 bits per pixel", BitmapResource(1, 1, 48, Bytes(8, 0))},
        {"one byte short", BitmapResource(2, 1, 32, {1, 2, 3, 4, 5, 6, 7})},
        {"row padding missing", BitmapResource(1, 1, 24, {1, 2, 3})},
        {"second row missing", BitmapResource(2, -2, 32, twoPixels32)},
        {"width 0", BitmapResource(0, 1, 32, twoPixels32)},
        {"height 0", BitmapResource(1, 0, 32, twoPixels32)},
        {"width 32768", BitmapResource(32768, 1, 32, Bytes(32768 * 4, 0))},
        {"height -32768", BitmapResource(1, -32768, 32, Bytes(32768 * 4, 0))},
        {"lowest int32 height", BitmapResource(1, INT32_MIN, 32, twoPixels32)},
        {"huge width", BitmapResource(INT32_MAX, 1, 32, twoPixels32)},
        {"header cut short", Bytes(39, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Application::cBitmapHeader header;
        EXPECT_FALSE(Application::ReadBitmapHeader(c.resource.data(), c.resource.size(), header));
    }
    Application::cBitmapHeader header;
    EXPECT_FALSE(Application::ReadBitmapHeader(nullptr, 100, header));
    // The largest sides pass when every row is there.
    const Bytes largest = BitmapResource(32767, -1, 32, Bytes(32767 * 4, 0));
    EXPECT_TRUE(Application::ReadBitmapHeader(largest.data(), largest.size(), header));
    EXPECT_EQ(header.width, 32767);
    EXPECT_EQ(header.height, 1);
    EXPECT_TRUE(header.topDown);
}

TEST(AppFramework, TextResourcesDecodeByTheirMark)
{
    const struct {
        const char* name;
        Bytes bytes;
        const char16_t* text; // null: refused, the text unchanged
    } cases[] = {
        {"UTF-16LE", {0xFF, 0xFE, 0x41, 0x00}, u"A"},
        {"UTF-16BE", {0xFE, 0xFF, 0xD5, 0x5C}, u"\uD55C"},
        {"UTF-8", {0xEF, 0xBB, 0xBF, 0xED, 0x95, 0x9C, 0x41}, u"\uD55CA"},
        {"ANSI", {0x41, 0x42}, u"AB"},
        {"a mark alone", {0xEF, 0xBB, 0xBF}, u""},
        {"empty", {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cWideString text(u"before");
        EXPECT_EQ(Application::DecodeTextResource(c.bytes.data(), c.bytes.size(), text), c.text != nullptr);
        EXPECT_THAT(text, HasText(c.text ? c.text : u"before"));
    }
}

} // namespace
