/*
 * Turns numbers, flags, sizes, rectangles, GUID lists, string lists, scales and translations into
 * attribute text and back, and sets attributes on DOM elements. The converters are static and keep
 * no state, so their calls need no order. Whole numbers in a row are read by Longs, fractions in
 * pairs by Pair, and GUID lists go through the string list converters, which escape the separator.
 * Readers report no errors: text without a number becomes 0, and a GUID that cannot be read is
 * dropped.
 */
#include "outside/burn/XMLManager.h"

#include <array>
#include <charconv>
#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr char16_t kEscape = u'\\';

bool IsSpace(char16_t ch)
{
    return ch == u' ' || (ch >= u'\t' && ch <= u'\r');
}

// The comma-separated numbers of a size, rectangle or pair; missing ones are 0.
template <std::size_t N>
std::array<LONG, N> Longs(const CString& text)
{
    // Starts as all zeros, so "5" read as a rectangle gives 5, 0, 0, 0; numbers past the Nth are
    // ignored.
    std::array<LONG, N> values{};
    int start = 0;
    // A start equal to the length is let through: after "7," the last piece is empty and reads as
    // 0.
    for (std::size_t i = 0; i < N && start >= 0 && start <= text.GetLength(); ++i) {
        const int comma = text.Find(u',', start);
        values[i] = CXMLManager::CStringLong(comma < 0 ? text.Mid(start) : text.Mid(start, comma - start));
        start = comma < 0 ? -1 : comma + 1;
    }
    return values;
}

// Splits at the first comma; the reading of the second number ends at any further one, so
// "1.5,2,9" gives 1.5 and 2.
std::array<double, 2> Pair(const CString& text)
{
    const int comma = text.Find(u',');
    if (comma < 0)
        return {CXMLManager::CStringDouble(text), 0.0};
    return {CXMLManager::CStringDouble(text.Left(comma)), CXMLManager::CStringDouble(text.Mid(comma + 1))};
}

CString PairText(double x, double y)
{
    CString text = CXMLManager::DoubleCString(x);
    text += u',';
    text += CXMLManager::DoubleCString(y);
    return text;
}

} // namespace

int CXMLManager::SetStringAttribute(const XmlDomNodePtr& node, const CString& name, const CString& value)
{
    if (!node || node->nodeType() != NODE_ELEMENT || !node->setAttribute(name, value))
        return -1;
    return 0;
}

int CXMLManager::SetIntegerAttribute(const XmlDomNodePtr& node, const CString& name, LONG value)
{
    CString text;
    text.Format(u"%d", value);
    return SetStringAttribute(node, name, text);
}

XmlDomNodePtr CXMLManager::CreateDOMNode(const XmlDomDocumentPtr& document, const CString& name)
{
    return document ? document->createElement(name) : nullptr;
}

LONG CXMLManager::CStringLong(const CString& text)
{
    const std::u16string& units = text.Str();
    std::size_t i = 0;
    while (i < units.size() && IsSpace(units[i]))
        ++i;
    bool negative = false;
    if (i < units.size() && (units[i] == u'+' || units[i] == u'-'))
        negative = units[i++] == u'-';
    // A number beyond the 32-bit range stops at its limit.
    constexpr long long kLimit = 1LL << 31;
    // Held to the limit at every digit, so the product stays far inside 64 bits however long the
    // text is. "99999999999" ends at 2147483648, which is returned as 2147483647, or as
    // -2147483648 after a minus sign.
    long long magnitude = 0;
    for (; i < units.size() && units[i] >= u'0' && units[i] <= u'9'; ++i)
        magnitude = std::min(kLimit, magnitude * 10 + (units[i] - u'0'));
    if (negative)
        return static_cast<LONG>(-magnitude);
    return static_cast<LONG>(std::min(kLimit - 1, magnitude));
}

CString CXMLManager::DoubleCString(double value)
{
    std::array<char, 32> buffer{};
    // to_chars writes the shortest digits that read back as the same double, with a point whatever
    // the locale. It adds no terminator, so the length comes from result.ptr.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return CString::FromUtf8(std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())));
}

double CXMLManager::CStringDouble(const CString& text)
{
    std::string narrow = text.ToUtf8();
    std::size_t first = 0;
    while (first < narrow.size() && IsSpace(static_cast<char16_t>(narrow[first])))
        ++first;
    // from_chars takes a minus sign but neither a plus sign nor leading white space, so both are
    // stepped over first.
    if (first < narrow.size() && narrow[first] == '+')
        ++first;
    double value = 0.0;
    const auto result = std::from_chars(narrow.data() + first, narrow.data() + narrow.size(), value);
    // A number outside the range of double gives 0, while CStringLong stops at its limit.
    return result.ec == std::errc() ? value : 0.0;
}

CString CXMLManager::BoolCString(BOOL value)
{
    return CString(value ? u"1" : u"0");
}

BOOL CXMLManager::CStringBool(const CString& text)
{
    CString trimmed = text;
    // The trim serves the comparison with "true"; CStringLong skips leading white space itself.
    // "TRUE" and "2" give TRUE, "yes" and "0" give FALSE.
    trimmed.Trim();
    if (trimmed.CompareNoCase(u"true") == 0)
        return TRUE;
    return CStringLong(trimmed) != 0 ? TRUE : FALSE;
}

CString CXMLManager::SizeCString(const SIZE& size)
{
    CString text;
    text.Format(u"%ld,%ld", static_cast<long>(size.cx), static_cast<long>(size.cy));
    return text;
}

CSize CXMLManager::CStringSize(const CString& text)
{
    const auto values = Longs<2>(text);
    return CSize(static_cast<int>(values[0]), static_cast<int>(values[1]));
}

CString CXMLManager::RectCString(const RECT& rect)
{
    CString text;
    text.Format(u"%ld,%ld,%ld,%ld", static_cast<long>(rect.left), static_cast<long>(rect.top),
                static_cast<long>(rect.right), static_cast<long>(rect.bottom));
    return text;
}

CRect CXMLManager::CStringRect(const CString& text)
{
    const auto values = Longs<4>(text);
    return CRect(static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
                 static_cast<int>(values[3]));
}

CString CXMLManager::UUIDArrayCString(const CArray<GUID, const GUID&>& ids, const CString& separator)
{
    CStringArray texts;
    for (INT_PTR i = 0; i < ids.GetSize(); ++i)
        texts.Add(GuidToString(ids[i]));
    return CStringArrayCString(texts, separator);
}

void CXMLManager::CStringUUIDArray(const CString& text, CArray<GUID, const GUID&>& ids, const CString& separator)
{
    ids.RemoveAll();
    CStringArray texts;
    CStringCStringArray(text, texts, separator);
    for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
        GUID id = GUID_NULL;
        CString trimmed = texts[i];
        trimmed.Trim();
        // Pieces that are no GUID are left out, so ids can be shorter than the list in the text.
        if (GuidFromString(trimmed, id))
            ids.Add(id);
    }
}

CString CXMLManager::CStringArrayCString(const CStringArray& strings, const CString& separator)
{
    std::u16string text;
    const std::u16string& sep = separator.Str();
    for (INT_PTR i = 0; i < strings.GetSize(); ++i) {
        if (i > 0)
            text += sep;
        const std::u16string& element = strings[i].Str();
        for (std::size_t at = 0; at < element.size(); ++at) {
            // An escape before the first unit is enough to break up a longer separator: with "::"
            // the element "a::b" becomes "a\::b". The escape character is escaped too, so that
            // reading does not take it for a real one.
            if (element[at] == kEscape || (!sep.empty() && element.compare(at, sep.size(), sep) == 0))
                text += kEscape;
            text += element[at];
        }
    }
    return CString(text);
}

void CXMLManager::CStringCStringArray(const CString& text, CStringArray& strings, const CString& separator)
{
    strings.RemoveAll();
    const std::u16string& units = text.Str();
    const std::u16string& sep = separator.Str();
    // Empty text means no elements. Past this point at least one is added, because the last piece
    // is stored after the loop.
    if (units.empty())
        return;
    std::u16string element;
    for (std::size_t at = 0; at < units.size();) {
        // Tested before the separator, so an escaped separator stays in its element: "a\;b;c"
        // split at ";" gives "a;b" and "c". An escape at the very end has nothing after it and
        // falls through to the tests below.
        if (units[at] == kEscape && at + 1 < units.size()) {
            element += units[at + 1];
            at += 2;
        } else if (!sep.empty() && units.compare(at, sep.size(), sep) == 0) {
            strings.Add(CString(element));
            element.clear();
            at += sep.size();
        } else {
            element += units[at++];
        }
    }
    strings.Add(CString(element));
}

CString CXMLManager::ScaleCString(const O2DLtScale& scale)
{
    return PairText(scale.GetRx(), scale.GetRy());
}

O2DLtScale CXMLManager::CStringScale(const CString& text)
{
    const auto values = Pair(text);
    return O2DLtScale(values[0], values[1]);
}

CString CXMLManager::TranslateCString(const O2DLtTranslate& translate)
{
    return PairText(translate.GetDx(), translate.GetDy());
}

O2DLtTranslate CXMLManager::CStringTranslate(const CString& text)
{
    const auto values = Pair(text);
    return O2DLtTranslate(values[0], values[1]);
}
