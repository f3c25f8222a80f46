#pragma once
// FileTypeSaveDlg: the file dialog of the studio's Save As. It offers BMP, JPG, PNG and TIF,
// opens in the photo's folder with the photo's type chosen, and hands back a path whose extension
// is the chosen type's, whatever extension the user typed; it asks before replacing a file.
#include "outside/kernel/RefCount.h"
#include "platform/uihost/dialogs/CommonDialogs.h"
#include "src/items/FileType.h"

#include <vector>

class FileTypeSaveDlg : public CFileDialog {
    DECLARE_DYNAMIC(FileTypeSaveDlg)

public:
    // The photo extension comes with its dot (".jpg").
    FileTypeSaveDlg(CWnd* parent, const CString& folder, const CString& defaultName, const CString& photoExtension);
    ~FileTypeSaveDlg() override;

    INT_PTR DoModal() override;
    // The type of the chosen filter entry; null outside the four. The dialog keeps its reference.
    FileType* GetFileType() const;
    // The folder and the typed name with the chosen type's extension; FALSE, with the folder
    // alone, when no type is chosen.
    BOOL GetChosenPath(CString& path) const;

    const CString& GetInitialFolder() const { return m_initialFolder; }
    // The filter entry (1 to 4) a photo of the extension preselects: its type's, else JPG's.
    static int FilterIndexOf(const CString& photoExtension);

protected:
    BOOL OnFileNameOK() override;

private:
    CString m_initialFolder;
    std::vector<Kernel::CPtr<FileType>> m_fileTypes;
};
