// kwtool doc: the layered document files.
//   doc info FILE        "size: WxH" without reading the layers.
//   doc dump FILE        one line per block of the loaded document: its name, the version it is saved with, and
//                        its main fields, indented by nesting.
//   doc flatten FILE OUT the composed document written through the factory (a 32-bit .bmp keeps the alpha).
//   doc resave IN OUT    loads IN and saves it as OUT.
//   A job file (magic "qvbp") is dumped and resaved as a job: its watermark scene, then its settings.
//   doc rle enc          stdin run-length coded to stdout.
//   doc rle dec N        stdin decoded into a plane of N bytes; what it produced goes to stdout.
// A document that cannot be read prints "error: N" (the file object's code) on stderr and exits 1; other failures
// exit 1 with a message; bad arguments exit 2.
#include "tools/KwTool.h"

#include "batch/BatchFilterEntry.h"
#include "batch/BatchSettings.h"
#include "document/QVBackground.h"
#include "document/QVFile.h"
#include "document/QVGroup.h"
#include "document/QVImage.h"
#include "document/QVLayerMask.h"
#include "document/QVPath.h"
#include "document/QVScene.h"
#include "document/QVStockShape.h"
#include "document/QVText.h"
#include "document/Rle.h"
#include "painter/Picture.h"
#include "picturefile/PictureFileFactory.h"
#include "picturefile/PictureInfo.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace KwTool
{

namespace
{

// Printed by Usage for any subcommand or argument count that RunDoc or Rle does not accept.
const char kDocUsage[] =
    "usage: kwtool doc info FILE\n"
    "       kwtool doc dump FILE\n"
    "       kwtool doc flatten FILE OUT\n"
    "       kwtool doc resave IN OUT\n"
    "       kwtool doc rle enc\n"
    "       kwtool doc rle dec N\n";

// Sends the usage text to stderr and returns 2, the exit code for bad arguments. RunDoc and Rle
// return its value directly, so an rle dec size that does not parse also ends with 2 rather than
// 1.
int Usage()
{
    std::fputs(kDocUsage, stderr);
    return 2;
}

// The file object's error code on stderr; exit code 1.
int ReadError(const Quorvane::cQVFile& file)
{
    // Flushes stdout first so that lines already written there come out before the error line when
    // both streams go to the same terminal or file.
    std::fflush(stdout);
    std::fprintf(stderr, "error: %d\n", file.GetError());
    return 1;
}

// Converts UTF-16 to UTF-8 one code unit at a time, without a library. For example, U+00E9 (0xE9)
// takes the two-byte branch and gives C3 A9.
std::string Utf8(const Container::cWideString& text)
{
    std::string out;
    const char16_t* s = text.GetText();
    for (int32_t i = 0; i < text.GetLength(); ++i) {
        uint32_t c = s[i];
        // A high surrogate joins the next unit only when that unit is a low surrogate and lies
        // inside the string. For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600, which is written as F0 9F 98 80. A surrogate without a partner falls through to
        // the three-byte branch as its own value.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.GetLength() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | c >> 6);
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | c >> 12);
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | c >> 18);
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Indents with "%*s" and an empty string, so depth 2 gives four spaces. The version printed is
// fixed text in the format.
void PrintStyle(const Style::cStyle& style, int depth)
{
    std::printf("%*sstyle: version 1 enabled %d items %zu\n", depth * 2, "", style.enabled ? 1 : 0,
                style.items.size());
}

// The fields every object has, after the line's block name.
void PrintCommon(const Quorvane::cQVObject& object)
{
    const Quorvane::cObjectTransform& t = object.GetTransform();
    std::printf(" \"%s\" at %d,%d angle %g scale %g,%g visible %d", Utf8(object.GetName()).c_str(), t.x, t.y,
                double(t.angle), double(t.scaleX), double(t.scaleY), object.GetVisible());
}

void PrintGraphic(const Quorvane::cQVGraphic& graphic)
{
    PrintCommon(graphic);
    // The mask column is 0 when there is no layer mask, 1 when a mask exists but is disabled, and
    // 2 when it exists and is enabled.
    std::printf(" opacity %d blend %d mask %d", graphic.GetOpacity(), graphic.GetBlendMode(),
                graphic.GetLayerMask() ? (graphic.IsMaskEnabled() ? 1 : 0) + 1 : 0);
}

// Tests the object's class in a fixed order, and the first dynamic_cast that succeeds decides the
// line. A class deriving from one tested earlier would be printed as that earlier kind. A
// background is only recognised inside the image branch, so it is named as one only when it is
// also a cQVImage.
void PrintObject(const Quorvane::cQVObject& object, int depth)
{
    using namespace Quorvane;
    const int indent = depth * 2;
    if (const auto* text = dynamic_cast<const cQVText*>(&object)) {
        std::printf("%*stext: version 2", indent, "");
        PrintGraphic(*text);
        std::printf(" runs %d paragraphs %d\n", text->GetRunCount(), text->GetParagraphCount());
    } else if (const auto* shape = dynamic_cast<const cQVStockShape*>(&object)) {
        std::printf("%*sstock-shape: version 3", indent, "");
        PrintGraphic(*shape);
        std::printf(" kind %d size %g,%g\n", shape->GetKind(), double(shape->GetWidth()), double(shape->GetHeight()));
    } else if (const auto* group = dynamic_cast<const cQVGroup*>(&object)) {
        std::printf("%*sgroup: version 0", indent, "");
        PrintCommon(*group);
        std::printf(" children %d\n", group->GetChildCount());
        // Children are printed recursively one level deeper. Groups print no style or mask lines
        // because they return before the graphic-only part below.
        for (const cQVObject* child : group->GetChildren())
            PrintObject(*child, depth + 1);
        return;
    } else if (const auto* image = dynamic_cast<const cQVImage*>(&object)) {
        const bool background = dynamic_cast<const cQVBackground*>(&object) != nullptr;
        std::printf("%*s%s: version 1", indent, "", background ? "background" : "image");
        PrintGraphic(*image);
        std::printf(" picture %dx%d\n", image->GetRaster().GetWidth(), image->GetRaster().GetHeight());
    } else if (const auto* path = dynamic_cast<const cQVPath*>(&object)) {
        std::printf("%*spath: version 2", indent, "");
        PrintGraphic(*path);
        std::printf(" sub-paths %zu\n", path->GetSubPaths().size());
    } else {
        // Returns before the static_cast below, because this object is not known to be a
        // cQVGraphic.
        std::printf("%*sunknown object\n", indent, "");
        return;
    }
    // Only the text, stock-shape, image and path branches reach this line. Each of them passed its
    // object to PrintGraphic, so the object converts to cQVGraphic.
    const auto& graphic = static_cast<const cQVGraphic&>(object);
    PrintStyle(graphic.GetStyle(), depth + 1);
    // The mask line is indented to the same level as the style line, one step under its object.
    if (const cQVLayerMask* mask = graphic.GetLayerMask()) {
        std::printf("%*slayer-mask: version 0", indent + 2, "");
        PrintCommon(*mask);
        std::printf(" opacity %d picture %dx%d\n", mask->GetOpacity(), mask->GetRaster().GetWidth(),
                    mask->GetRaster().GetHeight());
    }
}

// The file version from the first 8 bytes (nothing when they cannot be read).
void PrintFileVersion(const Container::cWideString& path)
{
    // Opens the file a second time, independently of the load, only to read its first two 32-bit
    // words. If either word cannot be read, the function prints nothing. Version 0 is labelled as
    // the legacy layout.
    Quorvane::cQVFile file;
    uint32_t magic, version;
    if (!file.OpenRead(path) || !file.ReadU32(magic) || !file.ReadU32(version))
        return;
    if (magic == Quorvane::cQVFile::kJobMagic)
        std::printf("job: file version %u\n", version);
    else
        std::printf("document: file version %u%s\n", version, version == 0 ? " (legacy layout)" : "");
}

int Info(const char* path)
{
    // Prints the size and returns 0. If the file cannot be read, it goes through ReadError and the
    // file object's code, with exit code 1.
    Quorvane::cQVFile file;
    PictureFile::cPictureInfo info;
    if (!file.ReadDocumentInfo(info, ArgumentToWide(path)))
        return ReadError(file);
    std::printf("size: %dx%d\n", info.width, info.height);
    return 0;
}

// True when the file starts with the job file's magic.
bool IsJobFile(const Container::cWideString& path)
{
    // Only peeks at the first word. An unreadable or too-short file counts as not a job, so it
    // goes on to LoadDocument, which then reports the error code.
    Quorvane::cQVFile file;
    uint32_t magic;
    return file.OpenRead(path) && file.ReadU32(magic) && magic == Quorvane::cQVFile::kJobMagic;
}

void PrintJobSettings(const cBatchSettings& job)
{
    std::printf("job-settings: resize %d %dx%d rotation %d jpeg %d remove-exif %d filters %zu\n", job.resizeMode,
                job.width, job.height, job.rotation, job.jpegQuality, job.removeExif ? 1 : 0, job.filters.size());
    for (const auto& entry : job.filters)
        std::printf("  filter: id %d enabled %d %s\n", int(entry->filterId), entry->enabled ? 1 : 0,
                    entry->filter ? "parameters" : "no filter");
}

// Picks LoadJob or LoadDocument by the magic. Nothing reaches stdout until the load has succeeded,
// so a failed dump prints only the error line. After the load it prints the file version, the
// scene, its grid and guides, the object tree, the scene style and, for a job, its settings.
int Dump(const char* path)
{
    const Container::cWideString name = ArgumentToWide(path);
    Quorvane::cQVFile file;
    Quorvane::cQVScene scene;
    cBatchSettings job;
    const bool isJob = IsJobFile(name);
    if (isJob ? !file.LoadJob(job, scene, name) : !file.LoadDocument(name, scene))
        return ReadError(file);
    PrintFileVersion(name);
    const Quorvane::cQVScene::cGuides& guides = scene.GetGuides();
    std::printf("scene: version 5 size %dx%d dpi %d exif %d\n", scene.GetWidth(), scene.GetHeight(), scene.GetDpi(),
                scene.GetExif() ? 1 : 0);
    std::printf("  grid: version 1 spacing %d,%d flags %d,%d guides %zu,%zu\n", guides.x, guides.y, guides.flag1,
                guides.flag2, guides.horizontal.size(), guides.vertical.size());
    // The root is printed at depth 1 so that its lines sit two spaces under the scene line, at the
    // same level as the grid line.
    PrintObject(scene.GetRoot(), 1);
    PrintStyle(scene.GetStyle(), 1);
    if (isJob)
        PrintJobSettings(job);
    return 0;
}

int Flatten(const char* in, const char* out)
{
    Quorvane::cQVFile file;
    Painter::cPicture picture;
    if (!file.LoadFlattened(picture, ArgumentToWide(in)))
        return ReadError(file);
    // An empty picture is refused before any writer is created, so no output file is started for
    // it.
    if (picture.IsEmpty())
        return Fail("%s has no pixels to write", in);
    const Container::cWideString output = ArgumentToWide(out);
    PictureFile::cPictureFileFactory factory;
    std::unique_ptr<PictureFile::cPictureFile> writer(factory.Create(output.GetText()));
    if (!writer)
        return Fail("no picture-file class for %s", out);
    // The writer keeps its default options, because no SetOptions call is made here, unlike in
    // convert.
    if (!writer->Save(picture, output.GetText()))
        return Fail("cannot save %s", out);
    return 0;
}

int Resave(const char* in, const char* out)
{
    const Container::cWideString name = ArgumentToWide(in);
    Quorvane::cQVFile file;
    Quorvane::cQVScene scene;
    // A separate file object does the writing, so the reading object's state and error code stay
    // apart from the save. A job keeps its settings as well as its watermark scene.
    Quorvane::cQVFile writer;
    if (IsJobFile(name)) {
        cBatchSettings job;
        if (!file.LoadJob(job, scene, name))
            return ReadError(file);
        if (!writer.SaveJob(job, scene, ArgumentToWide(out)))
            return Fail("cannot save %s", out);
        return 0;
    }
    if (!file.LoadDocument(name, scene))
        return ReadError(file);
    if (!writer.SaveDocument(ArgumentToWide(out), scene))
        return Fail("cannot save %s", out);
    return 0;
}

std::vector<uint8_t> ReadStdin()
{
#ifdef _WIN32
    // Binary mode on Windows stops CR LF translation and Ctrl-Z handling from changing the packet
    // bytes.
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    size_t got;
    // Reads in 64 KiB chunks until fread returns 0. A read error ends the input the same way
    // end-of-file does.
    while ((got = std::fread(buffer, 1, sizeof(buffer), stdin)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    return bytes;
}

bool WriteStdout(const uint8_t* data, size_t size)
{
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    // Succeeds only when every byte was written and the flush succeeded, so a full disk or a
    // closed pipe gives the failure message instead of exit 0.
    return std::fwrite(data, 1, size, stdout) == size && std::fflush(stdout) == 0;
}

int Rle(int argc, char** argv)
{
    if (argc == 1 && std::strcmp(argv[0], "enc") == 0) {
        const std::vector<uint8_t> plane = ReadStdin();
        // RleEncode is given no output capacity, only this buffer sized at two bytes per input
        // byte. Empty input skips the call and writes nothing.
        std::vector<uint8_t> packets(plane.size() * 2);
        const size_t length = plane.empty() ? 0 : Quorvane::RleEncode(packets.data(), plane.data(), plane.size());
        return WriteStdout(packets.data(), length) ? 0 : Fail("cannot write the output");
    }
    if (argc == 2 && std::strcmp(argv[0], "dec") == 0) {
        char* end = nullptr;
        errno = 0;
        const unsigned long long size = std::strtoull(argv[1], &end, 10);
        // strtoull accepts a minus sign and wraps the value, so "-1" would become 2^64-1; the
        // leading '-' is rejected explicitly for that reason. An empty or partly numeric argument
        // fails the end checks. The upper bound 1 << 32 (4294967296) is itself allowed.
        if (argv[1][0] == '-' || errno != 0 || end == argv[1] || *end != 0 || size > (1ull << 32))
            return Usage();
        const std::vector<uint8_t> packets = ReadStdin();
        // The plane starts zero-filled at the requested size. Only the first `produced` bytes are
        // written out, so a short stream gives shorter output rather than padding.
        std::vector<uint8_t> plane(static_cast<size_t>(size));
        const int64_t produced = Quorvane::RleDecode(plane.data(), plane.size(), packets.data(), packets.size());
        // A negative result is the decoder's failure signal. Nothing is written in that case.
        if (produced < 0)
            return Fail("the packets overrun the plane or their own bytes");
        return WriteStdout(plane.data(), size_t(produced)) ? 0 : Fail("cannot write the output");
    }
    return Usage();
}

}  // namespace

// argv[0] is the subcommand, and each one needs an exact argument count. For example, "dump" with
// two files falls through to Usage.
int RunDoc(int argc, char** argv)
{
    if (argc < 1)
        return Usage();
    const char* command = argv[0];
    if (std::strcmp(command, "info") == 0 && argc == 2)
        return Info(argv[1]);
    if (std::strcmp(command, "dump") == 0 && argc == 2)
        return Dump(argv[1]);
    if (std::strcmp(command, "flatten") == 0 && argc == 3)
        return Flatten(argv[1], argv[2]);
    if (std::strcmp(command, "resave") == 0 && argc == 3)
        return Resave(argv[1], argv[2]);
    // The remaining arguments are passed on, so Rle sees "enc" or "dec N" as its own argv[0] and
    // argv[1].
    if (std::strcmp(command, "rle") == 0)
        return Rle(argc - 1, argv + 1);
    return Usage();
}

}  // namespace KwTool
