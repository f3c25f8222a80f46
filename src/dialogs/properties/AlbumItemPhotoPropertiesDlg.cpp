/*
 * Fills one properties page from the current selection: Refresh gathers the album items and hands
 * them to two separate updates, one for the three text fields and one for the histogram child
 * window. Both updates blank what they own before they look at the items, so an early return
 * leaves a blank page instead of values from the previous selection. The histogram channel travels
 * from the user's stored setting through m_channel to the window, and back to the setting when the
 * combo box changes.
 */
#include "src/dialogs/properties/AlbumItemPhotoPropertiesDlg.h"

#include "platform/ui/Resources.h"
#include "platform/uihost/controls/ListControls.h"
#include "resources/ResourceIds.h"
#include "src/controls/ChildRect.h"
#include "src/controls/ProgramIcon.h"
#include "src/dialogs/properties/AlbumItemHistogramComposeRequest.h"
#include "src/dialogs/properties/AlbumItemPropertiesSelection.h"
#include "src/document/LumivaultDoc.h"
#include "src/imaging/HistogramWnd.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/settings/CurrentUser.h"

#include <iterator>

namespace {

// The position in this table is the channel number. The combo box index, the stored setting and
// the argument of SetChannel are that same number, so reordering the names changes what a stored
// value selects.
constexpr const char16_t* ChannelNames[] = {u"All", u"Red", u"Green", u"Blue"};

// Gives null when there is no album document, so a caller that dereferences the result has to test
// it first.
CurrentUser* User()
{
    return g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
}

// The value every item given has: it holds one until a different one comes.
template <class Value>
class SharedValue {
public:
    void Take(const Value& value)
    {
        // The first value is kept and later ones are only compared with it. Taking 24, 24, 8
        // leaves m_value at 24 and sets m_differs, which no later value clears.
        if (m_count == 0)
            m_value = value;
        else if (!(value == m_value))
            m_differs = true;
        ++m_count;
    }
    // Null means either that nothing was taken or that the values differ. The pointer refers into
    // this object and is valid only as long as it lives.
    const Value* Get() const { return m_count > 0 && !m_differs ? &m_value : nullptr; }

private:
    Value m_value{};
    int m_count = 0;
    bool m_differs = false;
};

// The kinds are bit flags, so either bit is enough. A null item, an item without a status and an
// item of another kind all give null, which lets callers use a single test.
const AlbumItemStatus* PhotoOrVideoStatus(const AlbumItem* item)
{
    const AlbumItemStatus* status = item != nullptr ? item->GetStatus() : nullptr;
    return status != nullptr && (status->GetKind() & (AlbumItemKind::Video | AlbumItemKind::Photo)) != 0 ? status
                                                                                                         : nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(AlbumItemPhotoPropertiesDlg, AlbumItemPropertyTypeDlg)
ON_WM_SIZE()
ON_WM_PAINT()
ON_CBN_SELCHANGE(IDC_HISTOGRAM_CHANNEL, OnChannelChange)
END_MESSAGE_MAP()

AlbumItemPhotoPropertiesDlg::AlbumItemPhotoPropertiesDlg() : AlbumItemPropertyTypeDlg(IDD_ITEM_PHOTO_PROPERTIES)
{
    m_pageId = PageId;
    // A stored value the list does not have would leave it empty; the window shows "All" then.
    if (const CurrentUser* user = User()) {
        // With four names the accepted range is 0 to 3; a stored 4 or -1 becomes 0.
        const int stored = user->GetHistogramOutput();
        m_channel = stored >= 0 && stored < static_cast<int>(std::size(ChannelNames)) ? stored : 0;
    }
    // OnInitDialog writes these strings to the controls before any Refresh has to have run, so
    // they start as the blank text.
    m_size = m_resolution = m_bitDepth = LoadResString(IDS_PHOTO_PROPERTIES_BLANK);
}

AlbumItemPhotoPropertiesDlg::~AlbumItemPhotoPropertiesDlg()
{
    // The window is destroyed while its C++ object still exists to receive the destroy messages.
    // The handle is null if creation failed or the window is already gone.
    if (m_histogramWnd && m_histogramWnd->GetSafeHwnd() != nullptr)
        m_histogramWnd->DestroyWindow();
    m_histogramWnd.reset();
}

BOOL AlbumItemPhotoPropertiesDlg::OnInitDialog()
{
    ResourceHandleScope resources;
    AlbumItemPropertyTypeDlg::OnInitDialog();
    SetProgramIcon(*this);
    // The list's entries come before the data exchange that selects one.
    if (CWnd* channels = GetDlgItem(IDC_HISTOGRAM_CHANNEL)) {
        // Old entries would shift the indexes away from ChannelNames. For the same reason the
        // combo box must not have the sort style, because CB_ADDSTRING would then place the names
        // alphabetically.
        channels->SendMessage(CB_RESETCONTENT, 0, 0);
        for (const char16_t* name : ChannelNames)
            channels->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
    // A WM_SIZE can reach LayoutControls before this point, which is why the other methods test
    // the pointer. The window starts with an empty rectangle and gets its place from
    // LayoutControls below.
    m_histogramWnd = std::make_unique<HistogramWnd>(User());
    m_histogramWnd->CreateEx(WS_EX_CLIENTEDGE, AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(),
                             this, HistogramWndId);
    m_histogramWnd->SetChannel(m_channel);
    UpdateData(FALSE);
    LayoutControls();
    return TRUE;
}

void AlbumItemPhotoPropertiesDlg::DoDataExchange(CDataExchange* pDX)
{
    AlbumItemPropertyTypeDlg::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_HISTOGRAM_CHANNEL, m_channel);
    DDX_Text(pDX, IDC_PHOTO_SIZE, m_size);
    DDX_Text(pDX, IDC_PHOTO_RESOLUTION, m_resolution);
    DDX_Text(pDX, IDC_PHOTO_BIT_DEPTH, m_bitDepth);
}

void AlbumItemPhotoPropertiesDlg::Refresh()
{
    CPtrArray items;
    GetPropertiesAlbumItems(items);
    UpdatePhotoFields(items);
    UpdateHistogram(items);
}

// Writes the labels directly, so the combo box is left alone, unlike with UpdateData(FALSE).
// Before the dialog has a window the strings simply stay in the members until the first data
// exchange.
void AlbumItemPhotoPropertiesDlg::ShowFields()
{
    if (GetSafeHwnd() == nullptr)
        return;
    SetDlgItemText(IDC_PHOTO_SIZE, m_size);
    SetDlgItemText(IDC_PHOTO_RESOLUTION, m_resolution);
    SetDlgItemText(IDC_PHOTO_BIT_DEPTH, m_bitDepth);
}

void AlbumItemPhotoPropertiesDlg::UpdatePhotoFields(const CPtrArray& items)
{
    const CString blank = LoadResString(IDS_PHOTO_PROPERTIES_BLANK);
    m_size = m_resolution = m_bitDepth = blank;
    ShowFields();
    if (!IsShown() || items.GetSize() == 0)
        return;
    // Each property is judged on its own. Two photos of 4000 x 3000 pixels and 24 bits, one at 300
    // dpi and one at 72, show size and bit depth while the resolution stays blank. Items that are
    // neither photo nor video are skipped and do not count as a difference.
    SharedValue<CSize> resolution, size;
    SharedValue<int> bitDepth;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        const AlbumItemStatus* status = PhotoOrVideoStatus(static_cast<const AlbumItem*>(items[i]));
        if (status == nullptr)
            continue;
        resolution.Take(CSize(status->GetXResolution(), status->GetYResolution()));
        size.Take(status->GetPixelSize());
        bitDepth.Take(status->GetBitDepth());
    }
    if (const CSize* dpi = resolution.Get())
        m_resolution.Format(LoadResString(IDS_RESOLUTION_DPI), long(dpi->cx), long(dpi->cy));
    if (const CSize* pixels = size.Get())
        m_size.Format(LoadResString(IDS_PIXEL_SIZE), long(pixels->cx), long(pixels->cy));
    // The format reads a long, and a variadic argument is not converted to match, so the cast is
    // required.
    if (const int* bits = bitDepth.Get())
        m_bitDepth.Format(u"%li", long(*bits));
    ShowFields();
}

void AlbumItemPhotoPropertiesDlg::UpdateHistogram(const CPtrArray& items)
{
    if (m_histogramWnd) {
        m_histogramWnd->SetRequest(nullptr);
        m_histogramWnd->SetHistogram(nullptr);
        m_histogramWnd->SetText(LoadResString(IDS_PHOTO_PROPERTIES_BLANK));
    }
    // Cleared before the checks and set only after a request was handed over, so GetShownItemId
    // gives GUID_NULL on every early return.
    m_shownItem = GUID_NULL;
    // This counts all items, not just photos: one photo selected together with an item of another
    // kind can still fill the text fields, but gets no histogram.
    if (!m_histogramWnd || !IsShown() || items.GetSize() != 1)
        return;
    const auto* item = static_cast<const AlbumItem*>(items[0]);
    const AlbumItemStatus* status = PhotoOrVideoStatus(item);
    if (status == nullptr || !status->IsAvailable())
        return;
    Kernel::CPtr<AlbumItemHistogramComposeRequest> request(new AlbumItemHistogramComposeRequest);
    // NoHistogram keeps the blank text set above, and InUse replaces it with a message; neither
    // passes the request on. Any other result clears the text and continues to SetRequest.
    switch (request->Prepare(item, nullptr, TRUE)) {
    case AlbumItemHistogramComposeRequest::NoHistogram:
        return;
    case AlbumItemHistogramComposeRequest::InUse:
        m_histogramWnd->SetText(LoadResString(IDS_ITEM_CURRENTLY_IN_USE));
        return;
    default:
        m_histogramWnd->SetText(CString());
        break;
    }
    m_histogramWnd->SetRequest(request);
    m_shownItem = item->GetID();
}

BOOL AlbumItemPhotoPropertiesDlg::IsComposing() const
{
    return m_histogramWnd && m_histogramWnd->IsComposing();
}

GUID AlbumItemPhotoPropertiesDlg::GetShownItemId() const
{
    return m_shownItem;
}

void AlbumItemPhotoPropertiesDlg::OnChannelChange()
{
    // Must come first: it copies the new combo box index into m_channel, which the window and the
    // user setting are then given.
    UpdateData(TRUE);
    if (m_histogramWnd)
        m_histogramWnd->SetChannel(m_channel);
    if (CurrentUser* user = User())
        user->SetHistogramOutput(m_channel);
}

void AlbumItemPhotoPropertiesDlg::OnSize(UINT type, int cx, int cy)
{
    AlbumItemPropertyTypeDlg::OnSize(type, cx, cy);
    LayoutControls();
}

// The CPaintDC is needed although nothing is drawn: it validates the update region, and without
// that Windows would keep sending WM_PAINT.
void AlbumItemPhotoPropertiesDlg::OnPaint()
{
    // The controls paint themselves; the background comes from erasing.
    CPaintDC dc(this);
}

// Works from the controls' present positions. Left edges and the groups' tops are never changed,
// so running it again for the same client size gives the same result.
void AlbumItemPhotoPropertiesDlg::LayoutControls()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int margin = m_margin;
    CWnd* histogramGroup = GetDlgItem(IDC_HISTOGRAM_GROUP);
    CWnd* channels = GetDlgItem(IDC_HISTOGRAM_CHANNEL);
    CWnd* channelLabel = GetDlgItem(IDC_HISTOGRAM_CHANNEL_LABEL);
    if (histogramGroup != nullptr && channels != nullptr) {
        CRect group = ChildRect(*this, histogramGroup);
        // The left inset is reused on the right and at the bottom. In a 300 x 400 client a group
        // starting at 10 ends at 290 and 390.
        const int offset = group.left - client.left;
        group.right = client.right - offset;
        group.bottom = client.bottom - offset;
        histogramGroup->MoveWindow(&group);

        CRect list = ChildRect(*this, channels);
        // Taken before the edges move, since Height is computed from top and bottom. With the
        // group's bottom at 390, margin 15 and a height of 21, the list runs from 354 to 375.
        const int listHeight = list.Height();
        list.right = group.right - margin;
        list.bottom = group.bottom - margin;
        list.top = list.bottom - listHeight;
        channels->MoveWindow(&list);

        if (channelLabel != nullptr) {
            CRect label = ChildRect(*this, channelLabel);
            const int labelHeight = label.Height();
            // Centres the label on the list: heights of 21 and 13 put it 4 pixels below the list's
            // top.
            label.top = list.top + (listHeight - labelHeight) / 2;
            label.bottom = label.top + labelHeight;
            channelLabel->MoveWindow(&label);
        }
        // The histogram fills what is left above the list. With the group's top at 120 and the
        // list's at 354 it starts at 120 + 15 + 7 = 142 and is 354 - 15 - 142 = 197 high.
        if (m_histogramWnd && m_histogramWnd->GetSafeHwnd() != nullptr)
            m_histogramWnd->MoveWindow(group.left + margin, group.top + margin + margin / 2, group.Width() - 2 * margin,
                                       list.top - margin - (group.top + margin + margin / 2));
    }
    if (CWnd* propertiesGroup = GetDlgItem(IDC_PHOTO_PROPERTIES_GROUP)) {
        CRect group = ChildRect(*this, propertiesGroup);
        // Only the width follows the client here; the group keeps its height.
        group.right = client.right - (group.left - client.left);
        propertiesGroup->MoveWindow(&group);
        for (int id : {IDC_PHOTO_SIZE, IDC_PHOTO_RESOLUTION, IDC_PHOTO_BIT_DEPTH})
            if (CWnd* value = GetDlgItem(id)) {
                CRect rect = ChildRect(*this, value);
                rect.right = group.right - margin;
                value->MoveWindow(&rect);
            }
    }
    Invalidate();
}
