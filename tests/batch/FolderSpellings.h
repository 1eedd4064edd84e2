#pragma once
// Other spellings of one existing folder that only one system has: a symbolic link to it (elsewhere); another
// case, '/' for '\', its short name, a symbolic link and a drive letter mapped onto it (Windows), each where the
// system lets a test make it. What the spellings made goes with the object.

#include <filesystem>
#include <string>
#include <vector>

namespace WorkerTest
{

class cFolderSpellings
{
public:
    struct sSpelling
    {
        std::string name;
        std::u16string path;
    };

    // folder: the folder to spell; scratch: an existing folder where links to it may be made.
    cFolderSpellings(const std::filesystem::path& folder, const std::filesystem::path& scratch);
    ~cFolderSpellings();
    cFolderSpellings(const cFolderSpellings&) = delete;
    cFolderSpellings& operator=(const cFolderSpellings&) = delete;

    const std::vector<sSpelling>& Get() const { return m_spellings; }

private:
    std::vector<sSpelling> m_spellings;
    // A drive letter mapped onto the folder ("Q:"), removed again; empty when none.
    std::u16string m_drive;
    std::u16string m_driveTarget;
};

}  // namespace WorkerTest
