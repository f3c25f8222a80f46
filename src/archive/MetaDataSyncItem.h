#pragma once
// MetaDataSyncItem: one pending write of an item's album properties (copyright, subject, title,
// authors, notes, rating, tags) into its image file, with the metadata formats they go into.
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "platform/core/Guid.h"
#include "platform/core/WinTypes.h"

#include <vector>

class AlbumItem;
namespace ImageMetaData {
class ExifMetaData;
class IptcMetaData;
class MetaDataCollection;
class XmpMetaData;
} // namespace ImageMetaData

class MetaDataSyncItem {
public:
    // The fields whose pending changes an item counts, one bit each.
    enum MetaDataField : DWORD {
        Copyright = 1,
        Subject = 2,
        Title = 4,
        Authors = 8,
        Notes = 16,
        Rating = 32,
        Tags = 64,
        AllFields = 127,
    };
    enum Format : DWORD { Xmp = 1, Iptc = 2, Exif = 4 };

    MetaDataSyncItem();
    MetaDataSyncItem(const MetaDataSyncItem& other);
    MetaDataSyncItem& operator=(const MetaDataSyncItem& other) = delete;
    virtual ~MetaDataSyncItem() = default;

    // FALSE unless the item is a photo; otherwise takes the item's current values.
    virtual BOOL Init(AlbumItem* item, DWORD fields);
    virtual void CopyFrom(const MetaDataSyncItem& other);
    // Puts the values into the metadata of the formats this write covers; every property of such
    // a format is written, changed or not.
    void SetKeys(ImageMetaData::XmpMetaData& xmp, ImageMetaData::IptcMetaData& iptc,
                 ImageMetaData::ExifMetaData& exif) const;

    // Writes the formats of the record into its file in one save and puts the file's
    // modification time back; collection receives the metadata as written. retry is set when the
    // file could not be opened, so a later pass may succeed.
    virtual BOOL Write(ImageMetaData::MetaDataCollection& collection, BOOL& retry) const;
    // Adds the other record's fields (and their formats) to this one's.
    void AddFields(DWORD fields);

    static BOOL IsValidMetaDataField(DWORD field);
    static DWORD FieldsToFormats(DWORD fields);
    // The fields set in the mask, in the order of their bits.
    static void SplitMetaDataFields(DWORD fields, CDWordArray& out);

    DWORD GetFields() const { return m_fields; }
    DWORD GetFormats() const { return m_formats; }
    const CString& GetCopyright() const { return m_copyright; }
    const CString& GetSubject() const { return m_subject; }
    const CString& GetTitle() const { return m_title; }
    const std::vector<CString>& GetAuthors() const { return m_authors; }
    const CString& GetNotes() const { return m_notes; }
    int GetRating() const { return m_rating; }
    const std::vector<CString>& GetKeywords() const { return m_keywords; }
    const CString& GetPath() const { return m_path; }
    void SetPath(const CString& path) { m_path = path; }
    const GUID& GetItemId() const { return m_itemId; }

private:
    DWORD m_fields = 0;
    DWORD m_formats = 0;
    CString m_copyright, m_subject, m_title;
    std::vector<CString> m_authors;
    CString m_notes;
    int m_rating = 0;
    std::vector<CString> m_keywords;
    CString m_path;
    GUID m_itemId{};
};
