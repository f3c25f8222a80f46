// File dialogs with a caller's panel: the dialog's window, the panel placed around the room it
// keeps for the dialog's own controls, the notifications and CDM_ messages, and the answer
// coming from the hook or from the user through Qt's file dialog widget embedded in the window.
#include "platform/uihost/dialogs/FileDialogFrame.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QItemSelectionModel>

#include <algorithm>

#include "platform/core/Unicode.h"
#include "platform/ui/Window.h"
#include "platform/uihost/host/QtHost.h"

namespace {

using CommonDialogHost::FromQString;
using CommonDialogHost::ToQString;
using FileDialogPaths::FolderExists;
using FileDialogPaths::FolderOf;
using FileDialogPaths::NameOf;

// Asks for the answer once the window's modal loop runs.
constexpr UINT kAskMessage = WM_APP + 0x2F1;
// A hook that keeps giving refused answers ends as a cancel instead of looping.
constexpr int kMaxAttempts = 16;
// The room of the dialog's own controls, in pixels, at least.
constexpr SIZE kStandardSize{560, 330};

// Maps each corner of the child's screen rectangle on its own into the parent's client
// coordinates, the space MoveWindow expects for a child. With the parent's client origin at screen
// (100, 200), a child at (110, 220) gives left 10, top 20.
RECT ChildRect(HWND parent, HWND child)
{
    RECT r{};
    ::GetWindowRect(child, &r);
    POINT topLeft{r.left, r.top}, bottomRight{r.right, r.bottom};
    ::ScreenToClient(parent, &topLeft);
    ::ScreenToClient(parent, &bottomRight);
    return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// The strings are object names inside Qt's own file dialog, looked up with findChild. An id
// without an entry gives nullptr, which callers must test before building a QLatin1String or
// searching.
const char* WidgetName(int id)
{
    switch (id) {
    case edt1: return "fileNameEdit";
    case stc3: return "fileNameLabel";
    case cmb1: return "fileTypeCombo";
    case stc2: return "fileTypeLabel";
    default: return nullptr;
    }
}

} // namespace

// Qt's file dialog as a widget of the window: its confirmation and cancel go to the window.
class EmbeddedFileDialog : public QFileDialog {
public:
    EmbeddedFileDialog(QWidget* parent, FileDialogFrame& frame) : QFileDialog(parent), m_frame(frame) {}

    // Does not call the base accept(), so Qt's widget never closes itself: Confirm decides whether
    // the window ends, and a refusal leaves the widget up for another try.
    void accept() override
    {
        std::vector<CString> paths;
        for (const QString& file : selectedFiles())
            paths.push_back(FromQString(file));
        // Confirming a single folder opens it in the widget instead of answering with it. The
        // frame hears of the move through the model's rootPathChanged connection.
        if (paths.size() == 1 && FolderExists(paths.front())) {
            setDirectory(ToQString(paths.front()));
            return;
        }
        // selectedFiles() reads the name box, which keeps its text when the view's selection empties.
        auto* view = findChild<QAbstractItemView*>(QStringLiteral("listView"));
        // A missing view or selection model counts as selected, so Confirm then reports the names
        // as a selection change instead of storing them silently.
        const bool selected = view == nullptr || view->selectionModel() == nullptr || view->selectionModel()->hasSelection();
        m_frame.Confirm(paths, selected);
    }
    void reject() override { m_frame.EndDialog(IDCANCEL); }

private:
    FileDialogFrame& m_frame;
};

FileDialogFrame::FileDialogFrame(CFileDialog& owner, CommonDialogRequest& request, DialogText::Template panel)
    : m_owner(owner), m_request(request), m_panel(std::move(panel)), m_folder(request.folder),
      m_filterIndex(request.filterIndex)
{
    // An empty name is not stored, because an empty m_names means "nothing chosen": FilePath()
    // then gives an empty text, and OnOK() does nothing.
    if (!request.fileName.IsEmpty())
        m_names.push_back(request.fileName);
}

// The owner's pointer to this frame must not outlive it, since CFileDialog's OnOK, OnCancel and
// OnNotify use it whenever it is not null.
FileDialogFrame::~FileDialogFrame()
{
    m_owner.m_frame = nullptr;
}

INT_PTR FileDialogFrame::Run()
{
    DialogText::Template frame;
    // A nominal size: the template has no controls of its own, and Place() sets the real size once
    // the panel can be measured.
    frame.cx = frame.cy = 8;
    const CString caption = !m_request.title.IsEmpty() ? m_request.title
                                                      : CString(m_owner.m_bOpenFileDialog ? u"Open" : u"Save As");
    frame.caption = Unicode::Utf16ToUtf8(std::u16string_view(caption.GetString(), static_cast<size_t>(caption.GetLength())));
    frame.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME |
                  ((m_request.flags & OFN_ENABLESIZING) != 0 ? WS_THICKFRAME : 0);
    InitModalIndirect(frame, CWnd::FromHandle(m_request.owner));
    // Must be set before DoModal(): the notifications sent from OnInitDialog() reach
    // CFileDialog::OnNotify, which passes them to the base class while m_frame is null.
    m_owner.m_frame = this;
    const INT_PTR result = DoModal();
    // Qt's dialog would live on with its host window until deferred deletions run, its model
    // still watching the folder and its signals still reaching this frame.
    delete m_widget;
    m_owner.m_frame = nullptr;
    // The panel's window is gone once the modal loop has returned, so its handle must not stay in
    // the request.
    m_request.templateWindow = nullptr;
    return result;
}

// After a successful Confirm() this gives the accepted paths; before that it builds them from the
// current names. With folder /home/u, the names a.txt and /tmp/b.txt give /home/u/a.txt and
// /tmp/b.txt.
std::vector<CString> FileDialogFrame::Chosen() const
{
    if (m_chosen)
        return *m_chosen;
    std::vector<CString> paths;
    for (const CString& name : m_names)
        paths.push_back(!name.IsEmpty() && name[0] == u'/' ? name : m_folder + u"/" + name);
    return paths;
}

// One name is given bare, several in quotes with a space between, as in "a.txt" "b.txt".
// SetControlText() reads the same form, so the two must change together.
CString FileDialogFrame::NameBoxText() const
{
    if (m_names.size() == 1)
        return m_names.front();
    CString text;
    for (const CString& name : m_names)
        text += (text.IsEmpty() ? CString(u"\"") : CString(u" \"")) + name + u"\"";
    return text;
}

// For several names the folder comes once, in front of the quoted list: /home/u/"a.txt" "b.txt". A
// single absolute name is returned without the folder.
CString FileDialogFrame::FilePath() const
{
    if (m_names.empty())
        return CString();
    const CString text = NameBoxText();
    return m_names.size() == 1 && !text.IsEmpty() && text[0] == u'/' ? text : m_folder + u"/" + text;
}

BOOL FileDialogFrame::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_panel.x = m_panel.y = 0;
    m_panel.caption.clear();
    // The panel's own style is dropped except DS_SETFONT, which belongs to the font given in the
    // template. WS_CHILD puts the panel inside this window, and DS_CONTROL lets the keyboard move
    // through its controls as part of the dialog.
    m_panel.style = WS_CHILD | WS_VISIBLE | DS_CONTROL | (m_panel.style & DS_SETFONT);
    if (!m_owner.CreateIndirect(m_panel, this)) {
        CommonDialogHost::SetError(CDERR_DIALOGFAILURE);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // The hook runs before Place(), so whatever it moves or resizes in the panel is included when
    // the layout is measured.
    if ((m_request.flags & OFN_ENABLEHOOK) != 0 && m_owner.m_ofn.lpfnHook != nullptr)
        m_owner.m_ofn.lpfnHook(m_owner.m_hWnd, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&m_owner.m_ofn));
    // Place() has to come first because ShowStandardControls() takes the widget's geometry from
    // m_standardArea.
    Place();
    ShowStandardControls();
    m_request.templateWindow = m_owner.m_hWnd;
    // Sent after the widget exists, so a handler can already set labels or names and hide controls
    // through CDM_ messages.
    Notify(CDN_INITDONE);
    PostMessage(kAskMessage);
    return TRUE;
}

// The panel keeps the room its stc32 control marks (grown to what the dialog's controls need,
// the panel's controls right of and below it moving with it), or sits below them.
void FileDialogFrame::Place()
{
    HWND panel = m_owner.m_hWnd;
    RECT client{};
    ::GetClientRect(panel, &client);
    // With stc32 the panel fills the whole window and the room lies within it. Without it the two
    // are stacked, and m_hasRoom tells Grow() which layout to keep.
    if (HWND placeholder = ::GetDlgItem(panel, stc32); placeholder != nullptr) {
        m_hasRoom = true;
        m_standardArea = ChildRect(panel, placeholder);
        m_content = SIZE{client.right, client.bottom};
    } else {
        // The room starts with no height, and Grow() below adds it. A 400 by 100 panel gives a
        // room of 560 by 0 and content of 560 by 100; after growing by 330 the room is 560 by 330,
        // the content 560 by 430, and the panel sits at y 330.
        m_standardArea = RECT{0, 0, std::max<int>(kStandardSize.cx, client.right), 0};
        m_content = SIZE{m_standardArea.right, client.bottom};
        ::MoveWindow(panel, 0, 0, m_standardArea.right, client.bottom, FALSE);
    }
    Grow(std::max<int>(0, kStandardSize.cx - (m_standardArea.right - m_standardArea.left)),
         std::max<int>(0, kStandardSize.cy - (m_standardArea.bottom - m_standardArea.top)));
    RECT outer{}, inner{};
    GetWindowRect(&outer);
    GetClientRect(&inner);
    // Outer size minus client size is what the border and caption take; adding m_content to it
    // gives the window size whose client area fits the content exactly.
    SetWindowPos(nullptr, 0, 0, outer.right - outer.left - inner.right + m_content.cx,
                 outer.bottom - outer.top - inner.bottom + m_content.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Set last so that WM_SIZE messages arriving during creation, or from the SetWindowPos above,
    // do not call Grow() on a layout still being measured.
    m_placed = true;
}

// Grows the dialog's room by dx and dy, no smaller than its controls need, moving the panel's
// controls right of and below it.
void FileDialogFrame::Grow(int dx, int dy)
{
    // Shrinking is allowed down to the minimum. For a room 600 wide and dx of -100, the floor is
    // 560 - 600 = -40, so the room ends at 560. A room below the minimum is raised to it even when
    // dx is 0.
    dx = std::max<int>(dx, kStandardSize.cx - (m_standardArea.right - m_standardArea.left));
    dy = std::max<int>(dy, kStandardSize.cy - (m_standardArea.bottom - m_standardArea.top));
    HWND panel = m_owner.m_hWnd;
    RECT r{};
    ::GetWindowRect(panel, &r);
    // A panel below the room keeps its height and moves down instead, so dy is added to its size
    // just when the room is inside it.
    const SIZE size{r.right - r.left + dx, r.bottom - r.top + (m_hasRoom ? dy : 0)};
    if (m_hasRoom) {
        HWND placeholder = ::GetDlgItem(panel, stc32);
        for (HWND child = ::GetWindow(panel, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
            const RECT c = ChildRect(panel, child);
            // Compares with the room's old edges, so this loop must finish before m_standardArea
            // is changed below. A control to the right but not below moves sideways only, and one
            // beyond both edges moves both ways.
            const int x = c.left >= m_standardArea.right ? dx : 0, y = c.top >= m_standardArea.bottom ? dy : 0;
            if (child != placeholder && (x != 0 || y != 0))
                ::MoveWindow(child, c.left + x, c.top + y, c.right - c.left, c.bottom - c.top, FALSE);
        }
    }
    m_standardArea.right += dx;
    m_standardArea.bottom += dy;
    // m_content takes the same deltas as the room, after clamping. WM_SIZE measures the next
    // resize against it, so the two must stay in step.
    m_content.cx += dx;
    m_content.cy += dy;
    ::MoveWindow(panel, 0, m_hasRoom ? 0 : m_standardArea.bottom, size.cx, size.cy, TRUE);
    // During Place() there is no widget yet; later calls keep it filling the room.
    if (m_widget != nullptr)
        m_widget->setGeometry(m_standardArea.left, m_standardArea.top, m_standardArea.right - m_standardArea.left,
                              m_standardArea.bottom - m_standardArea.top);
}

// Tells the hook first, then the panel, whose CFileDialog::OnNotify recognises the frame by
// hwndFrom. The calls are synchronous, so callers must update their state before notifying.
LRESULT FileDialogFrame::Notify(UINT code)
{
    if (m_owner.m_hWnd == nullptr || !::IsWindow(m_owner.m_hWnd))
        return 0;
    OFNOTIFY notify;
    notify.hdr.hwndFrom = m_hWnd;
    notify.hdr.idFrom = 0;
    notify.hdr.code = code;
    notify.lpOFN = &m_owner.m_ofn;
    const auto lParam = reinterpret_cast<LPARAM>(&notify);
    if ((m_request.flags & OFN_ENABLEHOOK) != 0 && m_owner.m_ofn.lpfnHook != nullptr) {
        const UINT_PTR hooked = m_owner.m_ofn.lpfnHook(m_owner.m_hWnd, WM_NOTIFY, 0, lParam);
        // A hook that refuses CDN_FILEOK settles the matter and the panel is not asked. For other
        // codes the hook's result is ignored and the panel is told as well.
        if (code == CDN_FILEOK && hooked != 0)
            return hooked;
    }
    return ::SendMessage(m_owner.m_hWnd, WM_NOTIFY, 0, lParam);
}

void FileDialogFrame::ChangeFolder(const CString& folder)
{
    // Several Qt signals can report the same move, and tellSelection reports the folder again;
    // this test reduces them to one CDN_FOLDERCHANGE.
    if (folder == m_folder)
        return;
    m_folder = folder;
    Notify(CDN_FOLDERCHANGE);
}

void FileDialogFrame::ChangeSelection(const std::vector<CString>& names)
{
    // The comparison depends on order, so the same files listed in another order count as a
    // change. An empty list is a valid new selection.
    if (names == m_names)
        return;
    m_names = names;
    Notify(CDN_SELCHANGE);
}

void FileDialogFrame::ChangeFilter(int index)
{
    if (index == m_filterIndex)
        return;
    m_filterIndex = index;
    // The index is zero-based here and one-based in nFilterIndex: 0 is stored as 1. It is written
    // before the notification because handlers receive a pointer to m_ofn.
    m_owner.m_ofn.nFilterIndex = static_cast<DWORD>(index + 1);
    Notify(CDN_TYPECHANGE);
}

// The one way to an accepted answer, used by the widget, by Ask() and by OnOK(). False leaves the
// window open unless a handler ended it; true means m_chosen is set and the dialog is ending with
// IDOK.
bool FileDialogFrame::Confirm(const std::vector<CString>& paths, bool fromView)
{
    CommonDialogAnswer answer;
    answer.ok = TRUE;
    answer.paths = paths;
    answer.filterIndex = m_filterIndex;
    std::optional<std::vector<CString>> resolved = m_owner.Resolve(m_request, answer);
    if (!resolved)
        return false;
    const CString folder = FolderOf(resolved->front());
    // A single path that is itself a folder becomes the folder shown, and the next test then keeps
    // the dialog open. Otherwise the first path's folder is taken.
    ChangeFolder(resolved->size() == 1 && FolderExists(resolved->front()) ? resolved->front() : folder);
    if (resolved->size() == 1 && FolderExists(resolved->front()))
        return false;
    std::vector<CString> names;
    // Names are kept relative to the first path's folder, and paths from elsewhere stay whole.
    // /a/x.txt and /b/y.txt become x.txt and /b/y.txt, a mix that Chosen() can turn back into full
    // paths.
    for (const CString& path : *resolved)
        names.push_back(FolderOf(path) == folder ? NameOf(path) : path);
    // With fromView false, as for a name typed while the view has no selection, the names are
    // stored without CDN_SELCHANGE. Either way they are in place before CDN_FILEOK, so a handler
    // asking for the path gets the one being confirmed.
    if (fromView)
        ChangeSelection(names);
    else
        m_names = names;
    m_request.folder = folder;
    m_request.fileName = names.size() == 1 ? names.front() : CString();
    // Accept() comes first, so CDN_FILEOK is not sent for an answer it refuses. After a refusal
    // here the request keeps the new folder and name, and a later Ask() passes them on.
    if (!m_owner.Accept(m_request, *resolved) || Notify(CDN_FILEOK) != 0)
        return false;
    m_chosen = std::move(*resolved);
    EndDialog(IDOK);
    return true;
}

void FileDialogFrame::Ask()
{
    // The count covers the whole life of the frame and is not reset by a successful step. With a
    // limit of 16, counts 1 to 16 go on and 17 cancels.
    if (++m_attempts > kMaxAttempts) {
        EndDialog(IDCANCEL);
        return;
    }
    bool interactive = false;
    // The fallback answers nothing; it just records that the user is to choose in the embedded
    // widget. Without the flag its empty answer would reach the test below and cancel the dialog.
    const CommonDialogAnswer answer = CommonDialogHost::Ask(m_request, [&] {
        interactive = true;
        return CommonDialogAnswer{};
    });
    // The panel may have ended the dialog meanwhile.
    if (!ContinueModal() || !::IsWindow(m_hWnd))
        return;
    if (interactive)
        return;
    if (!answer.ok || answer.paths.empty()) {
        EndDialog(IDCANCEL);
        return;
    }
    // Runs before Confirm(), which copies m_filterIndex into its answer. With three filters an
    // index of 5 becomes 2; with none, the inner max turns the upper bound of -1 into 0, keeping
    // clamp's range valid.
    ChangeFilter(std::clamp<int>(answer.filterIndex, 0, std::max<int>(0, static_cast<int>(m_request.filters.size()) - 1)));
    // A refused answer is asked for again through a posted message, not a nested call, so pending
    // messages are handled in between. ContinueModal() is tested because a handler called by
    // Confirm() may have ended the dialog.
    if (!Confirm(answer.paths) && ContinueModal())
        PostMessage(kAskMessage);
}

// Sets the widget's folder, filter and file first and connects its signals afterwards, so the
// starting state is not reported as changes. Without a host widget m_widget stays unset, and other
// methods test for that.
void FileDialogFrame::ShowStandardControls()
{
    QWidget* host = GetHostWidget(m_hWnd);
    if (host == nullptr)
        return;
    auto* dialog = new EmbeddedFileDialog(host, *this);
    m_widget = dialog;
    // QFileDialog is a top-level window by default; plain widget flags make it a child drawn
    // inside the host.
    dialog->setWindowFlags(Qt::Widget);
    // Qt's own widget dialog is required here: a native one would have none of the child objects
    // that findChild looks up for the list, the model and the controls to hide.
    dialog->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite |
                       QFileDialog::HideNameFilterDetails);
    const bool open = m_request.kind == CommonDialogRequest::FileOpen;
    dialog->setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog->setFileMode(open && (m_request.flags & OFN_ALLOWMULTISELECT) != 0 ? QFileDialog::ExistingFiles
                        : open && (m_request.flags & OFN_FILEMUSTEXIST) != 0 ? QFileDialog::ExistingFile
                                                                              : QFileDialog::AnyFile);
    dialog->setDirectory(ToQString(m_folder));
    QStringList names;
    // Turns each filter into Qt's form: the name Text with patterns *.txt;*.md becomes "Text
    // (*.txt *.md)". The pattern *.* becomes *, since Qt would otherwise match just names
    // containing a dot.
    for (const auto& [name, patterns] : m_request.filters) {
        QStringList list;
        for (const QString& pattern : ToQString(patterns).split(u';', Qt::SkipEmptyParts))
            list.push_back(pattern.trimmed() == QLatin1String("*.*") ? QStringLiteral("*") : pattern.trimmed());
        names.push_back(ToQString(name) + QStringLiteral(" (") + list.join(u' ') + u')');
    }
    if (!names.isEmpty()) {
        dialog->setNameFilters(names);
        dialog->selectNameFilter(names[std::clamp<qsizetype>(m_filterIndex, 0, names.size() - 1)]);
    }
    if (!m_names.empty())
        dialog->selectFile(ToQString(m_names.front()));
    QObject::connect(dialog, &QFileDialog::directoryEntered, dialog,
                     [this](const QString& folder) { ChangeFolder(FromQString(folder)); });
    // Entering a folder by its typed name, or by any way Qt's dialog does not announce, changes
    // the folder the model shows.
    if (auto* model = dialog->findChild<QFileSystemModel*>(); model != nullptr)
        QObject::connect(model, &QFileSystemModel::rootPathChanged, dialog,
                         [this](const QString& folder) { ChangeFolder(FromQString(folder)); });
    // The view's whole selection, folders included: Ctrl+A or a rubber band changes it without
    // moving the current item, and an emptied selection is a change too.
    // The name box keeps its text when the selection empties, so an empty selection is told as
    // no names rather than as what selectedFiles() would read from the box.
    auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    QItemSelectionModel* selection = view != nullptr ? view->selectionModel() : nullptr;
    const auto tellSelection = [this, dialog, selection] {
        // Names are relative to the folder shown, which a program's setDirectory changes untold.
        ChangeFolder(FromQString(dialog->directory().absolutePath()));
        // Stays empty when the view has a selection model but nothing selected, which
        // ChangeSelection() reports as a cleared selection. Without a selection model,
        // selectedFiles() is the one source left.
        std::vector<CString> chosen;
        if (selection == nullptr || selection->hasSelection())
            for (const QString& file : dialog->selectedFiles())
                chosen.push_back(NameOf(FromQString(file)));
        ChangeSelection(chosen);
    };
    QObject::connect(dialog, &QFileDialog::currentChanged, dialog, tellSelection);
    if (selection != nullptr)
        QObject::connect(selection, &QItemSelectionModel::selectionChanged, dialog, tellSelection);
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog,
                     [this, names](const QString& filter) {
                         // The position in the list is the filter's index in the request. A text
                         // not found gives -1, raised to 0, and two filters with identical text
                         // both give the first one's index.
                         ChangeFilter(std::max<int>(0, static_cast<int>(names.indexOf(filter))));
                     });
    dialog->setGeometry(m_standardArea.left, m_standardArea.top, m_standardArea.right - m_standardArea.left,
                        m_standardArea.bottom - m_standardArea.top);
    CommonDialogHost::FitDetailColumns(*dialog);
    for (int id : m_hidden)
        if (const char* name = WidgetName(id))
            if (auto* widget = dialog->findChild<QWidget*>(QLatin1String(name)))
                widget->hide();
    dialog->show();
    dialog->raise();
}

void FileDialogFrame::OnOK()
{
    // Before acceptance these are the current names joined to the folder. With none there is
    // nothing to confirm and the window stays; on success Confirm() has already ended the dialog.
    std::vector<CString> paths = Chosen();
    if (paths.empty() || !Confirm(paths))
        return;
}

void FileDialogFrame::OnCancel()
{
    EndDialog(IDCANCEL);
}

// Returns the length needed, terminator included, whether or not it copied, so a caller can ask
// with a null buffer first. There is no partial copy: a.txt needs 6, and a size of 5 leaves the
// buffer untouched and returns 6.
LRESULT FileDialogFrame::CopyText(const CString& text, WPARAM size, LPARAM buffer) const
{
    const auto needed = static_cast<LRESULT>(text.GetLength()) + 1;
    auto* out = reinterpret_cast<LPTSTR>(buffer);
    if (out == nullptr || static_cast<LRESULT>(size) < needed)
        return needed;
    std::copy_n(text.GetString(), text.GetLength(), out);
    out[text.GetLength()] = 0;
    return needed;
}

void FileDialogFrame::SetControlText(int id, const CString& text)
{
    // Handled before the widget test, so a name set while there is no widget is still remembered
    // in m_names.
    if (id == edt1) {
        // The file name box holds one name, or several in quotes.
        std::vector<CString> names;
        const std::u16string_view all(text.GetString(), static_cast<size_t>(text.GetLength()));
        // Text without quotes is one name even when it contains spaces; an empty text clears the
        // names.
        if (all.find(u'"') == std::u16string_view::npos) {
            if (!text.IsEmpty())
                names.push_back(text);
        } else {
            // Steps from one quoted pair to the next. In "a.txt" "b.txt" the first pair is at 0
            // and 6, the search goes on from 7, and the second is at 8 and 14. Empty pairs are
            // skipped, and an unclosed quote ends the reading with the names found so far.
            for (size_t at = all.find(u'"'); at != std::u16string_view::npos; at = all.find(u'"', at)) {
                const size_t end = all.find(u'"', at + 1);
                if (end == std::u16string_view::npos)
                    break;
                if (end > at + 1)
                    names.emplace_back(std::u16string(all.substr(at + 1, end - at - 1)));
                at = end + 1;
            }
        }
        m_names = std::move(names);
        if (m_widget != nullptr && !m_names.empty())
            m_widget->selectFile(ToQString(m_names.front()));
        return;
    }
    // Labels are not stored, so unlike the file name they take effect only once the widget exists.
    if (m_widget == nullptr)
        return;
    const QString label = ToQString(text);
    switch (id) {
    case stc3: m_widget->setLabelText(QFileDialog::FileName, label); break;
    case stc2: m_widget->setLabelText(QFileDialog::FileType, label); break;
    case IDOK: m_widget->setLabelText(QFileDialog::Accept, label); break;
    case IDCANCEL: m_widget->setLabelText(QFileDialog::Reject, label); break;
    default: break;
    }
}

void FileDialogFrame::HideControl(int id)
{
    // Remembered even without a widget: a hook may hide controls during WM_INITDIALOG, and
    // ShowStandardControls() applies the set when it builds the widget.
    m_hidden.insert(id);
    if (m_widget != nullptr)
        if (const char* name = WidgetName(id))
            if (auto* widget = m_widget->findChild<QWidget*>(QLatin1String(name)))
                widget->hide();
}

LRESULT FileDialogFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kAskMessage: Ask(); return 0;
    // Grow() takes differences, so a client area of 700 by 500 with content of 660 by 460 gives 40
    // and 40. Minimizing is left out because its zero size would shrink the room to the minimum.
    case WM_SIZE:
        // The user resizing the window resizes the dialog's room; the panel follows.
        if (m_placed && wParam != SIZE_MINIMIZED)
            Grow(LOWORD(lParam) - m_content.cx, HIWORD(lParam) - m_content.cy);
        return CDialog::WindowProc(message, wParam, lParam);
    case CDM_GETSPEC: return CopyText(NameBoxText(), wParam, lParam);
    case CDM_GETFILEPATH: return CopyText(FilePath(), wParam, lParam);
    case CDM_GETFOLDERPATH: return CopyText(m_folder, wParam, lParam);
    case CDM_SETCONTROLTEXT:
        SetControlText(static_cast<int>(wParam), lParam != 0 ? CString(reinterpret_cast<LPCTSTR>(lParam)) : CString());
        return 0;
    case CDM_HIDECONTROL: HideControl(static_cast<int>(wParam)); return 0;
    case CDM_SETDEFEXT:
        // Kept in the request, which Confirm() hands to Resolve(), so the new extension is there
        // for the next confirmation.
        m_request.defaultExt = lParam != 0 ? CString(reinterpret_cast<LPCTSTR>(lParam)) : CString();
        return 0;
    default: return CDialog::WindowProc(message, wParam, lParam);
    }
}

// ---- CFileDialog's side ----

INT_PTR CFileDialog::DoModalWithTemplate(CommonDialogRequest& request)
{
    DialogText::Template panel;
    if (!LoadDialogTemplate(m_ofn.hInstance, m_ofn.lpTemplateName, panel)) {
        CommonDialogHost::SetError(CDERR_DIALOGFAILURE);
        return IDCANCEL;
    }
    // Clears any earlier error before the window runs; OnInitDialog() may still set one if the
    // panel cannot be created.
    CommonDialogHost::SetError(0);
    // Making the panel gives it the dialog's window as parent; the owner is wanted again later.
    CWnd* owner = m_pParentWnd;
    FileDialogFrame frame(*this, request, std::move(panel));
    const INT_PTR result = frame.Run();
    m_pParentWnd = owner;
    // A result stored in m_ended takes precedence over the frame's own, and Finish() is then not
    // run.
    if (m_ended)
        return *m_ended;
    // DoModal() returns -1 when the window could not be made, which the caller sees as a cancel.
    // Other results pass through unchanged.
    if (result != IDOK)
        return result == -1 ? IDCANCEL : result;
    const std::vector<CString> paths = frame.Chosen();
    if (paths.empty())
        return IDOK;
    return Finish(paths);
}

// The panel is a child within the frame, so ending it alone would leave the window running. The
// command goes to the frame, whose OnOK() confirms the current names.
void CFileDialog::OnOK()
{
    if (m_frame != nullptr)
        m_frame->SendMessage(WM_COMMAND, IDOK);
}

void CFileDialog::OnCancel()
{
    if (m_frame != nullptr)
        m_frame->SendMessage(WM_COMMAND, IDCANCEL);
}

BOOL CFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // The panel's own controls send WM_NOTIFY too, and their codes must reach the base class; only
    // messages from the frame's window are taken as file dialog notifications.
    if (header == nullptr || m_frame == nullptr || header->hwndFrom != m_frame->m_hWnd)
        return CDialog::OnNotify(wParam, lParam, pResult);
    *pResult = 0;
    switch (header->code) {
    case CDN_INITDONE: OnInitDone(); return TRUE;
    case CDN_SELCHANGE: OnFileNameChange(); return TRUE;
    case CDN_FOLDERCHANGE: OnFolderChange(); return TRUE;
    case CDN_TYPECHANGE: OnTypeChange(); return TRUE;
    // The one notification whose result counts: a nonzero value from OnFileNameOK() makes
    // Confirm() return false and keeps the dialog open.
    case CDN_FILEOK: *pResult = OnFileNameOK(); return TRUE;
    default: return CDialog::OnNotify(wParam, lParam, pResult);
    }
}
