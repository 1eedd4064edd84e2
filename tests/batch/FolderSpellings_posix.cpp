/*
 * Makes the one spelling this system gets: a directory symbolic link in scratch named after the
 * folder plus "-link", kept only when creating it reports no error.
 */
#include "batch/FolderSpellings.h"

#include <system_error>

namespace WorkerTest
{

cFolderSpellings::cFolderSpellings(const std::filesystem::path& folder, const std::filesystem::path& scratch)
{
    std::error_code error;
    const std::filesystem::path link = scratch / (folder.filename().string() + "-link");
    std::filesystem::create_directory_symlink(folder, link, error);
    if (!error)
        m_spellings.push_back({"symbolic link", link.u16string()});
}

cFolderSpellings::~cFolderSpellings() = default;

}  // namespace WorkerTest
