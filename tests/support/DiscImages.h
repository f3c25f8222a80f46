#pragma once
// Disc images the write-to-disc tests make: the recorder of images switched on for a folder with
// a medium of a given size, the images found there in disc order, and each one's files taken
// out with xorriso (its Rock Ridge names), run with an argument vector.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace TestSupport {

// The images recorder writes disc-1.iso, disc-2.iso... into the folder.
inline void UseDiscImages(const std::filesystem::path& folder, unsigned long long mediumBytes)
{
    std::filesystem::create_directories(folder);
    ::setenv("LUMIVAULT_DISC_IMAGES", folder.c_str(), 1);
    ::setenv("LUMIVAULT_DISC_MEDIUM_BYTES", std::to_string(mediumBytes).c_str(), 1);
}

inline void StopDiscImages()
{
    ::unsetenv("LUMIVAULT_DISC_IMAGES");
    ::unsetenv("LUMIVAULT_DISC_MEDIUM_BYTES");
}

// The regular files disc-N.iso of the folder, by N.
inline std::vector<std::filesystem::path> DiscImagesIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> images;
    for (int n = 1; std::filesystem::is_regular_file(folder / ("disc-" + std::to_string(n) + ".iso")); ++n)
        images.push_back(folder / ("disc-" + std::to_string(n) + ".iso"));
    return images;
}

inline bool RunProgram(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline bool HasXorriso() { return RunProgram({"xorriso", "-version"}); }

// Every file of the image below the folder; false when xorriso fails.
inline bool ExtractDiscImage(const std::filesystem::path& image, const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    return RunProgram({"xorriso", "-no_rc", "-osirrox", "on", "-indev", image.string(), "-extract", "/", folder.string()});
}

// The bytes of a file.
inline std::string FileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The files below the folder, as paths relative to it, sorted.
inline std::vector<std::string> FilesBelow(const std::filesystem::path& folder)
{
    std::vector<std::string> files;
    if (!std::filesystem::exists(folder))
        return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(std::filesystem::relative(entry.path(), folder).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace TestSupport
