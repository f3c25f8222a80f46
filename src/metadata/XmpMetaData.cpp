/*
 * Moves title, subject, notes, authors, tags and rating between a JPEG's XMP packet and this
 * object's members. Create reads the packet's bytes into m_rawMetaData and parses them into the
 * members; the setters touch the members alone, and nothing reaches the file until Save gathers
 * them with Values and passes them to WritePhoto.
 */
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
    const CreateResult result = LoadMetaData(path);
    // Success also covers a file without a packet and one whose packet did not load, so the flag
    // does not promise that any value was found.
    m_loaded = result == CreateSuccess;
    return result;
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
    m_loaded = false;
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

MetaData::CreateResult XmpMetaData::LoadMetaData(const CString& path)
{
    const std::string name = ToUtf8(path);
    int notOpened = 0;
    // notOpened tells a file that could not be opened from one that failed for another reason.
    if (!ReadJpegXmpPacket(name.c_str(), &m_rawMetaData, &notOpened))
        return notOpened ? CreateOpenFailure : CreateFailure;
    if (m_rawMetaData.empty())
        return CreateSuccess;
    XmpPacketText packet;
    // Text that XmpPacketText refuses is handled like a missing packet: the members keep what they
    // held, and m_rawMetaData keeps the bytes.
    if (!packet.Load(std::string(m_rawMetaData.begin(), m_rawMetaData.end())))
        return CreateSuccess;
    const XmpValues values = packet.Read();
    m_authors = values.authors;
    m_title = values.title;
    m_subject = values.subject;
    m_tags = values.tags;
    m_notes = values.notes;
    m_rating = values.rating;
    return CreateSuccess;
}

// The values are written into the file's packet as it is now, only where they differ from it, so
// that the file's other XMP and the values that did not change stay byte for byte.
MetaData::SaveResult XmpMetaData::SaveMetaData(const CString& path)
{
    const XmpValues values = Values();
    PhotoChanges changes;
    // The changes hold a pointer to the local values, which therefore have to live until
    // WritePhoto returns.
    changes.xmp = &values;
    // Only JPEG files carry this library's XMP, also when nothing is to be written.
    std::vector<char> probe;
    int notOpened = 0;
    // The probe's bytes are dropped; the outcome alone decides whether WritePhoto is reached.
    if (!ReadJpegXmpPacket(ToUtf8(path).c_str(), &probe, &notOpened))
        return notOpened ? SaveOpenFailure : SaveFailure;
    return WritePhoto(path, changes, m_errorCode);
}

} // namespace ImageMetaData
