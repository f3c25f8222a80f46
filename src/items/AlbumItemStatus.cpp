/*
 * Keeps what the album knows of an item's file: path, dates, sizes, format code, kind, and whether
 * it is missing or readable. SetFile fills this in when a file is given; Refresh repeats the work
 * when the file has changed, and NeedsRefresh tells beforehand without storing anything. Both fill
 * it in one order (file times, EXIF date, header, kind, availability), since later steps read what
 * earlier ones stored. The two file dates are held twice, in UTC to compare with the disk and in
 * local time for GetLocalDate. Neither refresh method looks on the disk for an item with a CD
 * label.
 */
#include "src/items/AlbumItemStatus.h"

#include "outside/common/SerializeSchema.h"
#include "platform/archive/Archive.h"
#include "platform/core/Drives.h"
#include "platform/core/FileSystem.h"
#include "src/base/FileHelpers.h"
#include "src/document/LumivaultDoc.h"
#include "src/base/NewGuid.h"
#include "src/imaging/ImageFileInfo.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/FileType.h"
#include "src/items/ItemFiles.h"
#include "src/items/PictureHeader.h"
#include "src/items/VideoHeader.h"
#include "src/metadata/MetaDataCollection.h"

#include <cstring>

LUMIVAULT_IMPLEMENT_SERIAL_MADE_AS(AlbumItemStatus, CObject, VERSIONABLE_SCHEMA | 10,
                                   new AlbumItemStatus(AlbumItemStatus::ToBeFilled{}))
IMPLEMENT_SERIAL(RevertHistoryAlbumItemStatus, AlbumItemStatus, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr UINT kStatusSchema = 10;
constexpr UINT kExtraNameSchema = 2;

COleDateTime InvalidDate()
{
    COleDateTime date;
    date.SetStatus(COleDateTime::invalid);
    return date;
}

// Two invalid dates count as equal whatever value they hold, so a date that stays invalid is not
// taken for a change.
bool SameDate(const COleDateTime& a, const COleDateTime& b)
{
    return a.GetStatus() == b.GetStatus() && (a.GetStatus() != COleDateTime::valid || static_cast<DATE>(a) == static_cast<DATE>(b));
}

DWORD KindFlagsOf(FileType* type)
{
    const DWORD flags = type->GetKindFlags();
    type->Release();
    return flags;
}

bool IsVideoCode(int fileInfoCode)
{
    return (KindFlagsOf(FileType::CreateForFile(fileInfoCode)) & AlbumItemKind::Video) != 0;
}

// Only photos are handed to the image reader, which reads the whole file.
bool IsPhotoExtension(const CString& extension)
{
    return (KindFlagsOf(FileType::CreateForExtension(extension)) & AlbumItemKind::Photo) != 0;
}

// Compared as bytes: the strings' own compare goes a unit at a time, which every item of a large
// album pays twice as it loads.
bool SameUnits(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
}

} // namespace

AlbumItemStatus::AlbumItemStatus() : m_id(NewGuid())
{
    m_dates[AlbumItemDateCreated] = COleDateTime::GetCurrentTime();
}

AlbumItemStatus::AlbumItemStatus(const AlbumItemStatus& other) : CObject() { CopyFrom(other); }

AlbumItemStatus& AlbumItemStatus::operator=(const AlbumItemStatus& other)
{
    CopyFrom(other);
    return *this;
}

void AlbumItemStatus::CopyFrom(const AlbumItemStatus& other)
{
    if (this == &other)
        return;
    // The owner is not copied: a copy belongs to its own item. The id is copied, so both then
    // share one GUID. A field added to the class has to be added here too, or copies lose it.
    AlbumItem* const owner = m_owner;
    m_id = other.m_id;
    m_available = other.m_available;
    m_kind = other.m_kind;
    // Copies share one folder string; it is const, and StorePath swaps the pointer instead of
    // changing the text.
    m_folder = other.m_folder;
    m_pathAfterFolder = other.m_pathAfterFolder;
    m_pathInFolder = other.m_pathInFolder;
    m_extraName = other.m_extraName;
    m_cdLabel = other.m_cdLabel;
    m_missing = other.m_missing;
    m_readable = other.m_readable;
    m_dates = other.m_dates;
    m_localFileDates = other.m_localFileDates;
    m_pixelSize = other.m_pixelSize;
    m_xResolution = other.m_xResolution;
    m_yResolution = other.m_yResolution;
    m_bitDepth = other.m_bitDepth;
    m_frameCount = other.m_frameCount;
    m_duration = other.m_duration;
    m_fileSizeLow = other.m_fileSizeLow;
    m_fileSizeHigh = other.m_fileSizeHigh;
    m_fileInfoCode = other.m_fileInfoCode;
    m_owner = owner;
}

// Record, after the schema: GUID, kind, available, missing, readable, file name, folder,
// extra name (from schema 2), CD label, the four dates and the two local file dates, pixel
// size, x and y resolution, bit depth, frame count, duration, file size low and high, code.
void AlbumItemStatus::Serialize(CArchive& ar)
{
    const UINT schema = OCFF::SerializeSchema(ar, kStatusSchema);
    if (ar.IsStoring()) {
        ar << m_id << m_kind << m_available << m_missing << m_readable << GetFileName() << GetFolder() << m_extraName
           << m_cdLabel;
        for (const COleDateTime& date : m_dates)
            ar << date;
        for (const COleDateTime& date : m_localFileDates)
            ar << date;
        ar << m_pixelSize << m_xResolution << m_yResolution << m_bitDepth << m_frameCount << m_duration
           << m_fileSizeLow << m_fileSizeHigh << m_fileInfoCode;
        return;
    }
    if (schema < kStatusSchema && g_pAlbumDoc)
        g_pAlbumDoc->SetLoadUpgradeFlag(TRUE);
    // Read into the same two strings item after item: only the parts an item keeps are allocated.
    static thread_local CString path, folder;
    ar >> m_id >> m_kind >> m_available >> m_missing >> m_readable >> path >> folder;
    StorePath(path, folder);
    // A record of schema 1 has no extra name, so one left in the object is cleared first.
    m_extraName.Empty();
    if (schema >= kExtraNameSchema)
        ar >> m_extraName;
    ar >> m_cdLabel;
    for (COleDateTime& date : m_dates)
        ar >> date;
    // Read straight into the array: SetDate would compute the local dates anew from the UTC ones,
    // and a local date set on its own would be lost.
    for (COleDateTime& date : m_localFileDates)
        ar >> date;
    ar >> m_pixelSize >> m_xResolution >> m_yResolution >> m_bitDepth >> m_frameCount >> m_duration >> m_fileSizeLow >>
        m_fileSizeHigh >> m_fileInfoCode;
}

BOOL AlbumItemStatus::CanAddFile(const CString& path, BOOL allowRemovable, BOOL allowBackups)
{
    if (path.IsEmpty())
        return FALSE;
    if (!allowRemovable && GetDriveType(path) == DRIVE_REMOVABLE)
        return FALSE;
    return allowBackups || !IsBackupFileName(path);
}

// A refused path leaves the status untouched. When the times cannot be read, the owner and path
// are already taken and the item is marked missing, but its kind, header fields and availability
// stay as they were.
int AlbumItemStatus::SetFile(AlbumItem* owner, const CString& path, const ImageMetaData::MetaDataCollection* exif,
                             BOOL allowRemovable, BOOL allowBackups, DWORD flags, HANDLE stopEvent)
{
    (void)stopEvent;
    if (!CanAddFile(path, allowRemovable, allowBackups))
        return SetFileRefused;
    m_owner = owner;
    SetPath(path);
    // With a label left here, Refresh and NeedsRefresh would pass the item over.
    m_cdLabel.Empty();
    BOOL changed = FALSE;
    if (!ReadFileTimes(path, changed)) {
        m_missing = TRUE;
        return SetFileNoTimes;
    }
    m_missing = FALSE;
    if (flags & SetFileHeader)
        ReadHeader();
    if (flags & SetFileExifDate)
        ReadExifDate(exif, changed);
    if (flags & SetFileClassify)
        Classify();
    m_available = m_readable && IsDecodable();
    return SetFileDone;
}

void AlbumItemStatus::SetPath(const CString& path)
{
    StorePath(path, FolderOfPath(path));
}

// Splits the path so that items of one folder can share its text: with folder "/a/b/" and path
// "/a/b/c.jpg" just "c.jpg" is kept beside it. When the folder is empty or does not begin the
// path, the whole path is kept and m_pathInFolder is false.
void AlbumItemStatus::StorePath(const CString& path, const CString& folder)
{
    // Items of one folder come one after another, as an add and a load make them, so the last
    // folder kept is nearly always the one to share.
    static thread_local std::shared_ptr<const CString> lastFolder;
    if (!lastFolder || !SameUnits(lastFolder->View(), folder.View()))
        lastFolder = std::make_shared<const CString>(folder);
    m_folder = lastFolder;
    const std::u16string_view whole = path.View();
    const std::size_t length = folder.View().size();
    m_pathInFolder = length > 0 && SameUnits(whole.substr(0, length), folder.View());
    // Made from the view, the rest is allocated once, not as a part and then again as its copy.
    m_pathAfterFolder = CString(m_pathInFolder ? whole.substr(length) : whole);
}

// The reference is sure to hold only while this status keeps its folder; copy the string before
// giving the item another path.
const CString& AlbumItemStatus::GetFolder() const
{
    static const CString none;
    return m_folder ? *m_folder : none;
}

CString AlbumItemStatus::GetFileName(BOOL useLink) const
{
    if (useLink && m_owner) {
        const CString link = m_owner->GetLinkPath();
        if (!link.IsEmpty())
            return link;
    }
    return m_pathInFolder ? *m_folder + m_pathAfterFolder : m_pathAfterFolder;
}

// Sets changed but does not clear it, so callers start it at FALSE. Nothing is stored unless both
// queries succeed. A new size with the same dates is stored but does not count as a change.
BOOL AlbumItemStatus::ReadFileTimes(const CString& path, BOOL& changed)
{
    FILETIME created{}, written{};
    DWORD attributes = 0;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileTimeInfo(path, &created, nullptr, &written, nullptr, nullptr, nullptr, nullptr, &attributes) ||
        !GetFileAttributesEx(path, GetFileExInfoStandard, &data))
        return FALSE;
    const COleDateTime utc[2] = {FileTimeToDate(created), FileTimeToDate(written)};
    for (int i = 0; i < 2; ++i) {
        if (!SameDate(m_dates[AlbumItemDateFileCreated + i], utc[i])) {
            SetDate(AlbumItemDateFileCreated + i, utc[i]);
            changed = TRUE;
        }
    }
    m_fileSizeLow = data.nFileSizeLow;
    m_fileSizeHigh = data.nFileSizeHigh;
    return TRUE;
}

// The date taken from EXIF, else the file's local creation time.
BOOL AlbumItemStatus::ReadExifDate(const ImageMetaData::MetaDataCollection* exif, BOOL& changed)
{
    COleDateTime taken = InvalidDate();
    if (exif) {
        for (LPCTSTR key : {u"Exif.Photo.DateTimeOriginal", u"Exif.Image.DateTime"}) {
            ImageMetaData::ExifRecord record;
            CString text;
            if (exif->GetExifMetaData().GetRecord(CString(key), record) && record.GetDatum() &&
                record.GetDatum()->GetValue(text) && taken.ParseDateTime(text))
                break;
            // Without this, text that failed to parse could leave a value behind that passes the
            // check below.
            taken = InvalidDate();
        }
    }
    // The fallback is the local creation time, not the UTC one, as these EXIF dates are written
    // without a time zone. ReadFileTimes must have run first to set it.
    if (taken.GetStatus() != COleDateTime::valid)
        taken = m_localFileDates[0];
    if (SameDate(taken, m_dates[AlbumItemDateTaken]))
        return FALSE;
    m_dates[AlbumItemDateTaken] = taken;
    changed = TRUE;
    return TRUE;
}

// Tries the picture header first, then the image reader for photo extensions, and at last takes
// the code from the extension. For a video the size, duration and frame count come from its own
// header, while m_readable stays FALSE.
void AlbumItemStatus::ReadHeader()
{
    const CString path = GetFileName();
    PictureHeader header;
    m_readable = ReadPictureHeader(path, header);
    ImageFileInfo info;
    int frames = 0;
    if (!m_readable && IsPhotoExtension(ExtensionPart(path)) && GetImageFileInfo(path, info, &frames)) {
        // The other still formats (TIFF, Targa, camera RAW...) are known to the image reader.
        m_readable = TRUE;
        header.fileInfoCode = info.format;
        header.width = info.width;
        header.height = info.height;
        header.bitsPerPixel = info.bitsPerPixel;
        header.xResolution = info.xResolution;
        header.yResolution = info.yResolution;
        header.frameCount = std::max(frames, 1);
    }
    if (!m_readable)
        header.fileInfoCode = FileType::FileInfoCodeForExtension(ExtensionPart(path));
    m_fileInfoCode = header.fileInfoCode;
    m_pixelSize = CSize(header.width, header.height);
    m_bitDepth = header.bitsPerPixel;
    m_xResolution = m_readable ? header.xResolution : 0;
    m_yResolution = m_readable ? header.yResolution : 0;
    m_frameCount = header.frameCount;
    m_duration = 0.0;
    // An animated GIF counts its frames, which the first bytes do not tell.
    if (m_fileInfoCode == FileInfoCode::Gif && GetImageFileInfo(path, info, &frames) && frames > 0)
        m_frameCount = frames;
    VideoHeader video;
    if (!m_readable && IsVideoCode(m_fileInfoCode) && ReadVideoHeader(path, video)) {
        m_pixelSize = CSize(video.width, video.height);
        m_duration = video.duration;
        m_frameCount = video.frameCount;
    }
}

void AlbumItemStatus::Classify()
{
    if (m_fileInfoCode == FileInfoCode::Unknown) {
        m_kind = AlbumItemKind::Unknown;
        return;
    }
    FileType* type = FileType::CreateForFile(m_fileInfoCode);
    m_kind = type->GetKindFlags();
    type->Release();
    // Replaces the flags instead of adding to them: a GIF of 12 frames becomes Video alone, one of
    // a single frame keeps the flags of its type.
    if (m_fileInfoCode == FileInfoCode::Gif && m_frameCount > 1)
        m_kind = AlbumItemKind::Video;
}

// Whatever lacks the Video bit passes, audio too; CanLoadAsImage is the stricter test. An animated
// GIF passes although its kind is Video.
BOOL AlbumItemStatus::IsDecodable() const { return (m_kind & AlbumItemKind::Video) == 0 || m_fileInfoCode == FileInfoCode::Gif; }

BOOL AlbumItemStatus::CanLoadAsImage() const
{
    using namespace AlbumItemKind;
    // Tested first, since an item may carry several bits: a project with the Photo bit, 0x40 | 0x4
    // = 0x44, is refused here.
    if (m_kind & (Project | Collection | Unknown))
        return FALSE;
    if (m_kind & Video)
        return m_fileInfoCode == FileInfoCode::Gif || IsVideoClip();
    if (m_kind & Photo)
        return m_fileInfoCode != FileInfoCode::CameraRaw;
    return FALSE;
}

BOOL AlbumItemStatus::IsVideoClip() const
{
    return (m_kind & AlbumItemKind::Video) && m_fileInfoCode != FileInfoCode::Gif &&
                   m_fileInfoCode != FileInfoCode::EditorProject
               ? TRUE
               : FALSE;
}

// A file that vanishes gives TRUE once; later calls find m_missing set and give FALSE, even with
// force. For a file that is there, force makes the header be read again and the answer TRUE.
BOOL AlbumItemStatus::Refresh(BOOL force, const ImageMetaData::MetaDataCollection* exif)
{
    if (!m_cdLabel.IsEmpty() || !m_owner)
        return FALSE;
    BOOL changed = FALSE;
    if (!ReadFileTimes(GetFileName(), changed)) {
        if (m_missing)
            return FALSE;
        m_missing = TRUE;
        return TRUE;
    }
    ReadExifDate(exif, changed);
    // A file that came back counts as changed even with the same dates, so its header is read
    // again.
    if (m_missing) {
        m_missing = FALSE;
        changed = TRUE;
    }
    if (changed || force) {
        ReadHeader();
        Classify();
        m_available = m_readable && IsDecodable();
    }
    return changed || force;
}

// A vanished file needs a refresh only until it is marked missing; one that is back needs it
// whatever its dates. Otherwise the two UTC file dates decide, and the size is not compared.
BOOL AlbumItemStatus::NeedsRefresh() const
{
    if (!m_cdLabel.IsEmpty() || !m_owner || (m_pathAfterFolder.IsEmpty() && !m_pathInFolder))
        return FALSE;
    FILETIME created{}, written{};
    if (!GetFileTimeInfo(GetFileName(), &created, nullptr, &written, nullptr, nullptr, nullptr, nullptr, nullptr))
        return !m_missing;
    if (m_missing)
        return TRUE;
    return !SameDate(FileTimeToDate(created), m_dates[AlbumItemDateFileCreated]) ||
           !SameDate(FileTimeToDate(written), m_dates[AlbumItemDateFileModified]);
}

// A type out of range gives the created date instead of reading outside the array.
const COleDateTime& AlbumItemStatus::GetDate(int dateType) const
{
    if (dateType < AlbumItemDateTaken || dateType > AlbumItemDateFileModified)
        dateType = AlbumItemDateCreated;
    return m_dates[static_cast<std::size_t>(dateType)];
}

// Only the file dates have a local twin; the taken and created dates are returned as they are
// kept.
COleDateTime AlbumItemStatus::GetLocalDate(int dateType) const
{
    if (dateType == AlbumItemDateFileCreated || dateType == AlbumItemDateFileModified)
        return m_localFileDates[static_cast<std::size_t>(dateType - AlbumItemDateFileCreated)];
    return GetDate(dateType);
}

void AlbumItemStatus::SetDate(int dateType, const COleDateTime& date)
{
    if (dateType < AlbumItemDateTaken || dateType > AlbumItemDateFileModified)
        return;
    m_dates[static_cast<std::size_t>(dateType)] = date;
    // Keeps the local twin in step with the UTC date. This relies on the two file dates being the
    // last types.
    if (dateType >= AlbumItemDateFileCreated)
        m_localFileDates[static_cast<std::size_t>(dateType - AlbumItemDateFileCreated)] = UtcToLocal(date);
}

// For a file date only the local twin changes; the UTC one, which NeedsRefresh compares and
// ApplyFileTimes passes on, stays. The next SetDate of that type overwrites the twin.
void AlbumItemStatus::SetLocalDate(int dateType, const COleDateTime& date)
{
    if (dateType == AlbumItemDateFileCreated || dateType == AlbumItemDateFileModified)
        m_localFileDates[static_cast<std::size_t>(dateType - AlbumItemDateFileCreated)] = date;
    else if (dateType == AlbumItemDateTaken || dateType == AlbumItemDateCreated)
        m_dates[static_cast<std::size_t>(dateType)] = date;
}

// This system keeps no settable creation time: asking for it (flag 1) gives FALSE.
BOOL AlbumItemStatus::ApplyFileTimes(const CString& path, DWORD flags) const
{
    // The UTC dates are passed on, with just the two low bits of flags: 6 arrives as 2.
    return SetFileTimes(path, m_dates[AlbumItemDateFileCreated], m_dates[AlbumItemDateFileModified],
                        static_cast<int>(flags & 3));
}
