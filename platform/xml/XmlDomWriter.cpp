// Serialising: the xml text of a node, and saving a document to a file.
#include "platform/xml/XmlDom.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Unicode.h"
#include "platform/xml/XmlName.h"

#include <cerrno>
#include <string>

// Writes nodes as XML text. Attributes come out in the order they are held, namespace
// declarations included; characters that XML 1.0 does not allow are left out, and text that
// would end a comment, a CDATA section or a processing instruction early is broken up.
class XmlDomWriter {
public:
    explicit XmlDomWriter(bool forFile) : m_forFile(forFile) {}

    void Write(const XmlDomNode& node)
    {
        switch (node.m_type) {
        case NODE_DOCUMENT:
            for (const XmlDomNode* child : node.m_children) {
                Write(*child);
                m_out += u"\r\n";
            }
            break;
        case NODE_ELEMENT:
            m_out += u'<';
            Raw(node.m_name.Str());
            for (const XmlDomNode* attribute : node.m_attributes) {
                m_out += u' ';
                WriteAttribute(*attribute);
            }
            if (node.m_children.empty()) {
                m_out += u"/>";
                break;
            }
            m_out += u'>';
            for (const XmlDomNode* child : node.m_children)
                Write(*child);
            m_out += u"</";
            Raw(node.m_name.Str());
            m_out += u'>';
            break;
        case NODE_ATTRIBUTE: WriteAttribute(node); break;
        case NODE_TEXT: Escaped(node.m_value.Str(), false); break;
        case NODE_CDATA_SECTION: WriteCData(node.m_value.Str()); break;
        case NODE_COMMENT: WriteComment(node.m_value.Str()); break;
        case NODE_PROCESSING_INSTRUCTION: WriteProcessingInstruction(node); break;
        default: break;
        }
    }

    const std::u16string& Text() const { return m_out; }

private:
    void Append(char32_t c)
    {
        if (c >= 0x10000) {
            m_out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            m_out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            m_out += static_cast<char16_t>(c);
        }
    }

    void Raw(std::u16string_view text)
    {
        XmlName::ForEachXmlChar(text, [this](char32_t c) { Append(c); });
    }

    void Escaped(std::u16string_view text, bool inAttribute)
    {
        XmlName::ForEachXmlChar(text, [this, inAttribute](char32_t c) {
            switch (c) {
            case u'&': m_out += u"&amp;"; break;
            case u'<': m_out += u"&lt;"; break;
            case u'>': m_out += u"&gt;"; break;
            // Carriage returns would be read back as line feeds, and in attributes tabs and
            // line feeds as spaces, so they are written as character references.
            case u'\r': m_out += u"&#13;"; break;
            case u'"': m_out += inAttribute ? u"&quot;" : u"\""; break;
            case u'\t': m_out += inAttribute ? u"&#9;" : u"\t"; break;
            case u'\n': m_out += inAttribute ? u"&#10;" : u"\n"; break;
            default: Append(c);
            }
        });
    }

    void WriteAttribute(const XmlDomNode& attribute)
    {
        Raw(attribute.m_name.Str());
        m_out += u"=\"";
        Escaped(attribute.m_value.Str(), true);
        m_out += u'"';
    }

    void WriteCData(std::u16string_view text)
    {
        m_out += u"<![CDATA[";
        std::u16string filtered;
        std::swap(filtered, m_out);
        Raw(text);
        std::swap(filtered, m_out);
        for (std::size_t end; (end = filtered.find(u"]]>")) != std::u16string::npos;) {
            m_out += filtered.substr(0, end + 2);
            m_out += u"]]><![CDATA[";
            filtered.erase(0, end + 2);
        }
        m_out += filtered;
        m_out += u"]]>";
    }

    // Writes text with a space between each `first` and a `second` that follows it, so that
    // the pair cannot end the construct the text stands in; returns the last character written.
    char32_t WriteSeparated(std::u16string_view text, char32_t first, char32_t second)
    {
        char32_t previous = 0;
        XmlName::ForEachXmlChar(text, [&](char32_t c) {
            if (c == second && previous == first)
                m_out += u' ';
            Append(c);
            previous = c;
        });
        return previous;
    }

    void WriteComment(std::u16string_view text)
    {
        m_out += u"<!--";
        if (WriteSeparated(text, u'-', u'-') == u'-')
            m_out += u' ';
        m_out += u"-->";
    }

    void WriteProcessingInstruction(const XmlDomNode& node)
    {
        m_out += u"<?";
        Raw(node.m_name.Str());
        std::u16string data = node.m_value.Str();
        if (m_forFile && node.m_name.Str() == u"xml")
            data = WithoutEncoding(data);
        if (!data.empty()) {
            m_out += u' ';
            WriteSeparated(data, u'?', u'>');
        }
        m_out += u"?>";
    }

    // A saved file is UTF-8, so the declaration must not name another encoding.
    static std::u16string WithoutEncoding(const std::u16string& data)
    {
        const auto name = data.find(u"encoding");
        if (name == std::u16string::npos)
            return data;
        auto quote = data.find_first_of(u"\"'", name);
        if (quote == std::u16string::npos)
            return data;
        const auto close = data.find(data[quote], quote + 1);
        if (close == std::u16string::npos)
            return data;
        auto start = name;
        while (start > 0 && (data[start - 1] == u' ' || data[start - 1] == u'\t' || data[start - 1] == u'\r'
                             || data[start - 1] == u'\n'))
            --start;
        return data.substr(0, start) + data.substr(close + 1);
    }

    bool m_forFile;
    std::u16string m_out;
};

CString XmlDomNode::xml() const
{
    XmlDomWriter writer(false);
    writer.Write(*this);
    return CString(writer.Text());
}

bool XmlDomDocument::save(const CString& path) const
{
    if (path.IsEmpty())
        return false;
    XmlDomWriter writer(true);
    writer.Write(*this);
    return AtomicFile::Replace(Unicode::Utf16ToUtf8(path.Str()), Unicode::Utf16ToUtf8(writer.Text())) == 0;
}
