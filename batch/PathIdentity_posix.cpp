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

// The bytes as they are, one unit each: names that are not UTF-8 stay apart.
std::u16string Units(const std::string& bytes)
{
    std::u16string units;
    units.reserve(bytes.size());
    for (unsigned char c : bytes)
        units.push_back(char16_t(c));
    return units;
}

sFileId IdOfStat(const std::string& path, const struct stat& info)
{
    sFileId id;
    id.valid = true;
    id.device = uint64_t(info.st_dev);
    id.file = uint64_t(info.st_ino);
    id.size = int64_t(info.st_size);
    id.writeTime = int64_t(info.st_mtim.tv_sec) * 1000000000 + int64_t(info.st_mtim.tv_nsec);
    ApplyIdSeam(Units(path), id);
    return id;
}

sFileId IdOf(const std::string& path)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return sFileId();
    return IdOfStat(path, info);
}

std::string Joined(const std::vector<std::string>& parts, size_t count)
{
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        text.push_back('/');
        text.append(parts[i]);
    }
    return text.empty() ? std::string("/") : text;
}

// The normal form of the first count parts: the deepest leading parts that exist are resolved by the system, the
// parts below them, which do not exist yet, follow by their text. exists tells whether all of them existed.
bool Resolve(const std::vector<std::string>& parts, size_t count, std::string& normal, bool& exists)
{
    size_t resolved = count;
    for (;; --resolved) {
        if (RealPath(Joined(parts, resolved), normal))
            break;
        if (resolved == 0)
            return false;
    }
    exists = resolved == count;
    if (normal == "/")
        normal.clear();
    for (size_t i = resolved; i < count; ++i) {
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
    return true;
}

}  // namespace

sFileId FileNumber(const char16_t* path)
{
    Container::cString bytes;
    if (!Container::WideToUtf8(path, bytes) || bytes.GetBuffer() == nullptr)
        return sFileId();
    return IdOf(bytes.GetBuffer());
}

bool Measure(const char16_t* path, bool lookAtFile, FolderMap* folders, sMeasure& measure)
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

    std::string normal;
    sFileId folderId;
    if (parts.empty() || parts.back() == "..") {
        // A root, or a path that ends by going up: resolved whole.
        bool exists = false;
        if (!Resolve(parts, parts.size(), normal, exists))
            return false;
        if (lookAtFile)
            measure.file = IdOf(normal);
        if (normal != "/") {
            const size_t slash = normal.rfind('/');
            folderId = IdOf(slash == 0 ? std::string("/") : normal.substr(0, slash));
        }
    } else {
        // The folder is resolved once per spelling; the name below it is looked at alone.
        const std::u16string folderText = Units(Joined(parts, parts.size() - 1));
        const sFolder* known = nullptr;
        if (folders != nullptr) {
            const auto found = folders->find(folderText);
            if (found != folders->end())
                known = &found->second;
        }
        std::string folderNormal;
        if (known != nullptr) {
            for (char16_t unit : known->normal)
                folderNormal.push_back(char(unit));
            folderId = known->id;
        } else {
            bool exists = false;
            if (!Resolve(parts, parts.size() - 1, folderNormal, exists))
                return false;
            if (exists) {
                folderId = IdOf(folderNormal);
                if (folders != nullptr && folderId.valid)
                    folders->emplace(folderText, sFolder{Units(folderNormal), folderId});
            }
        }
        normal = folderNormal == "/" ? std::string() : folderNormal;
        normal.push_back('/');
        normal.append(parts.back());
        // A link in the folder's place is named by what it leads to. Looking does not open the file.
        if (folderId.valid) {
            struct stat info;
            if (lstat(normal.c_str(), &info) == 0) {
                if (S_ISLNK(info.st_mode)) {
                    std::string real;
                    if (RealPath(normal, real)) {
                        normal = real;
                        if (lookAtFile)
                            measure.file = IdOf(normal);
                        const size_t slash = normal.rfind('/');
                        folderId = normal == "/" ? sFileId() : IdOf(slash == 0 ? std::string("/") : normal.substr(0, slash));
                    }
                } else if (lookAtFile) {
                    measure.file = IdOfStat(normal, info);
                }
            }
        }
    }

    measure.normal = Units(normal);
    measure.folder = folderId;
    const size_t slash = normal.rfind('/');
    if (normal.size() > 1)
        measure.name = Units(normal.substr(slash + 1));
    return true;
}

}  // namespace PathIdentityDetail
