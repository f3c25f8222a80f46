/*
 * Asks plug-in libraries for their filter texts, their supported extensions and the conversion of
 * a catalogue. Each request loads the library, finds one exported function by name and frees the
 * library when the scope ends; a library that does not load and one without the function are
 * treated alike, as unable to answer. Texts cross the border as UTF-8 in buffers of fixed size.
 * Convert ties the requests together: it ranks the libraries by extension, then exports with one
 * after another until one succeeds.
 */
#include "src/import/XMLFilterLoader.h"

#include "platform/core/Module.h"
#include "platform/core/PathNames.h"
#include "platform/uihost/host/WaitCursor.h"
#include "src/document/LumivaultDoc.h"
#include "src/settings/LocalMachine.h"
#include "src/settings/TempFolder.h"

#include <cstring>
#include <vector>

namespace {

using GetImportFilterProc = void (*)(char* name, int nameSize, char* pattern, int patternSize);
using SupportedExtensionProc = int (*)(const char* extension);
using XMLExportProc = int (*)(const char* path, char* result, int resultSize);

// A library loaded for one call: freed when the scope ends.
class LoadedLibrary {
public:
    explicit LoadedLibrary(const CString& path) : m_module(LoadLibraryW(path)) {}
    ~LoadedLibrary()
    {
        if (m_module)
            FreeLibrary(m_module);
    }
    // A copy would free the same module a second time.
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    template <typename Proc>
    Proc Find(const char* name) const
    {
        // The cast checks nothing: Proc must match the signature the plug-in really exports.
        return m_module ? reinterpret_cast<Proc>(GetProcAddress(m_module, name)) : nullptr;
    }

private:
    HMODULE m_module;
};

// A plug-in's buffer; whatever the plug-in wrote, it ends in a NUL before it is read.
class TextBuffer {
public:
    // The size must be at least 1, because the initial text is cut to size - 1 bytes to leave room
    // for the NUL.
    explicit TextBuffer(int size, const std::string& initial = {}) : m_bytes(std::size_t(size), '\0')
    {
        std::memcpy(m_bytes.data(), initial.data(), std::min(initial.size(), m_bytes.size() - 1));
    }
    char* Data() { return m_bytes.data(); }
    int Size() const { return static_cast<int>(m_bytes.size()); }
    CString Text()
    {
        // A plug-in that fills all 1024 bytes without an end mark loses the last one, and the
        // reading stops inside the buffer.
        m_bytes.back() = '\0';
        return CString::FromUtf8(m_bytes.data());
    }

private:
    std::vector<char> m_bytes;
};

CStringArray MachineLibraries()
{
    CStringArray libraries;
    // Without an open document or its machine settings the list stays empty, and the loader then
    // has no libraries to ask.
    if (g_pAlbumDoc)
        if (LocalMachine* machine = g_pAlbumDoc->GetMachine())
            machine->GetXmlFilterFiles(libraries);
    return libraries;
}

} // namespace

XMLFilterLoader::XMLFilterLoader() : XMLFilterLoader(MachineLibraries()) {}

XMLFilterLoader::XMLFilterLoader(const CStringArray& libraries)
{
    m_libraries.Copy(libraries);
}

XMLFilterLoader::~XMLFilterLoader() = default;

void XMLFilterLoader::GetFilter(int index, CString& name, CString& pattern) const
{
    if (index < 0 || index >= GetLibraryCount())
        return;
    LoadedLibrary library(m_libraries[index]);
    auto getImportFilter = library.Find<GetImportFilterProc>("GetImportFilter");
    if (!getImportFilter)
        return;
    TextBuffer nameBuffer(FilterTextSize), patternBuffer(FilterTextSize);
    getImportFilter(nameBuffer.Data(), nameBuffer.Size(), patternBuffer.Data(), patternBuffer.Size());
    // The caller's strings are assigned only here, after the function was found, so the early
    // returns leave them untouched.
    name = nameBuffer.Text();
    pattern = patternBuffer.Text();
}

int XMLFilterLoader::SupportsExtension(const CString& libraryPath, const CString& extension) const
{
    LoadedLibrary library(libraryPath);
    auto supportedExtension = library.Find<SupportedExtensionProc>("SupportedExtension");
    // A 0 does not rule the library out: Convert still tries it, after those that said yes.
    return supportedExtension ? supportedExtension(extension.ToUtf8().c_str()) : 0;
}

int XMLFilterLoader::Export(const CString& libraryPath, const CString& file, const CString& resultFolder,
                            CString& xmlPath) const
{
    CWaitCursor wait;
    LoadedLibrary library(libraryPath);
    auto xmlExport = library.Find<XMLExportProc>("XMLExport");
    if (!xmlExport)
        return 0;
    // One buffer serves both ways: the folder goes in and the catalogue path comes back over it.
    // When the export returns 0, xmlPath still receives whatever the buffer holds, so callers must
    // go by the result.
    TextBuffer result(ResultPathSize, resultFolder.ToUtf8());
    const int converted = xmlExport(file.ToUtf8().c_str(), result.Data(), result.Size());
    xmlPath = result.Text();
    return converted;
}

BOOL XMLFilterLoader::Convert(const CString& file, CString& xmlPath, CString& resultFolder) const
{
    CString extension = PathExtension(file);
    if (extension.GetLength() > 256)
        extension = extension.Left(256);
    // With libraries A, B and C of which only B knows the extension, the order becomes B, A, C.
    std::vector<CString> order, rest;
    for (const CString& library : m_libraries)
        (SupportsExtension(library, extension) ? order : rest).push_back(library);
    order.insert(order.end(), rest.begin(), rest.end());
    // Made once, before the first attempt, so all libraries tried write into the same folder, and
    // it exists even when every one of them fails.
    resultFolder = TempFolder::Instance().CreateSubFolder(TRUE);
    for (const CString& library : order)
        if (Export(library, file, resultFolder, xmlPath))
            return TRUE;
    return FALSE;
}
