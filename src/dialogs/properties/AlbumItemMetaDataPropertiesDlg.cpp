#include "src/dialogs/properties/AlbumItemMetaDataPropertiesDlg.h"

#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/controls/ProgramIcon.h"
#include "src/dialogs/properties/AlbumItemMetaDataComposer.h"
#include "src/dialogs/properties/AlbumItemPropertiesSelection.h"
#include "src/document/Cmd.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/metadata/ExivMetaData.h"

BEGIN_MESSAGE_MAP(AlbumItemMetaDataPropertiesDlg, OUIDialog)
ON_WM_SIZE()
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

AlbumItemMetaDataPropertiesDlg::AlbumItemMetaDataPropertiesDlg()
    : AlbumItemPropertyTypeDlg(IDD_ITEM_METADATA_PROPERTIES)
{
    m_pageId = PageId;
}

AlbumItemMetaDataPropertiesDlg::~AlbumItemMetaDataPropertiesDlg()
{
    StopComposer();
}

void AlbumItemMetaDataPropertiesDlg::DoDataExchange(CDataExchange* pDX)
{
    AlbumItemPropertyTypeDlg::DoDataExchange(pDX);
    DDX_Control(pDX, static_cast<int>(TabCtrlId), m_tabCtrl);
}

BOOL AlbumItemMetaDataPropertiesDlg::OnInitDialog()
{
    ResourceHandleScope resources;
    AlbumItemPropertyTypeDlg::OnInitDialog();
    SetProgramIcon(*this);
    LayoutControls();
    return TRUE;
}

void AlbumItemMetaDataPropertiesDlg::Refresh()
{
    CPtrArray items;
    GetPropertiesAlbumItems(items);
    UpdateMetaData(items);
}

void AlbumItemMetaDataPropertiesDlg::UpdateMetaData(const CPtrArray& items)
{
    ClearLists();
    StopComposer();
    m_shownItem = GUID_NULL;
    if (!IsShown() || items.GetSize() != 1)
        return;
    const auto* item = static_cast<const AlbumItem*>(items[0]);
    const AlbumItemStatus* status = item != nullptr ? item->GetStatus() : nullptr;
    if (status == nullptr || (status->GetKind() & AlbumItemKind::Photo) == 0)
        return;
    Kernel::CPtr<AlbumItemMetaDataComposeRequest> request(new AlbumItemMetaDataComposeRequest);
    if (request->Prepare(item, 0, TRUE) != AlbumItemMetaDataComposeRequest::PrepareReady)
        return;
    m_composer = std::make_unique<AlbumItemMetaDataComposer>();
    m_composer->Start(request);
    if (GetSafeHwnd() != nullptr)
        m_pollTimer = SetTimer(PollTimerId, m_pollInterval, nullptr);
    m_shownItem = item->GetID();
}

BOOL AlbumItemMetaDataPropertiesDlg::IsComposing() const
{
    return m_composer ? TRUE : FALSE;
}

GUID AlbumItemMetaDataPropertiesDlg::GetShownItemId() const
{
    return m_shownItem;
}

void AlbumItemMetaDataPropertiesDlg::OnTimer(UINT_PTR id)
{
    if (id != PollTimerId) {
        AlbumItemPropertyTypeDlg::OnTimer(id);
        return;
    }
    if (IsWorkerRunning(m_composer.get()))
        return;
    Kernel::CPtr<AlbumItemMetaDataComposeRequest> request;
    if (m_composer)
        request.Attach(m_composer->GetRequest());
    const ImageMetaData::IptcMetaData* iptc = request ? request->GetIptcMetaData() : nullptr;
    const ImageMetaData::ExifMetaData* exif = request ? request->GetExifMetaData() : nullptr;
    m_tabCtrl.SetIptcMetaData(iptc != nullptr ? *iptc : ImageMetaData::IptcMetaData());
    m_tabCtrl.SetExifMetaData(exif != nullptr ? *exif : ImageMetaData::ExifMetaData());
    request = nullptr;
    StopComposer();
}

void AlbumItemMetaDataPropertiesDlg::OnSize(UINT type, int cx, int cy)
{
    AlbumItemPropertyTypeDlg::OnSize(type, cx, cy);
    LayoutControls();
}

void AlbumItemMetaDataPropertiesDlg::OnDestroy()
{
    StopComposer();
    AlbumItemPropertyTypeDlg::OnDestroy();
}

void AlbumItemMetaDataPropertiesDlg::ClearLists()
{
    m_tabCtrl.SetIptcMetaData(ImageMetaData::IptcMetaData());
    m_tabCtrl.SetExifMetaData(ImageMetaData::ExifMetaData());
}

// Leaves the shown item as it is: the records read stay on the lists.
void AlbumItemMetaDataPropertiesDlg::StopComposer()
{
    if (m_pollTimer != 0 && GetSafeHwnd() != nullptr)
        KillTimer(m_pollTimer);
    m_pollTimer = 0;
    m_composer.reset();
}

void AlbumItemMetaDataPropertiesDlg::LayoutControls()
{
    if (GetSafeHwnd() == nullptr || m_tabCtrl.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    m_tabCtrl.MoveWindow(&client);
}
