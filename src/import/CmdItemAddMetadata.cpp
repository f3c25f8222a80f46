// The completion's metadata import of an add: the media files' texts, rating and keywords copied
// into the new items through undoable commands that the add keeps as its sub-commands.
#include "resources/ResourceIds.h"
#include "src/commands/CmdAlbumItemRating.h"
#include "src/commands/CmdAlbumItemText.h"
#include "src/import/CmdItemAdd.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemParts.h"
#include "src/metadata/MetaDataCollection.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/CmdItemTag.h"

#include <algorithm>
#include <map>

namespace {

using ImageMetaData::IptcMetaData;
using ImageMetaData::IptcRecord;
using ImageMetaData::ExifMetaData;
using ImageMetaData::ExifRecord;

// Gives empty text when the key has no record or the record has no datum, so callers can test for
// empty and fall back to another source.
template <class Data, class Record>
CString ReadText(const Data& data, const char16_t* key)
{
    Record record;
    CString value;
    if (data.GetRecord(CString(key), record) && record.GetDatum())
        record.GetDatum()->GetValue(value);
    return value;
}

// Case-sensitive like the equality std::unique uses, so equal words stand side by side after the
// sort, while Sea and sea remain two keywords.
BOOL Less(const CString& a, const CString& b)
{
    return a.Compare(b) < 0;
}

// One value per item and field, aligned with the items, and how many items have one.
struct GatheredMetaData {
    // Entry n of every list belongs to item n. An item without a value holds empty text, an empty
    // list or rating 0, which keeps the places aligned.
    CStringArray copyright, subject, title, notes;
    std::vector<CStringArray> authors;
    CArray<int, int> ratings;
    ItemKeywordLists keywords;
    // A count of zero means no command is made for that field. The keyword count adds up words
    // rather than items: two items with 3 and 2 keywords give 5.
    int copyrightCount = 0, subjectCount = 0, titleCount = 0, notesCount = 0, authorsCount = 0;
    int ratingCount = 0, keywordCount = 0;

    void Add(const ImageMetaData::MetaDataCollection& metaData);
};

void CountText(CStringArray& values, int& count, const CString& value)
{
    values.Add(value);
    if (!value.IsEmpty())
        ++count;
}

void GatheredMetaData::Add(const ImageMetaData::MetaDataCollection& metaData)
{
    const IptcMetaData& iptc = metaData.GetIptcMetaData();
    const ImageMetaData::XmpMetaData& xmp = metaData.GetXmpMetaData();

    CString copyrightText = ReadText<IptcMetaData, IptcRecord>(iptc, u"Iptc.Application2.Copyright");
    if (copyrightText.IsEmpty())
        copyrightText = ReadText<ExifMetaData, ExifRecord>(metaData.GetExifMetaData(), u"Exif.Image.Copyright");
    CountText(copyright, copyrightCount, copyrightText);
    CountText(subject, subjectCount, xmp.GetSubject());
    CountText(title, titleCount, xmp.GetTitle());

    CStringArray names;
    for (const CString& name : xmp.GetAuthors())
        names.Add(name);
    if (names.GetSize() > 0)
        ++authorsCount;
    authors.push_back(names);

    // Here XMP wins, and the IPTC caption is read only when the XMP notes are empty.
    CString notesText = xmp.GetNotes();
    if (notesText.IsEmpty())
        notesText = ReadText<IptcMetaData, IptcRecord>(iptc, u"Iptc.Application2.Caption");
    CountText(notes, notesCount, notesText);

    const int rating = AlbumItemRating::Clamp(xmp.GetRating());
    ratings.Add(rating);
    if (rating > 0)
        ++ratingCount;

    // IPTC keeps each keyword in a record of its own under the same key, so all records are
    // walked. Sorting and removing repeats merges the two sources: sea and sun from IPTC with sun
    // from XMP give sea, sun.
    std::vector<CString> words;
    for (int i = 0; i < iptc.GetNumRecords(); ++i) {
        IptcRecord record;
        CString key, value;
        if (!iptc.GetRecord(i, record) || !record.GetDatum() || !record.GetDatum()->GetKey(key))
            continue;
        if (key == u"Iptc.Application2.Keywords" && record.GetDatum()->GetValue(value) && !value.IsEmpty())
            words.push_back(value);
    }
    for (const CString& tag : xmp.GetTags())
        words.push_back(tag);
    std::sort(words.begin(), words.end(), Less);
    words.erase(std::unique(words.begin(), words.end()), words.end());
    CStringArray list;
    for (const CString& word : words)
        list.Add(word);
    keywordCount += static_cast<int>(list.GetSize());
    keywords.push_back(list);
}

} // namespace

// Two tags under one parent collect four entries, and the repeated parent makes the list become
// those three tags. A single tag with one parent collects two different entries, so the list stays
// as it was. The sort is by address, which serves only to find repeats.
void CmdItemAdd::AddTagAncestors(CPtrArray& tags)
{
    std::vector<void*> extended;
    for (void* entry : tags)
        for (auto* tag = static_cast<AlbumItemTag*>(entry); tag; tag = tag->GetParent())
            extended.push_back(tag);
    std::sort(extended.begin(), extended.end());
    const std::size_t before = extended.size();
    extended.erase(std::unique(extended.begin(), extended.end()), extended.end());
    if (extended.size() == before)
        return;
    tags.RemoveAll();
    for (void* tag : extended)
        tags.Add(tag);
}

// Gathers all values first, then builds one command per field that has a value, runs them in a
// temporary session and keeps them as sub-commands for undo. Items and metadata are matched by
// position, so lists of different length are left alone.
void CmdItemAdd::ApplyItemMetadata(const ImportSessionInfo& info, const CPtrArray& items,
                                   const ItemMetaDataArray& metaData)
{
    (void)info;
    if (items.GetSize() == 0 || items.GetSize() != metaData.GetSize())
        return;
    GatheredMetaData gathered;
    for (const ImageMetaData::MetaDataCollection& collection : metaData)
        gathered.Add(collection);

    Cmd* tagCreateSession = nullptr;
    Cmd* attach = nullptr;
    ImportTagMapping mapping;
    if (gathered.keywordCount > 0 && RunAttachedTags(gathered.keywords, m_askAttachedTags, mapping)) {
        tagCreateSession = mapping.createSession;
        std::map<std::u16string, AlbumItemTag*> byKeyword;
        // The shorter list bounds the loop, and emplace keeps the first tag when a keyword is
        // repeated.
        for (INT_PTR i = 0; i < mapping.keywords.GetSize() && i < mapping.tags.GetSize(); ++i)
            byKeyword.emplace(std::u16string(mapping.keywords[i]), static_cast<AlbumItemTag*>(mapping.tags[i]));
        CPtrArray taggedItems;
        TagLists perItem;
        for (INT_PTR i = 0; i < items.GetSize(); ++i) {
            CPtrArray tags;
            for (const CString& keyword : gathered.keywords[static_cast<std::size_t>(i)]) {
                const auto found = byKeyword.find(std::u16string(keyword));
                if (found != byKeyword.end() && found->second)
                    tags.Add(found->second);
            }
            AddTagAncestors(tags);
            // Items without a tag are left out of both lists, so these stay aligned with each
            // other: if only the first and third of three items have tags, both lists hold two
            // entries.
            if (tags.GetSize() > 0) {
                taggedItems.Add(items[i]);
                perItem.push_back(tags);
            }
        }
        if (taggedItems.GetSize() > 0)
            attach = new CmdItemTagAttach(IDS_ITEM_TAG_ATTACH, TRUE, taggedItems, perItem, FALSE, FALSE);
    } else {
        // Tags may have been created even though no mapping came back, so their session is still
        // taken over and kept below.
        tagCreateSession = mapping.createSession;
    }

    auto* session = new CmdSession(IDS_IMPORT_METADATA);
    session->AddRef();
    // This session is kept but not run here, unlike the commands added below. AddSubCommand takes
    // its own reference, so the one that came with the mapping is given back.
    if (tagCreateSession) {
        AddSubCommand(tagCreateSession);
        tagCreateSession->Release();
    }
    session->Add(attach, TRUE);
    // The command gets all items with their aligned values: ratings 0, 4, 0 count as one, yet all
    // three are passed. The fields below work the same way.
    if (gathered.ratingCount > 0)
        session->Add(new CmdAlbumItemRating(IDS_ALBUM_ITEM_RATING, TRUE, items, gathered.ratings, FALSE), TRUE);
    if (gathered.notesCount > 0)
        session->Add(new CmdAlbumItemNotes(IDS_ALBUM_ITEM_COMMENT, TRUE, items, gathered.notes, FALSE), TRUE);
    if (gathered.authorsCount > 0)
        session->Add(new CmdAlbumItemAuthors(IDS_SET_ITEM_AUTHORS, TRUE, items, gathered.authors, FALSE), TRUE);
    if (gathered.titleCount > 0)
        session->Add(new CmdAlbumItemTitle(IDS_SET_ITEM_TITLE, TRUE, items, gathered.title, FALSE), TRUE);
    if (gathered.subjectCount > 0)
        session->Add(new CmdAlbumItemSubject(IDS_SET_ITEM_SUBJECT, TRUE, items, gathered.subject, FALSE), TRUE);
    if (gathered.copyrightCount > 0)
        session->Add(new CmdAlbumItemCopyright(IDS_SET_ITEM_COPYRIGHT, TRUE, items, gathered.copyright, FALSE),
                     TRUE);
    // The session only serves to run the commands together. Each one then becomes a sub-command
    // with its own reference, taken before the session is released.
    if (session->CountCommands() > 0) {
        session->Do();
        CPtrArray commands;
        session->GetCommands(commands, TRUE);
        for (void* command : commands)
            AddSubCommand(static_cast<Cmd*>(command));
    }
    session->Release();
}
