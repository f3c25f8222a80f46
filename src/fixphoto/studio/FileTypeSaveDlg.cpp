/*
 * Lets the user pick a name and one of four picture types, and derives the final path from both.
 * The filter entry chosen in the dialog is a 1-based index into the list of type objects, so the
 * list and the filter string must keep the same order. The path is rebuilt with the type's own
 * extension both when the caller asks for it and when OK is pressed, so the replace question
 * concerns the file that GetChosenPath names.
 */
#include "src/fixphoto/studio/FileTypeSaveDlg.h"

#include "platform/core/FileSystem.h"
#include "platform/core/PathNames.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/archive/PathHelpers.h"

IMPLEMENT_DYNAMIC(FileTypeSaveDlg, CFileDialog)

namespace {

constexpr int kJpgFilterIndex = 2;

// The four types in the filter's order.
std::vector<Kernel::CPtr<FileType>> MakeFileTypes()
{
    std::vector<Kernel::CPtr<FileType>> types;
    // The casts give the list one common element type. Moving an entry shifts the filter indexes,
    // including the JPG default of 2.
    for (FileType* type : {static_cast<FileType*>(new BmpFileType), static_cast<FileType*>(new JpgFileType),
                           static_cast<FileType*>(new PngFileType), static_cast<FileType*>(new TifFileType)})
        types.emplace_back(type);
    return types;
}

// The extension a path of the type gets; empty for a type the dialog does not offer.
CString ExtensionOfSubtype(int subtype)
{
    // The values are file type subtypes, not filter indexes: 3 has no extension here, and TIF is
    // 4.
    switch (subtype) {
    case 0: return u".bmp";
    case 1: return u".jpg";
    case 2: return u".png";
    case 4: return u".tif";
    default: return CString();
    }
}

} // namespace

FileTypeSaveDlg::FileTypeSaveDlg(CWnd* parent, const CString& folder, const CString& defaultName,
                                 const CString& photoExtension)
    : CFileDialog(FALSE, nullptr, defaultName, OFN_HIDEREADONLY, LoadResString(IDS_FIX_PHOTO_SAVE_AS_FILTER), parent),
      m_fileTypes(MakeFileTypes())
{
    m_initialFolder = RemoveTrailingBackslash(folder);
    // The structure keeps a bare pointer into m_initialFolder, so that string must stay unchanged
    // while the dialog uses it.
    m_ofn.lpstrInitialDir = m_initialFolder.IsEmpty() ? nullptr : static_cast<LPCTSTR>(m_initialFolder);
    m_ofn.nFilterIndex = static_cast<DWORD>(FilterIndexOf(photoExtension));
}

FileTypeSaveDlg::~FileTypeSaveDlg() = default;

INT_PTR FileTypeSaveDlg::DoModal()
{
    return CFileDialog::DoModal();
}

int FileTypeSaveDlg::FilterIndexOf(const CString& photoExtension)
{
    const std::vector<Kernel::CPtr<FileType>> types = MakeFileTypes();
    // Extensions are listed without a dot, so one is added before the comparison, which ignores
    // case. A match in the third type, at i = 2, returns 3.
    for (size_t i = 0; i < types.size(); ++i) {
        CStringArray extensions;
        types[i]->GetMainExtensions(extensions);
        for (INT_PTR k = 0; k < extensions.GetSize(); ++k)
            if ((u"." + extensions[k]).CompareNoCase(photoExtension) == 0)
                return static_cast<int>(i) + 1;
    }
    return kJpgFilterIndex;
}

FileType* FileTypeSaveDlg::GetFileType() const
{
    const DWORD index = m_ofn.nFilterIndex;
    // Index 0 or one past the list gives null rather than a read outside the vector.
    return index >= 1 && index <= m_fileTypes.size() ? m_fileTypes[index - 1].GetPtr() : nullptr;
}

BOOL FileTypeSaveDlg::GetChosenPath(CString& path) const
{
    const CString chosen = GetPathName();
    const CString name = PathFileName(chosen);
    // For beach.png with a four-character extension the stem is the first five characters, beach;
    // choosing JPG then gives beach.jpg.
    const CString stem = name.Left(name.GetLength() - PathExtension(name).GetLength());
    path = chosen.Left(chosen.GetLength() - name.GetLength());
    const FileType* type = GetFileType();
    if (type == nullptr)
        return FALSE;
    const CString extension = ExtensionOfSubtype(type->GetSubtype());
    if (extension.IsEmpty())
        return FALSE;
    path += stem + extension;
    return TRUE;
}

BOOL FileTypeSaveDlg::OnFileNameOK()
{
    // A non-zero result keeps the dialog open, so a refusal by the base class is passed on before
    // the question is asked.
    if (const BOOL refused = CFileDialog::OnFileNameOK())
        return refused;
    CString path;
    // The rebuilt path is tested, not the typed one: beach.png saved as JPG asks about beach.jpg.
    if (GetChosenPath(path) && PathFileExists(path)) {
        CString question;
        AfxFormatString1(question, IDS_REPLACE_EXISTING, path);
        if (AfxMessageBox(question, MB_YESNO) != IDYES)
            return 1;
    }
    return CFileDialog::OnFileNameOK();
}
