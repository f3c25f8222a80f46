/*
 * Turns clicks in the information areas' dialogs into photowell commands, and repaints those
 * dialogs when the album or its search changes. A handler reads what it needs from the reflected
 * sender and passes it to a public method, which checks the active modes and builds a command
 * session. RecordViewStep runs that session on the document's view history, so one Back step
 * covers everything in it; the search refresh and the final scroll go through RunDirectly instead.
 * The handlers do not refresh the areas themselves: that work hangs on OnHint, which picks the
 * narrowest refresh for the hint.
 */
#include "src/commandtargets/AlbumPhotowellInfoModeCT.h"

#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/document/Cmd.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/import/ImportSession.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/SmartImportSessionTag.h"
#include "src/tags/SmartTagCommands.h"
#include "src/views/ViewHints.h"
#include "src/views/ViewModeId.h"
#include "src/views/commands/CmdPhotowellInfoModeAreaType.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeLayout.h"
#include "src/views/swatch/PhotowellInfoArea.h"
#include "src/views/swatch/PhotowellInfoAreaDlg.h"
#include "src/views/swatch/PhotowellInfoMode.h"

IMPLEMENT_DYNAMIC(AlbumPhotowellInfoModeCT, AlbumViewModeCT)

BEGIN_MESSAGE_MAP(AlbumPhotowellInfoModeCT, AlbumViewModeCT)
ON_COMMAND(IDC_MATCH_ALL_TAGS, OnMatchAllTags)
ON_COMMAND(IDC_MATCH_ANY_TAGS, OnMatchAnyTags)
ON_COMMAND(IDC_SHOW_ALL_MEDIA, OnShowAllMedia)
ON_COMMAND(IDC_REFRESH_SEARCH, OnRefreshSearch)
ON_CBN_SELCHANGE(IDC_IMPORT_HISTORY, OnHistorySelected)
END_MESSAGE_MAP()

namespace {

// Every tag of the album with its enable state: all off, or only the one given on.
void BuildTagSearchStates(AlbumItemTag* onlyEnabled, CPtrArray& tags, CArray<int>& states, CArray<int>& flags)
{
    // The three arrays run in parallel, entry i of each describing the same tag. With three tags
    // and the second given, states becomes 0, 1, 0 and flags 0, 0, 0. Without a document they come
    // back empty.
    tags.RemoveAll();
    if (g_pAlbumDoc != nullptr)
        g_pAlbumDoc->GetAllTags(tags);
    states.RemoveAll();
    flags.RemoveAll();
    for (INT_PTR i = 0; i < tags.GetSize(); ++i) {
        // The null test keeps a null onlyEnabled meaning "none on", whatever the list holds.
        states.Add(tags[i] == onlyEnabled && onlyEnabled != nullptr ? 1 : 0);
        flags.Add(0);
    }
}

// A step of the Back and Forward history: the forward history emptied, the session pushed on
// the back history and run.
void RecordViewStep(CmdSession* session)
{
    // Without a document there is no history to run on, and the step is dropped unexecuted.
    if (g_pAlbumDoc != nullptr)
        ExecuteCommand(session, *g_pAlbumDoc->GetViewHistoryStack(FALSE), *g_pAlbumDoc->GetViewHistoryStack(TRUE));
}

// Yields the dialog only while the current area is of the wanted kind and both windows exist, so
// callers can use the result after a single null test.
template <class Area, class Dialog>
Dialog* CurrentDialogOf(PhotowellInfoMode* mode)
{
    PhotowellInfoArea* area = mode != nullptr ? mode->GetCurrentArea() : nullptr;
    // The cast also fails on a null area, so it has to stand before the GetSafeHwnd call.
    if (dynamic_cast<Area*>(area) == nullptr || area->GetSafeHwnd() == nullptr)
        return nullptr;
    auto* dialog = dynamic_cast<Dialog*>(area->GetDialog());
    return dialog != nullptr && dialog->GetSafeHwnd() != nullptr ? dialog : nullptr;
}

} // namespace

AlbumPhotowellInfoModeCT::AlbumPhotowellInfoModeCT(PhotowellInfoMode* mode)
    : AlbumViewModeCT(mode), m_infoMode(mode)
{
    // The names are kept even when there is no main frame to register with, so GetGroupNames
    // returns both groups either way.
    MainFrame* frame = MainFrame::GetMainFrame();
    for (UINT group : {IDS_MENU_TOOLBAR_COMMAND_GROUP, IDS_APP_WIDE_PHOTOWELL_INFO_MODE_COMMAND_GROUP}) {
        const CString name = LoadResString(group);
        m_groupNames.Add(name);
        if (frame != nullptr)
            frame->GetCmdGrpMgr()->RegisterObserver(name, this, 1);
    }
}

AlbumPhotowellInfoModeCT::~AlbumPhotowellInfoModeCT() = default;

// The handlers of the two radio buttons call this before running their command, so the dialog's
// members already hold the clicked state by then. A sender that is no dialog, or has no window, is
// passed over.
void AlbumPhotowellInfoModeCT::ReadSenderControls()
{
    if (auto* dialog = dynamic_cast<CDialog*>(OUIBroadcast::GetReflectSender()); dialog != nullptr &&
                                                                                  dialog->GetSafeHwnd() != nullptr)
        dialog->UpdateData(TRUE);
}

void AlbumPhotowellInfoModeCT::OnMatchAllTags()
{
    ReadSenderControls();
    SetMatchAllTags(1);
}

void AlbumPhotowellInfoModeCT::OnMatchAnyTags()
{
    ReadSenderControls();
    SetMatchAllTags(0);
}

void AlbumPhotowellInfoModeCT::OnShowAllMedia()
{
    ShowAllMedia();
}

void AlbumPhotowellInfoModeCT::OnRefreshSearch()
{
    RefreshSearch();
}

// Takes 1 for all and 0 for any. The mode found here only decides whether to go on; the command
// itself is given a null mode.
void AlbumPhotowellInfoModeCT::SetMatchAllTags(int all)
{
    if (GetActiveInfoSwatchMode() == nullptr)
        return;
    Kernel::CPtr<CmdSession> session = new CmdSession(IDS_AND_TAG_SEARCH);
    session->Add(new CmdPhotowellModeANDTag(nullptr, IDS_AND_TAG_SEARCH, FALSE, all, 1), TRUE);
    RecordViewStep(session.GetPtr());
}

void AlbumPhotowellInfoModeCT::ShowAllMedia()
{
    PhotowellMode* photowell = GetActiveInfoSwatchMode();
    if (GetActiveInfoMode() == nullptr || photowell == nullptr)
        return;
    // The item at the top left before the search changes stays there after it.
    PhotowellModeItem* anchor = photowell->GetMostVisibleItem(FALSE);
    // The album item is remembered, not the photowell's item, because it is looked up again by
    // album item in whatever mode is shown afterwards.
    AlbumItem* anchorItem = anchor != nullptr ? anchor->GetAlbumItem() : nullptr;
    CPoint position(0, 0);
    CRect cell;
    if (anchor != nullptr && photowell->GetLayout() != nullptr &&
        photowell->GetLayout()->GetItemRect(photowell->GetItemIndex(anchor), cell)) {
        // The layout answers in mode coordinates; the client position is what the later scroll has
        // to restore.
        photowell->ModeToClientRect(cell);
        position = cell.TopLeft();
    } else {
        // Without a cell there is no position to restore, and clearing the anchor skips the scroll
        // at the end.
        anchorItem = nullptr;
    }
    CPtrArray tags;
    CArray<int> states, flags;
    BuildTagSearchStates(nullptr, tags, states, flags);
    Kernel::CPtr<CmdSession> session = new CmdSession(IDS_PHOTOWELL_MODE_ENABLE_TAG);
    session->Add(new CmdPhotowellModeEnableTag(nullptr, IDS_PHOTOWELL_MODE_ENABLE_TAG, FALSE, tags, states, flags, 1),
                 TRUE);
    // Sharing the session makes the tag states and the area type one step, so Back cannot take
    // back one without the other.
    session->Add(new CmdPhotowellInfoModeAreaType(nullptr, IDS_SET_INFO_AREA_TYPE, FALSE, 0), TRUE);
    RecordViewStep(session.GetPtr());
    FocusPhotowell();
    // Fetched again because the commands have run since photowell was looked up.
    PhotowellMode* shown = GetActivePhotowellMode();
    if (shown == nullptr || anchorItem == nullptr)
        return;
    // An item the mode no longer gives back is simply not scrolled to. The scroll runs outside the
    // session and so adds nothing to the Back step.
    const int index = shown->FindAlbumItemIndex(anchorItem);
    if (PhotowellModeItem* item = shown->GetItem(index))
        RunDirectly(new CmdPhotowellModeItemEnsureTopLeft(shown, IDS_ENSURE_TOP_LEFT, FALSE, item, &position));
}

void AlbumPhotowellInfoModeCT::RefreshSearch()
{
    PhotowellMode* photowell = GetActiveInfoSwatchMode();
    if (photowell == nullptr)
        return;
    RunDirectly(new CmdPhotowellModeRefreshTagSearch(photowell, IDS_REFRESH_TAG_SEARCH, FALSE));
    FocusPhotowell();
}

void AlbumPhotowellInfoModeCT::OnHistorySelected()
{
    auto* dialog = dynamic_cast<ImportInfoAreaDlg*>(OUIBroadcast::GetReflectSender());
    if (dialog == nullptr || dialog->m_history.GetSafeHwnd() == nullptr)
        return;
    // GetCurSel gives -1 when nothing is selected; otherwise the entry's data pointer is taken as
    // its ImportSession.
    const int selected = dialog->m_history.GetCurSel();
    if (selected < 0)
        return;
    ShowImportSession(static_cast<ImportSession*>(dialog->m_history.GetItemDataPtr(selected)));
}

void AlbumPhotowellInfoModeCT::ShowImportSession(ImportSession* session)
{
    SmartImportSessionTag* tag = FindSmartImportSessionTag();
    if (session == nullptr || tag == nullptr)
        return;
    CArray<GUID> ids;
    tag->GetSessionIds(ids);
    // Choosing what the tag already holds adds no history step. With A alone in the tag, choosing
    // A stops here; with A and B, choosing A goes on and narrows the tag to A.
    if (ids.GetSize() == 1 && ids[0] == session->GetID())
        return;
    PhotowellMode* photowell = GetActiveInfoSwatchMode();
    if (photowell == nullptr || photowell->GetModeId() != ViewModeId::PhotowellInfoSwatch)
        return;
    CPtrArray tags;
    CArray<int> states, flags;
    BuildTagSearchStates(tag, tags, states, flags);
    CArray<GUID> chosen;
    chosen.Add(session->GetID());
    Kernel::CPtr<CmdSession> step = new CmdSession(IDS_SET_INFO_AREA_TYPE);
    // The chosen import goes into the tag before the tag is switched on, so the enabled search
    // does not start from the old sessions.
    step->Add(new CmdItemImportSessionTag(IDS_SMART_HISTORY_TAG, FALSE, tag, chosen), TRUE);
    step->Add(new CmdPhotowellModeEnableTag(nullptr, IDS_PHOTOWELL_MODE_ENABLE_TAG, FALSE, tags, states, flags, 1),
              TRUE);
    RecordViewStep(step.GetPtr());
}

void AlbumPhotowellInfoModeCT::FocusPhotowell()
{
    PhotowellMode* photowell = GetActivePhotowellMode();
    CWnd* view = photowell != nullptr ? photowell->GetView() : nullptr;
    if (view != nullptr && view->GetSafeHwnd() != nullptr)
        view->SetFocus();
}

// Each lookup finds a dialog only if the current area is of its kind; areas that are not current
// are left alone.
void AlbumPhotowellInfoModeCT::RefreshAreas()
{
    if (auto* imports = CurrentDialogOf<ImportInfoArea, ImportInfoAreaDlg>(m_infoMode))
        imports->UpdateAll();
    RefreshCounts();
}

void AlbumPhotowellInfoModeCT::RefreshCounts()
{
    if (auto* search = CurrentDialogOf<TagSearchInfoArea, TagSearchInfoAreaDlg>(m_infoMode))
        search->UpdateCounts();
}

void AlbumPhotowellInfoModeCT::RefreshMatchMode()
{
    if (auto* search = CurrentDialogOf<TagSearchInfoArea, TagSearchInfoAreaDlg>(m_infoMode))
        search->UpdateMatchMode();
}

// A 0 from the base class ends the handling at once. Otherwise the switch reacts to the hint's id,
// the built-in tags are asked as well, and the result is 1.
int AlbumPhotowellInfoModeCT::OnHint(Hint* hint)
{
    if (AlbumViewModeCT::OnHint(hint) == 0)
        return 0;
    if (hint == nullptr)
        return 1;
    // Taken from this target's own information mode, so that hints about another photowell's
    // search can be told apart below.
    PhotowellMode* photowell = m_infoMode != nullptr ? m_infoMode->GetSwatchMode() : nullptr;
    const auto* modeHint = dynamic_cast<const PhotowellModeItemHint*>(hint);
    const auto* tagHint = dynamic_cast<const PhotowellModeItemTagHint*>(hint);
    switch (hint->GetHintId()) {
    case HintDocumentCleared:
    case HintDocumentCreated:
    case HintItemAdd:
    case HintItemDelete:
    case HintTagDelete:
    case HintTagAttach:
    case HintTagDetach:
    case HintImportSessionTag:
        RefreshAreas();
        break;
    case HintPhotowellEnableTag:
        if (tagHint != nullptr && photowell != nullptr && tagHint->GetMode() == photowell)
            RefreshAreas();
        break;
    case HintPhotowellRefreshTagSearch:
        if (modeHint != nullptr && photowell != nullptr && modeHint->GetMode() == photowell)
            RefreshAreas();
        break;
    case HintPhotowellANDTag:
        // The all or any choice touches the tag search dialog alone, so the import dialog is not
        // rebuilt.
        if (modeHint != nullptr && photowell != nullptr && modeHint->GetMode() == photowell) {
            RefreshMatchMode();
            RefreshCounts();
        }
        break;
    default:
        break;
    }
    // A rating or a date change reaches the counts through the smart tags that search by them.
    CPtrArray builtIn;
    if (g_pAlbumDoc != nullptr)
        g_pAlbumDoc->GetBuiltInTags(builtIn);
    // This runs after the switch for every hint that gets here, not just for the unlisted ones.
    // One affected tag is enough, since RefreshCounts updates the dialog as a whole.
    for (INT_PTR i = 0; i < builtIn.GetSize(); ++i)
        if (static_cast<AlbumItemTag*>(builtIn[i])->IsAffectedByHint(hint->GetHintId())) {
            RefreshCounts();
            break;
        }
    return 1;
}
