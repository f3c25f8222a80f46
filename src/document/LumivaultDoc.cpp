#include "src/document/LumivaultDoc.h"

#include "outside/common/CompressionFile.h"
#include "outside/common/FFStorage.h"
#include "outside/common/SerializeSchema.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathNames.h"
#include "platform/imaging/RasterFile.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "src/archive/ArchiveHistory.h"
#include "src/archive/WatchedFolders.h"
#include "src/base/AppHelpers.h"
#include "src/document/AlbumFileParts.h"
#include "src/document/AlbumSorts.h"
#include "src/document/CacheHints.h"
#include "src/document/DocNotifyWnd.h"
#include "src/document/DocTemplate.h"
#include "src/document/Hint.h"
#include "src/document/LumivaultSrvrItem.h"
#include "src/document/SaveLoadReport.h"
#include "src/imaging/CompressedBitmapCache.h"
#include "src/import/ImportSession.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemParts.h"
#include "src/items/ItemHints.h"
#include "src/items/PosterFrames.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"
#include "src/tags/AlbumDiary.h"
#include "src/tags/AlbumEvent.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/AlbumItemTagIcon.h"
#include "src/tags/AlbumItemTagIconCache.h"
#include "src/tags/SmartDateTag.h"
#include "src/tags/SmartFileTag.h"
#include "src/tags/SmartImportSessionTag.h"
#include "src/tags/SmartMediaTypeTag.h"
#include "src/tags/SmartRatingTag.h"
#include "src/tags/SmartTextTag.h"
#include "src/tags/TagHints.h"

#include <algorithm>
#include <utility>
#include <vector>

IMPLEMENT_DYNAMIC(LumivaultDoc, CDocument)

namespace {

constexpr UINT PeriodicSaveKey = 198;

// The names of the built-in top-level tags.
constexpr UINT IDS_TAG_UNASSIGNED = 369;
constexpr UINT IDS_TAG_SMART_TEXT = 318;
constexpr UINT IDS_TAG_SMART_RATING = 317;
constexpr UINT IDS_TAG_SMART_FILE = 319;
constexpr UINT IDS_TAG_SMART_MEDIA_TYPE = 332;
constexpr UINT IDS_TAG_SMART_DATE = 320;
constexpr UINT IDS_TAG_SMART_IMPORT_SESSION = 444;

COleDateTime Today()
{
    const COleDateTime now = COleDateTime::GetCurrentTime();
    return COleDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
}

BOOL SortedContains(const std::vector<const void*>& sorted, const void* p)
{
    return std::binary_search(sorted.begin(), sorted.end(), p) ? TRUE : FALSE;
}

} // namespace

using namespace AlbumFileParts;

LumivaultDoc::LumivaultDoc()
{
    m_albumDate = Today();
    m_dateStamp = COleDateTime::GetCurrentTime();
    ResetContents();
    g_pAlbumDoc = this;
    m_previousHost = SetAlbumRecordHost(this);
}

LumivaultDoc::~LumivaultDoc()
{
    FreeContents();
    if (GetAlbumRecordHost() == this)
        SetAlbumRecordHost(m_previousHost);
    if (g_pAlbumDoc == this)
        g_pAlbumDoc = nullptr;
}

void LumivaultDoc::SetSettings(LocalMachine* machine, CurrentUser* user)
{
    m_machine = machine;
    m_user = user;
    if (m_machine)
        m_tagSortOrder = m_machine->GetDefaultTagOrder();
}

LocalMachine* LumivaultDoc::GetMachine()
{
    if (!m_machine) {
        m_ownMachine = std::make_unique<LocalMachine>();
        m_machine = m_ownMachine.get();
    }
    return m_machine;
}

CurrentUser* LumivaultDoc::GetUser()
{
    if (!m_user) {
        m_ownUser = std::make_unique<CurrentUser>();
        m_user = m_ownUser.get();
    }
    return m_user;
}

void LumivaultDoc::ResetContents()
{
    // The stacks go before anything their commands may refer to.
    m_undo.reset();
    m_redo.reset();
    m_viewBack.reset();
    m_viewForward.reset();
    m_undo = std::make_unique<CmdStack>(FALSE);
    m_redo = std::make_unique<CmdStack>(TRUE);
    m_viewBack = std::make_unique<CmdStack>(FALSE);
    m_viewForward = std::make_unique<CmdStack>(TRUE);
    m_loadItems = std::make_unique<AlbumLoadItems>();
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void LumivaultDoc::FreeContents()
{
    m_notifyWnd.reset();
    m_undo.reset();
    m_redo.reset();
    m_viewBack.reset();
    m_viewForward.reset();
    if (m_thumbCache && AlbumItemPosterFrame::GetThumbnailCache() == m_thumbCache.get())
        AlbumItemPosterFrame::SetThumbnailCache(nullptr);
    m_thumbCache.reset();
    m_items.RemoveAll();
    m_tags.RemoveAll();
    m_sessions.RemoveAll();
    delete m_watchedFolders;
    m_watchedFolders = nullptr;
    delete m_diary;
    m_diary = nullptr;
    delete m_events;
    m_events = nullptr;
    delete m_archiveHistory;
    m_archiveHistory = nullptr;
    m_loadItems.reset();
    m_nextItemId = 0;
    delete m_tagIconCache;
    m_tagIconCache = nullptr;
    if (m_cancelPanoramaRequest)
        m_cancelPanoramaRequest();
}

void LumivaultDoc::DeleteContents()
{
    FreeContents();
    m_notifyWnd = std::make_unique<DocNotifyWnd>(this);
    if (CurrentUser* user = GetUser(); user->GetDocumentTimer())
        m_notifyWnd->StartTimer(static_cast<UINT>(user->GetDocumentTimerMinutes()) * 60000u, PeriodicSaveKey);
    ResetContents();
    m_thumbCache = std::make_unique<CompressedBitmapCache>(*GetUser());
    AlbumItemPosterFrame::SetThumbnailCache(m_thumbCache.get());
    m_thumbCache->SetHintSink([this](int hintId, const CArray<GUID>& keys) { BroadcastCacheHint(hintId, keys); });
    m_diary = new AlbumDiary;
    m_events = new AlbumEvents;
    m_archiveHistory = new ArchiveHistory;
    m_watchedFolders = new WatchedFolders;
    m_tagIconCache = new AlbumItemTagIconCache;
    LoadTagIconFolder();
    CreateDefaultTags();
    CreateDefaultEvents();
    SetDefaultWatchedFolders();
    Hint hint(HintDocumentCleared, HintStepNone, 126, 0);
    BroadcastHint(HintBroadcastCode, &hint);
}

CString LumivaultDoc::GetTagIconFolder()
{
    return PathWithoutTrailingSeparator(GetMachine()->GetTagIconDir());
}

void LumivaultDoc::GetDefaultEvents(CPtrArray& out)
{
    LocalMachine* machine = GetMachine();
    for (int i = 0; i < machine->GetDefaultEventCount(); ++i)
        out.Add(machine->GetDefaultEvent(i));
}

void LumivaultDoc::LoadTagIconFolder()
{
    const CString folder = GetTagIconFolder();
    if (folder.IsEmpty())
        return;
    std::vector<CString> sorted;
    CFileFind find;
    BOOL more = find.FindFile(PathJoin(folder, u"*.*"));
    while (more) {
        more = find.FindNextFile();
        if (!find.IsDots() && !find.IsDirectory())
            sorted.push_back(find.GetFileName());
    }
    // The folder's own order is arbitrary; icons load in name order.
    std::sort(sorted.begin(), sorted.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    for (const CString& name : sorted)
        LoadTagIconFile(name);
}

GUID LumivaultDoc::LoadTagIconFile(const CString& fileName)
{
    AlbumItemTagIconRef icon = LoadTagIcon(fileName);
    return icon ? icon->GetGuid() : GUID_NULL;
}

AlbumItemTagIconRef LumivaultDoc::LoadTagIcon(const CString& fileName)
{
    if (!m_tagIconCache || fileName.IsEmpty())
        return nullptr;
    const CString path = PathJoin(GetTagIconFolder(), fileName);
    O2DLtGeneral identity;
    if (AlbumItemTagIconRef found = m_tagIconCache->FindBySource(path, identity, nullptr))
        return found;
    AlbumItemTagIconRef icon(new AlbumItemTagIcon);
    if (!icon->InitFromFile(path))
        return nullptr;
    m_tagIconCache->AddBuiltInIcon(icon);
    return icon;
}

void LumivaultDoc::CreateDefaultTags()
{
    m_tags.RemoveAll();
    LocalMachine* machine = GetMachine();
    m_tagSortOrder = machine->GetDefaultTagOrder();
    Kernel::CPtr<AlbumItemTag> unassigned(new UnassignedAlbumItemTag);
    unassigned->Init(nullptr, LoadResString(IDS_TAG_UNASSIGNED), nullptr);
    m_tags.Add(unassigned);
    for (int i = 0; i < machine->GetDefaultTagRootCount(); ++i)
        CreateDefaultTag(nullptr, machine->GetDefaultTagRoot(i));
    const std::pair<Kernel::CPtr<AlbumItemTag>, UINT> smart[] = {
        {new SmartTextTag, IDS_TAG_SMART_TEXT},       {new SmartRatingTag, IDS_TAG_SMART_RATING},
        {new SmartFileTag, IDS_TAG_SMART_FILE},       {new SmartMediaTypeTag, IDS_TAG_SMART_MEDIA_TYPE},
        {new SmartDateTag, IDS_TAG_SMART_DATE},       {new SmartImportSessionTag, IDS_TAG_SMART_IMPORT_SESSION},
    };
    for (const auto& [tag, nameId] : smart) {
        tag->Init(nullptr, LoadResString(nameId), nullptr);
        m_tags.Add(tag);
    }
}

void LumivaultDoc::CreateDefaultTag(AlbumItemTag* parent, LocalMachineTag* def)
{
    if (!def)
        return;
    // A child is held by its parent, a root by the top-level list.
    Kernel::CPtr<AlbumItemTag> tag(new AlbumItemTag);
    tag->Init(parent, def->GetName(), LoadTagIcon(def->GetIcon()));
    if (!parent)
        m_tags.Add(tag);
    for (int i = 0; i < def->GetChildCount(); ++i)
        CreateDefaultTag(tag, def->GetChild(i));
}

void LumivaultDoc::CreateDefaultEvents()
{
    delete m_events;
    m_events = new AlbumEvents;
    CPtrArray defaults;
    GetDefaultEvents(defaults);
    m_events->AddDefaultEvents(defaults);
}

void LumivaultDoc::SetDefaultWatchedFolders()
{
    CStringArray folders;
    folders.Add(GetUser()->GetPicturesFolder());
    m_watchedFolders->SetFolders(1, FALSE, folders);
}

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

void LumivaultDoc::RebuildMissingThumbnails()
{
    if (!m_thumbCache)
        return;
    CPtrArray frames;
    CArray<GUID> guids;
    CollectPosterFrames(frames, guids);
    std::vector<AlbumItem*> owners;
    for (int i = 0; i < GetItemCount(); ++i) {
        AlbumItemPosterFrame* frame = m_items[i]->GetPosterFrame();
        if (frame && frame->GetThumbnailKey() != GUID_NULL)
            owners.push_back(m_items[i]);
    }
    CArray<GUID> keys;
    m_thumbCache->GetKeys(keys);
    std::vector<GUID> sorted(keys.GetData(), keys.GetData() + keys.GetSize());
    std::sort(sorted.begin(), sorted.end(), [](const GUID& a, const GUID& b) { return memcmp(&a, &b, sizeof(GUID)) < 0; });
    for (INT_PTR i = 0; i < frames.GetSize(); ++i) {
        const GUID& g = guids[i];
        const bool present = std::binary_search(sorted.begin(), sorted.end(), g, [](const GUID& a, const GUID& b) {
            return memcmp(&a, &b, sizeof(GUID)) < 0;
        });
        if (!present)
            static_cast<AlbumItemPosterFrame*>(frames[i])->Rebuild(*owners[static_cast<size_t>(i)]);
    }
}

BOOL LumivaultDoc::OnNewDocument()
{
    SaveThumbnailCache();
    DeleteContents();
    m_pathName.Empty();
    m_modified = FALSE;
    return TRUE;
}

BOOL LumivaultDoc::OnOpenDocument(const CString& path)
{
    SaveThumbnailCache();
    m_loadUpgrade = FALSE;
    m_lastError.Empty();
    DeleteContents();
    BOOL result = FALSE;
    try {
        ReadFile(path);
        result = TRUE;
    } catch (CException* e) {
        TCHAR text[512] = {};
        e->GetErrorMessage(text, 512);
        m_lastError = text;
        if (m_lastError.IsEmpty())
            m_lastError = u"The album could not be opened.";
        ReportSaveLoadException(path, e, FALSE, 0);
        e->Delete();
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
    RebuildMissingThumbnails();
    Hint hint(HintDocumentOpened, HintStepNone, 126, 0);
    BroadcastHint(HintBroadcastCode, &hint);
    return TRUE;
}

void LumivaultDoc::ReadFile(const CString& path)
{
    OCFFStorage storage(path, OCFFStorage::modeOpenRead);
    if (!storage.IsOpen())
        AfxThrowFileException(CFileException::fileNotFound, -1, path);
    StorageSummaryInfo(storage, 3);
    StoragePreview(storage, 3);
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
        TCHAR text[512] = {};
        e->GetErrorMessage(text, 512);
        m_lastError = text;
        if (m_lastError.IsEmpty())
            m_lastError = u"The album could not be saved.";
        ReportSaveLoadException(path, e, TRUE, 0);
        e->Delete();
        return FALSE;
    }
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
    AfxFormatString1(question, AskToSaveId, DocTemplate().GetDocString(DocTemplate::docName));
    switch (AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION, AskToSaveId)) {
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
    // An untitled album asks for its name, as Save does.
    if (key == PeriodicSaveKey && m_modified && !IsMainFrameDisabled())
        DoSave(m_pathName, TRUE);
}

// ---------------------------------------------------------------------------------------------
// The content stream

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
    m_last = MakeProgressStatus(&m_doc, m_format, index, m_count);
    if (IsProgressDue(index, m_step))
        m_doc.ReportStatus(m_last);
}

void LumivaultDoc::ItemProgress::End()
{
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
}

void LumivaultDoc::MoveSmartTagsToEnd()
{
    auto& tags = m_tags.Entries();
    std::stable_partition(tags.begin(), tags.end(), [](void* tag) { return !static_cast<AlbumItemTag*>(tag)->IsSmart(); });
}

void LumivaultDoc::AssignDefaultTagIcons()
{
    CPtrArray tags;
    GetAllTags(tags);
    CPtrArray defaults;
    GetMachine()->CollectDefaultTags(defaults);
    std::vector<LocalMachineTag*> sorted;
    for (INT_PTR i = 0; i < defaults.GetSize(); ++i)
        sorted.push_back(static_cast<LocalMachineTag*>(defaults[i]));
    auto byName = [](LocalMachineTag* a, LocalMachineTag* b) { return a->GetName().Compare(b->GetName()) < 0; };
    std::sort(sorted.begin(), sorted.end(), byName);
    for (INT_PTR i = 0; i < tags.GetSize(); ++i) {
        auto* tag = static_cast<AlbumItemTag*>(tags[i]);
        if (tag->IsUnassigned() || tag->IsSmart())
            continue;
        auto it = std::lower_bound(sorted.begin(), sorted.end(), tag->GetName(),
                                   [](LocalMachineTag* d, const CString& name) { return d->GetName().Compare(name) < 0; });
        if (it == sorted.end() || (*it)->GetName().Compare(tag->GetName()) != 0)
            continue;
        if (AlbumItemTagIconRef icon = LoadTagIcon((*it)->GetIcon()))
            tag->SetIcon(icon);
    }
}

void LumivaultDoc::MoveUnassignedTagFirst()
{
    auto& tags = m_tags.Entries();
    for (INT_PTR i = tags.GetSize() - 1; i >= 0; --i) {
        if (tags[i]->IsUnassigned()) {
            AlbumItemTag* tag = tags[i];
            tags.RemoveAt(i);
            tags.InsertAt(0, tag);
            return;
        }
    }
}

void LumivaultDoc::AddAncestorTags()
{
    for (int i = 0; i < GetItemCount(); ++i) {
        AlbumItem* item = m_items[i];
        CPtrArray tags;
        item->GetTags(tags);
        std::vector<void*> ancestors;
        for (INT_PTR j = 0; j < tags.GetSize(); ++j) {
            auto* tag = static_cast<AlbumItemTag*>(tags[j]);
            if (!tag->GetParent())
                continue;
            CPtrArray up;
            tag->GetAncestors(up);
            for (INT_PTR k = 0; k < up.GetSize(); ++k)
                ancestors.push_back(up[k]);
        }
        std::sort(ancestors.begin(), ancestors.end());
        ancestors.erase(std::unique(ancestors.begin(), ancestors.end()), ancestors.end());
        for (void* ancestor : ancestors) {
            if (item->FindTag(static_cast<AlbumItemTag*>(ancestor)) >= 0)
                continue;
            CPtrArray attach;
            for (void* a : ancestors)
                attach.Add(a);
            item->AttachTags(attach);
            if (!(item->GetModifiedMetaDataFields() & 64))
                item->AddMetaDataChange(64);
            break;
        }
    }
    SetLoadUpgradeFlag(TRUE);
}

void LumivaultDoc::RemoveDuplicateItemTags()
{
    for (int i = 0; i < GetItemCount(); ++i) {
        AlbumItem* item = m_items[i];
        CPtrArray tags;
        item->GetTags(tags);
        std::sort(tags.GetData(), tags.GetData() + tags.GetSize());
        BOOL changed = FALSE;
        for (INT_PTR j = tags.GetSize() - 1; j >= 1; --j) {
            if (tags[j] == tags[j - 1]) {
                item->DetachTag(static_cast<AlbumItemTag*>(tags[j]));
                tags.RemoveAt(j);
                changed = TRUE;
            }
        }
        if (changed && !(item->GetModifiedMetaDataFields() & 64))
            item->AddMetaDataChange(64);
    }
    SetLoadUpgradeFlag(TRUE);
}

void LumivaultDoc::RemoveUnknownItemTags()
{
    CPtrArray all;
    GetAllTags(all);
    std::vector<const void*> known(all.GetData(), all.GetData() + all.GetSize());
    std::sort(known.begin(), known.end());
    for (int i = 0; i < GetItemCount(); ++i) {
        AlbumItem* item = m_items[i];
        CPtrArray tags;
        item->GetTags(tags);
        BOOL changed = FALSE;
        for (INT_PTR j = tags.GetSize() - 1; j >= 0; --j) {
            if (!SortedContains(known, tags[j])) {
                item->DetachTag(static_cast<AlbumItemTag*>(tags[j]));
                changed = TRUE;
            }
        }
        if (changed && !(item->GetModifiedMetaDataFields() & 64))
            item->AddMetaDataChange(64);
    }
    SetLoadUpgradeFlag(TRUE);
}

void LumivaultDoc::RenumberItems()
{
    std::vector<AlbumItem*> sorted(m_items.GetData(), m_items.GetData() + m_items.GetSize());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](AlbumItem* a, AlbumItem* b) { return a->GetAlbumPosition() < b->GetAlbumPosition(); });
    for (size_t i = 0; i < sorted.size(); ++i)
        sorted[i]->SetDocPosition(static_cast<int>(i));
    m_nextItemId = GetItemCount();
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

// ---------------------------------------------------------------------------------------------
// Items

AlbumItem* LumivaultDoc::GetItemAt(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[index] : nullptr;
}

AlbumItem* LumivaultDoc::FindItemByGuid(const GUID& guid) const
{
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_items[i]->GetID() == guid)
            return m_items[i];
    return nullptr;
}

void LumivaultDoc::FindItemsByGuid(const CArray<GUID>& guids, CPtrArray& out) const
{
    out.RemoveAll();
    auto less = [](const GUID& a, const GUID& b) { return memcmp(&a, &b, sizeof(GUID)) < 0; };
    std::vector<GUID> sorted(guids.GetData(), guids.GetData() + guids.GetSize());
    std::sort(sorted.begin(), sorted.end(), less);
    for (int i = 0; i < GetItemCount(); ++i)
        if (std::binary_search(sorted.begin(), sorted.end(), m_items[i]->GetID(), less))
            out.Add(m_items[i]);
}

BOOL LumivaultDoc::AppendItems(const CPtrArray& items)
{
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        auto* item = static_cast<AlbumItem*>(items[i]);
        m_items.Add(item);
        if (ImportSession* session = item->GetImportSession())
            session->AddItem(item);
    }
    return TRUE;
}

BOOL LumivaultDoc::RemoveItemAt(int index)
{
    if (index < 0 || index >= GetItemCount())
        return FALSE;
    m_items.RemoveAt(index);
    return TRUE;
}

BOOL LumivaultDoc::RemoveItem(AlbumItem* item)
{
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_items[i] == item)
            return RemoveItemAt(i);
    return FALSE;
}

int LumivaultDoc::CollectPosterFrames(CPtrArray& frames, CArray<GUID>& guids)
{
    frames.RemoveAll();
    guids.RemoveAll();
    for (int i = 0; i < GetItemCount(); ++i) {
        AlbumItemPosterFrame* frame = m_items[i]->GetPosterFrame();
        if (frame && frame->GetThumbnailKey() != GUID_NULL) {
            frames.Add(frame);
            guids.Add(frame->GetThumbnailKey());
        }
    }
    return GetItemCount();
}

void LumivaultDoc::SortItems(BOOL ascending, CPtrArray& items)
{
    auto* data = reinterpret_cast<AlbumItem**>(items.GetData());
    const int n = static_cast<int>(items.GetSize());
    AlbumItemDocPositionSort().Sort(TRUE, data, n);
    switch (m_itemDateKind) {
    case 1: AlbumItemDocPositionSort().Sort(ascending, data, n); break;
    case 2: AlbumItemFileCreationTimeSort().Sort(ascending, data, n); break;
    case 3: AlbumItemFileModificationTimeSort().Sort(ascending, data, n); break;
    default: AlbumItemExifTimeSorter().Sort(ascending, data, n); break;
    }
}

void LumivaultDoc::SplitItemsByDateRange(BOOL ascending, const COleDateTime& a, const COleDateTime& b,
                                         CPtrArray& items, CPtrArray& inRange, CPtrArray& outside)
{
    if (items.GetSize() == 0)
        return;
    SortItems(ascending, items);
    const bool aFirst = CompareAlbumDates(a, b) <= 0;
    const COleDateTime& low = aFirst ? a : b;
    const COleDateTime& high = aFirst ? b : a;
    static constexpr int dateTypes[] = {AlbumItemDateTaken, AlbumItemDateTaken, AlbumItemDateFileCreated,
                                        AlbumItemDateFileModified};
    const int dateType = dateTypes[std::clamp(m_itemDateKind, 0, 3)];
    auto inside = [&](INT_PTR i) {
        const COleDateTime date = GetItemLocalDate(static_cast<AlbumItem*>(items[i]), dateType);
        return CompareAlbumDates(date, low) >= 0 && CompareAlbumDates(date, high) <= 0;
    };
    // Sorted by that date, the items inside the range form one run.
    INT_PTR first = 0;
    while (first < items.GetSize() && !inside(first))
        ++first;
    if (first == items.GetSize()) {
        outside.Copy(items);
        return;
    }
    INT_PTR last = items.GetSize() - 1;
    while (last > first && !inside(last))
        --last;
    inRange.RemoveAll();
    outside.RemoveAll();
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        (i >= first && i <= last ? inRange : outside).Add(items[i]);
}

// ---------------------------------------------------------------------------------------------
// Tags

AlbumItemTag* LumivaultDoc::GetTopLevelTag(int index) const
{
    return index >= 0 && index < GetTopLevelTagCount() ? m_tags[index] : nullptr;
}

void LumivaultDoc::GetTopLevelTags(CPtrArray& out)
{
    out.RemoveAll();
    for (int i = 0; i < GetTopLevelTagCount(); ++i)
        out.Add(m_tags[i]);
}

namespace {
void AppendDepthFirst(AlbumItemTag* tag, CPtrArray& out, int depth, int wanted)
{
    if (wanted < 0 || depth == wanted)
        out.Add(tag);
    if (wanted >= 0 && depth >= wanted)
        return;
    for (int i = 0; i < tag->GetChildCount(); ++i)
        AppendDepthFirst(tag->GetChild(i), out, depth + 1, wanted);
}
} // namespace

void LumivaultDoc::GetAllTags(CPtrArray& out)
{
    for (int i = 0; i < GetTopLevelTagCount(); ++i)
        AppendDepthFirst(m_tags[i], out, 0, -1);
}

int LumivaultDoc::GetTagsAtDepth(CPtrArray& out, int depth)
{
    if (depth >= 0)
        for (int i = 0; i < GetTopLevelTagCount(); ++i)
            AppendDepthFirst(m_tags[i], out, 0, depth);
    return GetTopLevelTagCount();
}

int LumivaultDoc::GetBuiltInTags(CPtrArray& out)
{
    out.RemoveAll();
    for (int i = 0; i < GetTopLevelTagCount(); ++i)
        if (m_tags[i]->IsUnassigned() || m_tags[i]->IsSmart())
            out.Add(m_tags[i]);
    return GetTopLevelTagCount();
}

int LumivaultDoc::GetSmartTags(CPtrArray& out)
{
    out.RemoveAll();
    for (int i = 0; i < GetTopLevelTagCount(); ++i)
        if (m_tags[i]->IsSmart())
            out.Add(m_tags[i]);
    return GetTopLevelTagCount();
}

AlbumItemTag* LumivaultDoc::FindUnassignedTag() const
{
    for (int i = 0; i < GetTopLevelTagCount(); ++i)
        if (m_tags[i]->IsUnassigned())
            return m_tags[i];
    return nullptr;
}

BOOL LumivaultDoc::FindTopLevelTagIndex(const AlbumItemTag* tag, int& index) const
{
    for (int i = 0; i < GetTopLevelTagCount(); ++i) {
        if (m_tags[i] == tag) {
            index = i;
            return TRUE;
        }
    }
    index = -1;
    return FALSE;
}

BOOL LumivaultDoc::FindTagIndex(AlbumItemTag* tag, int& index) const
{
    if (tag && tag->GetParent()) {
        // A child answers TRUE even when its parent does not list it; the index is then -1.
        tag->GetParent()->FindChild(tag, index);
        return TRUE;
    }
    return FindTopLevelTagIndex(tag, index);
}

int LumivaultDoc::FirstSmartTagIndex() const
{
    for (int i = 0; i < GetTopLevelTagCount(); ++i)
        if (m_tags[i]->IsSmart())
            return i;
    return -1;
}

int LumivaultDoc::GetTagInsertPosition(AlbumItemTag* tag, int position) const
{
    if (m_tagSortOrder == 2)
        return position;
    std::vector<CString> names;
    for (int i = 0; i < GetTopLevelTagCount() && !m_tags[i]->IsSmart(); ++i)
        if (!m_tags[i]->IsUnassigned())
            names.push_back(m_tags[i]->GetName());
    const CString& name = tag->GetName();
    int index = 0;
    if (m_tagSortOrder == 0)
        index = static_cast<int>(std::upper_bound(names.begin(), names.end(), name,
                                                  [](const CString& a, const CString& b) { return a.Compare(b) < 0; }) -
                                 names.begin());
    else
        index = static_cast<int>(std::upper_bound(names.begin(), names.end(), name,
                                                  [](const CString& a, const CString& b) { return a.Compare(b) > 0; }) -
                                 names.begin());
    return FindUnassignedTag() ? index + 1 : index;
}

void LumivaultDoc::AddTopLevelTag(AlbumItemTag* tag)
{
    if (!tag || tag->GetParent())
        return;
    if (tag->IsSmart()) {
        m_tags.Add(tag);
        return;
    }
    const int first = FirstSmartTagIndex();
    int position = first < 0 ? GetTopLevelTagCount() : first;
    position = std::clamp(GetTagInsertPosition(tag, position), 0, GetTopLevelTagCount());
    m_tags.InsertAt(position, tag);
}

void LumivaultDoc::InsertTopLevelTag(AlbumItemTag* tag, int index)
{
    if (!tag || tag->GetParent() || index < 0 || index > GetTopLevelTagCount())
        return;
    const int f = FirstSmartTagIndex();
    if (f < 0)
        m_tags.Add(tag);
    else if (tag->IsSmart())
        m_tags.InsertAt(index < f ? f : index, tag);
    else
        m_tags.InsertAt(index > f ? f : index, tag);
}

void LumivaultDoc::RemoveTopLevelTag(AlbumItemTag* tag)
{
    if (!tag || tag->GetParent())
        return;
    int index = -1;
    if (FindTopLevelTagIndex(tag, index))
        m_tags.RemoveAt(index);
}

void LumivaultDoc::SetTagSortOrder(int order)
{
    if (order == m_tagSortOrder)
        return;
    m_tagSortOrder = order;
    if (order == 2)
        return;
    // The plain tags after the first are taken out last first and put back as one sorted block;
    // the list keeps their references meanwhile.
    auto& tags = m_tags.Entries();
    std::vector<AlbumItemTag*> moved;
    for (int i = GetTopLevelTagCount() - 1; i >= 1; --i) {
        if (!tags[i]->IsSmart()) {
            moved.push_back(tags[i]);
            tags.RemoveAt(i);
        }
    }
    const bool ascending = order == 0;
    std::stable_sort(moved.begin(), moved.end(), [ascending](AlbumItemTag* a, AlbumItemTag* b) {
        const int c = a->GetName().Compare(b->GetName());
        return ascending ? c < 0 : c > 0;
    });
    const int at = std::min(1, GetTopLevelTagCount());
    for (size_t i = 0; i < moved.size(); ++i)
        tags.InsertAt(at + static_cast<int>(i), moved[i]);
    for (AlbumItemTag* tag : moved)
        tag->SortChildren(ascending ? TRUE : FALSE, TRUE);
}

// ---------------------------------------------------------------------------------------------
// Import sessions

ImportSession* LumivaultDoc::GetImportSessionAt(int index) const
{
    return index >= 0 && index < GetImportSessionCount() ? m_sessions[index] : nullptr;
}

void LumivaultDoc::AddImportSession(ImportSession* session)
{
    ImportSession* const* begin = m_sessions.GetData();
    ImportSession* const* end = begin + m_sessions.GetSize();
    if (!session || std::binary_search(begin, end, session))
        return;
    m_sessions.Add(session);
    SortSessions();
}

void LumivaultDoc::SortSessions()
{
    auto& sessions = m_sessions.Entries();
    std::sort(sessions.GetData(), sessions.GetData() + sessions.GetSize());
}

void LumivaultDoc::RemoveImportSession(ImportSession* session)
{
    ImportSession* const* begin = m_sessions.GetData();
    ImportSession* const* end = begin + m_sessions.GetSize();
    ImportSession* const* at = std::lower_bound(begin, end, session);
    if (at == end || *at != session)
        return;
    m_sessions.RemoveAt(at - begin);
}

// ---------------------------------------------------------------------------------------------
// Metadata write-back and hints

void LumivaultDoc::QueueMetaDataRefresh(const CPtrArray& items)
{
    if (m_metaDataQueue)
        m_metaDataQueue->RefreshItems(items);
}

void LumivaultDoc::QueueMetaDataFields(const CPtrArray& items, DWORD fields)
{
    if (!m_metaDataQueue)
        return;
    CDWordArray list;
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        list.Add(fields);
    m_metaDataQueue->QueueFields(items, list);
}

void LumivaultDoc::BroadcastHint(UINT code, Hint* hint)
{
    // Copies of the lists, so a receiver that adds or removes receivers does not upset the walk.
    const std::vector<CView*> views = GetViews();
    for (CView* view : views) {
        if (auto* receiver = dynamic_cast<HintReceiver*>(view))
            receiver->OnBroadcast(code, hint);
    }
    if (HintFrame* frame = m_frame) {
        std::vector<HintReceiver*> receivers;
        frame->GetHintPanes(receivers);
        for (HintReceiver* pane : receivers)
            pane->OnBroadcast(code, hint);
        receivers.clear();
        frame->GetHintObservers(receivers);
        for (HintReceiver* observer : receivers)
            observer->OnBroadcast(code, hint);
        if (HintReceiver* contextBar = frame->GetHintContextBar())
            contextBar->OnBroadcast(code, hint);
    }
    OnHint(code, hint);
}

void LumivaultDoc::BroadcastCacheHint(int hintId, const CArray<GUID>& guids)
{
    if (hintId == HintCompressedCacheLoaded || hintId == HintCompressedCacheFailed) {
        CompressedBitmapCacheHint hint(hintId, HintStepNone, 0, 0);
        hint.SetGuids(guids);
        BroadcastHint(HintBroadcastCode, &hint);
    } else if (hintId == HintMemCacheLoaded || hintId == HintMemCacheFailed) {
        MemBitmapCacheHint hint(hintId, HintStepNone, 0, 0);
        hint.SetGuids(guids);
        BroadcastHint(HintBroadcastCode, &hint);
    }
}

void LumivaultDoc::OnHint(UINT code, Hint* hint)
{
    if (code == HintBroadcastCode && hint)
        HandleHint(hint);
}

BOOL LumivaultDoc::HandleHint(Hint* hint)
{
    const int id = hint->GetHintId();
    static constexpr DWORD itemFields[] = {16, 32, 4, 2, 8, 1};
    if (id >= HintItemNotes && id <= HintItemNotes + 5) {
        if (auto* h = dynamic_cast<AlbumItemHint*>(hint); h && h->GetWriteBack()) {
            CPtrArray items;
            h->GetItems(items);
            QueueMetaDataFields(items, itemFields[id - HintItemNotes]);
        }
    } else if (id == HintTagAttach || id == HintTagDetach) {
        if (auto* h = dynamic_cast<ItemTagHint*>(hint); h && h->GetWriteBack()) {
            CPtrArray items;
            h->GetItems(items);
            QueueMetaDataFields(items, 64);
        }
    } else if (id == HintTagName) {
        if (auto* h = dynamic_cast<ItemTagHint*>(hint); h && h->GetWriteBack()) {
            CPtrArray tags, items;
            h->GetTags(tags);
            for (int i = 0; i < GetItemCount(); ++i) {
                for (INT_PTR j = 0; j < tags.GetSize(); ++j) {
                    if (m_items[i]->FindTag(static_cast<AlbumItemTag*>(tags[j])) >= 0) {
                        items.Add(m_items[i]);
                        break;
                    }
                }
            }
            QueueMetaDataFields(items, 64);
        }
    } else if (id == HintItemRefreshStatus || id == HintItemRefreshPath || id == HintItemLock) {
        if (auto* h = dynamic_cast<AlbumItemHint*>(hint)) {
            CPtrArray items;
            h->GetItems(items);
            QueueMetaDataRefresh(items);
        }
    }
    return TRUE;
}
