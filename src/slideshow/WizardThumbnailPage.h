#pragma once
// WizardThumbnailPage: the slideshow wizard's first page, the slides in a swatch that fills it.
// The user orders them by dragging, takes them out with Delete, and the wizard adds more through
// Add Photos; the wizard reads the order back from the swatch when the page is left.
#include "platform/core/Collections.h"
#include "src/base/CountedList.h"
#include "src/slideshow/SlideShowWizardPage.h"

class AlbumItem;
class PhotowellSwatch;

class WizardThumbnailPage : public SlideShowWizardPage {
public:
    using ItemArray = CTypedPtrArray<CPtrArray, AlbumItem*>;
    static constexpr int SwatchMode = 512;

    // The page keeps a reference on each item; the caption names the wizard's kind of
    // show (0: a slideshow).
    explicit WizardThumbnailPage(const ItemArray& items, UINT captionId = 0);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    // The swatch once the page has its window, else null.
    PhotowellSwatch* GetSwatch() const { return m_swatch; }
    // The items the swatch shows, in their display order; the page's own list before it has one.
    void GetShownItems(ItemArray& items);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void FitSwatch();

    CountedList<AlbumItem> m_items;
    PhotowellSwatch* m_swatch = nullptr;
};
