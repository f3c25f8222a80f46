#include "src/settings/SettingsText.h"

#include <charconv>
#include <climits>
#include <string>

namespace SettingsText {
namespace {

bool IsSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// The characters a number may start with after the white space, as ASCII.
std::string NumberPrefix(const CString& text, bool& negative)
{
    int i = 0;
    while (i < text.GetLength() && IsSpace(text[i]))
        ++i;
    negative = false;
    if (i < text.GetLength() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    std::string prefix;
    for (; i < text.GetLength() && prefix.size() < 400; ++i) {
        const char16_t c = text[i];
        if ((c >= u'0' && c <= u'9') || c == u'.' || c == u'e' || c == u'E' || c == u'+' || c == u'-')
            prefix.push_back(static_cast<char>(c));
        else
            break;
    }
    return prefix;
}

} // namespace

double LeadingNumber(const CString& text)
{
    bool negative = false;
    const std::string prefix = NumberPrefix(text, negative);
    // from_chars reads no sign of its own here and never looks at the locale.
    if (prefix.empty() || prefix[0] == '+' || prefix[0] == '-')
        return 0.0;
    double value = 0.0;
    const auto result = std::from_chars(prefix.data(), prefix.data() + prefix.size(), value);
    if (result.ec != std::errc())
        return 0.0;
    return negative ? -value : value;
}

int LeadingInt(const CString& text)
{
    bool negative = false;
    const std::string prefix = NumberPrefix(text, negative);
    long long value = 0;
    for (char c : prefix) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        value = INT_MAX;
    return static_cast<int>(value);
}

void SplitExtensions(const CString& text, CStringArray& out)
{
    out.RemoveAll();
    int stop = text.Find(u'.');
    while (stop >= 0) {
        const int next = text.Find(u'.', stop + 1);
        if (next < 0) {
            CString last = text.Mid(stop + 1);
            last.TrimRight();
            out.Add(last);
            break;
        }
        out.Add(text.Mid(stop + 1, next - stop - 1));
        stop = next;
    }
}

void ParseCropAspects(const CString& text, CArray<double, double>& widths, CArray<double, double>& heights)
{
    int start = 0;
    while (start <= text.GetLength()) {
        int end = text.Find(u';', start);
        if (end < 0)
            end = text.GetLength();
        const CString piece = text.Mid(start, end - start);
        const int cross = piece.Find(u'x');
        if (cross >= 0) {
            widths.Add(LeadingNumber(piece.Left(cross)));
            heights.Add(LeadingNumber(piece.Mid(cross + 1)));
        }
        start = end + 1;
    }
}

void PairStarLists(CString first, CString second, CStringArray& firstOut, CStringArray& secondOut)
{
    while (!first.IsEmpty() && !second.IsEmpty()) {
        const int firstStar = first.Find(u'*');
        const int secondStar = second.Find(u'*');
        if ((firstStar < 0) != (secondStar < 0))
            return;
        const bool last = firstStar < 0;
        CString firstItem = last ? first : first.Left(firstStar);
        CString secondItem = last ? second : second.Left(secondStar);
        if (!last) {
            first = first.Mid(firstStar + 1);
            first.Trim();
            second = second.Mid(secondStar + 1);
            second.Trim();
        }
        firstItem.Trim();
        secondItem.Trim();
        if (firstItem.IsEmpty() || secondItem.IsEmpty())
            return;
        firstOut.Add(firstItem);
        secondOut.Add(secondItem);
        if (last)
            return;
    }
}

CString XmlEscape(const CString& text)
{
    CString escaped;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char16_t c = text[i];
        switch (c) {
        case u'&': escaped += u"&amp;"; break;
        case u'<': escaped += u"&lt;"; break;
        case u'>': escaped += u"&gt;"; break;
        case u'"': escaped += u"&quot;"; break;
        case u'\'': escaped += u"&apos;"; break;
        default:
            // Control characters other than tab and line breaks cannot stand in XML 1.0 at all.
            if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
                break;
            escaped.AppendChar(c);
        }
    }
    return escaped;
}

namespace {

template <class Encode>
CString Fill(const CString& text, std::initializer_list<CString> values, int* slots, Encode encode)
{
    CString filled;
    auto next = values.begin();
    for (int i = 0; i < text.GetLength(); ++i) {
        const char16_t c = text[i];
        if (c == u'%' && i + 1 < text.GetLength()) {
            if (text[i + 1] == u's') {
                if (slots != nullptr)
                    ++*slots;
                if (next != values.end())
                    filled += encode(*next++);
                ++i;
                continue;
            }
            if (text[i + 1] == u'%') {
                filled.AppendChar(u'%');
                ++i;
                continue;
            }
        }
        filled.AppendChar(c);
    }
    return filled;
}

CString AsGiven(const CString& value)
{
    return value;
}

} // namespace

CString FillXmlTemplate(const CString& xmlTemplate, std::initializer_list<CString> arguments)
{
    return Fill(xmlTemplate, arguments, nullptr, &XmlEscape);
}

int CountSlots(const CString& text)
{
    int slots = 0;
    Fill(text, {}, &slots, &AsGiven);
    return slots;
}

CString FillSlots(const CString& text, std::initializer_list<CString> values)
{
    return Fill(text, values, nullptr, &AsGiven);
}

} // namespace SettingsText
