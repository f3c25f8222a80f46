/*
 * Expands printf-style formats into UTF-16 text from a list of arguments that carry their own
 * type. The scan copies plain text and parses each directive into flags, width, precision and
 * conversion letter; the conversion then takes the next argument and hands both to a helper for
 * strings, characters, pointers, integers or reals. Numbers are printed by snprintf through a
 * directive rebuilt here, while strings, characters and pointers are padded by this code. The
 * argument's own kind decides how it is read, so a letter that does not fit it leads to a
 * conversion or a fallback text. A directive that is cut short, unknown or without an argument
 * appears in the result as written.
 */
#include "platform/core/Format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <limits>
#include <string>

#include "platform/core/Unicode.h"

namespace {

// Widths and precisions beyond this come from bad arguments; they are cut to keep the
// result's size bounded.
constexpr int kMaxWidth = 4096;

// One parsed directive. A precision of -1 means none was given, which differs from 0: "%.0f" drops
// the decimals, "%f" prints six. Once parsed, width is not negative, because a negative "*" width
// becomes leftAlign plus its absolute value.
struct Directive {
    bool leftAlign = false;
    bool plus = false;
    bool space = false;
    bool zero = false;
    bool alternate = false;
    int width = 0;
    int precision = -1;
    bool narrowFlag = false; // h, hh: %hs/%hc are 8-bit
    bool wideFlag = false;   // l, w: %ls/%lc are wide
    char16_t conversion = 0;
};

// Widens char by char with no decoding, so it suits only the plain ASCII that the number printing
// yields. Text arguments go through Unicode instead.
std::u16string Ascii(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

// Width is a minimum counted in UTF-16 units: a longer body is never cut. "ab" at width 5 gets
// three fill units before it, or three spaces after it when left-aligned.
void Pad(std::u16string& out, std::u16string_view body, const Directive& d, char16_t fill = u' ')
{
    const std::size_t width = static_cast<std::size_t>(d.width);
    const std::size_t padding = body.size() < width ? width - body.size() : 0;
    if (d.leftAlign) {
        out.append(body);
        out.append(padding, u' ');
    } else {
        out.append(padding, fill);
        out.append(body);
    }
}

// Builds a printf directive for a numeric conversion from validated parts only.
std::string NumericDirective(const Directive& d, const char* length, char conversion)
{
    std::string directive = "%";
    if (d.leftAlign)
        directive += '-';
    if (d.plus)
        directive += '+';
    if (d.space)
        directive += ' ';
    if (d.zero)
        directive += '0';
    if (d.alternate)
        directive += '#';
    // Width and precision are always passed as two int arguments ahead of the value. printf takes
    // a negative precision as if it were omitted, so -1 needs no form of its own.
    directive += "*.*";
    directive += length;
    directive += conversion;
    return directive;
}

// T must be exactly the type that length and conversion name, since snprintf reads it as a
// variadic argument: "ll" goes with long long or unsigned long long, an empty length with double.
template <typename T>
std::u16string PrintNumber(const Directive& d, const char* length, char conversion, T value)
{
    const std::string directive = NumericDirective(d, length, conversion);
    char small[128];
    const int precision = d.precision;
    const int needed = std::snprintf(small, sizeof small, directive.c_str(), d.width, precision, value);
    if (needed < 0)
        return {};
    // snprintf returns the full length without the terminator, even when it cut the output. So 127
    // still fits the 128 bytes, while 128 or more, as from "%200d", prints again into a string of
    // the exact size plus one.
    if (static_cast<std::size_t>(needed) < sizeof small)
        return Ascii(std::string(small, static_cast<std::size_t>(needed)));
    std::string big(static_cast<std::size_t>(needed) + 1, '\0');
    std::snprintf(big.data(), big.size(), directive.c_str(), d.width, precision, value);
    big.resize(static_cast<std::size_t>(needed));
    return Ascii(big);
}

// Converting a double that is out of range or NaN to an integer is undefined, so those cases are
// settled before the cast. NaN comes first because it fails both comparisons. The limits lie a
// little inside the real range of about 9.223e18, so values between the two also give the extreme.
std::int64_t ClampToInt64(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 9.2e18)
        return std::numeric_limits<std::int64_t>::max();
    if (value <= -9.2e18)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

std::int64_t AsSigned(const FormatArg& arg)
{
    switch (arg.GetKind()) {
    case FormatArg::Kind::Signed:
        return arg.Signed();
    case FormatArg::Kind::Unsigned:
        return static_cast<std::int64_t>(arg.Unsigned());
    case FormatArg::Kind::Real:
        return ClampToInt64(arg.Real());
    case FormatArg::Kind::Pointer:
        return static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(arg.Pointer()));
    // Text counts as 0 here. The integer conversions deal with text before they call this, but a
    // text argument given for a "*" width does arrive and means width 0.
    default:
        return 0;
    }
}

// The argument's bits at its own width, as printf's unsigned conversions see them.
std::uint64_t AsUnsigned(const FormatArg& arg)
{
    if (arg.GetKind() != FormatArg::Kind::Signed)
        return static_cast<std::uint64_t>(AsSigned(arg));
    const std::uint64_t bits = static_cast<std::uint64_t>(arg.Signed());
    // A negative value was widened to 64 bits and must lose the extra sign bits: -1 from a 32-bit
    // argument prints as ffffffff under "%x", not as sixteen f's. The 64-bit case is separate
    // because shifting by 64 is undefined.
    return arg.Bits() >= 64 ? bits : bits & ((std::uint64_t{1} << arg.Bits()) - 1);
}

double AsReal(const FormatArg& arg)
{
    switch (arg.GetKind()) {
    case FormatArg::Kind::Real:
        return arg.Real();
    case FormatArg::Kind::Signed:
        return static_cast<double>(arg.Signed());
    case FormatArg::Kind::Unsigned:
        return static_cast<double>(arg.Unsigned());
    default:
        return 0.0;
    }
}

bool IsText(const FormatArg& arg)
{
    const auto kind = arg.GetKind();
    return kind == FormatArg::Kind::Wide || kind == FormatArg::Kind::WideChars || kind == FormatArg::Kind::Narrow;
}

std::u16string TextOf(const FormatArg& arg)
{
    // Tested before the kind, so that a null string of any width prints the same text and is never
    // read.
    if (arg.IsNullText())
        return u"(null)";
    switch (arg.GetKind()) {
    case FormatArg::Kind::Wide:
        return std::u16string(arg.Wide());
    case FormatArg::Kind::WideChars:
        return Unicode::WideToUtf16(arg.WideChars());
    case FormatArg::Kind::Narrow:
        return Unicode::Utf8ToUtf16(arg.Narrow());
    default:
        return {};
    }
}

std::u16string FormatInteger(const Directive& d, const FormatArg& arg)
{
    // Text given to a number directive is returned as it is, without the directive's width,
    // precision or flags.
    if (IsText(arg))
        return TextOf(arg);
    switch (d.conversion) {
    case u'd':
    case u'i':
        // An unsigned value above the signed maximum would turn negative under "d", so it is
        // printed with "u": 18446744073709551615 stays itself instead of becoming -1.
        if (arg.GetKind() == FormatArg::Kind::Unsigned && arg.Unsigned() > std::numeric_limits<std::int64_t>::max())
            return PrintNumber(d, "ll", 'u', static_cast<unsigned long long>(arg.Unsigned()));
        return PrintNumber(d, "ll", 'd', static_cast<long long>(AsSigned(arg)));
    default:
        return PrintNumber(d, "ll", static_cast<char>(d.conversion), static_cast<unsigned long long>(AsUnsigned(arg)));
    }
}

std::u16string FormatReal(const Directive& d, const FormatArg& arg)
{
    if (IsText(arg))
        return TextOf(arg);
    return PrintNumber(d, "", static_cast<char>(d.conversion), AsReal(arg));
}

// Accepts any argument: numbers are printed in their plain form, a null pointer as "(null)", and
// another pointer as empty text. The h and l flags have no effect here, as the argument knows its
// own character type.
void AppendString(std::u16string& out, const Directive& d, const FormatArg& arg)
{
    std::u16string text;
    if (IsText(arg))
        text = TextOf(arg);
    else if (arg.GetKind() == FormatArg::Kind::Pointer && arg.Pointer() == nullptr)
        text = u"(null)";
    else if (arg.GetKind() == FormatArg::Kind::Real)
        text = PrintNumber(Directive{}, "", 'g', arg.Real());
    else if (arg.GetKind() != FormatArg::Kind::Pointer)
        text = FormatInteger(Directive{.conversion = u'd'}, arg);
    // Precision is a maximum length in UTF-16 units, applied before the padding and to numbers
    // too: "%5.2s" with "abc" gives three spaces and "ab".
    if (d.precision >= 0 && text.size() > static_cast<std::size_t>(d.precision))
        text.resize(static_cast<std::size_t>(d.precision));
    Pad(out, text, d);
}

void AppendChar(std::u16string& out, const Directive& d, const FormatArg& arg)
{
    // Narrow keeps the low 8 bits of a number, otherwise the low 16 are kept: 0x141 gives "A"
    // under "%hc" but U+0141 under "%c". A text argument gives its first unit in both cases.
    const bool narrow = d.narrowFlag || (d.conversion == u'C' && !d.wideFlag);
    char16_t unit = 0;
    if (IsText(arg)) {
        const std::u16string text = TextOf(arg);
        unit = text.empty() ? 0 : text[0];
    } else {
        const std::uint64_t value = AsUnsigned(arg);
        unit = static_cast<char16_t>(narrow ? (value & 0xFF) : (value & 0xFFFF));
    }
    // A zero character adds only the padding, so no NUL gets into the result.
    if (unit == 0)
        return Pad(out, std::u16string_view(), d);
    Pad(out, std::u16string_view(&unit, 1), d);
}

void AppendPointer(std::u16string& out, const Directive& d, const FormatArg& arg)
{
    const std::uint64_t value = arg.GetKind() == FormatArg::Kind::Pointer
        ? reinterpret_cast<std::uintptr_t>(arg.Pointer())
        : AsUnsigned(arg);
    // The digits are zero-filled to the full pointer size, in upper case and without "0x": on a
    // 64-bit system 0x1F becomes 000000000000001F. The directive's own width is then applied
    // around that with spaces.
    Directive digits;
    digits.zero = true;
    digits.width = static_cast<int>(sizeof(void*) * 2);
    Pad(out, PrintNumber(digits, "ll", 'X', static_cast<unsigned long long>(value)), d);
}

bool IsDigit(char16_t ch)
{
    return ch >= u'0' && ch <= u'9';
}

// Reads a decimal number, saturating so that huge widths stay bounded.
int ReadNumber(std::u16string_view format, std::size_t& i)
{
    int value = 0;
    while (i < format.size() && IsDigit(format[i])) {
        // Cutting at every digit keeps the product far from int overflow, since it is at most 4096
        // * 10 + 9. All digits are still consumed: "99999" gives 4096 and leaves none behind as
        // text. With no digits the result is 0, so "%.f" means precision 0.
        value = std::min(value * 10 + (format[i] - u'0'), kMaxWidth);
        ++i;
    }
    return value;
}

// Works on views of the format and the argument list, owning neither, so it must not outlive the
// call that made it. It is good for one Run, which moves the result out.
class Formatter {
public:
    Formatter(std::u16string_view format, std::initializer_list<FormatArg> args)
        : m_format(format), m_args(args.begin()), m_count(args.size())
    {
    }

    std::u16string Run()
    {
        std::size_t i = 0;
        while (i < m_format.size()) {
            const auto percent = m_format.find(u'%', i);
            if (percent == std::u16string_view::npos) {
                m_out.append(m_format.substr(i));
                break;
            }
            m_out.append(m_format.substr(i, percent - i));
            // The returned index is always past the '%', so the loop moves on even for a lone '%'
            // at the end of the format.
            i = ParseDirective(percent);
        }
        return std::move(m_out);
    }

private:
    const FormatArg* Next()
    {
        return m_next < m_count ? &m_args[m_next++] : nullptr;
    }

    // Reads a "*" width or precision from the arguments; false when they have run out.
    bool StarValue(int& value)
    {
        const FormatArg* arg = Next();
        if (!arg)
            return false;
        const std::int64_t number = AsSigned(*arg);
        // The clamp comes before the narrowing to int, and its limits are symmetric so that the
        // caller can negate a negative width.
        value = static_cast<int>(std::clamp<std::int64_t>(number, -kMaxWidth, kMaxWidth));
        return true;
    }

    // Handles the directive starting at `start` (its '%'); returns the index after it.
    std::size_t ParseDirective(std::size_t start)
    {
        ::Directive d;
        std::size_t i = start + 1;
        // Copies the directive as written up to `end` and resumes there. For "%*d" with no
        // arguments this emits "%*", and the "d" follows as plain text.
        auto literal = [&](std::size_t end) {
            m_out.append(m_format.substr(start, end - start));
            return end;
        };
        // Flags may come in any order and repeat. They are read before the width, so the 0 in
        // "%05d" is a flag and the width is 5.
        for (; i < m_format.size(); ++i) {
            const char16_t ch = m_format[i];
            if (ch == u'-')
                d.leftAlign = true;
            else if (ch == u'+')
                d.plus = true;
            else if (ch == u' ')
                d.space = true;
            else if (ch == u'0')
                d.zero = true;
            else if (ch == u'#')
                d.alternate = true;
            else
                break;
        }
        if (i < m_format.size() && m_format[i] == u'*') {
            ++i;
            if (!StarValue(d.width))
                return literal(i);
            if (d.width < 0) {
                d.leftAlign = true;
                d.width = -d.width;
            }
        } else {
            d.width = ReadNumber(m_format, i);
        }
        if (i < m_format.size() && m_format[i] == u'.') {
            ++i;
            if (i < m_format.size() && m_format[i] == u'*') {
                ++i;
                if (!StarValue(d.precision))
                    return literal(i);
                // As in printf, a negative "*" precision counts as none given.
                if (d.precision < 0)
                    d.precision = -1;
            } else {
                d.precision = ReadNumber(m_format, i);
            }
        }
        i = LengthModifier(i, d);
        if (i >= m_format.size())
            return literal(i);
        d.conversion = m_format[i++];
        Convert(d, start, i);
        return i;
    }

    // Skips every size prefix, as the argument already knows its size; only h, l and w leave a
    // mark, which the character conversions read. The Microsoft forms I64 and I32 are taken whole,
    // so "%I64d" arrives at the "d". Reads ahead go through `at`, which yields 0 past the end.
    std::size_t LengthModifier(std::size_t i, ::Directive& d)
    {
        auto at = [&](std::size_t k) { return k < m_format.size() ? m_format[k] : u'\0'; };
        while (i < m_format.size()) {
            const char16_t ch = m_format[i];
            if (ch == u'h') {
                d.narrowFlag = true;
                ++i;
            } else if (ch == u'l' || ch == u'w') {
                d.wideFlag = true;
                ++i;
            } else if (ch == u'L' || ch == u'z' || ch == u'j' || ch == u't' || ch == u'q') {
                ++i;
            } else if (ch == u'I') {
                if (at(i + 1) == u'6' && at(i + 2) == u'4')
                    i += 3;
                else if (at(i + 1) == u'3' && at(i + 2) == u'2')
                    i += 3;
                else
                    ++i;
            } else {
                break;
            }
        }
        return i;
    }

    void Convert(const ::Directive& d, std::size_t start, std::size_t end)
    {
        const char16_t c = d.conversion;
        if (c == u'%') {
            m_out += u'%';
            return;
        }
        const bool known = c == u'd' || c == u'i' || c == u'u' || c == u'x' || c == u'X' || c == u'o' || c == u'c'
            || c == u'C' || c == u's' || c == u'S' || c == u'f' || c == u'F' || c == u'e' || c == u'E' || c == u'g'
            || c == u'G' || c == u'a' || c == u'A' || c == u'p' || c == u'n';
        // Decided before an argument is taken: "%y" is copied as written and the next directive
        // still gets that argument. Arguments already used for "*" stay used.
        if (!known) {
            m_out.append(m_format.substr(start, end - start));
            return;
        }
        const FormatArg* arg = Next();
        if (!arg) {
            m_out.append(m_format.substr(start, end - start));
            return;
        }
        switch (c) {
        // Takes its argument, so that later directives stay in step, but stores and prints
        // nothing.
        case u'n':
            break;
        case u's':
        case u'S':
            AppendString(m_out, d, *arg);
            break;
        case u'c':
        case u'C':
            AppendChar(m_out, d, *arg);
            break;
        case u'p':
            AppendPointer(m_out, d, *arg);
            break;
        case u'f':
        case u'F':
        case u'e':
        case u'E':
        case u'g':
        case u'G':
        case u'a':
        case u'A':
            m_out += FormatReal(d, *arg);
            break;
        default:
            m_out += FormatInteger(d, *arg);
            break;
        }
    }

    std::u16string_view m_format;
    const FormatArg* m_args;
    std::size_t m_count;
    std::size_t m_next = 0;
    std::u16string m_out;
};

} // namespace

// A null pointer is only recorded in the flag, because finding the length of a null string is
// undefined.
FormatArg::FormatArg(const char16_t* text) : m_kind(Kind::Wide), m_nullText(text == nullptr)
{
    if (text)
        m_wide = text;
}

FormatArg::FormatArg(const wchar_t* text) : m_kind(Kind::WideChars), m_nullText(text == nullptr), m_wideChars(text)
{
}

FormatArg::FormatArg(const char* text) : m_kind(Kind::Narrow), m_nullText(text == nullptr)
{
    if (text)
        m_narrow = text;
}

std::u16string FormatText(const char16_t* format, std::initializer_list<FormatArg> args)
{
    if (!format)
        return {};
    return FormatText(std::u16string_view(format), args);
}

std::u16string FormatText(std::u16string_view format, std::initializer_list<FormatArg> args)
{
    // The formatter is a temporary that finishes within this call, while the caller's argument
    // list is still alive.
    return Formatter(format, args).Run();
}
