#pragma once
// Helpers of the picture-file tests: a temporary folder, whole-file bytes, little-endian byte
// builders, pixels in the working format, and the hostile images of gdk-pixbuf's test suite.

#include "base/File.h"
#include "base/FileTestFolder.h"
#include "painter/Picture.h"
#include "picturefile/PictureFile.h"
#include "picturefile/kit/KitImage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace PfTest
{

// A temporary folder and whole-file bytes: the file-system test helpers.
using cTempFolder = KwTest::cTestFolder;
using KwTest::ReadBytes;
using KwTest::WriteBytes;

// Little-endian byte building.
inline void Put8(std::vector<uint8_t>& b, uint32_t v)
{
    b.push_back(static_cast<uint8_t>(v));
}
inline void Put16(std::vector<uint8_t>& b, uint32_t v)
{
    Put8(b, v);
    Put8(b, v >> 8);
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v)
{
    Put16(b, v);
    Put16(b, v >> 16);
}
inline void Set32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The picture in the working format, pixel values 0xAARRGGBB row by row.
// A kit image raised to 24 bits, as 0xAARRGGBB values, top row first (alpha 255 without an alpha plane); empty
// when the image cannot be raised.
inline std::vector<uint32_t> KitPixels(PictureFile::cKitImage& image)
{
    std::vector<uint32_t> pixels;
    if (!image.IncreaseBpp(24))
        return pixels;
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        for (int32_t x = 0; x < image.GetWidth(); ++x) {
            const uint8_t* p = image.GetRow(y) + x * 3;
            const uint32_t a = image.HasAlpha() ? image.GetAlphaRow(y)[x] : 255;
            pixels.push_back(p[0] | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (a << 24));
        }
    return pixels;
}

inline std::vector<uint32_t> Pixels(const Painter::cPicture& picture)
{
    Painter::cPicture work;
    std::vector<uint32_t> pixels;
    if (!work.CopyFrom(picture))
        return pixels;
    for (int32_t y = 0; y < work.GetHeight(); ++y)
        for (int32_t x = 0; x < work.GetWidth(); ++x) {
            const uint8_t* p = work.GetPixel(x, y);
            pixels.push_back(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24));
        }
    return pixels;
}

// A Bgra32 picture from 0xAARRGGBB values row by row.
inline Painter::cPicture MakeBgra(int32_t width, int32_t height, const std::vector<uint32_t>& pixels)
{
    Painter::cPicture picture;
    picture.Create(Painter::PixelFormat::Bgra32, width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t v = pixels[size_t(y) * width + x];
            uint8_t* p = picture.GetPixel(x, y);
            p[0] = static_cast<uint8_t>(v);
            p[1] = static_cast<uint8_t>(v >> 8);
            p[2] = static_cast<uint8_t>(v >> 16);
            p[3] = static_cast<uint8_t>(v >> 24);
        }
    return picture;
}

// The files of gdk-pixbuf's test images in fail/ (fail == true) or randomly-modified/ whose
// name ends with one of the extensions. The folder comes from KW_GDK_PIXBUF_IMAGES, else the
// installed tests' place; empty when it is absent.
inline std::vector<std::filesystem::path> GdkPixbufImages(bool fail, const std::vector<std::string>& extensions)
{
    const char* env = std::getenv("KW_GDK_PIXBUF_IMAGES");
    const std::filesystem::path root = env != nullptr && *env != 0
                                           ? std::filesystem::path(env)
                                           : std::filesystem::path("/usr/libexec/installed-tests/gdk-pixbuf/test-images");
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(root / (fail ? "fail" : "randomly-modified"), error)) {
        const std::string name = entry.path().filename().string();
        for (const std::string& extension : extensions)
            if (name.size() > extension.size() && name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
                files.push_back(entry.path());
    }
    return files;
}

// Runs ReadInfo and Load of the file class over gdk-pixbuf's fail/ and randomly-modified/ files
// of the extension: each must end false or load a whole picture, without a fault (the sanitizer
// build watches the reads). False when no such file is installed.
inline bool ExpectHostileFilesEndFalseOrLoad(PictureFile::cPictureFile& file, const std::string& extension)
{
    auto files = GdkPixbufImages(true, {extension});
    const auto modified = GdkPixbufImages(false, {extension});
    files.insert(files.end(), modified.begin(), modified.end());
    for (const auto& path : files) {
        SCOPED_TRACE(path.string());
        PictureFile::cPictureInfo info;
        file.ReadInfo(info, path.u16string().c_str());
        Painter::cPicture picture;
        if (file.Load(picture, path.u16string().c_str())) {
            EXPECT_EQ(Pixels(picture).size(), size_t(picture.GetWidth()) * size_t(picture.GetHeight()));
        }
    }
    return !files.empty();
}

}  // namespace PfTest
