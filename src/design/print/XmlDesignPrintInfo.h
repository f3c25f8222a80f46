#pragma once
// XmlDesignPrintInfo: the print job of the design open in the design wizard. Its pages are the
// design's pages, one XmlDesignPrintItem each; it takes no album items and always lays out as
// design pages. Its own background renderer draws the print sheet's previews, and a hidden
// notification window brings each finished rendering back to the UI thread.
#include "src/base/NotifyWnd.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/output/PrintInfo.h"

#include <memory>

class PrintPropSheet;
class XmlDesignASyncRenderer;
class XmlDesignPrintInfo;
class XmlDesignPrintItem;

class XmlDesignPrintInfoNotifyWnd : public NotifyWnd {
public:
    explicit XmlDesignPrintInfoNotifyWnd(XmlDesignPrintInfo& owner) : m_owner(owner) {}

protected:
    LRESULT OnRenderDone(WPARAM ok, LPARAM key);
    DECLARE_MESSAGE_MAP()

private:
    XmlDesignPrintInfo& m_owner;
};

class XmlDesignPrintInfo : public PrintInfo {
    DECLARE_SERIAL(XmlDesignPrintInfo)

public:
    XmlDesignPrintInfo();
    ~XmlDesignPrintInfo() override;

    void Serialize(CArchive& ar) override;
    // A design job takes no album items.
    void SetItems(const CTypedPtrArray<CPtrArray, AlbumItem*>&, BOOL) override {}
    // Always design pages, whatever is asked.
    void SetLayoutKind(int kind) override;
    void PaginateDesign() override { BuildDesignPages(); }
    void Clear() override;

    // A rendering finished: a preview (key: the page's design page) or the tile printing now (key 0).
    virtual void OnRenderDone(BOOL ok, INT_PTR key);
    // Every page's preview at the preview's present size, the page on show first.
    virtual void RequestPreviews();
    // One page of the job for each page of the open design, each with its design item.
    virtual void BuildDesignPages();

    // What a page shows until its preview arrives; loaded on first use.
    Kernel::CPtr<LtUserMemBitmap> GetRenderingPicture();
    XmlDesignASyncRenderer* GetRenderer() const { return m_renderer.get(); }
    HWND GetNotifyWindow() const { return m_notifyWnd ? m_notifyWnd->m_hWnd : nullptr; }
    // The sheet whose preview shows the job; null when none.
    void SetPrintSheet(PrintPropSheet* sheet) { m_sheet = sheet; }
    PrintPropSheet* GetPrintSheet() const { return m_sheet; }
    // The design item of the page at the index; null for a page without exactly one.
    XmlDesignPrintItem* GetDesignItemAt(int index) const;
    // The item whose tiles render now; it takes the synchronous results.
    void SetPrintingItem(XmlDesignPrintItem* item) { m_printingItem = item; }

private:
    std::unique_ptr<XmlDesignASyncRenderer> m_renderer;
    std::unique_ptr<XmlDesignPrintInfoNotifyWnd> m_notifyWnd;
    Kernel::CPtr<LtUserMemBitmap> m_renderingPicture;
    PrintPropSheet* m_sheet = nullptr;
    XmlDesignPrintItem* m_printingItem = nullptr;
};
