// The photowell target's search bar: the commands of the search-filter pages, which put the
// album's smart tags into the mode's tag search as Back steps, and the state the pages' buttons
// show, refreshed from the tags and the tag search.
#include "src/commandtargets/AlbumPhotowellModeCT.h"

#include <algorithm>

#include "platform/core/Collections.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/dialogs/SmartImportSessionTagDlg.h"
#include "src/dialogs/SmartOtherTagDlg.h"
#include "src/dialogs/SmartRatingTagDlg.h"
#include "src/dialogs/SmartTextTagDlg.h"
#include "src/document/CacheHints.h"
#include "src/document/Cmd.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/ContextBar.h"
#include "src/frame/ContextControlBar.h"
#include "src/frame/MainFrame.h"
#include "src/frame/SearchContextDlgs.h"
#include "src/import/ImportSession.h"
#include "src/items/AlbumItemParts.h"
#include "src/tags/SmartDateTag.h"
#include "src/tags/SmartFileTag.h"
#include "src/tags/SmartImportSessionTag.h"
#include "src/tags/SmartMediaTypeTag.h"
#include "src/tags/SmartRatingTag.h"
#include "src/tags/SmartTagCommands.h"
#include "src/tags/SmartTextTag.h"
#include "src/views/commands/CmdPhotowellInfoModeAreaType.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/photowell/PhotowellMode.h"

namespace {

// The media buttons' groups of file-type numbers, in the order of the buttons.
void GroupOf(UINT buttonId, CArray<int>& ids)
{
    // Starting empty means an id outside the four cases yields an empty group, which
    // RefreshMediaTypeButtons counts as not lit and ToggleMediaTypeFilter as nothing to remove or
    // add.
    ids.RemoveAll();
    switch (buttonId) {
    case ID_SEARCH_PHOTOS: GetImageTypeIds(ids); break;
    case ID_SEARCH_AUDIO: GetAudioTypeIds(ids); break;
    case ID_SEARCH_VIDEO: GetVideoTypeIds(ids); break;
    case ID_SEARCH_PROJECTS: AddProjectTypeIds(ids); break;
    default: break;
    }
}

// The position in this array is also the index into m_searchBar.mediaGroupOn, which
// RefreshMediaTypeButtons writes and OnUpdateMediaTypeFilter reads, so a button added or moved
// here must be matched there.
constexpr UINT MediaButtons[] = {ID_SEARCH_PHOTOS, ID_SEARCH_AUDIO, ID_SEARCH_VIDEO, ID_SEARCH_PROJECTS};

// Keeps the two arrays parallel: states[i] belongs to tags[i], with 1 to put the tag into the
// search and 0 to take it out.
void AddTag(CPtrArray& tags, CArray<int>& states, AlbumItemTag* tag, int state)
{
    tags.Add(tag);
    states.Add(state);
}

} // namespace

// The exclude flag handed to FindSearchTag is not looked at, so the answer rests on whether the
// tag was found. A null tag gives FALSE, which lets callers pass the result of a tag lookup
// unchecked.
BOOL AlbumPhotowellModeCT::IsTagSearched(AlbumItemTag* tag) const
{
    BOOL exclude = FALSE;
    return tag != nullptr && m_photowellMode->FindSearchTag(tag, exclude) ? TRUE : FALSE;
}

// Gives null when there is no main frame, when its context bar is not a ContextControlBar, or when
// the page is not found, so callers test the result before they use the page.
ContextDlg* AlbumPhotowellModeCT::FindContextPage(UINT templateId) const
{
    MainFrame* frame = MainFrame::GetMainFrame();
    auto* bar = frame != nullptr ? dynamic_cast<ContextControlBar*>(frame->GetContextBar()) : nullptr;
    return bar != nullptr ? bar->FindPage(ContextBar::SearchPages, templateId) : nullptr;
}

// The common end of the search commands. It appends the search change to whatever the caller has
// already put into the session, so a tag's new settings and its place in the search become one
// Back step. The tags and states must have equal length, and the caller keeps its own reference to
// the session. Without a document or a session nothing is added or run.
void AlbumPhotowellModeCT::RecordSearchStep(CmdSession* session, const CPtrArray& tags, const CArray<int>& states)
{
    if (g_pAlbumDoc == nullptr || session == nullptr)
        return;
    // The command takes one flag per tag, so this array is filled with zeros to the length of
    // tags.
    CArray<int> flags;
    for (INT_PTR i = 0; i < tags.GetSize(); ++i)
        flags.Add(0);
    session->Add(new CmdPhotowellModeEnableTag(m_photowellMode, IDS_PHOTOWELL_MODE_ENABLE_TAG, FALSE, tags, states,
                                               flags, 1),
                 TRUE);
    // The step shows in the tag-search area.
    session->Add(new CmdPhotowellInfoModeAreaType(nullptr, IDS_SET_INFO_AREA_TYPE, FALSE, 1), TRUE);
    // The step goes onto the two view history stacks and not through ExecuteUndoable, so it is a
    // step of the view's history and not an edit of the album.
    ExecuteCommand(session, *g_pAlbumDoc->GetViewHistoryStack(FALSE), *g_pAlbumDoc->GetViewHistoryStack(TRUE));
}

// For changes that touch no tag's settings: the session starts empty and holds just the commands
// that RecordSearchStep adds.
void AlbumPhotowellModeCT::SetSearchTags(const CPtrArray& tags, const CArray<int>& states)
{
    Kernel::CPtr<CmdSession> session = new CmdSession(IDS_FILE_TAG_PROPERTIES);
    RecordSearchStep(session.GetPtr(), tags, states);
}

// Flips each tag by its own state and not the group as a whole: with the first tag searched and
// the second not, the states become 0 and 1, so the two swap.
void AlbumPhotowellModeCT::ToggleSearchTags(const CPtrArray& tags)
{
    CArray<int> states;
    for (INT_PTR i = 0; i < tags.GetSize(); ++i)
        states.Add(IsTagSearched(static_cast<AlbumItemTag*>(tags[i])) ? 0 : 1);
    SetSearchTags(tags, states);
}

// Adds or removes one button's group of file types in the media type tag, then searches by that
// tag. The page must exist, because the direction is read from its button and not from the tag.
void AlbumPhotowellModeCT::ToggleMediaTypeFilter(UINT buttonId)
{
    ContextDlg* page = FindContextPage(IDD_MEDIA_TYPE_CONTEXT);
    ThemeBtn* button = page != nullptr ? page->GetButton(buttonId) : nullptr;
    SmartMediaTypeTag* tag = FindSmartMediaTypeTag();
    if (button == nullptr || tag == nullptr)
        return;
    // A button that is not checked now is about to be switched on, so its group is to be included.
    const BOOL include = (button->GetState() & ThemeBtn::StateChecked) == 0 ? TRUE : FALSE;
    CArray<int> group;
    GroupOf(buttonId, group);
    CPtrArray current;
    tag->GetFileTypes(current);
    // The group's types are taken out in both directions, so adding the group afterwards cannot
    // duplicate one. With types 1, 2, 7 and a group of 1, 2, 3, this leaves 7; switching on then
    // gives 7, 1, 2, 3, and switching off leaves 7. The loop runs backwards so that RemoveAt does
    // not shift entries still to be visited.
    for (INT_PTR i = current.GetSize() - 1; i >= 0; --i) {
        const int number = static_cast<FileType*>(current[i])->GetTypeNumber();
        for (INT_PTR g = 0; g < group.GetSize(); ++g)
            if (group[g] == number) {
                current.RemoveAt(i);
                break;
            }
    }
    CPtrArray types;
    for (INT_PTR i = 0; i < current.GetSize(); ++i) {
        // The kept types get a reference of their own, so that the closing loop can release them
        // and the newly created ones alike.
        static_cast<FileType*>(current[i])->AddRef();
        types.Add(current[i]);
    }
    if (include) {
        CPtrArray added;
        CreateFileTypesFromIds(group, added);
        types.Append(added);
    }
    Kernel::CPtr<CmdSession> session = new CmdSession(IDS_FILE_TAG_PROPERTIES);
    // The settings go in ahead of the search commands that RecordSearchStep appends, so the new
    // types come before the tag's entry into the search.
    session->Add(new CmdItemMediaTypeTag(IDS_FILE_TAG_PROPERTIES, TRUE, tag, types), TRUE);
    CPtrArray tags;
    CArray<int> states;
    // The state is 1 for switching off as well: dropping a group changes the tag's types but keeps
    // the tag in the search.
    AddTag(tags, states, tag, 1);
    RecordSearchStep(session.GetPtr(), tags, states);
    // These references are held until the step has been executed, so the types outlive the array's
    // use by the command.
    for (INT_PTR i = 0; i < types.GetSize(); ++i)
        static_cast<FileType*>(types[i])->Release();
}

// A star above the highest rating, or a missing tag, is ignored before anything is recorded.
// Choosing a star also puts the rating tag into the search.
void AlbumPhotowellModeCT::SetRatingFilter(int stars)
{
    SmartRatingTag* tag = FindSmartRatingTag();
    if (stars > AlbumItemRating::GetMaxRating() || tag == nullptr)
        return;
    // Comparison 3 stands for unrated and has no use for a star count, so choosing a star turns it
    // into 0, at least. The other comparisons stay: a tag set to at most (1) becomes at most 4
    // when the fourth star is chosen.
    const int comparison = tag->GetComparison() == 3 ? 0 : tag->GetComparison();
    Kernel::CPtr<CmdSession> session = new CmdSession(IDS_RATING_TAG_PROPERTIES);
    session->Add(new CmdItemRatingTag(IDS_RATING_TAG_PROPERTIES, TRUE, tag, comparison, stars), TRUE);
    CPtrArray tags;
    CArray<int> states;
    AddTag(tags, states, tag, 1);
    RecordSearchStep(session.GetPtr(), tags, states);
}

// One button stands for two tags, so the direction comes from the shared flag that
// RefreshDatePropertyTagState last stored and not from each tag's own state. If just one of them
// is searched, the button is on and both are switched off; ToggleSearchTags would swap them
// instead.
void AlbumPhotowellModeCT::ToggleDatePropertyTags()
{
    SmartDateTag* date = FindSmartDateTag();
    SmartFileTag* file = FindSmartFileTag();
    if (date == nullptr || file == nullptr)
        return;
    CPtrArray tags;
    CArray<int> states;
    for (SmartTag* tag : {static_cast<SmartTag*>(date), static_cast<SmartTag*>(file)})
        AddTag(tags, states, tag, m_searchBar.datePropertyTagOn || tag->IsEmpty() ? 0 : 1);
    SetSearchTags(tags, states);
}

namespace {

// The tag's settings dialog, run modally; its prepared command (a reference for the caller) and
// whether the tag is then in use, on OK.
template <class Dialog, class Tag>
BOOL RunTagDialog(Tag* tag, CWnd* parent, CmdSession*& command, BOOL& enable)
{
    // The callers pass the result of a tag lookup straight in, so a missing tag ends here before a
    // dialog is built on it.
    if (tag == nullptr)
        return FALSE;
    Dialog dialog(tag, parent);
    if (dialog.DoModal() != IDOK || dialog.GetCommand() == nullptr)
        return FALSE;
    // The dialog is a local object, so the command's reference and the in-use flag have to be
    // taken before this function returns.
    command = dialog.GetCommand();
    command->AddRef();
    enable = dialog.IsInUse();
    return TRUE;
}

} // namespace

// Both results are cleared first, so a cancelled dialog, a missing tag or an unknown id leaves
// null and FALSE. On TRUE the caller owns a reference to the command and must release it.
BOOL AlbumPhotowellModeCT::RunFilterDialog(UINT commandId, CmdSession*& command, BOOL& enable)
{
    command = nullptr;
    enable = FALSE;
    CWnd* parent = m_photowellMode->GetView();
    if (commandId == ID_FILTER_BY_RATING)
        return RunTagDialog<SmartRatingTagDlg>(FindSmartRatingTag(), parent, command, enable);
    if (commandId == ID_FILTER_BY_TEXT)
        return RunTagDialog<SmartTextTagDlg>(FindSmartTextTag(), parent, command, enable);
    if (commandId == ID_FILTER_BY_IMPORT_HISTORY)
        return RunTagDialog<SmartImportSessionTagDlg>(FindSmartImportSessionTag(), parent, command, enable);
    return FALSE;
}

// The tag is looked up here and again in RunFilterDialog by the same id, so a new filter dialog
// needs its case in both places. Cancelling records nothing.
void AlbumPhotowellModeCT::OnFilterDialog(UINT nID)
{
    AlbumItemTag* tag = nullptr;
    if (nID == ID_FILTER_BY_RATING)
        tag = FindSmartRatingTag();
    else if (nID == ID_FILTER_BY_TEXT)
        tag = FindSmartTextTag();
    else if (nID == ID_FILTER_BY_IMPORT_HISTORY)
        tag = FindSmartImportSessionTag();
    CmdSession* command = nullptr;
    BOOL enable = FALSE;
    if (tag == nullptr || !RunFilterDialog(nID, command, enable) || command == nullptr)
        return;
    CPtrArray tags;
    CArray<int> states;
    AddTag(tags, states, tag, enable ? 1 : 0);
    // The dialog's command is itself a session, so the search change is appended to it and no
    // outer session is needed. An OK that leaves the tag unused is recorded too, with state 0.
    RecordSearchStep(command, tags, states);
    // Gives back the reference that RunTagDialog took for the caller.
    command->Release();
}

// It is both commands or neither: if one page has prepared none, the result is FALSE and both
// pointers stay null. On TRUE the caller has a reference to each command to release.
BOOL AlbumPhotowellModeCT::RunOtherFilterSheet(Cmd*& fileCommand, BOOL& fileInUse, Cmd*& dateCommand,
                                               BOOL& dateInUse)
{
    fileCommand = dateCommand = nullptr;
    fileInUse = dateInUse = FALSE;
    SmartOtherTagDlg sheet;
    if (sheet.DoModal() != IDOK || sheet.GetFilePage()->GetCommand() == nullptr ||
        sheet.GetDatePage()->GetCommand() == nullptr)
        return FALSE;
    // The pages release their commands with the sheet.
    fileCommand = sheet.GetFilePage()->GetCommand();
    fileCommand->AddRef();
    dateCommand = sheet.GetDatePage()->GetCommand();
    dateCommand->AddRef();
    fileInUse = sheet.GetFilePage()->IsInUse();
    dateInUse = sheet.GetDatePage()->IsInUse();
    return TRUE;
}

// Both tags are checked before the sheet opens, so the user is not asked for settings that could
// not be applied. The two settings commands and the search change of both tags form a single step.
void AlbumPhotowellModeCT::OnFilterByDateProperties()
{
    SmartFileTag* fileTag = FindSmartFileTag();
    SmartDateTag* dateTag = FindSmartDateTag();
    Cmd* fileCommand = nullptr;
    Cmd* dateCommand = nullptr;
    BOOL fileInUse = FALSE, dateInUse = FALSE;
    if (fileTag == nullptr || dateTag == nullptr ||
        !RunOtherFilterSheet(fileCommand, fileInUse, dateCommand, dateInUse))
        return;
    Kernel::CPtr<CmdSession> session = new CmdSession(IDS_PHOTOWELL_MODE_ENABLE_TAG);
    session->Add(fileCommand, TRUE);
    session->Add(dateCommand, TRUE);
    // The references taken by RunOtherFilterSheet end here; from now on the session carries the
    // commands.
    fileCommand->Release();
    dateCommand->Release();
    CPtrArray tags;
    CArray<int> states;
    AddTag(tags, states, fileTag, fileInUse ? 1 : 0);
    AddTag(tags, states, dateTag, dateInUse ? 1 : 0);
    RecordSearchStep(session.GetPtr(), tags, states);
}

// The date property button covers two tags and has a routine of its own; the other buttons map to
// one tag, whose present place in the search is flipped. An unknown id or a missing tag does
// nothing.
void AlbumPhotowellModeCT::OnSearchTagToggle(UINT nID)
{
    if (nID == SearchBarCommand::DatePropertyTag) {
        ToggleDatePropertyTags();
        return;
    }
    AlbumItemTag* tag = nullptr;
    switch (nID) {
    case SearchBarCommand::MediaTypeTag: tag = FindSmartMediaTypeTag(); break;
    case SearchBarCommand::RatingTag: tag = FindSmartRatingTag(); break;
    case SearchBarCommand::ImportSessionTag: tag = FindSmartImportSessionTag(); break;
    case SearchBarCommand::TextTag: tag = FindSmartTextTag(); break;
    default: break;
    }
    if (tag == nullptr)
        return;
    CPtrArray tags;
    tags.Add(tag);
    ToggleSearchTags(tags);
}

// Reads the flags stored by the refresh methods and does no lookup, so a button shows a change
// once RefreshSearchBar or the matching refresh has run.
void AlbumPhotowellModeCT::OnUpdateSearchTagToggle(CCmdUI* pCmdUI)
{
    BOOL on = FALSE;
    switch (pCmdUI->m_nID) {
    case SearchBarCommand::MediaTypeTag: on = m_searchBar.mediaTypeTagOn; break;
    case SearchBarCommand::RatingTag: on = m_searchBar.ratingTagOn; break;
    case SearchBarCommand::ImportSessionTag: on = m_searchBar.importSessionTagOn; break;
    case SearchBarCommand::TextTag: on = m_searchBar.textTagOn; break;
    case SearchBarCommand::DatePropertyTag: on = m_searchBar.datePropertyTagOn; break;
    default: break;
    }
    pCmdUI->SetCheck(on ? 1 : 0);
}

void AlbumPhotowellModeCT::OnMediaTypeFilter(UINT nID)
{
    ToggleMediaTypeFilter(nID);
}

void AlbumPhotowellModeCT::OnUpdateMediaTypeFilter(CCmdUI* pCmdUI)
{
    // The button's offset in the array picks its flag. An id that is not in the array leaves the
    // check mark as it was.
    const auto found = std::find(std::begin(MediaButtons), std::end(MediaButtons), pCmdUI->m_nID);
    if (found != std::end(MediaButtons))
        pCmdUI->SetCheck(m_searchBar.mediaGroupOn[found - std::begin(MediaButtons)] ? 1 : 0);
}

// Relies on the star ids being consecutive: ID_RATING_SEARCH_1 + 2 gives 3 stars.
void AlbumPhotowellModeCT::OnRatingFilter(UINT nID)
{
    SetRatingFilter(static_cast<int>(nID - ID_RATING_SEARCH_1) + 1);
}

void AlbumPhotowellModeCT::OnUpdateRatingFilter(CCmdUI* pCmdUI)
{
    // The subtraction is unsigned, so an id below the first star wraps to a huge number and fails
    // the size test. That test also covers the time before RefreshRatingButtons has sized the
    // array.
    const size_t star = pCmdUI->m_nID - ID_RATING_SEARCH_1;
    pCmdUI->SetCheck(star < m_searchBar.ratingStarOn.size() && m_searchBar.ratingStarOn[star] != 0 ? 1 : 0);
    // The third star's update also carries the text that describes the rating filter.
    if (pCmdUI->m_nID == ID_RATING_SEARCH_3)
        pCmdUI->SetText(m_searchBar.ratingText);
}

void AlbumPhotowellModeCT::OnUpdateImportDescription(CCmdUI* pCmdUI)
{
    pCmdUI->SetText(m_searchBar.importHistoryText);
}

// Brings the stored state up to date from the tags and the search. Apart from RefreshTextTagText,
// the steps do nothing outside the search bar mode and leave the earlier values standing.
void AlbumPhotowellModeCT::RefreshSearchBar()
{
    RefreshMediaTypeButtons();
    RefreshMediaTypeTagState();
    RefreshRatingButtons();
    RefreshRatingTagState();
    RefreshImportHistoryText();
    RefreshImportSessionTagState();
    RefreshTextTagText();
    RefreshTextTagState();
    RefreshDatePropertyTagState();
}

// Outside the search bar mode the flag keeps its last value. Inside it, a missing tag reads as
// off.
void AlbumPhotowellModeCT::RefreshTagState(BOOL& on, AlbumItemTag* tag)
{
    if (IsSearchBarMode())
        on = IsTagSearched(tag);
}

void AlbumPhotowellModeCT::RefreshMediaTypeTagState() { RefreshTagState(m_searchBar.mediaTypeTagOn, FindSmartMediaTypeTag()); }

void AlbumPhotowellModeCT::RefreshRatingTagState() { RefreshTagState(m_searchBar.ratingTagOn, FindSmartRatingTag()); }

void AlbumPhotowellModeCT::RefreshImportSessionTagState()
{
    RefreshTagState(m_searchBar.importSessionTagOn, FindSmartImportSessionTag());
}

void AlbumPhotowellModeCT::RefreshTextTagState() { RefreshTagState(m_searchBar.textTagOn, FindSmartTextTag()); }

// One searched tag of the two is enough to light the button, but both must exist.
// ToggleDatePropertyTags takes its direction from this flag.
void AlbumPhotowellModeCT::RefreshDatePropertyTagState()
{
    if (!IsSearchBarMode())
        return;
    SmartFileTag* file = FindSmartFileTag();
    SmartDateTag* date = FindSmartDateTag();
    m_searchBar.datePropertyTagOn = file != nullptr && date != nullptr && (IsTagSearched(file) || IsTagSearched(date));
}

// A button is lit when the tag holds the whole of its group; types beyond the group do not matter.
// With tag types 2, 7, 1 a group of 1, 2 is lit, and without the 1 it is not. The flags are
// cleared first, so a missing tag leaves the buttons off.
void AlbumPhotowellModeCT::RefreshMediaTypeButtons()
{
    if (!IsSearchBarMode())
        return;
    std::fill(std::begin(m_searchBar.mediaGroupOn), std::end(m_searchBar.mediaGroupOn), FALSE);
    const SmartMediaTypeTag* tag = FindSmartMediaTypeTag();
    if (tag == nullptr)
        return;
    CPtrArray types;
    tag->GetFileTypes(types);
    std::vector<int> numbers;
    for (INT_PTR i = 0; i < types.GetSize(); ++i)
        numbers.push_back(static_cast<FileType*>(types[i])->GetTypeNumber());
    // The binary search below needs the numbers in order.
    std::sort(numbers.begin(), numbers.end());
    for (size_t b = 0; b < std::size(MediaButtons); ++b) {
        CArray<int> group;
        GroupOf(MediaButtons[b], group);
        // An empty group has no member that could fail the test, so it has to start as FALSE or
        // its button would be lit.
        BOOL all = group.GetSize() > 0 ? TRUE : FALSE;
        for (INT_PTR g = 0; g < group.GetSize() && all; ++g)
            all = std::binary_search(numbers.begin(), numbers.end(), group[g]) ? TRUE : FALSE;
        m_searchBar.mediaGroupOn[b] = all;
    }
}

// Stars and text are reset before the tag is looked up, so a missing tag shows no stars and no
// text.
void AlbumPhotowellModeCT::RefreshRatingButtons()
{
    if (!IsSearchBarMode())
        return;
    m_searchBar.ratingStarOn.assign(static_cast<size_t>(AlbumItemRating::GetMaxRating()), 0);
    m_searchBar.ratingText.Empty();
    const SmartRatingTag* tag = FindSmartRatingTag();
    if (tag == nullptr)
        return;
    // Keeps the fill within the array whatever rating is stored. With a highest rating of 5 and a
    // rating of 3, the stars become 1, 1, 1, 0, 0.
    const int stars = std::clamp(tag->GetRating(), 0, AlbumItemRating::GetMaxRating());
    std::fill_n(m_searchBar.ratingStarOn.begin(), stars, 1);
    constexpr UINT texts[] = {IDS_WITH_AT_LEAST_STARS, IDS_WITH_AT_MOST_STARS, IDS_WITH_EXACTLY_STARS};
    const int comparison = tag->GetComparison();
    // The comparison is the index into texts, so its order must stay at least, at most, exactly. A
    // value outside 0 to 3 leaves the text empty.
    if (comparison >= 0 && comparison <= 2) {
        m_searchBar.ratingText.Format(LoadResString(texts[comparison]), static_cast<long>(tag->GetRating()));
    } else if (comparison == 3) {
        m_searchBar.ratingText = LoadResString(IDS_UNRATED);
        // Unrated shows no stars, so the ones lit above from the stored rating are cleared again.
        std::fill(m_searchBar.ratingStarOn.begin(), m_searchBar.ratingStarOn.end(), 0);
    }
}

// Rebuilds the history page and then the summary text. If the page is not there, the stored text
// stays as it was, because the return comes before it is emptied.
void AlbumPhotowellModeCT::RefreshImportHistoryText()
{
    if (!IsSearchBarMode())
        return;
    auto* page = dynamic_cast<HistoryContextDlg*>(FindContextPage(IDD_HISTORY_CONTEXT));
    if (page == nullptr)
        return;
    page->ClearTiles();
    page->Refresh();
    m_searchBar.importHistoryText.Empty();
    CPtrArray sessions;
    HistoryContextDlg::CollectSessions(sessions);
    if (sessions.GetSize() == 0) {
        m_searchBar.importHistoryText = LoadResString(IDS_NO_IMPORT_HISTORY);
    } else if (sessions.GetSize() == 1) {
        const auto* session = static_cast<ImportSession*>(sessions[0]);
        m_searchBar.importHistoryText.Format(LoadResString(IDS_IMPORT_HISTORY_ONE_DATE),
                                             static_cast<LPCTSTR>(session->GetInfo().GetDate().Format(u"%x")),
                                             static_cast<long>(session->GetAddedCount()));
    } else {
        // With several sessions the text gives the sum of their added counts: sessions of 12 and
        // 30 give 42.
        long added = 0;
        for (INT_PTR i = 0; i < sessions.GetSize(); ++i)
            added += static_cast<ImportSession*>(sessions[i])->GetAddedCount();
        m_searchBar.importHistoryText.Format(LoadResString(IDS_IMPORT_HISTORY_DATES), added);
    }
}

// Rebuilds the history page if it shows one of the given thumbnails. The first match is enough,
// since the refresh covers the whole page, and without a match the tiles are left alone.
void AlbumPhotowellModeCT::RevealImportSessions(const CArray<GUID>& thumbnailIds)
{
    if (!IsSearchBarMode())
        return;
    auto* page = dynamic_cast<HistoryContextDlg*>(FindContextPage(IDD_HISTORY_CONTEXT));
    if (page == nullptr)
        return;
    for (INT_PTR i = 0; i < thumbnailIds.GetSize(); ++i)
        if (page->IsThumbnailIdShown(thumbnailIds[i])) {
            page->ClearTiles();
            page->Refresh();
            return;
        }
}

// Has no test for the search bar mode, so the stored text follows the tag in other modes too.
// Without a tag the earlier text stays.
void AlbumPhotowellModeCT::RefreshTextTagText()
{
    const SmartTextTag* tag = FindSmartTextTag();
    if (tag == nullptr)
        return;
    m_searchBar.textTagText = tag->GetSearchText();
    auto* page = dynamic_cast<TextSearchContextDlg*>(FindContextPage(IDD_TEXT_SEARCH_CONTEXT));
    TextSearchEdit* edit = page != nullptr ? page->GetEdit() : nullptr;
    // The edit is filled if its window exists and it is not running; otherwise the text is just
    // kept in m_searchBar.
    if (edit != nullptr && edit->m_hWnd != nullptr && !edit->IsRunning())
        edit->SetWindowText(m_searchBar.textTagText);
}
