#pragma once
// XmlDesignWizardWnd: the design canvas of the open design. It shows the design's active page,
// renders it again when photos it shows finish loading, takes the design's editing keys and lets
// album photos be dropped onto photo placeholders (XmlDesignWizardWndDropTarget), each drop
// setting the placeholder's photo.
#include "platform/ole/DropTarget.h"
#include "src/design/render/XmlDesignSyncBitmapCacheObserver.h"
#include "src/design/wizard/XmlDesignWnd.h"

#include <memory>

class Hint;
class XmlDesignWizardWnd;

class XmlDesignWizardWndDropTarget : public COleDropTarget {
public:
    explicit XmlDesignWizardWndDropTarget(XmlDesignWizardWnd* canvas) : m_canvas(canvas) {}
    DROPEFFECT OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
    void OnDragLeave(CWnd* window) override;
    BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT dropEffect, CPoint point) override;
    // Copy for album items over a photo placeholder, none anywhere else.
    DROPEFFECT GetDropEffect(COleDataObject* data, const CPoint& point);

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
