/*
 * Copies a catalogue photo's fields and tag references and keeps its rating in range.
 */
#include "src/import/XmlAlbumItem.h"

#include "src/import/XmlTag.h"

XmlAlbumItem::XmlAlbumItem(const XmlAlbumItem& other)
{
    CopyFrom(other);
}

XmlAlbumItem::~XmlAlbumItem()
{
    ClearTags();
}

void XmlAlbumItem::CopyFrom(const XmlAlbumItem& other)
{
    // Copying an item onto itself would empty the very tag list it is about to read.
    if (&other == this)
        return;
    m_path = other.m_path;
    m_comments = other.m_comments;
    m_rating = other.m_rating;
    ClearTags();
    for (INT_PTR i = 0; i < other.m_tags.GetSize(); ++i)
        AddTag(other.m_tags[i]);
}

void XmlAlbumItem::ClearTags()
{
    m_tags.RemoveAll();
}

void XmlAlbumItem::AddTag(XmlTag* tag)
{
    m_tags.Add(tag);
}

void XmlAlbumItem::SetRating(int rating)
{
    // -1 becomes 0 and 9 becomes 6, so stored ratings stay within the range.
    m_rating = rating < 0 ? 0 : rating > MaxRating ? MaxRating : rating;
}
