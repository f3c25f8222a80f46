/*
 * Ties the canvas to the open wizard, which is looked up on each call, so the active page is not
 * stored here. Creation runs the base's OnCreate, and through it Initialise, before the canvas
 * registers with the wizard and takes drops; the destructor takes back the registrations with the
 * wizard and its photo cache. Design hints and photo loads that concern the active page end in
 * RequestRender(1). A drag goes through the drop target, which asks the canvas for a hit test, and
 * a drop becomes a wizard command in OnPhotoDrop.
 */
#include "src/design/wizard/XmlDesignWizardWnd.h"

#include "platform/ui/Resources.h"
#include "platform/uihost/menus/Accelerators.h"
#include "resources/ResourceIds.h"
#include "src/design/DesignCommandGroup.h"
#include "src/design/DesignHints.h"
#include "src/design/editing/XmlDesignWndTool.h"
#include "src/design/model/XmlDesignLayout.h"
#include "src/design/render/XmlDesignSyncBitmapCache.h"
#include "src/design/wizard/CmdXmlDesignWizard.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/design/wizard/XmlDesignWizardPage.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(XmlDesignWizardWnd, XmlDesignWnd)

BEGIN_MESSAGE_MAP(XmlDesignWizardWnd, XmlDesignWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

DROPEFFECT XmlDesignWizardWndDropTarget::GetDropEffect(CWnd*, COleDataObject* data)
{
    // Only whether a placeholder is hit matters here; the index is thrown away, and OnPhotoDrop
    // finds it again from the drop's own point.
    int item = -1;
    return HasItems(data) && m_canvas->HitTestPhotoPlaceholder(GetDragPoint(), &item) ? DROPEFFECT_COPY
                                                                                      : DROPEFFECT_NONE;
}

void XmlDesignWizardWndDropTarget::OwnerDragEnter(CWnd*, COleDataObject*)
{
    m_canvas->DragEntered();
}

void XmlDesignWizardWndDropTarget::OwnerDragOver(CWnd*, COleDataObject*)
{
    m_canvas->DraggedOver();
}

void XmlDesignWizardWndDropTarget::OwnerDragLeave(CWnd*)
{
    m_canvas->DragLeft();
}

void XmlDesignWizardWndDropTarget::OnDropItems(CWnd*, COleDataObject* data)
{
    m_canvas->OnPhotoDrop(data, GetDragPoint());
}

XmlDesignWizardWnd::XmlDesignWizardWnd()
{
    m_accelerators = LoadAccelerators(nullptr, MAKEINTRESOURCE(IDR_XMLDESIGN_WIZARD));
    // The keys' commands go to the canvas, and through the group to the wizard's command target.
    JoinDesignWizardGroup(this);
}

XmlDesignWizardWnd::~XmlDesignWizardWnd()
{
    // The wizard can be gone by now, so each step checks for it. m_observing is set only if
    // Initialise found a photo cache, and the wizard's canvas is cleared only while it is still
    // this one, so a canvas registered since then stays.
    XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    if (m_observing && wizard && wizard->GetPhotoCache())
        wizard->GetPhotoCache()->RemoveObserver(this);
    if (wizard && wizard->GetCanvas() == this)
        wizard->SetCanvas(nullptr);
    if (m_accelerators)
        DestroyAcceleratorTable(m_accelerators);
}

XmlDesignWizardPage* XmlDesignWizardWnd::GetPage()
{
    XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    return wizard ? wizard->GetActivePage() : nullptr;
}

bool XmlDesignWizardWnd::IsReady()
{
    // Says nothing of a page: PrepareRender checks for the page and its layout separately.
    return XmlDesignWizard::GetInstance() != nullptr;
}

void XmlDesignWizardWnd::OnPagesResized()
{
    XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    if (!wizard)
        return;
    // Every page gets its command, not only the active one, and all run as one session. No
    // rendering is requested directly here.
    Kernel::CPtr<CmdSession> session(new CmdSession(IDS_INVALIDATE_PAGE));
    for (int i = 0; i < wizard->GetPageCount(); ++i)
        session->Add(new CmdXmlDesignWizardPageInvalidate(IDS_INVALIDATE_PAGE, FALSE, wizard->GetPageAt(i),
                                                          PagePartsAll, 1, 1),
                     TRUE);
    session->Do();
}

int XmlDesignWizardWnd::GetPhotoQuality(int stage)
{
    XmlDesignWndTool* tool = GetCurrentTool();
    // Quick pictures while a nudge button is held; the full one once it is let go.
    if (tool && tool->IsPressed())
        return 0;
    // PrepareRender asks for stages 0 and 1 together: normally they give 0 and 3, but 0 and 0
    // while the tool is pressed.
    return stage == 1 ? 3 : 0;
}

void XmlDesignWizardWnd::Initialise()
{
    // The base makes the tool and starts the renderer first, because a report from the photo cache
    // can lead straight to RequestRender, which uses both.
    XmlDesignWnd::Initialise();
    XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    if (wizard && wizard->GetPhotoCache()) {
        wizard->GetPhotoCache()->AddObserver(this);
        m_observing = true;
    }
}

int XmlDesignWizardWnd::OnCreate(LPCREATESTRUCT createStruct)
{
    // The base calls the virtual Initialise in here, so the renderer is running before the wizard
    // can reach this canvas.
    const int result = XmlDesignWnd::OnCreate(createStruct);
    if (XmlDesignWizard* wizard = XmlDesignWizard::GetInstance())
        wizard->SetCanvas(this);
    m_dropTarget = std::make_unique<XmlDesignWizardWndDropTarget>(this);
    m_dropTarget->Register(this);
    return result;
}

void XmlDesignWizardWnd::OnDestroy()
{
    // Revoked while the window handle still exists, since the drop registration belongs to that
    // handle.
    if (m_dropTarget) {
        m_dropTarget->Revoke();
        m_dropTarget.reset();
    }
    Default();
}

void XmlDesignWizardWnd::OnPhotoDrop(COleDataObject* data, const CPoint& point)
{
    // Cleared ahead of the checks, so that a refused drop ends the drag state too.
    m_dragOver = 0;
    int item = -1;
    CPtrArray items;
    if (!data || !HitTestPhotoPlaceholder(point, &item) || !LumivaultDropTarget::ReadItems(data, items))
        return;
    XmlDesignWizardPage* page = GetPage();
    // The hit test gives an index among the layout's image items, while the command wants the
    // placeholder's own index, so the layout translates one into the other. An item without a
    // placeholder index ends the drop with nothing changed.
    const XmlDesignLayout* layout = page ? page->GetLayoutObject() : nullptr;
    int placeholder = -1;
    if (!layout || !layout->GetPlaceholderIndex(item, &placeholder))
        return;
    // Only the first photo dragged: a placeholder holds one.
    const GUID photo = static_cast<AlbumItem*>(items[0])->GetID();
    RunWizardCommand(new CmdXmlDesignWizardSetPhotoPath(IDS_SET_PHOTO, TRUE, page, placeholder, photo));
}

void XmlDesignWizardWnd::OnPicturesLoaded(const std::vector<GUID>& ids)
{
    XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    XmlDesignSyncBitmapCache* cache = wizard ? wizard->GetPhotoCache() : nullptr;
    XmlDesignWizardPage* page = GetPage();
    const XmlDesignLayout* layout = page ? page->GetLayoutObject() : nullptr;
    if (ids.empty() || !cache || !layout)
        return;
    // Only the active page shows anything; the others render when they are shown.
    for (int placeholder = 0; placeholder < page->GetNumPhotoItemIDs(); ++placeholder) {
        // The ids reported are the cache's, not the page's photo ids. Each placeholder's photo is
        // therefore followed to its album item, then to its file name, then to the cache's id for
        // that file, and only that last id is looked for in the list. A placeholder that fails at
        // some step is passed over.
        GUID photo = GUID_NULL, cached = GUID_NULL;
        AlbumItem* album = page->GetPhotoItemID(placeholder, &photo) ? wizard->FindAlbumItem(photo) : nullptr;
        if (!album || !album->GetStatus() ||
            !cache->GetItemIDFromLiteralPath(album->GetStatus()->GetFileName(TRUE), cached) ||
            std::find(ids.begin(), ids.end(), cached) == ids.end())
            continue;
        int item = -1;
        if (layout->GetImageItemIndexOfPlaceholder(placeholder, &item)) {
            // The item is invalidated before the request is made. Two matching placeholders make
            // two requests, but RequestRender first removes what is pending under the key.
            page->InvalidateImageItem(item);
            RequestRender(1);
        }
    }
}

void XmlDesignWizardWnd::OnDesignHint(Hint* hint)
{
    auto* pageHint = dynamic_cast<XmlDesignWizardPageHint*>(hint);
    // A hint that names another page is dropped; one that names no page counts for the active page
    // as well.
    XmlDesignWizardPage* page = GetPage();
    if (!hint || !page || (pageHint && pageHint->GetPage() && pageHint->GetPage() != page))
        return;
    switch (hint->GetHintId()) {
    case HintXmlDesignInvalidatePage:
        // An invalidation renders only if it asks for that through GetRenderSecond; the other
        // hints listed below always do.
        if (auto* invalidate = dynamic_cast<XmlDesignWizardInvalidatePageHint*>(hint); invalidate &&
                                                                                     !invalidate->GetRenderSecond())
            return;
        break;
    case HintXmlDesignWizardReady:
    case HintXmlDesignPageTitleAtts:
    case HintXmlDesignSetActivePage:
    case HintXmlDesignPageApplyXml:
    case HintXmlDesignReflowPages:
    case HintXmlDesignSetPhotoPath:
    case HintXmlDesignPageAdd:
    case HintXmlDesignPageDelete:
    case HintXmlDesignNudgePhoto:
        break;
    default:
        return;
    }
    RequestRender(1);
}
