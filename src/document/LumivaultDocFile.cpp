// The album document's file: new, open, save and close, the thumbnail cache beside the album,
// the periodic save, and the content stream.
#include "src/document/LumivaultDoc.h"

#include "src/document/DocNotifyWnd.h"

#include "outside/common/CompressionFile.h"
#include "outside/common/SerializeSchema.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathNames.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "src/archive/ArchiveHistory.h"
#include "src/archive/WatchedFolders.h"
#include "src/base/AppHelpers.h"
#include "src/document/AlbumFileParts.h"
#include "src/document/DocNotifyWnd.h"
#include "src/document/DocTemplate.h"
#include "src/document/Hint.h"
#include "src/document/LumivaultSrvrItem.h"
#include "src/document/SaveLoadReport.h"
#include "src/document/ThumbnailRebuilds.h"
#include "src/imaging/CompressedBitmapCache.h"
#include "src/import/ImportSession.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemParts.h"
#include "src/items/PosterFrames.h"
#include "src/settings/CurrentUser.h"
#include "src/tags/AlbumDiary.h"
#include "src/tags/AlbumEvent.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/AlbumItemTagIconCache.h"

#include <algorithm>
#include <optional>
#include <vector>

using namespace AlbumFileParts;

namespace {

// The preview is composed at one and a half thumbnails across; a stored picture that declares
// more than twice that is none of ours and is dropped unread, as is one that is no picture.
constexpr CSize LargestStoredPreview{LumivaultDoc::PreviewThumbnailSize.cx * 3,
                                     LumivaultDoc::PreviewThumbnailSize.cy * 3};

BOOL IsStoredPreviewWithin(const OCFFPicture& picture)
{
    return LtUserMemBitmap::IsDeclaredWithin(picture.data(), picture.size(), LargestStoredPreview);
}

} // namespace

CString LumivaultDoc::GetAlbumCachePath(const CString& albumPath)
{
    if (albumPath.IsEmpty())
        return CString();
    const int sep = PathLastSeparator(albumPath);
    const CString folder = PathJoin(sep >= 0 ? albumPath.Left(sep + 1) : CString(u"."), u"LumivaultCache");
    CreateDirectory(folder, nullptr);
    CString name = PathFileName(albumPath);
    const int dot = name.ReverseFind(u'.');
    if (dot > 0)
        name = name.Left(dot);
    return PathJoin(folder, name + u".cache");
}

void LumivaultDoc::SaveThumbnailCache()
{
    if (!m_thumbCache)
        return;
    CPtrArray frames;
    CArray<GUID> guids;
    CollectPosterFrames(frames, guids);
    m_thumbCache->Save(guids);
}

void LumivaultDoc::OpenThumbnailCache(const CString& albumPath)
{
    const CString cachePath = GetAlbumCachePath(albumPath);
    if (m_thumbCache && !cachePath.IsEmpty())
        m_thumbCache->OpenOrCreate(cachePath);
}

// An open only asks for the list: the walk over every item that makes it comes at the first
// question or the timer's first tick, once the message loop runs after the window's first paint.
void LumivaultDoc::ScheduleMissingThumbnails()
{
    m_thumbnailRebuilds->Clear();
    m_missingThumbnailsDue = m_thumbCache != nullptr;
    if (m_missingThumbnailsDue && m_notifyWnd && !m_notifyWnd->HasTimer(ThumbnailRebuildKey))
        m_notifyWnd->StartTimer(ThumbnailRebuildMs, ThumbnailRebuildKey);
}

void LumivaultDoc::ListMissingThumbnailsIfDue()
{
    if (!m_missingThumbnailsDue)
        return;
    m_missingThumbnailsDue = false;
    RebuildMissingThumbnails();
}

// Only the list of missing thumbnails is made here: they are built on the cache's loader thread.
void LumivaultDoc::RebuildMissingThumbnails()
{
    m_thumbnailRebuilds->Clear();
    if (!m_thumbCache)
        return;
    // One walk over the items: each poster frame read once, a large album's items being far
    // apart in memory.
    // The reference is taken here, while the item is at hand, not in a second walk over them all.
    std::vector<Kernel::CPtr<AlbumItem>> missing;
    for (int i = 0; i < GetItemCount(); ++i) {
        const AlbumItemPosterFrame* frame = m_items[i]->GetPosterFrame();
        if (frame == nullptr)
            continue;
        const GUID& key = frame->GetThumbnailKey();
        if (key != GUID_NULL && !m_thumbCache->FindItem(key))
            missing.emplace_back(m_items[i]);
    }
    m_thumbnailRebuilds->Reset(std::move(missing));
    if (m_notifyWnd) {
        if (!m_thumbnailRebuilds->IsWaiting())
            m_notifyWnd->StopTimer(ThumbnailRebuildKey);
        else if (!m_notifyWnd->HasTimer(ThumbnailRebuildKey))
            m_notifyWnd->StartTimer(ThumbnailRebuildMs, ThumbnailRebuildKey);
    }
}

void LumivaultDoc::FeedThumbnailRebuilds()
{
    ListMissingThumbnailsIfDue();
    m_thumbnailRebuilds->Feed();
    if (!m_thumbnailRebuilds->IsWaiting() && m_notifyWnd)
        m_notifyWnd->StopTimer(ThumbnailRebuildKey);
}

void LumivaultDoc::PreferThumbnails(const CPtrArray& onScreen, const CPtrArray& following)
{
    ListMissingThumbnailsIfDue();
    m_thumbnailRebuilds->Prefer(onScreen, following);
}

BOOL LumivaultDoc::OnNewDocument()
{
    SaveThumbnailCache();
    DeleteContents();
    m_pathName.Empty();
    m_modified = FALSE;
    return TRUE;
}

BOOL LumivaultDoc::OnOpenDocument(const CString& path) { return OpenDocument(path, nullptr); }

BOOL LumivaultDoc::OnOpenDocument(const CString& path, OCFFStorage& opened) { return OpenDocument(path, &opened); }

BOOL LumivaultDoc::OpenDocument(const CString& path, OCFFStorage* opened)
{
    SaveThumbnailCache();
    m_loadUpgrade = FALSE;
    m_lastError.Empty();
    DeleteContents();
    BOOL result = FALSE;
    try {
        ReadFile(path, opened);
        result = TRUE;
    } catch (CException* e) {
        ReportFailure(path, e, FALSE);
    }
    if (!result) {
        // A damaged album leaves a new, untitled album; the old path is dropped so no later
        // save writes the emptied album over any file.
        DeleteContents();
        m_pathName.Empty();
        m_modified = FALSE;
        m_loadUpgrade = FALSE;
        Hint hint(HintDocumentOpened, HintStepNone, 126, 0);
        BroadcastHint(HintBroadcastCode, &hint);
        return FALSE;
    }
    m_pathName = path;
    // The album start-up reopens next time.
    GetUser()->SetDocument(path);
    m_modified = m_loadUpgrade;
    m_loadUpgrade = FALSE;
    OpenThumbnailCache(path);
    ScheduleMissingThumbnails();
    Hint hint(HintDocumentOpened, HintStepNone, 126, 0);
    BroadcastHint(HintBroadcastCode, &hint);
    return TRUE;
}

void LumivaultDoc::ReadFile(const CString& path, OCFFStorage* opened)
{
    std::optional<OCFFStorage> own;
    if (!opened)
        own.emplace(path, OCFFStorage::modeOpenRead);
    OCFFStorage& storage = opened ? *opened : *own;
    if (!storage.IsOpen())
        AfxThrowFileException(OCFFStorage::FileExceptionCause(storage.GetOpenResult()), LONG(storage.GetOpenResult()),
                              path);
    StorageSummaryInfo(storage, 3);
    StoragePreview(storage, 3);
    DropOversizedPreviews();
    CArchive* ar = storage.OpenArchive(ContentStreamName, this, OCFFStorage::archiveLoad, TRUE);
    if (!ar)
        AfxThrowArchiveException(CArchiveException::badIndex, path);
    try {
        Serialize(*ar);
    } catch (...) {
        try {
            storage.CloseArchive(ar);
        } catch (CException* e) {
            e->Delete();
        }
        throw;
    }
    storage.CloseArchive(ar);
}

BOOL LumivaultDoc::WriteFile(const CString& path)
{
    m_lastError.Empty();
    try {
        // The storage writes beside the old file and replaces it only once complete.
        OCFFStorage storage(path, OCFFStorage::modeCreate);
        if (!storage.IsOpen()) {
            m_lastError = u"The album file could not be created.";
            ReportSaveLoadException(path, nullptr, TRUE, 0);
            return FALSE;
        }
        UpdateThumbnails();
        StorageSummaryInfo(storage, 2);
        StoragePreview(storage, 2);
        CArchive* ar = storage.OpenArchive(ContentStreamName, this, 0, TRUE);
        if (!ar) {
            m_lastError = u"The album contents could not be written.";
            ReportSaveLoadException(path, nullptr, TRUE, 0);
            return FALSE;
        }
        if (auto* compression = dynamic_cast<OCCompressionFile*>(ar->GetFile()))
            compression->SetCompressLevel(static_cast<OCCompressor::Level>(11));
        Serialize(*ar);
        storage.CloseArchive(ar);
        storage.Commit(1);
        return TRUE;
    } catch (CException* e) {
        ReportFailure(path, e, TRUE);
        return FALSE;
    }
}

void LumivaultDoc::ReportFailure(const CString& path, CException* e, BOOL saving)
{
    TCHAR text[512] = {};
    e->GetErrorMessage(text, 512);
    m_lastError = text;
    if (m_lastError.IsEmpty())
        m_lastError = saving ? u"The album could not be saved." : u"The album could not be opened.";
    ReportSaveLoadException(path, e, saving, 0);
    e->Delete();
}

void LumivaultDoc::ReportSaveLoadException(const CString& path, CException* e, BOOL saving, UINT promptId)
{
    if (!m_reportGate || !m_reportGate())
        return;
    const CString message = SaveLoadExceptionMessage(path, e, saving, promptId);
    if (!message.IsEmpty())
        ShowSaveLoadMessage(message);
}

BOOL LumivaultDoc::OnSaveDocument(const CString& path)
{
    if (path.IsEmpty() || !WriteFile(path))
        return FALSE;
    m_modified = FALSE;
    GetUser()->SetDocument(path);
    return TRUE;
}

BOOL LumivaultDoc::DoSave(const CString& path, BOOL)
{
    CString target = path.IsEmpty() ? m_pathName : path;
    if (target.IsEmpty() && !(m_saveNamePrompt && m_saveNamePrompt(target)))
        return FALSE;
    const CString oldCache = GetAlbumCachePath(m_pathName);
    if (!OnSaveDocument(target))
        return FALSE;
    m_pathName = target;
    const CString cachePath = GetAlbumCachePath(target);
    if (!m_thumbCache)
        return TRUE;
    if (cachePath == oldCache) {
        // Same cache file (same name, or another extension): keep what it holds.
        SaveThumbnailCache();
        m_thumbCache->OpenOrCreate(cachePath);
        return TRUE;
    }
    if (oldCache.IsEmpty()) {
        m_thumbCache->OpenOrCreate(cachePath);
        return TRUE;
    }
    SaveThumbnailCache();
    DeleteFile(cachePath);
    // An index left beside the target by a crash belongs to the file being replaced.
    DeleteFile(CompressedBitmapCache::GetIndexPath(cachePath));
    CopyFile(oldCache, cachePath, FALSE);
    m_thumbCache->OpenOrCreate(cachePath);
    return TRUE;
}

BOOL LumivaultDoc::SaveModified()
{
    if (!m_modified)
        return TRUE;
    // An album with a file is saved without a question.
    if (!m_pathName.IsEmpty())
        return DoSave(m_pathName, TRUE);
    CString question;
    AfxFormatString1(question, AFX_IDP_ASK_TO_SAVE, DocTemplate().GetDocString(DocTemplate::docName));
    switch (AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION, AFX_IDP_ASK_TO_SAVE)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        // The save asks for a name; cancelling it keeps the album open.
        return DoSave(CString(), TRUE);
    default:
        return TRUE;
    }
}

void LumivaultDoc::OnCloseDocument()
{
    SaveThumbnailCache();
    FreeContents();
    m_pathName.Empty();
    m_modified = FALSE;
}

COleServerItem* LumivaultDoc::OnGetEmbeddedItem()
{
    return new CLumivaultSrvrItem(this);
}

BOOL LumivaultDoc::SaveUntitledToDefaultFolder()
{
    if (!m_pathName.IsEmpty())
        return TRUE;
    const CString folder = PathWithoutTrailingSeparator(GetUser()->GetProfileFolder());
    if (folder.IsEmpty())
        return FALSE;
    const int dot = m_untitledName.ReverseFind(u'.');
    const CString stem = dot > 0 ? m_untitledName.Left(dot) : m_untitledName;
    const CString ext = dot > 0 ? m_untitledName.Mid(dot) : CString();
    CString path = PathJoin(folder, m_untitledName);
    for (int i = 0; i < 100000 && PathFileExists(path); ++i) {
        CString name;
        name.Format(u"%s (%d)%s", static_cast<LPCTSTR>(stem), i, static_cast<LPCTSTR>(ext));
        path = PathJoin(folder, name);
    }
    return DoSave(path, TRUE);
}

void LumivaultDoc::OnNotifyTimer(UINT key)
{
    if (key == SaveSoonKey) {
        m_notifyWnd->StopTimer(SaveSoonKey);
        // Nothing is asked, so a dialog that is open (an import's report) does not hold it back.
        if (m_modified && !m_pathName.IsEmpty())
            DoSave(m_pathName, TRUE);
        return;
    }
    // An untitled album asks for its name, as Save does.
    if (key == PeriodicSaveKey && m_modified && !IsMainFrameDisabled())
        DoSave(m_pathName, TRUE);
    else if (key == ThumbnailRebuildKey)
        FeedThumbnailRebuilds();
}

void LumivaultDoc::SaveSoon()
{
    if (m_notifyWnd && !m_notifyWnd->HasTimer(SaveSoonKey))
        m_notifyWnd->StartTimer(SaveSoonDelayMs, SaveSoonKey);
}

// The album works on without the cache file; the status bar says why thumbnails are made again.
void LumivaultDoc::ReportThumbnailCacheProblem(int problem)
{
    StatusInfo status(this);
    status.m_alternativeText = problem == CompressedBitmapCache::ProblemNotCreated
                                   ? CString(u"The thumbnail cache could not be created; thumbnails are not kept.")
                                   : CString(u"Thumbnails could not be written to the thumbnail cache.");
    ReportStatus(status);
}

void LumivaultDoc::ReportStatus(const StatusInfo& status)
{
    if (m_statusSink)
        m_statusSink(status);
}

LumivaultDoc::ItemProgress::ItemProgress(LumivaultDoc& doc, const CString& format, int count)
    : m_doc(doc), m_format(format), m_count(count), m_step(GetProgressStep(count)), m_last(&doc, 1, 0, count)
{
}

void LumivaultDoc::ItemProgress::Step(int index)
{
    if (!IsProgressDue(index, m_step))
        return;
    m_last = MakeProgressStatus(&m_doc, m_format, index, m_count);
    m_lastIndex = index;
    m_doc.ReportStatus(m_last);
}

void LumivaultDoc::ItemProgress::End()
{
    if (m_count > 0 && m_lastIndex != m_count - 1)
        m_last = MakeProgressStatus(&m_doc, m_format, m_count - 1, m_count);
    m_doc.ReportStatus(MakeProgressEnd(m_last));
}

void LumivaultDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        StoreContents(ar);
    else
        LoadContents(ar);
}

void LumivaultDoc::StoreContents(CArchive& ar)
{
    const UINT s = m_storeSchema ? m_storeSchema : FileSchema;
    OCFF::SerializeSchema(ar, s);
    ar << m_albumDate;
    const int n = GetItemCount();
    ar << n;
    ItemProgress progress(*this, u"Saving photo %li of %li", n);
    for (int i = 0; i < n; ++i) {
        ar.WriteObject(m_items[i]);
        progress.Step(i);
    }
    progress.End();
    ar.WriteObject(m_diary);
    ar.WriteObject(m_events);
    ar << GetTopLevelTagCount();
    for (int i = 0; i < GetTopLevelTagCount(); ++i)
        ar.WriteObject(m_tags[i]);
    ar << GetImportSessionCount();
    for (int i = 0; i < GetImportSessionCount(); ++i)
        ar.WriteObject(m_sessions[i]);
    if (s > 1)
        ar.WriteObject(m_archiveHistory);
    if (s > 3)
        ar << m_dateStamp;
    if (s > 4)
        ar << m_tagSortOrder;
    if (s > 5)
        ar.WriteObject(m_watchedFolders);
    if (s > 6)
        ar.WriteObject(m_tagIconCache);
}

void LumivaultDoc::LoadContents(CArchive& ar)
{
    // The objects an item refers to (its import session, its tags) are kept by lists read after
    // the items, so the whole album is one read: one that fails frees everything it made.
    CArchive::ReadScope wholeAlbum(ar);
    const UINT s = OCFF::SerializeSchema(ar, FileSchema);
    m_tags.RemoveAll();
    delete m_diary;
    m_diary = nullptr;
    delete m_events;
    m_events = nullptr;
    if (s > 1) {
        delete m_archiveHistory;
        m_archiveHistory = nullptr;
    }
    ar >> m_albumDate;
    const int n = ReadCount(ar);
    // An item and its status are two objects of the archive's map.
    ar.ReserveObjects(2ull * static_cast<ULONGLONG>(n));
    ItemProgress progress(*this, u"Loading photo %li of %li", n);
    for (int i = 0; i < n; ++i) {
        m_items.Add(ReadTyped<AlbumItem>(ar));
        progress.Step(i);
    }
    progress.End();
    m_diary = ReadTyped<AlbumDiary>(ar);
    m_events = ReadTyped<AlbumEvents>(ar);
    if (!m_diary)
        m_diary = new AlbumDiary;
    if (!m_events)
        m_events = new AlbumEvents;
    const int t = ReadCount(ar);
    for (int i = 0; i < t; ++i) {
        m_tags.Add(ReadTyped<AlbumItemTag>(ar));
    }
    const int m = ReadCount(ar);
    for (int i = 0; i < m; ++i) {
        m_sessions.Add(ReadTyped<ImportSession>(ar));
    }
    SortSessions();
    // A damaged album may leave out of its list a session that items come from (the album's own
    // or those a kept session lists); the album keeps it all the same, or nothing would hold it
    // and the items it holds.
    for (int i = 0; i < GetItemCount(); ++i)
        AddImportSession(m_items[i]->GetImportSession());
    const auto listed = [this](ImportSession* session) {
        return std::binary_search(m_sessions.GetData(), m_sessions.GetData() + m_sessions.GetSize(), session);
    };
    for (INT_PTR kept = 0; kept < m_sessions.GetSize(); ++kept) {
        ImportSession* session = m_sessions[kept];
        for (int i = 0; i < session->GetItemCount(); ++i) {
            ImportSession* named = session->GetItem(i)->GetImportSession();
            if (named && !listed(named)) {
                AddImportSession(named);
                kept = -1; // the list was sorted again: walk it anew
                break;
            }
        }
    }
    if (s > 1) {
        m_archiveHistory = ReadTyped<ArchiveHistory>(ar);
        if (!m_archiveHistory)
            m_archiveHistory = new ArchiveHistory;
    }
    if (s < 4)
        MoveSmartTagsToEnd();
    if (s > 3)
        ar >> m_dateStamp;
    if (s > 4) {
        int order = 0;
        ar >> order;
        m_tagSortOrder = order >= 0 && order <= 2 ? order : 2;
    }
    if (s > 5) {
        delete m_watchedFolders;
        m_watchedFolders = nullptr;
        m_watchedFolders = ReadTyped<WatchedFolders>(ar);
        if (!m_watchedFolders)
            m_watchedFolders = new WatchedFolders;
    }
    if (s < 7) {
        AssignDefaultTagIcons();
    } else {
        delete m_tagIconCache;
        m_tagIconCache = nullptr;
        m_tagIconCache = ReadTyped<AlbumItemTagIconCache>(ar);
        if (!m_tagIconCache)
            m_tagIconCache = new AlbumItemTagIconCache;
    }
    LoadTagIconFolder();
    MoveUnassignedTagFirst();
    if (s < 8)
        AddAncestorTags();
    if (s < 9)
        RemoveDuplicateItemTags();
    if (s < 10)
        RemoveUnknownItemTags();
    RenumberItems();
    wholeAlbum.Complete();
}

void LumivaultDoc::DropOversizedPreviews()
{
    if (m_pPreview && !IsStoredPreviewWithin(m_pPreview->GetBitmap())) {
        delete m_pPreview;
        m_pPreview = nullptr;
    }
    if (const OCFFPicture* thumbnail = m_summaryInfo.GetThumbNail(); thumbnail && !IsStoredPreviewWithin(*thumbnail))
        m_summaryInfo.SetThumbNail(nullptr);
}

void LumivaultDoc::UpdateThumbnails()
{
    const int k = std::min(GetItemCount(), PreviewItemCount);
    Kernel::CPtr<LtUserMemBitmap> picture;
    if (k >= 2) {
        CPtrArray withThumbnail;
        std::vector<Kernel::CPtr<LtUserMemBitmap>> thumbnails;
        for (int i = k - 1; i >= 0; --i) {
            BOOL pending = FALSE;
            int placeholder = 0;
            Kernel::CPtr<LtUserMemBitmap> thumbnail =
                AlbumItemPosterFrame::GetThumbnail(m_thumbCache.get(), m_items[i], pending, placeholder);
            if (thumbnail) {
                withThumbnail.Add(m_items[i]);
                thumbnails.push_back(thumbnail);
            }
        }
        if (!thumbnails.empty())
            ComposePosterFrames(picture, withThumbnail, thumbnails, 0xFFFFFF, PreviewThumbnailSize);
    }
    const bool composed = picture != nullptr;
    if (!picture) {
        Kernel::CPtr<LtUserMemBitmap> resource(new LtUserMemBitmap);
        if (resource->LoadResourceImage(GetLocResourceHandle(), PreviewResourceId, u"PNG", 32) > 0)
            picture = resource;
    }
    if (!picture || !picture->GetHandle())
        return;
    OCFFPicture png;
    if (!Imaging::EncodePng(*picture->GetHandle(), png))
        return;
    m_summaryInfo.SetThumbNail(nullptr);
    delete m_pPreview;
    m_pPreview = new OCFFBitmapPreview;
    m_pPreview->SetBitmap(png);
    m_previewKind = composed ? PreviewComposite : PreviewResource;
}
