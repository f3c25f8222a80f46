// The photowell's command target: construction, the message map with its enabled rules, the
// album's hints and the status navigator. The handlers live beside it by concern.
#include "src/commandtargets/AlbumPhotowellModeCT.h"

#include "platform/ui/Resources.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/actions/ActionState.h"
#include "src/actions/ActionStateItems.h"
#include "src/controls/AskAgainDlg.h"
#include "src/controls/LumivaultStatusBar.h"
#include "src/dialogs/TimeZoneDlg.h"
#include "src/document/Cmd.h"
#include "src/document/CacheHints.h"
#include "src/document/CmdStack.h"
#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/frame/SearchContextDlgs.h"
#include "src/frame/StatusNavigator.h"
#include "src/settings/CurrentUser.h"
#include "src/views/ViewModeId.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/photowell/PhotowellModeLayout.h"

IMPLEMENT_DYNAMIC(AlbumPhotowellModeCT, AlbumViewModeCT)

// The target's scope asks its questions through the target, where the tests answer them.
class AlbumPhotowellModeCT::Scope : public CommandScope {
public:
    // Only the reference is stored, which matters because the target is still under construction
    // when it creates its scope. The target owns the scope through m_scope, so the reference stays
    // good for the scope's life.
    Scope(AlbumPhotowellModeCT& target, const ActionScopeSource& source, CommandScopeContext context)
        : CommandScope(source, context), m_target(target)
    {
    }

protected:
    // The show flag travels by reference through both calls, so a change made to it in the
    // target's Ask reaches the code that put the question.
    BOOL Ask(UINT captionId, const CString& text, BOOL question, BOOL& show) override
    {
        return m_target.Ask(captionId, text, question, show);
    }

private:
    AlbumPhotowellModeCT& m_target;
};

namespace {

// The commands whose one rule is the flag of their action.
struct ActionCommand {
    UINT id;
    int actionId;
};
// What the select tool sends for a double click on a print project; no menu has it.
constexpr UINT OpenPrintProjectCommand = 371;

// A command routed to OnUpdateActionCommand in the message map needs a row here, or its action
// resolves to ActionNone. Several commands may share one action: both rotations use the flag of
// ActionRotate and both flips that of ActionFlip. Commands with rules of their own, such as
// pasting, printing and sorting, have separate update handlers and no row.
constexpr ActionCommand ActionCommands[] = {
    {ID_EDIT_CUT, ActionCut},
    {ID_EDIT_DELETE_FROM_ALBUM, ActionDeleteFromAlbum},
    {ID_EDIT_DELETE, ActionDeleteWithFiles},
    {ID_RATING_CLEAR, ActionSetRatings},
    {ID_PHOTO_TIME_ZONE, ActionTimeZone},
    {ID_UPLOAD_TO_VIDEO_SITE, ActionUploadToYouTube},
    {ID_UPLOAD_TO_SOCIAL_SITE, ActionUploadToFacebook},
    {ID_UPLOAD_TO_PHOTO_SITE, ActionUploadToFlickr},
    {ID_PHOTO_DISC, ActionPhotoDisc},
    {ID_FILE_SYNC_PHOTOS, ActionSyncPhotos},
    {ID_PHOTO_AUTO_FIX, ActionAutoContrast},
    {ID_PHOTO_STUDIO, ActionFixPhotoStudio},
    {ID_PHOTO_RADADODI, ActionRadadodiStudio},
    {ID_PHOTO_DEZAVIR_AROVUD, ActionDezavirArovudStudio},
    {ID_PHOTO_ROTATE_LEFT, ActionRotate},
    {ID_PHOTO_ROTATE_RIGHT, ActionRotate},
    {ID_PHOTO_FLIP_HORIZONTAL, ActionFlip},
    {ID_PHOTO_FLIP_VERTICAL, ActionFlip},
    {ID_EDIT_COPY, ActionCopy},
    {ID_FILE_BACKUP, ActionBackup},
    {ID_SEND_TO_EMAIL, ActionSendByEmail},
    {ID_SEND_TO_MOBILE, ActionSendToMobile},
    {ID_PHOTO_OPEN, ActionOpen},
    {ID_PHOTO_EDIT_IN_PIXELMERE, ActionEditInOutsideEditor},
    {ID_PHOTO_COPY_TO_FOLDER, ActionCopyToFolder},
    {ID_PHOTO_MOVE_TO_FOLDER, ActionMoveToFolder},
    {ID_SCREENSAVER, ActionScreensaver},
    {ID_SLIDESHOW_VIEW_FULL_SCREEN, ActionViewSlideShow},
    {ID_VIEW_FLASH_SLIDESHOW, ActionViewFlashSlideShow},
    {ID_PUBLISH_FLASH_SLIDESHOW, ActionPublishFlashSlideShow},
    {ID_CREATE_CALENDAR, ActionCreateCalendar},
    {ID_EDIT_CALENDAR, ActionEditCalendar},
    {ID_CREATE_PHOTO_ALBUM, ActionCreatePhotoAlbum},
    {ID_EDIT_PHOTO_ALBUM, ActionEditPhotoAlbum},
    {ID_CREATE_GREETINGS_CARD, ActionCreateGreetingsCard},
    {ID_EDIT_GREETINGS_CARD, ActionEditGreetingsCard},
    {ID_CREATE_POSTCARD, ActionCreatePostcard},
    {ID_EDIT_POSTCARD, ActionEditPostcard},
    {ID_CREATE_SLIDESHOW, ActionCreateSlideShow},
    {ID_EDIT_SLIDESHOW, ActionEditSlideShow},
    {ID_CREATE_FLASH_SLIDESHOW, ActionCreateFlashSlideShow},
    {ID_EDIT_FLASH_SLIDESHOW, ActionEditFlashSlideShow},
    {ID_CREATE_SLIDESHOW_MOVIE, ActionSlideShowMovie},
    {ID_UPLOAD_SLIDESHOW_MOVIE, ActionSlideShowMovieUpload},
    {ID_VIEW_FULL_SCREEN, ActionFullScreen},
    {ID_WALLPAPER, ActionWallpaper},
    {ID_CREATE_PANORAMA, ActionPanorama},
    {ID_PHOTO_REVERT_MANAGER, ActionVorariZiverur},
};

// The first row with the id wins. ID_PHOTO_ROTATE_RIGHT gives ActionRotate, while ID_EDIT_PASTE,
// which has no row, gives ActionNone.
int ActionOfCommand(UINT id)
{
    for (const ActionCommand& command : ActionCommands)
        if (command.id == id)
            return command.actionId;
    return ActionNone;
}

} // namespace

// The open document's user takes precedence; without a document the application's current user
// stands in. The machine and the queue come from the application in both cases. The target's
// constructor calls this once, when it makes its scope.
CommandScopeContext AlbumScopeContext()
{
    CommandScopeContext context;
    context.user = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : MainFrame::GetAppSeam().GetCurrentUser();
    context.machine = MainFrame::GetAppSeam().GetLocalMachine();
    context.queue = MainFrame::GetAppSeam().GetAsyncQueue();
    return context;
}

// Ranges whose two ends are the same id are there to pass that id to the handler, which a plain
// ON_COMMAND does not do; this is how OnDelete or OnRotate tells its commands apart. The true
// ranges, such as ID_CREATE_CALENDAR to ID_EDIT_POSTCARD, take in every number between their ends,
// so the resource ids must stay contiguous and in order. What finds no entry here goes on to the
// map of AlbumViewModeCT.
BEGIN_MESSAGE_MAP(AlbumPhotowellModeCT, AlbumViewModeCT)
ON_COMMAND(ID_SELECT_ALL, OnSelectAll)
ON_COMMAND(ID_DESELECT, OnDeselect)
ON_COMMAND(ID_CLEAR_TAG_SEARCH, OnClearTagSearch)
ON_COMMAND_RANGE(ID_SELECTION_HOME, ID_SELECTION_END, OnNavigate)
ON_COMMAND_RANGE(ID_ZOOM_OUT, ID_ZOOM_OUT, OnZoom)
ON_COMMAND_RANGE(ID_ZOOM_IN, ID_ZOOM_IN, OnZoom)
ON_COMMAND(ID_EDIT_CUT, OnCut)
ON_COMMAND(ID_SLIDESHOW_VIEW_FULL_SCREEN, OnViewSlideShow)
ON_COMMAND_RANGE(ID_CREATE_SLIDESHOW, ID_EDIT_SLIDESHOW, OnSlideShowWizard)
ON_UPDATE_COMMAND_UI(ID_CREATE_SLIDESHOW, OnUpdateActionCommand)
ON_UPDATE_COMMAND_UI(ID_EDIT_SLIDESHOW, OnUpdateActionCommand)
ON_COMMAND(SlideShowDoubleClickCommand, OnSlideShowDoubleClick)
ON_COMMAND_RANGE(ID_CREATE_FLASH_SLIDESHOW, ID_EDIT_FLASH_SLIDESHOW, OnFlashSlideShowWizard)
ON_UPDATE_COMMAND_UI(ID_CREATE_FLASH_SLIDESHOW, OnUpdateActionCommand)
ON_UPDATE_COMMAND_UI(ID_EDIT_FLASH_SLIDESHOW, OnUpdateActionCommand)
ON_COMMAND(FlashSlideShowDoubleClickCommand, OnFlashSlideShowDoubleClick)
ON_COMMAND_RANGE(ID_CREATE_SLIDESHOW_VCD, ID_EDIT_SLIDESHOW_VCD, OnSlideShowDisc)
ON_UPDATE_COMMAND_UI(ID_CREATE_SLIDESHOW_VCD, OnUpdateSlideShowDisc)
ON_UPDATE_COMMAND_UI(ID_EDIT_SLIDESHOW_VCD, OnUpdateSlideShowDisc)
ON_COMMAND(SlideShowDiscDoubleClickCommand, OnSlideShowDiscDoubleClick)
ON_COMMAND_RANGE(ID_CREATE_CALENDAR, ID_EDIT_POSTCARD, OnDesignCommand)
ON_UPDATE_COMMAND_UI_RANGE(ID_CREATE_CALENDAR, ID_EDIT_POSTCARD, OnUpdateActionCommand)
ON_COMMAND(DesignDoubleClickCommand, OnDesignDoubleClick)
ON_COMMAND(ID_CREATE_SLIDESHOW_MOVIE, OnCreateSlideShowMovie)
ON_UPDATE_COMMAND_UI(ID_CREATE_SLIDESHOW_MOVIE, OnUpdateActionCommand)
ON_COMMAND(ID_UPLOAD_SLIDESHOW_MOVIE, OnUploadSlideShowMovie)
ON_UPDATE_COMMAND_UI(ID_UPLOAD_SLIDESHOW_MOVIE, OnUpdateActionCommand)
ON_COMMAND(ID_VIEW_FULL_SCREEN, OnViewFullScreen)
ON_UPDATE_COMMAND_UI(ID_VIEW_FULL_SCREEN, OnUpdateActionCommand)
ON_UPDATE_COMMAND_UI(ID_SLIDESHOW_VIEW_FULL_SCREEN, OnUpdateActionCommand)
ON_COMMAND(ID_VIEW_FLASH_SLIDESHOW, OnViewFlashSlideShow)
ON_UPDATE_COMMAND_UI(ID_VIEW_FLASH_SLIDESHOW, OnUpdateActionCommand)
ON_COMMAND(ID_PUBLISH_FLASH_SLIDESHOW, OnPublishFlashSlideShow)
ON_UPDATE_COMMAND_UI(ID_PUBLISH_FLASH_SLIDESHOW, OnUpdateActionCommand)
ON_COMMAND_RANGE(ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, OnPrint)
ON_COMMAND_RANGE(ID_EDIT_PRINT, ID_EDIT_PRINT, OnPrint)
ON_COMMAND(OpenPrintProjectCommand, OnOpenPrintProject)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, OnUpdatePrint)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_DIRECT, OnUpdatePrint)
ON_UPDATE_COMMAND_UI(ID_EDIT_PRINT, OnUpdatePrint)
ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateActionCommand)
ON_COMMAND(ID_EDIT_PASTE, OnPaste)
ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdatePaste)
ON_COMMAND_RANGE(ID_EDIT_DELETE_FROM_ALBUM, ID_EDIT_DELETE_FROM_ALBUM, OnDelete)
ON_COMMAND_RANGE(ID_EDIT_DELETE, ID_EDIT_DELETE, OnDelete)
ON_UPDATE_COMMAND_UI(ID_EDIT_DELETE_FROM_ALBUM, OnUpdateActionCommand)
ON_UPDATE_COMMAND_UI(ID_EDIT_DELETE, OnUpdateActionCommand)
ON_COMMAND_RANGE(ID_RATING_1, ID_RATING_5, OnRating)
ON_COMMAND_RANGE(ID_RATING_CLEAR, ID_RATING_CLEAR, OnRating)
ON_COMMAND_RANGE(ID_RATING_0, ID_RATING_0, OnRating)
ON_UPDATE_COMMAND_UI(ID_RATING_CLEAR, OnUpdateActionCommand)
ON_COMMAND(ID_PHOTO_TIME_ZONE, OnTimeZone)
ON_UPDATE_COMMAND_UI(ID_PHOTO_TIME_ZONE, OnUpdateActionCommand)
ON_COMMAND(ID_FILE_FIX_LINKS, OnFixLinks)
ON_COMMAND_RANGE(ID_UPLOAD_TO_VIDEO_SITE, ID_UPLOAD_TO_VIDEO_SITE, OnUpload)
ON_COMMAND_RANGE(ID_UPLOAD_TO_SOCIAL_SITE, ID_UPLOAD_TO_SOCIAL_SITE, OnUpload)
ON_COMMAND_RANGE(ID_UPLOAD_TO_PHOTO_SITE, ID_UPLOAD_TO_PHOTO_SITE, OnUpload)
ON_UPDATE_COMMAND_UI(ID_UPLOAD_TO_VIDEO_SITE, OnUpdateActionCommand)
ON_UPDATE_COMMAND_UI(ID_UPLOAD_TO_SOCIAL_SITE, OnUpdateActionCommand)
ON_UPDATE_COMMAND_UI(ID_UPLOAD_TO_PHOTO_SITE, OnUpdateActionCommand)
ON_COMMAND(ID_PHOTO_DISC, OnPhotoDisc)
ON_UPDATE_COMMAND_UI(ID_PHOTO_DISC, OnUpdateActionCommand)
ON_COMMAND(ID_FILE_SYNC_PHOTOS, OnSyncPhotos)
ON_UPDATE_COMMAND_UI(ID_FILE_SYNC_PHOTOS, OnUpdateActionCommand)
ON_COMMAND(ID_PHOTO_AUTO_FIX, OnAutoFix)
ON_COMMAND(ID_PHOTO_STUDIO, OnStudio)
ON_UPDATE_COMMAND_UI(ID_PHOTO_STUDIO, OnUpdateActionCommand)
ON_COMMAND(ID_PHOTO_RADADODI, OnRadaDodi)
ON_UPDATE_COMMAND_UI(ID_PHOTO_RADADODI, OnUpdateActionCommand)
ON_COMMAND(ID_PHOTO_DEZAVIR_AROVUD, OnDezavirArovud)
ON_UPDATE_COMMAND_UI(ID_PHOTO_DEZAVIR_AROVUD, OnUpdateActionCommand)
ON_UPDATE_COMMAND_UI(ID_PHOTO_AUTO_FIX, OnUpdateActionCommand)
ON_COMMAND_RANGE(ID_PHOTO_ROTATE_LEFT, ID_PHOTO_ROTATE_LEFT, OnRotate)
ON_COMMAND_RANGE(ID_PHOTO_ROTATE_RIGHT, ID_PHOTO_ROTATE_RIGHT, OnRotate)
ON_UPDATE_COMMAND_UI(ID_PHOTO_ROTATE_LEFT, OnUpdateActionCommand)
ON_UPDATE_COMMAND_UI(ID_PHOTO_ROTATE_RIGHT, OnUpdateActionCommand)
ON_COMMAND_RANGE(ID_PHOTO_FLIP_HORIZONTAL, ID_PHOTO_FLIP_HORIZONTAL, OnFlip)
ON_COMMAND_RANGE(ID_PHOTO_FLIP_VERTICAL, ID_PHOTO_FLIP_VERTICAL, OnFlip)
ON_UPDATE_COMMAND_UI(ID_PHOTO_FLIP_HORIZONTAL, OnUpdateActionCommand)
ON_UPDATE_COMMAND_UI(ID_PHOTO_FLIP_VERTICAL, OnUpdateActionCommand)
ON_COMMAND(ID_EDIT_COPY, OnCopy)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateActionCommand)
ON_COMMAND(ID_FILE_BACKUP, OnBackup)
ON_UPDATE_COMMAND_UI(ID_FILE_BACKUP, OnUpdateActionCommand)
ON_COMMAND(ID_SEND_TO_EMAIL, OnSendToEmail)
ON_UPDATE_COMMAND_UI(ID_SEND_TO_EMAIL, OnUpdateActionCommand)
ON_COMMAND(ID_SEND_TO_MOBILE, OnSendToMobile)
ON_UPDATE_COMMAND_UI(ID_SEND_TO_MOBILE, OnUpdateActionCommand)
ON_COMMAND(ID_PHOTO_OPEN, OnOpenItems)
ON_UPDATE_COMMAND_UI(ID_PHOTO_OPEN, OnUpdateActionCommand)
ON_COMMAND(ID_PHOTO_EDIT_IN_PIXELMERE, OnEditInPixelmere)
ON_UPDATE_COMMAND_UI(ID_PHOTO_EDIT_IN_PIXELMERE, OnUpdateActionCommand)
ON_COMMAND_RANGE(ID_PHOTO_COPY_TO_FOLDER, ID_PHOTO_MOVE_TO_FOLDER, OnCopyMoveToFolder)
ON_UPDATE_COMMAND_UI(ID_PHOTO_COPY_TO_FOLDER, OnUpdateActionCommand)
ON_UPDATE_COMMAND_UI(ID_PHOTO_MOVE_TO_FOLDER, OnUpdateActionCommand)
ON_COMMAND(ID_SCREENSAVER, OnScreensaver)
ON_UPDATE_COMMAND_UI(ID_SCREENSAVER, OnUpdateActionCommand)
ON_COMMAND(ID_WALLPAPER, OnWallpaper)
ON_UPDATE_COMMAND_UI(ID_WALLPAPER, OnUpdateActionCommand)
ON_COMMAND(ID_CREATE_PANORAMA, OnCreatePanorama)
ON_UPDATE_COMMAND_UI(ID_CREATE_PANORAMA, OnUpdateActionCommand)
ON_COMMAND(ID_PHOTO_REVERT_MANAGER, OnRevertManager)
ON_UPDATE_COMMAND_UI(ID_PHOTO_REVERT_MANAGER, OnUpdateActionCommand)
ON_COMMAND(ID_FILE_RESTORE, OnRestore)
ON_COMMAND(ID_VIEW_REFRESH_STATUS, OnRefreshStatus)
ON_COMMAND(ID_VIEW_AUTO_REFRESH, OnAutoRefresh)
ON_UPDATE_COMMAND_UI(ID_VIEW_AUTO_REFRESH, OnUpdateAutoRefresh)
ON_COMMAND(ID_PHOTO_FIND_IN_TAGS, OnFindInTags)
ON_UPDATE_COMMAND_UI(ID_PHOTO_FIND_IN_TAGS, OnUpdateFindInTags)
ON_COMMAND_RANGE(ID_SORT_PHOTO_TIME, ID_SORT_FILE_MODIFIED_TIME, OnSortKey)
ON_COMMAND_RANGE(ID_SORT_RATING, ID_SORT_RATING, OnSortKey)
ON_UPDATE_COMMAND_UI_RANGE(ID_SORT_PHOTO_TIME, ID_SORT_FILE_MODIFIED_TIME, OnUpdateSortKey)
ON_UPDATE_COMMAND_UI(ID_SORT_RATING, OnUpdateSortKey)
ON_COMMAND_RANGE(ID_SORT_ASCENDING, ID_SORT_DESCENDING, OnSortDirection)
ON_UPDATE_COMMAND_UI_RANGE(ID_SORT_ASCENDING, ID_SORT_DESCENDING, OnUpdateSortDirection)
ON_COMMAND(ID_SORT, OnSortMenu)
ON_COMMAND_RANGE(ID_THUMBNAIL_SMALL, ID_THUMBNAIL_LARGE, OnItemSize)
ON_UPDATE_COMMAND_UI_RANGE(ID_THUMBNAIL_SMALL, ID_THUMBNAIL_LARGE, OnUpdateItemSize)
ON_COMMAND(ID_THUMBNAIL_FULL_SIZE, OnFullSize)
ON_UPDATE_COMMAND_UI(ID_THUMBNAIL_FULL_SIZE, OnUpdateFullSize)
ON_COMMAND(ID_VIEW_THUMBNAIL_DETAILS, OnThumbnailDetails)
ON_UPDATE_COMMAND_UI(ID_VIEW_THUMBNAIL_DETAILS, OnUpdateThumbnailDetails)
ON_COMMAND_RANGE(SearchBarCommand::MediaTypeTag, SearchBarCommand::MediaTypeTag, OnSearchTagToggle)
ON_COMMAND_RANGE(SearchBarCommand::RatingTag, SearchBarCommand::RatingTag, OnSearchTagToggle)
ON_COMMAND_RANGE(SearchBarCommand::ImportSessionTag, SearchBarCommand::ImportSessionTag, OnSearchTagToggle)
ON_COMMAND_RANGE(SearchBarCommand::TextTag, SearchBarCommand::TextTag, OnSearchTagToggle)
ON_COMMAND_RANGE(SearchBarCommand::DatePropertyTag, SearchBarCommand::DatePropertyTag, OnSearchTagToggle)
ON_UPDATE_COMMAND_UI(SearchBarCommand::MediaTypeTag, OnUpdateSearchTagToggle)
ON_UPDATE_COMMAND_UI(SearchBarCommand::RatingTag, OnUpdateSearchTagToggle)
ON_UPDATE_COMMAND_UI(SearchBarCommand::ImportSessionTag, OnUpdateSearchTagToggle)
ON_UPDATE_COMMAND_UI(SearchBarCommand::TextTag, OnUpdateSearchTagToggle)
ON_UPDATE_COMMAND_UI(SearchBarCommand::DatePropertyTag, OnUpdateSearchTagToggle)
ON_COMMAND_RANGE(ID_SEARCH_PHOTOS, ID_SEARCH_PROJECTS, OnMediaTypeFilter)
ON_UPDATE_COMMAND_UI_RANGE(ID_SEARCH_PHOTOS, ID_SEARCH_PROJECTS, OnUpdateMediaTypeFilter)
ON_COMMAND_RANGE(ID_RATING_SEARCH_1, ID_RATING_SEARCH_5, OnRatingFilter)
ON_UPDATE_COMMAND_UI_RANGE(ID_RATING_SEARCH_1, ID_RATING_SEARCH_5, OnUpdateRatingFilter)
ON_UPDATE_COMMAND_UI(SearchBarCommand::ImportDescriptionTile, OnUpdateImportDescription)
ON_COMMAND_RANGE(ID_FILTER_BY_RATING, ID_FILTER_BY_RATING, OnFilterDialog)
ON_COMMAND_RANGE(ID_FILTER_BY_TEXT, ID_FILTER_BY_TEXT, OnFilterDialog)
ON_COMMAND(ID_FILTER_BY_DATE_PROPERTIES, OnFilterByDateProperties)
ON_COMMAND_RANGE(ID_FILTER_BY_IMPORT_HISTORY, ID_FILTER_BY_IMPORT_HISTORY, OnFilterDialog)
END_MESSAGE_MAP()

AlbumPhotowellModeCT::AlbumPhotowellModeCT(PhotowellMode* mode)
    : AlbumViewModeCT(mode), m_photowellMode(mode), m_source(mode),
      m_scope(std::make_unique<Scope>(*this, m_source, AlbumScopeContext())), m_flags(*m_scope, mode)
{
    // The flags stay FALSE, and the commands they enable disabled, until the first hint.
    RefreshZoomControls();
    // The full screen button is set from the scope's live answer and not from m_flags, so it does
    // not have to wait for the first hint.
    RefreshNavigationControls();
    RefreshSearchBar();
    MainFrame* frame = MainFrame::GetMainFrame();
    // Both names are stored even without a main frame; only the registration as an observer
    // depends on the frame.
    for (UINT group : {IDS_MENU_TOOLBAR_COMMAND_GROUP, IDS_APP_WIDE_PHOTOWELL_MODE_COMMAND_GROUP}) {
        const CString name = LoadResString(group);
        m_groupNames.Add(name);
        if (frame != nullptr)
            frame->GetCmdGrpMgr()->RegisterObserver(name, this, 1);
    }
}

// Defined here, after the body of Scope, so that the class is complete at the point where m_scope
// is destroyed.
AlbumPhotowellModeCT::~AlbumPhotowellModeCT() = default;

// Modes derived from PhotowellMode get this target too, as the cast accepts them. Any other mode,
// and null, is left to the base class to decide.
OUICmdTarget* AlbumPhotowellModeCT::MakeForMode(AlbumViewMode* mode)
{
    if (auto* photowell = dynamic_cast<PhotowellMode*>(mode))
        return new AlbumPhotowellModeCT(photowell);
    return AlbumViewModeCT::MakeForMode(mode);
}

// The base class sees the hint first and can end the handling with 0. After that m_flags updates
// the actions' flags and returns a set of bits saying what else has to be refreshed, which ReactTo
// carries out.
int AlbumPhotowellModeCT::OnHint(Hint* hint)
{
    if (AlbumViewModeCT::OnHint(hint) == 0)
        return 0;
    if (hint == nullptr)
        return 1;
    UINT reaction = 0;
    {
        // The guard lives only as long as this block, while the flags are worked out. It is gone
        // before ReactTo, whose work must not run against a frozen source.
        const PhotowellScopeSource::Frozen frozen(m_source);
        reaction = m_flags.OnHint(*hint);
    }
    ReactTo(reaction);
    // Handled here and not in ReactTo because it needs the GUIDs the hint carries, and ReactTo is
    // given nothing but the bits.
    if ((reaction & ActionFlagRefresh::RevealImportSessions) != 0)
        if (const auto* cache = dynamic_cast<const CompressedBitmapCacheHint*>(hint))
            RevealImportSessions(cache->GetGuids());
    return 1;
}

// Each bit of the reaction asks for one piece of work, and several may be set together. With
// RefreshRatingButtons and RefreshZoom set, for instance, the rating buttons are redone and then
// the slider, and nothing else.
void AlbumPhotowellModeCT::ReactTo(UINT reaction)
{
    using Refresh = ActionFlagRefresh;
    // A refresh of the whole search bar stands for its parts, so the bits for single parts are
    // looked at only when it was not asked for.
    if ((reaction & Refresh::RefreshSearchBar) != 0) {
        RefreshSearchBar();
    } else {
        if ((reaction & Refresh::RefreshMediaTypeButtons) != 0)
            RefreshMediaTypeButtons();
        if ((reaction & Refresh::RefreshRatingButtons) != 0)
            RefreshRatingButtons();
        if ((reaction & Refresh::RefreshImportHistoryText) != 0)
            RefreshImportHistoryText();
        if ((reaction & Refresh::RefreshTextTagText) != 0)
            RefreshTextTagText();
        // One bit covers the state of five tags, the same five that have toggle commands in the
        // message map. A new kind of search tag needs its refresh added here as well.
        if ((reaction & Refresh::RefreshTagStates) != 0) {
            RefreshMediaTypeTagState();
            RefreshRatingTagState();
            RefreshImportSessionTagState();
            RefreshTextTagState();
            RefreshDatePropertyTagState();
        }
    }
    // The mode's own setting is read at this point and written to the user, so the mode must
    // already hold the new value. Without a document or a user it is not stored.
    if ((reaction & ActionFlagRefresh::StoreANDSearch) != 0)
        if (CurrentUser* user = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr)
            user->SetPhotowellModeANDSearch(m_photowellMode->GetANDSearch());
    if ((reaction & ActionFlagRefresh::RefreshNavigation) != 0)
        RefreshNavigationControls();
    if ((reaction & ActionFlagRefresh::RefreshZoom) != 0)
        RefreshZoomControls();
    // Kept to the end, so that whatever the clearing sets off comes after the refreshes above and
    // is not overwritten by them.
    if ((reaction & ActionFlagRefresh::ClearTagSearch) != 0)
        ClearTagSearch();
}

BOOL AlbumPhotowellModeCT::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Code 0 is the plain command notification, and a null pHandlerInfo means the command is to be
    // carried out, not merely looked up. The id decides how pExtra is read: whoever sends
    // ID_ZOOM_SLIDER with this code must pass a StatusNavigatorScroll, since the cast checks
    // nothing.
    if (nID == ID_ZOOM_SLIDER && nCode == 0 && pExtra != nullptr && pHandlerInfo == nullptr) {
        const auto* scroll = static_cast<const StatusNavigatorScroll*>(pExtra);
        // The position is read from the slider itself; the scroll data is used only for its code.
        // As the code is not tested first, the zoom follows each notice and not just the last one.
        ApplyZoomPosition(GetZoomPosition());
        // Letting go of the slider hands the keys back to the thumbnails.
        if (scroll->code == SB_ENDSCROLL && m_photowellMode->GetView() != nullptr)
            m_photowellMode->GetView()->SetFocus();
        return TRUE;
    }
    return AlbumViewModeCT::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Asks the scope at the moment of the call, unlike OnUpdateActionCommand, which reads the flags
// worked out at the last hint.
BOOL AlbumPhotowellModeCT::IsActionAvailable(int actionId) const
{
    return m_scope->IsActionAvailable(ActionState(actionId));
}

BOOL AlbumPhotowellModeCT::ConfirmAction(int actionId, int style, BOOL askWholeAlbum)
{
    return m_scope->ConfirmAction(actionId, style, askWholeAlbum);
}

BOOL AlbumPhotowellModeCT::WarnUnavailableItems(INT_PTR usable, int skipped)
{
    return m_scope->WarnUnavailableItems(usable, skipped);
}

// Puts the action's question unless told to ask nothing, gathers the items the action can use, and
// lets KeepGathered warn and hand them over. The array is emptied first, so after a FALSE the
// caller finds no items from an earlier call.
BOOL AlbumPhotowellModeCT::GatherItems(int actionId, Questions questions, CPtrArray& items, Kernel::CPtr<Cmd>* linkPaths)
{
    items.RemoveAll();
    const ActionState state(actionId);
    if (questions != AskNothing
        && !ConfirmAction(actionId, CommandScope::QuestionStyleYesNo, questions == AskWholeAlbum ? TRUE : FALSE)) {
        // The project item is cleared on a refusal too, so that it does not linger into the next
        // command. On the other path this waits until the items have been gathered.
        ClearProjectItem();
        return FALSE;
    }
    ActionStateItems gathered;
    // A backup chooses from the whole album, whatever is selected; other actions leave the choice
    // of items to the scope.
    if (actionId == ActionBackup)
        FilterAlbumItems(state, gathered);
    else
        m_scope->CollectActionItems(state, gathered);
    ClearProjectItem();
    return KeepGathered(gathered, items, linkPaths);
}

// Offers the document's whole item list to the scope's filter, which puts the outcome in gathered.
// Without a document the list is empty, and the filter is still called.
void AlbumPhotowellModeCT::FilterAlbumItems(const ActionState& state, ActionStateItems& gathered)
{
    CPtrArray all;
    if (g_pAlbumDoc != nullptr) {
        AlbumItem** entries = g_pAlbumDoc->GetItemData();
        for (int i = 0; i < g_pAlbumDoc->GetItemCount(); ++i)
            all.Add(entries[i]);
    }
    m_scope->FilterActionItems(state, all, gathered);
}

// The variant without dialogs: it asks no question and passes FALSE for the warning, so refused
// items drop out unmentioned. FALSE then means only that no usable item was left.
BOOL AlbumPhotowellModeCT::GatherAlbumItems(int actionId, CPtrArray& items, Kernel::CPtr<Cmd>* linkPaths)
{
    items.RemoveAll();
    ActionStateItems gathered;
    FilterAlbumItems(ActionState(actionId), gathered);
    ClearProjectItem();
    return KeepGathered(gathered, items, linkPaths, FALSE);
}

// Accepts null because KeepGathered stores a null command when there were no link paths to commit.
void AlbumPhotowellModeCT::UndoLinkPaths(Cmd* linkPaths)
{
    if (linkPaths != nullptr)
        linkPaths->Undo();
}

BOOL AlbumPhotowellModeCT::KeepGathered(ActionStateItems& gathered, CPtrArray& items, Kernel::CPtr<Cmd>* linkPaths,
                                        BOOL warn)
{
    // The warning comes before the count is tested, so the user also hears about a choice that was
    // refused entirely. Three usable items and two refused ask WarnUnavailableItems(3, 2); none
    // usable and five refused ask (0, 5) and then fail whatever the answer. Nothing is committed
    // before both tests have passed.
    if ((warn && !WarnUnavailableItems(gathered.GetCount(), gathered.GetRefused())) || gathered.GetCount() == 0)
        return FALSE;
    // The paths found while resolving are kept; the link paths matter only to queued actions,
    // which undo them when they end.
    Cmd* links = gathered.CommitPathChanges();
    // The caller's pointer takes a reference of its own, and the one returned by CommitPathChanges
    // is released just after. A caller that passes no pointer gives up the chance to undo, but the
    // committed paths stay.
    if (linkPaths != nullptr)
        *linkPaths = links;
    if (links != nullptr)
        links->Release();
    items.Copy(gathered.GetItems());
    return TRUE;
}

// Mode ids are bits, so one mask tests for four modes at once. The zoom and navigation refreshes
// use this to leave the shared status bar alone in other modes.
BOOL AlbumPhotowellModeCT::IsSearchBarMode() const
{
    constexpr int searchBarModes =
        ViewModeId::Timeline | ViewModeId::TimelineDate | ViewModeId::PhotowellInfoSwatch | ViewModeId::Folder;
    return (m_photowellMode->GetModeId() & searchBarModes) != 0 ? TRUE : FALSE;
}

// Gives null without a main frame and also when the status bar holds another kind of navigator, so
// callers have to test the result.
StatusNavigator* AlbumPhotowellModeCT::GetStatusNavigator() const
{
    MainFrame* frame = MainFrame::GetMainFrame();
    return frame != nullptr ? dynamic_cast<StatusNavigator*>(frame->GetStatusBar()->GetNavigator()) : nullptr;
}

// Falls back to ZoomMinimum when there is no slider window, so the result can be used as a
// position without a further test.
int AlbumPhotowellModeCT::GetZoomPosition() const
{
    StatusNavigator* navigator = GetStatusNavigator();
    CSliderCtrl* slider = navigator != nullptr ? navigator->GetSlider() : nullptr;
    return slider != nullptr && slider->GetSafeHwnd() != nullptr ? slider->GetPos() : ZoomMinimum;
}

// Setting the position from code sends no scroll notice, so a refresh of the slider does not
// return through OnCmdMsg as a new zoom.
void AlbumPhotowellModeCT::SetZoomPosition(int position)
{
    StatusNavigator* navigator = GetStatusNavigator();
    CSliderCtrl* slider = navigator != nullptr ? navigator->GetSlider() : nullptr;
    if (slider != nullptr && slider->GetSafeHwnd() != nullptr)
        slider->SetPos(position);
}

void AlbumPhotowellModeCT::RefreshZoomControls()
{
    StatusNavigator* navigator = GetStatusNavigator();
    if (navigator == nullptr || !IsSearchBarMode())
        return;
    // The slider shows the mode's cell size as a share of the way to one item filling the view.
    int percent = ZoomMinimum;
    // When the mode has no layout, or cannot give a percentage, the slider keeps its place; the
    // controls are still updated for the item count below.
    if (m_photowellMode->GetLayout() != nullptr && m_photowellMode->GetZoomPercent(percent))
        SetZoomPosition(percent);
    navigator->UpdateZoomControls(m_photowellMode->GetItemCount());
}

void AlbumPhotowellModeCT::RefreshNavigationControls()
{
    StatusNavigator* navigator = GetStatusNavigator();
    if (navigator == nullptr || !IsSearchBarMode())
        return;
    const int count = m_photowellMode->GetItemCount();
    const Selection<PhotowellModeItem>& selection = m_photowellMode->GetSelection();
    // The two flags say whether the first and the last item are selected. Testing the count first
    // keeps an empty view from asking for items 0 and -1. With a single item both flags look at
    // item 0 and agree.
    navigator->UpdateSelectionControls(count, count > 0 && selection.Contains(m_photowellMode->GetItem(0)),
                                       count > 0 && selection.Contains(m_photowellMode->GetItem(count - 1)));
    navigator->UpdateFullScreenControl(IsActionAvailable(ActionFullScreen));
}

// One handler serves the three upload commands, and the table turns the id into the action that
// names the destination.
void AlbumPhotowellModeCT::OnUpload(UINT nID)
{
    Upload(ActionOfCommand(nID));
}

// The flag is only looked up, not worked out, which keeps this cheap for handlers called as often
// as these. The state shown is therefore the one from the latest hint.
void AlbumPhotowellModeCT::OnUpdateActionCommand(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_flags.GetFlag(ActionOfCommand(pCmdUI->m_nID)));
}

// TRUE comes back for IDOK alone; any other result of the box counts as a no.
BOOL AlbumPhotowellModeCT::Ask(UINT captionId, const CString& text, BOOL question, BOOL& show)
{
    AskAgainDlg box(nullptr, LoadResString(captionId), text, question);
    return box.DoModalWhileShown(show) == IDOK ? TRUE : FALSE;
}

// The main frame owns the box, so it is disabled while the box is open. Without a frame the box
// has no owner. The result is the id of the button pressed.
int AlbumPhotowellModeCT::ShowMessage(const CString& text, UINT captionId, UINT type)
{
    MainFrame* frame = MainFrame::GetMainFrame();
    return ::MessageBox(frame != nullptr ? frame->GetSafeHwnd() : nullptr, text, LoadResString(captionId), type);
}

// The choice is written only after OK, so on FALSE the caller's values are as they were. A missing
// user and a cancelled dialog give the same answer.
BOOL AlbumPhotowellModeCT::RunTimeZoneDialog(int startKind, TimeZoneChoice& choice)
{
    CurrentUser* user = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
    if (user == nullptr)
        return FALSE;
    TimeZoneDlg dialog(*user, startKind, MainFrame::GetMainFrame());
    if (dialog.DoModal() != IDOK)
        return FALSE;
    choice = ChoiceOf(dialog);
    return TRUE;
}

AlbumPhotowellModeCT::TimeZoneChoice AlbumPhotowellModeCT::ChoiceOf(const TimeZoneDlg& dialog)
{
    TimeZoneChoice choice;
    choice.dateKind = dialog.GetDateKind();
    // The span and the specific date are both copied whichever mode was chosen; absolute tells the
    // reader of the choice which of them counts, and add gives the span its direction.
    choice.absolute = dialog.GetMode() == TimeZoneDlg::Specific ? TRUE : FALSE;
    choice.add = dialog.GetDirection() == TimeZoneDlg::Add ? TRUE : FALSE;
    const COleDateTimeSpan span = dialog.GetSpan();
    // These are the parts of the span and not totals: 1 day, 2 hours and 30 minutes gives 1, 2 and
    // 30, not 26 hours. Whoever applies the choice has to add the three together. Seconds are not
    // carried over.
    choice.days = static_cast<int>(span.GetDays());
    choice.hours = static_cast<int>(span.GetHours());
    choice.minutes = static_cast<int>(span.GetMinutes());
    choice.date = dialog.GetSpecificDate();
    return choice;
}

// Uses the document's pair of undo stacks, which are separate from the view history behind Back
// and Forward. Without a document the command is not executed.
void AlbumPhotowellModeCT::ExecuteUndoable(Cmd* command)
{
    if (g_pAlbumDoc != nullptr)
        ExecuteCommand(command, *g_pAlbumDoc->GetUndoStack(FALSE), *g_pAlbumDoc->GetUndoStack(TRUE));
}

// The mode does the remembering, through StoreItemOrder; this target keeps no copy of its own.
void AlbumPhotowellModeCT::RememberSelection()
{
    m_photowellMode->StoreItemOrder();
}
