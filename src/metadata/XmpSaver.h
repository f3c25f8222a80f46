/*
 * Turns the parser's walk into a writer: the inherited value fields are filled by the setters, and
 * the overridden VisitNode puts them into the document where the parser would read them out. A
 * caller uses the setters first, then Parse, then GetModifiedXmp; a setter called after Parse does
 * not change the bytes already made.
 */
#pragma once
// Writes title, authors, subject, tags, notes and rating into an XMP packet, keeping everything
// else of the old packet, or builds a new packet when there is none.
#include <functional>
#include <string>
#include <vector>

#include "src/metadata/XmpParser.h"

namespace ImageMetaData {

class IMAGEMETADATA_API XmpSaver : public XmpParser {
public:
    XmpSaver();
    ~XmpSaver() override;

    // The setters fill the fields inherited from the parser, so its getters return the new values.
    // A property left unset is written all the same: its empty or zero default replaces the old
    // value in the packet.
    void SetTitle(const CString& title) { m_title = title; }
    void SetAuthors(const std::vector<CString>& authors) { m_authors = authors; }
    void SetSubject(const CString& subject) { m_subject = subject; }
    void SetTags(const std::vector<CString>& tags) { m_tags = tags; }
    void SetNotes(const CString& notes) { m_notes = notes; }
    void SetRating(int rating) { m_rating = rating; }

    using XmpParser::Parse;
    // Overloads declared here hide the base class's overloads of the same name; the using lines
    // bring the remaining ones back.
    int Parse(const char* data, int length) override;
    int Parse(XmlDomDocumentPtr document, const CString& path) override;
    int Format(XmlDomDocumentPtr document, std::vector<char>& out) override;
    using XmpParser::Format;

    // Returns a copy, empty until a Parse has succeeded. A later Parse that fails leaves the
    // earlier bytes in place, so its result has to be checked first.
    std::vector<char> GetModifiedXmp() const { return m_modifiedXmp; }
    // 1 when the last Parse found no usable packet and built a new one from nothing.
    int WasBuiltFromNothing() const { return m_builtFromNothing; }

protected:
    int VisitNode(const XmlDomNodePtr& node) override;
    void SaveValue(XmlNode* node) override;

    int GetXmp(const XmlDomDocumentPtr& document);
    int CreateTitle(const XmlDomDocumentPtr& document);
    int CreateAuthors(const XmlDomDocumentPtr& document);
    int CreateSubject(const XmlDomDocumentPtr& document);
    int CreateTags(const XmlDomDocumentPtr& document);
    int CreateNotes(const XmlDomDocumentPtr& document);
    int CreateRating(const XmlDomDocumentPtr& document);

    XmlDomNodePtr GetXmpMetaNode(const XmlDomDocumentPtr& document);
    XmlDomNodePtr GetRDFStart(const XmlDomDocumentPtr& document);
    XmlDomNodePtr GetDublinCoreStart(const XmlDomDocumentPtr& document);
    XmlDomNodePtr CreateDublinCoreStart(const XmlDomDocumentPtr& document);
    XmlDomNodePtr GetAdobeStart(const XmlDomDocumentPtr& document);
    XmlDomNodePtr CreateAdobeStart(const XmlDomDocumentPtr& document);
    XmlDomNodePtr GetXmpStart(const XmlDomDocumentPtr& document);
    XmlDomNodePtr CreateXmpStart(const XmlDomDocumentPtr& document);

    static int XmpMetaNode(const XmlNode* node);
    static int RdfNode(const XmlNode* node);
    static int DcNode(const XmlNode* node);
    static int AdobeNode(const XmlNode* node);
    static int XmpNode(const XmlNode* node);

    void EncodeRdfDescriptionAtts(XmlNode* node);
    // May point document to a new packet, so nodes fetched before the call must not be used
    // afterwards.
    int ValidateXmpDoc(XmlDomDocumentPtr& document);
    static int ValidateProcessingInstructions(XmlDomDocumentPtr& document);
    void ValidateXmp(std::vector<char>& bytes) const;
    static std::string GetPadding();

private:
    using NodeTest = std::function<bool(const XmlNode*)>;
    // These helpers give null for a null parent or a failed step, which lets calls be nested.
    XmlDomNodePtr FirstChild(const XmlDomNodePtr& parent, const NodeTest& test);
    XmlDomNodePtr ChildOrAppend(const XmlDomNodePtr& parent, const NodeTest& test, const CString& name);
    XmlDomNodePtr DescriptionStart(const XmlDomDocumentPtr& document, const NodeTest& test, const char16_t* prefix);
    XmlDomNodePtr CreateDescription(const XmlDomDocumentPtr& document, const char16_t* prefix);
    int SetOnlyText(const XmlDomNodePtr& element, const CString& text);
    int SetFirstText(const XmlDomNodePtr& element, const CString& text);
    int WriteItems(const XmlDomNodePtr& container, const std::vector<CString>& items);
    int CreateAlternative(const XmlDomDocumentPtr& document, const NodeTest& property, const CString& propertyName,
                          const CString& text);
    int CreateList(const XmlDomDocumentPtr& document, const NodeTest& property, const CString& propertyName,
                   const NodeTest& container, const CString& containerName, const std::vector<CString>& items);

    // Bits of the Written enum, set during the walk. A set bit makes Parse skip the matching
    // Create function.
    int m_written = 0;
    std::vector<char> m_modifiedXmp;
    int m_builtFromNothing = 0;
};

} // namespace ImageMetaData
