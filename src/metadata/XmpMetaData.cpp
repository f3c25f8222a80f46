#include "src/metadata/XmpMetaData.h"

#include "src/metadata/JpegXmpPacket.h"
#include "src/metadata/TextConversion.h"
#include "src/metadata/XmpSaver.h"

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
}

MetaData::CreateResult XmpMetaData::LoadMetaData(const CString& path)
{
    const std::string name = ToUtf8(path);
    int notOpened = 0;
    if (!ReadJpegXmpPacket(name.c_str(), &m_rawMetaData, &notOpened))
        return notOpened ? CreateOpenFailure : CreateFailure;
    if (m_rawMetaData.empty())
        return CreateSuccess;
    XmpParser parser;
    if (!parser.Parse(m_rawMetaData.data(), static_cast<int>(m_rawMetaData.size())))
        return CreateSuccess;
    m_authors = parser.GetAuthors();
    m_title = parser.GetTitle();
    m_subject = parser.GetSubject();
    m_tags = parser.GetTags();
    m_notes = parser.GetNotes();
    m_rating = parser.GetRating();
    return CreateSuccess;
}

MetaData::SaveResult XmpMetaData::SaveMetaData(const CString& path)
{
    const std::string name = ToUtf8(path);
    int notOpened = 0;
    // An object that never loaded a packet merges into the file's current one, so that the
    // file's other XMP properties survive.
    std::vector<char> packet = m_rawMetaData;
    if (packet.empty() && !ReadJpegXmpPacket(name.c_str(), &packet, &notOpened))
        return notOpened ? SaveOpenFailure : SaveFailure;

    XmpSaver saver;
    saver.SetAuthors(m_authors);
    saver.SetTitle(m_title);
    saver.SetSubject(m_subject);
    saver.SetNotes(m_notes);
    saver.SetTags(m_tags);
    saver.SetRating(m_rating);
    if (!saver.Parse(packet.empty() ? nullptr : packet.data(), static_cast<int>(packet.size())))
        return SaveFailure;
    // A packet that could not be read is not replaced by one holding only six properties.
    if (!packet.empty() && saver.WasBuiltFromNothing())
        return SaveFailure;

    const std::vector<char> modified = saver.GetModifiedXmp();
    if (WriteJpegXmpPacket(name.c_str(), name.c_str(), &modified, &notOpened))
        return SaveSuccess;
    return notOpened ? SaveOpenFailure : SaveFailure;
}

} // namespace ImageMetaData
