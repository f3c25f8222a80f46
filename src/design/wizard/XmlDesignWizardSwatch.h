#pragma once
// XmlDesignWizardSwatch: the design wizard's page list, a gallery of the design's pages (or of a
// category's designs); for photo albums a bar above it holds "Add Page" (3602) and "Delete
// Page" (3603). A click on a page reaches the wizard's command target as notification 268 from
// child 341 through the wizard's command group, which the panel joins.
//
// How the wizard uses it: construct it and Create it as a child; GetGallery then fills it
// (SyncWithPages). The open design knows the gallery while it exists, so that a reset reflow
// can empty it.
#include "src/design/wizard/XmlDesignWizardPanel.h"

class XmlDesignSwatch;

class XmlDesignWizardSwatch : public XmlDesignWizardPanel {
public:
    static constexpr UINT ButtonBarId = 344;
    static constexpr UINT GalleryId = 341;
    static constexpr UINT AddPageCommand = 3602;
    static constexpr UINT DeletePageCommand = 3603;
    static constexpr UINT AddPageImageId = 813;
    static constexpr UINT DeletePageImageId = 814;

    XmlDesignWizardSwatch();
    // Deletes the gallery.
    ~XmlDesignWizardSwatch() override;

    XmlDesignSwatch* GetGallery() const { return m_gallery; }
    // Whether the panel has the page buttons: the open design is a photo album.
    static bool HasPageButtons();
    CWnd* GetSwatchWindow() const override;
    void GetChildRects(CSize client, CRect& bar, CRect& swatch) const override;

protected:
    BOOL CreateChildren() override;

private:
    XmlDesignSwatch* m_gallery = nullptr;
};
