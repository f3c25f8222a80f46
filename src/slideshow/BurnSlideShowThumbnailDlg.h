#pragma once
// BurnSlideShowThumbnailDlg: "Slideshow VCD", the slideshows of a disc in a swatch in chapter
// order. The user drags them into a new order and adds more through Add Slideshows; after OK the
// caller takes the list back with GetSlideShows. The window keeps its place and size under
// "Burn Dialog Pos".
#include "outside/ui/Dialog.h"
#include "platform/core/Collections.h"
#include "resources/ResourceIds.h"
#include "src/base/CountedList.h"

#include <functional>

class AlbumItem;
class PhotowellSwatch;
class SelectItemDlg;

class BurnSlideShowThumbnailDlg : public OUIDialog {
public:
    using ItemArray = CTypedPtrArray<CPtrArray, AlbumItem*>;
    static constexpr UINT IDD = IDD_BURN_SLIDESHOW_VCD;
    static constexpr int SwatchMode = 512;
    // The smallest size, also the size it opens at without a stored place.
    static constexpr int MinimumWidth = 550;
    static constexpr int MinimumHeight = 400;

    // Each list is held with a reference on each item.
    BurnSlideShowThumbnailDlg(const CPtrArray& slideShows, const CPtrArray& displayedEligible,
                              const CPtrArray& allEligible, CWnd* parent = nullptr);
    ~BurnSlideShowThumbnailDlg() override;

    // Replaces the list by the dialog's: after OK, the slideshows as the swatch showed them.
    void GetSlideShows(CPtrArray& slideShows) const;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    PhotowellSwatch* GetSwatch() const { return m_swatch; }
    // The items the swatch shows now, in display order (the list before it has a window).
    void GetShownItems(ItemArray& items) const;
    // Puts the swatch, the line and the buttons where they belong in the client area.
    void Layout();
    void OnAddSlideShows();

    // Tests run the pickers this way instead of modally.
    using PickerRunner = std::function<INT_PTR(SelectItemDlg& picker)>;
    static void SetPickerRunner(PickerRunner runner);

protected:
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CountedList<AlbumItem> m_slideShows;
    CountedList<AlbumItem> m_displayedEligible;
    CountedList<AlbumItem> m_allEligible;
    PhotowellSwatch* m_swatch = nullptr;
};
