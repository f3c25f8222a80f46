/*
 * Loads the EXIF or IPTC entries of an image into a container of its own, edits them through
 * records and hands them to WritePhoto on saving. The shared work sits in one template, and small
 * overloads chosen by the container type supply what differs between the kinds. Everything hangs
 * on m_data: while it is null there are no records, and lookups, additions and deletions return 0.
 * EXIF additions are simply appended and sorted out only when saving, while IPTC additions settle
 * duplicates at once.
 */
#include "src/metadata/ExivMetaData.h"

#include <iterator>
#include <map>
#include <set>
#include <tuple>

#include "src/metadata/IptcText.h"
#include "src/metadata/PhotoWriter.h"
#include "src/metadata/TextConversion.h"

namespace ImageMetaData {

namespace {

// The unnamed pointer only selects the overload and is never read, so it may be null, as on a
// first load.
Exiv2::ExifData& EntriesOf(Exiv2::Image& image, const Exiv2::ExifData*) { return image.exifData(); }
Exiv2::IptcData& EntriesOf(Exiv2::Image& image, const Exiv2::IptcData*) { return image.iptcData(); }
Exiv2::ExifKey KeyOf(const CString& key, const Exiv2::ExifData*) { return Exiv2::ExifKey(ToUtf8(key)); }
Exiv2::IptcKey KeyOf(const CString& key, const Exiv2::IptcData*) { return Exiv2::IptcKey(ToUtf8(key)); }

template <typename Record, typename Entry>
int RecordFromEntry(const Entry& entry, Record& record)
{
    // Derives the datum class from the record: GetDatum on an ExifRecord returns ExifDatum*, so
    // this is an ExifDatum.
    std::remove_pointer_t<decltype(record.GetDatum())> datum;
    if (!datum.Create(&entry))
        return 0;
    return record.Create(&datum);
}

bool IsIntegerType(Exiv2::TypeId id)
{
    return id == Exiv2::unsignedByte || id == Exiv2::unsignedShort || id == Exiv2::unsignedLong
        || id == Exiv2::signedShort || id == Exiv2::signedLong;
}

void PrepareLoaded(Exiv2::ExifData&) {}
void PrepareLoaded(Exiv2::IptcData& data) { DecodeIptcText(data); }

// Stores only the pointer, so the container must outlive the use of changes.
void PutChanges(PhotoChanges& changes, const Exiv2::ExifData* data) { changes.exif = data; }
void PutChanges(PhotoChanges& changes, const Exiv2::IptcData* data) { changes.iptc = data; }

int ErrorCodeOf(const std::exception& error)
{
    // Errors that do not come from Exiv2 get a general code that is not 0, since 0 is what Save
    // and AddRecord set for no error.
    const auto* exiv2 = dynamic_cast<const Exiv2::AnyError*>(&error);
    return exiv2 ? exiv2->code() : Exiv2::kerErrorMessage;
}

} // namespace

template <typename Data, typename Record>
ExivMetaDataKind<Data, Record>::ExivMetaDataKind() = default;

template <typename Data, typename Record>
ExivMetaDataKind<Data, Record>::~ExivMetaDataKind() = default;

template <typename Data, typename Record>
MetaData::CreateResult ExivMetaDataKind<Data, Record>::Create(const CString& path)
{
    MetaData::Create(path);
    return LoadMetaData(path);
}

template <typename Data, typename Record>
MetaData::CreateResult ExivMetaDataKind<Data, Record>::LoadMetaData(const CString& path)
{
    std::unique_ptr<Exiv2::Image> image = Read(path);
    if (!image)
        return m_errorCode == ExivFileOpenError ? CreateOpenFailure : CreateFailure;
    // Copies the entries out of the image, which is released on return; later edits touch only
    // this copy.
    m_data = std::make_unique<Data>(EntriesOf(*image, m_data.get()));
    // Runs on the copy after loading: IPTC text is decoded, EXIF needs nothing.
    PrepareLoaded(*m_data);
    return CreateSuccess;
}

template <typename Data, typename Record>
void ExivMetaDataKind<Data, Record>::ResetMetaData()
{
    MetaData::ResetMetaData();
    m_data.reset();
}

template <typename Data, typename Record>
std::unique_ptr<Data> ExivMetaDataKind<Data, Record>::EntriesToWrite() const
{
    // DataToWrite dereferences m_data, so this test is its precondition. The call is virtual and
    // reaches the EXIF override.
    return m_data ? std::make_unique<Data>(DataToWrite()) : nullptr;
}

template <typename Data, typename Record>
MetaData::SaveResult ExivMetaDataKind<Data, Record>::Save(const CString& path)
{
    m_errorCode = 0;
    MetaData::Save(path);
    std::unique_ptr<Data> entries;
    try {
        // The entries are prepared in full before WritePhoto is called, so an exception here ends
        // the save without reaching it.
        entries = EntriesToWrite();
    } catch (const std::exception& error) {
        m_errorCode = ErrorCodeOf(error);
        return SaveFailure;
    }
    PhotoChanges changes;
    // entries keeps ownership and has to stay alive until WritePhoto returns; it is null when
    // nothing was loaded.
    PutChanges(changes, entries.get());
    return WritePhoto(path, changes, m_errorCode);
}

// Shared by the copy constructors and assignments of both kinds. The container is copied, so later
// edits on either side stay separate.
template <typename Data, typename Record>
void ExivMetaDataKind<Data, Record>::Assign(const ExivMetaDataKind& other)
{
    if (this == &other)
        return;
    MetaData::operator=(other);
    m_data = other.m_data ? std::make_unique<Data>(*other.m_data) : nullptr;
}

template <typename Data, typename Record>
int ExivMetaDataKind<Data, Record>::GetNumRecords() const
{
    return m_data ? static_cast<int>(m_data->count()) : 0;
}

template <typename Data, typename Record>
int ExivMetaDataKind<Data, Record>::GetRecord(int index, Record& record) const
{
    if (!m_data || index < 0 || index >= m_data->count())
        return 0;
    // The index is a position in the container, valid from 0 to count() - 1. EXIF entries form a
    // list, so each call walks there from the start.
    return RecordFromEntry(*std::next(m_data->begin(), index), record);
}

template <typename Data, typename Record>
int ExivMetaDataKind<Data, Record>::GetRecord(const CString& key, Record& record) const
{
    if (!m_data)
        return 0;
    try {
        // KeyOf throws on a key Exiv2 does not know, which ends as 0 just like a key that is not
        // present. Of repeated entries the first is returned.
        const auto found = m_data->findKey(KeyOf(key, m_data.get()));
        return found == m_data->end() ? 0 : RecordFromEntry(*found, record);
    } catch (const std::exception&) {
        return 0;
    }
}

template <typename Data, typename Record>
int ExivMetaDataKind<Data, Record>::DeleteRecord(int index)
{
    if (!m_data || index < 0 || index >= m_data->count())
        return 0;
    // Later entries move up: after deleting index 2, the old index 3 is 2. A loop that deletes
    // several should run from the end.
    m_data->erase(std::next(m_data->begin(), index));
    return 1;
}

template <typename Data, typename Record>
int ExivMetaDataKind<Data, Record>::DeleteRecord(const CString& key, int all)
{
    if (!m_data)
        return 0;
    try {
        const auto libraryKey = KeyOf(key, m_data.get());
        bool removed = false;
        // Searches afresh after each erase, because erasing invalidates the iterator. With all
        // equal to 0 only the first match goes.
        for (auto found = m_data->findKey(libraryKey); found != m_data->end(); found = m_data->findKey(libraryKey)) {
            m_data->erase(found);
            removed = true;
            if (!all)
                break;
        }
        return removed ? 1 : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// The template's members are defined in this file and the header declares these instances extern,
// so a further kind needs its own line here.
template class ExivMetaDataKind<Exiv2::ExifData, ExifRecord>;
template class ExivMetaDataKind<Exiv2::IptcData, IptcRecord>;

ExifMetaData::ExifMetaData() = default;

ExifMetaData::ExifMetaData(const ExifMetaData& other) : ExivMetaDataKind() { Assign(other); }

ExifMetaData::~ExifMetaData() = default;

ExifMetaData& ExifMetaData::operator=(const ExifMetaData& other)
{
    Assign(other);
    return *this;
}

// Entries are told apart by directory and tag number. Those read from the file go back as they
// were, repeated numbers and maker-note entries among them, unless an entry added since takes
// their place: of added entries the last one for a directory and tag wins, and it stands where
// the file's first entry stood, so that Exiv2 can write it in place.
// Standard integer tags keep their standard type, so that a signed long Orientation is written
// as SHORT.
Exiv2::ExifData ExifMetaData::DataToWrite() const
{
    using Place = std::tuple<int, uint16_t>;
    // An idx() of 0 marks an entry added since loading. Each assignment overwrites the earlier one
    // for the same place, which leaves the last added. The pointers stay valid because m_data is
    // not changed here.
    std::map<Place, const Exiv2::Exifdatum*> added;
    for (const Exiv2::Exifdatum& entry : *m_data) {
        if (entry.idx() == 0)
            added[Place(entry.ifdId(), entry.tag())] = &entry;
    }
    std::set<Place> written;
    Exiv2::ExifData result;
    // Takes its entry by value, so changing the type alters only what is written and not m_data.
    auto write = [&result](Exiv2::Exifdatum copy) {
        const Exiv2::TypeId standard = Exiv2::ExifKey(copy.key()).defaultTypeId();
        if (copy.typeId() == Exiv2::signedLong && standard != Exiv2::signedLong && IsIntegerType(standard)) {
            Exiv2::Value::AutoPtr value = Exiv2::Value::create(standard);
            // read returns 0 on success. A number that does not fit keeps its signed long: 70000
            // for a SHORT tag fails to parse and is written as it was.
            if (value->read(copy.toString()) == 0)
                copy.setValue(value.get());
        }
        result.add(copy);
    };
    for (const Exiv2::Exifdatum& entry : *m_data) {
        const Place place(entry.ifdId(), entry.tag());
        const auto replacing = added.find(place);
        if (replacing == added.end()) {
            write(entry);
            continue;
        }
        // Say the file holds a tag twice and A and then B were added for it. The first file entry
        // lets B be written in its place; the second, A and B itself are skipped because the place
        // is written. Without a file entry, A is skipped as not being the last added, and B is
        // written where it stands.
        if (written.count(place) || (entry.idx() == 0 && &entry != replacing->second))
            continue;
        // Where the file's first entry of the place stood, or the added one when the file had none.
        write(*replacing->second);
        written.insert(place);
    }
    return result;
}

int ExifMetaData::AddRecord(const ExifRecord& record)
{
    m_errorCode = 0;
    const ExifDatum* datum = record.GetDatum();
    if (!m_data || !datum || !datum->GetDatum())
        return 0;
    try {
        // Appends even if the tag is present; DataToWrite decides which entry wins. Until then
        // GetRecord by key finds the earlier one.
        m_data->add(*datum->GetDatum());
        return 1;
    } catch (const std::exception& error) {
        m_errorCode = ErrorCodeOf(error);
    }
    return 0;
}

void ExifMetaData::GetThumbnail(std::vector<unsigned char>& out) const
{
    out.clear();
    if (!m_data)
        return;
    try {
        // Exiv2 hands back a buffer of its own, whose bytes are copied to out. out stays empty
        // when there is no thumbnail or reading it fails.
        const Exiv2::DataBuf thumbnail = Exiv2::ExifThumbC(*m_data).copy();
        if (thumbnail.pData_ && thumbnail.size_ > 0)
            out.assign(thumbnail.pData_, thumbnail.pData_ + thumbnail.size_);
    } catch (const std::exception&) {
        out.clear();
    }
}

IptcMetaData::IptcMetaData() = default;

IptcMetaData::IptcMetaData(const IptcMetaData& other) : ExivMetaDataKind() { Assign(other); }

IptcMetaData::~IptcMetaData() = default;

IptcMetaData& IptcMetaData::operator=(const IptcMetaData& other)
{
    Assign(other);
    return *this;
}

int IptcMetaData::AddRecord(const IptcRecord& record)
{
    m_errorCode = 0;
    const IptcDatum* datum = record.GetDatum();
    if (!m_data || !datum || !datum->GetDatum())
        return 0;
    try {
        const Exiv2::Iptcdatum& entry = *datum->GetDatum();
        // 0 means stored. A second Iptc.Application2.Keywords is simply added, while a second
        // Iptc.Application2.Caption is refused with kerInvalidKey and replaces the first below.
        const int added = m_data->add(entry);
        if (added == 0)
            return 1;
        if (added != Exiv2::kerInvalidKey)
            return 0;
        // A dataset that may not repeat: the new entry replaces the one held.
        const auto found = m_data->findKey(Exiv2::IptcKey(entry.key()));
        if (found == m_data->end())
            return 0;
        *found = entry;
        return 1;
    } catch (const std::exception& error) {
        m_errorCode = ErrorCodeOf(error);
    }
    return 0;
}

} // namespace ImageMetaData
