#pragma once
// The XMP packet of a JPEG file and the six properties the program reads from it and writes
// into it: title, authors, subject, tags, notes and rating.
#include <vector>

#include "src/metadata/MetaData.h"
#include "src/metadata/XmpPacketText.h"

namespace ImageMetaData {

class MetaDataCollection;

class IMAGEMETADATA_API XmpMetaData : public MetaData {
public:
    XmpMetaData();
    XmpMetaData(const XmpMetaData& other);
    ~XmpMetaData() override;
    XmpMetaData& operator=(const XmpMetaData& other);
    using MetaData::operator=;

    CreateResult Create(const CString& path) override;
    SaveResult Save(const CString& path) override;

    const CString& GetTitle() const { return m_title; }
    const CString& GetSubject() const { return m_subject; }
    const CString& GetNotes() const { return m_notes; }
    const std::vector<CString>& GetAuthors() const { return m_authors; }
    const std::vector<CString>& GetTags() const { return m_tags; }
    int GetRating() const { return m_rating; }
    // Whether a Create read the file's packet (or found the file without one).
    bool IsLoaded() const { return m_loaded; }
    void SetTitle(const CString& title) { m_title = title; }
    void SetSubject(const CString& subject) { m_subject = subject; }
    void SetNotes(const CString& notes) { m_notes = notes; }
    void SetAuthors(const std::vector<CString>& authors) { m_authors = authors; }
    void SetTags(const std::vector<CString>& tags) { m_tags = tags; }
    void SetRating(int rating) { m_rating = rating; }

protected:
    void ResetMetaData() override;
    virtual CreateResult LoadMetaData(const CString& path);
    virtual SaveResult SaveMetaData(const CString& path);

private:
    friend class MetaDataCollection;
    XmpValues Values() const;

    std::vector<CString> m_authors;
    CString m_title;
    CString m_subject;
    CString m_notes;
    std::vector<CString> m_tags;
    int m_rating = 0;
    bool m_loaded = false;
};

} // namespace ImageMetaData
