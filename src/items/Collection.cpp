/*
 * Lets one album item hold others, and builds the slideshow, burn, print, calendar and design
 * items on that base. SetMemberItems puts members into a collection, on loading too, and counts a
 * reference on each; the destructor gives them back. What a project holds besides its members is
 * either text in the item or a counted object in a ProjectContents slot. A class's Serialize runs
 * its base's first, then its own schema and fields, so a record is read back in exactly the order
 * it was written.
 */
#include "src/items/Collection.h"

#include "outside/common/SerializeSchema.h"
#include "outside/kernel/RefCount.h"
#include "platform/archive/Archive.h"
#include "platform/archive/File.h"
#include "src/base/AppHelpers.h"
#include "src/items/AlbumItemStatus.h"
#include "src/tags/AlbumItemTag.h"

#include <iterator>
#include <unordered_set>

// The number in each of these lines equals the one that class passes to SerializeSchema in its own
// Serialize. A change to a record's layout concerns both places.
IMPLEMENT_SERIAL(Collection, AlbumItem, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(SlideShowItem, Collection, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_SERIAL(BurnSlideShowItem, Collection, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_SERIAL(FlashSlideShowItem, Collection, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(PrintJobItem, Collection, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(XmlDesignItem, Collection, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CalendarItem, XmlDesignItem, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_SERIAL(PhotoAlbumItem, XmlDesignItem, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(PhotoCardItem, XmlDesignItem, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(PostCardItem, XmlDesignItem, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(USBThumbnailItem, AlbumItem, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(RevertHistoryAlbumItem, AlbumItem, VERSIONABLE_SCHEMA | 1)

namespace {

// The contents of later subsystems are counted in one of the two counting schemes.
bool AddReference(CObject* object, int delta)
{
    // A positive delta adds one reference and anything else releases one; its size is not used. An
    // object with both bases is counted through RefCount alone, so its adds and releases meet the
    // same counter. False means neither scheme applies, which callers use as a test of the
    // object's type.
    if (auto* counted = dynamic_cast<RefCount*>(object)) {
        delta > 0 ? counted->AddRef() : counted->Release();
        return true;
    }
    if (auto* counted = dynamic_cast<Kernel::CRefCount*>(object)) {
        delta > 0 ? counted->AddRef() : counted->Release();
        return true;
    }
    return false;
}

// Walks depth first, so a collection is followed directly by its own members. Only the expansion
// is limited by seen, not the listing: an item found in two collections is added twice, while a
// collection met again is added but not opened again. That also ends the walk when collections
// form a cycle.
void CollectMembers(const std::vector<AlbumItem*>& members, BOOL recursive, CPtrArray& out,
                    std::unordered_set<const AlbumItem*>& seen)
{
    for (AlbumItem* member : members) {
        out.Add(member);
        auto* collection = recursive ? DYNAMIC_DOWNCAST(Collection, member) : nullptr;
        if (collection && seen.insert(collection).second) {
            CPtrArray inner;
            // Asks for direct members only; the recursion has to stay in this function, because a
            // recursive call there would start with a fresh seen set.
            collection->GetMemberItems(inner, FALSE);
            std::vector<AlbumItem*> innerMembers;
            for (INT_PTR i = 0; i < inner.GetSize(); ++i)
                innerMembers.push_back(static_cast<AlbumItem*>(inner[i]));
            CollectMembers(innerMembers, TRUE, out, seen);
        }
    }
}

} // namespace

Collection::Collection() : Collection(AlbumItemKind::Collection) {}

// A project has no file or photo of its own to date it: every date it shows and sorts by is the
// moment it was made, so a new one lands among the items of its day, not before the first photo.
Collection::Collection(DWORD kind)
{
    AlbumItemStatus* status = CreateStatus();
    status->SetKind(kind);
    const COleDateTime made = status->GetDate(AlbumItemDateCreated);
    // The taken date stays in local time like the created date it is copied from, while the two
    // file dates are set in UTC.
    status->SetDate(AlbumItemDateTaken, made);
    status->SetDate(AlbumItemDateFileCreated, LocalToUtc(made));
    status->SetDate(AlbumItemDateFileModified, LocalToUtc(made));
}

Collection::~Collection()
{
    // One release per entry, matching the one AddRef per entry in SetMemberItems, so an item
    // listed twice is released twice.
    for (AlbumItem* member : m_members)
        member->Release();
}

// Record: the item's, then the schema, member count and member objects.
void Collection::Serialize(CArchive& ar)
{
    AlbumItem::Serialize(ar);
    OCFF::SerializeSchema(ar, 1);
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(m_members.size());
        for (AlbumItem* member : m_members)
            ar.WriteObject(member);
        return;
    }
    DWORD count = 0;
    ar >> count;
    // In the MFC object format a member takes at least a two-byte tag, hence two bytes for each
    // announced member, checked before the loop trusts the count.
    ar.RequireBytes(count, 2);
    // Members gather here first, so an exception halfway through leaves m_members as it was.
    CPtrArray members;
    for (DWORD i = 0; i < count; ++i) {
        // A collection holds its members: one that held itself or an enclosing collection could
        // never be freed.
        CObject* member = ar.ReadHeldObject(RUNTIME_CLASS(AlbumItem));
        // SetMemberItems would drop a null and shift the positions of the members after it, so a
        // record with one is refused.
        if (!member)
            AfxThrowArchiveException(CArchiveException::badIndex);
        members.Add(static_cast<AlbumItem*>(member));
    }
    SetMemberItems(members);
}

// Counts by building the list. For a photo A beside a collection B that holds A and C, the direct
// count is 2 and the recursive one 4: A, B, A, C.
int Collection::GetMemberCount(BOOL recursive) const
{
    CPtrArray members;
    GetMemberItems(members, recursive);
    return static_cast<int>(members.GetSize());
}

// The pointer is lent without a reference of its own; an index outside the list gives null.
AlbumItem* Collection::GetMemberItem(int index) const
{
    return index >= 0 && index < static_cast<int>(m_members.size()) ? m_members[static_cast<std::size_t>(index)]
                                                                     : nullptr;
}

void Collection::GetMemberItems(CPtrArray& out, BOOL recursive) const
{
    out.RemoveAll();
    // Starting with this collection marked as seen keeps a member that leads back here from
    // opening it a second time.
    std::unordered_set<const AlbumItem*> seen{this};
    CollectMembers(m_members, recursive, out, seen);
}

// The entries must be AlbumItem pointers. Nulls are skipped, while duplicates stay and hold a
// reference each.
void Collection::SetMemberItems(const CPtrArray& items)
{
    std::vector<AlbumItem*> members;
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        if (auto* item = static_cast<AlbumItem*>(items[i])) {
            item->AddRef();
            members.push_back(item);
        }
    // After the swap the local vector holds the old members, so the new list is complete before
    // any release can destroy an item.
    members.swap(m_members);
    for (AlbumItem* old : members)
        old->Release();
}

// The new reference comes before the old release, so setting the object already held cannot
// destroy it in between. An object that is not counted is ignored and the old one stays; null
// empties the slot.
void ProjectContents::Set(CObject* object)
{
    if (object && !AddReference(object, +1))
        return;
    CObject* old = m_object;
    m_object = object;
    if (old)
        AddReference(old, -1);
}

void ProjectContents::Serialize(CArchive& ar, LPCSTR className)
{
    if (ar.IsStoring()) {
        ar.WriteObject(m_object);
        return;
    }
    // The class is looked up by name, so this code needs no declaration of the subsystem's class.
    // An uncounted object must be refused here, because Set would ignore it without a word and the
    // load would seem to succeed.
    CObject* object = ReadObjectOfNamedClass(ar, className, &CArchive::ReadHeldObject);
    if (object && !dynamic_cast<RefCount*>(object) && !dynamic_cast<Kernel::CRefCount*>(object))
        AfxThrowArchiveException(CArchiveException::badClass);
    Set(object);
}

BOOL ProjectContents::SetCopy(const CObject* source, const CPtrArray& shared)
{
    if (!source) {
        Set(nullptr);
        return TRUE;
    }
    CObject* copy = nullptr;
    try {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            // Mapping the members first makes the record refer to them by index instead of writing
            // them out. The reading archive has to map the same objects in the same order, or
            // those indexes would lead to other objects.
            for (void* object : shared)
                ar.MapObject(static_cast<AlbumItem*>(object));
            ar.WriteObject(source);
            // Closing flushes the buffered record into the memory file before it is rewound and
            // read.
            ar.Close();
        }
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        for (void* object : shared)
            ar.MapObject(static_cast<AlbumItem*>(object));
        copy = ar.ReadObject(source->GetRuntimeClass());
        ar.Close();
    } catch (CException* error) {
        error->Delete();
        return FALSE;
    }
    if (!copy)
        return FALSE;
    // This temporary reference also tests whether the copy can be counted; if not, it is deleted,
    // as nothing would own it. Set then adds the slot's own reference and the last step drops the
    // temporary one, so +1 +1 -1 leaves one.
    if (!AddReference(copy, +1)) {
        delete copy;
        return FALSE;
    }
    Set(copy);
    AddReference(copy, -1);
    return TRUE;
}

// Replaces the earlier GUIDs and skips null entries. No tag pointer is kept, so the tags may go
// away afterwards.
void TakenOverTags::SetFromTags(const CPtrArray& tags)
{
    m_guids.RemoveAll();
    for (void* tag : tags)
        if (tag)
            m_guids.Add(static_cast<const AlbumItemTag*>(tag)->GetGuid());
}

void TakenOverTags::Serialize(CArchive& ar) { m_guids.Serialize(ar); }

void GatherMemberItems(const CPtrArray& items, CPtrArray& members, std::vector<std::vector<O2DLtGeneral>>& transforms)
{
    members.RemoveAll();
    transforms.clear();
    std::unordered_set<const AlbumItem*> seen;
    for (void* entry : items) {
        // Added before the type is known, so transforms[i] belongs to items[i] even for a plain
        // item. With X holding A and B, and Y holding B, members becomes A, B, while transforms
        // has two entries for X and one for Y.
        std::vector<O2DLtGeneral>& own = transforms.emplace_back();
        CPtrArray direct;
        if (const auto* collection = dynamic_cast<const Collection*>(static_cast<AlbumItem*>(entry)))
            collection->GetMemberItems(direct, FALSE);
        for (void* memberEntry : direct) {
            auto* member = static_cast<AlbumItem*>(memberEntry);
            own.push_back(member->GetDisplayTransform());
            if (seen.insert(member).second)
                members.Add(member);
        }
    }
}

// The project records: the collection's, then the class's schema and its own fields.
SlideShowItem::SlideShowItem() : Collection(AlbumItemKind::Collection | AlbumItemKind::SlideShow) {}

BOOL SlideShowItem::SetContents(const CObject* slideShow, const CPtrArray& members)
{
    // Copying comes first because it can fail, and then the member list is still untouched.
    // Passing the members as shared objects makes the copied slideshow point to the same items
    // that SetMemberItems will hold.
    if (!m_slideShow.SetCopy(slideShow, members))
        return FALSE;
    SetMemberItems(members);
    return TRUE;
}

void SlideShowItem::Serialize(CArchive& ar)
{
    Collection::Serialize(ar);
    OCFF::SerializeSchema(ar, 2);
    m_slideShow.Serialize(ar, "SlideShow");
    m_tags.Serialize(ar);
}

BurnSlideShowItem::BurnSlideShowItem() : Collection(AlbumItemKind::Collection | AlbumItemKind::BurnSlideShow) {}

void BurnSlideShowItem::Serialize(CArchive& ar)
{
    Collection::Serialize(ar);
    OCFF::SerializeSchema(ar, 2);
    if (ar.IsStoring())
        ar << m_contentXml << m_burnInfoXml;
    else
        ar >> m_contentXml >> m_burnInfoXml;
}

FlashSlideShowItem::FlashSlideShowItem() : Collection(AlbumItemKind::Collection | AlbumItemKind::FlashSlideShow) {}

BOOL FlashSlideShowItem::SetContents(const CObject* flashSlideShow, const CPtrArray& members)
{
    if (!m_flashSlideShow.SetCopy(flashSlideShow, members))
        return FALSE;
    SetMemberItems(members);
    return TRUE;
}

void FlashSlideShowItem::Serialize(CArchive& ar)
{
    Collection::Serialize(ar);
    OCFF::SerializeSchema(ar, 1);
    m_flashSlideShow.Serialize(ar, "FlashSlideShow");
    m_tags.Serialize(ar);
}

PrintJobItem::PrintJobItem() : Collection(AlbumItemKind::Collection | AlbumItemKind::PrintJob) {}

void PrintJobItem::Serialize(CArchive& ar)
{
    Collection::Serialize(ar);
    OCFF::SerializeSchema(ar, 1);
    m_printInfo.Serialize(ar, "PrintInfo");
    m_tags.Serialize(ar);
}

XmlDesignItem::XmlDesignItem() : XmlDesignItem(0) {}

// Every design item carries the Collection and Design flags; a derived class adds its own through
// designKind, and the plain class adds 0.
XmlDesignItem::XmlDesignItem(DWORD designKind) : Collection(AlbumItemKind::Collection | AlbumItemKind::Design | designKind) {}

void XmlDesignItem::Serialize(CArchive& ar)
{
    Collection::Serialize(ar);
    OCFF::SerializeSchema(ar, 1);
    if (ar.IsStoring()) {
        ar << m_designText;
        return;
    }
    ar >> m_designText;
    // CountPages stops at one past the limit, which is enough to tell that the limit is exceeded
    // without scanning the rest of a huge text.
    if (CountPages(m_designText, MaxPages) > MaxPages)
        AfxThrowArchiveException(CArchiveException::badSchema);
}

int XmlDesignItem::CountPages(const CString& designText, int limit)
{
    static constexpr char16_t PageTag[] = u"<XmlDesignPage";
    // The array size includes the closing zero, so 15 - 1 gives the 14 characters of the tag.
    constexpr int tagLength = static_cast<int>(std::size(PageTag)) - 1;
    int pages = 0;
    for (int at = designText.Find(PageTag); at >= 0 && pages <= limit; at = designText.Find(PageTag, at + tagLength)) {
        // The page element itself, not one whose name only begins the same.
        const int after = at + tagLength;
        // "<XmlDesignPages>" is passed over because an s follows the name, and so is a text that
        // ends right after the name.
        if (after < designText.GetLength() && (designText[after] == u' ' || designText[after] == u'>' ||
                                                designText[after] == u'/'))
            ++pages;
    }
    return pages;
}

CalendarItem::CalendarItem() : XmlDesignItem(AlbumItemKind::Calendar) {}

void CalendarItem::SetMonths(const COleDateTime& start, const COleDateTime& end)
{
    m_startMonth = start;
    m_endMonth = end;
}

void CalendarItem::Serialize(CArchive& ar)
{
    // The base call loads the design text first, so the stricter limit of 120 pages below can be
    // checked against it.
    XmlDesignItem::Serialize(ar);
    OCFF::SerializeSchema(ar, 2);
    if (ar.IsStoring()) {
        ar << m_startMonth << m_endMonth;
        return;
    }
    ar >> m_startMonth >> m_endMonth;
    if (CountMonths(m_startMonth, m_endMonth) > MaxMonths || CountPages(GetDesignText(), MaxMonths) > MaxMonths)
        AfxThrowArchiveException(CArchiveException::badSchema);
}

int CalendarItem::CountMonths(const COleDateTime& start, const COleDateTime& end)
{
    // Days are ignored. November 2023 to February 2024 gives 12 + 2 - 11 + 1 = 4, and January 2020
    // to December 2029 gives exactly the 120 that loading still accepts.
    return (end.GetYear() - start.GetYear()) * 12 + end.GetMonth() - start.GetMonth() + 1;
}

// These classes add no fields, yet their schema takes its place in the record, so dropping the
// call would shift everything read after it.
#define LUMIVAULT_DESIGN_ITEM(class_name, kind) \
    class_name::class_name() : XmlDesignItem(kind) {} \
    void class_name::Serialize(CArchive& ar) \
    { \
        XmlDesignItem::Serialize(ar); \
        OCFF::SerializeSchema(ar, 1); \
    }
LUMIVAULT_DESIGN_ITEM(PhotoAlbumItem, AlbumItemKind::PhotoAlbum)
LUMIVAULT_DESIGN_ITEM(PhotoCardItem, AlbumItemKind::PhotoCard)
LUMIVAULT_DESIGN_ITEM(PostCardItem, AlbumItemKind::PostCard)
#undef LUMIVAULT_DESIGN_ITEM

void USBThumbnailItem::Serialize(CArchive& ar)
{
    AlbumItem::Serialize(ar);
    OCFF::SerializeSchema(ar, 1);
}

void RevertHistoryAlbumItem::Serialize(CArchive& ar)
{
    AlbumItem::Serialize(ar);
    OCFF::SerializeSchema(ar, 1);
}

int RevertHistoryAlbumItem::SetKeptOriginal(const CString& path)
{
    RevertHistoryAlbumItemStatus status;
    const int result = status.SetFile(this, path, nullptr, TRUE, TRUE, 0);
    // The item takes over the status and gets its poster frame only when SetFile reports done; any
    // other result goes back to the caller without those two steps.
    if (result == AlbumItemStatus::SetFileDone) {
        SetStatus(status);
        CreatePosterFrame();
    }
    return result;
}
