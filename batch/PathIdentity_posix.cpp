#include "batch/PathIdentity_p.h"

#include "base/String.h"
#include "base/Utf.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

namespace PathIdentityDetail
{

namespace
{

// The system's real path of an existing path: links followed, "." and ".." taken as the system takes them.
bool RealPath(const std::string& path, std::string& real)
{
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr)
        return false;
    real.assign(resolved);
    std::free(resolved);
    return true;
}

bool CurrentFolder(std::string& folder)
{
    std::vector<char> buffer(4096);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE || buffer.size() > (size_t(1) << 20))
            return false;
        buffer.resize(buffer.size() * 2);
    }
    folder.assign(buffer.data());
    return true;
}

sFileId IdOfBytes(const std::string& path)
{
    sFileId id;
    struct stat info;
    if (stat(path.c_str(), &info) == 0) {
        id.valid = true;
        id.device = uint64_t(info.st_dev);
        id.file = uint64_t(info.st_ino);
    }
    return id;
}

// The bytes as they are, one unit each: names that are not UTF-8 stay apart.
std::u16string Units(const std::string& bytes)
{
    std::u16string units;
    units.reserve(bytes.size());
    for (unsigned char c : bytes)
        units.push_back(char16_t(c));
    return units;
}

}  // namespace

bool Measure(const char16_t* path, bool lookAtFile, sMeasure& measure)
{
    Container::cString bytes;
    if (!Container::WideToUtf8(path, bytes) || bytes.GetBuffer() == nullptr || bytes.GetBuffer()[0] == 0)
        return false;
    std::string text(bytes.GetBuffer());
    if (text[0] != '/') {
        std::string current;
        if (!CurrentFolder(current))
            return false;
        current.push_back('/');
        text.insert(0, current);
    }

    // The parts, without empty ones (repeated or trailing separators) and "." ones.
    std::vector<std::string> parts;
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('/', start);
        if (end == std::string::npos)
            end = text.size();
        std::string part = text.substr(start, end - start);
        if (!part.empty() && part != ".")
            parts.push_back(std::move(part));
        start = end + 1;
    }

    // The deepest leading parts that exist are resolved by the system; the parts below them, which do not exist
    // yet, follow by their text.
    std::string normal;
    size_t resolved = parts.size();
    for (;; --resolved) {
        std::string prefix;
        for (size_t i = 0; i < resolved; ++i) {
            prefix.push_back('/');
            prefix.append(parts[i]);
        }
        if (RealPath(prefix.empty() ? std::string("/") : prefix, normal))
            break;
        if (resolved == 0)
            return false;
    }
    if (normal == "/")
        normal.clear();
    for (size_t i = resolved; i < parts.size(); ++i) {
        if (parts[i] == "..") {
            const size_t slash = normal.rfind('/');
            normal.erase(slash == std::string::npos ? 0 : slash);
        } else {
            normal.push_back('/');
            normal.append(parts[i]);
        }
    }
    if (normal.empty())
        normal.assign(1, '/');

    measure.normal = Units(normal);
    if (lookAtFile)
        measure.file = IdOfBytes(normal);
    const size_t slash = normal.rfind('/');
    if (normal.size() > 1) {
        measure.name = Units(normal.substr(slash + 1));
        measure.folder = Units(slash == 0 ? std::string("/") : normal.substr(0, slash));
    }
    return true;
}

sFileId IdOf(const std::u16string& path)
{
    // The units of Units back to their bytes.
    std::string bytes;
    bytes.reserve(path.size());
    for (char16_t unit : path)
        bytes.push_back(char(unit));
    return IdOfBytes(bytes);
}

}  // namespace PathIdentityDetail
