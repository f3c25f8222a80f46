#pragma once
// XMLFilterLoader: the plug-in libraries that turn other programs' photo catalogues into XML
// album catalogues. Each library is loaded for one call and freed right after it.
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class XMLFilterLoader {
public:
    // The buffers handed to the exports, in bytes.
    static constexpr int FilterTextSize = 1024;
    static constexpr int ResultPathSize = 10240;

    // The libraries in the order they are asked; the machine settings' list when none is given.
    XMLFilterLoader();
    explicit XMLFilterLoader(const CStringArray& libraries);
    virtual ~XMLFilterLoader();

    int GetLibraryCount() const { return static_cast<int>(m_libraries.GetSize()); }
    // The library's open-dialog name and the pattern that follows "*"; both left as they were
    // when the index is outside the list or the library cannot answer.
    void GetFilter(int index, CString& name, CString& pattern) const;
    // Nonzero when the library reads files of the extension (with its dot); 0 when it cannot say.
    int SupportsExtension(const CString& library, const CString& extension) const;
    // The library's conversion of the file. The result buffer holds, on entry, resultFolder: a
    // folder of this call's own where the library may write the catalogue. The catalogue's
    // path comes back in xmlPath; 0 when the library cannot convert.
    int Export(const CString& library, const CString& file, const CString& resultFolder, CString& xmlPath) const;
    // Tries the libraries that read the file's extension first, then the others, each in list
    // order; TRUE with the first catalogue made. resultFolder is made fresh for this call (it is
    // the caller's to delete with what it holds); empty when none could be made.
    BOOL Convert(const CString& file, CString& xmlPath, CString& resultFolder) const;

private:
    CStringArray m_libraries;
};
