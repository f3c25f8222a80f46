#pragma once
// XmlDesignPageContext: what a design page looks names up in while its design is open: the
// library's layouts, templates, multi-layouts and effect themes, the album photos the design may
// use and the canvas's view of a layout. The open design (the wizard) is one; at most one is open
// at a time, from its construction to its destruction, and pages without one fail their
// look-ups softly.
#include "outside/2d/O2DLt.h"
#include "platform/core/Guid.h"

class AlbumItem;
class XmlDesignLayout;
class XmlObjectDir;

class XmlDesignPageContext {
public:
    virtual ~XmlDesignPageContext();
    XmlDesignPageContext(const XmlDesignPageContext&) = delete;
    XmlDesignPageContext& operator=(const XmlDesignPageContext&) = delete;

    // The open design, or null.
    static XmlDesignPageContext* GetOpen();

    // Null when the directory was not loaded.
    virtual XmlObjectDir* GetLayoutsDir() const = 0;
    virtual XmlObjectDir* GetTemplatesDir() const = 0;
    virtual XmlObjectDir* GetMultiLayoutsDir() const = 0;
    virtual XmlObjectDir* GetEffectThemesDir() const = 0;
    // Null when the design knows no photo of that GUID.
    virtual AlbumItem* FindAlbumItem(const GUID& id) const = 0;
    // From the layout's design units to canvas pixels; the identity while no canvas shows it.
    virtual O2DLtGeneral GetViewTransform(const XmlDesignLayout& layout) const;

protected:
    // The first context made while none is open becomes the open one.
    XmlDesignPageContext();
};
