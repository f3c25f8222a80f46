/*
 * Implements a UTF-16 string on top of std::u16string: construction, conversion, comparison,
 * slicing, searching and in-place editing. Zero-terminated UTF-16 arguments are read through
 * ViewOf, so null behaves as empty text, and signed indexes and counts are checked or clamped
 * before they become std::size_t. The case tables feed CharToLower and CharToUpper, which in turn
 * drive MakeLower, MakeUpper and the case-blind comparisons. The one piece of shared state is the
 * loader pointer, which has to be set before LoadString can succeed. Text written through
 * GetBuffer gets its final length from ReleaseBuffer.
 */
#include "platform/core/CString.h"

#include <algorithm>
#include <atomic>
#include <ostream>

#include "platform/core/Unicode.h"

namespace {

// Shared by every CString in the process and null until SetStringResourceLoader runs. Being
// atomic, it can be replaced on one thread while another is inside LoadString.
std::atomic<StringResourceLoader> g_stringLoader{nullptr};

// The null test comes first because building a view from a pointer reads up to the terminating
// zero. The view does not own its text, so it must not outlive the caller's buffer.
std::u16string_view ViewOf(LPCTSTR text)
{
    return text ? std::u16string_view(text) : std::u16string_view();
}

// std::u16string_view::compare promises only the sign of its result, not its size. This reduces it
// to exactly -1, 0 or 1: 7 gives 1 - 0 = 1, and -3 gives 0 - 1 = -1.
int Sign(int value)
{
    return (value > 0) - (value < 0);
}

int CompareViews(std::u16string_view a, std::u16string_view b)
{
    return Sign(a.compare(b));
}

// Compares lower-cased units one by one without building folded copies; when the common part is
// equal, the shorter text sorts first, so "ab" against "ABC" gives -1. Folding downwards affects
// the order of signs between the two cases: "_" (0x5F) sorts before "A" here, because "A" becomes
// 0x61, while Compare puts it after.
int CompareFolded(std::u16string_view a, std::u16string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const char16_t x = CharToLower(a[i]);
        const char16_t y = CharToLower(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The set of units stripped by the Trim functions that take no argument. It goes beyond ASCII, so
// a no-break space (0xA0) is removed too, whereas 0x200B lies just past the 0x2000 to 0x200A range
// and stays.
bool IsSpace(char16_t ch)
{
    return (ch >= 0x09 && ch <= 0x0D) || ch == 0x20 || ch == 0x85 || ch == 0xA0 || ch == 0x1680
        || (ch >= 0x2000 && ch <= 0x200A) || ch == 0x2028 || ch == 0x2029 || ch == 0x202F || ch == 0x205F
        || ch == 0x3000;
}

// Ranges where upper and lower case alternate: even (or odd) code is upper, the next lower.
struct AlternatingRange {
    // Must be an upper-case unit, because the mapping looks at the distance from here and not at
    // whether the code itself is even. The range must also hold an even number of units, so that
    // adding 1 to an upper-case unit stays inside it.
    char16_t first;
    char16_t last;
};
// Units in the gaps, such as 0x0130, 0x0131, 0x0138 and 0x0149, have no entry in the other tables
// either and therefore map to themselves.
constexpr AlternatingRange kAlternating[] = {
    {0x0100, 0x012F}, {0x0132, 0x0137}, {0x0139, 0x0148}, {0x014A, 0x0177}, {0x0179, 0x017E},
    {0x0182, 0x0185}, {0x01A0, 0x01A5}, {0x01CD, 0x01DC}, {0x01DE, 0x01EF}, {0x01F8, 0x021F},
    {0x0222, 0x0233}, {0x03D8, 0x03EF}, {0x0460, 0x0481}, {0x048A, 0x04BF}, {0x04C1, 0x04CE},
    {0x04D0, 0x052F}, {0x1E00, 0x1E95}, {0x1EA0, 0x1EFF},
};

// Ranges where the lower case lies at a fixed distance above the upper case.
struct OffsetRange {
    char16_t first;
    char16_t last;
    // Added to the upper case to get the lower case, and it may be negative: 0x1F08 with -8 gives
    // 0x1F00.
    int offset;
};
// These ranges and the ranges reached by adding the offset must not overlap the alternating ranges
// or the single pairs, since the first table that matches decides the result.
constexpr OffsetRange kOffset[] = {
    {0x0041, 0x005A, 32}, {0x00C0, 0x00D6, 32}, {0x00D8, 0x00DE, 32}, {0x0391, 0x03A1, 32},
    {0x03A3, 0x03AB, 32}, {0x0388, 0x038A, 37}, {0x0400, 0x040F, 80}, {0x0410, 0x042F, 32},
    {0x0531, 0x0556, 48}, {0x10A0, 0x10C5, 7264}, {0x1F08, 0x1F0F, -8}, {0x1F18, 0x1F1D, -8},
    {0x1F28, 0x1F2F, -8}, {0x1F38, 0x1F3F, -8}, {0x1F48, 0x1F4D, -8}, {0x1F68, 0x1F6F, -8},
    {0x2160, 0x216F, 16}, {0x24B6, 0x24CF, 26}, {0xFF21, 0xFF3A, 32},
};

// Pairs that fit neither kind of range, for example 0x01C4 and 0x01C6, which lie two apart. The
// unit between them, 0x01C5, is in no table and is left unchanged in both directions.
struct SinglePair {
    char16_t upper;
    char16_t lower;
};
constexpr SinglePair kSingles[] = {
    {0x0178, 0x00FF}, {0x0386, 0x03AC}, {0x038C, 0x03CC}, {0x038E, 0x03CD}, {0x038F, 0x03CE},
    {0x0187, 0x0188}, {0x018B, 0x018C}, {0x0191, 0x0192}, {0x0198, 0x0199}, {0x01A7, 0x01A8},
    {0x01AC, 0x01AD}, {0x01AF, 0x01B0}, {0x01B3, 0x01B4}, {0x01B5, 0x01B6}, {0x01B8, 0x01B9},
    {0x01BC, 0x01BD}, {0x01C4, 0x01C6}, {0x01C7, 0x01C9}, {0x01CA, 0x01CC}, {0x01F1, 0x01F3},
    {0x01F4, 0x01F5}, {0x04C0, 0x04CF},
};

} // namespace

// ASCII is answered without touching the tables; anything else tries the fixed offsets, then the
// alternating ranges, then the single pairs. A unit that is already lower case or has no case
// comes back as it is.
char16_t CharToLower(char16_t ch)
{
    if (ch < 0x80)
        return (ch >= u'A' && ch <= u'Z') ? static_cast<char16_t>(ch + 32) : ch;
    for (const auto& range : kOffset) {
        if (ch >= range.first && ch <= range.last)
            return static_cast<char16_t>(ch + range.offset);
    }
    for (const auto& range : kAlternating) {
        // In the range starting at 0x0139, the unit 0x013B is at distance 2, which is even, so it
        // is upper case and becomes 0x013C; 0x013C is at distance 3 and is returned as it is.
        if (ch >= range.first && ch <= range.last)
            return ((ch - range.first) % 2 == 0) ? static_cast<char16_t>(ch + 1) : ch;
    }
    for (const auto& pair : kSingles) {
        if (ch == pair.upper)
            return pair.lower;
    }
    return ch;
}

// The inverse of CharToLower over the same tables, so a new table entry takes effect in both
// directions.
char16_t CharToUpper(char16_t ch)
{
    if (ch < 0x80)
        return (ch >= u'a' && ch <= u'z') ? static_cast<char16_t>(ch - 32) : ch;
    for (const auto& range : kOffset) {
        // The table stores upper-case bounds, so they are shifted to the lower-case side first.
        // For 0x1F08 to 0x1F0F with -8 the bounds become 0x1F00 to 0x1F07, and 0x1F03 maps to
        // 0x1F03 + 8 = 0x1F0B.
        const int lowFirst = range.first + range.offset;
        const int lowLast = range.last + range.offset;
        if (ch >= lowFirst && ch <= lowLast)
            return static_cast<char16_t>(ch - range.offset);
    }
    for (const auto& range : kAlternating) {
        if (ch >= range.first && ch <= range.last)
            return ((ch - range.first) % 2 == 1) ? static_cast<char16_t>(ch - 1) : ch;
    }
    for (const auto& pair : kSingles) {
        if (ch == pair.lower)
            return pair.upper;
    }
    return ch;
}

// Replaces the loader for the whole process; passing null makes later LoadString calls return
// FALSE.
void SetStringResourceLoader(StringResourceLoader loader)
{
    g_stringLoader.store(loader);
}

CString::CString(const char16_t* text) : m_str(ViewOf(text)) {}

// Takes exactly `length` units, including zeros among them, so the caller must have that many
// readable. A null pointer or a length of zero or less gives an empty string.
CString::CString(const char16_t* text, int length)
{
    if (text && length > 0)
        m_str.assign(text, static_cast<std::size_t>(length));
}

CString::CString(const wchar_t* text)
{
    if (text)
        m_str = Unicode::WideToUtf16(text);
}

CString::CString(const char* utf8)
{
    if (utf8)
        m_str = Unicode::Utf8ToUtf16(utf8);
}

// A repeat count of zero or less gives an empty string; without the test a negative count would
// turn into a huge size.
CString::CString(char16_t ch, int repeat)
{
    if (repeat > 0)
        m_str.assign(static_cast<std::size_t>(repeat), ch);
}

CString& CString::operator=(const char16_t* text)
{
    m_str = ViewOf(text);
    return *this;
}

// The text is converted completely into a temporary, which then replaces the old content, so the
// null handling of the constructor applies here as well.
CString& CString::operator=(const wchar_t* text)
{
    return *this = CString(text);
}

CString& CString::operator=(const char* utf8)
{
    return *this = CString(utf8);
}

CString& CString::operator=(char16_t ch)
{
    m_str.assign(1, ch);
    return *this;
}

// The range test is done on the signed index, before the cast, because -1 as std::size_t would be
// a huge position. The terminating zero is not an element, yet reading at GetLength() also gives
// 0.
char16_t CString::GetAt(int index) const
{
    if (index < 0 || index >= GetLength())
        return 0;
    return m_str[static_cast<std::size_t>(index)];
}

void CString::SetAt(int index, char16_t ch)
{
    if (index >= 0 && index < GetLength())
        m_str[static_cast<std::size_t>(index)] = ch;
}

std::string CString::ToUtf8() const
{
    return Unicode::Utf16ToUtf8(m_str);
}

CString CString::FromUtf8(std::string_view utf8)
{
    return CString(Unicode::Utf8ToUtf16(utf8));
}

std::wstring CString::ToWide() const
{
    return Unicode::Utf16ToWide(m_str);
}

// Appends the full stored length, so zeros inside `other` are kept; the pointer overload stops at
// the first zero.
CString& CString::operator+=(const CString& other)
{
    m_str += other.m_str;
    return *this;
}

CString& CString::operator+=(LPCTSTR text)
{
    m_str += ViewOf(text);
    return *this;
}

CString& CString::operator+=(char16_t ch)
{
    m_str += ch;
    return *this;
}

CString operator+(const CString& a, const CString& b)
{
    return CString(a.m_str + b.m_str);
}

CString operator+(const CString& a, LPCTSTR b)
{
    CString result(a);
    return result += b;
}

// Starting from a CString built from `a` lets a null pointer count as empty text.
CString operator+(LPCTSTR a, const CString& b)
{
    CString result(a);
    return result += b;
}

CString operator+(const CString& a, char16_t b)
{
    CString result(a);
    return result += b;
}

CString operator+(char16_t a, const CString& b)
{
    CString result(a);
    return result += b;
}

// `other` ends at its first zero, while this string takes part with its whole stored length.
int CString::Compare(LPCTSTR other) const
{
    return CompareViews(m_str, ViewOf(other));
}

int CString::CompareNoCase(LPCTSTR other) const
{
    return CompareFolded(m_str, ViewOf(other));
}

// "a" against "B" gives -1 by folding, although Compare alone would give 1. "a" against "A" ties
// when folded, so Compare decides and gives 1.
int CString::Collate(LPCTSTR other) const
{
    const int folded = CompareFolded(m_str, ViewOf(other));
    return folded != 0 ? folded : Compare(other);
}

int CString::CollateNoCase(LPCTSTR other) const
{
    return CompareFolded(m_str, ViewOf(other));
}

CString CString::Left(int count) const
{
    return Mid(0, count);
}

// Passes the full length as the count and relies on the clamp in the two-argument overload to cut
// it down to what remains.
CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

// Clamps instead of failing: on "abcdef", Mid(4, 10) starts at 4, has its count cut to 6 - 4 = 2
// and returns "ef". A negative start becomes 0 without shortening the count, so Mid(-2, 3) returns
// "abc".
CString CString::Mid(int first, int count) const
{
    const int length = GetLength();
    first = std::clamp(first, 0, length);
    // `first` has to be clamped before this, or `length - first` could be negative and the bounds
    // invalid. Comparing with the remainder also avoids adding `first` and `count`, which could
    // overflow.
    count = std::clamp(count, 0, length - first);
    return CString(m_str.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

CString CString::Right(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return Mid(GetLength() - count, count);
}

int CString::Find(char16_t ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    const auto found = m_str.find(ch, static_cast<std::size_t>(start));
    return found == std::u16string::npos ? -1 : static_cast<int>(found);
}

// Unlike the search for a single unit, a start equal to the length is accepted, because empty text
// matches there. Null or empty `sub` therefore returns `start` itself.
int CString::Find(LPCTSTR sub, int start) const
{
    if (start < 0 || start > GetLength())
        return -1;
    const auto found = m_str.find(ViewOf(sub), static_cast<std::size_t>(start));
    return found == std::u16string::npos ? -1 : static_cast<int>(found);
}

int CString::ReverseFind(char16_t ch) const
{
    const auto found = m_str.rfind(ch);
    return found == std::u16string::npos ? -1 : static_cast<int>(found);
}

int CString::FindOneOf(LPCTSTR chars) const
{
    const auto set = ViewOf(chars);
    if (set.empty())
        return -1;
    const auto found = m_str.find_first_of(set);
    return found == std::u16string::npos ? -1 : static_cast<int>(found);
}

// Works in place, since the mapping is one unit to one unit and the length cannot change.
CString& CString::MakeLower()
{
    std::transform(m_str.begin(), m_str.end(), m_str.begin(), CharToLower);
    return *this;
}

CString& CString::MakeUpper()
{
    std::transform(m_str.begin(), m_str.end(), m_str.begin(), CharToUpper);
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_str.begin(), m_str.end());
    return *this;
}

// The right end goes first, so the erase at the left has fewer units to move down.
CString& CString::Trim()
{
    return TrimRight().TrimLeft();
}

CString& CString::Trim(char16_t ch)
{
    return TrimRight(ch).TrimLeft(ch);
}

CString& CString::Trim(LPCTSTR chars)
{
    return TrimRight(chars).TrimLeft(chars);
}

CString& CString::TrimLeft()
{
    const auto first = std::find_if_not(m_str.begin(), m_str.end(), IsSpace);
    m_str.erase(m_str.begin(), first);
    return *this;
}

CString& CString::TrimLeft(char16_t ch)
{
    const auto first = m_str.find_first_not_of(ch);
    // When the whole string consists of `ch`, `first` is npos, and erasing npos units from 0
    // empties the string.
    m_str.erase(0, first);
    return *this;
}

CString& CString::TrimLeft(LPCTSTR chars)
{
    const auto set = ViewOf(chars);
    if (!set.empty())
        m_str.erase(0, m_str.find_first_not_of(set));
    return *this;
}

CString& CString::TrimRight()
{
    const auto last = std::find_if_not(m_str.rbegin(), m_str.rend(), IsSpace);
    // base() of a reverse iterator points just after the unit it refers to, so the last unit to
    // keep is not erased. If nothing is to be kept, it equals begin() and the string becomes
    // empty.
    m_str.erase(last.base(), m_str.end());
    return *this;
}

CString& CString::TrimRight(char16_t ch)
{
    const auto last = m_str.find_last_not_of(ch);
    // npos means that there is no unit to keep, so the erase starts at 0.
    m_str.erase(last == std::u16string::npos ? 0 : last + 1);
    return *this;
}

CString& CString::TrimRight(LPCTSTR chars)
{
    const auto set = ViewOf(chars);
    if (!set.empty()) {
        const auto last = m_str.find_last_not_of(set);
        m_str.erase(last == std::u16string::npos ? 0 : last + 1);
    }
    return *this;
}

int CString::Replace(char16_t oldCh, char16_t newCh)
{
    int count = 0;
    for (auto& ch : m_str) {
        if (ch == oldCh) {
            ch = newCh;
            ++count;
        }
    }
    return count;
}

// Scans from left to right without overlaps and does not look at inserted text again: "aa" to "b"
// in "aaa" gives "ba" and 1, and "a" to "aa" in "aa" gives "aaaa" and 2.
int CString::Replace(LPCTSTR oldText, LPCTSTR newText)
{
    const auto from = ViewOf(oldText);
    const auto to = ViewOf(newText);
    // Empty search text would match at every position without moving forward, so the loop would
    // not end.
    if (from.empty())
        return 0;
    // The result is built apart and m_str stays untouched until the loop is over, so both
    // arguments may point into this very string.
    std::u16string result;
    int count = 0;
    std::size_t position = 0;
    for (;;) {
        const auto found = m_str.find(from, position);
        if (found == std::u16string::npos)
            break;
        result.append(m_str, position, found - position);
        result.append(to);
        position = found + from.size();
        ++count;
    }
    if (count > 0) {
        // Adds what follows the last match. With no match this is skipped and the string keeps its
        // buffer.
        result.append(m_str, position, std::u16string::npos);
        m_str = std::move(result);
    }
    return count;
}

int CString::Remove(char16_t ch)
{
    const auto before = m_str.size();
    std::erase(m_str, ch);
    return static_cast<int>(before - m_str.size());
}

int CString::Insert(int index, char16_t ch)
{
    index = std::clamp(index, 0, GetLength());
    m_str.insert(static_cast<std::size_t>(index), 1, ch);
    return GetLength();
}

int CString::Insert(int index, LPCTSTR text)
{
    index = std::clamp(index, 0, GetLength());
    m_str.insert(static_cast<std::size_t>(index), ViewOf(text));
    return GetLength();
}

// On "abcdef", Delete(4, 5) has its count cut to 2, leaves "abcd" and returns 4.
int CString::Delete(int index, int count)
{
    const int length = GetLength();
    index = std::clamp(index, 0, length);
    count = std::clamp(count, 0, length - index);
    m_str.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
    return GetLength();
}

// The caller passes 0 first and then hands back `start` unchanged. For "a,b" with ",", the calls
// return "a" with start 2, "b" with start 3, and then an empty string with start -1. Leading and
// repeated delimiters are skipped, so no empty token comes from between them; test `start` for the
// end.
CString CString::Tokenize(LPCTSTR delimiters, int& start) const
{
    if (start < 0 || start >= GetLength()) {
        start = -1;
        return CString();
    }
    const auto set = ViewOf(delimiters);
    if (set.empty()) {
        // With no delimiters the rest of the string is one token, and `start` moves to the end so
        // that the next call reports -1.
        CString rest = Mid(start);
        start = GetLength();
        return rest;
    }
    const auto tokenStart = m_str.find_first_not_of(set, static_cast<std::size_t>(start));
    if (tokenStart == std::u16string::npos) {
        start = -1;
        return CString();
    }
    auto tokenEnd = m_str.find_first_of(set, tokenStart);
    if (tokenEnd == std::u16string::npos)
        tokenEnd = m_str.size();
    // Steps over the delimiter that ended the token, but not past the length when the token
    // reaches the end.
    start = static_cast<int>(std::min(tokenEnd + 1, m_str.size()));
    return CString(m_str.substr(tokenStart, tokenEnd - tokenStart));
}

// "123abc" with the digits gives "123". An empty set leaves nothing to include, so the result is
// empty.
CString CString::SpanIncluding(LPCTSTR chars) const
{
    const auto end = m_str.find_first_not_of(ViewOf(chars));
    return Left(end == std::u16string::npos ? GetLength() : static_cast<int>(end));
}

// The counterpart of SpanIncluding: "a=b" with "=" gives "a", and an empty set excludes nothing,
// so the whole string comes back.
CString CString::SpanExcluding(LPCTSTR chars) const
{
    const auto set = ViewOf(chars);
    const auto end = set.empty() ? std::u16string::npos : m_str.find_first_of(set);
    return Left(end == std::u16string::npos ? GetLength() : static_cast<int>(end));
}

LPTSTR CString::GetBuffer()
{
    return m_str.data();
}

// Growing pads with zeros and raises GetLength() at once, which is why ReleaseBuffer must follow:
// after GetBuffer(10) and writing "hi" with its zero, ReleaseBuffer() sets the length to 2. A
// smaller `minLength` does not shorten the text. The pointer lasts until the string is next
// changed.
LPTSTR CString::GetBuffer(int minLength)
{
    if (minLength > GetLength())
        m_str.resize(static_cast<std::size_t>(minLength), u'\0');
    return m_str.data();
}

LPTSTR CString::GetBufferSetLength(int length)
{
    m_str.resize(static_cast<std::size_t>(std::max(length, 0)), u'\0');
    return m_str.data();
}

// Can only shorten the string. A length beyond the current size is ignored, and with -1 a buffer
// without a zero keeps its full length.
void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0) {
        const auto zero = m_str.find(u'\0');
        if (zero != std::u16string::npos)
            m_str.resize(zero);
    } else if (static_cast<std::size_t>(newLength) < m_str.size()) {
        m_str.resize(static_cast<std::size_t>(newLength));
    }
}

BOOL CString::LoadString(UINT id)
{
    // Cleared before anything can fail, so the old text does not survive a failed load.
    m_str.clear();
    // Read once, so the pointer that is tested is also the one that is called, even if another
    // thread replaces it in between.
    const StringResourceLoader loader = g_stringLoader.load();
    if (!loader)
        return FALSE;
    // The loader fills a separate string; whatever it wrote before returning false is dropped.
    CString loaded;
    if (!loader(id, loaded))
        return FALSE;
    m_str = std::move(loaded.m_str);
    return TRUE;
}

std::ostream& operator<<(std::ostream& out, const CString& text)
{
    return out << text.ToUtf8();
}
