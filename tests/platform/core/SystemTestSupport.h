/*
 * Gives tests path conversion, whole-file reading and an environment override that is undone at
 * scope exit.
 */
#pragma once
// Small helpers the file and shell tests share.
#include "platform/core/CString.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace SystemTest {

inline CString P(const std::filesystem::path& path)
{
    return CString::FromUtf8(path.string());
}

// Binary mode keeps the bytes unchanged; a file that cannot be opened gives an empty string.
inline std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Points an environment variable somewhere else for one test.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : m_name(name)
    {
        // Copies the old value before setenv, which may invalidate getenv's pointer. The name is
        // kept as a bare pointer and must outlive this object.
        if (const char* old = std::getenv(name))
            m_old = old, m_had = true;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment()
    {
        if (m_had)
            setenv(m_name, m_old.c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::string m_old;
    bool m_had = false;
};

} // namespace SystemTest
