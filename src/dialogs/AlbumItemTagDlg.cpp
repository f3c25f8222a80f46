/*
 * Runs the dialogs that create a tag or pick one, all on one flow. OnInitDialog fills the tree of
 * possible parents, each selection updates m_parentTag, and DoModal calls the virtual Commit once
 * OK has closed the dialog with a name. The folder dialog's Commit makes the tag and attaches it
 * to its items in one session; the choosing dialog's settles on an existing tag or adds one.
 * Changes to the album go through RunOnAlbumStacks, and InstallTagDialogs makes the dialogs
 * reachable for callers elsewhere.
 */
#include "src/dialogs/AlbumItemTagDlg.h"

#include "platform/ui/Resources.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/dialogs/AlbumHelpTopic.h"
#include "src/dialogs/AlbumItemTagIconDlg.h"
#include "src/dialogs/ConfigureMetaDataTagDlg.h"
#include "src/dialogs/ImportDialogs.h"
#include "src/document/Cmd.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/fixphoto/BitmapWnd.h"
#include "src/frame/MainFrame.h"
#include "src/frame/trees/AlbumItemTagCtrlItem.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/AlbumRecordHost.h"
#include "src/tags/CmdItemTag.h"
#include "src/views/tools/FolderModeSelectTool.h"

namespace {

AlbumItemTagIconChooser g_defaultIconChooser;
// Not null at any time: setting a null chooser brings the default back, so ChooseIcon calls it
// unchecked.
AlbumItemTagIconChooser* g_iconChooser = &g_defaultIconChooser;

// The dialog's result is not needed: OK has already tagged the items.
void RunFolderAutoTag(AlbumItemTag* proposedParent, const CString& folderName, const CPtrArray& items, CWnd* parent)
{
    FolderModeAutoTagDlg dialog(proposedParent, items, parent);
    dialog.m_name = folderName;
    dialog.DoModal();
}

// FALSE means there is no tag tree, and leaves the output untouched. TRUE with a null tag means
// the tree is there but no tag is selected in it.
BOOL FindTagPaneSelection(AlbumItemTag*& selected)
{
    MainFrame* frame = MainFrame::GetMainFrame();
    const AlbumItemTagCtrl* tree = frame != nullptr ? frame->GetDockFarm()->GetTagCtrl() : nullptr;
    if (tree == nullptr)
        return FALSE;
    const AlbumItemTagCtrlItem* row = tree->GetSelectedNode();
    selected = row != nullptr ? row->GetTag() : nullptr;
    return TRUE;
}

} // namespace

BOOL RunOnAlbumStacks(Cmd* command)
{
    if (g_pAlbumDoc == nullptr || command == nullptr)
        return FALSE;
    CmdStack& undo = *g_pAlbumDoc->GetUndoStack();
    g_pAlbumDoc->GetUndoStack(TRUE)->RemoveAll();
    // Push decides what runs: the command it returns is the one carried out, and null means
    // nothing is.
    Cmd* toRun = undo.Push(command);
    if (toRun == nullptr)
        return FALSE;
    toRun->Do();
    return TRUE;
}

void InstallTagDialogs()
{
    SetAttachedTagChooser(SelectAlbumItemTagDlg::Choose);
    SetFolderAutoTagRunner(RunFolderAutoTag);
    SetTagPaneSelectionFinder(FindTagPaneSelection);
    // Static, because only the object's address is handed over and it must outlive this call.
    static AlbumItemTagIconDlgChooser iconChooser;
    SetAlbumItemTagIconChooser(&iconChooser);
    static AlbumItemTagIconDlgEditor iconEditor;
    AlbumItemTagCtrl::SetDefaultIconEditor(&iconEditor);
}

void SetAlbumItemTagIconChooser(AlbumItemTagIconChooser* chooser)
{
    g_iconChooser = chooser != nullptr ? chooser : &g_defaultIconChooser;
}

BEGIN_MESSAGE_MAP(AlbumItemTagDlg, OUIDialog)
ON_NOTIFY(TVN_SELCHANGED, IDC_NEW_TAG_PARENT_TREE, OnSelChanged)
ON_BN_CLICKED(IDC_NEW_TAG_HELP, OnHelp)
ON_BN_CLICKED(IDC_NEW_TAG_CHOOSE_ICON, ChooseIcon)
END_MESSAGE_MAP()

AlbumItemTagDlg::AlbumItemTagDlg(AlbumItemTag* parentTag, int unused, CWnd* parent)
    : OUIDialog(IDD, parent), m_parentTag(parentTag)
{
    (void)unused;
}

AlbumItemTagDlg::~AlbumItemTagDlg()
{
    delete m_iconPreview;
}

void AlbumItemTagDlg::DoDataExchange(CDataExchange* pDX)
{
    OUIDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NEW_TAG_PARENT_TREE, m_parentTree);
    DDX_Text(pDX, IDC_NEW_TAG_NAME, m_name);
}

INT_PTR AlbumItemTagDlg::DoModal()
{
    const INT_PTR result = OUIDialog::DoModal();
    // Commit runs after the window is gone, so it can use the members but not the controls. An OK
    // with an empty name still returns IDOK, though nothing is committed.
    if (result == IDOK && !m_name.IsEmpty())
        Commit();
    return result;
}

BOOL AlbumItemTagDlg::OnInitDialog()
{
    BOOL result = FALSE;
    {
        // The templates, strings and icons of a localised program come from its library.
        ResourceHandleScope scope;
        result = OUIDialog::OnInitDialog();
    }
    SetProgramIcon(*this);
    // The tree must be filled first, as that is what finds m_startItem. If the proposed parent is
    // not in the tree, the root is selected instead.
    FillParentTree();
    HTREEITEM start = m_startItem != nullptr ? m_startItem : m_parentTree.GetRootItem();
    m_parentTree.SelectItem(start);
    // The proposed parent may lie in a collapsed branch; it is shown, not only selected.
    m_parentTree.EnsureVisible(start);
    m_parentTree.Expand(start, TVE_EXPAND);
    UpdateData(TRUE);
    RefreshIconPreview();
    return result;
}

void AlbumItemTagDlg::FillParentTree()
{
    m_startItem = nullptr;
    HTREEITEM root = m_parentTree.InsertItem(LoadResString(IDS_ROOT), TVI_ROOT, TVI_LAST);
    // Zero makes the root row read back as a null parent in OnSelChanged.
    m_parentTree.SetItemData(root, 0);
    AlbumRecordHost* album = GetAlbumRecordHost();
    if (album == nullptr)
        return;
    CPtrArray tags;
    album->GetTopLevelTags(tags);
    for (void* tag : tags)
        InsertTagItem(root, static_cast<AlbumItemTag*>(tag));
}

// Adds the tag and, depth first, its children. A tag left out takes its whole branch with it. The
// proposed parent is recognised at any depth and its row kept for OnInitDialog.
void AlbumItemTagDlg::InsertTagItem(HTREEITEM parentItem, AlbumItemTag* tag)
{
    // Smart tags and the untagged-items tag cannot have children, so neither can be a parent.
    if (tag == nullptr || tag->IsSmart() || tag->IsUnassigned())
        return;
    HTREEITEM item = m_parentTree.InsertItem(tag->GetName(), parentItem, TVI_LAST);
    m_parentTree.SetItemData(item, reinterpret_cast<DWORD_PTR>(tag));
    if (tag == m_parentTag)
        m_startItem = item;
    for (int i = 0; i < tag->GetChildCount(); ++i)
        InsertTagItem(item, tag->GetChild(i));
}

void AlbumItemTagDlg::OnSelChanged(NMHDR* header, LRESULT* result)
{
    const auto* change = reinterpret_cast<const NMTREEVIEW*>(header);
    m_parentTag = change->itemNew.hItem != nullptr
                      ? reinterpret_cast<AlbumItemTag*>(m_parentTree.GetItemData(change->itemNew.hItem))
                      : nullptr;
    // Called after m_parentTag is set, since overrides read the new selection from it.
    OnParentChanged();
    *result = 0;
}

void AlbumItemTagDlg::OnHelp()
{
    ShowAlbumHelpTopic(HelpTopic);
}

CmdItemTagAdd* AlbumItemTagDlg::CreateAddCommand()
{
    auto* command = new CmdItemTagAdd(IDS_ADD_ITEM_TAG, TRUE, m_parentTag, m_name, m_icon);
    // This reference is the caller's to release. It keeps the command alive after it has run, so
    // that the tag can still be read from it.
    command->AddRef();
    return command;
}

void AlbumItemTagDlg::AddTag()
{
    CmdItemTagAdd* command = CreateAddCommand();
    // The created tag is recorded only if the command ran, and is read before the reference is
    // given up.
    if (RunOnAlbumStacks(command))
        m_createdTag = command->GetTag();
    command->Release();
}

void AlbumItemTagDlg::SetIconFromTag(AlbumItemTag* tag)
{
    // Cleared first, so that a null tag, such as the root's, leaves no icon behind.
    ClearIcon();
    if (tag != nullptr)
        m_icon = tag->GetIcon();
}

void AlbumItemTagDlg::ChooseIcon()
{
    Kernel::CPtr<AlbumItemTagIcon> chosen;
    // A cancelled choice leaves the icon and its preview as they were.
    if (!g_iconChooser->Choose(m_icon.GetPtr(), this, chosen))
        return;
    m_icon = chosen;
    RefreshIconPreview();
}

void AlbumItemTagDlg::RefreshIconPreview()
{
    // The preview window is made on the first call and reused afterwards. It takes only its top
    // left corner from the placeholder control; its size is the icon's plus a border on both
    // sides, so one-pixel borders give TagIconSize + 2 and the icon is not cut off.
    if (m_iconPreview == nullptr) {
        CWnd* place = GetDlgItem(IDC_NEW_TAG_ICON_PLACE);
        if (place == nullptr)
            return;
        CRect rect;
        place->GetWindowRect(&rect);
        ScreenToClient(&rect);
        rect.right = rect.left + TagIconSize + 2 * GetSystemMetrics(SM_CXBORDER);
        rect.bottom = rect.top + TagIconSize + 2 * GetSystemMetrics(SM_CYBORDER);
        m_iconPreview = new BitmapWnd;
        m_iconPreview->Create(AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE | WS_BORDER, rect, this,
                              IconPreviewId);
        m_iconPreview->SetMaxFilterSize(4);
    }
    m_iconPreview->SetBitmap(m_icon ? m_icon->GetBitmap().GetPtr() : nullptr);
}

// --- the folder view's auto-tag ---

BEGIN_MESSAGE_MAP(FolderModeAutoTagDlg, AlbumItemTagDlg)
END_MESSAGE_MAP()

FolderModeAutoTagDlg::FolderModeAutoTagDlg(AlbumItemTag* parentTag, const CPtrArray& items, CWnd* parent)
    : AlbumItemTagDlg(parentTag, 0, parent)
{
    // Copies the pointers, not the items, which must therefore outlive the dialog.
    m_items.Copy(items);
}

void FolderModeAutoTagDlg::Commit()
{
    // The tag must exist before the attach command can name it, so it is made at once; the
    // session's Undo and Redo still include it.
    CmdItemTagAdd* add = CreateAddCommand();
    add->Do();
    AlbumItemTag* tag = add->GetTag();
    Kernel::CPtr<CmdSession> session(new CmdSession(IDS_ADD_ITEM_TAG));
    session->Add(add, FALSE);
    add->Release();
    CPtrArray tags;
    // The items get the new tag and all its ancestors: a tag Paris under France under Places gives
    // Paris, France, Places, in that order.
    for (AlbumItemTag* each = tag; each != nullptr; each = each->GetParent())
        tags.Add(each);
    session->Add(new CmdItemTagAttach(IDS_ITEM_TAG_ATTACH, TRUE, m_items, tags, TRUE, TRUE), TRUE);
    if (RunOnAlbumStacks(session.GetPtr()))
        m_createdTag = tag;
}

// --- choosing a tag for the attached-tags dialog ---

BEGIN_MESSAGE_MAP(SelectAlbumItemTagDlg, AlbumItemTagDlg)
END_MESSAGE_MAP()

SelectAlbumItemTagDlg::SelectAlbumItemTagDlg(AlbumItemTag* tag, CWnd* parent) : AlbumItemTagDlg(tag, 0, parent) {}

void SelectAlbumItemTagDlg::OnParentChanged()
{
    // With the root selected, m_name keeps its value and only the icon is cleared.
    // UpdateData(FALSE) comes last, to copy the finished members into the controls.
    if (m_parentTag != nullptr)
        m_name = m_parentTag->GetName();
    SetIconFromTag(m_parentTag);
    RefreshIconPreview();
    UpdateData(FALSE);
}

void SelectAlbumItemTagDlg::Commit()
{
    // The selected tag's own name is what selecting put in the box: that tag is the choice.
    if (m_parentTag != nullptr && m_parentTag->GetName() == m_name)
        return;
    // A direct child of that name, in upper or lower case, is taken instead of adding a second
    // one: with Places selected, typing rome picks its child Rome, while a name found on no child
    // is added under Places. With the root selected there is no search.
    if (m_parentTag != nullptr) {
        for (int i = 0; i < m_parentTag->GetChildCount(); ++i) {
            AlbumItemTag* child = m_parentTag->GetChild(i);
            if (child != nullptr && child->GetName().CompareNoCase(m_name) == 0) {
                m_parentTag = child;
                return;
            }
        }
    }
    // m_parentTag is still the parent while the tag is being added; only afterwards does it become
    // the dialog's answer.
    AddTag();
    m_parentTag = m_createdTag;
}

AlbumItemTag* SelectAlbumItemTagDlg::Choose(CWnd* parent)
{
    SelectAlbumItemTagDlg dialog(nullptr, parent);
    // OK with an empty name skips Commit and returns the selected tag itself, which is null for
    // the root row.
    return dialog.DoModal() == IDOK ? dialog.m_parentTag : nullptr;
}
