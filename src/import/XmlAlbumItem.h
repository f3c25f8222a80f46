#pragma once
// XmlAlbumItem: one photo of an XML album catalogue: its file path, notes, rating and the
// catalogue tags it carries (one reference each).
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"
#include "src/base/CountedList.h"

class XmlTag;

class XmlAlbumItem {
public:
    // One more than the album's highest rating; the add command maps it.
    static constexpr int MaxRating = 6;

    XmlAlbumItem() = default;
    XmlAlbumItem(const XmlAlbumItem& other);
    XmlAlbumItem& operator=(const XmlAlbumItem&) = delete;
    virtual ~XmlAlbumItem();

    // Takes path, comments and rating and shares the other item's tags.
    virtual void CopyFrom(const XmlAlbumItem& other);
    void ClearTags();
    // Takes a reference on the tag.
    void AddTag(XmlTag* tag);
    // Clamped into 0..MaxRating.
    void SetRating(int rating);
    void SetPath(const CString& path) { m_path = path; }
    void SetComments(const CString& comments) { m_comments = comments; }

    const CString& GetPath() const { return m_path; }
    const CString& GetComments() const { return m_comments; }
    int GetRating() const { return m_rating; }
    const CountedList<XmlTag>& GetTags() const { return m_tags; }
    int GetTagCount() const { return static_cast<int>(m_tags.GetSize()); }
    XmlTag* GetTag(int index) const { return index >= 0 && index < GetTagCount() ? m_tags[index] : nullptr; }

private:
    CString m_path;
    CString m_comments;
    int m_rating = 0;
    CountedList<XmlTag> m_tags;
};
