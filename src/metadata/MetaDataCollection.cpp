#include "src/metadata/MetaDataCollection.h"

#include "src/metadata/PhotoWriter.h"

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

// One replacement of the file carries every part's changes, so that no reader ever meets new
// XMP beside old EXIF.
MetaData::SaveResult MetaDataCollection::Save(const CString& path)
{
    std::unique_ptr<Exiv2::ExifData> exif;
    std::unique_ptr<Exiv2::IptcData> iptc;
    try {
        exif = m_exif.EntriesToWrite();
        iptc = m_iptc.EntriesToWrite();
    } catch (const std::exception&) {
        return MetaData::SaveFailure;
    }
    const XmpValues values = m_xmp.Values();
    PhotoChanges changes;
    changes.exif = exif.get();
    changes.iptc = iptc.get();
    changes.xmp = m_xmp.IsLoaded() ? &values : nullptr;
    // XMP that this file cannot take does not keep its EXIF and IPTC from being written.
    changes.xmpOptional = true;
    int errorCode = 0;
    return WritePhoto(path, changes, errorCode);
}

} // namespace ImageMetaData
