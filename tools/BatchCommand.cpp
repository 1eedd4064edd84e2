// kwtool batch [--job FILE] [--set FIELD=VALUE ...] [--threads N] [--out DIR] [--save-job FILE] [FILE...]: runs one
// batch job over the files with the worker the program uses, and prints one line per file:
// INPUT<TAB>True<TAB>NAME, or INPUT<TAB>False<TAB><TAB>REASON for a file that ended False. A tab, a line feed or a
// backslash in a name is printed as \t, \n or \\, so that every file stays on one line.
//
// The job starts from the record's defaults with the first name slot showing the source name, or with --job from
// the record and the watermark scene of a job file; --out chooses the fixed folder DIR (needed without --job);
// then every --set applies in the order given (a watermark field builds the scene anew, in place of the job
// file's). --save-job writes the final record and scene to a job file before the run; without input files it only
// saves. --threads sets the number of threads of the pool (1 runs the files one after the other on one thread;
// the default is the number of processors). Exit code 0 when every file ended True (or the job was saved), 1 when
// any ended False or a job file could not be read or written, 2 for a bad argument or field.
#include "tools/KwTool.h"

#include "base/ParallelFor.h"
#include "base/StringList.h"
#include "base/Utf.h"
#include "batch/BatchResultSink.h"
#include "batch/BatchRunner.h"
#include "batch/BatchSettings.h"
#include "document/QVFile.h"
#include "document/QVImage.h"
#include "document/QVPictureFileFactory.h"
#include "document/QVScene.h"
#include "painter/Picture.h"
#include "picturefile/PictureFileFactory.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace KwTool
{

namespace
{

constexpr int kExitBadArgument = 2;

int BadArgument(const char* format, const char* text)
{
    Fail(format, text);
    return kExitBadArgument;
}

// A whole decimal number in 32 bits.
bool ParseInt(const std::string& text, int32_t& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != 0 || value < INT32_MIN || value > INT32_MAX)
        return false;
    out = static_cast<int32_t>(value);
    return true;
}

bool ParseBool(const std::string& text, bool& out)
{
    if (text != "0" && text != "1")
        return false;
    out = text == "1";
    return true;
}

// Comma-separated whole numbers; exactly `count` of them unless count is 0 (any number, the empty text none).
bool ParseList(const std::string& text, size_t count, std::vector<int32_t>& out)
{
    out.clear();
    if (!text.empty()) {
        size_t start = 0;
        for (;;) {
            const size_t comma = text.find(',', start);
            int32_t value = 0;
            if (!ParseInt(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start), value))
                return false;
            out.push_back(value);
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
    }
    return count == 0 || out.size() == count;
}

// The watermark fields: the scene is built from them after every field is set.
struct cWatermark
{
    Container::cWideString path;
    int32_t x = 0;
    int32_t y = 0;
    int32_t opacity = 255;
    bool hasCanvas = false;
    int32_t canvasWidth = 0;
    int32_t canvasHeight = 0;
};

// Applies one FIELD=VALUE; false for an unknown field or a value it does not take.
bool SetField(cBatchSettings& job, cWatermark& watermark, const std::string& name, const std::string& value)
{
    int32_t number = 0;
    bool flag = false;
    std::vector<int32_t> list;
    struct cIntField
    {
        const char* name;
        int32_t cBatchSettings::*field;
    };
    static const cIntField intFields[] = {
        {"resizeMode", &cBatchSettings::resizeMode}, {"anchor", &cBatchSettings::anchor},
        {"width", &cBatchSettings::width},           {"height", &cBatchSettings::height},
        {"rotation", &cBatchSettings::rotation},     {"serialStart", &cBatchSettings::serialStart},
        {"serialDigits", &cBatchSettings::serialDigits}, {"folderMode", &cBatchSettings::folderMode},
        {"jpegQuality", &cBatchSettings::jpegQuality},
    };
    for (const cIntField& field : intFields)
        if (name == field.name) {
            if (!ParseInt(value, number))
                return false;
            job.*field.field = number;
            return true;
        }
    struct cBoolField
    {
        const char* name;
        bool cBatchSettings::*field;
    };
    static const cBoolField boolFields[] = {
        {"rotateByExif", &cBatchSettings::rotateByExif},
        {"flipHorizontal", &cBatchSettings::flipHorizontal},
        {"flipVertical", &cBatchSettings::flipVertical},
        {"upperCaseName", &cBatchSettings::upperCaseName},
        {"changeExtension", &cBatchSettings::changeExtension},
        {"upperCaseExtension", &cBatchSettings::upperCaseExtension},
        {"removeExif", &cBatchSettings::removeExif},
    };
    for (const cBoolField& field : boolFields)
        if (name == field.name) {
            if (!ParseBool(value, flag))
                return false;
            job.*field.field = flag;
            return true;
        }
    struct cTextField
    {
        const char* name;
        Container::cWideString cBatchSettings::*field;
    };
    static const cTextField textFields[] = {
        {"dateFormat", &cBatchSettings::dateFormat},
        {"subFolder", &cBatchSettings::subFolder},
        {"fixedFolder", &cBatchSettings::fixedFolder},
        {"newExtension", &cBatchSettings::newExtension},
    };
    for (const cTextField& field : textFields)
        if (name == field.name) {
            job.*field.field = ArgumentToWide(value.c_str());
            return true;
        }

    // slot1..slot5: KIND or KIND:TEXT.
    if (name.size() == 5 && name.compare(0, 4, "slot") == 0 && name[4] >= '1' && name[4] <= '5') {
        const int32_t slot = name[4] - '1';
        const size_t colon = value.find(':');
        if (!ParseInt(value.substr(0, colon), number))
            return false;
        job.slotKinds[slot] = number;
        job.slotTexts[slot] = colon == std::string::npos ? Container::cWideString()
                                                         : ArgumentToWide(value.c_str() + colon + 1);
        return true;
    }
    if (name == "crop") {
        if (!ParseList(value, 4, list))
            return false;
        job.crop = cRect(list[0], list[1], list[2], list[3]);
        return true;
    }
    if (name == "filters") {
        if (!ParseList(value, 0, list))
            return false;
        job.ClearFilters();
        for (int32_t id : list)
            if (id < 0 || job.InsertFilterById(INT32_MAX, Quorvane::FilterId(id)) < 0)
                return false;
        return true;
    }

    // The watermark scene.
    if (name == "watermark") {
        watermark.path = ArgumentToWide(value.c_str());
        return !value.empty();
    }
    if (name == "watermarkAt") {
        if (!ParseList(value, 2, list))
            return false;
        watermark.x = list[0];
        watermark.y = list[1];
        return true;
    }
    if (name == "watermarkOpacity") {
        if (!ParseInt(value, number) || number < 0 || number > 255)
            return false;
        watermark.opacity = number;
        return true;
    }
    if (name == "canvas") {
        if (!ParseList(value, 2, list) || list[0] < 1 || list[1] < 1)
            return false;
        watermark.hasCanvas = true;
        watermark.canvasWidth = list[0];
        watermark.canvasHeight = list[1];
        return true;
    }
    return false;
}

// The scene with one image layer made from the watermark file, as the watermark page makes it: a working-format
// copy of the picture, placed and faded as asked, at the bottom of the root. Null when the file cannot be read.
std::unique_ptr<Quorvane::cQVScene> MakeScene(const cWatermark& watermark)
{
    Quorvane::cQVPictureFileFactory factory;
    std::unique_ptr<PictureFile::cPictureFile> reader(factory.Create(watermark.path.GetText()));
    Painter::cPicture loaded;
    if (!reader || !reader->Load(loaded, watermark.path.GetText()))
        return nullptr;
    Painter::cPicture picture;
    if (!picture.CopyFrom(loaded))
        return nullptr;
    auto scene = std::make_unique<Quorvane::cQVScene>();
    if (watermark.hasCanvas && !scene->SetCanvasSize(watermark.canvasWidth, watermark.canvasHeight))
        return nullptr;
    auto image = std::make_unique<Quorvane::cQVImage>();
    image->TakePicture(picture);
    image->SetPosition(watermark.x, watermark.y);
    image->SetOpacity(static_cast<uint8_t>(watermark.opacity));
    scene->GetRoot().InsertChild(0, image.release());
    return scene;
}

std::string ToUtf8(const Container::cWideString& text)
{
    Container::cString bytes;
    if (!Container::WideToUtf8(text.GetText(), bytes) || bytes.GetBuffer() == nullptr)
        return std::string();
    return bytes.GetBuffer();
}

// A name for a one-line field: tab, line feed and backslash escaped.
std::string Escaped(const Container::cWideString& name)
{
    std::string out;
    for (const char c : ToUtf8(name)) {
        switch (c) {
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\\': out += "\\\\"; break;
        default: out += c; break;
        }
    }
    return out;
}

const char* FailureText(BatchFailure failure)
{
    switch (failure) {
    case BatchFailure::None: return "";
    case BatchFailure::CannotRead: return "cannot read";
    case BatchFailure::TooLarge: return "too large";
    case BatchFailure::NameRejected: return "name escapes the folder or is too long";
    case BatchFailure::LaterInput: return "clashes with a later input";
    case BatchFailure::EarlierOutput: return "clashes with an earlier output";
    case BatchFailure::EarlierInput: return "clashes with an earlier input";
    case BatchFailure::CannotProcess: return "the steps leave no picture";
    case BatchFailure::CannotWrite: return "cannot write";
    case BatchFailure::OutOfMemory: return "out of memory";
    }
    return "unknown";
}

// Prints every file's result as it ends.
class cPrintingSink : public cBatchResultSink
{
public:
    void OnFileDone(uint32_t, const Container::cWideString& inputPath, bool ok,
                    const Container::cWideString& outputName, BatchFailure failure) override
    {
        if (ok)
            std::printf("%s\tTrue\t%s\n", Escaped(inputPath).c_str(), Escaped(outputName).c_str());
        else
            std::printf("%s\tFalse\t\t%s\n", Escaped(inputPath).c_str(), FailureText(failure));
        std::fflush(stdout);
        if (!ok)
            anyFailed = true;
    }
    void OnProgress(uint32_t, uint32_t) override {}
    void OnFinished() override {}

    bool anyFailed = false;
};

void PrintBatchUsage()
{
    std::fprintf(stderr, "usage: kwtool batch [--job FILE] [--set FIELD=VALUE ...] [--threads N] [--out DIR]\n"
                         "                    [--save-job FILE] [FILE...]\n");
}

}  // namespace

int RunBatch(int argc, char** argv)
{
    std::vector<std::string> assignments;
    const char* outFolder = nullptr;
    const char* jobFile = nullptr;
    const char* saveJobFile = nullptr;
    std::vector<const char*> files;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--set") == 0 && i + 1 < argc) {
            assignments.push_back(argv[++i]);
        } else if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc) {
            int32_t threads = 0;
            if (!ParseInt(argv[++i], threads) || threads < 1 || threads > 64)
                return BadArgument("bad thread count '%s'", argv[i]);
            Thread::SetPoolThreadCount(threads);
        } else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            outFolder = argv[++i];
        } else if (std::strcmp(argv[i], "--job") == 0 && i + 1 < argc) {
            jobFile = argv[++i];
        } else if (std::strcmp(argv[i], "--save-job") == 0 && i + 1 < argc) {
            saveJobFile = argv[++i];
        } else if (std::strncmp(argv[i], "--", 2) == 0) {
            PrintBatchUsage();
            return BadArgument("unknown argument '%s'", argv[i]);
        } else {
            files.push_back(argv[i]);
        }
    }
    // Something to do, and a folder for the outputs: the job file's, or --out.
    if ((files.empty() && saveJobFile == nullptr) || (!files.empty() && outFolder == nullptr && jobFile == nullptr)) {
        PrintBatchUsage();
        return kExitBadArgument;
    }

    cBatchSettings job;
    auto scene = std::make_unique<Quorvane::cQVScene>();
    if (jobFile != nullptr) {
        Quorvane::cQVFile file;
        if (!file.LoadJob(job, *scene, ArgumentToWide(jobFile)))
            return Fail("cannot read the job %s (error %d)", jobFile, static_cast<int>(file.GetError()));
    } else {
        job.slotKinds[0] = cBatchSettings::kSlotSourceName;
    }
    if (outFolder != nullptr) {
        job.folderMode = cBatchSettings::kFolderFixed;
        job.fixedFolder = ArgumentToWide(outFolder);
    }
    cWatermark watermark;
    for (const std::string& assignment : assignments) {
        const size_t equals = assignment.find('=');
        if (equals == std::string::npos ||
            !SetField(job, watermark, assignment.substr(0, equals), assignment.substr(equals + 1)))
            return BadArgument("bad field '%s'", assignment.c_str());
    }
    if (!watermark.path.IsEmpty()) {
        scene = MakeScene(watermark);
        if (!scene)
            return BadArgument("cannot read the watermark '%s'", ToUtf8(watermark.path).c_str());
    }
    if (saveJobFile != nullptr) {
        Quorvane::cQVFile file;
        if (!file.SaveJob(job, *scene, ArgumentToWide(saveJobFile)))
            return Fail("cannot write the job %s", saveJobFile);
        if (files.empty())
            return 0;
    }

    Container::cStringList paths;
    for (const char* file : files) {
        const Container::cWideString wide = ArgumentToWide(file);
        std::error_code error;
        const std::filesystem::path absolute =
            std::filesystem::absolute(std::filesystem::path(std::u16string(wide.GetText())), error);
        if (error)
            return BadArgument("bad path '%s'", file);
        paths.Append(absolute.u16string().c_str());
    }

    cPrintingSink sink;
    cBatchRunner runner;
    if (!runner.Run(job, scene.get(), paths, &sink))
        return Fail("cannot start the batch");
    return sink.anyFailed ? 1 : 0;
}

}  // namespace KwTool
