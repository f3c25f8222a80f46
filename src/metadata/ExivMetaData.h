#pragma once
// The EXIF and the IPTC entries of one image file, as a copy detached from the file that is
// listed, searched and changed through records and written back through Exiv2.
#include <memory>
#include <vector>

#include "src/metadata/ExivDatum.h"
#include "src/metadata/MetaData.h"

namespace ImageMetaData {

class IMAGEMETADATA_API ExifMetaData : public MetaData {
public:
    ExifMetaData();
    ExifMetaData(const ExifMetaData& other);
    ~ExifMetaData() override;

    CreateResult Create(const CString& path) override;
    SaveResult Save(const CString& path) override;
    virtual ExifMetaData& operator=(const ExifMetaData& other);
    using MetaData::operator=;

    int GetNumRecords() const;
    int GetRecord(int index, ExifRecord& record) const;
    int GetRecord(const CString& key, ExifRecord& record) const;
    int DeleteRecord(int index);
    int DeleteRecord(const CString& key, int all);
    int AddRecord(const ExifRecord& record);
    void GetThumbnail(std::vector<unsigned char>& out) const;

protected:
    void ResetMetaData() override;
    virtual CreateResult LoadMetaData(const CString& path);

private:
    std::unique_ptr<Exiv2::ExifData> m_data;
};

class IMAGEMETADATA_API IptcMetaData : public MetaData {
public:
    IptcMetaData();
    IptcMetaData(const IptcMetaData& other);
    ~IptcMetaData() override;

    CreateResult Create(const CString& path) override;
    SaveResult Save(const CString& path) override;
    virtual IptcMetaData& operator=(const IptcMetaData& other);
    using MetaData::operator=;

    int GetNumRecords() const;
    int GetRecord(int index, IptcRecord& record) const;
    int GetRecord(const CString& key, IptcRecord& record) const;
    int DeleteRecord(int index);
    int DeleteRecord(const CString& key, int all);
    int AddRecord(const IptcRecord& record);

protected:
    void ResetMetaData() override;
    virtual CreateResult LoadMetaData(const CString& path);

private:
    std::unique_ptr<Exiv2::IptcData> m_data;
};

} // namespace ImageMetaData
