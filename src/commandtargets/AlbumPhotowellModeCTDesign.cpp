// The photowell's design commands: Create and Edit Calendar, Photo Album, Greetings Card and
// Postcard open the design wizard over the chosen photos or the chosen design item, and a double
// click on a design item edits that item alone. A saved design reaches the album as one undo
// step, "XmlDesign update": a new design item with its photos' tags, or the edited item updated.
#include "src/commandtargets/AlbumPhotowellModeCT.h"

#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/actions/ActionState.h"
#include "src/base/NewGuid.h"
#include "src/commands/CmdProjectItemUpdate.h"
#include "src/design/wizard/DesignKind.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/document/Cmd.h"
#include "src/document/LumivaultDoc.h"
#include "src/import/CmdItemAdd.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/Collection.h"
#include "src/items/ItemTags.h"
#include "src/tags/CmdItemTag.h"

namespace {

// One row ties a menu command to a kind of design and says whether it creates a new design or
// edits an existing one.
struct DesignCommand {
    UINT id;
    int kind;
    BOOL create;
};

// A new kind needs its two rows here and a case in CreateActionOfKind, NameOfKind and
// NewItemOfKind. Without the action case RunDesignWizard returns at once.
constexpr DesignCommand DesignCommands[] = {
    {ID_CREATE_CALENDAR, DesignKindCalendar, TRUE},        {ID_EDIT_CALENDAR, DesignKindCalendar, FALSE},
    {ID_CREATE_PHOTO_ALBUM, DesignKindPhotoAlbum, TRUE},   {ID_EDIT_PHOTO_ALBUM, DesignKindPhotoAlbum, FALSE},
    {ID_CREATE_GREETINGS_CARD, DesignKindGreetingCard, TRUE}, {ID_EDIT_GREETINGS_CARD, DesignKindGreetingCard, FALSE},
    {ID_CREATE_POSTCARD, DesignKindPostcard, TRUE},        {ID_EDIT_POSTCARD, DesignKindPostcard, FALSE},
};

// The create action of the kind; its edit action is the next.
int CreateActionOfKind(int kind)
{
    switch (kind) {
    case DesignKindCalendar:
        return ActionCreateCalendar;
    case DesignKindPhotoAlbum:
        return ActionCreatePhotoAlbum;
    case DesignKindGreetingCard:
        return ActionCreateGreetingsCard;
    case DesignKindPostcard:
        return ActionCreatePostcard;
    // ActionNone makes RunDesignWizard stop before it gathers anything.
    default:
        return ActionNone;
    }
}

UINT NameOfKind(int kind)
{
    switch (kind) {
    case DesignKindCalendar:
        return IDS_CALENDAR;
    case DesignKindPhotoAlbum:
        return IDS_PHOTO_ALBUM;
    case DesignKindGreetingCard:
        return IDS_GREETING_CARD;
    case DesignKindPostcard:
        return IDS_POSTCARD;
    default:
        return IDS_DESIGN;
    }
}

// The kind comes from the wizard, and the caller takes charge of the new object. A calendar also
// needs its range of months; the other kinds are returned as constructed. An unknown kind gives
// null, which the caller must test.
XmlDesignItem* NewItemOfKind(const XmlDesignWizard& wizard)
{
    switch (wizard.GetDesignKind()) {
    case DesignKindCalendar: {
        auto* calendar = new CalendarItem;
        calendar->SetMonths(wizard.GetStartMonth(), wizard.GetEndMonth());
        return calendar;
    }
    case DesignKindPhotoAlbum:
        return new PhotoAlbumItem;
    case DesignKindGreetingCard:
        return new PhotoCardItem;
    case DesignKindPostcard:
        return new PostCardItem;
    default:
        return nullptr;
    }
}

// Repacks the wizard's photos into the untyped array that the items and commands take. Only
// pointers are copied. Both saving paths judge by this list whether the design has a photo at all.
CPtrArray PhotosOf(const XmlDesignWizard& wizard)
{
    std::vector<AlbumItem*> photos;
    wizard.CollectDesignPhotos(photos);
    CPtrArray list;
    for (AlbumItem* photo : photos)
        list.Add(photo);
    return list;
}

// Stands in for the wizard's own DoModal when set, and is shared by all instances. Its result is
// read the same way: IDOK means save.
AlbumPhotowellModeCT::DesignWizardRunner g_designRunner = nullptr;

} // namespace

// Passing null brings back the modal wizard.
void AlbumPhotowellModeCT::SetDesignWizardRunner(DesignWizardRunner runner) { g_designRunner = runner; }

void AlbumPhotowellModeCT::OnDesignCommand(UINT nID)
{
    for (const DesignCommand& command : DesignCommands)
        if (command.id == nID)
            RunDesignWizard(command.kind, command.create);
}

// Gathers the items, runs the wizard over them and turns an accepted result into commands in one
// session. The helpers only add to that session; the album changes when ExecuteUndoable runs it
// near the end.
void AlbumPhotowellModeCT::RunDesignWizard(int kind, BOOL create)
{
    const int createAction = CreateActionOfKind(kind);
    if (createAction == ActionNone)
        return;
    // Relies on every edit action having the number right after its create action.
    // OnDesignDoubleClick counts on the same order, so the action ids must not be rearranged or
    // have others put between them.
    const int actionId = create ? createAction : createAction + 1;
    const ActionState state(actionId);
    CPtrArray items;
    Kernel::CPtr<Cmd> linkPaths;
    if (!GatherItems(actionId, state.SkipsFullAlbumWarning() ? AskNothing : AskWholeAlbum, items, &linkPaths) ||
        items.GetSize() == 0) {
        // Reached when gathering fails and also when it succeeds with no items, in which case
        // links may already exist.
        UndoLinkPaths(linkPaths);
        return;
    }
    CTypedPtrArray<CPtrArray, AlbumItem*> displayed, album;
    // The wizard is given two sets of candidates besides the chosen items, one for the displayed
    // items and one for the album. They are copied into untyped arrays because its constructors
    // take those.
    CollectProjectCandidates(m_photowellMode, state, displayed, album);
    CPtrArray displayedList, albumList;
    displayedList.Append(displayed);
    albumList.Append(album);
    const CString title = LoadResString(NameOfKind(kind));
    Kernel::CPtr<CmdSession> session(new CmdSession(IDS_XML_DESIGN_UPDATE));
    const CTypedPtrArray<CPtrArray, AlbumItem*> kept = AlbumItemsOf(items);
    std::unique_ptr<XmlDesignWizard> wizard;
    XmlDesignItem* edited = nullptr;
    if (create) {
        CPtrArray chosen;
        chosen.Append(kept);
        wizard = std::make_unique<XmlDesignWizard>(title, kind, chosen, displayedList, albumList);
    } else if ((edited = dynamic_cast<XmlDesignItem*>(kept.GetSize() > 0 ? kept[0] : nullptr)) != nullptr) {
        // Editing looks at the first gathered item only. If that is not a design item, no wizard
        // is made, the session stays empty and control falls through to the cleanup.
        wizard = std::make_unique<XmlDesignWizard>(title, edited, displayedList, albumList);
    }
    if (wizard != nullptr) {
        const INT_PTR result = g_designRunner != nullptr ? g_designRunner(*wizard) : wizard->DoModal();
        if (result == IDOK) {
            if (create)
                AddDesignItem(*wizard, *session);
            else
                UpdateDesignItem(*session, edited, PhotosOf(*wizard), wizard->GetDesignXml());
        }
    }
    // The wizard is destroyed before the session runs, so it is gone by the time the album's items
    // change.
    wizard.reset();
    // A cancelled wizard or a design without photos leaves the session empty, and skipping it
    // avoids an undo step that does nothing.
    if (session->CountCommands() > 0)
        ExecuteUndoable(session.GetPtr());
    // The wizard has already finished, and no queued action needs the links, so they are undone on
    // every path that gets here, saved or not.
    UndoLinkPaths(linkPaths);
}

void AlbumPhotowellModeCT::ShowDesignNeedsPhoto()
{
    ShowMessage(LoadResString(IDS_DESIGN_NEEDS_A_PHOTO), IDS_DESIGN, MB_OK | MB_ICONWARNING);
}

// Prepares the new item completely and then adds the commands that bring it into the album;
// nothing is executed here. A design without photos is refused with a message, while an unknown
// kind or a missing document ends quietly.
void AlbumPhotowellModeCT::AddDesignItem(const XmlDesignWizard& wizard, CmdSession& session)
{
    const CPtrArray photos = PhotosOf(wizard);
    if (photos.GetSize() == 0) {
        ShowDesignNeedsPhoto();
        return;
    }
    Kernel::CPtr<XmlDesignItem> item(NewItemOfKind(wizard));
    if (!item || g_pAlbumDoc == nullptr)
        return;
    // The id and position are set before the item goes into any command. The position comes from
    // the document, which is why the null test above must come first.
    item->SetID(NewGuid());
    item->SetAlbumPosition(g_pAlbumDoc->NextItemId());
    item->SetDesignText(wizard.GetDesignXml());
    item->SetMemberItems(photos);
    CPtrArray list;
    list.Add(item.GetPtr());
    CPtrArray tags;
    GetDistinctTagsOfItems(photos, tags);
    // Photos without tags add no tag command, so the session then holds just the addition of the
    // item.
    if (tags.GetSize() > 0)
        session.Add(Kernel::CPtr<Cmd>(new CmdItemTagAttach(IDS_ITEM_TAG_ATTACH, TRUE, list, tags, FALSE, FALSE)), TRUE);
    session.Add(Kernel::CPtr<Cmd>(new CmdItemAdd(IDS_ALBUM_ITEMS, TRUE, list, TRUE)), TRUE);
}

// Queues the change in the session without touching the item. The command carries the new photos
// and the new XML together, so one undo step covers both.
void AlbumPhotowellModeCT::UpdateDesignItem(CmdSession& session, XmlDesignItem* item, const CPtrArray& photos,
                                            const CString& designXml)
{
    if (photos.GetSize() == 0) {
        ShowDesignNeedsPhoto();
        return;
    }
    if (item != nullptr)
        session.Add(Kernel::CPtr<Cmd>(new CmdXmlDesignItemUpdate(IDS_UPDATE_XML_DESIGN_ITEM, TRUE, item, photos, designXml)),
                    TRUE);
}

void AlbumPhotowellModeCT::OnDesignDoubleClick()
{
    AlbumItem* item = ItemUnderPointer();
    // The class shows that this is a design item, but its kind is read from the status, so both
    // must be there.
    if (dynamic_cast<XmlDesignItem*>(item) == nullptr || item->GetStatus() == nullptr)
        return;
    // The first kind the item's bits name decides, photo albums first; any other is left alone.
    const std::pair<DWORD, int> kinds[] = {{AlbumItemKind::PhotoAlbum, DesignKindPhotoAlbum},
                                           {AlbumItemKind::Calendar, DesignKindCalendar},
                                           {AlbumItemKind::PhotoCard, DesignKindGreetingCard},
                                           {AlbumItemKind::PostCard, DesignKindPostcard}};
    for (const auto& [bit, kind] : kinds)
        if ((item->GetStatus()->GetKind() & bit) != 0) {
            // The item is set as the project item before availability is asked, so that the check
            // and the wizard's gathering work on it and not on the selection. It must be cleared
            // again whether or not the wizard ran, or later commands would still find it.
            m_scope->SetProjectItem(item);
            if (IsActionAvailable(CreateActionOfKind(kind) + 1))
                RunDesignWizard(kind, FALSE);
            ClearProjectItem();
            // The first matching bit ends the search even if its action was unavailable. An item
            // with both the photo album and calendar bits is not tried again as a calendar.
            return;
        }
}
