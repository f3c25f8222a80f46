#pragma once
// The six properties the program keeps in an XMP packet, read from the packet's text and written
// back into it by splicing, so that every byte that holds no changed value stays as it was.
// Properties are found by namespace URI, whatever prefix the packet binds it to.
#include <string>
#include <vector>

#include "platform/core/CString.h"

namespace ImageMetaData {

struct XmpValues {
    CString title;
    CString subject;
    CString notes;
    std::vector<CString> authors;
    std::vector<CString> tags;
    int rating = 0;
};

enum XmpProperty : unsigned {
    XmpTitle = 0x01,
    XmpSubject = 0x02,
    XmpAuthors = 0x04,
    XmpTags = 0x08,
    XmpNotes = 0x10,
    XmpRating = 0x20,
    AllXmpProperties = 0x3F,
};

// The properties whose values differ.
unsigned ChangedXmpProperties(const XmpValues& before, const XmpValues& after);

class XmpPacketText {
public:
    struct Attribute {
        std::string name;
        std::string uri;
        size_t valueStart = 0;
        size_t valueEnd = 0;
        char quote = '"';
    };
    struct Element {
        std::string name;
        std::string prefix;
        std::string local;
        std::string uri;
        size_t start = 0;          // its '<'
        size_t tagEnd = 0;         // after the start tag
        size_t attributesEnd = 0;  // where a new attribute goes
        size_t contentEnd = 0;     // the '<' of the end tag
        size_t end = 0;            // after the end tag
        bool empty = false;
        int parent = -1;
        std::vector<int> children;
        std::vector<Attribute> attributes;
        std::vector<std::pair<std::string, std::string>> declarations;
    };

    // False when the text is not a usable packet: not well-formed XML, or without rdf:RDF.
    bool Load(const std::string& text);
    XmpValues Read() const;
    // Writes the named properties whose values differ from the packet's; the padding before the
    // trailer absorbs a change of length where it can. False when a property cannot be written.
    bool Write(const XmpValues& values, unsigned which);
    const std::string& Text() const { return m_text; }

    // A new packet with its wrapper and padding that holds the named properties that have a
    // value; empty when none has one.
    static std::string NewPacket(const XmpValues& values, unsigned which);

private:
    struct Property;
    struct Found {
        int description = -1;
        int element = -1;
        int attribute = -1;
    };

    static const Property* Properties();
    bool Scan();
    std::string Lookup(int element, const std::string& prefix) const;
    int Rdf() const;
    Found Find(const Property& property) const;
    int ContainerOf(int element) const;
    std::vector<int> Items(int container) const;
    std::string Content(int element) const;
    std::string AttributeValue(const Attribute& attribute) const;
    CString ReadAlternative(const Property& property) const;
    std::vector<CString> ReadList(const Property& property) const;
    std::string ReadSimple(const Property& property) const;

    bool WriteValues(const XmpValues& values, unsigned which);
    bool WriteProperty(const Property& property, const XmpValues& values);
    bool WriteAlternative(const Property& property, const std::string& text);
    bool WriteList(const Property& property, const std::vector<std::string>& items);
    bool WriteSimple(const Property& property, const std::string& text, bool hasValue);
    bool Insert(const Property& property, const std::string& body);
    std::string PrefixFor(int element, const std::string& uri, const char* preferred, bool& declare) const;
    std::string Whitespace(size_t from, size_t to) const;
    void Replace(size_t from, size_t to, const std::string& text);
    void ReplaceContent(const Element& element, const std::string& content);
    void Remove(const Element& element);
    bool Rescan();
    void AdjustPadding(size_t oldSize);

    std::string m_text;
    std::vector<Element> m_elements;
};

} // namespace ImageMetaData
