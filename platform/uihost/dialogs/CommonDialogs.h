#pragma once
// The common dialogs: file open and save, folder browse, colour, font and print set-up, shown
// with Qt's own dialogs while the layer's messages keep running. A hook can answer any of them
// in place of the user (tests, and callers tested through them); with no hook and no display
// (the offscreen platform) each is cancelled rather than left waiting.
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/Wnd.h"
#include "platform/uihost/dialogs/Dialog.h"

class QDialog;

// ---- The hook ----

// What a dialog asks; the texts are as the caller gave them.
struct CommonDialogRequest {
    enum Kind { FileOpen, FileSave, BrowseFolder, Colour, Font, PrintSetup, PageSetup };
    Kind kind = FileOpen;
    HWND owner = nullptr;
    CString title;
    CString folder;   // file dialogs: the folder shown first; folder browse: the folder selected
    CString fileName; // file dialogs: the name filled in
    std::vector<std::pair<CString, CString>> filters; // name and patterns ("*.jpg;*.png")
    int filterIndex = 0;                              // 0-based, into filters
    CString defaultExt;
    DWORD flags = 0;
    COLORREF colour = 0;
    LOGFONT font{};
    CString printerName;
    HWND templateWindow = nullptr; // file dialogs with a template: the caller's panel, live while asked
};

// The user's answer. File dialogs take names relative to the request's folder, or whole paths.
struct CommonDialogAnswer {
    BOOL ok = FALSE;
    std::vector<CString> paths; // file dialogs: the files; folder browse: the folder
    int filterIndex = 0;        // 0-based
    COLORREF colour = 0;
    LOGFONT font{};
    CString printerName;
    short orientation = 1; // DMORIENT_
    short paperSize = 9;   // DMPAPER_
    short copies = 1;
};

// Gives the answer, or nullopt to show the dialog after all.
using CommonDialogHook = std::function<std::optional<CommonDialogAnswer>(const CommonDialogRequest&)>;
void SetCommonDialogAnswer(CommonDialogHook hook);

// Why the last dialog of this thread ended without a choice; 0 when the user cancelled.
DWORD CommDlgExtendedError();
#define CDERR_DIALOGFAILURE 0xFFFF
#define FNERR_BUFFERTOOSMALL 0x3003
#define PDERR_CREATEICFAILURE 0x100A

// ---- File open and save ----

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_ENABLEHOOK 0x00000020
#define OFN_ENABLETEMPLATE 0x00000040
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_NOTESTFILECREATE 0x00010000
#define OFN_EXPLORER 0x00080000
#define OFN_ENABLESIZING 0x00800000

using LPOFNHOOKPROC = UINT_PTR (*)(HWND hdlg, UINT message, WPARAM wParam, LPARAM lParam);

struct OPENFILENAME {
    DWORD lStructSize = sizeof(OPENFILENAME);
    HWND hwndOwner = nullptr;
    HINSTANCE hInstance = nullptr;      // with OFN_ENABLETEMPLATE: the module of the template
    LPCTSTR lpTemplateName = nullptr;   // with OFN_ENABLETEMPLATE: the panel's dialog template
    LPOFNHOOKPROC lpfnHook = nullptr;   // with OFN_ENABLEHOOK: sees the panel's messages first
    LPARAM lCustData = 0;
    LPCTSTR lpstrFilter = nullptr; // pairs of name and patterns, each ended by a 0, the list by another
    DWORD nFilterIndex = 0;        // 1-based; 0 takes the first
    LPTSTR lpstrFile = nullptr;    // in: the name filled in; out: the choice
    DWORD nMaxFile = 0;            // characters of lpstrFile, its ending 0 included
    LPCTSTR lpstrInitialDir = nullptr;
    LPCTSTR lpstrTitle = nullptr;
    DWORD Flags = 0;
    WORD nFileOffset = 0;
    WORD nFileExtension = 0;
    LPCTSTR lpstrDefExt = nullptr; // without its dot
};

// What the file dialog tells its panel (WM_NOTIFY to the panel, from the dialog's window).
#define CDN_FIRST (0U - 601U)
#define CDN_INITDONE (CDN_FIRST - 0x0000)
#define CDN_SELCHANGE (CDN_FIRST - 0x0001)
#define CDN_FOLDERCHANGE (CDN_FIRST - 0x0002)
#define CDN_FILEOK (CDN_FIRST - 0x0005)
#define CDN_TYPECHANGE (CDN_FIRST - 0x0006)

struct OFNOTIFY {
    NMHDR hdr;
    OPENFILENAME* lpOFN = nullptr;
    LPTSTR pszFile = nullptr;
};

// What the panel may ask of the dialog's window (its parent). The getters copy a zero-ended
// text into lParam (wParam characters) and give its length with the zero, or below 0.
#define CDM_FIRST (WM_USER + 100)
#define CDM_GETSPEC (CDM_FIRST + 0x0000)
#define CDM_GETFILEPATH (CDM_FIRST + 0x0001)
#define CDM_GETFOLDERPATH (CDM_FIRST + 0x0002)
#define CDM_SETCONTROLTEXT (CDM_FIRST + 0x0004)
#define CDM_HIDECONTROL (CDM_FIRST + 0x0005)
#define CDM_SETDEFEXT (CDM_FIRST + 0x0006)

// The dialog's own controls, as CDM_SETCONTROLTEXT and CDM_HIDECONTROL name them; stc32 marks
// in a template where they go.
#define stc2 0x0441
#define stc3 0x0442
#define stc32 0x045f
#define cmb1 0x0470
#define edt1 0x0480

// The getters' common form.
inline int CommDlg_OpenSave_GetText(HWND dialog, UINT message, LPTSTR buffer, int size)
{
    return static_cast<int>(::SendMessage(dialog, message, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}
inline int CommDlg_OpenSave_GetSpec(HWND dialog, LPTSTR buffer, int size)
{
    return CommDlg_OpenSave_GetText(dialog, CDM_GETSPEC, buffer, size);
}
inline int CommDlg_OpenSave_GetFilePath(HWND dialog, LPTSTR buffer, int size)
{
    return CommDlg_OpenSave_GetText(dialog, CDM_GETFILEPATH, buffer, size);
}
inline int CommDlg_OpenSave_GetFolderPath(HWND dialog, LPTSTR buffer, int size)
{
    return CommDlg_OpenSave_GetText(dialog, CDM_GETFOLDERPATH, buffer, size);
}
inline void CommDlg_OpenSave_SetControlText(HWND dialog, int id, LPCTSTR text)
{
    ::SendMessage(dialog, CDM_SETCONTROLTEXT, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(text));
}
inline void CommDlg_OpenSave_HideControl(HWND dialog, int id)
{
    ::SendMessage(dialog, CDM_HIDECONTROL, static_cast<WPARAM>(id), 0);
}
inline void CommDlg_OpenSave_SetDefExt(HWND dialog, LPCTSTR extension)
{
    ::SendMessage(dialog, CDM_SETDEFEXT, 0, reinterpret_cast<LPARAM>(extension));
}

class FileDialogFrame;

// Open or save a file. The filter is "Name|*.a;*.b|Other|*.c||"; the choice is left in
// m_ofn.lpstrFile as the platform leaves it: one path, or, for several files, the folder and
// then each name, each ended by a 0 and the list by another.
// With OFN_ENABLETEMPLATE the object becomes a panel made from m_ofn.lpTemplateName, a child of
// the dialog's window (its parent, which answers the CDM_ messages): the template's stc32
// control, when it has one, marks where the dialog's own controls go, else they go above the
// panel. The panel hears the dialog's changes through the On... operations below.
class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);
    ~CFileDialog() override = default;
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    // IDOK or IDCANCEL.
    INT_PTR DoModal() override;

    // While a panel is shown these give the dialog's present choice.
    // The first string of the choice: the path of one file, the folder of several.
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0 ? TRUE : FALSE; }
    // Ends the dialog while it is shown, as when the session ends; DoModal then gives nResult.
    void EndDialog(int nResult);

    OPENFILENAME m_ofn;
    BOOL m_bOpenFileDialog;

protected:
    // A template's panel hears: the dialog is ready; the user chose other files, entered another
    // folder, chose another filter. Every file dialog, panel or not, is asked when the user
    // confirms a name, which GetPathName then gives; non-zero refuses it and keeps the dialog open.
    virtual void OnInitDone() {}
    virtual void OnFileNameChange() {}
    virtual void OnFolderChange() {}
    virtual void OnTypeChange() {}
    virtual BOOL OnFileNameOK() { return FALSE; }
    // With OFN_SHOWHELP the dialog has a Help button, which F1 presses too.
    virtual void OnHelp() {}
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Enter and Esc in the panel are the dialog's OK and Cancel.
    void OnOK() override;
    void OnCancel() override;

    // Replaces the filter with "Name|patterns|...||" text.
    void SetFilterText(LPCTSTR lpszFilter);
    // Appends one filter.
    void AppendFilter(const CString& name, const CString& patterns);
    // Makes lpstrFile a buffer of this many characters, keeping what fits of its text.
    void SetFileBuffer(DWORD characters);
    // The name filled in when the dialog opens; cut to the buffer.
    void SetFileText(const CString& name);

private:
    friend class FileDialogFrame;
    CommonDialogRequest MakeRequest();
    // The answer's files as whole paths with the default extension; nothing when refused.
    std::optional<std::vector<CString>> Resolve(const CommonDialogRequest& request, const CommonDialogAnswer& answer);
    INT_PTR Finish(const std::vector<CString>& paths);
    INT_PTR DoModalWithTemplate(CommonDialogRequest& request);
    bool Accept(const CommonDialogRequest& request, std::vector<CString>& paths) const;
    bool StoreChoice(const std::vector<CString>& paths);

    std::u16string m_filter;   // the filter in the platform's form, which m_ofn points to
    std::u16string m_fileBuffer;
    CString m_defaultExt;
    std::vector<CString> m_paths; // the files chosen
    QDialog* m_shown = nullptr;   // the Qt dialog while it is open
    std::optional<int> m_ended;   // EndDialog's result while DoModal runs
    FileDialogFrame* m_frame = nullptr; // the dialog's window while a template's panel is shown
};

// ---- Folder browse ----

#define BIF_RETURNONLYFSDIRS 0x00000001
#define BIF_DONTGOBELOWDOMAIN 0x00000002
#define BIF_STATUSTEXT 0x00000004
#define BIF_EDITBOX 0x00000010
#define BIF_VALIDATE 0x00000020
#define BIF_NEWDIALOGSTYLE 0x00000040
#define BIF_USENEWUI (BIF_NEWDIALOGSTYLE | BIF_EDITBOX)
#define BIF_NONEWFOLDERBUTTON 0x00000200

// Callback notifications, and the messages the callback may send to the browser's window.
#define BFFM_INITIALIZED 1
#define BFFM_SELCHANGED 2
#define BFFM_VALIDATEFAILEDW 4
#define BFFM_ENABLEOK (WM_USER + 101)
#define BFFM_SETSELECTIONW (WM_USER + 103)
#define BFFM_SETSTATUSTEXTW (WM_USER + 104)
#define BFFM_SETOKTEXT (WM_USER + 105)
#define BFFM_SETSELECTION BFFM_SETSELECTIONW
#define BFFM_SETSTATUSTEXT BFFM_SETSTATUSTEXTW

// A shell item: here always a folder or file of the file system, held by its path.
struct ITEMIDLIST;
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;
using PIDLIST_ABSOLUTE = ITEMIDLIST*;
using PCIDLIST_ABSOLUTE = const ITEMIDLIST*;

using BFFCALLBACK = int (*)(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData);

struct BROWSEINFO {
    HWND hwndOwner = nullptr;
    PCIDLIST_ABSOLUTE pidlRoot = nullptr;
    LPTSTR pszDisplayName = nullptr; // MAX_PATH characters: the chosen folder's name
    LPCTSTR lpszTitle = nullptr;
    UINT ulFlags = 0;
    BFFCALLBACK lpfn = nullptr;
    LPARAM lParam = 0;
    int iImage = 0;
};
using LPBROWSEINFO = BROWSEINFO*;

// The chosen folder, which the caller frees with ILFree; nullptr on cancel.
PIDLIST_ABSOLUTE SHBrowseForFolder(LPBROWSEINFO lpbi);
// The item's path into a MAX_PATH buffer; FALSE when it has none or it does not fit.
BOOL SHGetPathFromIDList(PCIDLIST_ABSOLUTE pidl, LPTSTR pszPath);
inline BOOL SHGetPathFromIDListW(PCIDLIST_ABSOLUTE pidl, LPTSTR pszPath) { return SHGetPathFromIDList(pidl, pszPath); }
// nullptr for an empty or over-long path.
PIDLIST_ABSOLUTE ILCreateFromPath(LPCTSTR pszPath);
void ILFree(PIDLIST_ABSOLUTE pidl);

// ---- Colour ----

#define CC_RGBINIT 0x00000001
#define CC_FULLOPEN 0x00000002
#define CC_PREVENTFULLOPEN 0x00000004
#define CC_SHOWHELP 0x00000008
#define CC_SOLIDCOLOR 0x00000080
#define CC_ANYCOLOR 0x00000100

struct CHOOSECOLOR {
    DWORD lStructSize = sizeof(CHOOSECOLOR);
    HWND hwndOwner = nullptr;
    COLORREF rgbResult = 0;
    COLORREF* lpCustColors = nullptr; // 16 colours, kept between calls by the caller
    DWORD Flags = 0;
};
BOOL ChooseColor(CHOOSECOLOR* lpcc);

class CColorDialog : public CCmdTarget {
    DECLARE_DYNAMIC(CColorDialog)
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
    virtual INT_PTR DoModal();
    COLORREF GetColor() const { return m_cc.rgbResult; }
    void SetCurrentColor(COLORREF clr) { m_cc.rgbResult = clr; }
    // The custom colours of every colour dialog of the program.
    static COLORREF* GetSavedCustomColors();

    CHOOSECOLOR m_cc;

private:
    CWnd* m_pParentWnd;
};

// ---- Font ----

#define CF_SCREENFONTS 0x00000001
#define CF_PRINTERFONTS 0x00000002
#define CF_BOTH (CF_SCREENFONTS | CF_PRINTERFONTS)
#define CF_INITTOLOGFONTSTRUCT 0x00000040
#define CF_EFFECTS 0x00000100
#define CF_NOSCRIPTSEL 0x00800000

struct CHOOSEFONT {
    DWORD lStructSize = sizeof(CHOOSEFONT);
    HWND hwndOwner = nullptr;
    HDC hDC = nullptr;
    LPLOGFONT lpLogFont = nullptr;
    INT iPointSize = 0; // tenths of a point
    DWORD Flags = 0;
    COLORREF rgbColors = 0;
};
BOOL ChooseFont(CHOOSEFONT* lpcf);

class CFontDialog : public CCmdTarget {
    DECLARE_DYNAMIC(CFontDialog)
public:
    explicit CFontDialog(LPLOGFONT lplfInitial = nullptr, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                         HDC hdcPrinter = nullptr, CWnd* pParentWnd = nullptr);
    virtual INT_PTR DoModal();
    void GetCurrentFont(LPLOGFONT lplf) const { *lplf = m_lf; }
    CString GetFaceName() const { return CString(m_lf.lfFaceName); }
    // Tenths of a point.
    int GetSize() const { return m_cf.iPointSize; }
    COLORREF GetColor() const { return m_cf.rgbColors; }
    int GetWeight() const { return static_cast<int>(m_lf.lfWeight); }
    BOOL IsBold() const { return m_lf.lfWeight >= 600 ? TRUE : FALSE; }
    BOOL IsItalic() const { return m_lf.lfItalic != 0 ? TRUE : FALSE; }
    BOOL IsUnderline() const { return m_lf.lfUnderline != 0 ? TRUE : FALSE; }
    BOOL IsStrikeOut() const { return m_lf.lfStrikeOut != 0 ? TRUE : FALSE; }

    CHOOSEFONT m_cf;
    LOGFONT m_lf;

private:
    CWnd* m_pParentWnd;
};

// ---- Print set-up ----

#define PD_ALLPAGES 0x00000000
#define PD_PRINTSETUP 0x00000040
#define PD_RETURNDC 0x00000100
#define PD_RETURNDEFAULT 0x00000400
#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2
#define DMPAPER_LETTER 1
#define DMPAPER_LEGAL 5
#define DMPAPER_A3 8
#define DMPAPER_A4 9
#define DMPAPER_A5 11
#define DM_ORIENTATION 0x00000001
#define DM_PAPERSIZE 0x00000002
#define DM_COPIES 0x00000100
#define CCHDEVICENAME 32

// The printer settings the set-up dialog chooses.
struct DEVMODE {
    WCHAR dmDeviceName[CCHDEVICENAME] = {};
    DWORD dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
    short dmOrientation = DMORIENT_PORTRAIT;
    short dmPaperSize = DMPAPER_A4;
    short dmCopies = 1;
};
using LPDEVMODE = DEVMODE*;

// The names of a printer in one block: each offset counts characters from the block's start.
#define DN_DEFAULTPRN 0x0001
struct DEVNAMES {
    WORD wDriverOffset = 0;
    WORD wDeviceOffset = 0;
    WORD wOutputOffset = 0;
    WORD wDefault = 0;
};

struct PRINTDLG {
    DWORD lStructSize = sizeof(PRINTDLG);
    HWND hwndOwner = nullptr;
    HDC hDC = nullptr; // with PD_RETURNDC: the chosen printer's context, which the caller deletes
    DWORD Flags = 0;
    WORD nFromPage = 0, nToPage = 0, nMinPage = 0, nMaxPage = 0, nCopies = 1;
    HGLOBAL hDevNames = nullptr; // a DEVNAMES block of the printer, freed by its holder
};

// The print set-up dialog (printer, paper, orientation) over Qt's print dialog. With PD_RETURNDC
// it also makes a context on the chosen printer (platform/uihost/printing/Printer.h); when it cannot, the
// dialog ends as cancelled with PDERR_CREATEICFAILURE.
class CPrintDialog : public CCmdTarget {
    DECLARE_DYNAMIC(CPrintDialog)
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags = PD_ALLPAGES, CWnd* pParentWnd = nullptr);
    virtual INT_PTR DoModal();
    // The default printer's settings without showing anything; FALSE when there is no printer.
    BOOL GetDefaults();
    CString GetDeviceName() const { return m_deviceName; }
    CString GetDriverName() const { return m_deviceName.IsEmpty() ? CString() : CString(u"CUPS"); }
    CString GetPortName() const { return m_deviceName; }
    int GetCopies() const { return m_devMode.dmCopies; }
    LPDEVMODE GetDevMode() { return &m_devMode; }
    HDC GetPrinterDC() const { return m_pd.hDC; }
    // A new context on the chosen printer, kept in m_pd.hDC; null without one. The caller deletes it.
    HDC CreatePrinterDC();

    PRINTDLG m_pd;

private:
    void Keep(const CString& printer, short orientation, short paperSize, short copies);
    bool ReturnPrinterDC();

    CWnd* m_pParentWnd;
    CString m_deviceName;
    DEVMODE m_devMode;
};
