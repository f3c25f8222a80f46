/*
 * Runs the dialog that picks a tag's icon from nothing, the gallery, a picture file or an album
 * item, and turns the picture and its crop square into a small icon. Choosing a source leads
 * through SelectSource to ShowSourcePreview and StartLoad; the picture arrives later in
 * OnImageLoaded, which fills the editor and calls RebuildIcon. m_source, m_cropRect and
 * m_iconBitmap carry the choice, and GetResult reads them once the modal loop has ended. On OK the
 * dialog either commits an undoable session itself or leaves the result to the chooser at the end.
 */
#include "src/dialogs/AlbumItemTagIconDlg.h"

#include <algorithm>
#include <cmath>

#include "outside/2d/O2DDblRect.h"
#include "platform/core/FileSystem.h"
#include "platform/gdi/DC.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/controls/ThemeBtn.h"
#include "src/controls/WindowPlacementValue.h"
#include "src/dialogs/AlbumHelpTopic.h"
#include "src/dialogs/HDImportDlg.h"
#include "src/dialogs/ImportDialogs.h"
#include "src/dialogs/TagIconBitmapWnd.h"
#include "src/document/Cmd.h"
#include "src/document/CmdItemLock.h"
#include "src/document/LumivaultDoc.h"
#include "src/imaging/AsyncImageLoader.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/BitmapRect.h"
#include "src/imaging/DblQuad.h"
#include "src/imaging/TransformBlit.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/TagIconCommands.h"

namespace {

// Held as a raw pointer. While it is null, the Album source finds no items and cannot be selected.
TagIconAlbumCollector* g_albumCollector = nullptr;

// The controls whose start rectangles the layout works from.
constexpr UINT RecordedControls[] = {
    IDC_TAG_ICON_SOURCE_GROUP, IDC_TAG_ICON_DELETE,     IDC_TAG_ICON_BROWSE,         IDC_TAG_ICON_NEXT,
    IDC_TAG_ICON_PREV,         IDC_TAG_ICON_ALBUM_POSITION, IDC_TAG_ICON_FILE_NAME,  IDC_TAG_ICON_GALLERY_PLACE,
    IDC_TAG_ICON_PREVIEW_GROUP, IDOK,                   IDCANCEL,                    IDC_TAG_ICON_HELP,
    IDC_TAG_ICON_PREVIEW_PLACE, IDC_TAG_ICON_ZOOM_PLACE, IDC_TAG_ICON_CROP_PLACE,    IDC_TAG_ICON_AUTO_CROP_PLACE,
    IDC_TAG_ICON_EDITOR_PLACE,  AlbumItemTagIconDlg::ZoomBarId, AlbumItemTagIconDlg::AutoCropBarId,
    AlbumItemTagIconDlg::CropBarId, AlbumItemTagIconDlg::EditorId, AlbumItemTagIconDlg::IconPreviewId,
};

// The tool buttons: the place, the bar, the command and its picture.
struct ToolButton {
    // The control whose rectangle gives the bar its position when CreateEditorWindows builds it.
    UINT place;
    // Child window id of the bar. LayoutControls moves the bar by this id, since the place control
    // itself stays where it was.
    UINT bar;
    // The command the button sends; the message map ties it to OnZoomTool, OnCropTool or AutoCrop.
    UINT command;
    // Resource id of the button's PNG picture.
    UINT image;
};
// The order matters: the index here is also the index in m_toolBars, and UpdateToolButtons takes 0
// for zoom and 1 for crop when it marks the current tool. Index 2 is an action rather than a mode,
// so it is not shown as checked.
constexpr ToolButton ToolButtons[] = {
    {IDC_TAG_ICON_ZOOM_PLACE, AlbumItemTagIconDlg::ZoomBarId, ID_TAG_ICON_ZOOM_TOOL, IDB_TAG_ICON_ZOOM_TOOL},
    {IDC_TAG_ICON_CROP_PLACE, AlbumItemTagIconDlg::CropBarId, ID_TAG_ICON_CROP_TOOL, IDB_TAG_ICON_CROP_TOOL},
    {IDC_TAG_ICON_AUTO_CROP_PLACE, AlbumItemTagIconDlg::AutoCropBarId, ID_TAG_ICON_AUTO_CROP, IDB_TAG_ICON_AUTO_CROP},
};

// The windows the dialog's background leaves alone, since they paint all of themselves.
constexpr UINT UnerasedWindows[] = {
    AlbumItemTagIconDlg::GalleryId,  AlbumItemTagIconDlg::EditorId,  AlbumItemTagIconDlg::IconPreviewId,
    AlbumItemTagIconDlg::ZoomBarId,  AlbumItemTagIconDlg::CropBarId, AlbumItemTagIconDlg::AutoCropBarId,
};

// BrowseForPicture turns down a file whose kind is none of these, even if it could be read.
BOOL IsUsableKind(DWORD kind)
{
    return kind == AlbumItemKind::Photo || kind == AlbumItemKind::Video || kind == AlbumItemKind::Project;
}

CString FileNameOf(const CString& path)
{
    // ReverseFind gives -1 when there is no separator, so Mid(0) returns the whole string. With
    // "photos/cat.jpg" the slash is at 6 and Mid(7) gives "cat.jpg". Taking the larger position
    // handles paths that mix both separators.
    const int slash = std::max(path.ReverseFind(u'/'), path.ReverseFind(u'\\'));
    return path.Mid(slash + 1);
}

// Asks for the header only, so the size is known before the picture itself is loaded. An empty
// path or a refused file gives 0 by 0, which the crop functions below turn into an empty
// rectangle.
CSize HeaderSize(const CString& path)
{
    AlbumItemStatus status;
    if (path.IsEmpty() || status.SetFile(nullptr, path, nullptr, TRUE, TRUE, AlbumItemStatus::SetFileHeader) ==
                              AlbumItemStatus::SetFileRefused)
        return CSize(0, 0);
    return status.GetPixelSize();
}

} // namespace

CRect TagIconDefaultCrop(const CSize& pictureSize)
{
    // A size with no area would leave nothing to fit into. The empty rectangle tells callers that
    // there is no proposal.
    if (pictureSize.cx <= 0 || pictureSize.cy <= 0)
        return CRect(0, 0, 0, 0);
    // The first rectangle contributes the icon's proportions and the second the room available, so
    // the proposed crop is measured in picture pixels.
    return FitRectInRect(CRect(0, 0, AlbumItemTagIconDlg::TagIconSize, AlbumItemTagIconDlg::TagIconSize),
                         CRect(CPoint(0, 0), pictureSize), TRUE);
}

CRect TagIconDefaultCrop(const CString& path)
{
    return TagIconDefaultCrop(HeaderSize(path));
}

// Size of the picture after the transform, for callers that need coordinates in the turned
// picture: a quarter turn makes 640 by 480 into 480 by 640. Only the size is returned, so where
// the transform moves the rectangle does not matter.
CSize TransformedPictureSize(const CSize& size, const O2DLtBase& transform)
{
    if (size.cx <= 0 || size.cy <= 0)
        return CSize(0, 0);
    return transform.ApplyTo(CRect(CPoint(0, 0), size)).Size();
}

void SetTagIconAlbumCollector(TagIconAlbumCollector* collector)
{
    // Replaces the previous collector without releasing it. The object must stay alive while it is
    // installed, because InitSource calls it through this pointer.
    g_albumCollector = collector;
}

// Returns the cached icon for the same path, transform and crop, or builds one from the bitmap.
// isNew tells the caller that the icon is not in the cache yet and has to be attached there. Null
// means that there was no match and no icon could be made.
Kernel::CPtr<AlbumItemTagIcon> FindOrMakeTagIcon(LtUserMemBitmap* bitmap, const CString& path,
                                                 const O2DLtGeneral& transform, const CRect& rect, BOOL& isNew)
{
    isNew = FALSE;
    // The lookup comes before the bitmap check, so an icon already in the cache is found even when
    // the picture was not loaded. It also keeps the same choice from producing a second icon.
    if (AlbumItemTagIconCache* cache = GetAlbumTagIconCache())
        if (Kernel::CPtr<AlbumItemTagIcon> found = cache->FindBySource(path, transform, &rect))
            return found;
    if (bitmap == nullptr)
        return nullptr;
    const auto png = bitmap->CreateCommonBitmap();
    if (!png)
        return nullptr;
    CByteArray bytes;
    bytes.SetSize(static_cast<INT_PTR>(png->size()));
    std::copy(png->begin(), png->end(), bytes.GetData());
    Kernel::CPtr<AlbumItemTagIcon> icon(new AlbumItemTagIcon);
    if (!icon->InitFromPicture(bytes, path, transform, rect))
        return nullptr;
    // Set after the last step that can fail, so a null return leaves isNew FALSE.
    isNew = TRUE;
    return icon;
}

BEGIN_MESSAGE_MAP(AlbumItemTagIconDlg, OUIDialog)
ON_BN_CLICKED(IDC_TAG_ICON_HELP, OnHelp)
ON_BN_CLICKED(IDC_TAG_ICON_NONE, OnNone)
ON_BN_CLICKED(IDC_TAG_ICON_GALLERY, OnGallery)
ON_BN_CLICKED(IDC_TAG_ICON_FILE, OnFile)
ON_BN_CLICKED(IDC_TAG_ICON_ALBUM, OnAlbum)
ON_BN_CLICKED(IDC_TAG_ICON_BROWSE, BrowseButton)
ON_BN_CLICKED(IDC_TAG_ICON_PREV, OnPrev)
ON_BN_CLICKED(IDC_TAG_ICON_NEXT, OnNext)
ON_COMMAND(ID_TAG_ICON_ZOOM_TOOL, OnZoomTool)
ON_COMMAND(ID_TAG_ICON_CROP_TOOL, OnCropTool)
ON_COMMAND(ID_TAG_ICON_AUTO_CROP, AutoCrop)
ON_BN_CLICKED(IDC_TAG_ICON_DELETE, DeleteIcon)
ON_NOTIFY(OUISwatchWnd::SwatchSelChange, AlbumItemTagIconDlg::GalleryId, OnGallerySelChange)
ON_WM_GETMINMAXINFO()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_ASYNCIMAGELOADED, OnImageLoaded)
END_MESSAGE_MAP()

AlbumItemTagIconDlg::AlbumItemTagIconDlg(AlbumItemTagIcon* icon, BOOL resultOnly, CWnd* parent)
    : OUIDialog(IDD, parent)
{
    // Both constructors go through Construct, so the crop and the placeholder pictures are ready
    // before a source is chosen.
    Construct();
    m_startIcon = icon;
    m_resultOnly = resultOnly ? 1 : 0;
}

AlbumItemTagIconDlg::AlbumItemTagIconDlg(AlbumItemTag* tag, CWnd* parent) : OUIDialog(IDD, parent)
{
    Construct();
    m_tag = tag;
}

AlbumItemTagIconDlg::~AlbumItemTagIconDlg()
{
    // Covers a dialog destroyed without DoModal having finished; after a normal run everything is
    // already null and this does nothing.
    EndModal();
}

void AlbumItemTagIconDlg::Construct()
{
    m_cropRect.SetRectEmpty();
    LoadPlaceholder();
}

void AlbumItemTagIconDlg::LoadPlaceholder()
{
    ImageLoader loader;
    loader.SetResource(IDB_PLACEHOLDER_PREPARING, u"PNG").SetUseResource(TRUE);
    LtUserMemBitmapArray loaded;
    // On failure both placeholders stay null, and StartLoad then shows an empty editor and preview
    // while it waits.
    if (!loader.Load(loaded) || loaded.IsEmpty() || !loaded[0])
        return;
    m_placeholderPicture = loaded[0];
    m_placeholderIcon = MakeIconBitmap(m_placeholderPicture.GetPtr(), CRect(0, 0, 0, 0));
}

INT_PTR AlbumItemTagIconDlg::DoModal()
{
    const INT_PTR result = OUIDialog::DoModal();
    // The read locks and path changes are undone before CommitIcon pushes its own step on the
    // album's stacks. GetResult still works afterwards, because the source, crop, icon bitmap,
    // gallery icon and item list are not cleared here.
    EndModal();
    // With m_resultOnly set, the caller fetches the choice through GetResult and the album stays
    // unchanged.
    if (result == IDOK && !m_resultOnly)
        CommitIcon();
    return result;
}

// What the dialog holds only while it runs: the Album source's path changes and read locks, the
// load and the two windows.
void AlbumItemTagIconDlg::EndModal()
{
    // Each pointer is nulled after its release, so a second call, such as the destructor's after
    // DoModal, finds nothing left to undo or delete.
    if (m_linkPathCommand != nullptr) {
        m_linkPathCommand->Undo();
        m_linkPathCommand->Release();
        m_linkPathCommand = nullptr;
    }
    if (m_lockCommand != nullptr) {
        m_lockCommand->Undo();
        m_lockCommand->Release();
        m_lockCommand = nullptr;
    }
    m_loader.reset();
    delete m_editor;
    m_editor = nullptr;
    delete m_iconPreview;
    m_iconPreview = nullptr;
    for (auto& bar : m_toolBars)
        bar.reset();
}

BOOL AlbumItemTagIconDlg::OnInitDialog()
{
    BOOL result = FALSE;
    {
        ResourceHandleScope scope;
        result = OUIDialog::OnInitDialog();
    }
    // The order from here on matters: child windows first, then the sources that fill them, then
    // the recorded rectangles, and last the restored placement, which may resize the dialog.
    SetProgramIcon(*this);
    CreateEditorWindows();
    for (int kind = TagIconSourceGallery; kind <= TagIconSourceAlbum; ++kind) {
        // The gallery is filled at once because it may have to show the tag's present icon. The
        // album source is not: its items are collected and locked when the user first selects it.
        if (kind == TagIconSourceGallery) {
            CRect place = ChildRect(IDC_TAG_ICON_GALLERY_PLACE);
            place.DeflateRect(2, 2);
            m_gallery.Create(this, place, GalleryId);
            InitSource(kind);
            // Delete follows its rule from the start, not only after the first gallery click.
            UpdateSourceControls(kind);
        } else if (kind == TagIconSourceAlbum) {
            UpdateSourceControls(kind);
        }
        UpdateSourceTexts(kind);
    }
    // Taken before the saved placement is restored, so that the layout measures growth from the
    // size in the dialog template and not from the restored one.
    GetWindowRect(&m_startWindowRect);
    GetClientRect(&m_startClientRect);
    RecordControlRects();
    // Opens on the gallery when there is an icon to begin with, whether it was passed in or
    // belongs to the tag, and on no icon otherwise.
    const BOOL hasIcon = m_startIcon || (m_tag != nullptr && m_tag->GetIcon());
    SelectSource(hasIcon ? TagIconSourceGallery : TagIconSourceNone);
    RestoreWindowPlacementValue(m_hWnd, LoadResString(IDS_TAG_ICON_DLG));
    // Brings the controls in line with the final size even if restoring the placement caused no
    // resize.
    LayoutControls();
    return result;
}

void AlbumItemTagIconDlg::CreateEditorWindows()
{
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER;
    m_editor = new TagIconBitmapWnd;
    m_editor->Create(AfxRegisterWndClass(0), u"", style, ChildRect(IDC_TAG_ICON_EDITOR_PLACE), this, EditorId);
    m_editor->SetMaxFilterSize(EditorFilterSize);
    // The tools add themselves to the editor, which deletes them.
    new TagIconZoomTool(this, m_editor);
    new TagIconSelTool(this, m_editor);

    const CRect place = ChildRect(IDC_TAG_ICON_PREVIEW_PLACE);
    // The window has a border, so its outer size adds one border width on each side. That leaves a
    // client area of exactly TagIconSize and shows the icon unscaled.
    const CSize size(TagIconSize + 2 * GetSystemMetrics(SM_CXBORDER), TagIconSize + 2 * GetSystemMetrics(SM_CYBORDER));
    const CPoint centre = place.CenterPoint();
    const CRect previewRect(CPoint(centre.x - size.cx / 2, centre.y - size.cy / 2), size);
    m_iconPreview = new BitmapWnd;
    m_iconPreview->Create(AfxRegisterWndClass(0), u"", style, previewRect, this, IconPreviewId);
    m_iconPreview->SetMaxFilterSize(EditorFilterSize);

    for (std::size_t i = 0; i < std::size(ToolButtons); ++i) {
        const ToolButton& entry = ToolButtons[i];
        const CRect rect = ChildRect(entry.place);
        auto bar = std::make_unique<ThemeBtnBarWnd>();
        bar->Create(AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, rect, this, entry.bar);
        bar->SetPlainBackground(TRUE);
        bar->OpenTheme();
        auto* button = new ThemeBtn;
        button->Create(bar.get(), entry.command, entry.image, u"PNG");
        // The centre is in the bar's own coordinates, which is why half the width and height is
        // used without the place's offset.
        button->SetCentre(CPoint(rect.Width() / 2, rect.Height() / 2));
        bar->AddButton(button);
        m_toolBars[i] = std::move(bar);
    }
    // No tool is usable until a picture has loaded. This must follow the loop, since it also sets
    // the state of the buttons just created.
    SelectTool(0);
}

// A source counts as initialised once InitSource has been entered, even if it found nothing, so a
// failed album collection is not tried again in this dialog.
BOOL AlbumItemTagIconDlg::IsInitialised(int kind) const
{
    for (INT_PTR i = 0; i < m_initialisedSources.GetSize(); ++i)
        if (m_initialisedSources[i] == kind)
            return TRUE;
    return FALSE;
}

void AlbumItemTagIconDlg::SelectSourceUnlessCurrent(int kind)
{
    if (m_source != kind)
        SelectSource(kind);
}

// Prepares the source on first use, checks that it has something to offer, and only then makes it
// current. When File or Album has nothing, m_source keeps its old value and the radio buttons are
// set back to it.
void AlbumItemTagIconDlg::SelectSource(int kind)
{
    if (!IsInitialised(kind)) {
        InitSource(kind);
        UpdateSourceControls(kind);
        UpdateSourceTexts(kind);
    }
    switch (kind) {
    case TagIconSourceNone: SelectTool(0); break;
    case TagIconSourceFile:
        // Asks for a file if none was chosen yet or the chosen one has since disappeared. A
        // cancelled browse leaves the previous source in force.
        if (m_filePath.IsEmpty() || !PathFileExists(m_filePath)) {
            if (!BrowseForPicture()) {
                UpdateSourceControls(m_source);
                UpdateSourceRadios();
                return;
            }
            UpdateSourceTexts(TagIconSourceFile);
        }
        break;
    case TagIconSourceAlbum:
        if (m_albumItems.IsEmpty()) {
            UpdateSourceRadios();
            UpdateSourceControls(m_source);
            return;
        }
        break;
    default: break;
    }
    // Must precede the two calls below, as both read m_source to decide what to check and what to
    // load.
    m_source = kind;
    UpdateSourceRadios();
    ShowSourcePreview();
}

// Fills one source the first time it is needed: the gallery with the cache's icons, the album with
// items locked for reading. A File source needs no preparation beyond being marked.
void AlbumItemTagIconDlg::InitSource(int kind)
{
    m_initialisedSources.Add(kind);
    if (kind == TagIconSourceGallery) {
        Kernel::CPtr<AlbumItemTagIcon> proposed = m_startIcon;
        if (!proposed && m_tag != nullptr)
            proposed = m_tag->GetIcon();
        AlbumItemTagIconCache* cache = GetAlbumTagIconCache();
        int found = -1;
        if (cache != nullptr && m_gallery.GetSafeHwnd() != nullptr) {
            // Adds one cell and remembers its index if it shows the proposed icon. GUIDs are
            // compared, so a different object for the same icon still matches. Built-in icons are
            // added first and the album's own after them.
            auto add = [&](const Kernel::CPtr<AlbumItemTagIcon>& icon) {
                if (!icon)
                    return;
                const int index = m_gallery.AddCell(-1, new AlbumItemTagIconListBoxItem(icon));
                if (proposed && icon->GetGuid() == proposed->GetGuid())
                    found = index;
            };
            for (int i = 0; i < cache->GetBuiltInIconCount(); ++i)
                add(cache->GetBuiltInIcon(i));
            for (int i = 0; i < cache->GetIconCount(); ++i)
                add(cache->GetIcon(i));
        }
        if (found >= 0) {
            // Selecting it here is no click of the user's: the source is chosen afterwards.
            m_fillingGallery = TRUE;
            m_gallery.SelectCell(found, TRUE);
            m_gallery.AssertCellVisible(found);
            m_fillingGallery = FALSE;
            // Set directly so that the result is right even if selecting the cell sent no
            // notification.
            m_galleryIcon = m_gallery.GetIcon(found);
        }
    } else if (kind == TagIconSourceAlbum) {
        CPtrArray collected;
        Cmd* linkPaths = nullptr;
        // A collector may hand over a path command even when it reports failure or no items. That
        // reference is released here, and the item list stays empty, which makes SelectSource
        // refuse the album.
        if (g_albumCollector == nullptr || !g_albumCollector->Collect(collected, linkPaths) || collected.IsEmpty()) {
            if (linkPaths != nullptr)
                linkPaths->Release();
            return;
        }
        // From here the dialog owns both commands until EndModal undoes and releases them.
        m_linkPathCommand = linkPaths;
        m_lockCommand = LockItemsForRead(collected);
        m_albumItems.RemoveAll();
        // The list comes from the lock command and not from the collected array, so only items it
        // reports as locked are offered.
        if (m_lockCommand != nullptr)
            m_lockCommand->GetLockedItems(m_albumItems);
        m_albumIndex = 0;
    }
}

// True for icons the album's cache stores itself, matched by GUID. Built-in icons are not
// searched, and that is what keeps them from being deleted.
BOOL AlbumItemTagIconDlg::IsStoredIcon(const AlbumItemTagIcon* icon) const
{
    AlbumItemTagIconCache* cache = GetAlbumTagIconCache();
    if (icon == nullptr || cache == nullptr)
        return FALSE;
    for (int i = 0; i < cache->GetIconCount(); ++i)
        if (cache->GetIcon(i) && cache->GetIcon(i)->GetGuid() == icon->GetGuid())
            return TRUE;
    return FALSE;
}

void AlbumItemTagIconDlg::UpdateSourceControls(int kind)
{
    auto enable = [this](UINT id, BOOL on) {
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(on);
    };
    // Delete needs a selected cell holding one of the album's own icons; a built-in icon or an
    // empty selection disables it.
    if (kind == TagIconSourceGallery) {
        const int selected = m_gallery.GetSafeHwnd() != nullptr ? m_gallery.GetCurSel() : -1;
        enable(IDC_TAG_ICON_DELETE, selected >= 0 && IsStoredIcon(m_gallery.GetIcon(selected).GetPtr()));
    } else if (kind == TagIconSourceAlbum) {
        const INT_PTR count = m_albumItems.GetSize();
        // Before the first selection the number of items is unknown, so the radio button must stay
        // enabled or the user could not trigger the collecting. The step buttons wait for the
        // count.
        if (!IsInitialised(TagIconSourceAlbum)) {
            enable(IDC_TAG_ICON_ALBUM_POSITION, TRUE);
            enable(IDC_TAG_ICON_ALBUM, TRUE);
            enable(IDC_TAG_ICON_PREV, FALSE);
            enable(IDC_TAG_ICON_NEXT, FALSE);
        } else if (count > 0) {
            // These two limits keep the index in range, because StepAlbum adds its delta
            // unchecked. With three items, index 0 disables Previous and index 2 disables Next.
            enable(IDC_TAG_ICON_PREV, m_albumIndex > 0);
            enable(IDC_TAG_ICON_NEXT, m_albumIndex < count - 1);
            enable(IDC_TAG_ICON_ALBUM_POSITION, TRUE);
            enable(IDC_TAG_ICON_ALBUM, TRUE);
        } else {
            for (UINT id : {IDC_TAG_ICON_PREV, IDC_TAG_ICON_NEXT, IDC_TAG_ICON_ALBUM_POSITION, IDC_TAG_ICON_ALBUM})
                enable(id, FALSE);
        }
    }
}

void AlbumItemTagIconDlg::SetTextIfChanged(UINT id, const CString& text)
{
    CWnd* control = GetDlgItem(id);
    if (control == nullptr)
        return;
    CString current;
    control->GetWindowText(current);
    // Setting a text repaints the control, so an unchanged one is left alone to avoid flicker.
    if (current != text)
        control->SetWindowText(text);
}

void AlbumItemTagIconDlg::UpdateSourceTexts(int kind)
{
    if (kind == TagIconSourceFile) {
        const BOOL exists = !m_filePath.IsEmpty() && PathFileExists(m_filePath);
        SetTextIfChanged(IDC_TAG_ICON_FILE_NAME, exists ? FileNameOf(m_filePath) : LoadResString(IDS_NO_FILE));
    } else if (kind == TagIconSourceAlbum) {
        CString text;
        if (m_albumItems.IsEmpty())
            text = LoadResString(IDS_NO_ITEMS);
        else
            text.Format(LoadResString(IDS_INDEX_OF_COUNT), long(m_albumIndex + 1), long(m_albumItems.GetSize()));
        SetTextIfChanged(IDC_TAG_ICON_ALBUM_POSITION, text);
    }
}

void AlbumItemTagIconDlg::UpdateSourceRadios()
{
    struct Radio {
        UINT id;
        int kind;
    };
    const Radio radios[] = {{IDC_TAG_ICON_NONE, TagIconSourceNone},
                            {IDC_TAG_ICON_GALLERY, TagIconSourceGallery},
                            {IDC_TAG_ICON_FILE, TagIconSourceFile},
                            {IDC_TAG_ICON_ALBUM, TagIconSourceAlbum}};
    for (const Radio& radio : radios) {
        const UINT wanted = radio.kind == m_source ? BST_CHECKED : BST_UNCHECKED;
        // CheckDlgButton does not clear the other buttons of a group, so the loop unchecks them
        // itself. Comparing first spares buttons that are already right.
        if (IsDlgButtonChecked(static_cast<int>(radio.id)) != wanted)
            CheckDlgButton(static_cast<int>(radio.id), wanted);
        if (wanted == BST_CHECKED)
            if (CWnd* button = GetDlgItem(radio.id))
                button->SetFocus();
    }
}

// Succeeds only with exactly one selected path; otherwise the path parameter is left untouched.
BOOL AlbumItemTagIconDlg::RunFileDialog(CString& path)
{
    TagImportDlg dialog;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    CStringArray paths;
    if (dialog.GetSelectedPaths(paths) != 1 || paths.GetSize() != 1)
        return FALSE;
    path = paths[0];
    return TRUE;
}

void AlbumItemTagIconDlg::ReportUnusableFile(const CString& path)
{
    CString text;
    text.Format(LoadResString(IDS_TAG_ICON_UNUSABLE_FILE), path.GetString());
    ::MessageBox(m_hWnd, text, LoadResString(IDS_CHOOSE_ICON), MB_OK | MB_ICONEXCLAMATION);
}

BOOL AlbumItemTagIconDlg::AskWaitForLoad()
{
    return ::MessageBox(m_hWnd, LoadResString(IDS_WAIT_FOR_LOAD), LoadResString(IDS_CHOOSE_ICON), MB_YESNO | MB_ICONQUESTION) ==
                   IDYES
               ? TRUE
               : FALSE;
}

void AlbumItemTagIconDlg::OnHelp()
{
    ShowAlbumHelpTopic(HelpTopic);
}

BOOL AlbumItemTagIconDlg::BrowseForPicture()
{
    // Works on a local path, so a cancelled or rejected choice leaves the previously chosen file
    // in m_filePath.
    CString path;
    if (!RunFileDialog(path))
        return FALSE;
    AlbumItemStatus status;
    const DWORD flags = AlbumItemStatus::SetFileHeader | AlbumItemStatus::SetFileClassify;
    // A file the user chose and that gives no icon is named, not passed over in silence.
    if (status.SetFile(nullptr, path, nullptr, TRUE, TRUE, flags) == AlbumItemStatus::SetFileRefused ||
        !IsUsableKind(status.GetKind()) || !status.IsReadable()) {
        ReportUnusableFile(path);
        return FALSE;
    }
    m_filePath = path;
    return TRUE;
}

void AlbumItemTagIconDlg::BrowseButton()
{
    if (!BrowseForPicture())
        return;
    // m_filePath is already set here, so SelectSource finds the file and does not open a second
    // file dialog.
    if (m_source != TagIconSourceFile)
        SelectSource(TagIconSourceFile);
    UpdateSourceTexts(TagIconSourceFile);
    // Needed when File was already the current source, since SelectSource was then skipped and the
    // new picture would not be loaded.
    ShowSourcePreview();
}

void AlbumItemTagIconDlg::OnGallerySelChange(NMHDR* header, LRESULT* result)
{
    (void)header;
    if (result != nullptr)
        *result = 0;
    const int selected = m_gallery.GetCurSel();
    // Updated even while the gallery is being filled, because GetResult takes the path and
    // transform from this icon. The return below then stops the change from switching the source.
    m_galleryIcon = selected >= 0 ? m_gallery.GetIcon(selected) : Kernel::CPtr<AlbumItemTagIcon>();
    if (m_fillingGallery)
        return;
    if (m_source != TagIconSourceGallery)
        SelectSource(TagIconSourceGallery);
    ShowSourcePreview();
    // The Delete button depends on which icon is selected, so its rule is applied again after each
    // change by the user.
    UpdateSourceControls(TagIconSourceGallery);
}

void AlbumItemTagIconDlg::StepAlbum(int delta)
{
    // The step buttons are disabled at the ends of the list, which keeps the new index valid.
    // Stepping while another source is current also switches to the album.
    m_albumIndex += delta;
    if (m_source != TagIconSourceAlbum)
        SelectSource(TagIconSourceAlbum);
    UpdateSourceTexts(TagIconSourceAlbum);
    UpdateSourceControls(TagIconSourceAlbum);
    ShowSourcePreview();
}

AlbumItem* AlbumItemTagIconDlg::GetAlbumItem() const
{
    if (m_albumIndex < 0 || m_albumIndex >= m_albumItems.GetSize())
        return nullptr;
    return static_cast<AlbumItem*>(m_albumItems[m_albumIndex]);
}

void AlbumItemTagIconDlg::ClearPreviews()
{
    // Dropping the loader first means that a message still waiting from it is ignored by
    // OnImageLoaded instead of filling the cleared windows again.
    m_loader.reset();
    if (m_editor != nullptr)
        m_editor->SetBitmap(nullptr);
    if (m_iconPreview != nullptr)
        m_iconPreview->SetBitmap(nullptr);
}

void AlbumItemTagIconDlg::ShowSourcePreview()
{
    switch (m_source) {
    case TagIconSourceGallery: {
        // Requires exactly one selected cell; with none or several there is no single icon to
        // preview.
        const int selected = m_gallery.GetSafeHwnd() != nullptr && m_gallery.GetSelCount() == 1 ? m_gallery.GetCurSel() : -1;
        if (Kernel::CPtr<AlbumItemTagIcon> icon = selected >= 0 ? m_gallery.GetIcon(selected) : nullptr) {
            // Reloads the icon's source picture with its stored transform and crop, so that the
            // user can adjust the square rather than the finished small icon.
            StartLoad(icon->GetSourcePath(), icon->GetTransform(), icon->GetCrop());
            return;
        }
        break;
    }
    case TagIconSourceFile:
        if (!m_filePath.IsEmpty() && PathFileExists(m_filePath)) {
            StartLoad(m_filePath, O2DLtGeneral(), TagIconDefaultCrop(m_filePath));
            return;
        }
        break;
    case TagIconSourceAlbum:
        if (AlbumItem* item = GetAlbumItem()) {
            const CString path = item->GetStatus() != nullptr ? item->GetStatus()->GetFileName(TRUE) : CString();
            const O2DLtGeneral& transform = item->GetDisplayTransform();
            // The square is proposed in the picture as it loads: turned by the item's transform.
            StartLoad(path, transform, TagIconDefaultCrop(TransformedPictureSize(HeaderSize(path), transform)));
            return;
        }
        break;
    default: break;
    }
    // Nothing to show: no picture and, so that OK makes no icon of the last one, no icon.
    ClearPreviews();
    m_iconBitmap = nullptr;
}

void AlbumItemTagIconDlg::StartLoad(const CString& path, const O2DLtGeneral& transform, const CRect& crop)
{
    // At most one load is kept; starting another drops the one before, for instance when the user
    // steps quickly through the album.
    m_loader.reset();
    // The crop is stored now but handed to the tools only when the picture is there, in
    // OnImageLoaded. It is in the coordinates of the transformed picture, because the transform
    // goes along with the request.
    m_cropRect = crop;
    ImageLoader loader;
    // A tag icon needs a single picture, so a file with several pages is read only as far as the
    // first.
    loader.SetFileName(path).SetUseFile(TRUE).SetPageLimit(TRUE, 1);
    m_loader = std::make_unique<AsyncImageLoader>();
    m_loader->Start(m_hWnd, FALSE, 0);
    m_loader->AddRequest(1, loader, transform);
    if (m_editor != nullptr) {
        m_editor->SetBitmap(m_placeholderPicture.GetPtr());
        m_editor->ZoomToFit();
    }
    if (m_iconPreview != nullptr)
        m_iconPreview->SetBitmap(m_placeholderIcon.GetPtr());
    // Disables the tools while the placeholder is shown, so that no crop is drawn on it.
    // m_lastTool is not changed by this, and OnImageLoaded brings the user's tool back.
    SelectTool(0);
    UpdateToolButtons();
}

LRESULT AlbumItemTagIconDlg::OnImageLoaded(WPARAM, LPARAM)
{
    // No loader means that its load was dropped after the message had been posted.
    if (!m_loader)
        return 0;
    AsyncImageLoaderItems done, failed;
    // The results have to be taken before the loader is destroyed below. A failed load leaves the
    // bitmap array empty, so the editor is emptied and RebuildIcon sets the icon to null.
    m_loader->TakeResults(done, failed);
    LtUserMemBitmapArray bitmaps;
    if (!done.empty() && done.front())
        done.front()->GetBitmaps(bitmaps);
    m_loader.reset();
    if (m_editor != nullptr) {
        m_editor->SetBitmap(bitmaps.IsEmpty() ? nullptr : bitmaps[0].GetPtr());
        m_editor->ZoomToFit();
    }
    // The editor must have its picture before the crop and the tool return, and RebuildIcon comes
    // last because it reads the editor's bitmap and the crop.
    HandCropToTools();
    SelectTool(m_lastTool);
    UpdateToolButtons();
    RebuildIcon();
    return 0;
}

void AlbumItemTagIconDlg::HandCropToTools()
{
    if (m_editor == nullptr)
        return;
    // The editor holds its tools by their base class, so the crop tool is found by a cast; the
    // zoom tool needs no square.
    for (BitmapWndTool* tool : m_editor->GetTools())
        if (auto* crop = dynamic_cast<TagIconSelTool*>(tool))
            crop->SetCrop(m_cropRect);
}

// Makes the icon anew from the picture in the editor and the current crop. Without a picture the
// icon becomes null, and OK can then yield only an icon found in the cache.
void AlbumItemTagIconDlg::RebuildIcon()
{
    LtUserMemBitmapPtr picture = m_editor != nullptr ? m_editor->GetBitmap() : nullptr;
    m_iconBitmap = picture ? MakeIconBitmap(picture.GetPtr(), m_cropRect) : nullptr;
    if (m_iconPreview != nullptr)
        m_iconPreview->SetBitmap(m_iconBitmap.GetPtr());
}

LtUserMemBitmapPtr AlbumItemTagIconDlg::MakeIconBitmap(LtUserMemBitmap* source, const CRect& crop)
{
    if (source == nullptr)
        return nullptr;
    // Always 32 bits, so that a 24-bit photo is copied in opaque and the margins stay clear.
    LtUserMemBitmapPtr icon(new LtUserMemBitmap);
    if (!icon->Create(CSize(TagIconSize, TagIconSize), 32, source->GetColourOrder(), source->GetViewPerspective()))
        return nullptr;
    const CRect whole(0, 0, TagIconSize, TagIconSize);
    // Clears the bitmap to transparent first, since the blit covers only the destination and the
    // rest must not show old memory.
    FillRect32(icon.GetPtr(), &whole, 0);
    CRect clipped = crop;
    ClipRectToBitmap(source, clipped);
    // A crop with nothing left inside the picture gives a fully transparent icon, not null; null
    // is kept for a missing source or a failed allocation.
    if (clipped.IsRectEmpty() || clipped.Width() <= 0 || clipped.Height() <= 0)
        return icon;
    const CRect destination = FitRectInRect(clipped, whole, TRUE);
    if (destination.IsRectEmpty())
        return icon;
    const ShrinkFilterOptions filter(clipped, destination);
    // The blits map destination pixels back to the source.
    const double sx = static_cast<double>(clipped.Width()) / destination.Width();
    const double sy = static_cast<double>(clipped.Height()) / destination.Height();
    const O2DLtGeneral toSource(sx, 0.0, clipped.left - destination.left * sx, 0.0, sy,
                                clipped.top - destination.top * sy);
    // A 32-bit source is composited so that its transparency is respected. For depths other than
    // 32 and 24 nothing is drawn and the icon stays clear.
    if (source->GetBitsPerPixel() == 32)
        TransformComposite32(icon.GetPtr(), destination, source, toSource, filter);
    else if (source->GetBitsPerPixel() == 24)
        TransformCopy24To32(icon.GetPtr(), destination, source, toSource, filter);
    return icon;
}

// Stores the crop and shows it in the tool, but does not make the icon; the caller follows with
// RebuildIcon, as AutoCrop does.
void AlbumItemTagIconDlg::SetCropRect(const CRect& rect)
{
    m_cropRect = WidenEmptyCropRect(rect);
    HandCropToTools();
}

// Proposes the crop from the part of the picture now visible in the editor, so zooming and panning
// choose the area.
void AlbumItemTagIconDlg::AutoCrop()
{
    if (m_editor == nullptr || !m_editor->GetBitmap())
        return;
    CRect client;
    m_editor->GetClientRect(&client);
    // Takes the editor's client area back through the view transform, which gives the visible area
    // in picture coordinates. It can reach past the picture when the view is larger.
    DblQuad quad{O2DDblQuad(O2DDblRect(client))};
    quad.ApplyTransform(m_editor->GetInverseViewTransform());
    const O2DDblPoint anchor = quad.GetAnchor(0);
    O2DDblRect visible(anchor.x, anchor.y, anchor.x + quad.GetWidth(), anchor.y + quad.GetHeight());
    const CRect b = m_editor->GetBitmapRect();
    // Cuts a range to the picture but keeps at least one pixel of it when the two do not meet.
    // With bounds 0 and 100, a range of 150 to 180 becomes 99 to 100, and one of -50 to -20
    // becomes 0 to 1.
    auto clamp = [](double& low, double& high, double from, double to) {
        low = std::max(low, from);
        if (low >= to)
            low = to - 1;
        if (high <= from)
            high = from + 1;
        high = std::min(high, to);
    };
    clamp(visible.left, visible.right, b.left, b.right);
    clamp(visible.top, visible.bottom, b.top, b.bottom);
    // Rounds inward so that partly visible pixels at the edge are left out: 10.2 to 57.9 becomes
    // 11 to 57.
    const CRect inward(static_cast<int>(std::ceil(visible.left)), static_cast<int>(std::ceil(visible.top)),
                       static_cast<int>(std::floor(visible.right)), static_cast<int>(std::floor(visible.bottom)));
    SetCropRect(FitRectInRect(CRect(0, 0, TagIconSize, TagIconSize), inward, TRUE));
    RebuildIcon();
}

// Kind 1 selects the zoom tool and 2 the crop tool; another value leaves the editor without a tool
// and so disables the buttons.
void AlbumItemTagIconDlg::SelectTool(int kind)
{
    if (m_editor == nullptr)
        return;
    BitmapWndTool* chosen = nullptr;
    for (BitmapWndTool* tool : m_editor->GetTools()) {
        const bool zoom = dynamic_cast<TagIconZoomTool*>(tool) != nullptr;
        const bool crop = dynamic_cast<TagIconSelTool*>(tool) != nullptr;
        // A tool that answers to both classes counts as zoom, the same precedence that
        // UpdateToolButtons uses.
        if ((kind == 1 && zoom) || (kind == 2 && crop && !zoom)) {
            chosen = tool;
            break;
        }
    }
    m_editor->SetCurrentTool(chosen);
    UpdateToolButtons();
    // Remembers real tools only. The 0 used during a load would otherwise wipe out the choice that
    // OnImageLoaded restores.
    if (kind == 1 || kind == 2)
        m_lastTool = kind;
}

void AlbumItemTagIconDlg::UpdateToolButtons()
{
    BitmapWndTool* current = m_editor != nullptr ? m_editor->GetCurrentTool() : nullptr;
    const bool zoomCurrent = dynamic_cast<TagIconZoomTool*>(current) != nullptr;
    const bool cropCurrent = !zoomCurrent && dynamic_cast<TagIconSelTool*>(current) != nullptr;
    for (std::size_t i = 0; i < std::size(m_toolBars); ++i) {
        ThemeBtnBarWnd* bar = m_toolBars[i].get();
        ThemeBtn* button = bar != nullptr && bar->GetButtonCount() > 0 ? bar->GetButtonAt(0) : nullptr;
        if (button == nullptr)
            continue;
        // Clears just the two bits decided here, so that other state bits of the button survive.
        UINT state = button->GetState() & ~(ThemeBtn::StateDisabled | ThemeBtn::StateChecked);
        // Having no current tool stands for having no picture to work on, so Auto Crop is disabled
        // along with the two modes.
        if (current == nullptr)
            state |= ThemeBtn::StateDisabled;
        if ((i == 0 && zoomCurrent) || (i == 1 && cropCurrent))
            state |= ThemeBtn::StateChecked;
        button->SetState(state);
    }
}

void AlbumItemTagIconDlg::DeleteIcon()
{
    const int selected = m_gallery.GetSafeHwnd() != nullptr ? m_gallery.GetCurSel() : -1;
    Kernel::CPtr<AlbumItemTagIcon> icon = selected >= 0 ? m_gallery.GetIcon(selected) : nullptr;
    // Only the album's own icons leave; the program's stay whatever the button's state.
    if (!icon || !IsStoredIcon(icon.GetPtr()))
        return;
    // The icon is only noted here. CommitIcon detaches it as part of the undo step, so after
    // Cancel the album's cache still holds it.
    m_iconsToDetach.Add(icon);
    if (m_source == TagIconSourceGallery) {
        m_gallery.DeleteCell(selected);
        // Moves to the cell before the deleted one, so the gallery keeps a selection; after
        // deleting the first cell there is none.
        if (selected > 0)
            m_gallery.SelectCell(selected - 1, TRUE);
        else
            m_gallery.ClearSelection();
    }
    UpdateSourceControls(TagIconSourceGallery);
}

void AlbumItemTagIconDlg::OnOK()
{
    // Yes keeps the dialog open and the load running; No goes on with what is there.
    if (m_loader) {
        if (AskWaitForLoad())
            return;
        // The icon made so far is of the previous picture, and the new picture's square would be
        // stored with it; without it only an icon the cache already holds can be the result.
        m_loader.reset();
        m_iconBitmap = nullptr;
    }
    OUIDialog::OnOK();
}

void AlbumItemTagIconDlg::GetResult(LtUserMemBitmapPtr& bitmap, CString& path, O2DLtGeneral& transform,
                                    CRect& rect) const
{
    // A bitmap may be null here, in which case FindOrMakeTagIcon can still find the icon by path,
    // transform and crop.
    bitmap = m_iconBitmap;
    rect = m_cropRect;
    switch (m_source) {
    case TagIconSourceGallery:
        // The icon's own transform, so that an icon kept as it was is found again in the cache.
        path = m_galleryIcon ? m_galleryIcon->GetSourcePath() : CString();
        if (m_galleryIcon)
            transform = m_galleryIcon->GetTransform();
        break;
    // The transform is left as the caller passed it. A file is loaded with a default transform, so
    // callers pass a default one for the two to agree.
    case TagIconSourceFile: path = m_filePath; break;
    case TagIconSourceAlbum:
        if (const AlbumItem* item = GetAlbumItem()) {
            path = item->GetStatus() != nullptr ? item->GetStatus()->GetFileName(FALSE) : CString();
            transform = item->GetDisplayTransform();
        }
        break;
    default: break;
    }
}

// Builds one session from the choice, so that undoing it once takes back the icon, its place in
// the cache and the deletions together.
void AlbumItemTagIconDlg::CommitIcon()
{
    if (m_tag == nullptr || g_pAlbumDoc == nullptr)
        return;
    LtUserMemBitmapPtr bitmap;
    CString path;
    O2DLtGeneral transform;
    CRect rect;
    GetResult(bitmap, path, transform, rect);
    Kernel::CPtr<CmdSession> session(new CmdSession(IDS_SET_TAG_ICON));
    Kernel::CPtr<AlbumItemTagIcon> icon;
    // For the None source the icon stays null, and the command below then takes the tag's icon
    // away.
    if (m_source != TagIconSourceNone) {
        BOOL isNew = FALSE;
        icon = FindOrMakeTagIcon(bitmap.GetPtr(), path, transform, rect, isNew);
        if (!icon)
            return;
        // The icon joins the cache before the tag refers to it, and only if it is new; a found one
        // is there already.
        if (isNew)
            session->Add(new CmdItemTagIconCacheAttach(IDS_ATTACH_TAG_ICON_TO_CACHE, TRUE, icon), TRUE);
    }
    session->Add(new CmdItemTagIcon(IDS_SET_TAG_ICON, TRUE, m_tag, icon), TRUE);
    // Runs after the tag has received its new icon, so an icon the tag was using until now is
    // detached once the tag no longer refers to it.
    if (!m_iconsToDetach.IsEmpty())
        session->Add(new CmdItemTagIconCacheDetach(IDS_DETACH_TAG_ICON_FROM_CACHE, TRUE, m_iconsToDetach), TRUE);
    RunOnAlbumStacks(session.GetPtr());
}

// The child's rectangle in the dialog's client coordinates, as MoveWindow and Create expect. A
// missing child gives an empty rectangle.
CRect AlbumItemTagIconDlg::ChildRect(UINT id) const
{
    CRect rect(0, 0, 0, 0);
    if (CWnd* child = GetDlgItem(id)) {
        child->GetWindowRect(&rect);
        ScreenToClient(&rect);
    }
    return rect;
}

void AlbumItemTagIconDlg::RecordControlRects()
{
    m_controlRects.clear();
    for (UINT id : RecordedControls)
        m_controlRects.emplace_back(id, ChildRect(id));
}

void AlbumItemTagIconDlg::LayoutControls()
{
    // Size messages can arrive before OnInitDialog has recorded the rectangles; there is nothing
    // to work from then.
    if (m_controlRects.empty())
        return;
    CRect client;
    GetClientRect(&client);
    // Both client rectangles start at 0, so the difference of the right edges is the growth in
    // width. Growing from 400 to 460 gives dx 60: the groups widen by 60 and Delete moves right by
    // 60.
    const int dx = client.right - m_startClientRect.right;
    const int dy = client.bottom - m_startClientRect.bottom;
    for (const auto& [id, start] : m_controlRects) {
        // Starts from the recorded rectangle and not the present one, so repeated resizing adds up
        // no error and shrinking back restores the first layout.
        CRect rect = start;
        switch (id) {
        case IDC_TAG_ICON_SOURCE_GROUP:
        case IDC_TAG_ICON_GALLERY_PLACE:
        case IDC_TAG_ICON_FILE_NAME:
        case IDC_TAG_ICON_ALBUM_POSITION: rect.right += dx; break;
        case IDC_TAG_ICON_DELETE:
        case IDC_TAG_ICON_BROWSE:
        case IDC_TAG_ICON_NEXT:
        case IDC_TAG_ICON_PREV:
        case IconPreviewId: rect.OffsetRect(dx, 0); break;
        case IDOK:
        case IDCANCEL:
        case IDC_TAG_ICON_HELP:
        case ZoomBarId:
        case CropBarId:
        case AutoCropBarId: rect.OffsetRect(dx, dy); break;
        case IDC_TAG_ICON_PREVIEW_GROUP:
        case EditorId:
            rect.right += dx;
            rect.bottom += dy;
            break;
        // The remaining place controls were needed only when their windows were created, so they
        // stay where they are.
        default: continue;
        }
        if (CWnd* child = GetDlgItem(id))
            child->MoveWindow(&rect);
        // The gallery is not in the recorded list; it follows its place control with the same
        // inset of 2 that OnInitDialog used.
        if (id == IDC_TAG_ICON_GALLERY_PLACE && m_gallery.GetSafeHwnd() != nullptr) {
            rect.DeflateRect(2, 2);
            m_gallery.MoveWindow(&rect);
        }
    }
    Invalidate();
}

void AlbumItemTagIconDlg::OnGetMinMaxInfo(MINMAXINFO* info)
{
    OUIDialog::OnGetMinMaxInfo(info);
    // The message can come before OnInitDialog has measured the window. Later the starting size is
    // the minimum, so the layout above does not have to squeeze controls together.
    if (!m_startWindowRect.IsRectEmpty()) {
        info->ptMinTrackSize.x = m_startWindowRect.Width();
        info->ptMinTrackSize.y = m_startWindowRect.Height();
    }
}

void AlbumItemTagIconDlg::OnDestroy()
{
    // Saved while the window still exists, under the same name that OnInitDialog restores from.
    SaveWindowPlacementValue(m_hWnd, LoadResString(IDS_TAG_ICON_DLG));
    OUIDialog::OnDestroy();
}

void AlbumItemTagIconDlg::OnSize(UINT type, int cx, int cy)
{
    OUIDialog::OnSize(type, cx, cy);
    // A minimised window has no useful client size, and laying out for it would collapse the
    // controls.
    if (type != SIZE_MINIMIZED)
        LayoutControls();
}

BOOL AlbumItemTagIconDlg::OnEraseBkgnd(CDC* dc)
{
    // The exclusion changes the clip region of a device context that belongs to the caller, so it
    // is saved and restored around the erase. Leaving those windows out avoids flicker.
    const int saved = dc->SaveDC();
    ExcludeChildren(dc, UnerasedWindows);
    const BOOL result = OUIDialog::OnEraseBkgnd(dc);
    dc->RestoreDC(saved);
    return result;
}

BOOL AlbumItemTagIconDlgChooser::Choose(AlbumItemTagIcon* current, CWnd* parent, Kernel::CPtr<AlbumItemTagIcon>& chosen)
{
    // Result-only mode: the tag may not exist yet, so the dialog must not commit anything itself.
    // On Cancel the chosen parameter keeps its value.
    AlbumItemTagIconDlg dialog(current, TRUE, parent);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    chosen = TakeResult(dialog, current);
    return TRUE;
}

Kernel::CPtr<AlbumItemTagIcon> AlbumItemTagIconDlgChooser::TakeResult(const AlbumItemTagIconDlg& dialog,
                                                                      AlbumItemTagIcon* current)
{
    // Null with a TRUE return from Choose means that the user decided on no icon.
    if (dialog.GetSource() == TagIconSourceNone)
        return nullptr;
    LtUserMemBitmapPtr bitmap;
    CString path;
    O2DLtGeneral transform;
    CRect rect;
    dialog.GetResult(bitmap, path, transform, rect);
    // The gallery opens with nothing selected on an icon the album does not hold yet; OK there
    // keeps that icon rather than dropping it.
    if (dialog.GetSource() == TagIconSourceGallery && path.IsEmpty() && !bitmap)
        return current;
    // A new icon reaches the album with the tag; the cache hears of it then.
    BOOL isNew = FALSE;
    return FindOrMakeTagIcon(bitmap.GetPtr(), path, transform, rect, isNew);
}

void AlbumItemTagIconDlgEditor::Run(AlbumItemTag* tag, CWnd* parent)
{
    // DoModal commits on OK by itself, so its return value is not needed here.
    AlbumItemTagIconDlg dialog(tag, parent);
    dialog.DoModal();
}
