#include "src/metadata/MetaDataCollection.h"

namespace ImageMetaData {

MetaDataCollection::MetaDataCollection() = default;

MetaDataCollection::MetaDataCollection(const MetaDataCollection& other) { operator=(other); }

MetaDataCollection::~MetaDataCollection() = default;

MetaDataCollection& MetaDataCollection::operator=(const MetaDataCollection& other)
{
    m_exif = other.m_exif;
    m_xmp = other.m_xmp;
    m_iptc = other.m_iptc;
    return *this;
}

void MetaDataCollection::Create(const CString& path)
{
    ExifMetaData exif;
    XmpMetaData xmp;
    IptcMetaData iptc;
    exif.Create(path);
    xmp.Create(path);
    iptc.Create(path);
    m_exif = exif;
    m_xmp = xmp;
    m_iptc = iptc;
}

void MetaDataCollection::Save(const CString& path)
{
    m_xmp.Save(path);
    m_exif.Save(path);
    m_iptc.Save(path);
}

} // namespace ImageMetaData
