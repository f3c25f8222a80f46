/*
 * Paints the tags of a multiple-selection list, with faded text for a tag that only part of the
 * selected album items carry, and adapts mouse selection. The fading compares the page's counts in
 * tagUseCounts with the photowell's selection as it is at each drawing, so the counts must be
 * refreshed when that selection changes.
 */
#include "src/dialogs/AlbumItemTagListBox.h"

#include <vector>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/imaging/BitmapRect.h"
#include "src/tags/AlbumItemTag.h"
#include "src/views/AlbumViews.h"
#include "src/views/photowell/PhotowellMode.h"

BEGIN_MESSAGE_MAP(AlbumItemTagListBox, CListBox)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

AlphaColorRef Opaque(COLORREF colour)
{
    return (colour & 0x00FFFFFFu) | 0xFF000000u;
}

} // namespace

void AlbumItemTagListBox::GetSelectedTags(CPtrArray& tags) const
{
    // The count is negative for a single-selection list, which then appends nothing, just as an
    // empty selection does.
    const int count = GetSelCount();
    if (count <= 0)
        return;
    std::vector<int> selected(static_cast<size_t>(count));
    const int got = GetSelItems(count, selected.data());
    for (int i = 0; i < got; ++i)
        if (void* tag = GetItemDataPtr(selected[i]))
            tags.Add(tag);
}

int AlbumItemTagListBox::GetSelectedItemCount() const
{
    PhotowellMode* mode = GetActivePhotowellMode();
    return mode != nullptr ? mode->GetSelection().GetCount() : 0;
}

BOOL AlbumItemTagListBox::IsTagFaded(AlbumItemTag* tag) const
{
    // A null tag or one without a count is never faded. With three items selected, a count of 2
    // fades the tag and a count of 3 does not.
    const auto used = tag != nullptr ? tagUseCounts.find(tag) : tagUseCounts.end();
    return used != tagUseCounts.end() && used->second != GetSelectedItemCount() ? TRUE : FALSE;
}

void AlbumItemTagListBox::DrawItem(LPDRAWITEMSTRUCT draw)
{
    // Windows sends item -1 when the list is empty and only the focus is to be drawn; there is no
    // tag to read then.
    if (static_cast<int>(draw->itemID) < 0)
        return;
    auto* tag = reinterpret_cast<AlbumItemTag*>(draw->itemData);
    const CString text = tag != nullptr ? tag->GetName() : CString();
    const bool faded = IsTagFaded(tag) != FALSE;
    const bool selected = (draw->itemState & ODS_SELECTED) != 0;
    const bool enabled = IsWindowEnabled() != FALSE;
    CDC* dc = CDC::FromHandle(draw->hDC);
    const int oldMode = dc->SetBkMode(TRANSPARENT);

    auto paint = [&](int backgroundIndex, int textIndex) {
        const AlphaColorRef background = Opaque(::GetSysColor(backgroundIndex));
        AlphaColorRef colour = Opaque(::GetSysColor(textIndex));
        // Mixed against the background of this pass, so faded text also suits the highlight. Black
        // on white at 0.45 gives a grey of about 140.
        if (faded)
            colour = MixColours(background, colour, kFadedMix);
        // GDI expects a zero high byte in a COLORREF, so the alpha needed for mixing is masked
        // off.
        dc->FillSolidRect(&draw->rcItem, background & 0x00FFFFFFu);
        dc->SetTextColor(colour & 0x00FFFFFFu);
        RECT box = draw->rcItem;
        // DT_NOPREFIX keeps an ampersand in a tag name as a plain character.
        dc->DrawText(text, &box, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    };
    const bool drawEntire = (draw->itemAction & ODA_DRAWENTIRE) != 0;
    const bool selectionChanged = (draw->itemAction & ODA_SELECT) != 0;
    // An item that has just become selected skips this pass and gets only the highlight; a change
    // of focus alone paints nothing.
    if (drawEntire || (selectionChanged && !selected))
        paint(enabled ? COLOR_WINDOW : COLOR_BTNFACE, enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    if (selected && (drawEntire || selectionChanged))
        paint(COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT);
    dc->SetBkMode(oldMode);
}

void AlbumItemTagListBox::OnLButtonDown(UINT, CPoint)
{
    // A plain click leaves one item selected; Ctrl+click adds to the selection or takes away.
    if ((::GetKeyState(VK_CONTROL) & 0x8000) == 0) {
        const int count = GetSelCount();
        if (count > 0) {
            // The indices are all fetched before the first SetSel, because deselecting changes the
            // list being read.
            std::vector<int> selected(static_cast<size_t>(count) + 1);
            const int got = GetSelItems(count + 1, selected.data());
            for (int i = 0; i < got; ++i)
                SetSel(selected[i], FALSE);
        }
    }
    // Passes the original click on to the list box, which now starts from an empty selection
    // unless Ctrl is down.
    Default();
}
