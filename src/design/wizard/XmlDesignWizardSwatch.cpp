#include "src/design/wizard/XmlDesignWizardSwatch.h"

#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/design/editing/XmlDesignSwatch.h"
#include "src/design/wizard/DesignKind.h"
#include "src/design/wizard/XmlDesignWizard.h"

XmlDesignWizardSwatch::XmlDesignWizardSwatch() : XmlDesignWizardPanel(30, {6, 0, 6, 6}) {}

XmlDesignWizardSwatch::~XmlDesignWizardSwatch()
{
    if (XmlDesignWizard* wizard = XmlDesignWizard::GetInstance(); wizard != nullptr && wizard->GetPageGallery() == m_gallery)
        wizard->SetPageGallery(nullptr);
    if (m_gallery != nullptr) {
        if (m_gallery->GetSafeHwnd() != nullptr)
            m_gallery->DestroyWindow();
        delete m_gallery;
        m_gallery = nullptr;
    }
}

bool XmlDesignWizardSwatch::HasPageButtons()
{
    XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    return wizard != nullptr && wizard->GetDesignKind() == DesignKindPhotoAlbum;
}

BOOL XmlDesignWizardSwatch::CreateChildren()
{
    if (HasPageButtons() && CreateButtonBar(ButtonBarId)) {
        const CPoint add(m_margins.left + 6, m_childGap / 2 + m_margins.top);
        AddButton(AddPageCommand, AddPageImageId, add, IDS_ADD_PAGE, 5, TRUE);
        AddButton(DeletePageCommand, DeletePageImageId, CPoint(86, add.y), IDS_DELETE_PAGE, 5, TRUE);
    }
    m_gallery = new XmlDesignSwatch;
    if (!m_gallery->Create(this, CRect(0, 0, 1, 1), WS_CHILD | WS_VISIBLE, GalleryId)) {
        delete m_gallery;
        m_gallery = nullptr;
        return FALSE;
    }
    m_gallery->SetBackgroundColour(GetSysColor(COLOR_BTNFACE));
    if (XmlDesignWizard* wizard = XmlDesignWizard::GetInstance())
        wizard->SetPageGallery(m_gallery);
    return TRUE;
}

CWnd* XmlDesignWizardSwatch::GetSwatchWindow() const
{
    return m_gallery;
}

void XmlDesignWizardSwatch::GetChildRects(CSize client, CRect& bar, CRect& swatch) const
{
    const int barHeight = HasPageButtons() ? m_childGap : 0;
    bar.SetRect(m_margins.left, m_margins.top, client.cx - m_margins.right, m_margins.top + barHeight);
    swatch.SetRect(bar.left, bar.bottom, bar.right, client.cy - m_margins.bottom);
}
