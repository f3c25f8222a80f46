#pragma once
// A fresh, empty folder for one test, removed with everything in it when the test ends.
#include <filesystem>
#include <string>

namespace TestSupport {

class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

    // Writes bytes to a file below the folder and returns its path.
    std::filesystem::path Write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path m_path;
};

// The repository's source folder.
std::filesystem::path SourceDir();

// The fixtures kept in the repository (tests/data), and its real photos (tests/data/photos).
std::filesystem::path TestDataDir();
std::filesystem::path FixturePhotos();

} // namespace TestSupport
