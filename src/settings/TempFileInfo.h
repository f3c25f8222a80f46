#pragma once
// TempFileInfo: a request for a temporary file; each part left empty is chosen by TempFolder.
#include "platform/core/CString.h"

class TempFileInfo {
public:
    // The extension comes with its dot (".jpg"); the name has no extension.
    TempFileInfo(const CString& extension = CString(), const CString& name = CString(),
                 const CString& folder = CString())
        : m_hasFolder(!folder.IsEmpty()), m_hasName(!name.IsEmpty()), m_hasExtension(!extension.IsEmpty()),
          m_folder(folder), m_name(name), m_extension(extension)
    {
    }

    BOOL m_hasFolder;
    BOOL m_hasName;
    BOOL m_hasExtension;
    CString m_folder;
    CString m_name;
    CString m_extension;
};
