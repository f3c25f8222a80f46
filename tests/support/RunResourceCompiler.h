#pragma once
// Runs the resource compiler in a test's folder: the table it wrote, or its error message.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/TestFolder.h"

namespace TestSupport {

struct CompilerRun {
    bool ok;
    std::string output; // folder/table.cpp, or what the compiler wrote to its error stream
};

// `sources` are the options naming the inputs, e.g. "--strings 'path'".
inline CompilerRun RunResourceCompiler(const TestFolder& folder, const std::string& sources)
{
    const auto output = folder / "table.cpp";
    const auto errors = folder / "errors.txt";
    const std::string command = std::string(LUMIVAULT_RC) + " --output '" + output.string() + "' --symbol table " + sources +
                                " 2>'" + errors.string() + "'";
    const int status = std::system(command.c_str());
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::ifstream in(ok ? output : errors);
    std::stringstream text;
    text << in.rdbuf();
    return {ok, text.str()};
}

// The first bytes of a PNG file of that size: all the compiler reads of it.
inline std::string PngHeader(unsigned width, unsigned height)
{
    std::string png("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
    for (unsigned value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            png.push_back(static_cast<char>((value >> shift) & 0xFF));
    png.append("\x08\x06\0\0\0\0\0\0\0", 9);
    return png;
}

} // namespace TestSupport
