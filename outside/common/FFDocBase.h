#pragma once
// The compound-file document base: the summary information other programs show for a file,
// and the preview picture, each in a stream of the document's root storage.
#include "outside/common/FFStorage.h"
#include "platform/core/CString.h"
#include "platform/ole/CompoundFile.h"

#include <memory>
#include <optional>
#include <vector>

// A picture as the document streams carry it: the bytes of a PNG file.
using OCFFPicture = std::vector<BYTE>;

// The standard summary-information property set ("\005SummaryInformation").
class OCFFSummaryInfo {
public:
    static constexpr char16_t StreamName[] = u"\005SummaryInformation";

    CString GetTitle() const { return m_title; }
    void SetTitle(const CString& text) { m_title = text; }
    CString GetSubject() const { return m_subject; }
    void SetSubject(const CString& text) { m_subject = text; }
    CString GetAuthor() const { return m_author; }
    void SetAuthor(const CString& text) { m_author = text; }
    CString GetKeywords() const { return m_keywords; }
    void SetKeywords(const CString& text) { m_keywords = text; }
    CString GetComments() const { return m_comments; }
    void SetComments(const CString& text) { m_comments = text; }

    // Null clears the thumbnail.
    void SetThumbNail(const OCFFPicture* picture);
    const OCFFPicture* GetThumbNail() const { return m_thumbnail ? &*m_thumbnail : nullptr; }

    void Write(Ole::Storage& storage) const;
    // FALSE when the stream is missing or damaged; the values are then left as they were.
    BOOL Read(Ole::Storage& storage);

    // The property set's bytes, and reading them back (FALSE when damaged).
    std::vector<BYTE> Encode() const;
    BOOL Decode(const BYTE* data, size_t size);

private:
    CString m_title, m_subject, m_author, m_keywords, m_comments;
    std::optional<OCFFPicture> m_thumbnail;
};

// The document's preview picture, kept in a stream of its own.
class OCFFBitmapPreview {
public:
    static constexpr char16_t StreamName[] = u"Preview";
    // Previews larger than this are not read.
    static constexpr size_t MaxSize = 64u << 20;

    void SetBitmap(const OCFFPicture& picture) { m_picture = picture; }
    const OCFFPicture& GetBitmap() const { return m_picture; }

    void Write(Ole::Storage& storage) const;
    // FALSE when the stream is missing or too large.
    BOOL Read(Ole::Storage& storage);

private:
    OCFFPicture m_picture;
};

// The base of compound-file documents: owns their summary information and preview.
class OCFFDocBase {
public:
    OCFFDocBase() = default;
    virtual ~OCFFDocBase() { delete m_pPreview; }
    OCFFDocBase(const OCFFDocBase&) = delete;
    OCFFDocBase& operator=(const OCFFDocBase&) = delete;

    // Builds the preview before a save; the base has none to build.
    virtual void UpdateThumbnails() {}

    // The mode's bit of value 1 set loads, clear stores. Loading a missing or damaged summary
    // or preview leaves the document's own and gives FALSE; it never stops the document loading.
    BOOL StorageSummaryInfo(OCFFStorage& storage, UINT nMode);
    BOOL StoragePreview(OCFFStorage& storage, UINT nMode);

    OCFFSummaryInfo* GetSummaryInfo() { return &m_summaryInfo; }
    OCFFBitmapPreview* GetPreview() const { return m_pPreview; }

protected:
    OCFFSummaryInfo m_summaryInfo;
    // Owned by the base; a document replaces it by deleting the old one and storing a new one.
    OCFFBitmapPreview* m_pPreview = nullptr;
};
