#pragma once
// The window of a file dialog that carries a caller's panel: the panel (the CFileDialog
// itself, made from its template) and, in the place the template keeps for it, Qt's file
// dialog widget, through which the user answers. It keeps the folder, the chosen names and the
// filter that the panel asks for, and tells the panel of each change.
#include <QFileInfo>
#include <QPointer>

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "platform/uihost/dialogs/CommonDialogHost.h"
#include "platform/uihost/dialogs/CommonDialogs.h"
#include "platform/uihost/dialogs/Dialog.h"

class QFileDialog;

namespace FileDialogPaths {

inline CString FolderOf(const CString& path)
{
    const int slash = path.ReverseFind(u'/');
    return slash > 0 ? path.Left(slash) : CString(slash == 0 ? u"/" : u"");
}

inline CString NameOf(const CString& path) { return path.Mid(path.ReverseFind(u'/') + 1); }

inline bool FolderExists(const CString& path)
{
    return !path.IsEmpty() && QFileInfo(CommonDialogHost::ToQString(path)).isDir();
}

} // namespace FileDialogPaths

class FileDialogFrame : public CDialog {
public:
    FileDialogFrame(CFileDialog& owner, CommonDialogRequest& request, DialogText::Template panel);
    ~FileDialogFrame() override;
    FileDialogFrame(const FileDialogFrame&) = delete;
    FileDialogFrame& operator=(const FileDialogFrame&) = delete;

    // IDOK with Chosen() filled, or IDCANCEL, or what EndDialog gave.
    INT_PTR Run();
    std::vector<CString> Chosen() const;

    CString Folder() const { return m_folder; }
    // The file name box's text: one name, or several each in quotes.
    CString NameBoxText() const;
    CString FilePath() const;

    // The user's (or the hook's) choice: tells the panel, checks it, and ends the dialog when
    // both accept it; false when the dialog stays open.
    // `fromView`: the paths are what the file view has selected; a name typed with nothing selected
    // there is no selection change, so a caller that collects the view's selection keeps its own.
    bool Confirm(const std::vector<CString>& paths, bool fromView = true);
    void ChangeFolder(const CString& folder);
    void ChangeSelection(const std::vector<CString>& names);
    void ChangeFilter(int index);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT Notify(UINT code);
    void Ask();
    void Place();
    void Grow(int dx, int dy);
    void ShowStandardControls();
    LRESULT CopyText(const CString& text, WPARAM size, LPARAM buffer) const;
    void SetControlText(int id, const CString& text);
    void HideControl(int id);

    CFileDialog& m_owner;
    CommonDialogRequest& m_request;
    DialogText::Template m_panel;
    CString m_folder;
    std::vector<CString> m_names;
    int m_filterIndex = 0;
    std::optional<std::vector<CString>> m_chosen;
    int m_attempts = 0;
    RECT m_standardArea{}; // the dialog's own controls, in the panel's coordinates
    bool m_hasRoom = false; // the panel marks it with stc32, else the panel sits below it
    SIZE m_content{};       // the window's client area as laid out
    bool m_placed = false;
    QPointer<QFileDialog> m_widget;
    std::set<int> m_hidden;
};
