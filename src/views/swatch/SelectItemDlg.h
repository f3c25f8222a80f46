#pragma once
// SelectItemDlg: the resizable item picker in which the user checks album photos to add to a
// project. It embeds a picker swatch, offers the photos of the search results or of the whole
// album, leaving out those the project holds already, and returns the checked ones. Each kind of
// project derives its own picker, which makes the swatch in its mode and names the dialog and its
// accept button.
#include "platform/core/Collections.h"
#include "platform/uihost/controls/Controls.h"
#include "platform/uihost/dialogs/Dialog.h"

class AlbumItem;
class FixedModeSwatch;
class PhotowellSwatch;

class SelectItemDlg : public CDialog {
public:
    using ItemArray = CTypedPtrArray<CPtrArray, AlbumItem*>;
    static constexpr int SearchResults = 0;
    static constexpr int WholeAlbum = 1;
    // The smallest size the user can give the dialog, in pixels.
    static constexpr int MinimumWidth = 350;
    static constexpr int MinimumHeight = 300;

    SelectItemDlg();
    ~SelectItemDlg() override;

    // The candidates of both lists, without the items the project holds; TRUE.
    virtual BOOL SetItemLists(const ItemArray& existing, const ItemArray& search, const ItemArray& album);
    // The picker swatch, made as a child of the dialog in the rectangle (client coordinates).
    virtual PhotowellSwatch* CreatePicker(const CRect& rect) = 0;
    virtual void ShowSearchResults() { FillList(SearchResults); }
    virtual void ShowWholeAlbum() { FillList(WholeAlbum); }
    virtual void FillList(int source);
    virtual void GetTitle(CString& title) = 0;
    virtual void GetAddButtonText(CString& text) = 0;

    // After the window is gone: the checked photos, in the order they were checked.
    void GetSelectedItems(ItemArray& out) const { out.Copy(m_shownItems); }
    // After OK: the checked photos that `held` lacks, shown at once at the end of the plain
    // swatch (when there is one) without a step in the album's history, and handed out.
    void AddPickedItemsToSwatch(const ItemArray& held, PhotowellSwatch* swatch, ItemArray& added) const;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    const ItemArray& GetSearchResults() const { return m_searchResults; }
    const ItemArray& GetWholeAlbum() const { return m_wholeAlbum; }
    const ItemArray& GetShownItems() const { return m_shownItems; }
    int GetSourceChoice() const { return m_sourceChoice; }
    const CString& GetCountText() const { return m_countText; }
    PhotowellSwatch* GetPicker() const { return m_picker; }

protected:
    // The subclass's swatch made as the picker over the rectangle; null (the swatch ended) when it
    // cannot be made.
    PhotowellSwatch* CreatePickerSwatch(FixedModeSwatch* swatch, const CRect& rect);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnDestroy();
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnSelectAll();
    void OnDeselectAll();
    void OnAddPhotos();
    void OnSourceChanged();
    // The picker fills the dialog but for the band of buttons on the right.
    void Layout();
    // Checks and selects the listed cells of the picker, or clears both for an empty list.
    void SetChecksAndSelection(BOOL all);

    CButton m_addButton;
    CButton m_selectAllButton;
    CButton m_deselectAllButton;
    CButton m_cancelButton;
    int m_sourceChoice = 0;
    CString m_countText;
    PhotowellSwatch* m_picker = nullptr;
    ItemArray m_searchResults;
    ItemArray m_wholeAlbum;
    ItemArray m_shownItems;

    DECLARE_MESSAGE_MAP()
};
