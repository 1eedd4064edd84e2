/*
 * Renames the file with std::filesystem, adds any error's message as a test failure, and returns
 * whether the rename worked.
 */
#include "batch/CaseTwin.h"

#include <gtest/gtest.h>

#include <system_error>

namespace WorkerTest
{

bool MoveToCaseTwin(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::error_code error;
    std::filesystem::rename(from, to, error);
    EXPECT_FALSE(error) << error.message();
    return !error;
}

}  // namespace WorkerTest
