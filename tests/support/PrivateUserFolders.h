#pragma once
// Points every per-user folder (settings, data, cache, state, runtime and temporary files) of this
// process into a folder of its own, so a run neither reads nor leaves anything in the user's.
#include <filesystem>

namespace TestSupport {

void UsePrivateUserFolders(const std::filesystem::path& folder);

} // namespace TestSupport
