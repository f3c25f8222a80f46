// The desktop's opener, through Qt's desktop services.
#include "platform/uihost/host/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "platform/uihost/dialogs/CommonDialogHost.h"

namespace {

DesktopOpener& Opener()
{
    // The opener is allocated once and never deleted, so it stays usable while other statics are
    // destroyed at exit.
    static auto* opener = new DesktopOpener;
    return *opener;
}

HINSTANCE Answer(UINT_PTR value)
{
    return reinterpret_cast<HINSTANCE>(value);
}

bool Open(const QUrl& url)
{
    // A set opener replaces the desktop entirely: its FALSE is the final answer, with no second
    // try through Qt.
    if (Opener())
        return Opener()(CommonDialogHost::FromQString(url.toString(QUrl::FullyEncoded))) != FALSE;
    return QDesktopServices::openUrl(url);
}

} // namespace

BOOL OpenDesktopUrl(const CString& url)
{
    const QUrl address(CommonDialogHost::ToQString(url), QUrl::StrictMode);
    return address.isValid() && Open(address) ? TRUE : FALSE;
}

void SetDesktopOpener(DesktopOpener opener)
{
    Opener() = std::move(opener);
}

HINSTANCE ShellExecute(HWND, LPCTSTR lpOperation, LPCTSTR lpFile, LPCTSTR, LPCTSTR, INT)
{
    if (lpFile == nullptr || *lpFile == 0 || (lpOperation != nullptr && CString(lpOperation) != u"open"))
        return Answer(SE_ERR_NOASSOC);
    const QString target = CommonDialogHost::ToQString(CString(lpFile));
    QUrl url(target, QUrl::StrictMode);
    // One letter before the colon would be a drive, which is no scheme here.
    if (!url.isValid() || url.scheme().size() < 2) {
        if (!QFileInfo::exists(target))
            return Answer(SE_ERR_FNF);
        url = QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
    }
    // 42 only has to be above 32, the bound callers test for success.
    return Answer(Open(url) ? 42 : SE_ERR_NOASSOC);
}
