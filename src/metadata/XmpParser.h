#pragma once
// Reads title, authors, subject, tags, notes and rating from an XMP packet with a small state
// machine over the walk of its XML nodes.
#include <vector>

#include "src/metadata/XmlParser.h"

namespace ImageMetaData {

class IMAGEMETADATA_API XmpParser : public XmlParser {
public:
    enum State {
        Idle = 0,
        AuthorsSeq, AuthorsSeqLi, AuthorsValue,
        TitleAlt, TitleAltLi, TitleValue,
        SubjectAlt, SubjectAltLi, SubjectValue,
        TagsBag, TagsBagLi, TagsValue,
        NotesValue,
        RatingValue
    };

    XmpParser();
    ~XmpParser() override;

    const CString& GetTitle() const { return m_title; }
    const CString& GetSubject() const { return m_subject; }
    const CString& GetNotes() const { return m_notes; }
    const std::vector<CString>& GetAuthors() const { return m_authors; }
    const std::vector<CString>& GetTags() const { return m_tags; }
    int GetRating() const { return m_rating; }

    static int TitleNode(const XmlNode* node);
    static int AuthorsNode(const XmlNode* node);
    static int SubjectNode(const XmlNode* node);
    static int TagsNode(const XmlNode* node);
    static int NotesNode(const XmlNode* node);
    static int RatingNode(const XmlNode* node);
    static int AuthorsSeqNode(const XmlNode* node, State state, int check);
    static int AuthorsSeqLiNode(const XmlNode* node, State state, int check);
    static int TitleAltNode(const XmlNode* node, State state, int check);
    static int TitleAltLiNode(const XmlNode* node, State state, int check);
    static int SubjectAltNode(const XmlNode* node, State state, int check);
    static int SubjectAltLiNode(const XmlNode* node, State state, int check);
    static int TagsBagNode(const XmlNode* node, State state, int check);
    static int TagsBagLiNode(const XmlNode* node, State state, int check);
    static int RatingAttribute(const CString& name, const CString& value);
    static int NotesAttribute(const CString& name, const CString& value);

    // Reads a decimal integer as the C library's atol does: no digits give 0.
    static int ReadRating(const CString& text);

protected:
    int VisitNode(const XmlDomNodePtr& node) override;
    virtual void SaveValue(XmlNode* node);
    void DecodeRdfDescriptionAtts(XmlNode* node);
    static CString CreateExampleXmp();
    // Ends a wait for a property's value once the walk has left the property element.
    void EndWaitOutsideProperty(const XmlDomNodePtr& node);

    State m_state = Idle;
    CString m_title;
    CString m_subject;
    int m_authorCount = 0;
    int m_authorsSeen = 0;
    int m_tagCount = 0;
    int m_tagsSeen = 0;
    std::vector<CString> m_tags;
    std::vector<CString> m_authors;
    CString m_notes;
    int m_rating = 0;

private:
    void AdvanceList(XmlNode* node, bool isContainer, bool isItem, int& count, int& seen, State container);
    // The property element whose value the machine waits for, so that a wait never runs past it.
    XmlDomNodePtr m_property;
};

} // namespace ImageMetaData
