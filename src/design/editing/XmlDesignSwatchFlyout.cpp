/*
 * Pops up a design gallery, with a category list on its left for layouts and templates unless they
 * have a single category. TrackFlyout fixes the kind and size, then OnCreate builds the list
 * before the gallery, because the gallery's rectangle depends on whether the list exists. With a
 * list, its selected row decides what ShowCategory loads; without one, the category comes from the
 * active page's template or the wizard's template tree. The flyout owns both child objects, and a
 * null pointer means that child is absent, which layout, painting and hit testing rely on.
 */
#include "src/design/editing/XmlDesignSwatchFlyout.h"

#include "outside/burn/RegistryKeyTree.h"
#include "platform/gdi/DC.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/design/DesignCommandGroup.h"
#include "src/design/editing/DesignBand.h"
#include "src/design/editing/XmlDesignCategories.h"
#include "src/design/editing/XmlDesignSwatch.h"
#include "src/design/editing/XmlDesignSwatchList.h"
#include "src/design/model/XmlDesignTemplate.h"
#include "src/design/wizard/DesignResources.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/imaging/BitmapRect.h"

namespace {

bool IsDesignKind(int kind)
{
    return kind == DesignSwatchBackgrounds || kind == DesignSwatchLayouts || kind == DesignSwatchTemplates;
}

} // namespace

BEGIN_MESSAGE_MAP(XmlDesignSwatchFlyout, OUIFlyout)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_OUI_FLYOUTHITTEST, OnFlyoutHitTest)
END_MESSAGE_MAP()

XmlDesignSwatchFlyout::XmlDesignSwatchFlyout(int, int)
{
    // OnCmdMsg asks the wizard directly only when this is false, so that a command is not offered
    // to it by two routes.
    m_joinedGroup = JoinDesignWizardGroup(this) != FALSE;
}

XmlDesignSwatchFlyout::~XmlDesignSwatchFlyout()
{
    // Covers a flyout whose children were not already removed by OnDestroy; after that the
    // pointers are null and the call does nothing.
    DestroyChildren();
}

BOOL XmlDesignSwatchFlyout::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The gallery's pick reaches the wizard's command target through the group; without the
    // main frame's groups the target observes the wizard itself.
    if (ReflectOnCmdMsg(nID, nCode, pExtra, pHandlerInfo, this))
        return TRUE;
    XmlDesignWizard* wizard = m_joinedGroup ? nullptr : XmlDesignWizard::GetInstance();
    if (wizard != nullptr && wizard->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return OUIFlyout::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void XmlDesignSwatchFlyout::TrackFlyout(int kind, int x, int y, CWnd* parent)
{
    // Stored before the base class shows the window, since OnCreate picks its children by kind.
    m_kind = kind;
    // The width includes the list even when there will be none; GetGalleryRect then lets the
    // gallery take the whole of it.
    SetSizeRect(IsDesignKind(kind) ? CRect(0, 0, ListWidth + GalleryWidth, FlyoutHeight) : CRect(0, 0, 100, 100));
    OUIFlyout::TrackFlyout(x, y, parent);
}

BOOL XmlDesignSwatchFlyout::PreCreateWindow(CREATESTRUCT& cs)
{
    // The flyout paints its own one-pixel border.
    cs.style &= ~WS_BORDER;
    return OUIFlyout::PreCreateWindow(cs);
}

// The single-category check runs once and its answer is kept, so m_kind must be set before the
// first call. It runs for backgrounds too, although they get no list, because it also fills in
// m_singleName, which ShowCategory adds to the key name.
bool XmlDesignSwatchFlyout::HasCategoryList()
{
    if (!m_singleChecked) {
        m_single = HasSingleCategory(m_kind, m_singleName);
        m_singleChecked = true;
    }
    return (m_kind == DesignSwatchLayouts || m_kind == DesignSwatchTemplates) && !m_single;
}

// Starts inside the one-pixel border, so the list is ListWidth - 1 wide; in a client area 300 high
// it runs from 1 to 299.
CRect XmlDesignSwatchFlyout::GetListRect(CSize client) const
{
    return CRect(1, 1, ListWidth, client.cy - 1);
}

// Without a band the rectangle has no width, and the gallery then begins right at ListWidth.
CRect XmlDesignSwatchFlyout::GetSeparatorRect(CSize client) const
{
    const int width = m_separator ? m_separator->GetWidth() : 0;
    return CRect(ListWidth, 1, ListWidth + width, client.cy - 1);
}

// With a list and a band 6 wide the left edge is ListWidth + 6; without a list it is 1. The answer
// is right only once OnCreate has settled m_list.
CRect XmlDesignSwatchFlyout::GetGalleryRect(CSize client) const
{
    CRect rect(1, 1, client.cx - 1, client.cy - 1);
    if (m_list != nullptr)
        rect.left = GetSeparatorRect(client).right;
    return rect;
}

int XmlDesignSwatchFlyout::OnCreate(LPCREATESTRUCT lpcs)
{
    if (OUIFlyout::OnCreate(lpcs) == -1)
        return -1;
    CRect client;
    GetClientRect(&client);
    const CSize size = client.Size();
    if (HasCategoryList()) {
        // Two pixels less than the client height, to match GetSeparatorRect, which leaves out the
        // top and bottom border.
        m_separator = RenderDesignBand(size.cy - 2);
        m_list = new XmlDesignSwatchList;
        // If the list fails, clearing the pointer makes the rest of the setup take the path
        // without a list, with the gallery at full width.
        if (!m_list->Create(this, GetListRect(size), ListId)) {
            delete m_list;
            m_list = nullptr;
        }
    }
    m_gallery = new XmlDesignSwatch;
    // Returning 0 lets the flyout open even without a gallery; -1 would make the window's creation
    // fail. The filling steps below are skipped.
    if (!m_gallery->Create(this, GetGalleryRect(size), WS_CHILD | WS_VISIBLE, GalleryId)) {
        delete m_gallery;
        m_gallery = nullptr;
        return 0;
    }
    // The area around the cells and the fill behind each preview get the same colour, so a preview
    // narrower than its cell shows no differing box.
    const COLORREF face = AdjustColourLuminance(GetSysColor(COLOR_BTNFACE), 10);
    m_gallery->SetClearColour(face);
    m_gallery->SetBackgroundColour(face);
    if (m_list != nullptr) {
        m_list->Populate(m_kind);
        SelectCurrentCategory();
    } else {
        // The cells must exist before SelectCurrent can search them by name.
        ShowCategory();
        SelectCurrent();
    }
    return 0;
}

void XmlDesignSwatchFlyout::SelectCurrentCategory()
{
    // The category holding the design the page uses, else the first; its hint shows it.
    const CString current = ActivePageDesignName(m_kind);
    if (m_list == nullptr || m_list->GetItemCount() == 0 || XmlDesignWizard::GetInstance() == nullptr ||
        XmlDesignWizard::GetInstance()->GetActivePage() == nullptr)
        return;
    // The first row is the fallback, and the search stops at the first match: a name held by rows
    // 1 and 3 selects row 1.
    XmlDesignSwatchListItem* row = m_list->GetItem(0);
    for (int i = 0; i < m_list->GetItemCount(); ++i)
        if (XmlDesignSwatch::DirectoryContains(m_list->GetItem(i)->GetNode(), current)) {
            row = m_list->GetItem(i);
            break;
        }
    // The selection runs as a command so that the wizard's target can react to it. ShowCategory
    // reads the list's selection and so must come after Do; if the hint has already shown the
    // category, m_shownCategory matches and nothing is loaded twice.
    Kernel::CPtr<CmdXmlDesignSwatchListSelection> select =
        new CmdXmlDesignSwatchListSelection(IDS_SWATCH_LIST_SELECTION, FALSE, m_list, row);
    select->Do();
    // The wizard's target shows the category on the selection's hint; without one it shows here.
    ShowCategory();
    SelectCurrent();
}

void XmlDesignSwatchFlyout::ShowCategory()
{
    if (m_gallery == nullptr)
        return;
    if (m_list != nullptr) {
        XmlDesignSwatchListItem* row = m_list->GetSelection();
        RegistryKeyTree* category = row != nullptr ? row->GetNode() : nullptr;
        // The same category again keeps the gallery's previews.
        if (category != m_shownCategory) {
            // Nodes are compared by pointer, so an equal category in another node counts as a new
            // one and refills the gallery.
            m_shownCategory = category;
            m_gallery->FillFromDirectory(category);
        }
        return;
    }
    const XmlDesignTemplate* designTemplate = FindActivePageTemplate();
    // No template on the active page gives an empty key name, and layouts and backgrounds then
    // leave the gallery as it is. With a single category the name is appended as a subkey: key A
    // and name B give A\B.
    CString keyName = designTemplate != nullptr ? CategoryKeyName(*designTemplate, m_kind) : CString();
    if (!keyName.IsEmpty() && m_single)
        keyName += u"\\" + m_singleName;
    if (m_kind == DesignSwatchTemplates) {
        // One theme category and so no list: the gallery shows that category's themes, as the
        // layouts and backgrounds of a single category show theirs.
        XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
        // The template tree is used instead of the key name. With no tree, or any number of
        // children but one, nothing is loaded.
        RegistryKeyTree* tree = wizard != nullptr ? wizard->GetTemplateKeyTree(wizard->GetDesignKind()) : nullptr;
        if (tree != nullptr && tree->GetNumChildren() == 1)
            m_gallery->FillFromDirectory(tree->GetChild(0));
        return;
    }
    if (keyName.IsEmpty())
        return;
    // This path leaves m_shownCategory alone, so each call opens the tree and fills the gallery
    // again.
    const std::unique_ptr<RegistryKeyTree> tree = DesignResources::OpenCategoryKeyTree(keyName);
    if (tree != nullptr)
        m_gallery->FillFromDirectory(tree.get());
}

// Marks the design in use without notifying the flyout, so merely opening it picks nothing. When
// no cell has that name the selection stays as it was.
void XmlDesignSwatchFlyout::SelectCurrent()
{
    XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    if (m_gallery == nullptr || wizard == nullptr || wizard->GetActivePage() == nullptr)
        return;
    int index = -1;
    if (m_gallery->FindCellByName(ActivePageDesignName(m_kind), index)) {
        m_gallery->ClearSelection();
        m_gallery->SelectCell(index);
    }
}

void XmlDesignSwatchFlyout::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    // Four strips one pixel thick; at a client width of 400 the right one is at x = 399. The child
    // rectangles stop one pixel short of each edge, so they do not cover the strips.
    dc.FillSolidRect(0, 0, 1, client.Height(), shadow);
    dc.FillSolidRect(client.right - 1, 0, 1, client.Height(), shadow);
    dc.FillSolidRect(0, 0, client.Width(), 1, shadow);
    dc.FillSolidRect(0, client.bottom - 1, client.Width(), 1, shadow);
    // Both are tested because the band is rendered before the list is created and remains if that
    // creation fails.
    if (m_list != nullptr && m_separator) {
        const CRect band = GetSeparatorRect(client.Size());
        const CRect source(0, 0, m_separator->GetWidth(), m_separator->GetHeight());
        m_separator->Paint(dc.GetSafeHdc(), &source, &band, SRCCOPY);
    }
}

// The children's rectangles are cut out of the clip region so that erasing does not flash over
// them; the border and the separator are still erased and then drawn by OnPaint.
BOOL XmlDesignSwatchFlyout::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    if (m_list != nullptr) {
        const CRect list = GetListRect(client.Size());
        dc->ExcludeClipRect(&list);
    }
    if (m_gallery != nullptr) {
        const CRect gallery = GetGalleryRect(client.Size());
        dc->ExcludeClipRect(&gallery);
    }
    return OUIFlyout::OnEraseBkgnd(dc);
}

LRESULT XmlDesignSwatchFlyout::OnFlyoutHitTest(WPARAM, LPARAM lParam)
{
    // A press on the gallery's scroll bar drags it; anywhere else is the flyout's content.
    const POINT* point = reinterpret_cast<const POINT*>(lParam);
    // IsInFrameArea expects screen coordinates, so the point is passed on unconverted. A null
    // point or an absent gallery counts as content and gives 1.
    return point != nullptr && m_gallery != nullptr && m_gallery->IsInFrameArea(*point) ? 0 : 1;
}

void XmlDesignSwatchFlyout::OnDestroy()
{
    // Windows sends WM_DESTROY to a parent before its children are destroyed, so the child windows
    // still exist here and can be closed in an orderly way before the base class handles the
    // message.
    DestroyChildren();
    OUIFlyout::OnDestroy();
}

// Each window is destroyed before its C++ object is deleted, so no message can reach a freed
// object. Setting the pointers to null makes a second call, from the destructor after OnDestroy,
// do nothing.
void XmlDesignSwatchFlyout::DestroyChildren()
{
    if (m_gallery != nullptr) {
        if (m_gallery->GetSafeHwnd() != nullptr)
            m_gallery->DestroyWindow();
        delete m_gallery;
        m_gallery = nullptr;
    }
    if (m_list != nullptr) {
        if (m_list->GetSafeHwnd() != nullptr)
            m_list->DestroyWindow();
        delete m_list;
        m_list = nullptr;
    }
}
