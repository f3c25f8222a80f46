// A catalogue filter plug-in for the loader tests, built twice: FILTER_NAME says which one it is,
// FILTER_EXTENSION is the extension it claims (empty: none). Each export call is appended to the
// file named by LUMIVAULT_FILTER_LOG; XMLExport writes its catalogue into the folder it is handed,
// or, when LUMIVAULT_FILTER_RESULT is set, names that path instead.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Log(const std::string& line)
{
    if (const char* log = std::getenv("LUMIVAULT_FILTER_LOG"))
        if (FILE* out = std::fopen(log, "a")) {
            std::fprintf(out, "%s %s\n", FILTER_NAME, line.c_str());
            std::fclose(out);
        }
}

} // namespace

extern "C" void GetImportFilter(char* name, int nameSize, char* pattern, int patternSize)
{
    Log("GetImportFilter");
    // No terminating NUL: the caller must not read past its buffer.
    std::memset(name, 'N', std::size_t(nameSize));
    std::snprintf(pattern, std::size_t(patternSize), "%s", FILTER_EXTENSION);
}

extern "C" int SupportedExtension(const char* extension)
{
    Log(std::string("SupportedExtension ") + extension);
    return *FILTER_EXTENSION && std::strcmp(extension, FILTER_EXTENSION) == 0;
}

extern "C" int XMLExport(const char* path, char* result, int resultSize)
{
    Log(std::string("XMLExport ") + path);
    std::string target;
    if (const char* named = std::getenv("LUMIVAULT_FILTER_RESULT"))
        target = named;
    else
        target = std::string(result) + FILTER_NAME ".xml";
    if (FILE* out = std::fopen(target.c_str(), "w")) {
        std::fprintf(out, "<PhotoAlbum><Photo Path='%s'/></PhotoAlbum>", path);
        std::fclose(out);
    }
    std::snprintf(result, std::size_t(resultSize), "%s", target.c_str());
    return 1;
}
