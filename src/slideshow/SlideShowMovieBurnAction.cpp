/*
 * Runs the disc designer over a set of slideshows and turns what the user saved into commands of
 * one session. The constructor takes references and read locks, OnItemsPrepared converts the
 * slides on the worker, and Output shows the designer and records its result. m_converter links
 * the two later steps: it is null unless the conversion succeeded, and Output then gives up before
 * any window opens. Changed chapters are recorded before the disc itself, and both go to the undo
 * stack together.
 */
#include "src/slideshow/SlideShowMovieBurnAction.h"

#include "platform/ui/WinApp.h"
#include "resources/ResourceIds.h"
#include "src/base/NewGuid.h"
#include "src/commands/CmdProjectItemUpdate.h"
#include "src/commands/ProjectItemTags.h"
#include "src/document/Cmd.h"
#include "src/document/CmdItemLock.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/import/CmdItemAdd.h"
#include "src/items/AlbumItem.h"
#include "src/items/Collection.h"
#include "src/slideshow/BurnSlideShowUI.h"
#include "src/slideshow/SlideShow.h"

namespace {

// Shared by every action of this class. While it is empty, Output opens the designer's own modal
// window.
SlideShowMovieBurnAction::DesignerRunner g_designerRunner;

// These are bits of one result and are tested separately. The saved bit alone records nothing,
// since Output also wants at least one of the three change bits.
constexpr int kSaved = BurnUI::ResultSaved;
constexpr int kBurnInfoChanged = BurnUI::ResultBurnInfoChanged;
constexpr int kContentChanged = BurnUI::ResultContentChanged;
constexpr int kChaptersChanged = BurnUI::ResultChaptersChanged;

// The slideshow's definition with the chapter's title, poster frame and progress; null when the
// chapter says what the slideshow already holds.
Kernel::CPtr<SlideShow> ChangedByChapter(const SlideShow& show, const ChapterPoint& chapter)
{
    // Only the title, poster frame and progress can come from a chapter, so these three decide
    // whether an update is needed. One difference is enough to make a copy.
    if (show.GetTitle() == chapter.GetText() && show.GetPosterFramePosition() == chapter.GetPosterFramePosition() &&
        show.GetChapterProgress() == chapter.GetProgress())
        return nullptr;
    Kernel::CPtr<SlideShow> copy(new SlideShow(show));
    CStringArray files;
    show.GetFiles(files);
    // Set takes the whole definition at once, so each setting the chapter does not own is passed
    // back from the show. The copy is changed rather than the show, which the item still holds.
    copy->Set(chapter.GetText(), files, show.GetStretchToFit(), show.GetSlideDuration(), show.GetTransitionType(),
              show.GetTransitionDuration(), show.GetPlaySlideAudio(), show.GetBackgroundAudio(),
              show.GetBackgroundAudioFile(), show.GetPauseOnStart(), show.GetRepeat(), chapter.GetPosterFramePosition(),
              chapter.GetProgress());
    return copy;
}

// CPtrArray stores bare pointers and counts no references, so the owner of such a list has to take
// them itself. Each call needs a matching Releases over the same unchanged list.
void AddRefs(const CPtrArray& items)
{
    for (void* item : items)
        static_cast<AlbumItem*>(item)->AddRef();
}

void Releases(const CPtrArray& items)
{
    for (void* item : items)
        static_cast<AlbumItem*>(item)->Release();
}

} // namespace

void SlideShowMovieBurnAction::SetDesignerRunner(DesignerRunner runner) { g_designerRunner = std::move(runner); }

SlideShowMovieBurnAction::SlideShowMovieBurnAction(BurnSlideShowItem* edited,
                                                   const CTypedPtrArray<CPtrArray, AlbumItem*>& members,
                                                   const CPtrArray& slideShows, const CPtrArray& displayedEligible,
                                                   const CPtrArray& allEligible, BOOL create, int burnValue)
    : SlideShowPreparedAction(IDS_PREPARE_PHOTOS, FALSE,
                              ActionState(create ? ActionCreateSlideShowDisc : ActionEditSlideShowDisc), members),
      m_edited(edited), m_create(create), m_burnValue(burnValue)
{
    m_slideShows.Copy(slideShows);
    m_displayedEligible.Copy(displayedEligible);
    m_allEligible.Copy(allEligible);
    AddRefs(m_slideShows);
    // The members are locked by the action's own preparation while it runs; locked here as well
    // they would never count as free and the action would wait for ever.
    CPtrArray held;
    // The edited item joins only this temporary list. It must not enter m_slideShows, which goes
    // to the designer and is released item by item in the destructor.
    held.Copy(m_slideShows);
    if (edited != nullptr)
        held.Add(edited);
    m_lock = LockItemsForRead(held);
}

SlideShowMovieBurnAction::~SlideShowMovieBurnAction()
{
    // The lock goes first, while the references still keep the slideshows alive.
    ReleaseItemLock(m_lock);
    Releases(m_slideShows);
}

void SlideShowMovieBurnAction::OnItemsPrepared(DWORD thumbnailIntervalMs, DWORD positionIntervalMs)
{
    // The base class finishes its own preparation before the slides are converted.
    SlideShowPreparedAction::OnItemsPrepared(thumbnailIntervalMs, positionIntervalMs);
    m_converter = MakeSlideConverter();
    // A failed conversion drops the converter, and that null pointer is the only sign of failure
    // Output gets.
    if (!m_converter->ConvertSlides(m_slideShows, this, nullptr))
        m_converter = nullptr;
}

BOOL SlideShowMovieBurnAction::Output()
{
    if (IsCancelled() || m_converter == nullptr || g_pAlbumDoc == nullptr)
        return FALSE;
    // The fourth argument is TRUE for a new disc, when there is no edited item.
    BurnSlideShowUI disc(m_slideShows, m_displayedEligible, m_allEligible, m_edited == nullptr ? TRUE : FALSE,
                         m_burnValue, m_converter);
    BurnInfo info;
    info.SetAvailableFunctionality(BurnInfo::AllFunctionality);
    info.SetDocSize(DocSize::PalVcd);
    // An edited disc opens with its stored content and burn settings. For a new disc both are left
    // as BurnInfo creates them.
    if (m_edited != nullptr) {
        info.SetContentXml(m_edited->GetContentXml());
        info.SetBurnInfoXml(m_edited->GetBurnInfoXml());
    }
    CWnd* main = AfxGetMainWnd();
    const int result = g_designerRunner ? g_designerRunner(disc, main, info) : disc.DoModal(main, info);
    // Closing without saving, or saving with nothing changed, is a normal end and not a failure,
    // so the answer is TRUE and no undo step appears.
    if ((result & kSaved) == 0 || (result & (kBurnInfoChanged | kContentChanged | kChaptersChanged)) == 0)
        return TRUE;
    // All commands are gathered here, so one Undo takes back the disc and the chapter changes
    // together.
    Kernel::CPtr<CmdSession> session(new CmdSession(IDS_SLIDESHOW_ITEM_PROPERTIES));
    if (result & kChaptersChanged) {
        CPtrArray shows;
        ChapterPointList chapters;
        disc.GetSlideShowItemsAndChapters(shows, chapters);
        // Chapters and slideshows are paired by their place; lists that do not pair record nothing.
        if (static_cast<std::size_t>(shows.GetSize()) != chapters.size())
            return TRUE;
        RecordChapters(disc, *session);
    }
    // This runs for every kind of change, even when only chapters changed. An edited disc is then
    // updated with its own old content and burn settings.
    RecordDisc(disc, result, *session);
    if (session->CountCommands() > 0)
        ExecuteCommand(session, *g_pAlbumDoc->GetUndoStack(FALSE), *g_pAlbumDoc->GetUndoStack(TRUE));
    return TRUE;
}

// Chapter i belongs to slideshow i. Output has compared the two sizes before calling, and the loop
// relies on that when it indexes the chapters by the slideshow's place.
void SlideShowMovieBurnAction::RecordChapters(BurnSlideShowUI& disc, CmdSession& session) const
{
    CPtrArray shows;
    ChapterPointList chapters;
    disc.GetSlideShowItemsAndChapters(shows, chapters);
    for (INT_PTR i = 0; i < shows.GetSize(); ++i) {
        auto* item = static_cast<SlideShowItem*>(shows[i]);
        // The cast gives null for an item without a definition as well as for one of another type.
        // Both are passed over and the remaining slideshows are still handled.
        const auto* show = dynamic_cast<const SlideShow*>(item->GetSlideShow());
        if (show == nullptr)
            continue;
        Kernel::CPtr<SlideShow> changed = ChangedByChapter(*show, *chapters[static_cast<std::size_t>(i)]);
        // Slideshows the user left alone add no command. With three slideshows and one retitled
        // chapter, the session gets one update from here.
        if (changed == nullptr)
            continue;
        CPtrArray members;
        // The update command takes a member list as well as the definition, so the item's present
        // members are handed back with the changed definition.
        item->GetMemberItems(members, FALSE);
        Kernel::CPtr<Cmd> update(
            new CmdSlideShowItemUpdate(IDS_SLIDESHOW_ITEM_PROPERTIES, TRUE, item, members, changed.GetPtr()));
        session.Add(update, TRUE);
    }
}

void SlideShowMovieBurnAction::RecordDisc(BurnSlideShowUI& disc, int result, CmdSession& session) const
{
    const BurnInfo& saved = disc.GetBurnInfo();
    // Content and burn settings are chosen independently. If only the burn settings of an edited
    // disc changed, the content comes from the item and the burn settings from the designer. A new
    // disc has no item to fall back on, so a part not flagged as changed is an empty string.
    const CString content = (result & kContentChanged) ? saved.GetContentXml()
                            : m_edited != nullptr                     ? m_edited->GetContentXml()
                                                                      : CString();
    const CString burnInfo = (result & kBurnInfoChanged) ? saved.GetBurnInfoXml()
                             : m_edited != nullptr                      ? m_edited->GetBurnInfoXml()
                                                                        : CString();
    CPtrArray shows;
    ChapterPointList chapters;
    disc.GetSlideShowItemsAndChapters(shows, chapters);
    // An existing disc gets one update and the method ends here, so no second item is made and no
    // member tags are gathered again.
    if (m_edited != nullptr) {
        Kernel::CPtr<Cmd> update(new CmdBurnSlideShowItemUpdate(IDS_UPDATE_BURN_SLIDESHOW_ITEM, TRUE, m_edited.GetPtr(),
                                                                shows, content, burnInfo));
        session.Add(update, TRUE);
        return;
    }
    // A new item gets its id, album position, contents and slideshows before the add command takes
    // it.
    Kernel::CPtr<BurnSlideShowItem> item(new BurnSlideShowItem);
    item->SetID(NewGuid());
    item->SetAlbumPosition(g_pAlbumDoc->NextItemId());
    item->SetContentXml(content);
    item->SetBurnInfoXml(burnInfo);
    item->SetMemberItems(shows);
    // The disc takes the tags of every photo on it.
    CPtrArray members;
    // The lists are joined without removing duplicates. Slideshows of three and four photos that
    // share one photo give seven entries, not six.
    for (void* show : shows) {
        CPtrArray own;
        static_cast<SlideShowItem*>(show)->GetMemberItems(own, FALSE);
        members.Append(own);
    }
    TakenOverTags taken;
    // This works on the session before the add command joins it, so anything it records comes
    // ahead of the add.
    AddMemberTagsToNewProject(session, item.GetPtr(), taken, members);
    CPtrArray list;
    list.Add(item.GetPtr());
    Kernel::CPtr<Cmd> add(new CmdItemAdd(IDS_ALBUM_ITEMS, TRUE, list, TRUE));
    session.Add(add, TRUE);
}
