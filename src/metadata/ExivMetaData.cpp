#include "src/metadata/ExivMetaData.h"

#include <iterator>
#include <set>

#include "src/metadata/TextConversion.h"

namespace ImageMetaData {

namespace {

struct ExifKind {
    using Data = Exiv2::ExifData;
    using Key = Exiv2::ExifKey;
    using Record = ExifRecord;
    static Data& Of(Exiv2::Image& image) { return image.exifData(); }
};

struct IptcKind {
    using Data = Exiv2::IptcData;
    using Key = Exiv2::IptcKey;
    using Record = IptcRecord;
    static Data& Of(Exiv2::Image& image) { return image.iptcData(); }
};

template <typename Data>
std::unique_ptr<Data> CopyOf(const std::unique_ptr<Data>& data)
{
    return data ? std::make_unique<Data>(*data) : nullptr;
}

template <typename Kind, typename Entry>
int RecordFromEntry(const Entry& entry, typename Kind::Record& record)
{
    std::remove_pointer_t<decltype(record.GetDatum())> datum;
    if (!datum.Create(&entry))
        return 0;
    return record.Create(&datum);
}

template <typename Kind>
int GetRecordAt(const typename Kind::Data* data, int index, typename Kind::Record& record)
{
    if (!data || index < 0 || index >= data->count())
        return 0;
    return RecordFromEntry<Kind>(*std::next(data->begin(), index), record);
}

template <typename Kind>
int GetRecordByKey(const typename Kind::Data* data, const CString& key, typename Kind::Record& record)
{
    if (!data)
        return 0;
    try {
        const auto found = data->findKey(typename Kind::Key(ToUtf8(key)));
        if (found == data->end())
            return 0;
        return RecordFromEntry<Kind>(*found, record);
    } catch (const std::exception&) {
        return 0;
    }
}

template <typename Kind>
int DeleteRecordAt(typename Kind::Data* data, int index)
{
    if (!data || index < 0 || index >= data->count())
        return 0;
    data->erase(std::next(data->begin(), index));
    return 1;
}

template <typename Kind>
int DeleteRecordsByKey(typename Kind::Data* data, const CString& key, int all)
{
    if (!data)
        return 0;
    try {
        const typename Kind::Key libraryKey(ToUtf8(key));
        bool removed = false;
        for (auto found = data->findKey(libraryKey); found != data->end(); found = data->findKey(libraryKey)) {
            data->erase(found);
            removed = true;
            if (!all)
                break;
        }
        return removed ? 1 : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

template <typename Kind>
MetaData::CreateResult OpenResult(int errorCode)
{
    return errorCode == MetaData::ExivFileOpenError ? MetaData::CreateOpenFailure : MetaData::CreateFailure;
}

bool IsIntegerType(Exiv2::TypeId id)
{
    return id == Exiv2::unsignedByte || id == Exiv2::unsignedShort || id == Exiv2::unsignedLong
        || id == Exiv2::signedShort || id == Exiv2::signedLong;
}

// The EXIF to write: one entry per tag and directory (the last one added wins) and standard
// integer tags in their standard type, so that a signed long Orientation is written as SHORT.
Exiv2::ExifData ConformingExif(const Exiv2::ExifData& data)
{
    Exiv2::ExifData result;
    std::set<std::string> seen;
    std::vector<const Exiv2::Exifdatum*> kept;
    for (auto entry = data.end(); entry != data.begin();) {
        --entry;
        if (seen.insert(entry->key()).second)
            kept.push_back(&*entry);
    }
    for (auto entry = kept.rbegin(); entry != kept.rend(); ++entry) {
        Exiv2::Exifdatum copy(**entry);
        const Exiv2::TypeId standard = Exiv2::ExifKey(copy.key()).defaultTypeId();
        if (copy.typeId() == Exiv2::signedLong && standard != Exiv2::signedLong && IsIntegerType(standard)) {
            Exiv2::Value::AutoPtr value = Exiv2::Value::create(standard);
            if (value->read(copy.toString()) == 0)
                copy.setValue(value.get());
        }
        result.add(copy);
    }
    return result;
}

template <typename Kind>
MetaData::SaveResult SaveKind(std::unique_ptr<Exiv2::Image> image, const typename Kind::Data* data, int& errorCode)
{
    if (!image)
        return errorCode == MetaData::ExivFileOpenError ? MetaData::SaveOpenFailure : MetaData::SaveFailure;
    try {
        if (data) {
            if constexpr (std::is_same_v<Kind, ExifKind>)
                Kind::Of(*image) = ConformingExif(*data);
            else
                Kind::Of(*image) = *data;
        }
        // Leave the file's XMP packet byte for byte as it was.
        image->writeXmpFromPacket(true);
        image->writeMetadata();
        return MetaData::SaveSuccess;
    } catch (const Exiv2::AnyError& error) {
        errorCode = error.code();
    } catch (const std::exception&) {
        errorCode = Exiv2::kerErrorMessage;
    }
    return errorCode == MetaData::ExivFileOpenError ? MetaData::SaveOpenFailure : MetaData::SaveFailure;
}

} // namespace

ExifMetaData::ExifMetaData() = default;

ExifMetaData::ExifMetaData(const ExifMetaData& other) : MetaData() { operator=(other); }

ExifMetaData::~ExifMetaData() { m_data.reset(); }

MetaData::CreateResult ExifMetaData::Create(const CString& path)
{
    MetaData::Create(path);
    return LoadMetaData(path);
}

MetaData::CreateResult ExifMetaData::LoadMetaData(const CString& path)
{
    std::unique_ptr<Exiv2::Image> image = Read(path);
    if (!image)
        return OpenResult<ExifKind>(m_errorCode);
    m_data = std::make_unique<Exiv2::ExifData>(image->exifData());
    return CreateSuccess;
}

void ExifMetaData::ResetMetaData()
{
    MetaData::ResetMetaData();
    m_data.reset();
}

MetaData::SaveResult ExifMetaData::Save(const CString& path)
{
    m_errorCode = 0;
    MetaData::Save(path);
    return SaveKind<ExifKind>(ReadLock(path), m_data.get(), m_errorCode);
}

ExifMetaData& ExifMetaData::operator=(const ExifMetaData& other)
{
    if (this == &other)
        return *this;
    MetaData::operator=(other);
    m_data = CopyOf(other.m_data);
    return *this;
}

int ExifMetaData::GetNumRecords() const { return m_data ? static_cast<int>(m_data->count()) : 0; }

int ExifMetaData::GetRecord(int index, ExifRecord& record) const { return GetRecordAt<ExifKind>(m_data.get(), index, record); }

int ExifMetaData::GetRecord(const CString& key, ExifRecord& record) const
{
    return GetRecordByKey<ExifKind>(m_data.get(), key, record);
}

int ExifMetaData::DeleteRecord(int index) { return DeleteRecordAt<ExifKind>(m_data.get(), index); }

int ExifMetaData::DeleteRecord(const CString& key, int all) { return DeleteRecordsByKey<ExifKind>(m_data.get(), key, all); }

int ExifMetaData::AddRecord(const ExifRecord& record)
{
    m_errorCode = 0;
    const ExifDatum* datum = record.GetDatum();
    if (!m_data || !datum || !datum->GetDatum())
        return 0;
    try {
        m_data->add(*datum->GetDatum());
        return 1;
    } catch (const Exiv2::AnyError& error) {
        m_errorCode = error.code();
    } catch (const std::exception&) {
        m_errorCode = Exiv2::kerErrorMessage;
    }
    return 0;
}

void ExifMetaData::GetThumbnail(std::vector<unsigned char>& out) const
{
    out.clear();
    if (!m_data)
        return;
    try {
        const Exiv2::DataBuf thumbnail = Exiv2::ExifThumbC(*m_data).copy();
        if (thumbnail.pData_ && thumbnail.size_ > 0)
            out.assign(thumbnail.pData_, thumbnail.pData_ + thumbnail.size_);
    } catch (const std::exception&) {
        out.clear();
    }
}

IptcMetaData::IptcMetaData() = default;

IptcMetaData::IptcMetaData(const IptcMetaData& other) : MetaData() { operator=(other); }

IptcMetaData::~IptcMetaData() { m_data.reset(); }

MetaData::CreateResult IptcMetaData::Create(const CString& path)
{
    MetaData::Create(path);
    return LoadMetaData(path);
}

MetaData::CreateResult IptcMetaData::LoadMetaData(const CString& path)
{
    std::unique_ptr<Exiv2::Image> image = Read(path);
    if (!image)
        return OpenResult<IptcKind>(m_errorCode);
    m_data = std::make_unique<Exiv2::IptcData>(image->iptcData());
    return CreateSuccess;
}

void IptcMetaData::ResetMetaData()
{
    MetaData::ResetMetaData();
    m_data.reset();
}

MetaData::SaveResult IptcMetaData::Save(const CString& path)
{
    m_errorCode = 0;
    MetaData::Save(path);
    return SaveKind<IptcKind>(ReadLock(path), m_data.get(), m_errorCode);
}

IptcMetaData& IptcMetaData::operator=(const IptcMetaData& other)
{
    if (this == &other)
        return *this;
    MetaData::operator=(other);
    m_data = CopyOf(other.m_data);
    return *this;
}

int IptcMetaData::GetNumRecords() const { return m_data ? static_cast<int>(m_data->count()) : 0; }

int IptcMetaData::GetRecord(int index, IptcRecord& record) const { return GetRecordAt<IptcKind>(m_data.get(), index, record); }

int IptcMetaData::GetRecord(const CString& key, IptcRecord& record) const
{
    return GetRecordByKey<IptcKind>(m_data.get(), key, record);
}

int IptcMetaData::DeleteRecord(int index) { return DeleteRecordAt<IptcKind>(m_data.get(), index); }

int IptcMetaData::DeleteRecord(const CString& key, int all) { return DeleteRecordsByKey<IptcKind>(m_data.get(), key, all); }

int IptcMetaData::AddRecord(const IptcRecord& record)
{
    m_errorCode = 0;
    const IptcDatum* datum = record.GetDatum();
    if (!m_data || !datum || !datum->GetDatum())
        return 0;
    try {
        const Exiv2::Iptcdatum& entry = *datum->GetDatum();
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
    } catch (const Exiv2::AnyError& error) {
        m_errorCode = error.code();
    } catch (const std::exception&) {
        m_errorCode = Exiv2::kerErrorMessage;
    }
    return 0;
}

} // namespace ImageMetaData
