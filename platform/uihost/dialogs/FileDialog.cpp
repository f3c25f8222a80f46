// The file dialog: the platform's filter and result buffers, the checks on what was chosen (it
// must exist, replacing asks first, the default extension), and Qt's non-native file dialog.
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>
#include <optional>

#include "platform/core/ShellFolders.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/controls/Controls.h"
#include "platform/uihost/dialogs/CommonDialogHost.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/dialogs/FileDialogFrame.h"

// Runs an open or save file dialog on top of the platform's OPENFILENAME-style m_ofn and turns the
// answer into paths. DoModal builds a request from m_ofn, shows the Qt dialog through
// CommonDialogHost::Ask, makes the answer absolute in Resolve, checks it in Accept and writes it
// back in Finish; a refused choice goes round again with the request moved to its folder. With a
// template set, DoModalWithTemplate takes over instead. The result lives in two places, the
// character buffer behind m_ofn.lpstrFile and the list m_paths, which StoreChoice fills together.
// While m_frame is set, the getters read that live frame rather than the stored result.
IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

namespace {

using CommonDialogHost::FromQString;
using CommonDialogHost::ToQString;

// Filters longer than this are taken as unterminated and read no further.
constexpr size_t kMaxFilterLength = 1u << 16;
// Upper limit, in UTF-16 units, of the buffer SetFileBuffer will allocate.
constexpr DWORD kMaxFileBuffer = 1u << 20;
// A hook that keeps giving refused answers ends as a cancel instead of looping.
constexpr int kMaxAttempts = 16;

using FileDialogPaths::FolderOf;
using FileDialogPaths::NameOf;

// The offset of the extension's first character in a name, or -1.
int ExtensionOffset(const CString& name)
{
    // Works from the last dot: "archive.tar.gz" has it at 11 and gives 12. A leading dot
    // (".profile") or a trailing one ("name.") gives -1, so such names count as having no
    // extension.
    const int dot = name.ReverseFind(u'.');
    return dot > 0 && dot + 1 < name.GetLength() ? dot + 1 : -1;
}

// Reads the platform's filter form, in which names and patterns alternate, each ended by a null,
// and an empty name ends the list. "Images\0*.jpg;*.png\0All\0*.*\0\0" gives two pairs. The
// strings are copied, so the result doesn't depend on the filter memory afterwards.
std::vector<std::pair<CString, CString>> ParseFilters(LPCTSTR filter)
{
    std::vector<std::pair<CString, CString>> result;
    if (filter == nullptr)
        return result;
    size_t at = 0;
    auto next = [&]() -> std::optional<CString> {
        std::u16string text;
        while (at < kMaxFilterLength && filter[at] != 0)
            text.push_back(filter[at++]);
        // Reaching the limit means no terminator was found, so the partial string is dropped
        // rather than returned.
        if (at >= kMaxFilterLength)
            return std::nullopt;
        ++at;
        return CString(std::move(text));
    };
    while (at < kMaxFilterLength && filter[at] != 0) {
        const std::optional<CString> name = next();
        // A name with no patterns after it is dropped, and the pairs read before it are kept.
        if (!name || at >= kMaxFilterLength || filter[at] == 0)
            break;
        const std::optional<CString> patterns = next();
        if (!patterns)
            break;
        result.emplace_back(*name, *patterns);
    }
    return result;
}

// The reverse of ParseFilters: each string gets its null and one more ends the list. An empty list
// gives a single null, which SetFilterText recognises by its size of 1.
std::u16string FilterText(const std::vector<std::pair<CString, CString>>& filters)
{
    std::u16string text;
    for (const auto& [name, patterns] : filters) {
        text += name.GetString();
        text.push_back(0);
        text += patterns.GetString();
        text.push_back(0);
    }
    text.push_back(0);
    return text;
}

// "*.jpg;*.png" as Qt writes it; "*.*" means every file.
QString QtPatterns(const CString& patterns)
{
    QStringList list;
    for (const QString& pattern : ToQString(patterns).split(u';', Qt::SkipEmptyParts)) {
        const QString trimmed = pattern.trimmed();
        // Qt matches "*.*" literally, which would hide names without a dot, so it becomes "*".
        list.push_back(trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed);
    }
    return list.join(u' ');
}

// A folder doesn't count as a file here, so Accept neither offers to replace one nor takes one as
// an existing file to open.
bool FileExists(const CString& path)
{
    const QFileInfo info(ToQString(path));
    return info.exists() && !info.isDir();
}

using FileDialogPaths::FolderExists;

// Where a dialog given no folder that exists starts: the user's pictures, else home; the
// process's working folder means nothing to the user.
CString StartFolder()
{
    const CString pictures = CString::FromUtf8(ShellFolders::UserDirectory("XDG_PICTURES_DIR", "Pictures"));
    return FolderExists(pictures) ? pictures : CString::FromUtf8(ShellFolders::HomeFolder());
}

// The dialog's Help button, and F1 anywhere in it, call help.
void AddHelp(QFileDialog& dialog, const std::function<void()>& help)
{
    // The button box can be found as a child because the dialog is Qt's own widget, not the native
    // one.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        QObject::connect(buttons->addButton(QDialogButtonBox::Help), &QPushButton::clicked, &dialog, help);
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), &dialog);
    // Window scope lets F1 work whichever of the dialog's widgets has the focus.
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, &dialog, help);
}

// Shows one round of the dialog and reports the raw choice, which Resolve and Accept then examine.
// `shown` points to the dialog only while it runs, so that EndDialog can reject it from outside.
CommonDialogAnswer ShowQtFileDialog(const CommonDialogRequest& request, QDialog*& shown,
                                    const std::function<void()>& help)
{
    const bool open = request.kind == CommonDialogRequest::FileOpen;
    QFileDialog dialog(nullptr, ToQString(request.title), ToQString(request.folder));
    // Qt's own overwrite question is turned off because Accept asks it, and only when
    // OFN_OVERWRITEPROMPT is set.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite |
                      QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Multiple selection is tested first, as it wins over OFN_FILEMUSTEXIST. Saving, and opening
    // without either flag, must allow names that don't exist yet.
    if (open && (request.flags & OFN_ALLOWMULTISELECT) != 0)
        dialog.setFileMode(QFileDialog::ExistingFiles);
    else if (open && (request.flags & OFN_FILEMUSTEXIST) != 0)
        dialog.setFileMode(QFileDialog::ExistingFile);
    else
        dialog.setFileMode(QFileDialog::AnyFile);
    QStringList names;
    // One entry is made for each filter, in the same order, so that an index into names is also an
    // index into request.filters when the selection is looked up below.
    for (const auto& [name, patterns] : request.filters)
        names.push_back(ToQString(name) + QStringLiteral(" (") + QtPatterns(patterns) + u')');
    if (!names.isEmpty()) {
        dialog.setNameFilters(names);
        dialog.selectNameFilter(names[std::clamp<qsizetype>(request.filterIndex, 0, names.size() - 1)]);
    }
    if (!request.fileName.IsEmpty())
        dialog.selectFile(ToQString(request.fileName));
    if (help)
        AddHelp(dialog, help);
    CommonDialogHost::FitDetailColumns(dialog);
    CommonDialogAnswer answer;
    shown = &dialog;
    answer.ok = CommonDialogHost::Run(dialog, request.owner) == QDialog::Accepted;
    // Cleared before the local dialog is destroyed; otherwise a later EndDialog would use a
    // dangling pointer.
    shown = nullptr;
    for (const QString& file : dialog.selectedFiles())
        answer.paths.push_back(FromQString(file));
    // With the details hidden Qt gives the filter as shown, without its patterns.
    const QString selected = dialog.selectedNameFilter();
    for (size_t i = 0; i < request.filters.size(); ++i)
        if (selected == names[static_cast<qsizetype>(i)] || selected == ToQString(request.filters[i].first))
            answer.filterIndex = static_cast<int>(i);
    return answer;
}

} // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog)
{
    m_pParentWnd = pParentWnd;
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
    if (lpszDefExt != nullptr)
        m_defaultExt = lpszDefExt;
    // m_ofn holds bare pointers into this object's members here and for the file buffer and the
    // filter, so a change to one of those members must also refresh its pointer.
    m_ofn.lpstrDefExt = m_defaultExt.IsEmpty() ? nullptr : static_cast<LPCTSTR>(m_defaultExt);
    m_fileBuffer.assign(MAX_PATH, u'\0');
    m_ofn.lpstrFile = m_fileBuffer.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_fileBuffer.size());
    if (lpszFileName != nullptr)
        SetFileText(lpszFileName);
    SetFilterText(lpszFilter);
}

void CFileDialog::SetFileText(const CString& name)
{
    if (m_ofn.lpstrFile == nullptr || m_ofn.nMaxFile == 0)
        return;
    // One place is kept for the terminator, so a name longer than nMaxFile - 1 characters is cut.
    const size_t count = std::min<size_t>(name.GetLength(), m_ofn.nMaxFile - 1);
    std::copy_n(name.GetString(), count, m_ofn.lpstrFile);
    m_ofn.lpstrFile[count] = 0;
}

void CFileDialog::EndDialog(int nResult)
{
    // Recorded before the dialog is rejected, so that DoModal returns this result instead of
    // treating the rejection as a plain cancel.
    m_ended = nResult;
    if (m_shown != nullptr)
        m_shown->reject();
    if (m_frame != nullptr)
        m_frame->EndDialog(nResult);
}

// Takes the form with bars, such as "Images|*.jpg||", and turns the bars into nulls. Parsing and
// rebuilding it normalises the list; when no pair is left the pointer becomes null.
void CFileDialog::SetFilterText(LPCTSTR lpszFilter)
{
    std::u16string text = lpszFilter != nullptr ? std::u16string(lpszFilter) : std::u16string();
    std::replace(text.begin(), text.end(), u'|', u'\0');
    m_filter = FilterText(ParseFilters(text.c_str()));
    m_ofn.lpstrFilter = m_filter.size() > 1 ? m_filter.c_str() : nullptr;
}

void CFileDialog::AppendFilter(const CString& name, const CString& patterns)
{
    // lpstrFilter may point into m_filter, so the old pairs are copied out before m_filter is
    // replaced.
    std::vector<std::pair<CString, CString>> filters = ParseFilters(m_ofn.lpstrFilter);
    filters.emplace_back(name, patterns);
    m_filter = FilterText(filters);
    m_ofn.lpstrFilter = m_filter.c_str();
}

void CFileDialog::SetFileBuffer(DWORD characters)
{
    // At least 2, for one character and its terminator.
    characters = std::clamp<DWORD>(characters, 2, kMaxFileBuffer);
    std::u16string buffer(characters, u'\0');
    if (m_ofn.lpstrFile != nullptr) {
        // The current text is read before m_fileBuffer is replaced, since lpstrFile may point into
        // it. Only the text up to the first null is carried over, cut to fit the new size.
        const CString text = GetPathName();
        std::copy_n(text.GetString(), std::min<size_t>(text.GetLength(), characters - 1), buffer.data());
    }
    m_fileBuffer = std::move(buffer);
    m_ofn.lpstrFile = m_fileBuffer.data();
    m_ofn.nMaxFile = characters;
}

// Checks each path in turn and stops at the first refusal, having told or asked the user; false
// makes DoModal offer the dialog again. What is checked depends on the flags: opening a missing
// file passes when neither OFN_FILEMUSTEXIST nor OFN_CREATEPROMPT is set.
bool CFileDialog::Accept(const CommonDialogRequest& request, std::vector<CString>& paths) const
{
    const CString caption = !request.title.IsEmpty() ? request.title : CString(m_bOpenFileDialog ? u"Open" : u"Save As");
    auto refuse = [&](const CString& text, UINT type) { return ::MessageBox(request.owner, text, caption, type); };
    for (const CString& path : paths) {
        // OFN_FILEMUSTEXIST implies the folder check, so a missing folder is reported as such
        // rather than as a missing file.
        if ((m_ofn.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) != 0 && !FolderExists(FolderOf(path))) {
            refuse(path + u"\nPath does not exist.\nCheck the path and try again.", MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        if (m_bOpenFileDialog && !FileExists(path)) {
            if ((m_ofn.Flags & OFN_FILEMUSTEXIST) != 0) {
                refuse(path + u"\nFile not found.\nCheck the file name and try again.", MB_OK | MB_ICONEXCLAMATION);
                return false;
            }
            if ((m_ofn.Flags & OFN_CREATEPROMPT) != 0 &&
                refuse(path + u"\nThis file does not exist.\nDo you want to create it?", MB_YESNO | MB_ICONQUESTION) != IDYES)
                return false;
        }
        if (!m_bOpenFileDialog && (m_ofn.Flags & OFN_OVERWRITEPROMPT) != 0 && FileExists(path) &&
            refuse(path + u" already exists.\nDo you want to replace it?", MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return false;
    }
    return true;
}

// Writes the choice into the caller's buffer and sets the offsets; `paths` must not be empty. The
// whole text is built first, so when it doesn't fit, the buffer, offsets and m_paths stay as they
// were.
bool CFileDialog::StoreChoice(const std::vector<CString>& paths)
{
    std::u16string text;
    WORD offset = 0, extension = 0;
    if (paths.size() == 1) {
        text = paths.front().GetString();
        const CString name = NameOf(paths.front());
        // For "/home/a/photo.jpg" the length 17 less the name's 9 gives offset 8, and the
        // extension's 6 within the name makes 14. The offsets are WORDs, hence the cap at 0xFFFF.
        offset = static_cast<WORD>(std::min<size_t>(text.size() - name.GetLength(), 0xFFFF));
        const int ext = ExtensionOffset(name);
        extension = ext < 0 ? 0 : static_cast<WORD>(std::min<size_t>(offset + ext, 0xFFFF));
    } else {
        // The folder, then each name, as the platform lists several files.
        const CString folder = FolderOf(paths.front());
        text = folder.GetString();
        text.push_back(0);
        offset = static_cast<WORD>(std::min<size_t>(text.size(), 0xFFFF));
        for (const CString& path : paths) {
            // A file outside the first one's folder keeps its full path, as its name alone would
            // be taken to lie in that folder.
            text += FolderOf(path) == folder ? NameOf(path).GetString() : path.GetString();
            text.push_back(0);
        }
    }
    // Ends a single path, or adds the second null that closes a list of several.
    text.push_back(0);
    if (m_ofn.lpstrFile == nullptr || text.size() > m_ofn.nMaxFile)
        return false;
    std::copy(text.begin(), text.end(), m_ofn.lpstrFile);
    m_ofn.nFileOffset = offset;
    m_ofn.nFileExtension = extension;
    m_paths = paths;
    return true;
}

// Takes a snapshot of m_ofn at the start of DoModal, also storing the owner there. The owner is
// the given parent, else the main window.
CommonDialogRequest CFileDialog::MakeRequest()
{
    CWnd* parent = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
    m_ofn.hwndOwner = parent != nullptr ? parent->GetSafeHwnd() : nullptr;
    CommonDialogRequest request;
    request.kind = m_bOpenFileDialog ? CommonDialogRequest::FileOpen : CommonDialogRequest::FileSave;
    request.owner = m_ofn.hwndOwner;
    request.title = m_ofn.lpstrTitle != nullptr ? CString(m_ofn.lpstrTitle) : CString();
    request.flags = m_ofn.Flags;
    request.filters = ParseFilters(m_ofn.lpstrFilter);
    if (!request.filters.empty())
        request.filterIndex = std::clamp<int>(static_cast<int>(m_ofn.nFilterIndex) - 1, 0,
                                              static_cast<int>(request.filters.size()) - 1);
    request.defaultExt = m_ofn.lpstrDefExt != nullptr ? CString(m_ofn.lpstrDefExt) : CString();
    // Resolve adds the dot itself, so ".jpg" and "jpg" must come out the same.
    if (!request.defaultExt.IsEmpty() && request.defaultExt[0] == u'.')
        request.defaultExt = request.defaultExt.Mid(1);
    const CString initial = GetPathName();
    request.fileName = NameOf(initial);
    // An explicit initial folder wins over the one in the initial file name, and StartFolder
    // replaces either if it doesn't exist.
    request.folder = m_ofn.lpstrInitialDir != nullptr && m_ofn.lpstrInitialDir[0] != 0 ? CString(m_ofn.lpstrInitialDir)
                                                                                       : FolderOf(initial);
    if (!FolderExists(request.folder))
        request.folder = StartFolder();
    return request;
}

// Makes the answer's paths absolute and clean, and records the chosen filter in m_ofn, again
// counted from 1. Gives nothing when no path was chosen, which DoModal treats as a cancel.
std::optional<std::vector<CString>> CFileDialog::Resolve(const CommonDialogRequest& request, const CommonDialogAnswer& answer)
{
    std::vector<CString> paths;
    for (const CString& chosen : answer.paths) {
        CString path = !chosen.IsEmpty() && chosen[0] == u'/' ? chosen : request.folder + u"/" + chosen;
        path = FromQString(QDir::cleanPath(ToQString(path)));
        // With the default extension "jpg", "photo" becomes "photo.jpg". An existing folder is
        // left alone so that DoModal can still recognise it and open it.
        if (!request.defaultExt.IsEmpty() && ExtensionOffset(NameOf(path)) < 0 && !FolderExists(path))
            path += u"." + request.defaultExt;
        paths.push_back(path);
        // Without OFN_ALLOWMULTISELECT only the first path counts, however many the answer holds.
        if ((m_ofn.Flags & OFN_ALLOWMULTISELECT) == 0)
            break;
    }
    if (!request.filters.empty())
        m_ofn.nFilterIndex = static_cast<DWORD>(
            std::clamp<int>(answer.filterIndex, 0, static_cast<int>(request.filters.size()) - 1) + 1);
    if (paths.empty())
        return std::nullopt;
    return paths;
}

INT_PTR CFileDialog::Finish(const std::vector<CString>& paths)
{
    if (!StoreChoice(paths)) {
        // A choice too long for the buffer ends the dialog as a cancel, and the error code tells
        // the caller why.
        CommonDialogHost::SetError(FNERR_BUFFERTOOSMALL);
        return IDCANCEL;
    }
    return IDOK;
}

INT_PTR CFileDialog::DoModal()
{
    m_paths.clear();
    CommonDialogRequest request = MakeRequest();
    m_ended.reset();
    if ((m_ofn.Flags & OFN_ENABLETEMPLATE) != 0 && m_ofn.lpTemplateName != nullptr)
        return DoModalWithTemplate(request);
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        const CommonDialogAnswer answer = CommonDialogHost::Ask(request, [this, &request] {
            return ShowQtFileDialog(request, m_shown,
                                    (m_ofn.Flags & OFN_SHOWHELP) != 0 ? std::function<void()>([this] { OnHelp(); })
                                                                      : std::function<void()>());
        });
        // Looked at before answer.ok, because EndDialog rejects the dialog and its result would
        // otherwise be lost as IDCANCEL.
        if (m_ended)
            return *m_ended;
        if (!answer.ok)
            return IDCANCEL;
        std::optional<std::vector<CString>> paths = Resolve(request, answer);
        if (!paths)
            return IDCANCEL;
        // A folder is opened rather than chosen, and a refused choice is offered again.
        const bool intoFolder = paths->size() == 1 && FolderExists(paths->front());
        if (intoFolder || !Accept(request, *paths)) {
            request.folder = intoFolder ? paths->front() : FolderOf(paths->front());
            request.fileName = intoFolder ? CString() : NameOf(paths->front());
            continue;
        }
        // The choice stands in the buffer while OnFileNameOK looks at it, and goes if refused.
        const std::u16string before = m_ofn.lpstrFile != nullptr ? std::u16string(m_ofn.lpstrFile, m_ofn.nMaxFile) : std::u16string();
        const WORD offset = m_ofn.nFileOffset, extension = m_ofn.nFileExtension;
        const INT_PTR result = Finish(*paths);
        // A nonzero return from OnFileNameOK refuses the choice; it isn't called when storing
        // failed. On refusal the buffer, offsets and m_paths are put back and the dialog is shown
        // again at that file.
        if (result != IDOK || !OnFileNameOK())
            return result;
        std::copy(before.begin(), before.end(), m_ofn.lpstrFile);
        m_ofn.nFileOffset = offset;
        m_ofn.nFileExtension = extension;
        m_paths.clear();
        request.folder = FolderOf(paths->front());
        request.fileName = NameOf(paths->front());
    }
    return IDCANCEL;
}

CString CFileDialog::GetPathName() const
{
    if (m_frame != nullptr)
        return m_frame->FilePath();
    if (m_ofn.lpstrFile == nullptr || m_ofn.nMaxFile == 0)
        return CString();
    const LPCTSTR begin = m_ofn.lpstrFile;
    // The search is bounded by nMaxFile, so a buffer without a null is read no further. After a
    // choice of several files this gives only the folder, which comes first in the buffer.
    const LPCTSTR end = std::find(begin, begin + m_ofn.nMaxFile, u'\0');
    return CString(std::u16string(begin, end));
}

CString CFileDialog::GetFileName() const
{
    if (m_frame != nullptr)
        return m_frame->NameBoxText();
    return NameOf(m_paths.size() == 1 ? m_paths.front() : GetPathName());
}

CString CFileDialog::GetFileExt() const
{
    const CString name = GetFileName();
    const int ext = ExtensionOffset(name);
    return ext < 0 ? CString() : name.Mid(ext);
}

CString CFileDialog::GetFileTitle() const
{
    const CString name = GetFileName();
    const int ext = ExtensionOffset(name);
    // Also drops the dot: for "photo.jpg" the offset is 6 and the first 5 characters are kept.
    return ext < 0 ? name : name.Left(ext - 1);
}

CString CFileDialog::GetFolderPath() const
{
    if (m_frame != nullptr)
        return m_frame->Folder();
    return FolderOf(m_paths.empty() ? GetPathName() : m_paths.front());
}

POSITION CFileDialog::GetStartPosition() const
{
    const bool any = m_frame != nullptr ? !m_frame->Chosen().empty() : !m_paths.empty();
    // A POSITION here is the index plus one, so the first file is 1 and null can mean the end.
    return any ? reinterpret_cast<POSITION>(static_cast<UINT_PTR>(1)) : nullptr;
}

CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    // While the dialog is shown, the files chosen so far.
    const std::vector<CString> shown = m_frame != nullptr ? m_frame->Chosen() : std::vector<CString>();
    const std::vector<CString>& paths = m_frame != nullptr ? shown : m_paths;
    // With three files the positions run 1, 2, 3 and then null. A null position wraps to a huge
    // index here, but the test below catches it before it is used.
    const size_t index = static_cast<size_t>(reinterpret_cast<UINT_PTR>(pos)) - 1;
    if (pos == nullptr || index >= paths.size()) {
        pos = nullptr;
        return CString();
    }
    pos = index + 1 < paths.size() ? reinterpret_cast<POSITION>(static_cast<UINT_PTR>(index + 2)) : nullptr;
    return paths[index];
}
