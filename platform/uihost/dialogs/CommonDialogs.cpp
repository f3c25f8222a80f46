// The common dialogs but the file dialog: the hook and the Qt runner they share, folder browse
// with its callback, colour and font.
#include "platform/uihost/dialogs/CommonDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QFontInfo>
#include <QHeaderView>
#include <QTreeView>

#include <algorithm>
#include <mutex>

#include "platform/ui/WinApp.h"
#include "platform/uihost/controls/Controls.h"
#include "platform/uihost/dialogs/CommonDialogHost.h"
#include "platform/uihost/host/ModalPump.h"
#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/WindowPlacement.h"

// Three entry points, SHBrowseForFolder, ChooseColor and ChooseFont, turn the caller's structure
// into a CommonDialogRequest and hand it to Ask together with a lambda that builds the Qt dialog.
// The lambda runs only when the hook gives no answer and there is a display; it calls Run, which
// pumps the layer's messages until the dialog closes. The caller's result fields are then filled
// from the answer, whichever way it came, so checks on it belong after Ask and not in the lambda.
// The hook is shared by all threads under a lock, while the error code is kept per thread.
IMPLEMENT_DYNAMIC(CColorDialog, CCmdTarget)
IMPLEMENT_DYNAMIC(CFontDialog, CCmdTarget)

struct ITEMIDLIST {
    // The header only declares this type, so callers hold it as an opaque pointer. Items returned
    // to them come from new and must go back through ILFree.
    CString path;
};

namespace {

using CommonDialogHost::FromQString;
using CommonDialogHost::ToQString;

// Guards g_hook, which one thread may replace while another is asking.
std::mutex g_hookLock;
CommonDialogHook g_hook;
thread_local DWORD t_error = 0;

bool IsFolder(const CString& path)
{
    return !path.IsEmpty() && QFileInfo(ToQString(path)).isDir();
}

} // namespace

namespace CommonDialogHost {

void SetError(DWORD error)
{
    t_error = error;
}

// Widens the detail columns now and again after each folder load, since the contents that set the
// widths arrive with the listing.
void FitDetailColumns(QFileDialog& dialog)
{
    // Looks the view up by the object name Qt's own widget dialog gives it; when there is no such
    // view, the columns stay as they are.
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (view == nullptr)
        return;
    const auto fit = [view] {
        QHeaderView* header = view->header();
        int others = 0;
        // Column 0 holds the names and is left until last, because its width depends on the sum of
        // the others. The present size is one of the candidates, so a column never shrinks from
        // one folder to the next.
        for (int column = 1; column < header->count(); ++column) {
            if (header->isSectionHidden(column))
                continue;
            // QTreeView hides the base's public measure of a column's contents.
            const int wanted = std::max({header->sectionSize(column), header->sectionSizeHint(column),
                                         static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column)});
            header->resizeSection(column, wanted);
            others += wanted;
        }
        // With a viewport of 600 and other columns of 80, 60 and 140, the names get 320. When the
        // others leave less than the heading needs, the heading's width wins and the view scrolls.
        header->resizeSection(0, std::max(header->sectionSizeHint(0), view->viewport()->width() - others));
    };
    fit();
    // The view is the connection's context object, so the lambda holding its pointer is
    // disconnected when the view is destroyed.
    if (auto* model = dialog.findChild<QFileSystemModel*>(); model != nullptr)
        QObject::connect(model, &QFileSystemModel::directoryLoaded, view, fit);
}

CommonDialogAnswer Ask(const CommonDialogRequest& request, const std::function<CommonDialogAnswer()>& show)
{
    // Clears what an earlier dialog on this thread left, so a plain cancel reads as 0 from
    // CommDlgExtendedError.
    t_error = 0;
    CommonDialogHook hook;
    {
        std::lock_guard lock(g_hookLock);
        // The hook is copied and then called outside the lock, so a hook that itself calls
        // SetCommonDialogAnswer or opens another dialog does not deadlock on the mutex.
        hook = g_hook;
    }
    if (hook)
        if (std::optional<CommonDialogAnswer> answer = hook(request))
            return *answer;
    // Nobody could answer a dialog on the offscreen platform, so it would wait for ever.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr ||
        QGuiApplication::platformName() == QLatin1String("offscreen"))
        return CommonDialogAnswer{};
    return show();
}

namespace {

// Qt would centre the dialog by a guess at the window manager's frame; the layer's own dialogs
// stand centred on the owner's window and inside its work area, and so does this one.
void CentreOnOwner(QDialog& dialog, HWND owner)
{
    // Without an owner, or when its rectangle cannot be read, placement is left to Qt.
    RECT around{};
    if (owner == nullptr || !::GetWindowRect(owner, &around))
        return;
    // The dialog is not shown yet, so its style and size must be settled before it can be centred.
    // A size that was set explicitly is kept.
    dialog.ensurePolished();
    if (!dialog.testAttribute(Qt::WA_Resized))
        dialog.adjustSize();
    const int width = dialog.width(), height = dialog.height();
    // An owner spanning 100 to 900 and a dialog 400 wide give x = 100 + (800 - 400) / 2 = 300.
    const int x = around.left + (around.right - around.left - width) / 2;
    const int y = around.top + (around.bottom - around.top - height) / 2;
    const RECT fitted = FitInWorkArea(RECT{x, y, x + width, y + height}, GetWindowFrameMargins(owner),
                                      MonitorWorkArea(around));
    dialog.move(fitted.left, fitted.top);
}

} // namespace

int Run(QDialog& dialog, HWND owner)
{
    // An owner that was already disabled, say by an outer dialog, is not touched here, and so is
    // not enabled too early at the end.
    const bool disableOwner = owner != nullptr && ::IsWindowEnabled(owner);
    if (disableOwner)
        ::EnableWindow(owner, FALSE);
    // Taken before the dialog opens, so that the finished handler can wake this thread's queue.
    const DWORD thread = GetQueueThreadId();
    bool finished = false;
    QObject::connect(&dialog, &QDialog::finished, [&finished, thread](int) {
        finished = true;
        PostThreadMessage(thread, WM_NULL, 0, 0); // ends the wait below
    });
    // Tied to the owner, not its child: the owner's disabling must not reach the dialog.
    TieToOwnerWindow(&dialog, owner);
    CentreOnOwner(dialog, owner);
    dialog.setWindowModality(Qt::ApplicationModal);
    // Unlike exec, open returns at once and starts no Qt loop of its own; the waiting is done by
    // the pump below.
    dialog.open();
    // Visibility is tested as well as the flag, so a dialog that is hidden without finishing also
    // ends the wait.
    const ModalPumpResult pumped = PumpWhileModal([&] { return !finished && dialog.isVisible(); }, true);
    if (pumped.quit)
        dialog.reject();
    // The owner may have been destroyed while messages were running, hence the second check of its
    // handle.
    if (disableOwner && ::IsWindow(owner))
        ::EnableWindow(owner, TRUE);
    if (pumped.quit)
        PostQuitMessage(pumped.quitCode);
    return dialog.result();
}

} // namespace CommonDialogHost

// An empty function removes the hook, since Ask tests it before calling.
void SetCommonDialogAnswer(CommonDialogHook hook)
{
    std::lock_guard lock(g_hookLock);
    g_hook = std::move(hook);
}

DWORD CommDlgExtendedError()
{
    return t_error;
}

// ---- Folder browse ----

namespace {

// The browser as its callback sees it: a window that takes the BFFM_ messages, keeps the
// selection and reports each change of it to the callback.
class FolderBrowserWindow : public CWnd {
public:
    explicit FolderBrowserWindow(const BROWSEINFO& info) : m_info(info) {}

    CString selection;
    // Set only while the Qt dialog exists; a null value means Select just records the folder and
    // reports it.
    QFileDialog* dialog = nullptr;

    // The callback gets this window's handle, to which it can send BFFM_ messages, even from
    // inside the call.
    void Notify(UINT message, LPARAM lParam)
    {
        if (m_info.lpfn != nullptr)
            m_info.lpfn(m_hWnd, message, lParam, m_info.lParam);
    }
    // A folder that does not exist leaves the selection as it was.
    void Select(const CString& path)
    {
        if (!IsFolder(path))
            return;
        // The selection is stored before the callback hears of it, so a nested BFFM_SETSELECTION
        // from the callback is the one that remains.
        selection = path;
        if (dialog != nullptr)
            dialog->setDirectory(ToQString(path));
        // The item lives on the stack and is valid only during the callback, which must copy the
        // path if it wants to keep it.
        ITEMIDLIST item{path};
        Notify(BFFM_SELCHANGED, reinterpret_cast<LPARAM>(&item));
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case BFFM_SETSELECTIONW:
            // A non-zero wParam says lParam is text, zero says it is an item; a null lParam is
            // ignored.
            if (lParam != 0)
                Select(wParam != 0 ? CString(reinterpret_cast<LPCTSTR>(lParam))
                                   : reinterpret_cast<const ITEMIDLIST*>(lParam)->path);
            return TRUE;
        case BFFM_SETSTATUSTEXTW:
        case BFFM_ENABLEOK:
        case BFFM_SETOKTEXT:
            return 0;
        default:
            return CWnd::WindowProc(message, wParam, lParam);
        }
    }

private:
    BROWSEINFO m_info;
};

// Copies the last part of a path: "/home/pictures" gives "pictures", while "/" has nothing after
// its slash and is copied whole. The buffer must hold MAX_PATH characters; longer names are cut to
// leave room for the ending zero.
void CopyName(const CString& path, LPTSTR buffer)
{
    if (buffer == nullptr)
        return;
    const int slash = path.ReverseFind(u'/');
    const CString name = slash >= 0 && slash + 1 < path.GetLength() ? path.Mid(slash + 1) : path;
    const size_t count = std::min<size_t>(static_cast<size_t>(name.GetLength()), MAX_PATH - 1);
    std::copy_n(name.GetString(), count, buffer);
    buffer[count] = 0;
}

} // namespace

PIDLIST_ABSOLUTE SHBrowseForFolder(LPBROWSEINFO lpbi)
{
    if (lpbi == nullptr)
        return nullptr;
    FolderBrowserWindow browser(*lpbi);
    // A popup of no size, created without WS_VISIBLE, exists only so the callback has a window to
    // talk to.
    if (!browser.CreateEx(0, AfxRegisterWndClass(0), lpbi->lpszTitle != nullptr ? lpbi->lpszTitle : u"", WS_POPUP, 0, 0,
                          0, 0, lpbi->hwndOwner, nullptr)) {
        CommonDialogHost::SetError(CDERR_DIALOGFAILURE);
        return nullptr;
    }
    // Browsing stays within the root when there is one.
    const CString root =
        lpbi->pidlRoot != nullptr ? FromQString(QDir::cleanPath(ToQString(lpbi->pidlRoot->path))) : CString();
    // The slash is part of the comparison, so with the root "/srv/a" the folder "/srv/a/b" passes
    // and "/srv/ab" does not.
    auto withinRoot = [&root](const CString& path) {
        return root.IsEmpty() || root == u"/" || path == root || path.Left(root.GetLength() + 1) == root + u"/";
    };
    // Sent before the request is built, so a folder the callback selects here becomes the starting
    // folder. Without one, or with one outside the root, browsing starts at the root or else the
    // home folder.
    browser.Notify(BFFM_INITIALIZED, 0);
    if (browser.selection.IsEmpty() || !withinRoot(browser.selection))
        browser.Select(!root.IsEmpty() ? root : FromQString(QDir::homePath()));

    CommonDialogRequest request;
    request.kind = CommonDialogRequest::BrowseFolder;
    request.owner = lpbi->hwndOwner;
    request.title = lpbi->lpszTitle != nullptr ? CString(lpbi->lpszTitle) : CString();
    request.folder = browser.selection;
    request.flags = lpbi->ulFlags;
    CommonDialogAnswer answer = CommonDialogHost::Ask(request, [&] {
        QFileDialog dialog(nullptr, ToQString(request.title), ToQString(request.folder));
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        // From here until it is reset below, a selection made by the callback also moves the
        // visible dialog.
        browser.dialog = &dialog;
        QObject::connect(&dialog, &QFileDialog::currentChanged, [&browser](const QString& path) {
            if (QFileInfo(path).isDir())
                browser.Select(FromQString(QFileInfo(path).absoluteFilePath()));
        });
        CommonDialogAnswer result;
        result.ok = CommonDialogHost::Run(dialog, request.owner) == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
        if (result.ok)
            result.paths.push_back(FromQString(dialog.selectedFiles().front()));
        // The dialog is destroyed when the lambda returns, and Select may run again afterwards, so
        // the pointer must not outlive it.
        browser.dialog = nullptr;
        return result;
    });
    PIDLIST_ABSOLUTE chosen = nullptr;
    if (answer.ok && !answer.paths.empty()) {
        // A hook may answer with a relative name: "sub" under "/srv/a" becomes "/srv/a/sub".
        // Cleaning comes before the root test, so "/srv/a/../b" is judged as "/srv/b".
        CString path = answer.paths.front();
        if (!path.IsEmpty() && path[0] != u'/')
            path = request.folder + u"/" + path;
        path = FromQString(QDir::cleanPath(ToQString(path)));
        if (IsFolder(path) && withinRoot(path)) {
            // Skipped when the folder is already selected, so the callback does not hear of the
            // same selection twice.
            if (path != browser.selection)
                browser.Select(path);
            CopyName(path, lpbi->pszDisplayName);
            chosen = new ITEMIDLIST{path};
        } else if ((lpbi->ulFlags & BIF_VALIDATE) != 0) {
            // Reached when the path is not a folder or lies outside the root; nullptr is still
            // returned.
            browser.Notify(BFFM_VALIDATEFAILEDW, reinterpret_cast<LPARAM>(path.GetString()));
        }
    }
    // Comes after the last Notify, because the callback is given this window's handle.
    browser.DestroyWindow();
    return chosen;
}

BOOL SHGetPathFromIDList(PCIDLIST_ABSOLUTE pidl, LPTSTR pszPath)
{
    if (pszPath == nullptr)
        return FALSE;
    // Emptied first, so the buffer holds a valid empty string on the failures below.
    pszPath[0] = 0;
    if (pidl == nullptr || pidl->path.IsEmpty() || pidl->path.GetLength() >= MAX_PATH)
        return FALSE;
    std::copy_n(pidl->path.GetString(), pidl->path.GetLength(), pszPath);
    pszPath[pidl->path.GetLength()] = 0;
    return TRUE;
}

PIDLIST_ABSOLUTE ILCreateFromPath(LPCTSTR pszPath)
{
    if (pszPath == nullptr || pszPath[0] == 0)
        return nullptr;
    CString path(pszPath);
    // The same length limit as in SHGetPathFromIDList, so an item made here fits its buffer.
    // Whether the path exists is not checked.
    return path.GetLength() < MAX_PATH ? new ITEMIDLIST{path} : nullptr;
}

void ILFree(PIDLIST_ABSOLUTE pidl)
{
    delete pidl;
}

// ---- Colour ----

namespace {

QColor ToQColor(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

COLORREF FromQColor(const QColor& colour)
{
    return RGB(colour.red(), colour.green(), colour.blue());
}

} // namespace

BOOL ChooseColor(CHOOSECOLOR* lpcc)
{
    if (lpcc == nullptr)
        return FALSE;
    CommonDialogRequest request;
    request.kind = CommonDialogRequest::Colour;
    request.owner = lpcc->hwndOwner;
    request.flags = lpcc->Flags;
    // Without CC_RGBINIT the value in rgbResult is ignored and the dialog starts on black.
    request.colour = (lpcc->Flags & CC_RGBINIT) != 0 ? lpcc->rgbResult : RGB(0, 0, 0);
    const CommonDialogAnswer answer = CommonDialogHost::Ask(request, [&] {
        // Qt keeps its custom colours for the whole program, so the caller's 16 are loaded before
        // the dialog is built.
        if (lpcc->lpCustColors != nullptr)
            for (int i = 0; i < 16; ++i)
                QColorDialog::setCustomColor(i, ToQColor(lpcc->lpCustColors[i]));
        QColorDialog dialog(ToQColor(request.colour));
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        CommonDialogAnswer result;
        result.ok = CommonDialogHost::Run(dialog, request.owner) == QDialog::Accepted;
        result.colour = FromQColor(dialog.selectedColor());
        // Copied back after a cancel too, so custom colours the user defined survive it. An answer
        // from the hook leaves them alone.
        if (lpcc->lpCustColors != nullptr)
            for (int i = 0; i < 16; ++i)
                lpcc->lpCustColors[i] = FromQColor(QColorDialog::customColor(i));
        return result;
    });
    if (!answer.ok)
        return FALSE;
    // Keeps only the three colour bytes: 0x01FF8040 from a hook is stored as 0x00FF8040.
    lpcc->rgbResult = answer.colour & 0x00FFFFFF;
    return TRUE;
}

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : m_pParentWnd(pParentWnd)
{
    m_cc.rgbResult = clrInit;
    // Black needs no flag, as ChooseColor starts there without it.
    m_cc.Flags = dwFlags | (clrInit != 0 ? CC_RGBINIT : 0);
    m_cc.lpCustColors = GetSavedCustomColors();
}

// The array is static, so the pointer stays valid and changes made in one dialog appear in the
// next. It starts all white.
COLORREF* CColorDialog::GetSavedCustomColors()
{
    static COLORREF colours[16] = {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                   RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                   RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                   RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
    return colours;
}

INT_PTR CColorDialog::DoModal()
{
    // Falls back to the main window, so that a dialog made without a parent still disables and
    // centres on something.
    CWnd* parent = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
    m_cc.hwndOwner = parent != nullptr ? parent->GetSafeHwnd() : nullptr;
    return ChooseColor(&m_cc) ? IDOK : IDCANCEL;
}

// ---- Font ----

namespace {

// Logical units are pixels at 96 dots an inch; a negative height is the character height.
QFont ToQFont(const LOGFONT& font)
{
    // A font with no face or height takes those of the program's standard font.
    QFont result = QGuiApplication::font();
    if (font.lfFaceName[0] != 0)
        result.setFamily(ToQString(CString(font.lfFaceName)));
    // The sign is dropped, so -16 and 16 both give 16 pixels. The clamp keeps the size within 1 to
    // 1000.
    if (font.lfHeight != 0)
        result.setPixelSize(std::clamp<int>(std::abs(static_cast<int>(font.lfHeight)), 1, 1000));
    // A weight of 0 means no preference and becomes 400, the normal weight; others are held to
    // Qt's usual 100 to 900.
    result.setWeight(static_cast<QFont::Weight>(std::clamp<int>(font.lfWeight == 0 ? 400 : font.lfWeight, 100, 900)));
    result.setItalic(font.lfItalic != 0);
    result.setUnderline(font.lfUnderline != 0);
    result.setStrikeOut(font.lfStrikeOut != 0);
    return result;
}

LOGFONT FromQFont(const QFont& font)
{
    LOGFONT result{};
    // Qt reports -1 here for a font sized in points, which is then converted at 96 dots an inch:
    // 10 points give 13.33, rounded to 13.
    int pixels = font.pixelSize();
    if (pixels <= 0)
        pixels = font.pointSizeF() > 0 ? static_cast<int>(font.pointSizeF() * 96.0 / 72.0 + 0.5) : QFontInfo(font).pixelSize();
    result.lfHeight = -pixels;
    result.lfWeight = font.weight();
    result.lfItalic = font.italic() ? 1 : 0;
    result.lfUnderline = font.underline() ? 1 : 0;
    result.lfStrikeOut = font.strikeOut() ? 1 : 0;
    result.lfCharSet = 1; // DEFAULT_CHARSET
    const CString face = FromQString(font.family());
    // Cuts the face name to leave its ending zero, which the zeroed structure already supplies.
    const size_t count = std::min<size_t>(static_cast<size_t>(face.GetLength()), LF_FACESIZE - 1);
    std::copy_n(face.GetString(), count, result.lfFaceName);
    return result;
}

// Turns a height in pixels into tenths of a point, rounded, with the sign ignored: -12 gives (8640
// + 48) / 96 = 90, that is 9 points. The wider type keeps the negation and product from
// overflowing.
INT PointTenths(LONG height)
{
    return static_cast<INT>((std::abs(static_cast<long long>(height)) * 720 + 48) / 96);
}

} // namespace

BOOL ChooseFont(CHOOSEFONT* lpcf)
{
    if (lpcf == nullptr || lpcf->lpLogFont == nullptr)
        return FALSE;
    CommonDialogRequest request;
    request.kind = CommonDialogRequest::Font;
    request.owner = lpcf->hwndOwner;
    request.flags = lpcf->Flags;
    request.colour = lpcf->rgbColors;
    // Without the flag the request's font stays zeroed, which ToQFont turns into the program's
    // standard font at normal weight.
    if ((lpcf->Flags & CF_INITTOLOGFONTSTRUCT) != 0)
        request.font = *lpcf->lpLogFont;
    const CommonDialogAnswer answer = CommonDialogHost::Ask(request, [&] {
        QFontDialog dialog(ToQFont(request.font));
        dialog.setOption(QFontDialog::DontUseNativeDialog);
        CommonDialogAnswer result;
        result.ok = CommonDialogHost::Run(dialog, request.owner) == QDialog::Accepted;
        result.font = FromQFont(dialog.selectedFont());
        // Qt's font dialog has no colour choice, so the caller's colour is handed back unchanged.
        result.colour = request.colour;
        return result;
    });
    if (!answer.ok)
        return FALSE;
    *lpcf->lpLogFont = answer.font;
    // A hook's answer may fill the whole face name, so the ending zero is forced.
    lpcf->lpLogFont->lfFaceName[LF_FACESIZE - 1] = 0;
    lpcf->iPointSize = PointTenths(answer.font.lfHeight);
    // Only callers that asked for effects get their colour written.
    if ((lpcf->Flags & CF_EFFECTS) != 0)
        lpcf->rgbColors = answer.colour & 0x00FFFFFF;
    return TRUE;
}

CFontDialog::CFontDialog(LPLOGFONT lplfInitial, DWORD dwFlags, HDC hdcPrinter, CWnd* pParentWnd)
    : m_lf{}, m_pParentWnd(pParentWnd)
{
    m_cf.Flags = dwFlags;
    m_cf.hDC = hdcPrinter;
    m_cf.lpLogFont = &m_lf;
    if (lplfInitial != nullptr) {
        // The initial font is copied, so the caller's structure is not changed by the dialog; the
        // choice is read through the getters. The point size is worked out here so that GetSize is
        // right even before DoModal.
        m_lf = *lplfInitial;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
        m_cf.iPointSize = PointTenths(m_lf.lfHeight);
    }
}

INT_PTR CFontDialog::DoModal()
{
    CWnd* parent = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
    m_cf.hwndOwner = parent != nullptr ? parent->GetSafeHwnd() : nullptr;
    // Set again because m_cf is public and may have been altered, while the getters read the
    // choice from m_lf.
    m_cf.lpLogFont = &m_lf;
    return ChooseFont(&m_cf) ? IDOK : IDCANCEL;
}
