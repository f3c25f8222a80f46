/*
 * Gives a test a temporary folder of its own for as long as the object lives, and locates the
 * repository's sources and fixtures, where the LUMIVAULT_SOURCE_DIR environment variable wins over
 * the compiled-in paths.
 */
#include "tests/support/TestFolder.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace TestSupport {

TestFolder::TestFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "lumivault-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real name.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a test folder");
    m_path = pattern;
}

TestFolder::~TestFolder()
{
    // With an error code remove_all reports failure without throwing, which would end the program
    // in a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::filesystem::path TestFolder::Write(const std::string& name, const std::string& bytes) const
{
    const auto path = m_path / name;
    // The name may hold subfolders, as in "a/b.txt".
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::filesystem::path SourceDir()
{
    if (const char* dir = std::getenv("LUMIVAULT_SOURCE_DIR"))
        return dir;
    return LUMIVAULT_SOURCE_FOLDER;
}

std::filesystem::path TestDataDir()
{
    if (const char* dir = std::getenv("LUMIVAULT_SOURCE_DIR"))
        return std::filesystem::path(dir) / "tests" / "data";
    return LUMIVAULT_TEST_DATA_FOLDER;
}

std::filesystem::path FixturePhotos()
{
    return TestDataDir() / "photos";
}

} // namespace TestSupport
