#pragma once
// AlbumPhotowellModeCT: the command target of the photowell-family modes. It answers the item
// commands of the menus, the tool bar, the keys and the status navigator for its mode: sorting,
// thumbnail size and zoom, selection, clipboard and deletion, ratings and item dates. Its update
// handlers only read the flags the album's hints recompute. The mode makes it when it is attached
// and deletes it with itself.
#include "src/commandtargets/ActionFlagRefresh.h"
#include "src/commandtargets/AlbumViewModeCT.h"
#include "src/commandtargets/CommandScope.h"
#include "src/commandtargets/PhotowellScopeSource.h"

#include "outside/kernel/RefCount.h"
#include "platform/core/Collections.h"
#include "src/slideshow/SlideShowMovieUploadAction.h"
#include "platform/core/Guid.h"
#include "platform/core/OleDateTime.h"

#include <functional>
#include <memory>
#include <vector>

class ActionState;
class ActionStateItems;
class AlbumItem;
class AlbumItemTag;
class Cmd;
class CmdSession;
class COleDataObject;
class ContextDlg;
class PhotowellMode;
class PhotowellModeItem;
class RevertHistory;
class RevertHistoryDlgModel;
class StatusNavigator;
class TimeZoneDlg;

// The settings, queue and user of the open album (else of the program) that a scope works with.
CommandScopeContext AlbumScopeContext();

class FixPhotoDlg;

class AlbumPhotowellModeCT : public AlbumViewModeCT {
    DECLARE_DYNAMIC(AlbumPhotowellModeCT)
public:
    // The answer of the time-zone dialog: a shift of the chosen date kind by a span, or one date
    // and time for every item.
    struct TimeZoneChoice {
        int dateKind = 0;
        BOOL absolute = FALSE;
        BOOL add = TRUE;
        int days = 0;
        int hours = 0;
        int minutes = 0;
        COleDateTime date;
    };
    // What a Time Zone dialog holds, as the target's choice.
    static TimeZoneChoice ChoiceOf(const TimeZoneDlg& dialog);
    // The steps of the status navigator's selection buttons, in their order.
    enum Navigation { NavigateFirst = 0, NavigatePrevious = 1, NavigateNext = 2, NavigateLast = 3 };
    // Whether the screensaver command meets the 32-bit process on 64-bit Windows 6.0; never here.
    static BOOL IsVista64();
    // The size slider of the status navigator runs between these.
    static constexpr int ZoomMinimum = 0;
    static constexpr int ZoomMaximum = 100;

    explicit AlbumPhotowellModeCT(PhotowellMode* mode);
    ~AlbumPhotowellModeCT() override;

    // The photowell family's target for a photowell mode, the plain mode target for any other.
    static OUICmdTarget* MakeForMode(AlbumViewMode* mode);

    int OnHint(Hint* hint) override;
    // The slider's moves come with their scroll record; everything else goes through the map.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    PhotowellMode* GetPhotowellMode() const { return m_photowellMode; }
    const CStringArray& GetGroupNames() const { return m_groupNames; }
    // The flag of the action as the last hint left it; FALSE before the first.
    BOOL GetActionFlag(int actionId) const { return m_flags.GetFlag(actionId); }
    // Computed now, from the mode's selection or shown items.
    BOOL IsActionAvailable(int actionId) const;

    BOOL ConfirmAction(int actionId, int style, BOOL askWholeAlbum);
    BOOL WarnUnavailableItems(INT_PTR usable, int skipped);
    // A move needs a destination that stays: a fixed or a network file system.
    static BOOL IsPermanentDrive(const CString& folder);
    // The item whose picture goes on the clipboard beside the files: the first photo, or item
    // with video, whose status still belongs to it; null for none.
    static AlbumItem* LeadItem(const CPtrArray& items);
    void ClearProjectItem() { m_scope->ClearProjectItem(); }
    CommandScope& GetScope() { return *m_scope; }

    // Every tag of the album switched off in the mode's tag search.
    void ClearTagSearch();
    // The status navigator follows this mode when it is one of the views with a search bar.
    BOOL IsSearchBarMode() const;
    void RefreshZoomControls();
    void RefreshNavigationControls();

    // The commands, for the windows that send them without the menus (the select tool's keys).
    void SelectAll();
    void Deselect();
    void DeleteItems(BOOL fromDisk);
    void SetRating(int rating);
    void SetSortKey(int key);
    void SetSortAscending(BOOL ascending);
    void SetLevelOfDetail(int level);
    void SetItemSize(int sizeIndex);
    void ToggleFullSize();
    void ZoomStep(int delta);
    void ApplyZoomPosition(int position);
    void SelectNeighbour(int which);
    void ChangeTimeZone();
    // The slideshow movie's file: the save dialog until the user picks a name no album item
    // uses (or gives up), with the format of the chosen filter and the extension it adds.
    struct MovieFileChoice {
        CString path;
        int format = 0;
        CString folder; // kept as "ExportDir" once the export is on its way
        int filterIndex = 1; // kept as "MovieSlideshowExportFilter"
    };
    BOOL ChooseMovieFile(const CPtrArray& items, MovieFileChoice& choice);
    void RememberMovieFile(const MovieFileChoice& choice);
    // Create Slideshow Movie: the file, the frame size, then the movie action queued.
    void OnCreateSlideShowMovie();
    // Upload Slideshow Movie: a temporary movie's name held, the frame size, the movie's details
    // and the login, then the upload action queued; any stop deletes the temporary movie.
    void OnUploadSlideShowMovie();
    // The wallpaper of the layout: the chosen photo gathered and its action queued.
    void RunWallpaperAction(int style);
    // An upload to the service of the action: its questions, its details and its login.
    void Upload(int actionId);
    // One pass of Sync Photos, with its questions or over the whole album; 0 when the whole
    // album should be synchronised next.
    int SyncPhotos(BOOL ask);
    // Auto contrast over the chosen photos, their files rewritten; a quarter turn (90 left, 270
    // right) or a flip of their display transforms. Each is one undo step.
    void AutoFix();
    // The studio on the current photo, run modally; its result becomes one undo step.
    void OpenFixPhotoStudio();
    // Opens the studio make builds on the action's first item and stores its result as one
    // undo step; only the fix photo studio also stores a change of the turn alone.
    void OpenStudio(int actionId, const std::function<std::unique_ptr<FixPhotoDlg>(AlbumItem*)>& make);
    // Runs the studio; tests answer it in place of the user.
    using StudioRunner = INT_PTR (*)(FixPhotoDlg& studio);
    static void SetStudioRunner(StudioRunner runner);
    // When the studio chose Save As: the result written to the chosen file and that file added as
    // a new item with the source item's properties, one undo step; item becomes the new item, or
    // null (the user told why) when the file could not be written or added. Otherwise nothing.
    void SaveStudioResultAsNewItem(FixPhotoDlg& studio, AlbumItem*& item);
    // The quality argument of a studio save in the format, from the user's JPEG quality percent.
    static int StudioQualityFactor(int formatCode, int percent);
    void Turn(int angle);
    void Flip(BOOL horizontal);
    // The command the select tool sends for a double click on a slideshow item.
    static constexpr UINT SlideShowDoubleClickCommand = 367;
    // The command the select tool sends for a double click on a Flash slideshow item.
    static constexpr UINT FlashSlideShowDoubleClickCommand = 425;
    // The command the select tool sends for a double click on a slideshow disc.
    static constexpr UINT SlideShowDiscDoubleClickCommand = 369;
    // A disc's sources as its action prepares them: each collection (a slideshow among them) by
    // its members, nested ones too, every item once, in the order first met.
    static CPtrArray ExpandDiscSources(const CPtrArray& sources);
    // The command the select tool sends for a double click on a design item.
    static constexpr UINT DesignDoubleClickCommand = 368;
    // Runs the design wizard; tests answer it in place of the user.
    using DesignWizardRunner = INT_PTR (*)(class XmlDesignWizard& wizard);
    static void SetDesignWizardRunner(DesignWizardRunner runner);
    // The design wizard of the kind (512 calendar, 1024 photo album, 2048 greetings card, 4096
    // postcard) over the chosen photos, or on the chosen design item; a saved design becomes
    // one undo step "XmlDesign update".
    void RunDesignWizard(int kind, BOOL create);
    // The saved design of a new wizard as a new item of its kind, its photos and their tags;
    // nothing but the notice when it has no photo.
    void AddDesignItem(const class XmlDesignWizard& wizard, CmdSession& session);
    void UpdateDesignItem(CmdSession& session, class XmlDesignItem* item, const CPtrArray& photos,
                          const CString& designXml);
    void ShowDesignNeedsPhoto();
    // Runs the slideshow wizard; tests answer it in place of the user.
    using SlideShowWizardRunner = INT_PTR (*)(class SlideShowWizard& wizard);
    static void SetSlideShowWizardRunner(SlideShowWizardRunner runner);
    // Runs the Flash slideshow wizard; tests answer it in place of the user.
    using FlashSlideShowWizardRunner = INT_PTR (*)(class FlashSlideShowWizard& wizard);
    static void SetFlashSlideShowWizardRunner(FlashSlideShowWizardRunner runner);
    // Shows the items full screen, the start item (null: none) first. The viewer lives above
    // the command targets: the program installs it at start-up, and without one nothing opens.
    using FullScreenViewer = void (*)(AlbumItem* start, CTypedPtrArray<CPtrArray, AlbumItem*>& items);
    static void SetFullScreenViewer(FullScreenViewer viewer);
    // The file status of every album item read again, in the album's order; no undo step.
    void RefreshStatus();
    // The one undo step that carries out the revert manager's choices for the photo: repaired
    // paths, the revert, deleted records; null when the user changed nothing.
    static Kernel::CPtr<Cmd> MakeRevertSession(AlbumItem* item, const RevertHistoryDlgModel& choices);

    // What the search bar's buttons show: which smart tags the tag search holds, which media
    // groups the media-type tag lists, the rating and import history in words, the text filter.
    struct SearchBarState {
        BOOL mediaTypeTagOn = FALSE;
        BOOL mediaGroupOn[4] = {FALSE, FALSE, FALSE, FALSE}; // photo, audio, video, projects
        BOOL ratingTagOn = FALSE;
        std::vector<int> ratingStarOn;
        CString ratingText;
        BOOL importSessionTagOn = FALSE;
        CString importHistoryText;
        BOOL textTagOn = FALSE;
        CString textTagText;
        BOOL datePropertyTagOn = FALSE;
    };
    const SearchBarState& GetSearchBarState() const { return m_searchBar; }
    // The search bar's steps, each one Back step.
    void ToggleSearchTags(const CPtrArray& tags);
    void SetSearchTags(const CPtrArray& tags, const CArray<int>& states);
    void ToggleMediaTypeFilter(UINT buttonId);
    void SetRatingFilter(int stars);
    void ToggleDatePropertyTags();
    // The refreshers of the search-bar state, in the order a full refresh runs them.
    void RefreshSearchBar();
    void RefreshMediaTypeButtons();
    void RefreshMediaTypeTagState();
    void RefreshRatingButtons();
    void RefreshRatingTagState();
    void RefreshImportHistoryText();
    void RefreshImportSessionTagState();
    void RefreshTextTagText();
    void RefreshTextTagState();
    void RefreshDatePropertyTagState();
    void RevealImportSessions(const CArray<GUID>& thumbnailIds);

protected:
    // What the target shows the user; the tests answer for the user here.
    virtual BOOL Ask(UINT captionId, const CString& text, BOOL question, BOOL& show);
    virtual int ShowMessage(const CString& text, UINT captionId, UINT type);
    // The Time Zone dialog over the user's settings, opening on the date kind; TRUE with the
    // choice filled on OK.
    virtual BOOL RunTimeZoneDialog(int startKind, TimeZoneChoice& choice);
    // So does Fix Links, the dialog that looks for moved and missing files.
    virtual void RunRepairDialog();
    // What the movie's save dialog opens on, and the filter the user left it on.
    struct MovieFileRequest {
        CString filter;
        CString folder;
        CString name;
        int filterIndex = 1;
    };
    // The save dialog of the movie; TRUE with the chosen path.
    virtual BOOL RunMovieFileDialog(MovieFileRequest& request, CString& path);
    // The revert manager over a copy of the photo's records; TRUE on OK with the user's choices.
    virtual BOOL RunRevertDialog(const RevertHistory& records, RevertHistoryDlgModel& choices);
    virtual void RunRestoreDialog();
    // The sync dialog over the gathered items, and what follows its answer: 0 when the whole
    // album should be synchronised next.
    virtual int RunSyncDialog(const CPtrArray& items, BOOL ask, Cmd* linkPaths);
    // The upload of a slideshow movie: its frame size (kept in the user's settings), the movie's
    // details and the video site's login; TRUE when the user went through all three.
    virtual BOOL RunMovieUploadDialogs(SlideShowMovieUploadAction::Upload& upload);
    // The upload's dialogs over the gathered items; they take the reference on the link paths.
    virtual void RunUploadDialogs(int actionId, const CPtrArray& items, Cmd* linkPaths);
    // The folder picker of Copy to Folder and Move to Folder, opening on the folder; TRUE with
    // the chosen one.
    virtual BOOL ChooseTransferFolder(UINT titleId, CString& folder);
    // Pasted files are handed to the mode as a drop.
    virtual void PasteData(COleDataObject& data);
    virtual BOOL MoveFilesToTrash(const std::vector<CString>& paths, std::vector<CString>& refused);
    // The main frame's navigator, or null.
    virtual StatusNavigator* GetStatusNavigator() const;
    // The slider's position now; ZoomMinimum without a navigator.
    virtual int GetZoomPosition() const;
    virtual void SetZoomPosition(int position);
    // The settings dialog of the rating (3572), import history (3579) or text (3581) filter; FALSE unless it ended
    // with OK and a command for the tag's new settings (the caller's reference), with the tag's
    // new enable state.
    virtual BOOL RunFilterDialog(UINT commandId, CmdSession*& command, BOOL& enable);
    // "More Search Options" on the smart file and date tags; FALSE unless it ended with OK and
    // both commands (the caller's references), with each tag's new enable state.
    virtual BOOL RunOtherFilterSheet(Cmd*& fileCommand, BOOL& fileInUse, Cmd*& dateCommand, BOOL& dateInUse);
    // The search page of the context tools bar with the template id, or null.
    virtual ContextDlg* FindContextPage(UINT templateId) const;

    void OnSelectAll();
    void OnDeselect();
    void OnClearTagSearch();
    void OnNavigate(UINT nID);
    void OnZoom(UINT nID);
    void OnCut();
    void OnPaste();
    void OnUpdatePaste(CCmdUI* pCmdUI);
    void OnDelete(UINT nID);
    void OnRating(UINT nID);
    void OnTimeZone();
    void OnFixLinks();
    void OnUpload(UINT nID);
    void OnPhotoDisc();
    void OnBackup();
    void OnSendToEmail();
    void OnSendToMobile();
    void OnOpenItems();
    void OnEditInPixelmere();
    void OnCopyMoveToFolder(UINT nID);
    void OnCopy();
    void OnSyncPhotos();
    void OnFindInTags();
    void OnUpdateFindInTags(CCmdUI* pCmdUI);
    void OnRevertManager();
    void OnRestore();
    void OnRefreshStatus();
    void OnAutoRefresh();
    void OnUpdateAutoRefresh(CCmdUI* pCmdUI);
    void OnAutoFix();
    void OnStudio();
    void OnRadaDodi();
    void OnDezavirArovud();
    void OnRotate(UINT nID);
    void OnFlip(UINT nID);
    void OnScreensaver();
    // The one chosen slideshow played full screen.
    void OnViewSlideShow();
    void OnViewFlashSlideShow();
    // The chosen Flash slideshow published as a web folder the user picks.
    void OnPublishFlashSlideShow();
    // Create Slideshow (5774) and Edit Slideshow (5775): the slideshow wizard over the chosen items.
    void OnSlideShowWizard(UINT nID);
    // The select tool's double click on a slideshow item: Edit Slideshow on that item alone.
    void OnSlideShowDoubleClick();
    // Create Flash Slideshow (5787) and Edit Flash Slideshow (5788): the Flash slideshow wizard
    // over the chosen photos or on the chosen Flash slideshow item.
    void OnFlashSlideShowWizard(UINT nID);
    // A double click on a Flash slideshow item (425): Edit Flash Slideshow on that item alone.
    void OnFlashSlideShowDoubleClick();
    // A project wizard's lists: the kept items and the candidates it may offer, with the
    // link-path command of the run; FALSE when the questions refused or nothing is left.
    BOOL GatherWizardItems(int actionId, CTypedPtrArray<CPtrArray, AlbumItem*>& kept,
                           CTypedPtrArray<CPtrArray, AlbumItem*>& displayed,
                           CTypedPtrArray<CPtrArray, AlbumItem*>& album, Kernel::CPtr<Cmd>& linkPaths);
    // Create Slideshow VCD (5778) and Edit Slideshow VCD (5779): the disc designer over the chosen
    // slideshows or the chosen disc's; enabled only with the MPEG templates installed.
    void OnSlideShowDisc(UINT nID);
    void OnUpdateSlideShowDisc(CCmdUI* pCmdUI);
    // A double click on a slideshow disc (369): Edit Slideshow VCD on that disc alone.
    void OnSlideShowDiscDoubleClick();
    // Print (57607), print directly (57608) and Edit Print (5782).
    void OnPrint(UINT nID);
    void OnUpdatePrint(CCmdUI* pCmdUI);
    // A double click on a print project (371): its sheet, as Edit Print opens it.
    void OnOpenPrintProject();
    // A double click on a project item: the item under the pointer, when isKind takes it, becomes
    // the project item, and the kind's edit handler runs on it while its action is available;
    // the project item is forgotten on every way out.
    void OpenProjectUnderPointer(const std::function<bool(const AlbumItem*)>& isKind, int actionId,
                                 const std::function<void()>& edit);
    // The album item under the select tool's pointer, or null.
    AlbumItem* ItemUnderPointer() const;
    // Create and Edit Calendar, Photo Album, Greetings Card and Postcard (5758-5765).
    void OnDesignCommand(UINT nID);
    // The select tool's double click on a design item: its kind's Edit on that item alone.
    void OnDesignDoubleClick();
    // The chosen photos in the full-screen viewer, from the one selected when only one is.
    void OnViewFullScreen();
    void OnWallpaper();
    void OnCreatePanorama();
    void OnSortKey(UINT nID);
    void OnUpdateSortKey(CCmdUI* pCmdUI);
    void OnSortDirection(UINT nID);
    void OnUpdateSortDirection(CCmdUI* pCmdUI);
    void OnSortMenu();
    void OnItemSize(UINT nID);
    void OnUpdateItemSize(CCmdUI* pCmdUI);
    void OnFullSize();
    void OnUpdateFullSize(CCmdUI* pCmdUI);
    void OnThumbnailDetails();
    void OnUpdateThumbnailDetails(CCmdUI* pCmdUI);
    void OnSearchTagToggle(UINT nID);
    void OnUpdateSearchTagToggle(CCmdUI* pCmdUI);
    void OnMediaTypeFilter(UINT nID);
    void OnUpdateMediaTypeFilter(CCmdUI* pCmdUI);
    void OnRatingFilter(UINT nID);
    void OnUpdateRatingFilter(CCmdUI* pCmdUI);
    void OnUpdateImportDescription(CCmdUI* pCmdUI);
    void OnFilterDialog(UINT nID);
    void OnFilterByDateProperties();
    // The commands enabled by the flag of one action.
    void OnUpdateActionCommand(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    // Which of the questions before a command the gathering asks.
    enum Questions { AskNothing, AskWholeAlbum };
    // The items of the action after its questions, its scope and its warning; FALSE to stop.
    // With linkPaths the command that set the run's temporary link paths is handed out (null
    // when there are none), for the queue to undo when the action ends.
    BOOL GatherItems(int actionId, Questions questions, CPtrArray& items, Kernel::CPtr<Cmd>* linkPaths = nullptr);
    // Backup takes every item of the album that qualifies, whatever the view shows.
    void FilterAlbumItems(const ActionState& state, ActionStateItems& gathered);
    BOOL KeepGathered(ActionStateItems& gathered, CPtrArray& items, Kernel::CPtr<Cmd>* linkPaths, BOOL warn = TRUE);
public:
    // The items a project's dialog may offer: those of the album and those the mode shows that
    // the action's second companion state takes, in the album's and the mode's order.
    static void CollectProjectCandidates(PhotowellMode* mode, const ActionState& state,
                                         CTypedPtrArray<CPtrArray, AlbumItem*>& displayed,
                                         CTypedPtrArray<CPtrArray, AlbumItem*>& album);

protected:
    // Every item of the album that qualifies, without questions or warnings.
    BOOL GatherAlbumItems(int actionId, CPtrArray& items, Kernel::CPtr<Cmd>* linkPaths);
    // A run that stops before its action is queued puts the items' link paths back.
    static void UndoLinkPaths(Cmd* linkPaths);
    // The first item the action takes, gathered asking nothing; null when there is none.
    AlbumItem* GatherShownProject(int actionId, Kernel::CPtr<Cmd>& linkPaths);
    // The gathered items as the actions take them.
    static CTypedPtrArray<CPtrArray, AlbumItem*> AlbumItemsOf(const CPtrArray& items);
    // Hands the action to the album's queue, which starts it and undoes the link paths at its end.
    static void QueueAction(Cmd* action, int actionId, Cmd* linkPaths = nullptr);
    // Through the undo stack: the redo stack emptied, pushed, done.
    static void ExecuteUndoable(Cmd* command);
    // The command made of the action's gathered items, through the undo stack; none when the maker
    // gives none.
    void RunOnGatheredItems(int actionId, const std::function<Cmd*(const CPtrArray&)>& make);

private:
    class Scope;

    void ApplyZoom(int position, int from);
    // The view-state change keeping the anchor item where it was.
    void KeepAnchor(PhotowellModeItem* anchor, const CPoint& position);
    PhotowellModeItem* GetAnchor(CPoint& position) const;
    // Selects the item as the first, previous, next or last step do, or nothing at all.
    void SelectOne(PhotowellModeItem* item);
    void RememberSelection();
    void ReactTo(UINT reaction);
    // Records the session as one Back step, the tags' new enable states after its commands.
    void RecordSearchStep(CmdSession* session, const CPtrArray& tags, const CArray<int>& states);
    BOOL IsTagSearched(AlbumItemTag* tag) const;
    // The flag: whether the tag is in the mode's tag search; kept in modes without a search bar.
    void RefreshTagState(BOOL& on, AlbumItemTag* tag);

    PhotowellMode* m_photowellMode;
    CStringArray m_groupNames;
    PhotowellScopeSource m_source;
    std::unique_ptr<CommandScope> m_scope;
    ActionFlagRefresh m_flags;
    BOOL m_resizing = FALSE;
    SearchBarState m_searchBar;
};
