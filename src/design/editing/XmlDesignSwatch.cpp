#include "src/design/editing/XmlDesignSwatch.h"

#include "outside/burn/RegistryKeyTree.h"
#include "outside/burn/XmlObjectCollection.h"
#include "outside/burn/XmlObjectDir.h"
#include "outside/ui/MouseWheel.h"
#include "outside/uigdi/PhotowellMode.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/WaitCursor.h"
#include "resources/ResourceIds.h"
#include "src/design/DesignCommandGroup.h"
#include "src/design/editing/XmlDesignSwatchCell.h"
#include "src/design/wizard/XmlDesignWizard.h"

#include <algorithm>

namespace {

// The objects in order, each of the library's own collections replaced by its members, depth first.
void Flatten(const std::vector<XmlObject*>& objects, std::vector<XmlObject*>& flat)
{
    for (XmlObject* object : objects) {
        if (object && object->GetRuntimeClass() == RUNTIME_CLASS(XmlObjectCollection))
            Flatten(static_cast<XmlObjectCollection*>(object)->GetObjects(nullptr), flat);
        else if (object)
            flat.push_back(object);
    }
}

std::vector<XmlObject*> CategoryObjects(XmlObjectDir* directory, RegistryKeyTree* category)
{
    std::vector<XmlObject*> flat;
    const XmlObjectDir* contents = directory ? directory->GetLiteralDirContents(category->GetLiteralPath()) : nullptr;
    if (contents)
        Flatten(contents->GetObjects(nullptr), flat);
    return flat;
}

} // namespace

// --- The framework's parts --------------------------------------------------------------------

UiGdi::AlbumRenderer* XmlDesignSwatchFactory::NewRenderer(UiGdi::AlbumWnd* wnd, UiGdi::PhotowellMode* mode)
{
    return new XmlDesignSwatchRenderer(wnd, mode);
}

UiGdi::AlbumContentHelper* XmlDesignSwatchFactory::NewContent(int flags)
{
    return new XmlDesignSwatchContentHelper(flags, GetUPP());
}

UiGdi::AlbumSelectTool* XmlDesignSwatchFactory::NewSelectTool(UiGdi::AlbumWnd* wnd, UiGdi::PhotowellMode* mode)
{
    return new XmlDesignSwatchSelectTool(wnd, mode);
}

void XmlDesignSwatchContentHelper::CreateBitmaps()
{
    UiGdi::AlbumContentHelper::CreateBitmaps();
    Kernel::CPtr<LtUserMemBitmap> busy(new LtUserMemBitmap);
    if (busy->LoadResourceImage(GetLocResourceHandle(), IDB_PLACEHOLDER_PREPARING, u"PNG", 32) == 1)
        m_busyImage = busy;
}

void XmlDesignSwatchContentHelper::TidyBitmaps()
{
    UiGdi::AlbumContentHelper::TidyBitmaps();
    m_busyImage = nullptr;
}

void XmlDesignSwatchContentHelper::UpdateColours()
{
    UiGdi::AlbumContentHelper::UpdateColours();
    SetWindowColour(::GetSysColor(COLOR_BTNFACE));
}

void XmlDesignSwatchRenderer::RenderBackground(const CRect& rect)
{
    if (m_useClearColour)
        Clear(GetRC(), rect, m_clearColour);
    else
        UiGdi::PhotowellRenderer::RenderBackground(rect);
}

void XmlDesignSwatchRenderer::SetClearColour(COLORREF colour)
{
    m_useClearColour = TRUE;
    m_clearColour = colour;
    if (GetWnd()->GetSafeHwnd())
        GetWnd()->Invalidate(FALSE);
}

int XmlDesignSwatchHitTest::HitTestClientPoint(const CPoint& client, int& index)
{
    const int type = UiGdi::PhotowellHitTest::HitTestClientPoint(client, index);
    return type == HitItemFrame ? HitItem : type;
}

void XmlDesignSwatchSelectTool::CreateHitTest()
{
    auto* hitTest = new XmlDesignSwatchHitTest(GetWnd());
    SetHitTest(hitTest);
    hitTest->Init(GetFlags(), this);
}

// --- XmlDesignSwatch ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(XmlDesignSwatch, UiGdi::AlbumWnd)
ON_MESSAGE(WM_XMLDESIGN_RENDER_DONE, OnRenderDone)
ON_WM_CREATE()
ON_WM_TIMER()
ON_WM_MOUSEMOVE()
ON_WM_SIZE()
ON_WM_MOUSEWHEEL()
ON_MESSAGE(WM_OUI_MOUSEWHEELQUERY, OnWheelQuery)
END_MESSAGE_MAP()

XmlDesignSwatch::XmlDesignSwatch() : UiGdi::AlbumWnd(new XmlDesignSwatchFactory)
{
    JoinDesignWizardGroup(this);
}

XmlDesignSwatch::~XmlDesignSwatch()
{
    StopRendering();
    if (XmlDesignWizard* wizard = XmlDesignWizard::GetInstance(); wizard && m_observing && wizard->GetPhotoCache())
        wizard->GetPhotoCache()->RemoveObserver(this);
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL XmlDesignSwatch::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (ReflectOnCmdMsg(nID, nCode, pExtra, pHandlerInfo, this))
        return TRUE;
    return UiGdi::AlbumWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

int XmlDesignSwatch::OnCreate(LPCREATESTRUCT createStruct)
{
    const int result = UiGdi::AlbumWnd::OnCreate(createStruct);
    GetMode()->SetShadowType(0);
    GetMode()->SetItemDim(CSize(m_cellSize.cx * GetUPP(), m_cellSize.cy * GetUPP()));
    UpdateLayout();
    if (XmlDesignWizard* wizard = XmlDesignWizard::GetInstance(); wizard && wizard->GetPhotoCache()) {
        wizard->GetPhotoCache()->AddObserver(this);
        m_observing = true;
    }
    return result;
}

void XmlDesignSwatch::SetClearColour(COLORREF colour)
{
    GetSwatchRenderer()->SetClearColour(colour);
}

bool XmlDesignSwatch::GetBackgroundColour(COLORREF& colour) const
{
    colour = m_backgroundColour;
    return true;
}

void XmlDesignSwatch::SetBackgroundColour(COLORREF colour)
{
    m_backgroundColour = colour;
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

XmlDesignSwatchContentHelper* XmlDesignSwatch::GetSwatchContentHelper() const
{
    return static_cast<XmlDesignSwatchContentHelper*>(GetContentHelper());
}

XmlDesignSwatchRenderer* XmlDesignSwatch::GetSwatchRenderer() const
{
    return static_cast<XmlDesignSwatchRenderer*>(GetRenderer());
}

XmlDesignSwatchCell* XmlDesignSwatch::GetCell(int index) const
{
    return static_cast<XmlDesignSwatchCell*>(GetMode()->GetItem(index));
}

XmlDesignSwatchCell* XmlDesignSwatch::GetChosenCell() const
{
    const std::vector<int>& selection = GetMode()->GetSelection();
    return GetCell(selection.empty() ? GetMode()->GetCurrentItem() : selection.back());
}

void XmlDesignSwatch::SelectCell(int index)
{
    if (index < 0 || index >= GetCellCount())
        return;
    GetMode()->Select(index, FALSE);
    EnsureVisible(index);
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void XmlDesignSwatch::ClearSelection()
{
    GetMode()->ClearSelection();
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

CRect XmlDesignSwatch::ToPixels(const CRect& units) const
{
    return UiGdi::UnitsToPixels(units, GetUPP());
}

CRect XmlDesignSwatch::ToUnits(const CRect& pixels) const
{
    return UiGdi::PixelsToUnits(pixels, GetUPP());
}

CRect XmlDesignSwatch::InsetCell(const CRect& rect)
{
    CRect inset = rect;
    inset.DeflateRect(4, 4);
    return inset;
}

CRect XmlDesignSwatch::InsetBorder(const CRect& rect)
{
    CRect inset = rect;
    inset.DeflateRect(2, 2);
    return inset;
}

CRect XmlDesignSwatch::GetCellPreviewRect(int index) const
{
    return InsetCell(ToPixels(GetMode()->GetLayout()->GetItemRect(index)));
}

XmlObjectDir* XmlDesignSwatch::CategoryDirectory(RegistryKeyTree* category)
{
    const XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    if (!wizard || !category)
        return nullptr;
    const DWORD types = category->GetType();
    if (types & 0x400)
        return wizard->GetTemplatesDir();
    if (types & 0x40)
        return wizard->GetLayoutsDir();
    if (types & 1)
        return wizard->GetBackgroundsDir();
    return nullptr;
}

bool XmlDesignSwatch::DirectoryContains(RegistryKeyTree* category, const CString& name)
{
    if (!category)
        return false;
    for (XmlObject* object : CategoryObjects(CategoryDirectory(category), category))
        if (object->GetName() == name)
            return true;
    return false;
}

void XmlDesignSwatch::FillFromDirectory(RegistryKeyTree* category)
{
    if (!category)
        return;
    CWaitCursor wait;
    const XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    XmlDesignWizardPage* page = wizard ? wizard->GetActivePage() : nullptr;
    XmlObjectDir* directory = CategoryDirectory(category);
    const XmlObjectDir* contents =
        page && directory ? directory->GetLiteralDirContents(category->GetLiteralPath()) : nullptr;
    if (!contents)
        return;
    const std::vector<XmlObject*> objects = CategoryObjects(directory, category);
    m_resultStamps.clear();
    DeleteAllCells();
    std::vector<UiGdi::PhotowellItem*> cells;
    cells.reserve(objects.size());
    for (XmlObject* object : objects)
        cells.push_back(new XmlDesignPageSwatchCell(page, object));
    AddItems(cells);
    if (GetSafeHwnd())
        Invalidate(FALSE);
    StartRendering();
}

void XmlDesignSwatch::SyncWithPages()
{
    // Rendering starts again at the end; the deletions need not render the cells they move.
    StopRendering();
    m_resultStamps.clear();
    CWaitCursor wait;
    const XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    const int pageCount = wizard ? wizard->GetPageCount() : 0;
    for (int i = GetCellCount(); i-- > 0;) {
        XmlDesignWizardPage* page = GetCell(i)->GetPage();
        bool present = false;
        for (int j = 0; j < pageCount && !present; ++j)
            present = wizard->GetPageAt(j) == page;
        if (!present)
            DeleteCell(i);
    }
    for (int j = 0; j < pageCount; ++j) {
        XmlDesignWizardPage* page = wizard->GetPageAt(j);
        if (XmlDesignSwatchCell* cell = GetCell(j); cell && cell->GetPage() == page)
            continue;
        InsertItem(j, new XmlDesignPageSwatchCell(page));
    }
    StartRendering();
}

void XmlDesignSwatch::StartRendering()
{
    StopRendering();
    m_renderer = std::make_unique<XmlDesignASyncRenderer>();
    m_renderer->SetNotifyWindow(m_hWnd);
    m_renderer->Start(-2);
    const int count = GetCellCount();
    std::vector<XmlDesignASyncRendererRequest*> requests(static_cast<std::size_t>(count), nullptr);
    for (int i = 0; i < count; ++i)
        requests[static_cast<std::size_t>(i)] = GetCell(i)->MakeRenderRequest(GetCellPreviewRect(i));
    for (int j = 0; j < count; ++j)
        GetCell(j)->SubmitRenderRequest(requests[static_cast<std::size_t>(j)]);
    RequestVisible();
}

void XmlDesignSwatch::StopRendering()
{
    if (m_renderer) {
        m_renderer->Stop();
        m_renderer.reset();
    }
    if (GetSafeHwnd()) {
        // No result of the renderer just deleted may arrive later.
        MSG message;
        while (::PeekMessage(&message, m_hWnd, WM_XMLDESIGN_RENDER_DONE, WM_XMLDESIGN_RENDER_DONE, PM_REMOVE)) {
        }
    }
}

void XmlDesignSwatch::RequestVisible()
{
    if (!m_renderer)
        return;
    int first = 0, last = -1;
    GetMode()->GetLayout()->GetVisibleRange(first, last);
    std::vector<INT_PTR> keys;
    for (int key = first; key <= last; ++key)
        keys.push_back(key);
    m_renderer->Prioritise(keys);
}

LRESULT XmlDesignSwatch::OnRenderDone(WPARAM ok, LPARAM key)
{
    std::unique_ptr<XmlDesignASyncRendererRequest> request(
        m_renderer ? m_renderer->TakeResult(static_cast<INT_PTR>(key)) : nullptr);
    if (ok == 1 && request) {
        const int owner = static_cast<int>(request->GetOwnerKey());
        const auto stored = m_resultStamps.find(owner);
        if (stored == m_resultStamps.end() || stored->second < request->GetTimeStamp()) {
            m_resultStamps[owner] = request->GetTimeStamp();
            if (XmlDesignSwatchCell* cell = GetCell(owner))
                cell->TakeRenderResult(request.get(), false);
        }
    }
    return 0;
}

void XmlDesignSwatch::RerenderCell(int index, bool clearFirst)
{
    if (!m_renderer || index < 0 || index >= GetCellCount())
        return;
    XmlDesignSwatchCell* cell = GetCell(index);
    if (clearFirst) {
        cell->TakeRenderResult(nullptr, false);
        cell->CancelRenderRequest();
    }
    cell->SubmitRenderRequest(cell->MakeRenderRequest(GetCellPreviewRect(index)));
}

void XmlDesignSwatch::OnImagesLoaded(const std::vector<GUID>& ids)
{
    XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    if (ids.empty() || !wizard)
        return;
    std::vector<int> pages;
    std::vector<std::vector<int>> photos;
    FindAffectedPhotos(wizard->GetPhotoCache(), ids, pages, photos);
    for (int pageIndex : pages) {
        XmlDesignWizardPage* page = wizard->GetPageAt(pageIndex);
        for (int j = 0; j < GetCellCount(); ++j)
            if (GetCell(j)->GetPage() == page)
                RerenderCell(j, false);
    }
}

void XmlDesignSwatch::DeleteCell(int index)
{
    const int count = GetCellCount();
    if (index < 0 || index >= count)
        return;
    // Requests are keyed by position: a result made for a cell that moves up would reach the cell
    // now in its place. Only results asked for from now on count for those keys, and the moved
    // cells render again under their new ones.
    const std::uint64_t now = XmlDesignASyncRendererRequest::TakeTimeStamp();
    for (int key = index; m_renderer && key < count; ++key)
        m_renderer->RemovePending(key);
    m_resultStamps.erase(m_resultStamps.lower_bound(index), m_resultStamps.end());
    for (int key = index; key < count - 1; ++key)
        m_resultStamps[key] = now;
    DeleteByIndex(index);
    UpdateLayout();
    if (GetSafeHwnd())
        Invalidate(FALSE);
    for (int moved = index; m_renderer && moved < GetCellCount(); ++moved)
        RerenderCell(moved, false);
    RequestVisible();
}

void XmlDesignSwatch::DeleteAllCells()
{
    DeleteAll();
}

bool XmlDesignSwatch::FindCellByName(const CString& name, int& index)
{
    for (int i = 0; i < GetCellCount(); ++i) {
        const XmlObject* object = GetCell(i)->GetDesignObject();
        if (object && object->GetName() == name) {
            index = i;
            return true;
        }
    }
    return false;
}

bool XmlDesignSwatch::IsInFrameArea(const CPoint& screen) const
{
    if (!GetSafeHwnd())
        return false;
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    ClientToScreen(&client);
    return window.PtInRect(screen) && !client.PtInRect(screen);
}

void XmlDesignSwatch::OnMouseMove(UINT flags, CPoint point)
{
    UiGdi::AlbumWnd::OnMouseMove(flags, point);
    if (!m_leaveTimer)
        m_leaveTimer = SetTimer(XmlDesignSwatchLeaveTimer, 500, nullptr);
}

void XmlDesignSwatch::OnTimer(UINT_PTR id)
{
    Default();
    if (id != XmlDesignSwatchLeaveTimer)
        return;
    const DWORD position = ::GetMessagePos();
    CPoint point(static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position)));
    ScreenToClient(&point);
    CRect client;
    GetClientRect(&client);
    if (client.PtInRect(point))
        return;
    KillTimer(XmlDesignSwatchLeaveTimer);
    m_leaveTimer = 0;
    GetSelectTool()->HitTest();
}

BOOL XmlDesignSwatch::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    // A fresh wheel goes to the window under the pointer; the one the router delivers is ours.
    if (!OUIMouseWheel::Instance().IsHandling())
        return OUIMouseWheel::HandleMessage(flags, delta, point, this);
    return UiGdi::AlbumWnd::OnMouseWheel(flags, delta, point);
}

LRESULT XmlDesignSwatch::OnWheelQuery(WPARAM, LPARAM)
{
    return 1;
}

void XmlDesignSwatch::OnSize(UINT type, int cx, int cy)
{
    UiGdi::AlbumWnd::OnSize(type, cx, cy);
    RequestVisible();
}

void XmlDesignSwatch::PostScroll()
{
    UiGdi::AlbumWnd::PostScroll();
    RequestVisible();
}
