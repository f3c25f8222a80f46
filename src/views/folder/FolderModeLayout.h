#pragma once
// FolderModeLayout: the Folder view's geometry: the sections stacked group by group, each its
// banner, a gap and a photowell grid whose columns all sections share, the total extent the
// scroll bars follow, and the banner with its "Select All" and "Auto Tag" buttons at its right
// end, measured in the buttons' font and hit-tested in client space.
#include "src/views/folder/FolderModeSection.h"
#include "src/views/photowell/PhotowellModeLayout.h"
#include "src/views/photowell/PhotowellModeSections.h"

class FolderMode;

class FolderModeLayout : public PhotowellModeLayout {
public:
    FolderModeLayout() = default;
    ~FolderModeLayout() override = default;

    void Recalculate() override;
    void PreRecalculate() override;
    int GetItemRect(int index, CRect& out) override;
    int GetVisibleRange(int& first, int& last) override;
    int GetColumnSpreadCount() override;
    virtual void SetFolderMode(FolderMode* mode);
    virtual void GetVisibleSectionRange(int& first, int& last);
    virtual void RecalcSections();
    // The button texts in the button font and the Auto Tag icon's size.
    virtual void MeasureButtons();

    int HitTestBanner(CPoint point);
    int HitTestAutoTagButton(CPoint point);
    int HitTestSelectAllButton(CPoint point);
    void GetAutoTagRects(const CRect& banner, CRect& area, CRect& icon, CRect& text) const;
    void GetSelectAllRect(const CRect& banner, CRect& rect, CRect& copy) const;
    // The banner of a section in client space.
    CRect GetClientBannerRect(const FolderModeSection* section) const { return Grid().ClientBannerRect(section); }

    const CRect& GetTotalRect() const { return m_totalRect; }
    int GetBannerHeight() const { return m_bannerHeight; }
    int GetSectionGap() const { return m_sectionGap; }
    FolderMode* GetFolderMode() const { return m_folderMode; }
    SectionGrid<FolderModeSection> Grid() const
    {
        return SectionGrid<FolderModeSection>(const_cast<FolderModeLayout&>(*this), m_bannerHeight, m_sectionGap);
    }

protected:
    CSize m_autoTagTextSize{0, 0};
    CSize m_autoTagIconSize{0, 0};
    int m_autoTagIconGap = 5;
    CRect m_autoTagMargins{3, 1, 3, 1};
    CRect m_bannerInset{1, 1, 1, 1};
    CSize m_selectAllTextSize{0, 0};
    CRect m_selectAllMargins{3, 1, 3, 1};
    int m_selectAllPadding = 5;
    int m_buttonFontHeight = 10;

private:
    template <class Part>
    int HitTestPart(CPoint point, Part part);

    FolderMode* m_folderMode = nullptr;
    int m_bannerHeight = 26;
    int m_sectionGap = 10;
    CRect m_totalRect{0, 0, 0, 0};
};
