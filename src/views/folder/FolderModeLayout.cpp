/*
 * Computes where the Folder view's sections, items and banner buttons lie. PreRecalculate measures
 * the button texts and icon, and Recalculate stacks the mode's sections into the total rectangle;
 * the grid does the section arithmetic. Button rectangles are derived from a banner on demand
 * using the measured sizes, so measuring has to come before any button hit test. Without a mode,
 * the queries report an empty range, no item or no hit.
 */
#include "src/views/folder/FolderModeLayout.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObjects.h"
#include "src/views/folder/FolderMode.h"
#include "src/views/folder/FolderModeContentHelper.h"

namespace {

CSize MeasureText(CDC& dc, UINT id)
{
    CString text;
    text.LoadString(id);
    CRect rect(0, 0, 0, 0);
    // DT_CALCRECT makes DrawText size the rectangle to the text instead of drawing it.
    DrawText(dc.m_hDC, text, text.GetLength(), &rect, DT_CALCRECT | DT_SINGLELINE);
    return rect.Size();
}

} // namespace

void FolderModeLayout::SetFolderMode(FolderMode* mode)
{
    // Set ahead of SetMode, so that any override the base may call from there already finds the
    // mode.
    m_folderMode = mode;
    SetMode(mode);
}

void FolderModeLayout::Recalculate()
{
    PhotowellModeLayout::Recalculate();
    RecalcSections();
}

void FolderModeLayout::PreRecalculate()
{
    PhotowellModeLayout::PreRecalculate();
    MeasureButtons();
}

void FolderModeLayout::MeasureButtons()
{
    CDC dc;
    // A memory DC compatible with the screen is enough to measure text, so no window is needed.
    dc.CreateCompatibleDC(nullptr);
    CFont font;
    // The negative height asks for the character height, without the internal leading that a
    // positive cell height includes.
    font.CreateFont(-m_buttonFontHeight, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0, u"Arial");
    // The previous font is selected back before the function ends, because GDI should not delete a
    // font that is still selected into a DC.
    const HGDIOBJ previous = ::SelectObject(dc.m_hDC, font.GetSafeHandle());
    m_autoTagTextSize = MeasureText(dc, 1915);
    m_selectAllTextSize = MeasureText(dc, 5832);
    ::SelectObject(dc.m_hDC, previous);
    auto* helper = m_folderMode != nullptr ? dynamic_cast<FolderModeContentHelper*>(m_folderMode->GetContentHelper())
                                           : nullptr;
    const LtUserMemBitmapPtr icon = helper != nullptr ? helper->GetAutoTagIcon() : LtUserMemBitmapPtr();
    // Without a helper or icon the size is zero, and the button is laid out for its text and
    // margins.
    m_autoTagIconSize = icon ? CSize(icon->GetWidth(), icon->GetHeight()) : CSize(0, 0);
}

void FolderModeLayout::RecalcSections()
{
    m_totalRect.SetRectEmpty();
    if (m_folderMode == nullptr)
        return;
    const std::vector<FolderModeSection*>& sections = m_folderMode->GetAllSections();
    m_totalRect = Grid().Stack(sections.data(), static_cast<int>(sections.size()));
}

int FolderModeLayout::GetColumnSpreadCount()
{
    return m_folderMode != nullptr ? m_folderMode->GetLargestSectionCount() : 0;
}

// The item's section is looked up first, since its position depends on it; an item without one
// gives FALSE and leaves the rectangle untouched.
int FolderModeLayout::GetItemRect(int index, CRect& out)
{
    FolderModeSection* section = nullptr;
    if (m_folderMode == nullptr || !m_folderMode->GetSectionOfItemAt(index, section))
        return FALSE;
    return Grid().PlaceItem(section, index, out);
}

void FolderModeLayout::GetVisibleSectionRange(int& first, int& last)
{
    first = 0;
    // First 0 and last -1 form an empty range, so a loop from first to last runs zero times.
    last = -1;
    if (m_folderMode == nullptr)
        return;
    const std::vector<FolderModeSection*>& sections = m_folderMode->GetAllSections();
    Grid().VisibleSectionRange(sections.data(), static_cast<int>(sections.size()), first, last);
}

int FolderModeLayout::GetVisibleRange(int& first, int& last)
{
    first = 0;
    last = -1;
    if (m_folderMode == nullptr)
        return 0;
    const std::vector<FolderModeSection*>& sections = m_folderMode->GetAllSections();
    return Grid().VisibleItemRange(sections.data(), static_cast<int>(sections.size()), first, last);
}

// Laid out from the right edge inwards. With an inner right edge of 500, margins of 4, text 50
// wide, a gap of 3 and an icon 16 wide, the text spans 446 to 496, the icon 427 to 443, and the
// area starts at 423.
void FolderModeLayout::GetAutoTagRects(const CRect& banner, CRect& area, CRect& icon, CRect& text) const
{
    CRect inner = banner;
    inner.DeflateRect(m_bannerInset.left, m_bannerInset.top, m_bannerInset.right, m_bannerInset.bottom);
    text.right = inner.right - m_autoTagMargins.right;
    text.left = text.right - m_autoTagTextSize.cx;
    text.top = inner.top + m_autoTagMargins.top;
    text.bottom = inner.bottom - m_autoTagMargins.bottom;
    icon.right = text.left - m_autoTagIconGap;
    icon.left = icon.right - m_autoTagIconSize.cx;
    icon.top = text.top;
    icon.bottom = text.bottom;
    area = CRect(icon.left - m_autoTagMargins.left, inner.top, inner.right, inner.bottom);
}

void FolderModeLayout::GetSelectAllRect(const CRect& banner, CRect& rect, CRect& copy) const
{
    CRect area, icon, text;
    GetAutoTagRects(banner, area, icon, text);
    rect = banner;
    // The button sits left of the "Auto Tag" area, so a wider text or icon there shifts it too.
    rect.right = area.left;
    rect.DeflateRect(m_selectAllMargins.left, m_selectAllMargins.top, m_selectAllMargins.right,
                     m_selectAllMargins.bottom);
    // The width comes from the text, replacing the left edge set by the deflation. With a right
    // edge of 418, text 60 wide and padding 6, the left edge is 418 - 60 - 12 = 346.
    rect.left = rect.right - m_selectAllTextSize.cx - 2 * m_selectAllPadding;
    copy = rect;
}

// Part turns a section's banner rectangle into the rectangle to test, so the three hit tests share
// one search and differ only in that function.
template <class Part>
int FolderModeLayout::HitTestPart(CPoint point, Part part)
{
    if (m_folderMode == nullptr)
        return -1;
    const std::vector<FolderModeSection*>& sections = m_folderMode->GetAllSections();
    return Grid().HitTest(sections.data(), static_cast<int>(sections.size()), point, part);
}

// The whole banner counts, buttons included, so a caller that tells them apart has to ask the
// button tests as well.
int FolderModeLayout::HitTestBanner(CPoint point)
{
    return HitTestPart(point, [](const CRect& banner) { return banner; });
}

int FolderModeLayout::HitTestAutoTagButton(CPoint point)
{
    return HitTestPart(point, [this](const CRect& banner) {
        CRect area, icon, text;
        GetAutoTagRects(banner, area, icon, text);
        return area;
    });
}

int FolderModeLayout::HitTestSelectAllButton(CPoint point)
{
    return HitTestPart(point, [this](const CRect& banner) {
        CRect rect, copy;
        GetSelectAllRect(banner, rect, copy);
        return rect;
    });
}
