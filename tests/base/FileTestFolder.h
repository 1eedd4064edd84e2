#pragma once
// A fresh folder under the system's temporary folder for tests that touch the file system; removed with its
// contents when the object goes.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "base/File.h"

namespace KwTest
{

class cTestFolder
{
public:
    cTestFolder()
    {
        std::random_device random;
        const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
        const std::string name = "kw-files-" + std::to_string(random()) + "-" + std::to_string(uint64_t(ticks));
        m_path = std::filesystem::temp_directory_path() / name;
        std::filesystem::create_directories(m_path);
    }
    ~cTestFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    cTestFolder(const cTestFolder&) = delete;
    cTestFolder& operator=(const cTestFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // The folder's path as our functions take it, without a final separator.
    std::u16string Text() const { return m_path.u16string(); }
    // The folder's path, the system's separator and `name`.
    std::u16string Join(const std::u16string& name) const
    {
        return Text() + char16_t(std::filesystem::path::preferred_separator) + name;
    }
    // How many entries the folder holds: shows that a failed or finished save left no temporary file behind.
    size_t Count() const
    {
        const std::filesystem::directory_iterator begin(m_path);
        return size_t(std::distance(begin, std::filesystem::directory_iterator()));
    }

private:
    std::filesystem::path m_path;
};

// Writes `bytes` as the whole file; false when it cannot be written.
inline bool WriteBytes(const std::u16string& path, const std::vector<uint8_t>& bytes)
{
    Storage::cFile file;
    if (!file.Open(path.c_str(), "wb"))
        return false;
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file.GetStream()) == bytes.size();
    return file.Close() == 0 && written;
}

// The whole file; empty when it cannot be read.
inline std::vector<uint8_t> ReadBytes(const std::u16string& path)
{
    std::vector<uint8_t> bytes;
    Storage::cFile file;
    if (!file.Open(path.c_str(), "rb"))
        return bytes;
    bytes.resize(size_t(file.GetBytesLeft()));
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.GetStream()));
    return bytes;
}

}  // namespace KwTest
