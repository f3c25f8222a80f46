/*
 * Shows the slides in a swatch filling the page and reports them in the order the user has left
 * them. OnInitDialog creates the swatch and loads it from m_items; after that, changes are made in
 * the swatch and m_items stays as it was. GetShownItems therefore reads the swatch's mode while
 * there is one and falls back on m_items otherwise.
 */
#include "src/slideshow/WizardThumbnailPage.h"

#include "resources/ResourceIds.h"
#include "src/items/AlbumItem.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/swatch/PhotowellSwatch.h"

WizardThumbnailPage::WizardThumbnailPage(const ItemArray& items, UINT captionId)
    : SlideShowWizardPage(IDD_SLIDESHOW_THUMBNAILS, captionId != 0 ? captionId : IDS_SLIDESHOW_THUMBNAIL_PAGE)
{
    m_items.Append(items);
}

BOOL WizardThumbnailPage::OnInitDialog()
{
    SlideShowWizardPage::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    m_swatch = new PhotowellSwatch;
    // If creation fails the page still opens, without a swatch; the cleared pointer makes the
    // other methods take their fallback paths.
    if (!m_swatch->CreateWithMode(this, client, SwatchMode)) {
        PhotowellSwatch::End(m_swatch);
        m_swatch = nullptr;
        return TRUE;
    }
    m_swatch->SetItems(m_items.Entries());
    m_swatch->SetItemDropsAllowed(TRUE);
    FitSwatch();
    return TRUE;
}

BOOL WizardThumbnailPage::OnSetActive()
{
    const BOOL result = SlideShowWizardPage::OnSetActive();
    if (m_swatch != nullptr && m_swatch->m_hWnd != nullptr)
        m_swatch->SetFocus();
    return result;
}

void WizardThumbnailPage::GetShownItems(ItemArray& items)
{
    items.RemoveAll();
    PhotowellMode* mode = m_swatch != nullptr ? m_swatch->GetPhotowellMode() : nullptr;
    if (mode == nullptr) {
        items.Copy(m_items.Entries());
        return;
    }
    // Entries of the mode that carry no album item are skipped, so the result can be shorter than
    // the mode's count.
    for (int i = 0; i < mode->GetItemCount(); ++i)
        if (AlbumItem* item = mode->GetItem(i)->GetAlbumItem())
            items.Add(item);
}

void WizardThumbnailPage::FitSwatch()
{
    // WM_SIZE can arrive before the swatch exists or after it has gone.
    if (m_swatch == nullptr || m_swatch->m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    m_swatch->SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
}

LRESULT WizardThumbnailPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE: {
        const LRESULT result = SlideShowWizardPage::WindowProc(message, wParam, lParam);
        FitSwatch();
        return result;
    }
    case WM_ERASEBKGND:
        // The swatch paints all of its part of the page.
        if (m_swatch != nullptr && m_swatch->m_hWnd != nullptr) {
            CRect swatch;
            m_swatch->GetWindowRect(&swatch);
            ScreenToClient(&swatch);
            ::ExcludeClipRect(reinterpret_cast<HDC>(wParam), swatch.left, swatch.top, swatch.right, swatch.bottom);
        }
        break;
    case WM_DESTROY:
        // From here on GetShownItems returns the list the page was made with, so the user's order
        // has to be read before the window is destroyed.
        m_swatch = nullptr; // the frame frees itself with its window
        break;
    default:
        break;
    }
    return SlideShowWizardPage::WindowProc(message, wParam, lParam);
}
