#pragma once
// AlbumItemStatus: the file side of an album item (path, kind, dates, size, presence),
// filled from the file and refreshed when the file changes.
#include "platform/core/CString.h"
#include "platform/core/FixedBlockPool.h"
#include "platform/core/Geometry.h"
#include "platform/core/Guid.h"
#include "platform/core/Object.h"
#include "platform/core/OleDateTime.h"
#include "platform/core/WinTypes.h"

#include <array>
#include <memory>
#include <string_view>

class AlbumItem;
namespace ImageMetaData {
class MetaDataCollection;
}

// The dates an item's status keeps, by date type.
enum AlbumItemDateType {
    AlbumItemDateTaken = 0,
    AlbumItemDateCreated = 1,
    AlbumItemDateFileCreated = 2,
    AlbumItemDateFileModified = 3,
};

// Statuses come from a pool of their own, as items do.
class AlbumItemStatus : public CObject, public PooledObject<AlbumItemStatus> {
    DECLARE_SERIAL(AlbumItemStatus)

public:
    // What SetFile reads.
    enum SetFileFlags : DWORD { SetFileExifDate = 1, SetFileHeader = 2, SetFileClassify = 4, SetFileAllParts = 7 };
    enum SetFileResult { SetFileDone = 0, SetFileNoTimes = 1, SetFileRefused = 2 };

    AlbumItemStatus();
    AlbumItemStatus(const AlbumItemStatus& other);
    AlbumItemStatus& operator=(const AlbumItemStatus& other);
    ~AlbumItemStatus() override = default;
    // A status for a load or a copy to fill: no new GUID and no clock read, which all of a large
    // album's statuses would pay for only to overwrite.
    struct ToBeFilled {};
    explicit AlbumItemStatus(ToBeFilled) {}

    void Serialize(CArchive& ar) override;
    // A complete copy of every field but the owner, which callers set afterwards.
    virtual void CopyFrom(const AlbumItemStatus& other);

    // Fills the status from the file; exif may be null (the date then falls back to the file's).
    int SetFile(AlbumItem* owner, const CString& path, const ImageMetaData::MetaDataCollection* exif,
                BOOL allowRemovable, BOOL allowBackups, DWORD flags, HANDLE stopEvent = nullptr);
    // False for a file on removable media unless allowed, and for a kept original unless allowed.
    static BOOL CanAddFile(const CString& path, BOOL allowRemovable, BOOL allowBackups);
    // Re-reads what changed on disk; returns whether anything changed (always with force).
    BOOL Refresh(BOOL force, const ImageMetaData::MetaDataCollection* exif);
    BOOL NeedsRefresh() const;
    // The path and the folder it lies in (the path itself when it names a folder).
    void SetPath(const CString& path);
    // Sets the kind from the file-information code and the file's extension.
    void Classify();

    AlbumItem* GetOwner() const { return m_owner; }
    void SetOwner(AlbumItem* owner) { m_owner = owner; }
    const GUID& GetID() const { return m_id; }
    // The link path of the owning item when useLink is set and it has one, else the stored name.
    CString GetFileName(BOOL useLink = FALSE) const;
    void GetFileName(CString& out, BOOL useLink) const { out = GetFileName(useLink); }
    const CString& GetFolder() const;
    // The stored name as it is kept, without building it: the folder it shares (null when the
    // name does not lie in it) and the rest of it. Valid while the status keeps its path.
    struct NameParts {
        const CString* folder;
        std::u16string_view rest;
    };
    NameParts GetFileNameParts() const
    {
        return {m_pathInFolder ? m_folder.get() : nullptr, m_pathAfterFolder.View()};
    }
    const CString& GetExtraName() const { return m_extraName; }
    void SetExtraName(const CString& name) { m_extraName = name; }
    const CString& GetCDLabel() const { return m_cdLabel; }
    void SetCDLabel(const CString& label) { m_cdLabel = label; }
    DWORD GetKind() const { return m_kind; }
    void SetKind(DWORD kind) { m_kind = kind; }
    int GetFileInfoCode() const { return m_fileInfoCode; }
    void SetFileInfoCode(int code) { m_fileInfoCode = code; }
    BOOL IsAvailable() const { return m_available; }
    BOOL IsMissing() const { return m_missing; }
    void SetMissing(BOOL missing) { m_missing = missing; }
    BOOL IsReadable() const { return m_readable; }
    // 1 for every file but videos other than animated GIFs: a movie's thumbnail is its first
    // frame (CanLoadAsImage), but nothing else decodes it as a picture.
    BOOL IsDecodable() const;
    // Whether a picture of the file can be loaded: a movie's is its first frame.
    BOOL CanLoadAsImage() const;
    // A video the media reader plays (not an animated GIF nor the editor's project).
    BOOL IsVideoClip() const;

    const CSize& GetPixelSize() const { return m_pixelSize; }
    void SetPixelSize(const CSize& size) { m_pixelSize = size; }
    int GetBitDepth() const { return m_bitDepth; }
    int GetXResolution() const { return m_xResolution; }
    int GetYResolution() const { return m_yResolution; }
    int GetFrameCount() const { return m_frameCount; }
    double GetDuration() const { return m_duration; }
    ULONGLONG GetFileSize() const { return (ULONGLONG(m_fileSizeHigh) << 32) | m_fileSizeLow; }

    // The stored date: the two file times in UTC, the others in local time.
    const COleDateTime& GetDate(int dateType) const;
    // The date in local time; any other type gives the creation date.
    COleDateTime GetLocalDate(int dateType) const;
    // Types 2 and 3 take UTC and keep a local copy; other unknown types change nothing.
    void SetDate(int dateType, const COleDateTime& date);
    // Sets the local value of a date as it is shown and sorted.
    void SetLocalDate(int dateType, const COleDateTime& date);
    // Writes the stored file-created (1) and file-modified (2) times onto a file.
    BOOL ApplyFileTimes(const CString& path, DWORD flags) const;

private:
    // Reads the file's times and size; FALSE when they cannot be read.
    BOOL ReadFileTimes(const CString& path, BOOL& changed);
    BOOL ReadExifDate(const ImageMetaData::MetaDataCollection* exif, BOOL& changed);
    void ReadHeader();
    // Keeps the path as the shared folder and the rest of it.
    void StorePath(const CString& path, const CString& folder);


    AlbumItem* m_owner = nullptr;
    GUID m_id{};
    BOOL m_available = FALSE;
    DWORD m_kind = 0;
    // The folder is shared by every status of the same folder and the path keeps only what
    // follows it: a large album's paths would otherwise be much of its memory.
    std::shared_ptr<const CString> m_folder;
    CString m_pathAfterFolder;
    BOOL m_pathInFolder = FALSE;
    CString m_extraName;
    CString m_cdLabel;
    BOOL m_missing = FALSE;
    BOOL m_readable = FALSE;
    // Taken, created, file created (UTC), file modified (UTC).
    std::array<COleDateTime, 4> m_dates{};
    // The local copies of the two file times.
    std::array<COleDateTime, 2> m_localFileDates{};
    CSize m_pixelSize;
    int m_xResolution = 0;
    int m_yResolution = 0;
    int m_bitDepth = 0;
    int m_frameCount = 0;
    double m_duration = 0.0;
    DWORD m_fileSizeLow = 0;
    DWORD m_fileSizeHigh = 0;
    int m_fileInfoCode = -2;
};

// The status of a kept original in the revert history; filled without reading the file's parts.
class RevertHistoryAlbumItemStatus : public AlbumItemStatus {
    DECLARE_SERIAL(RevertHistoryAlbumItemStatus)
};
