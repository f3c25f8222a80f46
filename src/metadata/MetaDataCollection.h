#pragma once
// The EXIF, XMP and IPTC metadata of one image file, read and written together.
#include "src/metadata/ExivMetaData.h"
#include "src/metadata/XmpMetaData.h"

namespace ImageMetaData {

class IMAGEMETADATA_API MetaDataCollection {
public:
    MetaDataCollection();
    MetaDataCollection(const MetaDataCollection& other);
    virtual ~MetaDataCollection();
    virtual MetaDataCollection& operator=(const MetaDataCollection& other);

    // Reads every part; a part that fails to load is left empty.
    void Create(const CString& path);
    // Writes the parts that were read or set from a read, all in one replacement of the file;
    // a part left empty keeps the file's.
    MetaData::SaveResult Save(const CString& path);

    const ExifMetaData& GetExifMetaData() const { return m_exif; }
    const XmpMetaData& GetXmpMetaData() const { return m_xmp; }
    const IptcMetaData& GetIptcMetaData() const { return m_iptc; }
    void SetExifMetaData(const ExifMetaData& exif) { m_exif = exif; }
    void SetXmpMetaData(const XmpMetaData& xmp) { m_xmp = xmp; }
    void SetIptcMetaData(const IptcMetaData& iptc) { m_iptc = iptc; }

private:
    ExifMetaData m_exif;
    XmpMetaData m_xmp;
    IptcMetaData m_iptc;
};

} // namespace ImageMetaData
