#pragma once
// XmlDesignWizardWnd: the design canvas of the open design. It shows the design's active page,
// renders it again when photos it shows finish loading, takes the design's editing keys and lets
// album photos be dropped onto photo placeholders (XmlDesignWizardWndDropTarget), each drop
// setting the placeholder's photo.
#include "src/design/render/XmlDesignSyncBitmapCacheObserver.h"
#include "src/design/wizard/XmlDesignWnd.h"
#include "src/items/LumivaultDropTarget.h"

#include <memory>

class Hint;
class XmlDesignWizardWnd;

class XmlDesignWizardWndDropTarget : public LumivaultDropTarget {
public:
    explicit XmlDesignWizardWndDropTarget(XmlDesignWizardWnd* canvas) : m_canvas(canvas) {}
    void OnDropItems(CWnd* window, COleDataObject* data) override;
    // Copy for album items over a photo placeholder, none anywhere else.
    DROPEFFECT GetDropEffect(CWnd* window, COleDataObject* data) override;

protected:
    void OwnerDragEnter(CWnd* window, COleDataObject* data) override;
    void OwnerDragOver(CWnd* window, COleDataObject* data) override;
    void OwnerDragLeave(CWnd* window) override;

private:
    XmlDesignWizardWnd* m_canvas;
};

class XmlDesignWizardWnd : public XmlDesignWnd, public XmlDesignSyncBitmapCacheObserver {
    DECLARE_DYNAMIC(XmlDesignWizardWnd)

public:
    XmlDesignWizardWnd();
    ~XmlDesignWizardWnd() override;

    XmlDesignWizardPage* GetPage() override;
    bool IsReady() override;
    void OnPagesResized() override;
    int GetResampleMode() override { return 0; }
    int GetPhotoQuality(int stage) override;
    void Initialise() override;

    // The dropped album items' first photo into the placeholder under the point (client pixels).
    virtual void OnPhotoDrop(COleDataObject* data, const CPoint& point);
    virtual void DragEntered() { m_dragOver = 1; }
    virtual void DraggedOver() { m_dragOver = 1; }
    virtual void DragLeft() { m_dragOver = 0; }
    int IsDragOver() override { return m_dragOver; }
    // What the open design's hints ask of the canvas: the active page rendered again when it
    // changed, the rendering dropped when the pages flowed anew.
    void OnDesignHint(Hint* hint);

    void OnBitmapsLoaded(const std::vector<GUID>& ids) override { OnPicturesLoaded(ids); }
    void OnBitmapsCancelled(const std::vector<GUID>& ids) override { OnPicturesLoaded(ids); }
    void OnPicturesLoaded(const std::vector<GUID>& ids);

protected:
    int OnCreate(LPCREATESTRUCT createStruct);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<XmlDesignWizardWndDropTarget> m_dropTarget;
    int m_dragOver = 0;
    bool m_observing = false;
};
