/*
 * Takes a snapshot of a photo's album properties and later writes it into the image file without
 * going back to the item. Init copies the values and turns the field mask into the formats to
 * touch; Write opens just those formats, has SetKeys fill them and saves them together. AddFields
 * can widen the mask in between, but leaves the stored values alone.
 */
#include "src/archive/MetaDataSyncItem.h"

#include "src/archive/PathHelpers.h"
#include "src/base/FileHelpers.h"
#include "src/items/AlbumItem.h"
#include "src/items/ItemFiles.h"
#include "src/metadata/MetaDataCollection.h"
#include "src/tags/AlbumItemTag.h"

namespace {

template <typename MetaData, typename Record>
void AddTextRecord(MetaData& metaData, const CString& key, const CString& text)
{
    Record record;
    if (record.CreateEmpty(key) && record.GetDatum()->SetValue(text))
        metaData.AddRecord(record);
}

// Removes every record of the key and adds one holding the text.
template <typename MetaData, typename Record>
void ReplaceRecord(MetaData& metaData, const CString& key, const CString& text)
{
    Record existing;
    if (metaData.GetRecord(key, existing))
        metaData.DeleteRecord(key, TRUE);
    AddTextRecord<MetaData, Record>(metaData, key, text);
}

} // namespace

MetaDataSyncItem::MetaDataSyncItem() = default;

MetaDataSyncItem::MetaDataSyncItem(const MetaDataSyncItem& other) { CopyFrom(other); }

// The copy constructor runs through here, so a new member needs its line below or copies keep its
// default value.
void MetaDataSyncItem::CopyFrom(const MetaDataSyncItem& other)
{
    if (&other == this)
        return;
    m_fields = other.m_fields;
    m_formats = other.m_formats;
    m_copyright = other.m_copyright;
    m_subject = other.m_subject;
    m_title = other.m_title;
    m_authors = other.m_authors;
    m_notes = other.m_notes;
    m_rating = other.m_rating;
    m_keywords = other.m_keywords;
    m_path = other.m_path;
    m_itemId = other.m_itemId;
}

BOOL MetaDataSyncItem::Init(AlbumItem* item, DWORD fields)
{
    // The kind is tested before any member changes, so a refused item leaves the record as it was.
    const AlbumItemStatus* status = item ? item->GetStatus() : nullptr;
    if (!status || (status->GetKind() & AlbumItemKind::Photo) == 0)
        return FALSE;
    m_fields = fields;
    m_formats = FieldsToFormats(fields);
    m_copyright = item->GetCopyright();
    m_subject = item->GetSubject();
    m_title = item->GetTitle();
    m_authors.clear();
    if (const AlbumItemAuthors* authors = item->GetAuthors())
        for (INT_PTR i = 0; i < authors->GetList().GetSize(); ++i)
            m_authors.push_back(authors->GetList()[i]);
    const AlbumItemNotes* notes = item->GetNotes();
    m_notes = notes ? notes->GetText() : CString();
    const AlbumItemRating* rating = item->GetRating();
    // An unrated photo is stored as 0, and SetKeys passes that 0 on to the XMP rating.
    m_rating = rating && rating->HasRating() ? rating->GetValue() : 0;
    m_keywords.clear();
    CPtrArray tags;
    item->GetTags(tags);
    for (INT_PTR i = 0; i < tags.GetSize(); ++i)
        m_keywords.push_back(static_cast<AlbumItemTag*>(tags[i])->GetName());
    m_path = status->GetFileName(FALSE);
    m_itemId = item->GetID();
    return TRUE;
}

void MetaDataSyncItem::SetKeys(ImageMetaData::XmpMetaData& xmp, ImageMetaData::IptcMetaData& iptc,
                               ImageMetaData::ExifMetaData& exif) const
{
    using ImageMetaData::ExifRecord;
    using ImageMetaData::IptcRecord;
    const BOOL withXmp = (m_formats & Xmp) != 0, withIptc = (m_formats & Iptc) != 0;
    if (m_formats & Exif)
        ReplaceRecord<ImageMetaData::ExifMetaData, ExifRecord>(exif, u"Exif.Image.Copyright", m_copyright);
    if (withIptc)
        ReplaceRecord<ImageMetaData::IptcMetaData, IptcRecord>(iptc, u"Iptc.Application2.Copyright", m_copyright);
    if (withXmp) {
        xmp.SetSubject(m_subject);
        xmp.SetTitle(m_title);
        // Sorting works on a copy because the method is const and the record keeps its own order.
        std::vector<CString> authors = m_authors;
        SortUniqueNoCase(authors);
        xmp.SetAuthors(authors);
    }
    if (withIptc)
        ReplaceRecord<ImageMetaData::IptcMetaData, IptcRecord>(iptc, u"Iptc.Application2.Caption", m_notes);
    if (withXmp) {
        xmp.SetNotes(m_notes);
        xmp.SetRating(m_rating);
    }
    std::vector<CString> keywords = m_keywords;
    SortUniqueNoCase(keywords);
    if (withIptc) {
        // Keywords take one record each, so the old ones are deleted once before the loop;
        // ReplaceRecord per keyword would leave only the last.
        iptc.DeleteRecord(u"Iptc.Application2.Keywords", TRUE);
        for (const CString& keyword : keywords)
            AddTextRecord<ImageMetaData::IptcMetaData, IptcRecord>(iptc, u"Iptc.Application2.Keywords", keyword);
    }
    if (withXmp)
        xmp.SetTags(keywords);
}

BOOL MetaDataSyncItem::Write(ImageMetaData::MetaDataCollection& collection, BOOL& retry) const
{
    using ImageMetaData::MetaData;
    retry = FALSE;
    // The time must be read before the save changes it; a file whose times cannot be read ends
    // here with retry still FALSE.
    FILETIME written{};
    if (!GetFileTimeInfo(m_path, nullptr, nullptr, &written, nullptr, nullptr, nullptr, nullptr, nullptr))
        return FALSE;
    ImageMetaData::XmpMetaData xmp;
    ImageMetaData::IptcMetaData iptc;
    ImageMetaData::ExifMetaData exif;
    MetaData* kinds[] = {&xmp, &iptc, &exif};
    const DWORD flags[] = {Xmp, Iptc, Exif};
    for (int i = 0; i < 3; ++i) {
        if ((m_formats & flags[i]) == 0)
            continue;
        // One format that cannot be opened ends the write before anything is saved, so the file
        // does not get just some of the formats.
        const MetaData::CreateResult opened = kinds[i]->Create(m_path);
        if (opened != MetaData::CreateSuccess) {
            retry = opened == MetaData::CreateOpenFailure;
            return FALSE;
        }
    }
    SetKeys(xmp, iptc, exif);
    ImageMetaData::MetaDataCollection toSave;
    toSave.SetXmpMetaData(xmp);
    toSave.SetIptcMetaData(iptc);
    toSave.SetExifMetaData(exif);
    // The kinds that were not opened stay empty, so the save keeps them as the file has them.
    const MetaData::SaveResult saved = toSave.Save(m_path);
    // This system keeps no settable creation time; the modification time is what readers see.
    SetFileTimes(m_path, nullptr, &written);
    // The old time is put back before this check, so that a failed save which touched the file is
    // covered too; the caller's collection stays untouched on failure.
    if (saved != MetaData::SaveSuccess) {
        retry = saved == MetaData::SaveOpenFailure;
        return FALSE;
    }
    collection = toSave;
    return TRUE;
}

void MetaDataSyncItem::AddFields(DWORD fields)
{
    m_fields |= fields;
    m_formats = FieldsToFormats(m_fields);
}

// Takes exactly one bit: 4 passes, while 0, 5 and AllFields do not.
BOOL MetaDataSyncItem::IsValidMetaDataField(DWORD field)
{
    switch (field) {
    case Copyright: case Subject: case Title: case Authors: case Notes: case Rating: case Tags: return TRUE;
    default: return FALSE;
    }
}

DWORD MetaDataSyncItem::FieldsToFormats(DWORD fields)
{
    DWORD formats = 0;
    if (fields & Copyright)
        formats |= Exif | Iptc;
    if (fields & (Subject | Title | Authors | Rating))
        formats |= Xmp;
    if (fields & (Notes | Tags))
        formats |= Iptc | Xmp;
    return formats;
}

// A mask of 37 gives 1, 4 and 32; bits above Tags are ignored, as the loop ends when field reaches
// 128.
void MetaDataSyncItem::SplitMetaDataFields(DWORD fields, CDWordArray& out)
{
    out.RemoveAll();
    for (DWORD field = Copyright; field <= Tags; field <<= 1)
        if (fields & field)
            out.Add(field);
}
