#pragma once
// ActionState: one item action of the program (an ActionId with a variant and an optional fixed
// scope), answering from tables keyed by the id which items the action takes, what it needs of
// their files, how their temporary copies are prepared and where its items come from.
#include "platform/core/WinTypes.h"
#include "src/actions/PrepareFlags.h"

#include <vector>

// One numbering for every item action of the program.
enum ActionId : int {
    ActionNone = 0,
    ActionUploadToYouTube = 1,
    ActionUploadToFacebook = 2,
    ActionUploadToFlickr = 3,
    ActionMoveToFolder = 4,
    ActionCopyToFolder = 5,
    ActionRotate = 6,
    ActionFlip = 7,
    ActionDezavirArovudStudio = 8,
    ActionRadadodiStudio = 9,
    ActionFixPhotoStudio = 10,
    ActionAutoLevels = 11,
    ActionAutoContrast = 12,
    ActionEqualize = 13,
    ActionVorariZiverur = 14,
    ActionSendByEmail = 15,
    ActionSendToMobile = 16,
    ActionEditInOutsideEditor = 17,
    ActionOpen = 18,
    ActionCut = 19,
    ActionCopy = 20,
    ActionDeleteFromAlbum = 21,
    ActionDeleteWithFiles = 22,
    ActionTimeZone = 23,
    ActionScreensaver = 24,
    ActionPhotoDisc = 25,
    ActionWallpaper = 26,
    ActionBackup = 27,
    ActionPanorama = 28,
    ActionSetRatings = 29,
    ActionCreateCalendar = 30,
    ActionEditCalendar = 31,
    ActionCreatePhotoAlbum = 32,
    ActionEditPhotoAlbum = 33,
    ActionCreateGreetingsCard = 34,
    ActionEditGreetingsCard = 35,
    ActionCreatePostcard = 36,
    ActionEditPostcard = 37,
    ActionCreateSlideShow = 38,
    ActionEditSlideShow = 39,
    ActionViewSlideShow = 40,
    ActionCreateSlideShowDisc = 41,
    ActionEditSlideShowDisc = 42,
    ActionSlideShowMovie = 43,
    ActionSlideShowMovieUpload = 44,
    ActionCreateFlashSlideShow = 45,
    ActionEditFlashSlideShow = 46,
    ActionFlashSlideShowPreviewFiles = 47,
    ActionViewFlashSlideShow = 48,
    ActionPublishFlashSlideShow = 49,
    ActionPrint = 50,
    ActionEditPrintJob = 51,
    ActionFullScreen = 52,
    ActionTagIconFromItem = 53,
    ActionSyncPhotos = 54,
    ActionLast = ActionSyncPhotos,
};

// What an action needs of an item's file (GetFileRequirement bits).
namespace ActionFileRequirement {
constexpr UINT MustExist = 0x1;
constexpr UINT MustBeWritable = 0x2;
} // namespace ActionFileRequirement

class ActionState {
public:
    ActionState() = default;
    explicit ActionState(int id) : m_id(id) {}
    ActionState(const ActionState& other) = default;
    virtual ~ActionState() = default;
    virtual ActionState& operator=(const ActionState& other);

    int GetId() const { return m_id; }
    int GetVariant() const { return m_variant; }
    BOOL IsScopeSet() const { return m_scopeSet; }
    // Variants 1 and 2 judge availability by a related action (the create form of an edit action).
    ActionState WithVariant1() const;
    ActionState WithVariant2() const;
    // TRUE: the selection or the displayed items; FALSE: the whole album.
    void SetScope(BOOL selection);

    // The item's kind bits (AlbumItemKind).
    BOOL IsAvailable(UINT kind) const;
    BOOL AcceptsLocks(DWORD lockFlags, BOOL willModify) const;
    // ActionFileRequirement bits.
    UINT GetFileRequirement(BOOL willModify) const;
    // PrepareFlags bits, one word for every item.
    DWORD GetPrepareFlags() const;
    // What becomes of an item on a named volume whose file check fails: 0 refused, 1 located
    // anew (a new path), 2 a temporary link path for the run.
    int GetLabelRule(BOOL willModify) const;
    BOOL ChecksFileCode() const;
    BOOL AcceptsFileCode(int code) const;
    BOOL NeedsRevertHistory() const;
    BOOL NeedsFileInfo() const;
    BOOL AllowsLabelledItems() const;
    BOOL ChecksProjectItems() const;
    // 0: no limit.
    int GetMaxItemCount() const;
    BOOL SkipsFullAlbumWarning() const;
    BOOL UsesCurrentItem() const;
    BOOL UsesSelection() const;

private:
    ActionState WithVariant(int variant) const;

    int m_id = ActionNone;
    int m_variant = 0;
    BOOL m_scopeSet = FALSE;
    BOOL m_scope = FALSE;
};

// Every action id, 0 (none) included, in order.
std::vector<int> GetAllActionIds();
