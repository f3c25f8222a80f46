#include "src/design/print/XmlDesignPrintInfo.h"

#include "outside/common/SerializeSchema.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/design/print/XmlDesignPrintItem.h"
#include "src/design/render/XmlDesignASyncRenderer.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/output/PrintInfoPage.h"

#include <memory>
#include <vector>

BEGIN_MESSAGE_MAP(XmlDesignPrintInfoNotifyWnd, NotifyWnd)
ON_MESSAGE(WM_XMLDESIGNPRINTINFO_NOTIFY, OnRenderDone)
END_MESSAGE_MAP()

LRESULT XmlDesignPrintInfoNotifyWnd::OnRenderDone(WPARAM ok, LPARAM key)
{
    m_owner.OnRenderDone(ok != 0 ? TRUE : FALSE, static_cast<INT_PTR>(key));
    return 0;
}

IMPLEMENT_SERIAL(XmlDesignPrintInfo, PrintInfo, VERSIONABLE_SCHEMA | 1)

XmlDesignPrintInfo::XmlDesignPrintInfo()
    : m_renderer(std::make_unique<XmlDesignASyncRenderer>()), m_notifyWnd(std::make_unique<XmlDesignPrintInfoNotifyWnd>(*this))
{
    m_renderer->SetNotifyWindow(m_notifyWnd->m_hWnd);
    m_renderer->Start(-1);
    XmlDesignPrintInfo::Clear();
}

XmlDesignPrintInfo::~XmlDesignPrintInfo()
{
    // The renderer stops first: no result may reach a window or a job that is gone.
    m_renderer.reset();
    m_notifyWnd.reset();
}

void XmlDesignPrintInfo::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, 1);
    PrintInfo::Serialize(ar);
}

void XmlDesignPrintInfo::SetLayoutKind(int) { PrintInfo::SetLayoutKind(Design); }

void XmlDesignPrintInfo::Clear()
{
    PrintInfo::Clear();
    SetLayoutKind(Design);
}

XmlDesignPrintItem* XmlDesignPrintInfo::GetDesignItemAt(int index) const
{
    const PrintInfoPage* page = GetBuiltPageAt(index);
    return page != nullptr && page->GetItemCount() == 1 ? dynamic_cast<XmlDesignPrintItem*>(page->GetItemAt(0)) : nullptr;
}

void XmlDesignPrintInfo::BuildDesignPages()
{
    const XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    if (wizard == nullptr)
        return;
    CRect paper, printable;
    CPoint offset;
    int dpiX = 0, dpiY = 0;
    GetPrinterRects(paper, printable, offset, dpiX, dpiY);
    for (int i = 0; i < wizard->GetPageCount(); ++i) {
        PrintInfoPage* page = AddPage(paper, printable, offset, dpiX, dpiY);
        auto* item = new XmlDesignPrintItem(wizard->GetPageAt(i));
        item->SetOutputResolution(CSize(dpiX, dpiY));
        page->AddItem(item);
    }
}

Kernel::CPtr<LtUserMemBitmap> XmlDesignPrintInfo::GetRenderingPicture()
{
    if (!m_renderingPicture) {
        Kernel::CPtr<LtUserMemBitmap> picture(new LtUserMemBitmap);
        if (picture->LoadResourceImage(GetLocResourceHandle(), IDB_DESIGN_PRINT_RENDERING, u"PNG", -1) == 1)
            m_renderingPicture = picture;
    }
    return m_renderingPicture;
}

void XmlDesignPrintInfo::OnRenderDone(BOOL ok, INT_PTR key)
{
    // A failed or cancelled rendering is taken too, so that it does not wait for ever.
    std::unique_ptr<XmlDesignASyncRendererRequest> result(m_renderer->TakeResult(key));
    if (!ok || !result)
        return;
    if (key == 0) {
        if (m_printingItem != nullptr)
            m_printingItem->AcceptRenderResult(*result);
        return;
    }
    for (int i = 0; i < GetBuiltPageCount(); ++i) {
        XmlDesignPrintItem* item = GetDesignItemAt(i);
        if (item == nullptr || item->GetOwnerKey() != key)
            continue;
        // The sequence stamps tell two results apart even when both were made in one millisecond.
        if (item->GetLastStamp() == XmlDesignPrintItem::NoStamp || item->GetLastStamp() < result->GetTimeStamp()) {
            item->SetLastStamp(result->GetTimeStamp());
            item->AcceptRenderResult(*result);
        }
        return;
    }
}

void XmlDesignPrintInfo::RequestPreviews()
{
    const int current = GetCurrentPage() - 1;
    XmlDesignPrintItem* shown = GetDesignItemAt(current);
    if (shown != nullptr)
        shown->RequestPreview();
    for (int i = 0; i < GetBuiltPageCount(); ++i)
        if (i != current)
            if (XmlDesignPrintItem* item = GetDesignItemAt(i))
                item->RequestPreview();
    if (shown != nullptr)
        m_renderer->Prioritise(std::vector<INT_PTR>{shown->GetOwnerKey()});
}
