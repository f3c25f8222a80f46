#pragma once
// Update hints: the record of what changed, by which step of a command, for which receivers,
// handed to every receiver by LumivaultDoc::BroadcastHint. A receiver copies what it needs
// during the call and never keeps the hint.
#include "outside/2d/O2DLt.h"
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "platform/core/Guid.h"
#include "platform/core/Object.h"
#include "platform/core/OleDateTime.h"
#include "src/base/CountedList.h"
#include "src/base/RefCount.h"

#include <vector>

class AlbumDiaryEntry;
class AlbumEvent;
class AlbumItemTag;
class AlbumItemWatcher;
class MonthMode;
class PhotowellMode;
class PhotowellSwatchMode;
class SelectItemSwatchMode;
class USBThumbnailMode;
class XmlDesignPage;

inline constexpr UINT HintBroadcastCode = 257;

enum HintStepValue {
    HintStepNone = 0,
    HintStepDo = 1,
    HintStepRedo = 2,
    HintStepUndo = 3,
};

// Receiver kinds; a view or pane carries one of them.
enum HintReceiverKind {
    HintReceiverDefault = 1,
    HintReceiverDiary = 2,
    HintReceiverEvents = 4,
    HintReceiverTags = 8,
    HintReceiverAlbumView = 16,
    HintReceiverTimeline = 32,
    HintReceiverFolderTree = 64,
    HintReceiverAll = 126,
};

// Masks of album-view modes that the senders narrow their hints to.
enum HintModeMask {
    HintModesAny = 0,
    HintModesPhotowell = 0xFFB2,
    HintModesPhotowellNoTimeline = 0xFF82,
    HintModesSwatches = 0xF000,
    HintModesPhotowellInfo = 64,
    HintModesFolder = 256,
    HintModesPhotowellSwatch = 512,
    HintModesUSBThumbnail = 1024,
    HintModesTimeline = 48,
    HintModesCalendar = 44,
    HintModesYearMonth = 12,
};

enum HintIdValue {
    HintDefault = 256,
    HintDocumentCleared = 258,
    HintAppMode = 259,
    HintContextMode = 260,
    HintDocumentCreated = 261,
    HintDocumentOpened = 262,
    HintViewInitialised = 263,
    HintPhotowellItemDim = 264,
    HintPhotowellSelectionFocus = 265,
    HintPhotowellKeyboardFocus = 266,
    HintPhotowellEnsureVisible = 267,
    HintPhotowellEnsureTopLeft = 268,
    HintPhotowellTopItem = 269,
    HintPhotowellSelectionSet = 270,
    HintPhotowellANDTag = 272,
    HintPhotowellEnableTag = 273,
    HintPhotowellSort = 274,
    HintPhotowellLoD = 275,
    HintPhotowellRefreshTagSearch = 276,
    HintPhotowellStaticItems = 277,
    HintInfoAreaType = 278,
    HintSwatchItemAdd = 279,
    HintSwatchItemDelete = 280,
    HintSwatchItemIndex = 281,
    HintMonthDate = 282,
    HintMonthDaySelectionFocus = 283,
    HintMonthDayKeyboardFocus = 284,
    HintMonthDayEnsureVisible = 285,
    HintMonthSelectionSet = 286,
    HintTimelineBannerVisible = 287,
    HintFolderBannerVisible = 288,
    HintUSBThumbnailStatus = 289,
    HintUSBThumbnailSelectionSet = 290,
    HintRevertHistoryThumbnailStatus = 291,
    HintSelectItemSwatchSelectionSet = 292,
    HintSelectItemSwatchDeleteItem = 293,
    HintAlbumEventAdd = 294,
    HintAlbumEventDelete = 295,
    HintAlbumEventModify = 296,
    HintWatchedFolders = 297,
    HintAlbumDiaryEntry = 298,
    HintAlbumDiaryEntryDelete = 299,
    HintItemNotes = 300,
    HintItemRating = 301,
    HintItemTitle = 302,
    HintItemSubject = 303,
    HintItemAuthors = 304,
    HintItemCopyright = 305,
    HintItemModifiedMetaData = 306,
    HintMetaDataSync = 307,
    HintCompressedCacheLoaded = 308,
    HintCompressedCacheFailed = 309,
    HintMemCacheLoaded = 310,
    HintMemCacheFailed = 311,
    HintAlbumItemStatusChanged = 312,
    HintItemAdd = 313,
    HintItemDelete = 314,
    HintItemRefreshStatus = 316,
    HintItemDates = 317,
    HintItemRevert = 318,
    HintRevertRecordAdd = 319,
    HintRevertRecordDelete = 320,
    HintRevertRecordPath = 321,
    HintItemLock = 328,
    HintItemTransform = 329,
    HintItemRotate = 330,
    HintItemFlip = 331,
    HintItemDocIndex = 332,
    HintItemCopy = 333,
    HintItemRefreshPath = 334,
    HintItemSetPath = 335,
    HintItemSetLinkPath = 336,
    HintItemCopyFile = 337,
    HintItemMoveFile = 338,
    HintSlideShowItemUpdate = 339,
    HintFlashSlideShowItemUpdate = 340,
    HintBurnSlideShowItemUpdate = 341,
    HintXmlDesignItemUpdate = 342,
    HintPrintJobItemUpdate = 343,
    HintTagSort = 344,
    HintTagAdd = 345,
    HintTagDelete = 346,
    HintTagAttach = 347,
    HintTagDetach = 348,
    HintTagName = 349,
    HintTagReParent = 350,
    HintTextTag = 351,
    HintRatingTag = 352,
    HintFileTag = 353,
    HintMediaTypeTag = 354,
    HintDateTag = 355,
    HintImportSessionTag = 356,
    HintTagIcon = 357,
    HintTagIconCacheAttach = 358,
    HintTagIconCacheDetach = 359,
    HintTagCtrlSelection = 360,
    HintTagCtrlEnsureVisible = 361,
    HintTagCtrlMode = 362,
    HintTimelineDateCtrlSelection = 363,
    HintTimelineDateCtrlEnsureVisible = 364,
    HintFolderTreeCtrlSelection = 365,
    HintFolderTreeCtrlEnsureVisible = 366,
    HintXmlDesignWizardOpened = 378,
    HintXmlDesignInvalidatePage = 379,
    HintXmlDesignPageTitleAtts = 380,
    HintXmlDesignSetActivePage = 381,
    HintXmlDesignPageApplyXml = 382,
    HintXmlDesignReflowPages = 383,
    HintXmlDesignSetPhotoPath = 384,
    HintXmlDesignPageAdd = 385,
    HintXmlDesignPageDelete = 386,
    HintXmlDesignNudgePhoto = 387,
    HintXmlDesignSwatchListSelection = 388,
    HintXmlDesignSwatchListEnsureVisible = 389,
    HintPropertiesBar = 390,
    HintActionStarted = 391,
    HintActionFinished = 392,
    HintSysColorChange = 393,
    HintDeviceChange = 394,
    HintSubFolderCreate = 395,
    HintSubFolderRename = 396,
    HintSubFolderDelete = 397,
};

class Hint : public CObject {
    DECLARE_DYNCREATE(Hint)

public:
    explicit Hint(int id = HintDefault, int step = HintStepNone, int receivers = 0, int modeMask = 0)
        : m_id(id), m_step(step), m_receivers(receivers), m_modeMask(modeMask)
    {
    }

    virtual void CopyFrom(const Hint& other);

    // Whether a receiver of that kind, showing the mode modeId, is addressed. The mode mask
    // narrows the album view (kind 16) only.
    BOOL Concerns(int kind, int modeId) const;

    int GetHintId() const { return m_id; }
    int GetHintStep() const { return m_step; }
    int GetHintReceiver() const { return m_receivers; }
    int GetModeMask() const { return m_modeMask; }

    // The repaint rule of views and panes: any code but HintBroadcastCode repaints; a hint
    // repaints a receiver it concerns, the album view asking with its current mode, every
    // other kind with mode 1.
    BOOL RepaintsReceiver(UINT code, int kind, int modeId) const;

private:
    int m_id;
    int m_step;
    int m_receivers;
    int m_modeMask;
};

// Broadcasts the hint to the open album (code HintBroadcastCode); nothing while there is none.
void BroadcastToAlbum(Hint& hint);

class AlbumItemHint : public Hint {
    DECLARE_DYNCREATE(AlbumItemHint)

public:
    using Hint::Hint;
    using Hint::CopyFrom;
    virtual void CopyFrom(const AlbumItemHint& other);

    void SetItems(const CPtrArray& items) { m_items.Copy(items); }
    void GetItems(CPtrArray& items) const { items.Copy(m_items); }
    const CPtrArray& Items() const { return m_items; }
    void SetWriteBack(BOOL writeBack) { m_writeBack = writeBack; }
    BOOL GetWriteBack() const { return m_writeBack; }

private:
    BOOL m_writeBack = FALSE;
    CPtrArray m_items;
};

// An AlbumItemHint naming the items, with its write-back flag, broadcast to the open album.
void BroadcastItemsHint(int hintId, int step, int receivers, int modeMask, const CPtrArray& items,
                        BOOL writeBack = FALSE);

class AlbumItemAddHint : public AlbumItemHint {
    DECLARE_DYNCREATE(AlbumItemAddHint)

public:
    using AlbumItemHint::AlbumItemHint;
    using AlbumItemHint::CopyFrom;
    virtual void CopyFrom(const AlbumItemAddHint& other);

    void SetAddOption(BOOL option) { m_addOption = option; }
    BOOL GetAddOption() const { return m_addOption; }

private:
    BOOL m_addOption = TRUE;
};

class TransformAlbumItemHint : public AlbumItemHint {
    DECLARE_DYNCREATE(TransformAlbumItemHint)

public:
    using AlbumItemHint::AlbumItemHint;
    using AlbumItemHint::CopyFrom;
    virtual void CopyFrom(const TransformAlbumItemHint& other);

    void SetReLayout(BOOL reLayout) { m_reLayout = reLayout; }
    BOOL GetReLayout() const { return m_reLayout; }
    // Parallel to the items.
    void SetTransforms(const std::vector<O2DLtGeneral>& transforms) { m_transforms = transforms; }
    const std::vector<O2DLtGeneral>& GetTransforms() const { return m_transforms; }

private:
    BOOL m_reLayout = TRUE;
    std::vector<O2DLtGeneral> m_transforms;
};

// Hints about one mode's own items: the mode comes first in the constructor.
template <class Mode>
class ModeItemsPayload {
public:
    explicit ModeItemsPayload(Mode* mode) : m_mode(mode) {}
    Mode* GetMode() const { return m_mode; }
    void SetItems(const CPtrArray& items) { m_items.Copy(items); }
    void GetItems(CPtrArray& items) const { items.Copy(m_items); }
    const CPtrArray& Items() const { return m_items; }

protected:
    void CopyPayload(const ModeItemsPayload& other)
    {
        m_mode = other.m_mode;
        m_items.Copy(other.m_items);
    }

private:
    Mode* m_mode;
    CPtrArray m_items;
};

#define LUMIVAULT_MODE_ITEM_HINT(class_name, mode_class)                                                    \
    class class_name : public Hint, public ModeItemsPayload<mode_class> {                                   \
        DECLARE_DYNCREATE(class_name)                                                                        \
                                                                                                             \
    public:                                                                                                  \
        explicit class_name(mode_class* mode = nullptr, int id = HintDefault, int step = HintStepNone,       \
                            int receivers = 0, int modeMask = 0)                                             \
            : Hint(id, step, receivers, modeMask), ModeItemsPayload<mode_class>(mode)                        \
        {                                                                                                    \
        }                                                                                                    \
        using Hint::CopyFrom;                                                                                \
        virtual void CopyFrom(const class_name& other)                                                       \
        {                                                                                                    \
            if (this == &other)                                                                              \
                return;                                                                                      \
            Hint::CopyFrom(other);                                                                           \
            CopyPayload(other);                                                                              \
        }                                                                                                    \
    }

LUMIVAULT_MODE_ITEM_HINT(PhotowellModeItemHint, PhotowellMode);
LUMIVAULT_MODE_ITEM_HINT(USBThumbnailModeItemHint, USBThumbnailMode);
LUMIVAULT_MODE_ITEM_HINT(PhotowellSwatchModeItemHint, PhotowellSwatchMode);
LUMIVAULT_MODE_ITEM_HINT(MonthModeItemDayHint, MonthMode);

class PhotowellModeSelectionSetHint : public PhotowellModeItemHint {
    DECLARE_DYNCREATE(PhotowellModeSelectionSetHint)

public:
    explicit PhotowellModeSelectionSetHint(PhotowellMode* mode = nullptr, int id = HintDefault,
                                           int step = HintStepNone, int receivers = 0, int modeMask = 0,
                                           DWORD value = 0)
        : PhotowellModeItemHint(mode, id, step, receivers, modeMask), m_value(value)
    {
    }
    using PhotowellModeItemHint::CopyFrom;
    virtual void CopyFrom(const PhotowellModeSelectionSetHint& other);

    DWORD GetValue() const { return m_value; }

private:
    DWORD m_value;
};

class ItemTagHint : public Hint {
    DECLARE_DYNCREATE(ItemTagHint)

public:
    using Hint::Hint;
    using Hint::CopyFrom;
    virtual void CopyFrom(const ItemTagHint& other);

    void SetTags(const CPtrArray& tags) { m_tags.Copy(tags); }
    void SetTag(AlbumItemTag* tag);
    void GetTags(CPtrArray& tags) const { tags.Copy(m_tags); }
    void SetItems(const CPtrArray& items) { m_items.Copy(items); }
    void GetItems(CPtrArray& items) const { items.Copy(m_items); }
    void SetWriteBack(BOOL writeBack) { m_writeBack = writeBack; }
    BOOL GetWriteBack() const { return m_writeBack; }
    void SetOption(DWORD option) { m_option = option; }
    DWORD GetOption() const { return m_option; }
    void SetSecondOption(DWORD option) { m_secondOption = option; }
    DWORD GetSecondOption() const { return m_secondOption; }

private:
    BOOL m_writeBack = FALSE;
    DWORD m_option = 0;
    CPtrArray m_tags;
    CPtrArray m_items;
    DWORD m_secondOption = 0;
};

class PhotowellModeItemTagHint : public ItemTagHint {
    DECLARE_DYNCREATE(PhotowellModeItemTagHint)

public:
    explicit PhotowellModeItemTagHint(PhotowellMode* mode = nullptr, int id = HintDefault,
                                      int step = HintStepNone, int receivers = 0, int modeMask = 0)
        : ItemTagHint(id, step, receivers, modeMask), m_mode(mode)
    {
    }
    using ItemTagHint::CopyFrom;
    virtual void CopyFrom(const PhotowellModeItemTagHint& other);

    PhotowellMode* GetMode() const { return m_mode; }

private:
    PhotowellMode* m_mode;
};

class ItemTagReParentHint : public Hint {
    DECLARE_DYNCREATE(ItemTagReParentHint)

public:
    using Hint::Hint;
    using Hint::CopyFrom;
    virtual void CopyFrom(const ItemTagReParentHint& other);

    void SetTags(AlbumItemTag* tag, AlbumItemTag* previousParent)
    {
        m_tag = tag;
        m_previousParent = previousParent;
    }
    AlbumItemTag* GetTag() const { return m_tag; }
    AlbumItemTag* GetPreviousParent() const { return m_previousParent; }

private:
    AlbumItemTag* m_tag = nullptr;
    AlbumItemTag* m_previousParent = nullptr;
};

// A hint whose payload is one payload class, copied whole.
#define LUMIVAULT_PAYLOAD_HINT(class_name, payload_class)                                                  \
    class class_name : public Hint, public payload_class {                                                   \
        DECLARE_DYNCREATE(class_name)                                                                        \
                                                                                                             \
    public:                                                                                                  \
        using Hint::Hint;                                                                                    \
        using Hint::CopyFrom;                                                                                \
        virtual void CopyFrom(const class_name& other)                                                       \
        {                                                                                                    \
            if (this == &other)                                                                              \
                return;                                                                                      \
            Hint::CopyFrom(other);                                                                           \
            CopyPayload(other);                                                                              \
        }                                                                                                    \
    }

// Hints that carry one object pointer: the event, or the control entry to select or show.
template <class Object>
class PointerPayload {
public:
    void Set(Object* object) { m_object = object; }
    Object* Get() const { return m_object; }

protected:
    void CopyPayload(const PointerPayload& other) { m_object = other.m_object; }

private:
    Object* m_object = nullptr;
};

LUMIVAULT_PAYLOAD_HINT(AlbumEventHint, PointerPayload<AlbumEvent>);
LUMIVAULT_PAYLOAD_HINT(AlbumItemTagCtrlItemHint, PointerPayload<void>);
LUMIVAULT_PAYLOAD_HINT(TimelineDateCtrlItemHint, PointerPayload<void>);
LUMIVAULT_PAYLOAD_HINT(FolderTreeCtrlItemHint, PointerPayload<void>);
LUMIVAULT_PAYLOAD_HINT(XmlDesignSwatchListItemHint, PointerPayload<void>);

class AlbumDiaryEntryHint : public Hint {
    DECLARE_DYNCREATE(AlbumDiaryEntryHint)

public:
    using Hint::Hint;
    using Hint::CopyFrom;
    virtual void CopyFrom(const AlbumDiaryEntryHint& other);

    void SetEntry(AlbumDiaryEntry* entry) { m_entry = entry; }
    AlbumDiaryEntry* GetEntry() const { return m_entry; }
    void SetDate(const COleDateTime& date) { m_date = date; }
    const COleDateTime& GetDate() const { return m_date; }

private:
    AlbumDiaryEntry* m_entry = nullptr;
    COleDateTime m_date;
};

// Hints naming cache entries or item statuses by GUID.
class GuidPayload {
public:
    void SetGuids(const CArray<GUID>& guids) { m_guids.Copy(guids); }
    const CArray<GUID>& GetGuids() const { return m_guids; }

protected:
    void CopyPayload(const GuidPayload& other) { m_guids.Copy(other.m_guids); }

private:
    CArray<GUID> m_guids;
};

LUMIVAULT_PAYLOAD_HINT(CompressedBitmapCacheHint, GuidPayload);
LUMIVAULT_PAYLOAD_HINT(MemBitmapCacheHint, GuidPayload);

class AlbumItemStatusHint : public Hint, public GuidPayload {
    DECLARE_DYNCREATE(AlbumItemStatusHint)

public:
    using Hint::Hint;
    using Hint::CopyFrom;
    virtual void CopyFrom(const AlbumItemStatusHint& other);

    void SetWatcher(AlbumItemWatcher* watcher) { m_watcher = watcher; }
    AlbumItemWatcher* GetWatcher() const { return m_watcher; }

private:
    AlbumItemWatcher* m_watcher = nullptr;
};

// One entry of a metadata-sync hint: the item's GUID and the write-back thread's value.
class MetaDataSyncHintItem : public RefCount {
public:
    MetaDataSyncHintItem(const GUID& itemId, DWORD value) : m_itemId(itemId), m_value(value) {}
    const GUID& GetItemID() const { return m_itemId; }
    DWORD GetValue() const { return m_value; }

private:
    GUID m_itemId;
    DWORD m_value;
};

class MetaDataSyncHint : public Hint {
    DECLARE_DYNCREATE(MetaDataSyncHint)

public:
    using Hint::Hint;
    using Hint::CopyFrom;
    virtual void CopyFrom(const MetaDataSyncHint& other);

    // Takes a reference on the entry.
    void Add(MetaDataSyncHintItem* item);
    void SortByItemID();
    // The entry of that item, or null; the entries must be sorted.
    MetaDataSyncHintItem* Find(const GUID& itemId) const;
    int GetCount() const { return static_cast<int>(m_items.GetSize()); }
    MetaDataSyncHintItem* GetAt(int index) const { return m_items[index]; }

private:
    CountedList<MetaDataSyncHintItem> m_items;
};

// Hints about refreshed thumbnail items.
class ItemsPayload {
public:
    void SetItems(const CPtrArray& items) { m_items.Copy(items); }
    void GetItems(CPtrArray& items) const { items.Copy(m_items); }

protected:
    void CopyPayload(const ItemsPayload& other) { m_items.Copy(other.m_items); }

private:
    CPtrArray m_items;
};

LUMIVAULT_PAYLOAD_HINT(USBThumbnailItemHint, ItemsPayload);
LUMIVAULT_PAYLOAD_HINT(RevertHistoryAlbumItemHint, ItemsPayload);

class SelectItemSwatchModeItemHint : public Hint {
    DECLARE_DYNCREATE(SelectItemSwatchModeItemHint)

public:
    explicit SelectItemSwatchModeItemHint(SelectItemSwatchMode* mode = nullptr, int id = HintDefault,
                                          int step = HintStepNone, int receivers = 0, int modeMask = 0)
        : Hint(id, step, receivers, modeMask), m_mode(mode)
    {
    }
    using Hint::CopyFrom;
    virtual void CopyFrom(const SelectItemSwatchModeItemHint& other);

    SelectItemSwatchMode* GetMode() const { return m_mode; }
    // The swatch items and, parallel to them, the album item of each.
    void SetItems(const CPtrArray& items, const CPtrArray& albumItems)
    {
        m_items.Copy(items);
        m_albumItems.Copy(albumItems);
    }
    const CPtrArray& GetItems() const { return m_items; }
    const CPtrArray& GetAlbumItems() const { return m_albumItems; }

private:
    SelectItemSwatchMode* m_mode;
    CPtrArray m_items;
    CPtrArray m_albumItems;
};

class FolderHint : public Hint {
    DECLARE_DYNCREATE(FolderHint)

public:
    using Hint::Hint;
    using Hint::CopyFrom;
    virtual void CopyFrom(const FolderHint& other);

    const CPtrArray& GetFolders() const { return m_folders; }

private:
    CPtrArray m_folders;
};

// A sub-folder made or deleted (parent path, sub-folder name) or a rename (path before, after).
class SubFolderHint : public FolderHint {
    DECLARE_DYNCREATE(SubFolderHint)

public:
    using FolderHint::FolderHint;
    using FolderHint::CopyFrom;
    virtual void CopyFrom(const SubFolderHint& other);

    void SetPaths(const CString& first, const CString& second)
    {
        m_first = first;
        m_second = second;
    }
    const CString& GetFirstPath() const { return m_first; }
    const CString& GetSecondPath() const { return m_second; }

private:
    CString m_first;
    CString m_second;
};

class RenameFolderHint : public SubFolderHint {
    DECLARE_DYNCREATE(RenameFolderHint)

public:
    using SubFolderHint::SubFolderHint;
};

class XmlDesignWizardHint : public Hint {
    DECLARE_DYNCREATE(XmlDesignWizardHint)

public:
    explicit XmlDesignWizardHint(int id = HintDefault, int step = HintStepNone) : Hint(id, step, 0, 0) {}
};

class XmlDesignWizardPageHint : public XmlDesignWizardHint {
    DECLARE_DYNCREATE(XmlDesignWizardPageHint)

public:
    using XmlDesignWizardHint::XmlDesignWizardHint;
    using XmlDesignWizardHint::CopyFrom;
    virtual void CopyFrom(const XmlDesignWizardPageHint& other);

    void SetPage(XmlDesignPage* page) { m_page = page; }
    XmlDesignPage* GetPage() const { return m_page; }

private:
    XmlDesignPage* m_page = nullptr;
};

class XmlDesignWizardInvalidatePageHint : public XmlDesignWizardPageHint {
    DECLARE_DYNCREATE(XmlDesignWizardInvalidatePageHint)

public:
    using XmlDesignWizardPageHint::XmlDesignWizardPageHint;
    using XmlDesignWizardPageHint::CopyFrom;
    virtual void CopyFrom(const XmlDesignWizardInvalidatePageHint& other);

    void SetRender(BOOL first, BOOL second)
    {
        m_renderFirst = first;
        m_renderSecond = second;
    }
    BOOL GetRenderFirst() const { return m_renderFirst; }
    BOOL GetRenderSecond() const { return m_renderSecond; }

private:
    BOOL m_renderFirst = TRUE;
    BOOL m_renderSecond = TRUE;
};

class XmlDesignWizardPageNudgeHint : public XmlDesignWizardPageHint {
    DECLARE_DYNCREATE(XmlDesignWizardPageNudgeHint)

public:
    using XmlDesignWizardPageHint::XmlDesignWizardPageHint;
    using XmlDesignWizardPageHint::CopyFrom;
    virtual void CopyFrom(const XmlDesignWizardPageNudgeHint& other);

    void SetNudge(int nudge) { m_nudge = nudge; }
    int GetNudge() const { return m_nudge; }

private:
    int m_nudge = 0;
};
