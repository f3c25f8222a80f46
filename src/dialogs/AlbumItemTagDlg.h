#pragma once
// AlbumItemTagDlg: "New Tag", the name, icon and parent of a new tag, created on OK as one undo
// step; FolderModeAutoTagDlg and SelectAlbumItemTagDlg reuse it with another OK.
#include "outside/kernel/RefCount.h"
#include "outside/ui/Dialog.h"
#include "platform/core/Collections.h"
#include "platform/uihost/controls/TreeCtrl.h"
#include "resources/ResourceIds.h"
#include "src/tags/AlbumItemTagIcon.h"

class AlbumItemTag;
class BitmapWnd;
class Cmd;
class CmdItemTagAdd;

// Picks a tag's icon for "Choose Icon": TRUE when the user accepted, with the chosen icon (null
// for none). The default keeps the icon as it is.
class AlbumItemTagIconChooser {
public:
    virtual ~AlbumItemTagIconChooser() = default;
    virtual BOOL Choose(AlbumItemTagIcon* current, CWnd* parent, Kernel::CPtr<AlbumItemTagIcon>& chosen)
    {
        (void)current;
        (void)parent;
        (void)chosen;
        return FALSE;
    }
};
// Installs the select-tag dialog as the attached-tags dialog's chooser, the folder auto-tag
// dialog as the Folder view's Auto Tag, and "Choose Icon" for New Tag and the tag tree.
void InstallTagDialogs();
// Null restores the default; the caller keeps the chooser alive while it is installed.
void SetAlbumItemTagIconChooser(AlbumItemTagIconChooser* chooser);
// Empties the redo stack, pushes the command on the open album's undo stack and runs it; FALSE
// without an album or when the stack took nothing.
BOOL RunOnAlbumStacks(Cmd* command);

class AlbumItemTagDlg : public OUIDialog {
public:
    static constexpr UINT IDD = IDD_NEW_TAG;
    static constexpr UINT IconPreviewId = 1890;
    static constexpr int TagIconSize = 16;

    AlbumItemTagDlg(AlbumItemTag* parentTag, int unused, CWnd* parent = nullptr);
    ~AlbumItemTagDlg() override;
    AlbumItemTagDlg(const AlbumItemTagDlg&) = delete;
    AlbumItemTagDlg& operator=(const AlbumItemTagDlg&) = delete;

    // The modal result unchanged; after IDOK with a name, Commit has run.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    virtual void OnParentChanged() {}
    static constexpr const char16_t* HelpTopic = u"::/Lumivault/Creating_Tags.htm>ContextWindow";
    virtual void OnHelp();
    virtual void Commit() { AddTag(); }
    virtual void AddTag();

    // A new add command for the name, parent and icon; the caller receives one reference.
    CmdItemTagAdd* CreateAddCommand();
    void SetIconFromTag(AlbumItemTag* tag);
    void RefreshIconPreview();
    void ClearIcon() { m_icon = nullptr; }

    CTreeCtrl& GetParentTree() { return m_parentTree; }
    BitmapWnd* GetIconPreview() const { return m_iconPreview; }
    Kernel::CPtr<AlbumItemTagIcon> GetIcon() const { return m_icon; }

    CTreeCtrl m_parentTree;
    AlbumItemTag* m_parentTag;
    CString m_name;
    AlbumItemTag* m_createdTag = nullptr;

protected:
    void OnSelChanged(NMHDR* header, LRESULT* result);
    void ChooseIcon();
    DECLARE_MESSAGE_MAP()

private:
    void FillParentTree();
    void InsertTagItem(HTREEITEM parentItem, AlbumItemTag* tag);

    BitmapWnd* m_iconPreview = nullptr;
    Kernel::CPtr<AlbumItemTagIcon> m_icon;
    HTREEITEM m_startItem = nullptr;
};

// Tags the items of one folder: OK creates the tag and attaches it and its ancestors to the
// items, all as one undo step.
class FolderModeAutoTagDlg : public AlbumItemTagDlg {
public:
    FolderModeAutoTagDlg(AlbumItemTag* parentTag, const CPtrArray& items, CWnd* parent = nullptr);

    void Commit() override;

protected:
    DECLARE_MESSAGE_MAP()

private:
    CPtrArray m_items;
};

// Chooses a tag, or makes one, for the attached-tags dialog; the chosen tag is m_parentTag after
// IDOK. OK on the selected tag's own name yields that tag, a child's name (any letter case) yields
// the child, and only a new name creates a tag.
class SelectAlbumItemTagDlg : public AlbumItemTagDlg {
public:
    explicit SelectAlbumItemTagDlg(AlbumItemTag* tag, CWnd* parent = nullptr);

    void OnParentChanged() override;
    void Commit() override;

    // The attached-tags dialog's chooser: the chosen tag, or null.
    static AlbumItemTag* Choose(CWnd* parent);

protected:
    DECLARE_MESSAGE_MAP()
};
