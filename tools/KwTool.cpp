// kwtool entry: picks the command by its name.
#include "tools/KwTool.h"

#include "base/Utf.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <exception>

namespace KwTool
{

int Fail(const char* format, ...)
{
    // Flushing stdout first puts results already printed ahead of the error message when both
    // streams go to the same place.
    std::fflush(stdout);
    std::fputs("kwtool: ", stderr);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    // Always 1, so a command can write "return Fail(...)".
    return 1;
}

Container::cWideString ArgumentToWide(const char* argument)
{
    Container::cWideString wide;
    // Converts every byte up to the terminating zero, so the argument must be NUL-terminated.
    Container::Utf8ToWide(argument, std::strlen(argument), wide);
    return wide;
}

const char* ReadFailureNote(PictureFile::ReadFailure failure)
{
    switch (failure) {
    case PictureFile::ReadFailure::TooLarge: return " (too large)";
    case PictureFile::ReadFailure::OutOfMemory: return " (out of memory)";
    // Any other failure adds nothing, and the message reads unchanged.
    default: return "";
    }
}

std::string FormatName(Painter::PixelFormat format)
{
    switch (format) {
    case Painter::PixelFormat::Indexed4: return "Indexed4";
    case Painter::PixelFormat::Indexed8: return "Indexed8";
    case Painter::PixelFormat::Rgb15: return "Rgb15";
    case Painter::PixelFormat::Rgb16: return "Rgb16";
    case Painter::PixelFormat::Bgr24: return "Bgr24";
    case Painter::PixelFormat::Bgrx32: return "Bgrx32";
    case Painter::PixelFormat::Bgra32: return "Bgra32";
    }
    // Values outside the switch fall through to here. For example, 300 prints "0x12C". Sixteen
    // bytes hold "0x", eight hex digits and the terminating zero.
    char text[16];
    std::snprintf(text, sizeof(text), "0x%X", static_cast<unsigned>(format));
    return text;
}

}  // namespace KwTool

namespace KwTool
{
// The skin commands (tools/PaletteCommand.cpp, tools/BitmapsCommand.cpp).
int RunPalette(int argc, char** argv);
// These two commands are declared here instead of in KwTool.h.
int RunBitmaps(int argc, char** argv);
}  // namespace KwTool

namespace
{

void PrintUsage()
{
    std::fprintf(stderr,
                 "usage: kwtool info FILE\n"
                 "       kwtool convert IN OUT [--quality N] [--option NAME=VALUE ...]\n"
                 "       kwtool filter ID IN OUT [NAME=VALUE ...] [--sample] [--threads N]\n"
                 "       kwtool batch [--job FILE] [--set FIELD=VALUE ...] [--threads N] [--out DIR]\n"
                 "                    [--save-job FILE] [FILE...]\n"
                 "       kwtool style KIND IN OUT [NAME=VALUE ...]\n"
                 "       kwtool doc info|dump FILE, doc flatten FILE OUT, doc resave IN OUT, doc rle enc|dec N\n"
                 "       kwtool palette [--face C] [--caption C] [--selected C] [--line C]\n"
                 "       kwtool bitmaps DIR\n");
}

}  // namespace

int KwTool::Main(int argc, char** argv)
{
    // argv[0] is the program and argv[1] the command, so fewer than two arguments cannot name a
    // command.
    if (argc < 2) {
        PrintUsage();
        return 1;
    }
    try {
        // Each command gets argc - 2 and argv + 2, so its argv[0] is its own first argument.
        const char* command = argv[1];
        if (std::strcmp(command, "info") == 0)
            return KwTool::RunInfo(argc - 2, argv + 2);
        if (std::strcmp(command, "convert") == 0)
            return KwTool::RunConvert(argc - 2, argv + 2);
        if (std::strcmp(command, "filter") == 0)
            return KwTool::RunFilter(argc - 2, argv + 2);
        if (std::strcmp(command, "batch") == 0)
            return KwTool::RunBatch(argc - 2, argv + 2);
        if (std::strcmp(command, "style") == 0)
            return KwTool::RunStyle(argc - 2, argv + 2);
        if (std::strcmp(command, "doc") == 0)
            return KwTool::RunDoc(argc - 2, argv + 2);
        if (std::strcmp(command, "palette") == 0)
            return KwTool::RunPalette(argc - 2, argv + 2);
        if (std::strcmp(command, "bitmaps") == 0)
            return KwTool::RunBitmaps(argc - 2, argv + 2);
        // An unknown name prints its message first, then the usage, and exits with 1.
        KwTool::Fail("unknown command '%s'", command);
        PrintUsage();
        return 1;
    } catch (const std::exception& e) {
        return KwTool::Fail("%s", e.what());
    }
}
