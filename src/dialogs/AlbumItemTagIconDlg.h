#pragma once
// AlbumItemTagIconDlg: "Choose Icon". The user picks where a tag's 16 x 16 icon comes from (none,
// the album's gallery of icons, a picture file or a photo of the active view), moves the crop
// square over the picture in the editor and watches the icon it makes. For a tag, OK sets the
// icon as one undo step; for New Tag, the caller reads the result.
#include <memory>
#include <utility>
#include <vector>

#include "outside/2d/O2DLt.h"
#include "outside/kernel/RefCount.h"
#include "outside/ui/Dialog.h"
#include "platform/core/Collections.h"
#include "resources/ResourceIds.h"
#include "src/controls/ThemeBtnBarWnd.h"
#include "src/dialogs/AlbumItemTagDlg.h"
#include "src/dialogs/AlbumItemTagIconListBox.h"
#include "src/dialogs/TagIconSelTool.h"
#include "src/frame/trees/AlbumItemTagCtrl.h"
#include "src/tags/AlbumItemTagIcon.h"

class AlbumItemTag;
class AsyncImageLoader;
class BitmapWnd;
class Cmd;
class CmdItemLock;
class TagIconBitmapWnd;

enum TagIconSourceKind { TagIconSourceNone = 0, TagIconSourceGallery = 1, TagIconSourceFile = 2, TagIconSourceAlbum = 3 };

// The largest square centred in a picture of that size; empty for an empty size.
CRect TagIconDefaultCrop(const CSize& pictureSize);
// The same for a picture file, from its header; empty when the header cannot be read.
CRect TagIconDefaultCrop(const CString& path);
// The size of a picture of that size once the transform has turned it.
CSize TransformedPictureSize(const CSize& size, const O2DLtBase& transform);

// Gathers the items of the Album source from the active view, with the questions about items
// that are missing or cannot be used. FALSE when there are none or the user declined; linkPaths
// then gets the command of the link paths found on the way (one reference, may be null).
class TagIconAlbumCollector {
public:
    virtual ~TagIconAlbumCollector() = default;
    virtual BOOL Collect(CPtrArray& items, Cmd*& linkPaths) = 0;
};
// Null: the Album source finds no items. The caller keeps the collector alive while installed.
void SetTagIconAlbumCollector(TagIconAlbumCollector* collector);

class AlbumItemTagIconDlg : public OUIDialog, public TagIconCropTarget {
public:
    static constexpr UINT IDD = IDD_TAG_ICON;
    static constexpr UINT GalleryId = 1864;
    static constexpr UINT EditorId = 1889;
    static constexpr UINT IconPreviewId = 1890;
    static constexpr UINT ZoomBarId = 1891;
    static constexpr UINT CropBarId = 1892;
    static constexpr UINT AutoCropBarId = 1896;
    static constexpr int TagIconSize = 16;
    static constexpr int EditorFilterSize = 4;

    // Result-only: New Tag reads GetResult after OK; the icon is the start icon.
    AlbumItemTagIconDlg(AlbumItemTagIcon* icon, BOOL resultOnly, CWnd* parent = nullptr);
    // For a tag of the tree: OK sets the tag's icon as one undo step.
    AlbumItemTagIconDlg(AlbumItemTag* tag, CWnd* parent = nullptr);
    ~AlbumItemTagIconDlg() override;
    AlbumItemTagIconDlg(const AlbumItemTagIconDlg&) = delete;
    AlbumItemTagIconDlg& operator=(const AlbumItemTagIconDlg&) = delete;

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void GetResult(LtUserMemBitmapPtr& bitmap, CString& path, O2DLtGeneral& transform, CRect& rect) const;
    int GetSource() const { return m_source; }

    // The icon of the crop square of a picture: 16 x 16, 32 bits, transparent where the square,
    // fitted with its aspect kept, leaves room; every source pixel of the square is averaged in.
    static LtUserMemBitmapPtr MakeIconBitmap(LtUserMemBitmap* source, const CRect& crop);

    // TagIconCropTarget: the crop tool's square at the end of a drag.
    void SetCropRect(const CRect& rect) override;
    void RebuildIcon() override;

    void SelectSource(int kind);
    void SelectTool(int kind);
    void AutoCrop();
    void DeleteIcon();
    void StepAlbum(int delta);
    void BrowseButton();

    const CRect& GetCropRect() const { return m_cropRect; }
    BOOL IsLoading() const { return m_loader != nullptr; }
    TagIconBitmapWnd* GetEditor() const { return m_editor; }
    BitmapWnd* GetIconPreview() const { return m_iconPreview; }
    AlbumItemTagIconListBox& GetGallery() { return m_gallery; }
    LtUserMemBitmapPtr GetIconBitmap() const { return m_iconBitmap; }
    const CString& GetFilePath() const { return m_filePath; }
    void SetFilePath(const CString& path) { m_filePath = path; }
    int GetAlbumIndex() const { return m_albumIndex; }
    const CPtrArray& GetAlbumItems() const { return m_albumItems; }
    ThemeBtnBarWnd* GetToolBar(int index) const { return m_toolBars[static_cast<std::size_t>(index)].get(); }

protected:
    // The file dialog: TRUE with the one file chosen.
    virtual BOOL RunFileDialog(CString& path);
    // Tells the user that the file cannot give an icon.
    virtual void ReportUnusableFile(const CString& path);
    // OK while a picture loads: TRUE to keep waiting.
    virtual BOOL AskWaitForLoad();
    static constexpr const char16_t* HelpTopic = u"::/Lumivault/creating_icons.htm>ContextWindow";
    virtual void OnHelp();

    void OnNone() { SelectSource(TagIconSourceNone); }
    void OnGallery() { SelectSourceUnlessCurrent(TagIconSourceGallery); }
    void OnFile() { SelectSourceUnlessCurrent(TagIconSourceFile); }
    void OnAlbum() { SelectSourceUnlessCurrent(TagIconSourceAlbum); }
    void OnPrev() { StepAlbum(-1); }
    void OnNext() { StepAlbum(1); }
    void OnZoomTool() { SelectTool(1); }
    void OnCropTool() { SelectTool(2); }
    void OnGallerySelChange(NMHDR* header, LRESULT* result);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnImageLoaded(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void Construct();
    void LoadPlaceholder();
    void CreateEditorWindows();
    void InitSource(int kind);
    void UpdateSourceControls(int kind);
    void UpdateSourceTexts(int kind);
    void UpdateSourceRadios();
    void UpdateToolButtons();
    void SelectSourceUnlessCurrent(int kind);
    BOOL IsInitialised(int kind) const;
    BOOL BrowseForPicture();
    void ShowSourcePreview();
    void ClearPreviews();
    void StartLoad(const CString& path, const O2DLtGeneral& transform, const CRect& crop);
    void HandCropToTools();
    BOOL IsStoredIcon(const AlbumItemTagIcon* icon) const;
    AlbumItem* GetAlbumItem() const;
    void RecordControlRects();
    void LayoutControls();
    CRect ChildRect(UINT id) const;
    void SetTextIfChanged(UINT id, const CString& text);
    void CommitIcon();
    void EndModal();

    AlbumItemTagIconListBox m_gallery;
    AlbumItemTag* m_tag = nullptr;
    int m_resultOnly = 0;
    CRect m_cropRect;
    int m_albumIndex = 0;
    CString m_filePath;
    Cmd* m_linkPathCommand = nullptr;
    CmdItemLock* m_lockCommand = nullptr;
    CPtrArray m_albumItems;
    std::unique_ptr<AsyncImageLoader> m_loader;
    int m_source = TagIconSourceNone;
    CArray<int, int> m_initialisedSources;
    TagIconBitmapWnd* m_editor = nullptr;
    BitmapWnd* m_iconPreview = nullptr;
    LtUserMemBitmapPtr m_placeholderPicture;
    LtUserMemBitmapPtr m_placeholderIcon;
    std::unique_ptr<ThemeBtnBarWnd> m_toolBars[3];
    LtUserMemBitmapPtr m_iconBitmap;
    Kernel::CPtr<AlbumItemTagIcon> m_startIcon;
    std::vector<std::pair<UINT, CRect>> m_controlRects;
    int m_lastTool = 1;
    CRect m_startWindowRect;
    CRect m_startClientRect;
    CArray<Kernel::CPtr<AlbumItemTagIcon>> m_iconsToDetach;
    // The gallery's chosen icon, kept past the gallery's window for the result.
    Kernel::CPtr<AlbumItemTagIcon> m_galleryIcon;
    BOOL m_fillingGallery = FALSE;
};

// "Choose Icon" for New Tag: the cache's equal icon, else a new one made from the result.
class AlbumItemTagIconDlgChooser : public AlbumItemTagIconChooser {
public:
    BOOL Choose(AlbumItemTagIcon* current, CWnd* parent, Kernel::CPtr<AlbumItemTagIcon>& chosen) override;
    // The icon for New Tag from a dialog that ended with OK; null for none.
    static Kernel::CPtr<AlbumItemTagIcon> TakeResult(const AlbumItemTagIconDlg& dialog, AlbumItemTagIcon* current);
};

// "Choose Icon" for a tag of the tag tree.
class AlbumItemTagIconDlgEditor : public AlbumItemTagIconEditor {
public:
    void Run(AlbumItemTag* tag, CWnd* parent) override;
};

// The cache's icon equal to the result (picture, transform and square); else a new icon made of
// it, with isNew set; null when no icon can be made.
Kernel::CPtr<AlbumItemTagIcon> FindOrMakeTagIcon(LtUserMemBitmap* bitmap, const CString& path,
                                                 const O2DLtGeneral& transform, const CRect& rect, BOOL& isNew);
