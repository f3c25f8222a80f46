/*
 * Sends a list of photos to a panorama program through copy-data blocks and imports the picture
 * named in its reply. SendRequest finds or starts the peer, writes a temporary exchange file and
 * sends a block that names it and carries m_sender, the number behind this window's endpoint.
 * OnCopyData checks the reply and keeps one path in m_resultPath. A timer then calls AddResult,
 * which runs the import as an undoable command once the album is free.
 */
#include "src/actions/QPXRequestServer.h"

#include "platform/core/DesktopLaunch.h"
#include "platform/core/FileSystem.h"
#include "platform/core/ShellFolders.h"
#include "platform/core/Threads.h"
#include "resources/ResourceIds.h"
#include "src/archive/WatchedFolders.h"
#include "src/base/AppHelpers.h"
#include "src/base/PathParts.h"
#include "src/document/AlbumLoadItems.h"
#include "src/document/LumivaultDoc.h"
#include "src/import/CmdItemAdd.h"
#include "src/import/ImportSessionInfo.h"
#include "src/items/AlbumItem.h"
#include "src/settings/LocalMachine.h"
#include "src/settings/TempFolder.h"

IMPLEMENT_DYNAMIC(QPXRequestServer, NotifyWnd)

namespace {

QPXRequestServer* g_server = nullptr;
// Zero until a constructor fills it; the message map takes the variable because the number is
// known only at run time.
UINT g_arrivalMessage = 0;

// An existing plain file: no folder, link or device.
BOOL IsRegularFile(const CString& path)
{
    const DWORD attributes = GetFileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES
            && !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE))
        ? TRUE : FALSE;
}

BOOL AlbumHoldsFile(const CString& path)
{
    AlbumItem** items = g_pAlbumDoc->GetItemData();
    for (int i = 0; i < g_pAlbumDoc->GetItemCount(); ++i)
        if (items[i]->GetStatus()->GetFileName(FALSE).CompareNoCase(path) == 0)
            return TRUE;
    return FALSE;
}

} // namespace

BEGIN_MESSAGE_MAP(QPXRequestServer, NotifyWnd)
ON_WM_COPYDATA()
ON_REGISTERED_MESSAGE(g_arrivalMessage, OnArrival)
END_MESSAGE_MAP()

QPXRequestServer::QPXRequestServer(const LocalMachine& machine)
    : m_peer(machine.GetPanoramaClassId()), m_peerProgram(machine.GetPanoramaCommand()),
      m_installed(machine.GetPanoramaPresent() != 0), m_sendTimeout(DWORD(machine.GetPanoramaSendTimeout())),
      m_sender(NewGuid().Data1)
{
    g_arrivalMessage = CopyDataEndpoint::GetArrivalMessage();
    m_endpoint.Open(QPXExchange::EndpointName(m_sender), GetSafeHwnd(), QPXExchange::BlockSize);
    g_server = this;
}

QPXRequestServer::~QPXRequestServer()
{
    // A server constructed later may have taken this place, and its pointer must stay.
    if (g_server == this)
        g_server = nullptr;
    m_endpoint.Close();
}

QPXRequestServer* QPXRequestServer::GetInstance()
{
    return g_server;
}

LRESULT QPXRequestServer::OnArrival(WPARAM arrival, LPARAM)
{
    m_endpoint.Deliver(arrival);
    return 0;
}

// Blocks the calling thread while it waits: with StartAttempts at 10 the sleeps add up to about
// ten seconds. A peer that begins to listen 2.5 seconds after its launch is found on the third
// look.
BOOL QPXRequestServer::FindPeer()
{
    if (CopyDataLink::IsListening(m_peer))
        return TRUE;
    if (m_peerProgram.IsEmpty() || !LaunchProgram(m_peerProgram, {u"-qpx"}))
        return FALSE;
    for (int attempt = 0; attempt < StartAttempts; ++attempt) {
        Sleep(1000);
        if (CopyDataLink::IsListening(m_peer))
            return TRUE;
    }
    return FALSE;
}

BOOL QPXRequestServer::SendRequest(const CStringArray& paths, const std::vector<O2DLtGeneral>& transforms)
{
    const BOOL found = FindPeer();
    const GUID id = NewGuid();
    // This exit comes before the exchange file is made, so it has nothing to delete.
    if (!found || id == GUID{})
        return FALSE;
    std::vector<QPXExchange::Coefficients> records;
    for (const O2DLtGeneral& transform : transforms)
        records.push_back(QPXExchange::CoefficientsOf(transform));
    // Made exclusively, readable by the user alone, in the private temporary folder.
    TCHAR file[MAX_PATH] = {};
    // Given 0 as the number, the call creates the file itself, so the later exits delete it.
    if (GetTempFileNameW(TempFolder::Instance().GetFolder(), u"ar", 0, file) == 0)
        return FALSE;
    const CString exchange(file);
    const std::vector<BYTE> block = QPXExchange::MakeBlock(exchange, QPXExchange::PhotoListKind, m_sender);
    if (block.empty() || !QPXExchange::WritePhotoList(exchange, paths, records, id)) {
        DeleteFile(exchange);
        return FALSE;
    }
    const BOOL acknowledged =
        CopyDataLink::Send(m_peer, block.data(), DWORD(block.size()), m_sendTimeout);
    // Deleted whether or not the peer acknowledged, so the peer has to read the file before it
    // answers.
    DeleteFile(exchange);
    return acknowledged;
}

BOOL QPXRequestServer::OnCopyData(CWnd*, COPYDATASTRUCT* data)
{
    QPXExchange::Block block;
    if (!data || !QPXExchange::ReadBlock(data->lpData, data->cbData, block)
        || block.kind != QPXExchange::SingleFileKind)
        return FALSE;
    // One result is pending at a time: a block of the right kind drops the former one, even when
    // the checks below then refuse its files.
    ClearPending();
    CString result;
    GUID id{};
    if (!IsRegularFile(block.path) || !QPXExchange::ReadSingleFile(block.path, result, id) || result.IsEmpty()
        || !IsRegularFile(result))
        return FALSE;
    m_resultPath = result;
    // The import is left to the timer, first after m_pollInterval milliseconds (1000 by default),
    // so the sender gets its answer without waiting for it.
    StartTimer(UINT(m_pollInterval), ResultTimerKey);
    return TRUE;
}

void QPXRequestServer::ClearPending()
{
    StopTimer(ResultTimerKey);
    m_resultPath.Empty();
}

BOOL QPXRequestServer::AddResult()
{
    if (m_resultPath.IsEmpty())
        return TRUE;
    if (!g_pAlbumDoc || !PathFileExists(m_resultPath) || IsMainFrameDisabled())
        return FALSE;
    // The folder watch adds what arrives in its folders itself.
    WatchedFolders* watched = g_pAlbumDoc->GetWatchedFolders();
    if (watched && watched->IsWatchedFolderOfFile(m_resultPath))
        return FALSE;
    CStringArray paths;
    paths.Add(m_resultPath);
    if (AlbumLoadItems* loading = g_pAlbumDoc->GetLoadItems()) {
        // The claim serves only as a test and is given back at once; a path reported busy stays
        // pending for the next tick.
        CStringArray busy, claimed;
        loading->ClaimPaths(paths, busy, claimed);
        loading->ReleasePaths(claimed);
        if (!busy.IsEmpty())
            return FALSE;
    }
    if (AlbumHoldsFile(m_resultPath))
        return FALSE;
    ImportSessionInfo info;
    info.SetSource(PathParts(m_resultPath).folder, ImportSourceCopied);
    auto* add = new CmdItemAdd(IDS_ALBUM_ITEMS, TRUE, paths, FALSE, CString(), FALSE, FALSE, FALSE, info, TRUE);
    // This reference keeps the command alive through ExecuteCommand, whatever the undo stacks do
    // with theirs.
    add->AddRef();
    ExecuteCommand(add, *g_pAlbumDoc->GetUndoStack(FALSE), *g_pAlbumDoc->GetUndoStack(TRUE));
    add->Release();
    m_resultPath.Empty();
    return TRUE;
}

void QPXRequestServer::OnNotify(UINT key)
{
    if (key == ResultTimerKey && AddResult())
        StopTimer(ResultTimerKey);
}
