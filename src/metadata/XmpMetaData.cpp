#include "src/metadata/XmpMetaData.h"

#include "src/metadata/JpegXmpPacket.h"
#include "src/metadata/PhotoWriter.h"
#include "src/metadata/TextConversion.h"

namespace ImageMetaData {

XmpMetaData::XmpMetaData() = default;

XmpMetaData::XmpMetaData(const XmpMetaData& other) : MetaData() { operator=(other); }

XmpMetaData::~XmpMetaData() = default;

XmpMetaData& XmpMetaData::operator=(const XmpMetaData& other)
{
    if (this == &other)
        return *this;
    MetaData::operator=(other);
    m_authors = other.m_authors;
    m_title = other.m_title;
    m_subject = other.m_subject;
    m_notes = other.m_notes;
    m_tags = other.m_tags;
    m_rating = other.m_rating;
    m_loaded = other.m_loaded;
    return *this;
}

MetaData::CreateResult XmpMetaData::Create(const CString& path)
{
    MetaData::Create(path);
    return LoadMetaData(path);
}

MetaData::SaveResult XmpMetaData::Save(const CString& path)
{
    MetaData::Save(path);
    return SaveMetaData(path);
}

void XmpMetaData::ResetMetaData()
{
    MetaData::ResetMetaData();
    m_authors.clear();
    m_title = CString();
    m_subject = CString();
    m_tags.clear();
    m_notes = CString();
    m_rating = 0;
    m_loaded = XmpValues();
}

XmpValues XmpMetaData::Values() const
{
    XmpValues values;
    values.title = m_title;
    values.subject = m_subject;
    values.notes = m_notes;
    values.authors = m_authors;
    values.tags = m_tags;
    values.rating = m_rating;
    return values;
}

unsigned XmpMetaData::ChangedProperties() const { return ChangedXmpProperties(m_loaded, Values()); }

MetaData::CreateResult XmpMetaData::LoadMetaData(const CString& path)
{
    const std::string name = ToUtf8(path);
    int notOpened = 0;
    if (!ReadJpegXmpPacket(name.c_str(), &m_rawMetaData, &notOpened))
        return notOpened ? CreateOpenFailure : CreateFailure;
    if (m_rawMetaData.empty())
        return CreateSuccess;
    XmpPacketText packet;
    if (!packet.Load(std::string(m_rawMetaData.begin(), m_rawMetaData.end())))
        return CreateSuccess;
    m_loaded = packet.Read();
    m_authors = m_loaded.authors;
    m_title = m_loaded.title;
    m_subject = m_loaded.subject;
    m_tags = m_loaded.tags;
    m_notes = m_loaded.notes;
    m_rating = m_loaded.rating;
    return CreateSuccess;
}

// Only the properties changed since the load are written, into the file's packet as it is now,
// so that the file's other XMP and the values no one changed stay byte for byte.
MetaData::SaveResult XmpMetaData::SaveMetaData(const CString& path)
{
    const XmpValues values = Values();
    PhotoChanges changes;
    changes.xmp = &values;
    changes.xmpProperties = ChangedProperties();
    // Only JPEG files carry this library's XMP, also when nothing is to be written.
    std::vector<char> probe;
    int notOpened = 0;
    if (!ReadJpegXmpPacket(ToUtf8(path).c_str(), &probe, &notOpened))
        return notOpened ? SaveOpenFailure : SaveFailure;
    const SaveResult result = WritePhoto(path, changes, m_errorCode);
    if (result == SaveSuccess)
        m_loaded = values;
    return result;
}

} // namespace ImageMetaData
