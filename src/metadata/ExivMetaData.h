#pragma once
// The EXIF and the IPTC entries of one image file, as a copy detached from the file that is
// listed, searched and changed through records and written back through Exiv2.
#include <memory>
#include <vector>

#include "src/metadata/ExivDatum.h"
#include "src/metadata/MetaData.h"

namespace ImageMetaData {

class MetaDataCollection;
struct PhotoChanges;

// What EXIF and IPTC metadata share: the copy of the file's entries of one kind and its records.
template <typename Data, typename Record>
class IMAGEMETADATA_API ExivMetaDataKind : public MetaData {
public:
    ExivMetaDataKind();
    ~ExivMetaDataKind() override;

    CreateResult Create(const CString& path) override;
    SaveResult Save(const CString& path) override;

    int GetNumRecords() const;
    int GetRecord(int index, Record& record) const;
    int GetRecord(const CString& key, Record& record) const;
    int DeleteRecord(int index);
    int DeleteRecord(const CString& key, int all);

protected:
    void ResetMetaData() override;
    virtual CreateResult LoadMetaData(const CString& path);
    void Assign(const ExivMetaDataKind& other);
    // The entries as they go into the file.
    virtual Data DataToWrite() const { return *m_data; }

    std::unique_ptr<Data> m_data;

private:
    friend class MetaDataCollection;
    // The entries to write, none when the object holds no copy.
    std::unique_ptr<Data> EntriesToWrite() const;
};

class IMAGEMETADATA_API ExifMetaData : public ExivMetaDataKind<Exiv2::ExifData, ExifRecord> {
public:
    ExifMetaData();
    ExifMetaData(const ExifMetaData& other);
    ~ExifMetaData() override;
    virtual ExifMetaData& operator=(const ExifMetaData& other);
    using MetaData::operator=;

    int AddRecord(const ExifRecord& record);
    void GetThumbnail(std::vector<unsigned char>& out) const;

protected:
    Exiv2::ExifData DataToWrite() const override;
};

class IMAGEMETADATA_API IptcMetaData : public ExivMetaDataKind<Exiv2::IptcData, IptcRecord> {
public:
    IptcMetaData();
    IptcMetaData(const IptcMetaData& other);
    ~IptcMetaData() override;
    virtual IptcMetaData& operator=(const IptcMetaData& other);
    using MetaData::operator=;

    int AddRecord(const IptcRecord& record);
};

extern template class ExivMetaDataKind<Exiv2::ExifData, ExifRecord>;
extern template class ExivMetaDataKind<Exiv2::IptcData, IptcRecord>;

} // namespace ImageMetaData
