#pragma once
// CString: the program's string, a sequence of UTF-16 code units with MFC's operations.
#include <compare>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/core/Format.h"
#include "platform/core/WinTypes.h"

class CString;

// Fills `out` with the string-table entry `id`; false when there is none.
using StringResourceLoader = bool (*)(UINT id, CString& out);
void SetStringResourceLoader(StringResourceLoader loader);

class CString {
public:
    CString() = default;
    CString(std::nullptr_t) {}
    CString(const char16_t* text);
    CString(const char16_t* text, int length);
    CString(const wchar_t* text);
    CString(const char* utf8);
    CString(std::u16string text) : m_str(std::move(text)) {}
    CString(std::u16string_view text) : m_str(text) {}
    explicit CString(char16_t ch, int repeat = 1);

    CString& operator=(const char16_t* text);
    CString& operator=(const wchar_t* text);
    CString& operator=(const char* utf8);
    CString& operator=(char16_t ch);

    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    LPCTSTR GetString() const { return m_str.c_str(); }
    operator LPCTSTR() const { return m_str.c_str(); }
    const std::u16string& Str() const { return m_str; }
    std::u16string_view View() const { return m_str; }

    // Out-of-range indexes read as 0 and writes to them are ignored.
    char16_t GetAt(int index) const;
    char16_t operator[](int index) const { return GetAt(index); }
    void SetAt(int index, char16_t ch);

    std::string ToUtf8() const;
    static CString FromUtf8(std::string_view utf8);
    std::wstring ToWide() const;

    CString& operator+=(const CString& other);
    CString& operator+=(LPCTSTR text);
    CString& operator+=(char16_t ch);
    void AppendChar(char16_t ch) { m_str.push_back(ch); }

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, LPCTSTR b);
    friend CString operator+(LPCTSTR a, const CString& b);
    friend CString operator+(const CString& a, char16_t b);
    friend CString operator+(char16_t a, const CString& b);

    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CString& a, LPCTSTR b) { return a.Compare(b) == 0; }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.m_str <=> b.m_str; }
    friend std::strong_ordering operator<=>(const CString& a, LPCTSTR b) { return a.Compare(b) <=> 0; }

    // Ordinal comparison by UTF-16 code unit: negative, zero or positive.
    int Compare(LPCTSTR other) const;
    // The same after simple case folding of both sides.
    int CompareNoCase(LPCTSTR other) const;
    // Dictionary order: case-blind first, then ordinal so that distinct strings never tie.
    int Collate(LPCTSTR other) const;
    int CollateNoCase(LPCTSTR other) const;

    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;

    // Index of the first match at or after `start`, or -1.
    int Find(char16_t ch, int start = 0) const;
    int Find(LPCTSTR sub, int start = 0) const;
    int ReverseFind(char16_t ch) const;
    int FindOneOf(LPCTSTR chars) const;

    CString& MakeLower();
    CString& MakeUpper();
    CString& MakeReverse();

    CString& Trim();
    CString& Trim(char16_t ch);
    CString& Trim(LPCTSTR chars);
    CString& TrimLeft();
    CString& TrimLeft(char16_t ch);
    CString& TrimLeft(LPCTSTR chars);
    CString& TrimRight();
    CString& TrimRight(char16_t ch);
    CString& TrimRight(LPCTSTR chars);

    // Each returns how many replacements or removals it made.
    int Replace(char16_t oldCh, char16_t newCh);
    int Replace(LPCTSTR oldText, LPCTSTR newText);
    int Remove(char16_t ch);
    // Each returns the new length; indexes are clamped to the string.
    int Insert(int index, char16_t ch);
    int Insert(int index, LPCTSTR text);
    int Delete(int index, int count = 1);

    // The next token after `start` delimited by any of `delimiters`; at the end it returns
    // an empty string and sets `start` to -1.
    CString Tokenize(LPCTSTR delimiters, int& start) const;
    CString SpanIncluding(LPCTSTR chars) const;
    CString SpanExcluding(LPCTSTR chars) const;

    // Writable buffer of at least `minLength` units (plus a terminating zero); the length
    // is settled by ReleaseBuffer, at the first zero when given -1.
    LPTSTR GetBuffer();
    LPTSTR GetBuffer(int minLength);
    LPTSTR GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    // Loads string-table entry `id`; FALSE (and an empty string) when there is none.
    BOOL LoadString(UINT id);

    // Formats with MFC's conventions (%s wide, %S narrow); see Format.h.
    template <typename... Args>
    void Format(LPCTSTR format, const Args&... args)
    {
        m_str = FormatText(format, {FormatArg(args)...});
    }
    template <typename... Args>
    void Format(UINT formatId, const Args&... args)
    {
        CString format;
        format.LoadString(formatId);
        m_str = FormatText(format.m_str, {FormatArg(args)...});
    }
    template <typename... Args>
    void AppendFormat(LPCTSTR format, const Args&... args)
    {
        m_str += FormatText(format, {FormatArg(args)...});
    }

private:
    std::u16string m_str;
};

// The formatted text of `format` with `args` as a new string.
template <typename... Args>
CString FormatString(LPCTSTR format, const Args&... args)
{
    return CString(FormatText(format, {FormatArg(args)...}));
}

// UTF-8 on streams, so test failures and logs show readable text.
std::ostream& operator<<(std::ostream& out, const CString& text);

// Simple (one unit to one unit) case mappings used by MakeLower/MakeUpper/CompareNoCase.
char16_t CharToLower(char16_t ch);
char16_t CharToUpper(char16_t ch);

template <>
struct std::hash<CString> {
    std::size_t operator()(const CString& text) const noexcept { return std::hash<std::u16string>()(text.Str()); }
};

// An 8-bit string, for texts that leave the program as bytes.
class CStringA {
public:
    CStringA() = default;
    CStringA(const char* text) : m_str(text ? text : "") {}
    CStringA(const char* text, int length) : m_str(text ? std::string(text, length > 0 ? length : 0) : std::string()) {}
    CStringA(std::string text) : m_str(std::move(text)) {}

    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    const char* GetString() const { return m_str.c_str(); }
    operator const char*() const { return m_str.c_str(); }
    const std::string& Str() const { return m_str; }

    CStringA& operator+=(const CStringA& other) { m_str += other.m_str; return *this; }
    CStringA& operator+=(const char* text) { if (text) m_str += text; return *this; }
    CStringA& operator+=(char ch) { m_str += ch; return *this; }
    friend CStringA operator+(CStringA a, const CStringA& b) { return a += b; }
    friend bool operator==(const CStringA& a, const CStringA& b) { return a.m_str == b.m_str; }
    friend std::strong_ordering operator<=>(const CStringA& a, const CStringA& b) { return a.m_str <=> b.m_str; }

private:
    std::string m_str;
};
