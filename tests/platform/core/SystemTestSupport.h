#pragma once
// Small helpers the file and shell tests share.
#include "platform/core/CString.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace SystemTest {

inline CString P(const std::filesystem::path& path)
{
    return CString::FromUtf8(path.string());
}

inline std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace SystemTest
