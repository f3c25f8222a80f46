#pragma once
// LumivaultDoc: the one album document. It owns the album's items, tag tree, events, diary,
// import sessions, archive history, watched folders and tag icons, the undo and view-history
// stacks, the thumbnail cache beside the album file and the metadata write-back queue.
#include "outside/common/FFDocBase.h"
#include "outside/kernel/RefCount.h"
#include "platform/archive/Archive.h"
#include "platform/core/Collections.h"
#include "platform/core/OleDateTime.h"
#include "platform/core/Geometry.h"
#include "platform/core/Guid.h"
#include "platform/ui/DocView.h"
#include "src/base/CountedList.h"
#include "src/document/AlbumLoadItems.h"
#include "src/document/CmdStack.h"
#include "src/document/HintReceiver.h"
#include "src/base/StatusInfo.h"
#include "src/tags/AlbumRecordHost.h"

#include <functional>
#include <memory>

class AlbumDiary;
class AlbumEvents;
class AlbumItem;
class AlbumItemTag;
class AlbumItemTagIcon;
class AlbumItemTagIconCache;
class ArchiveHistory;
class CompressedBitmapCache;
class COleServerItem;
class CurrentUser;
class Hint;
class ImportSession;
class LocalMachine;
class LocalMachineTag;
class MetaDataSync;
class WatchedFolders;

// Where the document hands items whose metadata must be written back to their files; the
// document has its own (MetaDataSync) unless it is given one.
class MetaDataQueue {
public:
    virtual ~MetaDataQueue() = default;
    // fields holds one field mask per item.
    virtual void Queue(const CPtrArray& items, const CDWordArray& fields) = 0;
    virtual void UpdateItems(const CPtrArray& items) = 0;
};

class DocNotifyWnd;
class ThumbnailRebuilds;
class LumivaultDoc : public CDocument, public OCFFDocBase, public AlbumRecordHost {
    DECLARE_DYNAMIC(LumivaultDoc)

public:
    // The schema the writer gives the content stream.
    static constexpr UINT FileSchema = 10;
    // Name of the content stream inside the compound file.
    static constexpr const char16_t* ContentStreamName = u"Orvel Lumivault Contents";
    static constexpr int PreviewItemCount = 9;
    static constexpr UINT PreviewResourceId = 615;
    static constexpr CSize PreviewThumbnailSize{160, 120};
    // What the last save's preview was made from.
    enum PreviewKind { PreviewNone, PreviewResource, PreviewComposite };
    PreviewKind GetPreviewKind() const { return m_previewKind; }

    LumivaultDoc();
    ~LumivaultDoc() override;

    // The installation and user settings the album's defaults come from; without them the
    // document reads its own copies once.
    void SetSettings(LocalMachine* machine, CurrentUser* user);
    LocalMachine* GetMachine();
    CurrentUser* GetUser();

    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_modified = modified; }
    BOOL IsModified() const { return m_modified; }
    virtual void SetLoadUpgradeFlag(BOOL upgraded) { m_loadUpgrade = upgraded; }
    BOOL GetLoadUpgradeFlag() const { return m_loadUpgrade; }
    const CString& GetPathName() const { return m_pathName; }
    void SetPathName(const CString& path) { m_pathName = path; }

    // The undo stack, or with redo set the redo stack.
    CmdStack* GetUndoStack(BOOL redo = FALSE) { return redo ? m_redo.get() : m_undo.get(); }
    // The view back stack, or with forward set the view forward stack.
    CmdStack* GetViewHistoryStack(BOOL forward = FALSE) { return forward ? m_viewForward.get() : m_viewBack.get(); }
    AlbumLoadItems* GetLoadItems() { return m_loadItems.get(); }
    CompressedBitmapCache* GetCompressedBitmapCache() { return m_thumbCache.get(); }
    // The thumbnails the open found missing, made on the cache's loader after the window shows.
    // The list of thumbnails to rebuild, made at the first question after an open.
    ThumbnailRebuilds* GetThumbnailRebuilds()
    {
        ListMissingThumbnailsIfDue();
        return m_thumbnailRebuilds.get();
    }
    // A view's items on screen (AlbumItem pointers) and those just past them, in the order it
    // shows them: their missing thumbnails are made before the others.
    void PreferThumbnails(const CPtrArray& onScreen, const CPtrArray& following);
    AlbumDiary* GetDiary() { return m_diary; }
    AlbumEvents* GetEvents() { return m_events; }
    ArchiveHistory* GetArchiveHistory() { return m_archiveHistory; }
    WatchedFolders* GetWatchedFolders() { return m_watchedFolders; }
    AlbumItemTagIconCache* GetTagIconCache() { return m_tagIconCache; }
    const COleDateTime& GetAlbumDate() const { return m_albumDate; }
    const COleDateTime& GetDateStamp() const { return m_dateStamp; }

    // Empties the album's run-time state: new stacks and a new loading registry.
    virtual void ResetContents();

    // --- lifecycle ---
    // Frees everything and builds a complete empty album with the installation's defaults.
    virtual void DeleteContents();
    virtual BOOL OnNewDocument();
    // FALSE when the file cannot be read; the document is then a new, untitled album.
    virtual BOOL OnOpenDocument(const CString& path);
    // The same from the storage of path the caller has already opened and checked.
    BOOL OnOpenDocument(const CString& path, OCFFStorage& opened);
    // Writes the album to path; the previous file stays intact unless the whole write succeeds.
    virtual BOOL OnSaveDocument(const CString& path);
    // Saves under path (an empty path saves under the album's own name) and carries the
    // thumbnail cache over to a new name.
    virtual BOOL DoSave(const CString& path, BOOL replace = TRUE);
    // TRUE when the album may be closed: a modified album with a file is saved; a modified
    // untitled one asks whether to save it first (AFX_IDP_ASK_TO_SAVE).
    virtual BOOL SaveModified();
    virtual void OnCloseDocument();
    // The item that stands for this album when a container embeds it; the caller owns it.
    virtual COleServerItem* OnGetEmbeddedItem();
    virtual void OnNotifyTimer(UINT key);
    // Writes an album that has a file to disk once the current message is handled, from the same
    // timer window as the periodic save: a finished import is kept even if the program dies
    // right after it.
    void SaveSoon();
    // The hidden window that carries the periodic-save timer; null before the first new or open.
    DocNotifyWnd* GetNotifyWnd() const { return m_notifyWnd.get(); }
    // Saves an album that has no file yet to the user's profile folder under a free name.
    BOOL SaveUntitledToDefaultFolder();
    // Asks for a file name when a save has none (the document manager's save dialog).
    void SetSaveNamePrompt(std::function<BOOL(CString&)> prompt) { m_saveNamePrompt = std::move(prompt); }
    void SetUntitledName(const CString& name) { m_untitledName = name; }
    // Tells the user why an open or save failed, unless nobody may be told now (see the gate).
    virtual void ReportSaveLoadException(const CString& path, CException* e, BOOL saving, UINT promptId);
    // TRUE while such reports may be shown: the document manager installs it and answers FALSE
    // while it saves a new album, which it reports itself. Without a gate nothing is shown.
    void SetSaveLoadReportGate(std::function<BOOL()> gate) { m_reportGate = std::move(gate); }
    // Why the last open or save failed; empty after a success.
    const CString& GetLastError() const { return m_lastError; }
    static CString GetAlbumCachePath(const CString& albumPath);

    // Drops the application's pending panorama request; called whenever the contents are released.
    void SetPanoramaRequestCancel(std::function<void()> cancel) { m_cancelPanoramaRequest = std::move(cancel); }

    // Where loading and saving report their progress (the host's status bar); may be empty.
    void SetStatusSink(std::function<void(const StatusInfo&)> sink) { m_statusSink = std::move(sink); }
    void ReportStatus(const StatusInfo& status);
    // Tells the user once when the thumbnail cache cannot be made or written.
    void ReportThumbnailCacheProblem(int problem);

    // --- the content stream ---
    void Serialize(CArchive& ar) override;
    // Tests write older files through this: 0 writes the current schema.
    void SetStoreSchemaOverride(UINT schema) { m_storeSchema = schema; }
    void UpdateThumbnails() override;

    // --- items ---
    int GetItemCount() const { return static_cast<int>(m_items.GetSize()); }
    AlbumItem** GetItemData() { return m_items.Entries().GetData(); }
    AlbumItem* GetItemAt(int index) const;
    int NextItemId() { return m_nextItemId++; }
    int PeekNextItemId() const { return m_nextItemId; }
    // Renumbering commands move the counter on, and Undo moves it back.
    void SetNextItemId(int nextId) { m_nextItemId = nextId; }
    AlbumItem* FindItemByGuid(const GUID& guid) const;
    void FindItemsByGuid(const CArray<GUID>& guids, CPtrArray& out) const;
    // Removes what rewrites of the items' files left behind when they were cut short: the
    // temporary copies beside the files, and nothing else.
    void RemoveLeftoverSaves() const;
    BOOL AppendItems(const CPtrArray& items);
    BOOL RemoveItemAt(int index);
    BOOL RemoveItem(AlbumItem* item);
    int CollectPosterFrames(CPtrArray& frames, CArray<GUID>& guids);
    // Sorts the list by album position, then by the date the album orders by.
    void SortItems(BOOL ascending, CPtrArray& items);
    // Sorts items, then splits them into the run dated between a and b (either order) and the
    // items before and after it; with none in range inRange is left alone.
    void SplitItemsByDateRange(BOOL ascending, const COleDateTime& a, const COleDateTime& b, CPtrArray& items,
                               CPtrArray& inRange, CPtrArray& outside);
    // 0 date taken, 1 album position, 2 file created, 3 file modified.
    int GetItemDateKind() const { return m_itemDateKind; }

    // --- tags ---
    int GetTopLevelTagCount() const { return static_cast<int>(m_tags.GetSize()); }
    AlbumItemTag* GetTopLevelTag(int index) const;
    void GetTopLevelTags(CPtrArray& out) override;
    void GetAllTags(CPtrArray& out) override;
    int GetTagsAtDepth(CPtrArray& out, int depth);
    int GetBuiltInTags(CPtrArray& out);
    int GetSmartTags(CPtrArray& out);
    AlbumItemTag* FindUnassignedTag() const;
    BOOL FindTopLevelTagIndex(const AlbumItemTag* tag, int& index) const;
    // For a child tag its index among its parent's children (TRUE, with -1 when the parent does
    // not list it); for a root tag its top-level index, or FALSE with -1.
    BOOL FindTagIndex(AlbumItemTag* tag, int& index) const;
    void AddTopLevelTag(AlbumItemTag* tag) override;
    void InsertTopLevelTag(AlbumItemTag* tag, int index);
    void RemoveTopLevelTag(AlbumItemTag* tag) override;
    int GetTagSortOrder() override { return m_tagSortOrder; }
    void SetTagSortOrder(int order);
    // The GUID of the tag icon made from that picture of the tag icon folder; null on failure.
    GUID LoadTagIconFile(const CString& fileName);
    void LoadTagIconFolder();
    // The icon made from that picture of the tag icon folder (found or added); null on failure.
    Kernel::CPtr<AlbumItemTagIcon> LoadTagIcon(const CString& fileName);

    // --- import sessions ---
    int GetImportSessionCount() const { return static_cast<int>(m_sessions.GetSize()); }
    ImportSession* GetImportSessionAt(int index) const;
    void AddImportSession(ImportSession* session);
    void RemoveImportSession(ImportSession* session);

    // --- metadata write-back ---
    void SetMetaDataQueue(MetaDataQueue* queue) { m_metaDataQueue = queue; }
    // The document's own write-back service (running from the first reset of its contents).
    MetaDataSync* GetMetaDataSync() const { return m_ownMetaDataQueue.get(); }
    virtual void QueueMetaDataRefresh(const CPtrArray& items);
    virtual void QueueMetaDataFields(const CPtrArray& items, DWORD fields);

    // Views first (those that receive hints), then the frame's panes, its observers, its
    // context bar, and last the document itself.
    virtual void BroadcastHint(UINT code, Hint* hint);
    // Hints 308-311 for the thumbnail caches, naming the cache entries concerned.
    virtual void BroadcastCacheHint(int hintId, const CArray<GUID>& guids);
    virtual void OnHint(UINT code, Hint* hint);
    virtual BOOL HandleHint(Hint* hint);

    // The main frame's side of the broadcast; null while there is no main frame.
    void SetHintFrame(HintFrame* frame) { m_frame = frame; }
    HintFrame* GetHintFrame() const { return m_frame; }

    // AlbumRecordHost
    void SetLoadModified(BOOL modified) override { SetLoadUpgradeFlag(modified); }
    CString GetTagIconFolder() override;
    void GetDefaultEvents(CPtrArray& out) override;
    AlbumEvents* GetAlbumEvents() override { return m_events; }

protected:
    // The top-level tag list itself, for subclasses that must arrange it directly.
    CTypedPtrArray<CPtrArray, AlbumItemTag*>& TopLevelTagList() { return m_tags.Entries(); }

private:
    // The key of the notify window's periodic-save timer.
    static constexpr UINT PeriodicSaveKey = 198;
    // The timer that hands missing thumbnails to the cache's loader, and its period.
    static constexpr UINT ThumbnailRebuildKey = 199;
    static constexpr UINT ThumbnailRebuildMs = 50;
    // The key of the one-shot save SaveSoon asks for, and its delay.
    static constexpr UINT SaveSoonKey = 210;
    static constexpr UINT SaveSoonDelayMs = 100;

    void FreeContents();
    void CreateDefaultTags();
    void CreateDefaultTag(AlbumItemTag* parent, LocalMachineTag* def);
    void CreateDefaultEvents();
    void SetDefaultWatchedFolders();
    void ReplaceMetaDataSync();
    int GetTagInsertPosition(AlbumItemTag* tag, int position) const;
    // Import sessions are kept in pointer order.
    void SortSessions();
    int FirstSmartTagIndex() const;
    void RebuildMissingThumbnails();
    void ScheduleMissingThumbnails();
    void ListMissingThumbnailsIfDue();
    void FeedThumbnailRebuilds();
    void SaveThumbnailCache();
    void OpenThumbnailCache(const CString& albumPath);
    BOOL WriteFile(const CString& path);
    // Keeps the failure's message as the last error, reports it and ends the exception.
    void ReportFailure(const CString& path, CException* e, BOOL saving);
    BOOL OpenDocument(const CString& path, OCFFStorage* opened);
    void ReadFile(const CString& path, OCFFStorage* opened);
    // The preview and the summary's thumbnail as read, dropped when they declare more than a
    // preview shows.
    void DropOversizedPreviews();
    void StoreContents(CArchive& ar);
    void LoadContents(CArchive& ar);

    // Upgrades of files written before the current schema.
    void MoveSmartTagsToEnd();
    void AssignDefaultTagIcons();
    void MoveUnassignedTagFirst();
    void AddAncestorTags();
    void RemoveDuplicateItemTags();
    void RemoveUnknownItemTags();
    void RenumberItems();

    // Progress of one loop over the album's items: a report every few items, and one that ends it
    // with the last item's text. Only the texts reported are formatted.
    class ItemProgress {
    public:
        ItemProgress(LumivaultDoc& doc, const CString& format, int count);
        void Step(int index);
        void End();

    private:
        LumivaultDoc& m_doc;
        CString m_format;
        int m_count;
        int m_step;
        int m_lastIndex = -1;
        StatusInfo m_last;
    };

    std::function<void(const StatusInfo&)> m_statusSink;
    std::function<void()> m_cancelPanoramaRequest;
    BOOL m_modified = FALSE;
    BOOL m_loadUpgrade = FALSE;
    CString m_pathName;
    CString m_lastError;
    CString m_untitledName = u"Lumivault.lmv";
    std::function<BOOL(CString&)> m_saveNamePrompt;
    std::function<BOOL()> m_reportGate;
    UINT m_storeSchema = 0;
    PreviewKind m_previewKind = PreviewNone;
    std::unique_ptr<CompressedBitmapCache> m_thumbCache;
    std::unique_ptr<ThumbnailRebuilds> m_thumbnailRebuilds;
    // An open album's missing thumbnails wait to be listed until after the window's first paint.
    bool m_missingThumbnailsDue = false;
    std::unique_ptr<DocNotifyWnd> m_notifyWnd;
    std::unique_ptr<MetaDataSync> m_ownMetaDataQueue;
    MetaDataQueue* m_metaDataQueue = nullptr;
    CountedList<AlbumItem> m_items;
    int m_nextItemId = 0;
    int m_itemDateKind = 0;
    std::unique_ptr<CmdStack> m_undo, m_redo, m_viewBack, m_viewForward;
    std::unique_ptr<AlbumLoadItems> m_loadItems;
    AlbumItemTagIconCache* m_tagIconCache = nullptr;
    CountedList<AlbumItemTag> m_tags;
    int m_tagSortOrder = 0;
    AlbumDiary* m_diary = nullptr;
    AlbumEvents* m_events = nullptr;
    COleDateTime m_albumDate;
    CountedList<ImportSession> m_sessions;
    COleDateTime m_dateStamp;
    ArchiveHistory* m_archiveHistory = nullptr;
    WatchedFolders* m_watchedFolders = nullptr;
    LocalMachine* m_machine = nullptr;
    CurrentUser* m_user = nullptr;
    std::unique_ptr<LocalMachine> m_ownMachine;
    std::unique_ptr<CurrentUser> m_ownUser;
    AlbumRecordHost* m_previousHost = nullptr;
    HintFrame* m_frame = nullptr;
};

// The open album; null while there is none.
extern LumivaultDoc* g_pAlbumDoc;

// TRUE when the file is a compound file holding the album content stream.
BOOL IsAlbumFile(const CString& path);
// Why the file is no album, as a CFileException cause: the storage's own reason when it cannot
// be opened, invalidFile when it holds no content stream, none for an album.
int AlbumFileProblem(const CString& path);
// The same for a storage already opened from the file.
int AlbumStorageProblem(OCFFStorage& storage);
// Reads the items and top-level tags of another album file (one reference each, appended; the
// items point at no import session); FALSE when the file cannot be read, with what was read
// before the failure left in place.
BOOL ReadAlbumItemsAndTags(const CString& path, CPtrArray& items, CPtrArray& tags);
// The same for an XML album catalogue: its photos as new items and its tag tree as new
// top-level tags; FALSE when the catalogue cannot be read.
int ReadCatalogueItemsAndTags(const CString& path, CPtrArray& items, CPtrArray& tags);
