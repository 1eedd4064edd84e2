/*
 * Builds the program's folder and file paths by joining their parts with the native separator, and
 * decodes text resources into a wide string.
 */
#include "base/Application.h"

#include <utility>

#include "base/Path_p.h"
#include "base/TextFile.h"

namespace Application {
namespace {

Container::cWideString JoinPath(const char16_t* folder, const char16_t* name, const char16_t* suffix = nullptr)
{
    // A null folder counts as empty, so the path then begins with the separator.
    Container::cWideString path(folder ? folder : u"");
    path.AppendChar(Storage::FileSystem::kNativeSeparator);
    path.Append(name);
    path.Append(suffix);
    return path;
}

} // namespace

Container::cWideString GetPortableMarkerPath(const char16_t* folder)
{
    return JoinPath(folder, u"IsPortable.asl");
}

Container::cWideString FormatDataFolder(const char16_t* applicationData, const char16_t* company,
                                        const char16_t* program)
{
    // The result is applicationData, a separator, company, a separator and program; nothing is
    // created on disk.
    Container::cWideString folder = JoinPath(applicationData, company);
    folder.AppendChar(Storage::FileSystem::kNativeSeparator);
    folder.Append(program);
    return folder;
}

Container::cWideString FormatConfigFilePath(const char16_t* dataFolder, const char16_t* program)
{
    return JoinPath(dataFolder, program, u"Config.asl");
}

bool DecodeTextResource(const uint8_t* bytes, size_t size, Container::cWideString& out)
{
    if (!bytes || size == 0)
        return false;
    // DecodeText leaves a text without characters as it was: start from an empty one.
    Container::cWideString text(u"");
    if (!Storage::DecodeText(bytes, size, text))
        return false;
    // The text is moved into out only after decoding succeeds, which leaves out unchanged on
    // failure.
    out = std::move(text);
    return true;
}

} // namespace Application
