#pragma once
// Update hints: the record of what changed, by which step of a command, for which receivers,
// handed to every receiver by LumivaultDoc::BroadcastHint. A receiver copies what it needs
// during the call and never keeps the hint. Here are the base, the one numbering of hint ids,
// the payloads several hints share and the broadcast; each hint class lives with its sender.
#include "platform/core/Collections.h"
#include "platform/core/Guid.h"
#include "platform/core/Object.h"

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
    // 367 to 377: the studios' own hints (FixPhotoHint), broadcast only inside a studio.
    HintFixPhotoSetCrop = 367,
    HintFixPhotoResetCrop = 368,
    HintFixPhotoFilter = 369,
    HintFixPhotoTransform = 370,
    HintFixPhotoZoom = 371,
    HintFixPhotoZoomToFit = 372,
    HintFixPhotoCmdStack = 373,
    HintFixPhotoScrollPos = 374,
    HintFixPhotoRefreshLayout = 375,
    HintFixPhotoSurface = 376,
    HintFixPhotoFixedCrop = 377,
    HintXmlDesignWizardReady = 378,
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

// Hints that carry one object pointer.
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

// Hints that name objects by GUID.
class GuidPayload {
public:
    void SetGuids(const CArray<GUID>& guids) { m_guids.Copy(guids); }
    const CArray<GUID>& GetGuids() const { return m_guids; }

protected:
    void CopyPayload(const GuidPayload& other) { m_guids.Copy(other.m_guids); }

private:
    CArray<GUID> m_guids;
};

// Hints that carry a list of items of their own kind.
class ItemsPayload {
public:
    void SetItems(const CPtrArray& items) { m_items.Copy(items); }
    void GetItems(CPtrArray& items) const { items.Copy(m_items); }

protected:
    void CopyPayload(const ItemsPayload& other) { m_items.Copy(other.m_items); }

private:
    CPtrArray m_items;
};
