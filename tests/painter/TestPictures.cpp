/*
 * Helpers for painter tests that build 32-bit pictures from pixel lists, single colours or text
 * rows with a legend, and read their pixels back. Failures are reported through gtest's non-fatal
 * ADD_FAILURE, so a test keeps running. SamePixels wraps DiffPictures so an assertion prints the
 * count of differing pixels, the first eight and, for small pictures, a map. When KW_DUMP_DIR
 * names a folder, dump writes a 24-bit BMP and DumpPng a PNG there; otherwise both return an empty
 * string. Pixels are read and written as one uint32_t per column through GetRow, which matches the
 * pictures Create32 makes.
 */
#include "TestPictures.h"

#include "picturefile/PictureFile.h"
#include "picturefile/PictureFileFactory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>

namespace PainterTest
{

using Painter::cPicture;

// Pixels are given row by row, top row first, and their count must equal width * height.
cPicture MakePicture(int32_t width, int32_t height, const std::vector<uint32_t>& pixels)
{
    cPicture picture;
    // On a failed Create32 or a wrong count, a failure is recorded and the picture is returned
    // without any pixels copied.
    if (!picture.Create32(width, height) || pixels.size() != size_t(width) * size_t(height)) {
        ADD_FAILURE() << "MakePicture: " << pixels.size() << " pixels for " << width << "x" << height;
        return picture;
    }
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            reinterpret_cast<uint32_t*>(picture.GetRow(y))[x] = pixels[size_t(y) * width + x];
    return picture;
}

cPicture MakeFilled(int32_t width, int32_t height, uint32_t colour)
{
    cPicture picture;
    // The result of Create32 is not checked here, unlike in MakePicture.
    picture.Create32(width, height);
    picture.Fill(colour);
    return picture;
}

cPicture MakeFromText(const std::vector<std::string>& rows, const std::map<char, uint32_t>& legend)
{
    const int32_t height = static_cast<int32_t>(rows.size());
    // Width comes from the first row, and no rows gives a 0x0 picture.
    const int32_t width = height == 0 ? 0 : static_cast<int32_t>(rows[0].size());
    std::vector<uint32_t> pixels;
    for (const std::string& row : rows) {
        if (static_cast<int32_t>(row.size()) != width)
            ADD_FAILURE() << "MakeFromText: rows of different lengths";
        for (char c : row) {
            auto it = legend.find(c);
            if (it == legend.end())
                ADD_FAILURE() << "MakeFromText: '" << c << "' is not in the legend";
            // An unknown character becomes pixel 0 after its failure is recorded. Rows of unequal
            // length also make the total differ from width * height, so MakePicture records a
            // second failure.
            pixels.push_back(it == legend.end() ? 0 : it->second);
        }
    }
    return MakePicture(width, height, pixels);
}

uint32_t PixelAt(const cPicture& picture, int32_t x, int32_t y)
{
    // x and y must lie inside the picture.
    return reinterpret_cast<const uint32_t*>(picture.GetRow(y))[x];
}

std::vector<uint32_t> PixelsOf(const cPicture& picture)
{
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < picture.GetHeight(); ++y)
        for (int32_t x = 0; x < picture.GetWidth(); ++x)
            pixels.push_back(PixelAt(picture, x, y));
    return pixels;
}

std::vector<std::string> TextOf(const cPicture& picture, const std::map<char, uint32_t>& legend)
{
    std::vector<std::string> rows;
    for (int32_t y = 0; y < picture.GetHeight(); ++y) {
        std::string row;
        for (int32_t x = 0; x < picture.GetWidth(); ++x) {
            // '?' marks a colour absent from the legend. When several keys share a colour, the
            // last key in map order wins because the loop keeps overwriting c.
            char c = '?';
            for (const auto& [key, colour] : legend)
                if (colour == PixelAt(picture, x, y))
                    c = key;
            row += c;
        }
        rows.push_back(row);
    }
    return rows;
}

// Returns an empty string when the pictures match. A size mismatch is reported before anything
// else, and both pictures must be Bgra32.
std::string DiffPictures(const cPicture& expected, const cPicture& actual)
{
    std::ostringstream out;
    if (expected.GetWidth() != actual.GetWidth() || expected.GetHeight() != actual.GetHeight()) {
        out << "size " << actual.GetWidth() << "x" << actual.GetHeight() << ", expected " << expected.GetWidth()
            << "x" << expected.GetHeight();
        return out.str();
    }
    if (expected.GetFormat() != Painter::PixelFormat::Bgra32 || actual.GetFormat() != Painter::PixelFormat::Bgra32)
        return "both pictures must be Bgra32";
    const int32_t w = actual.GetWidth(), h = actual.GetHeight();
    int32_t count = 0;
    std::ostringstream first;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t e = PixelAt(expected, x, y), a = PixelAt(actual, x, y);
            if (e == a)
                continue;
            // All differences are counted, but only the first eight, in row order, are listed.
            if (++count <= 8) {
                char line[96];
                // snprintf truncates into the 96-byte buffer rather than writing past it.
                std::snprintf(line, sizeof line, "  (%d, %d): 0x%08X, expected 0x%08X\n", x, y, a, e);
                first << line;
            }
        }
    if (count == 0)
        return std::string();
    out << count << " of " << w * h << " pixels differ:\n" << first.str();
    if (count > 8)
        out << "  ...\n";
    // The '.'/'X' map is added only for pictures of at most 64x64, to keep messages short.
    if (w <= 64 && h <= 64) {
        for (int32_t y = 0; y < h; ++y) {
            out << "  ";
            for (int32_t x = 0; x < w; ++x)
                out << (PixelAt(expected, x, y) == PixelAt(actual, x, y) ? '.' : 'X');
            out << '\n';
        }
    }
    return out.str();
}

bool SameBgraPixels(const cPicture& a, const cPicture& b)
{
    // Compares raw bytes: width * 4 per row, row by row through GetRow.
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() || a.IsEmpty() != b.IsEmpty())
        return false;
    for (int32_t y = 0; y < a.GetHeight(); ++y)
        if (std::memcmp(a.GetRow(y), b.GetRow(y), size_t(a.GetWidth()) * 4) != 0)
            return false;
    return true;
}

::testing::AssertionResult SamePixels(const cPicture& expected, const cPicture& actual)
{
    // An empty diff means success; otherwise the diff text becomes the failure message.
    const std::string diff = DiffPictures(expected, actual);
    if (diff.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << diff;
}

namespace
{

// Little-endian, low byte first, as the BMP headers require.
void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

bool WriteBmp24(const std::string& path, const cPicture& picture)
{
    const uint32_t w = static_cast<uint32_t>(picture.GetWidth()), h = static_cast<uint32_t>(picture.GetHeight());
    if (picture.IsEmpty() || picture.GetFormat() != Painter::PixelFormat::Bgra32)
        return false;
    // Each row is padded to a multiple of 4 bytes, e.g. width 5 gives 15 bytes rounded up to 16.
    const uint32_t rowBytes = (w * 3 + 3) & ~3u;
    const uint32_t imageBytes = rowBytes * h;
    std::vector<uint8_t> out;
    out.reserve(54 + imageBytes);
    // File header.
    out.push_back('B');
    out.push_back('M');
    Put32(out, 54 + imageBytes);
    Put32(out, 0);
    // Pixel data starts after the 14-byte file header and the 40-byte information header.
    Put32(out, 54);
    // Information header: 40 bytes, bottom-up rows, 24 bits, no compression, 72 dpi.
    Put32(out, 40);
    Put32(out, w);
    Put32(out, h);
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, imageBytes);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    // Counts y from h - 1 down to 0 without unsigned wrap-around, writing the bottom row first.
    for (uint32_t y = h; y-- > 0;) {
        const uint8_t* p = picture.GetRow(static_cast<int32_t>(y));
        for (uint32_t x = 0; x < w; ++x, p += 4) {
            // The first three bytes of each pixel go out in stored order, and the fourth, alpha,
            // is dropped.
            out.push_back(p[0]);
            out.push_back(p[1]);
            out.push_back(p[2]);
        }
        for (uint32_t i = w * 3; i < rowBytes; ++i)
            out.push_back(0);
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    // The file is always closed, and success needs both a complete write and a successful close.
    return std::fclose(file) == 0 && written;
}

bool DumpDirSet()
{
    // A folder that is unset or empty both count as not set.
    const char* folder = std::getenv("KW_DUMP_DIR");
    return folder != nullptr && *folder != '\0';
}

std::string dump(const std::string& name, const cPicture& picture)
{
    const char* folder = std::getenv("KW_DUMP_DIR");
    if (!DumpDirSet() || picture.IsEmpty())
        return std::string();
    std::error_code error;
    // Errors from create_directories are ignored; a folder that cannot be made shows up as the
    // write failure below.
    std::filesystem::create_directories(folder, error);
    cPicture flat(picture);
    // A checker is filled behind flat before writing, since the 24-bit file keeps no alpha.
    flat.FillCheckerBehind(0xFFCCCCCC, 0xFFFFFFFF, flat.GetRect(), 8, 8);
    const std::string path = (std::filesystem::path(folder) / (name + ".bmp")).string();
    if (!WriteBmp24(path, flat)) {
        ADD_FAILURE() << "dump: cannot write " << path;
        return std::string();
    }
    return path;
}

std::string DumpPng(const std::string& name, const cPicture& picture)
{
    const char* folder = std::getenv("KW_DUMP_DIR");
    if (!DumpDirSet() || picture.IsEmpty())
        return std::string();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    cPicture opaque(picture);
    // Alpha is set opaque over the whole picture before saving.
    opaque.SetOpaque(opaque.GetRect());
    const std::filesystem::path path = std::filesystem::path(folder) / (name + ".png");
    const std::u16string wide = path.u16string();
    PictureFile::cPictureFileFactory factory;
    // The factory is given the full path, and a null writer counts as a failure.
    std::unique_ptr<PictureFile::cPictureFile> writer(factory.Create(wide.c_str()));
    if (writer == nullptr || !writer->Save(opaque, wide.c_str())) {
        ADD_FAILURE() << "DumpPng: cannot write " << path.string();
        return std::string();
    }
    return path.string();
}

}  // namespace PainterTest
