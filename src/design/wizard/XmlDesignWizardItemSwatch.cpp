/*
 * Builds the strip's two children, a button bar and a PhotowellSwatch, places them in the panel,
 * and carries photos between the swatch, the open design and the picker. SetItems fills the
 * swatch; AddPhotos reads back what it shows, offers the design's photos beside it and has the
 * picker add the chosen ones. m_swatch is null before CreateChildren and again after OnDestroy, so
 * SetItems and GetShownItems test it first. A picker runner, once set, serves every strip, as it
 * is held per process and not per object.
 */
#include "src/design/wizard/XmlDesignWizardItemSwatch.h"

#include "resources/ResourceIds.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/design/wizard/XmlDesignWizardItemsDlg.h"
#include "src/items/AlbumItem.h"
#include "src/views/ViewModeId.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/swatch/PhotowellSwatch.h"

namespace {

XmlDesignWizardItemSwatch::PickerRunner g_pickerRunner = nullptr;

void Append(XmlDesignWizardItemSwatch::ItemArray& out, const std::vector<Kernel::CPtr<AlbumItem>>& items)
{
    for (const auto& item : items)
        out.Add(item.GetPtr());
}

} // namespace

BEGIN_MESSAGE_MAP(XmlDesignWizardItemSwatch, XmlDesignWizardPanel)
ON_WM_DESTROY()
END_MESSAGE_MAP()

void XmlDesignWizardItemSwatch::SetPickerRunner(PickerRunner runner)
{
    g_pickerRunner = runner;
}

XmlDesignWizardItemSwatch::XmlDesignWizardItemSwatch() : XmlDesignWizardPanel(6, {6, 6, 6, 6}) {}

XmlDesignWizardItemSwatch::~XmlDesignWizardItemSwatch()
{
    // OnDestroy nulls the pointer, so a swatch ended there is not passed to End a second time.
    PhotowellSwatch::End(m_swatch);
}

void XmlDesignWizardItemSwatch::OnDestroy()
{
    // The swatch's frame frees itself with its window.
    PhotowellSwatch::End(m_swatch);
    m_swatch = nullptr;
    CWnd::OnDestroy();
}

BOOL XmlDesignWizardItemSwatch::CreateChildren()
{
    if (CreateButtonBar(ButtonBarId))
        AddButton(AddPhotosCommand, AddPhotosImageId, CPoint(55, 50), IDS_THEME_ADD_PHOTOS, 7, FALSE);
    m_swatch = new PhotowellSwatch;
    // The rectangle is empty here because GetChildRects works out the real one. On failure the
    // pointer goes back to null, which SetItems and GetShownItems treat as having no swatch.
    if (!m_swatch->CreateWithMode(this, CRect(0, 0, 0, 0), ViewModeId::PhotowellSwatch)) {
        PhotowellSwatch::End(m_swatch);
        m_swatch = nullptr;
        return FALSE;
    }
    if (PhotowellMode* mode = m_swatch->GetPhotowellMode())
        mode->SetItemDim(CSize(CellSide, CellSide));
    return TRUE;
}

CWnd* XmlDesignWizardItemSwatch::GetSwatchWindow() const
{
    return m_swatch;
}

void XmlDesignWizardItemSwatch::GetChildRects(CSize client, CRect& bar, CRect& swatch) const
{
    // The bar is a square as high as the client area less its margins: with margins of 6 and a
    // height of 100, side is 88, the bar spans 6 to 94 both ways, and the swatch starts at 94 plus
    // m_childGap.
    const int side = client.cy - m_margins.top - m_margins.bottom;
    bar.SetRect(m_margins.left, m_margins.top, m_margins.left + side, client.cy - m_margins.bottom);
    swatch.SetRect(bar.right + m_childGap, bar.top, client.cx - m_margins.right, bar.bottom);
}

void XmlDesignWizardItemSwatch::SetItems(const ItemArray& items)
{
    if (m_swatch != nullptr)
        m_swatch->SetItems(items);
}

void XmlDesignWizardItemSwatch::GetShownItems(ItemArray& items) const
{
    items.RemoveAll();
    PhotowellMode* mode = m_swatch != nullptr ? m_swatch->GetPhotowellMode() : nullptr;
    // Without a mode the swatch's own list stands in. With one, the order is the mode's, and
    // entries that hold no album item are left out.
    if (mode == nullptr) {
        if (m_swatch != nullptr)
            items.Copy(m_swatch->GetItems());
        return;
    }
    for (int i = 0; i < mode->GetItemCount(); ++i)
        if (AlbumItem* item = mode->GetItem(i)->GetAlbumItem())
            items.Add(item);
}

BOOL XmlDesignWizardItemSwatch::AddPhotos()
{
    XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    if (wizard == nullptr)
        return FALSE;
    ItemArray shown, displayed, album;
    GetShownItems(shown);
    Append(displayed, wizard->GetDisplayedPhotos());
    Append(album, wizard->GetAlbumPhotos());
    XmlDesignWizardItemsDlg picker;
    if (!picker.SetItemLists(shown, displayed, album))
        return FALSE;
    const INT_PTR answer = g_pickerRunner != nullptr ? g_pickerRunner(picker) : picker.DoModal();
    if (answer != IDOK)
        return FALSE;
    ItemArray added;
    picker.AddPickedItemsToSwatch(shown, m_swatch, added);
    return added.GetSize() > 0 ? TRUE : FALSE;
}
