#pragma once
// kwtool: the developer tool. Each command takes the arguments after its name and returns the
// process exit code; messages go to stderr, results to stdout.

#include "base/WideString.h"
#include "painter/PixelFormat.h"
#include "picturefile/PictureFile.h"

#include <string>

namespace KwTool
{

int RunInfo(int argc, char** argv);
int RunConvert(int argc, char** argv);
// kwtool filter ID IN OUT [NAME=VALUE ...] [--sample] [--threads N].
int RunFilter(int argc, char** argv);
// kwtool batch [--job FILE] [--set FIELD=VALUE ...] [--threads N] [--out DIR] [--save-job FILE] [FILE...]
int RunBatch(int argc, char** argv);
// kwtool style KIND IN OUT [NAME=VALUE ...].
int RunStyle(int argc, char** argv);
// kwtool doc info|dump|flatten|resave|rle ... (tools/DocCommand.cpp).
int RunDoc(int argc, char** argv);

// Prints "kwtool: " and the formatted message to stderr (after what stdout holds so far) and
// returns the failure exit code 1.
int Fail(const char* format, ...);

// The commands by their name; the arguments in UTF-8 on every platform (the Windows entry converts the wide
// command line, so that names outside the ANSI code page arrive intact).
int Main(int argc, char** argv);

// A command-line argument (UTF-8) as a path or a text.
Container::cWideString ArgumentToWide(const char* argument);
// Why a reader ended false, for a message: "", " (too large)" or " (out of memory)".
const char* ReadFailureNote(PictureFile::ReadFailure failure);
// The name of a pixel format ("Bgr24"), or its code in hex for codes outside the table.
std::string FormatName(Painter::PixelFormat format);

}  // namespace KwTool
