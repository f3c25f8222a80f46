/*
 * Keeps the album's record of one media file, made from a file on disk or read from the archive.
 * Making it from a file empties the item, fills a new status, stores the orientation as the file
 * transform, copies that to the display transform and then builds the thumbnail. The displayed
 * size is derived from the status and the display transform, so it has to be recomputed after
 * either changes. The item owns its status and optional parts, holds counted references to its
 * sorted tags, and merely points at its import session and link.
 */
#include "src/items/AlbumItem.h"

#include "outside/common/SerializeSchema.h"
#include "platform/archive/Archive.h"
#include "platform/core/FileSystem.h"
#include "src/document/LumivaultDoc.h"
#include "src/base/NewGuid.h"
#include "src/import/ImportSession.h"
#include "src/items/ItemFiles.h"
#include "src/items/ItemTransforms.h"
#include "src/items/TempAlbumItem.h"
#include "src/metadata/MetaDataCollection.h"

#include <algorithm>
#include <functional>

// The schema number here and kItemSchema must stay equal, since Serialize takes a smaller number
// as an older record. Items made by a load have a zero GUID until Serialize reads theirs.
LUMIVAULT_IMPLEMENT_SERIAL_MADE_AS(AlbumItem, CObject, VERSIONABLE_SCHEMA | 8, new AlbumItem(AlbumItem::ToBeFilled{}))

namespace {

constexpr UINT kItemSchema = 8;

// A cross cast at run time, because the tag's class is only declared here. It gives null for an
// object without a RefCount base, which is why Serialize tests for that before a tag reaches
// AttachTags.
RefCount* CountOf(const AlbumItemTag* tag) { return dynamic_cast<RefCount*>(AsAlbumObject(tag)); }

void ReadFileMetaData(const CString& path, ImageMetaData::MetaDataCollection& metaData)
{
    if (PathFileExists(path))
        metaData.Create(path);
}

void StoreTransform(CArchive& ar, const O2DLtGeneral& transform)
{
    ar << transform.GetM11() << transform.GetM12() << transform.GetM13() << transform.GetM21() << transform.GetM22()
       << transform.GetM23();
}

O2DLtGeneral LoadTransform(CArchive& ar)
{
    double m[6];
    for (double& value : m)
        ar >> value;
    return O2DLtGeneral(m[0], m[1], m[2], m[3], m[4], m[5]);
}

// An optional part: a presence flag, then the part's own fields.
template <class Part>
void SerializePart(CArchive& ar, std::unique_ptr<Part>& part)
{
    if (ar.IsStoring()) {
        ar << static_cast<BOOL>(part != nullptr);
        if (part)
            part->Serialize(ar);
        return;
    }
    BOOL present = FALSE;
    ar >> present;
    part.reset();
    if (present) {
        part = std::make_unique<Part>();
        part->Serialize(ar);
    }
}

template <class Part>
std::unique_ptr<Part> CopyPart(const std::unique_ptr<Part>& part)
{
    return part ? std::make_unique<Part>(*part) : nullptr;
}

} // namespace

CObject* ReadObjectOfNamedClass(CArchive& ar, LPCSTR className, CObject* (CArchive::*read)(const CRuntimeClass*))
{
    return ReadObjectOfClass(ar, CRuntimeClass::FromName(className), read);
}

CObject* ReadObjectOfClass(CArchive& ar, const CRuntimeClass* wanted, CObject* (CArchive::*read)(const CRuntimeClass*))
{
    if (wanted)
        return (ar.*read)(wanted);
    // While the program lacks the class, only a null reference is accepted. Any other record
    // throws badClass, as no caller could use it as the wanted type.
    if (ar.ReadReference(nullptr))
        AfxThrowArchiveException(CArchiveException::badClass);
    return nullptr;
}

AlbumItem::AlbumItem() : m_id(NewGuid()) {}

AlbumItem::~AlbumItem()
{
    for (AlbumItemTag* tag : m_tags)
        CountOf(tag)->Release();
    if (m_link && m_link->GetItem() == this)
        m_link = nullptr;
}

// Record, after the schema: GUID, album position, status (object), poster frame (flag and
// fields), import session (object), tag count and tag objects, display and file transforms
// (six doubles each), displayed size, title, subject, copyright, then notes, authors, rating
// and revert history (each a flag and fields), and the seven metadata change counters.
void AlbumItem::Serialize(CArchive& ar)
{
    const UINT schema = OCFF::SerializeSchema(ar, kItemSchema);
    if (ar.IsStoring()) {
        ar << m_id << m_position;
        ar.WriteObject(m_status.get());
        SerializePart(ar, m_posterFrame);
        ar.WriteObject(AsAlbumObject(m_importSession));
        ar << static_cast<DWORD>(m_tags.size());
        for (AlbumItemTag* tag : m_tags)
            ar.WriteObject(AsAlbumObject(tag));
        StoreTransform(ar, m_displayTransform);
        StoreTransform(ar, m_fileTransform);
        ar << m_displaySize << m_title << m_subject << m_copyright;
    } else {
        ResetForFile();
        // Older records read as the current one; the album is saved in the new form.
        if (schema < kItemSchema && g_pAlbumDoc)
            g_pAlbumDoc->SetLoadUpgradeFlag(TRUE);
        ar >> m_id >> m_position;
        if (auto* status = static_cast<AlbumItemStatus*>(ar.ReadObject(RUNTIME_CLASS(AlbumItemStatus)))) {
            // A status belongs to one item: a second claim on it is a damaged album.
            if (status->GetOwner() != nullptr)
                AfxThrowArchiveException(CArchiveException::badIndex);
            status->SetOwner(this);
            m_status.reset(status);
        }
        SerializePart(ar, m_posterFrame);
        // Looked up once, not for each of a large album's items: classes register as the
        // program starts, before any album is read.
        static const CRuntimeClass* const sessionClass = CRuntimeClass::FromName("ImportSession");
        static const CRuntimeClass* const tagClass = CRuntimeClass::FromName("AlbumItemTag");
        // The album's session list holds the session; an item only points at it.
        m_importSession =
            reinterpret_cast<ImportSession*>(ReadObjectOfClass(ar, sessionClass, &CArchive::ReadObject));
        DWORD count = 0;
        ar >> count;
        ar.RequireBytes(count, 2);
        CPtrArray tags;
        for (DWORD i = 0; i < count; ++i) {
            CObject* tag = ReadObjectOfClass(ar, tagClass, &CArchive::ReadHeldObject);
            // AttachTags calls AddRef on the result of CountOf without a test, so a null tag or
            // one without a count must end the load here.
            if (!tag || !dynamic_cast<RefCount*>(tag))
                AfxThrowArchiveException(CArchiveException::badClass);
            tags.Add(tag);
        }
        // Sorts the tags anew by their present addresses, as the stored order came from the
        // pointers of the run that saved them. A tag stored twice is kept once.
        AttachTags(tags);
        m_displayTransform = LoadTransform(ar);
        m_fileTransform = LoadTransform(ar);
        ar >> m_displaySize >> m_title >> m_subject >> m_copyright;
    }
    SerializePart(ar, m_notes);
    SerializePart(ar, m_authors);
    SerializePart(ar, m_rating);
    SerializePart(ar, m_revertHistory);
    for (LONGLONG& counter : m_metaDataChanges) {
        if (ar.IsStoring())
            ar << counter;
        else {
            ar >> counter;
            // A negative count would swallow later changes: at -3, three calls of
            // AddMetaDataChange would only reach 0 and leave the field unmarked.
            counter = std::max<LONGLONG>(counter, 0);
        }
    }
}

// Parts are copied deeply, while tags are shared and gain a reference each. The import session is
// copied as a bare pointer and is not told of this item. The link stays this item's own.
void AlbumItem::CopyFrom(const AlbumItem& other)
{
    // Without this test, copying an item onto itself would empty it before anything was read from
    // it.
    if (this == &other)
        return;
    ResetForFile();
    m_id = other.m_id;
    m_position = other.m_position;
    if (other.m_status)
        SetStatus(*other.m_status);
    m_posterFrame = CopyPart(other.m_posterFrame);
    m_importSession = other.m_importSession;
    CPtrArray tags;
    other.GetTags(tags);
    AttachTags(tags);
    m_displayTransform = other.m_displayTransform;
    m_fileTransform = other.m_fileTransform;
    m_displaySize = other.m_displaySize;
    m_title = other.m_title;
    m_subject = other.m_subject;
    m_copyright = other.m_copyright;
    m_notes = CopyPart(other.m_notes);
    m_authors = CopyPart(other.m_authors);
    m_rating = CopyPart(other.m_rating);
    m_revertHistory = CopyPart(other.m_revertHistory);
    m_metaDataChanges = other.m_metaDataChanges;
}

// Locks and the link stay as well, so a caller that holds a lock while the item is made anew still
// holds it afterwards.
void AlbumItem::ResetForFile()
{
    m_status.reset();
    m_posterFrame.reset();
    for (AlbumItemTag* tag : m_tags)
        CountOf(tag)->Release();
    m_tags.clear();
    m_displayTransform = O2DLtGeneral();
    m_fileTransform = O2DLtGeneral();
    m_displaySize = CSize();
    m_title.Empty();
    m_subject.Empty();
    m_copyright.Empty();
    m_notes.reset();
    m_authors.reset();
    m_rating.reset();
    m_revertHistory.reset();
    m_metaDataChanges.fill(0);
}

void AlbumItem::Reset()
{
    ResetForFile();
    LeaveImportSession();
}

void AlbumItem::LeaveImportSession()
{
    ImportSession* session = m_importSession;
    if (!session)
        return;
    // The session's reference may be the last one: the item lives until it is done here.
    const bool counted = GetRefCount() > 0;
    // An item without references is left uncounted: an AddRef and Release pair would take its
    // count from 0 to 1 and back, as if its last user had gone.
    if (counted)
        AddRef();
    session->RemoveItem(this);
    m_importSession = nullptr;
    // This may destroy the item, so no member may be touched after it.
    if (counted)
        Release();
}

AlbumItemStatus* AlbumItem::CreateStatus()
{
    if (!m_status) {
        m_status = std::make_unique<AlbumItemStatus>();
        m_status->SetOwner(this);
    }
    return m_status.get();
}

void AlbumItem::SetStatus(const AlbumItemStatus& status)
{
    // Made through the runtime class, so that a status of a derived class is copied as that class.
    // The old status is replaced last, which lets a caller pass the item's own.
    auto copy = std::unique_ptr<AlbumItemStatus>(static_cast<AlbumItemStatus*>(status.GetRuntimeClass()->CreateObject()));
    copy->CopyFrom(status);
    copy->SetOwner(this);
    m_status = std::move(copy);
}

AlbumItemPosterFrame* AlbumItem::CreatePosterFrame()
{
    if (!m_posterFrame)
        m_posterFrame = std::make_unique<AlbumItemPosterFrame>();
    return m_posterFrame.get();
}

AlbumItemNotes* AlbumItem::CreateNotes()
{
    if (!m_notes)
        m_notes = std::make_unique<AlbumItemNotes>();
    return m_notes.get();
}

AlbumItemRating* AlbumItem::CreateRating()
{
    if (!m_rating)
        m_rating = std::make_unique<AlbumItemRating>();
    return m_rating.get();
}

RevertHistory* AlbumItem::CreateRevertHistory()
{
    if (!m_revertHistory)
        m_revertHistory = std::make_unique<RevertHistory>();
    return m_revertHistory.get();
}

void AlbumItem::SetAuthors(const CStringArray& authors)
{
    if (!m_authors)
        m_authors = std::make_unique<AlbumItemAuthors>();
    m_authors->SetList(authors);
}

int AlbumItem::SetFile(const CString& path, BOOL allowRemovable, BOOL allowBackups, HANDLE stopEvent,
                       const CDWordArray* crcSet, DWORD* crcOut)
{
    return SetFileWith(path, allowRemovable, allowBackups, stopEvent, crcSet, crcOut, nullptr);
}

int AlbumItem::SetFileFromPicture(const CString& path, const Kernel::CPtr<LtUserMemBitmap>& picture)
{
    return SetFileWith(path, FALSE, FALSE, nullptr, nullptr, nullptr, picture);
}

int AlbumItem::SetFileWith(const CString& path, BOOL allowRemovable, BOOL allowBackups, HANDLE stopEvent,
                           const CDWordArray* crcSet, DWORD* crcOut, const Kernel::CPtr<LtUserMemBitmap>& picture)
{
    // The item is emptied before the file is judged, so a refused file leaves it without status,
    // tags or texts, not in its former state.
    ResetForFile();
    if (!AlbumItemStatus::CanAddFile(path, allowRemovable, allowBackups))
        return SetFileRefused;
    ImageMetaData::MetaDataCollection metaData;
    ReadFileMetaData(path, metaData);
    auto status = std::make_unique<AlbumItemStatus>();
    const int result = status->SetFile(this, path, &metaData, allowRemovable, allowBackups,
                                       AlbumItemStatus::SetFileAllParts, stopEvent);
    if (result != AlbumItemStatus::SetFileDone)
        return result == AlbumItemStatus::SetFileRefused ? SetFileRefused : SetFileNoFile;
    m_status = std::move(status);
    m_fileTransform = O2DLtGeneral();
    // The orientation goes into the file transform, which is then copied to the display transform,
    // so a new item starts with the two equal. The status had to be moved in before this, because
    // the display size is computed from it.
    ApplyOrientation(ReadExifOrientation(metaData));
    SetDisplayTransform(m_fileTransform);
    CreateRating();
    CreateNotes();
    CreatePosterFrame();
    // Only pictures and movies have a thumbnail of their own; the others show a placeholder.
    if (!m_status->CanLoadAsImage())
        return SetFileDone;
    // A picture cut short is damaged: its made-up rows are neither a thumbnail nor a checksum
    // to compare with the album's. A movie joins even when its frame cannot be decoded: the
    // film placeholder stands for it.
    const BOOL built =
        picture ? m_posterFrame->RebuildFromPicture(*this, picture) : m_posterFrame->Rebuild(*this, FALSE, TRUE);
    // The status and the parts made above stay in the item after this failure, so a caller must go
    // by the result and not by whether a status exists.
    if (!built)
        return m_status->IsVideoClip() ? SetFileDone : SetFileNoFile;
    // The checksum is that of the thumbnail, not of the file. With 10 and 20 in crcSet, a picture
    // whose thumbnail gives 20 ends in SetFileDuplicate with 20 in crcOut; one that gives 30 ends
    // in SetFileDone and leaves crcOut as it was. The item is filled in both cases.
    const DWORD crc = m_posterFrame->GetCRC();
    if (crcSet && (m_status->GetKind() & AlbumItemKind::Video) == 0)
        for (INT_PTR i = 0; i < crcSet->GetSize(); ++i)
            if ((*crcSet)[i] == crc) {
                if (crcOut)
                    *crcOut = crc;
                return SetFileDuplicate;
            }
    return SetFileDone;
}

void AlbumItem::SetFilePath(const CString& path)
{
    if (m_status)
        m_status->SetPath(path);
}

// Works on a clone of the status, so a file that SetFile turns down leaves the item as it was.
// FillFromFile wins over RenameOnly when both bits are set, and the new path reaches the status
// only through one of these two. Size and poster frame come after the clone is in place, because
// they are taken from the item's status.
BOOL AlbumItem::Relocate(const CString& path, int reserved, int checkExists, DWORD flags,
                         const AlbumItemTransformHolder& holder)
{
    (void)reserved;
    (void)checkExists;
    namespace Flags = RefreshPathFlags;
    if (!m_status || IsBackupFileName(path))
        return FALSE;
    ImageMetaData::MetaDataCollection metaData;
    if (flags & Flags::ReadMetaData)
        ReadFileMetaData(path, metaData);
    auto clone = std::make_unique<AlbumItemStatus>(*m_status);
    clone->SetOwner(this);
    if (flags & Flags::FillFromFile) {
        if (clone->SetFile(this, path, (flags & Flags::ReadMetaData) ? &metaData : nullptr, TRUE, FALSE,
                           AlbumItemStatus::SetFileAllParts) != AlbumItemStatus::SetFileDone)
            return FALSE;
    } else if (flags & Flags::RenameOnly) {
        // A rename also succeeds when nothing is at the new path; the item is then marked missing.
        clone->SetPath(path);
        clone->SetCDLabel(CString());
        clone->SetMissing(!PathFileExists(path));
    }
    m_status = std::move(clone);
    if (flags & Flags::ReadMetaData)
        ApplyOrientation(ReadExifOrientation(metaData));
    // Setting the present transform again still has a use: it recomputes the display size from the
    // new status.
    if (flags & Flags::SetTransform)
        SetDisplayTransform(holder.hasTransform ? holder.transform : m_displayTransform);
    if (flags & Flags::RebuildPosterFrame)
        RefreshPosterFrame(1, (flags & Flags::DirectRebuild) != 0);
    return TRUE;
}

BOOL AlbumItem::NeedsRefresh() const { return m_status ? m_status->NeedsRefresh() : FALSE; }

BOOL AlbumItem::RefreshStatus(int mode, BOOL direct, BOOL force, const O2DLtGeneral& transform)
{
    if (!m_status)
        return FALSE;
    ImageMetaData::MetaDataCollection metaData;
    ReadFileMetaData(m_status->GetFileName(FALSE), metaData);
    BOOL changed = m_status->Refresh(force, &metaData);
    if (::TransformsDiffer(transform, m_displayTransform)) {
        SetDisplayTransform(transform);
        changed = TRUE;
    }
    if (!m_status->IsMissing())
        ApplyOrientation(ReadExifOrientation(metaData));
    // An item that is missing or has a CD label keeps its old thumbnail, since there may be no
    // file to decode.
    if (changed && !m_status->IsMissing() && m_status->GetCDLabel().IsEmpty())
        RefreshPosterFrame(mode, direct);
    return changed;
}

BOOL AlbumItem::RefreshPosterFrame(int mode, BOOL direct)
{
    (void)mode;
    UpdateDisplaySize();
    return CreatePosterFrame()->Rebuild(*this, direct);
}

BOOL AlbumItem::RevertToFile(const CString& keptOriginal, BOOL reserved, BOOL rebuildDirect)
{
    (void)reserved;
    if (!m_status || !GetFileTimeInfo(keptOriginal, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr))
        return FALSE;
    const CString oldPath = m_status->GetFileName(FALSE);
    const CString extension = ExtensionPart(keptOriginal);
    // Keeps folder and title but takes the original's extension: /p/tree.png with the original
    // /k/7.jpg becomes /p/tree.jpg.
    const CString newPath =
        FolderPart(oldPath) + TitlePart(oldPath) + (extension.IsEmpty() ? CString() : CString(u".") + extension);
    if (!CopyFile(keptOriginal, newPath, FALSE))
        return FALSE;
    Relocate(newPath, 0, 1, 0x17 | (rebuildDirect ? RefreshPathFlags::DirectRebuild : 0), AlbumItemTransformHolder());
    // With equal paths this would delete the file that was just copied in.
    if (newPath != oldPath)
        DeleteFile(oldPath);
    return TRUE;
}

void AlbumItem::UpdateDisplaySize()
{
    m_displaySize = m_status ? m_status->GetPixelSize() : CSize();
    TransformSize(m_displaySize, m_displayTransform);
}

void AlbumItem::SetDisplayTransform(const O2DLtGeneral& transform)
{
    m_displayTransform = transform;
    UpdateDisplaySize();
}

// Flips and turns change what is shown and leave the file transform alone, so TransformsDiffer can
// afterwards report a change that the file does not have yet.
void AlbumItem::FlipHorizontal()
{
    m_displayTransform += O2DLtScale(-1.0, 1.0);
    UpdateDisplaySize();
}

void AlbumItem::FlipVertical()
{
    m_displayTransform += O2DLtScale(1.0, -1.0);
    UpdateDisplaySize();
}

void AlbumItem::Rotate(int angle)
{
    O2DLtGeneral rotation;
    RotateTransform(angle, rotation);
    m_displayTransform += rotation;
    UpdateDisplaySize();
}

BOOL AlbumItem::TransformsDiffer() const { return ::TransformsDiffer(m_displayTransform, m_fileTransform); }

// Writes the file transform only. The display transform follows just where a caller copies it, as
// SetFileWith does.
void AlbumItem::ApplyOrientation(int orientation) { OrientationToTransform(m_fileTransform, orientation); }

void AlbumItem::GetTags(CPtrArray& out) const
{
    out.RemoveAll();
    for (AlbumItemTag* tag : m_tags)
        out.Add(tag);
}

AlbumItemTag* AlbumItem::GetTagAt(int index) const
{
    return index >= 0 && index < GetTagCount() ? m_tags[static_cast<std::size_t>(index)] : nullptr;
}

// A binary search that sets index in both cases: to the tag's place, or to where it would have to
// be inserted. With tags at addresses 100 and 300, looking for 200 gives FALSE and 1, and looking
// for 300 gives TRUE and 1. std::less orders unrelated pointers reliably, which a plain < does not
// promise.
BOOL AlbumItem::FindTag(const AlbumItemTag* tag, int& index) const
{
    const auto it = std::lower_bound(m_tags.begin(), m_tags.end(), tag, std::less<const AlbumItemTag*>());
    index = static_cast<int>(it - m_tags.begin());
    return it != m_tags.end() && *it == tag;
}

int AlbumItem::FindTag(const AlbumItemTag* tag) const
{
    int index = 0;
    return FindTag(tag, index) ? index : -1;
}

// Adds to the tags already held. Null entries and tags already present are skipped, so a repeated
// entry takes one reference. Inserting at the index from FindTag keeps the order that its search
// depends on.
void AlbumItem::AttachTags(const CPtrArray& tags)
{
    for (INT_PTR i = 0; i < tags.GetSize(); ++i) {
        auto* tag = static_cast<AlbumItemTag*>(tags[i]);
        int index = 0;
        if (!tag || FindTag(tag, index))
            continue;
        CountOf(tag)->AddRef();
        m_tags.insert(m_tags.begin() + index, tag);
    }
}

BOOL AlbumItem::DetachTag(AlbumItemTag* tag)
{
    int index = 0;
    if (!tag || !FindTag(tag, index))
        return FALSE;
    // Taken out before the release, which may destroy the tag, so that the list does not hold a
    // dead pointer.
    m_tags.erase(m_tags.begin() + index);
    CountOf(tag)->Release();
    return TRUE;
}

void AlbumItem::DetachTags(const CPtrArray& tags)
{
    for (INT_PTR i = 0; i < tags.GetSize(); ++i)
        DetachTag(static_cast<AlbumItemTag*>(tags[i]));
}

DWORD AlbumItem::GetLockFlags() const
{
    return (m_readLocks > 0 ? ReadLock : 0u) | (m_writeLock ? WriteLock : 0u);
}

BOOL AlbumItem::AddReadLock()
{
    if (m_writeLock)
        return FALSE;
    ++m_readLocks;
    return TRUE;
}

// The write lock does not nest: a second request fails even for its holder. After two AddReadLock
// calls it takes two RemoveReadLock calls before this can succeed.
BOOL AlbumItem::AddWriteLock()
{
    if (GetLockFlags() != 0)
        return FALSE;
    m_writeLock = TRUE;
    return TRUE;
}

BOOL AlbumItem::RemoveReadLock()
{
    if (m_readLocks == 0)
        return FALSE;
    --m_readLocks;
    return TRUE;
}

BOOL AlbumItem::RemoveWriteLock()
{
    if (!m_writeLock)
        return FALSE;
    m_writeLock = FALSE;
    return TRUE;
}

// Bit n stands for counter n: counts of 2, 0, 1 and then zeros give 1 | 4, which is 5.
DWORD AlbumItem::GetModifiedMetaDataFields() const
{
    DWORD fields = 0;
    for (std::size_t bit = 0; bit < m_metaDataChanges.size(); ++bit)
        if (m_metaDataChanges[bit] > 0)
            fields |= 1u << bit;
    return fields;
}

// Each bit of the field mask counts on its own.
void AlbumItem::AddMetaDataChange(DWORD field)
{
    for (std::size_t bit = 0; bit < m_metaDataChanges.size(); ++bit)
        if (field & (1u << bit))
            ++m_metaDataChanges[bit];
}

// A field changed twice stays marked until it is removed twice. A counter at zero is left there,
// so an extra removal does not cancel a later change.
void AlbumItem::RemoveMetaDataChange(DWORD field)
{
    for (std::size_t bit = 0; bit < m_metaDataChanges.size(); ++bit)
        if ((field & (1u << bit)) && m_metaDataChanges[bit] > 0)
            --m_metaDataChanges[bit];
}

CString AlbumItem::GetLinkPath() const { return m_link ? m_link->GetPath() : CString(); }

// The present link must be cleared before another is set; even the same one is refused. No
// reference is taken here, as AddLinkRef is there for that.
BOOL AlbumItem::SetLink(TempAlbumItem* link)
{
    if (m_link)
        return FALSE;
    m_link = link;
    return TRUE;
}

void AlbumItem::ClearLink(TempAlbumItem* link)
{
    if (m_link == link)
        m_link = nullptr;
}

BOOL AlbumItem::AddLinkRef()
{
    if (!m_link)
        return FALSE;
    m_link->AddRef();
    return TRUE;
}

BOOL AlbumItem::ReleaseLink()
{
    if (!m_link)
        return FALSE;
    m_link->Release();
    return TRUE;
}
