// kwtool filter ID IN OUT [NAME=VALUE ...] [--sample] [--threads N]: reads a picture through the
// factory and turns it into the working format, creates the filter of the id with its defaults
// (then the sample preset with --sample, then the fields given by name), applies it as the batch
// does (into a fresh transparent-black picture of the same size, with a plain progress) and
// writes the result through the factory. --threads sets the number of threads of the pool.
#include "tools/FilterParameters.h"
#include "tools/KwTool.h"

#include "base/ParallelFor.h"
#include "base/Progress.h"
#include "filters/FilterFactory.h"
#include "painter/Picture.h"
#include "picturefile/PictureFileFactory.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace KwTool
{

namespace
{

const char kFilterUsage[] = "usage: kwtool filter ID IN OUT [NAME=VALUE ...] [--sample] [--threads N]\n";

bool ParseCount(const char* text, uint32_t max, uint32_t& out)
{
    if (*text < '0' || *text > '9')
        return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (errno != 0 || *end != 0 || value > max)
        return false;
    out = static_cast<uint32_t>(value);
    return true;
}

}  // namespace

int RunFilter(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs(kFilterUsage, stderr);
        return 1;
    }
    uint32_t id = 0;
    if (!ParseCount(argv[0], UINT32_MAX, id))
        return Fail("bad filter id '%s'", argv[0]);

    bool sample = false;
    std::vector<std::pair<std::string, std::string>> settings;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--sample") == 0) {
            sample = true;
        } else if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc) {
            uint32_t threads = 0;
            if (!ParseCount(argv[++i], 64, threads) || threads == 0)
                return Fail("bad thread count '%s'", argv[i]);
            Thread::SetPoolThreadCount(static_cast<int32_t>(threads));
        } else {
            const std::string assignment = argv[i];
            const size_t equals = assignment.find('=');
            if (equals == std::string::npos || equals == 0)
                return Fail("unknown argument '%s'", argv[i]);
            settings.emplace_back(assignment.substr(0, equals), assignment.substr(equals + 1));
        }
    }

    std::unique_ptr<Quorvane::cFilter> filter(Quorvane::CreateFilter(id));
    if (!filter)
        return Fail("no filter for id %u", id);
    if (sample)
        filter->SetSampleParameters();
    for (const auto& [name, value] : settings) {
        if (!SetFilterParameter(*filter, name, value)) {
            std::string known;
            for (const std::string& parameter : FilterParameterNames(*filter))
                known += " " + parameter;
            return Fail("bad parameter '%s=%s' (parameters of filter %u:%s)", name.c_str(), value.c_str(), id,
                        known.empty() ? " none" : known.c_str());
        }
    }

    const Container::cWideString input = ArgumentToWide(argv[1]);
    const Container::cWideString output = ArgumentToWide(argv[2]);
    PictureFile::cPictureFileFactory factory;
    std::unique_ptr<PictureFile::cPictureFile> reader(factory.Create(input.GetText()));
    if (!reader)
        return Fail("no picture-file class for %s", argv[1]);
    Painter::cPicture loaded;
    if (!reader->Load(loaded, input.GetText()))
        return Fail("cannot load %s", argv[1]);
    Painter::cPicture picture;
    if (!picture.CopyFrom(loaded))
        return Fail("cannot convert %s into the working format", argv[1]);
    loaded.Free();

    Painter::cPicture result;
    if (!result.Create32(picture.GetWidth(), picture.GetHeight()))
        return Fail("cannot create the result picture");
    result.Fill(0);
    Pattern::cProgress progress;
    if (!filter->Apply(result, picture, result.GetRect(), picture.GetRect(), progress))
        return Fail("filter %u failed", id);

    std::unique_ptr<PictureFile::cPictureFile> writer(factory.Create(output.GetText()));
    if (!writer)
        return Fail("no picture-file class for %s", argv[2]);
    if (!writer->Save(result, output.GetText()))
        return Fail("cannot save %s", argv[2]);
    return 0;
}

}  // namespace KwTool
