/*
 * Writes a registry tree as line-based text and reads such text back into a tree. WriteHive puts a
 * header line first, then the root's values, then each key as a bracketed full path followed by
 * its values. ReadHive takes one line at a time with a fresh LineReader and keeps a current key,
 * so a value belongs to the nearest key line above it. Data that does not fit the readable form of
 * its type is written as hex digits with the type number, which keeps its bytes exact. Malformed
 * text ends the reading with a HiveFormatError.
 */
#include "platform/registry/HiveFile.h"

#include "platform/core/Unicode.h"

#include <charconv>
#include <cstring>

namespace Registry {
namespace {

constexpr std::string_view Magic = "LumivaultRegistry";
constexpr char HexDigits[] = "0123456789abcdef";

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void AppendUnitHex(std::string& out, char16_t unit)
{
    for (int shift = 12; shift >= 0; shift -= 4)
        out.push_back(HexDigits[(unit >> shift) & 0xF]);
}

// Writes text as UTF-8, replacing every code unit that needsEscape picks with escape(unit);
// lone surrogates, which UTF-8 cannot carry, always go through escape.
template <typename NeedsEscape, typename Escape>
void AppendEscaped(std::string& out, std::u16string_view text, NeedsEscape needsEscape, Escape escape)
{
    // Text between escapes is converted as one run. For a"b the run a is flushed, the quote goes
    // through escape, and the next run starts at b.
    std::size_t runStart = 0;
    auto flush = [&](std::size_t end) {
        if (end > runStart)
            out += Unicode::Utf16ToUtf8(text.substr(runStart, end - runStart));
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // A valid pair stays inside the run: both halves must reach the converter together to
        // become one character.
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            ++i;
            continue;
        }
        if (IsHighSurrogate(c) || IsLowSurrogate(c) || needsEscape(c)) {
            flush(i);
            escape(c);
            runStart = i + 1;
        }
    }
    flush(text.size());
}

void AppendQuoted(std::string& out, std::u16string_view text)
{
    out.push_back('"');
    AppendEscaped(
        out, text, [](char16_t c) { return c < 0x20 || c == 0x7F || c == u'"' || c == u'\\'; },
        [&](char16_t c) {
            switch (c) {
            case u'"': out += "\\\""; break;
            case u'\\': out += "\\\\"; break;
            case u'\n': out += "\\n"; break;
            case u'\r': out += "\\r"; break;
            case u'\t': out += "\\t"; break;
            default: out += "\\u"; AppendUnitHex(out, c); break;
            }
        });
    out.push_back('"');
}

void AppendKeyName(std::string& out, std::u16string_view name)
{
    // Brackets and backslashes delimit key lines and paths, so inside a name they must be escaped,
    // and so must '%', which starts an escape. The name a\b becomes a%005cb.
    AppendEscaped(
        out, name,
        [](char16_t c) { return c < 0x20 || c == 0x7F || c == u'%' || c == u'\\' || c == u'[' || c == u']'; },
        [&](char16_t c) { out.push_back('%'); AppendUnitHex(out, c); });
}

std::u16string UnitsOf(const std::vector<BYTE>& data)
{
    // Two bytes make a unit, low byte first. An odd last byte would be dropped, so callers check
    // the size before.
    std::u16string units(data.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    return units;
}

bool IsPlainString(const std::vector<BYTE>& data)
{
    if (data.size() < 2 || data.size() % 2 != 0)
        return false;
    const std::u16string units = UnitsOf(data);
    // The first zero must be the last unit. Data without a terminator or with a zero inside would
    // read back different, so it goes to the hex form instead.
    return units.find(u'\0') == units.size() - 1;
}

// A multi-string is each string followed by a zero, then one more zero; anything else is kept as hex.
bool SplitMultiString(const std::vector<BYTE>& data, std::vector<std::u16string>& strings)
{
    if (data.size() < 2 || data.size() % 2 != 0)
        return false;
    std::u16string units = UnitsOf(data);
    if (units.back() != u'\0')
        return false;
    // With the final zero taken off, what is left is empty or ends in a zero, which guarantees
    // that each find below succeeds. For a,0,b,0,0 the loop yields a and b; a lone zero yields no
    // strings.
    units.pop_back();
    if (!units.empty() && units.back() != u'\0')
        return false;
    std::size_t start = 0;
    while (start < units.size()) {
        const std::size_t end = units.find(u'\0', start);
        strings.emplace_back(units.substr(start, end - start));
        start = end + 1;
    }
    return true;
}

std::uint64_t LittleEndian(const std::vector<BYTE>& data)
{
    // Starts at the highest byte: 2A 01 00 00 gives 0x12A, or 298.
    std::uint64_t number = 0;
    for (std::size_t i = data.size(); i-- > 0;)
        number = (number << 8) | data[i];
    return number;
}

void AppendHexBytes(std::string& out, const std::vector<BYTE>& data)
{
    for (BYTE b : data) {
        out.push_back(HexDigits[b >> 4]);
        out.push_back(HexDigits[b & 0xF]);
    }
}

void AppendValueData(std::string& out, const RegistryValue& value)
{
    const auto& data = value.data;
    std::vector<std::u16string> strings;
    // The readable forms apply when type and data agree. Three bytes typed REG_DWORD fall through
    // to the last branch and become hex(4) with their digits, because ReadValueLine turns dword:
    // into four bytes.
    if (value.type == REG_DWORD && data.size() == 4) {
        out += "dword:" + std::to_string(LittleEndian(data));
    } else if (value.type == REG_QWORD && data.size() == 8) {
        out += "qword:" + std::to_string(LittleEndian(data));
    } else if ((value.type == REG_SZ || value.type == REG_EXPAND_SZ) && IsPlainString(data)) {
        out += value.type == REG_SZ ? "sz:" : "expand_sz:";
        const std::u16string units = UnitsOf(data);
        AppendQuoted(out, std::u16string_view(units).substr(0, units.size() - 1));
    } else if (value.type == REG_MULTI_SZ && SplitMultiString(data, strings)) {
        out += "multi_sz:";
        for (std::size_t i = 0; i < strings.size(); ++i) {
            if (i > 0)
                out.push_back(',');
            AppendQuoted(out, strings[i]);
        }
    } else if (value.type == REG_BINARY) {
        out += "binary:";
        AppendHexBytes(out, data);
    } else {
        char type[16];
        const auto end = std::to_chars(type, type + sizeof type, value.type, 16).ptr;
        out += "hex(" + std::string(type, end) + "):";
        AppendHexBytes(out, data);
    }
}

void AppendValues(std::string& out, const RegistryKey& key)
{
    for (const auto& value : key.values) {
        // An empty name is the key's default value. The bare @ is distinct from a value really
        // named @, which is written in quotes.
        if (value.name.empty())
            out.push_back('@');
        else
            AppendQuoted(out, value.name);
        out.push_back('=');
        AppendValueData(out, value);
        out.push_back('\n');
    }
}

void AppendKey(std::string& out, const RegistryKey& key, const std::string& path)
{
    // A key gets its line even with no values, so an empty key survives. Its values must come
    // before the subkeys, whose lines would otherwise claim them.
    out += "[" + path + "]\n";
    AppendValues(out, key);
    for (const auto& [name, subkey] : key.subkeys) {
        std::string subpath = path + "\\";
        AppendKeyName(subpath, name);
        AppendKey(out, *subkey, subpath);
    }
}

// Reads one line of a hive file; every error names the line.
class LineReader {
public:
    LineReader(std::string_view line, std::size_t number) : m_line(line), m_number(number) {}

    [[noreturn]] void Fail(const std::string& what) const
    {
        throw HiveFormatError("line " + std::to_string(m_number) + ": " + what);
    }
    bool AtEnd() const { return m_pos == m_line.size(); }
    bool Peek(char c) const { return m_pos < m_line.size() && m_line[m_pos] == c; }
    void Expect(char c)
    {
        if (!Peek(c))
            Fail(std::string("expected '") + c + "'");
        ++m_pos;
    }
    bool Accept(std::string_view word)
    {
        // Moves on only when the whole word matches, so callers can try one prefix after another
        // from the same place.
        if (m_line.substr(m_pos).substr(0, word.size()) != word)
            return false;
        m_pos += word.size();
        return true;
    }

    char16_t ReadUnitHex()
    {
        if (m_line.size() - m_pos < 4)
            Fail("short escape");
        unsigned unit = 0;
        const auto [end, error] = std::from_chars(m_line.data() + m_pos, m_line.data() + m_pos + 4, unit, 16);
        // from_chars stops at the first character that is no digit, so the end is compared too:
        // 12g4 would otherwise pass as 12.
        if (error != std::errc() || end != m_line.data() + m_pos + 4)
            Fail("bad escape");
        m_pos += 4;
        return static_cast<char16_t>(unit);
    }

    std::u16string ReadQuoted()
    {
        Expect('"');
        std::u16string text;
        std::size_t runStart = m_pos;
        auto flush = [&] { text += Unicode::Utf8ToUtf16(m_line.substr(runStart, m_pos - runStart)); };
        while (true) {
            if (AtEnd())
                Fail("unterminated string");
            // Quote and backslash are single bytes that never occur inside a longer UTF-8
            // sequence, so this scan by bytes cuts the runs at whole characters.
            const char c = m_line[m_pos];
            if (c == '"') {
                flush();
                ++m_pos;
                return text;
            }
            if (c != '\\') {
                ++m_pos;
                continue;
            }
            flush();
            ++m_pos;
            if (AtEnd())
                Fail("unterminated string");
            switch (m_line[m_pos++]) {
            case '"': text.push_back(u'"'); break;
            case '\\': text.push_back(u'\\'); break;
            case 'n': text.push_back(u'\n'); break;
            case 'r': text.push_back(u'\r'); break;
            case 't': text.push_back(u'\t'); break;
            case 'u': text.push_back(ReadUnitHex()); break;
            default: Fail("unknown escape");
            }
            runStart = m_pos;
        }
    }

    std::u16string ReadKeyName(std::string_view component)
    {
        std::u16string name;
        std::size_t runStart = 0;
        for (std::size_t i = 0; i < component.size();) {
            if (component[i] != '%') {
                ++i;
                continue;
            }
            name += Unicode::Utf8ToUtf16(component.substr(runStart, i - runStart));
            // A second reader over the rest lends its four-digit parser and keeps the line number
            // for errors; it fails when fewer than four characters follow the '%'.
            LineReader escape(component.substr(i + 1), m_number);
            name.push_back(escape.ReadUnitHex());
            i += 5;
            runStart = i;
        }
        name += Unicode::Utf8ToUtf16(component.substr(runStart));
        return name;
    }

    std::uint64_t ReadNumber(int base, std::uint64_t largest)
    {
        std::uint64_t number = 0;
        const char* begin = m_line.data() + m_pos;
        const auto [end, error] = std::from_chars(begin, m_line.data() + m_line.size(), number, base);
        // Catches missing digits, a number beyond 64 bits and one beyond the caller's limit. Text
        // after the digits is left for the caller to judge.
        if (error != std::errc() || number > largest)
            Fail("bad number");
        m_pos += static_cast<std::size_t>(end - begin);
        return number;
    }

    std::vector<BYTE> ReadHexBytes()
    {
        const std::string_view digits = m_line.substr(m_pos);
        if (digits.size() % 2 != 0)
            Fail("odd number of hex digits");
        std::vector<BYTE> bytes(digits.size() / 2);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            unsigned byte = 0;
            const auto [end, error] = std::from_chars(digits.data() + 2 * i, digits.data() + 2 * i + 2, byte, 16);
            if (error != std::errc() || end != digits.data() + 2 * i + 2)
                Fail("bad hex digit");
            bytes[i] = static_cast<BYTE>(byte);
        }
        m_pos = m_line.size();
        return bytes;
    }

private:
    std::string_view m_line;
    std::size_t m_number;
    std::size_t m_pos = 0;
};

void AppendUnit(std::vector<BYTE>& bytes, char16_t unit)
{
    bytes.push_back(static_cast<BYTE>(unit & 0xFF));
    bytes.push_back(static_cast<BYTE>(unit >> 8));
}

void AppendString(std::vector<BYTE>& bytes, std::u16string_view text)
{
    for (char16_t unit : text)
        AppendUnit(bytes, unit);
    AppendUnit(bytes, u'\0');
}

std::vector<BYTE> NumberBytes(std::uint64_t number, std::size_t size)
{
    std::vector<BYTE> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<BYTE>(number >> (8 * i));
    return bytes;
}

void ReadValueLine(LineReader& reader, RegistryKey& key)
{
    std::u16string name;
    if (reader.Peek('@'))
        reader.Expect('@');
    else
        name = reader.ReadQuoted();
    if (name.size() > MaxValueNameLength)
        reader.Fail("value name too long");
    reader.Expect('=');

    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    if (reader.Accept("dword:")) {
        type = REG_DWORD;
        data = NumberBytes(reader.ReadNumber(10, 0xFFFFFFFFu), 4);
    } else if (reader.Accept("qword:")) {
        type = REG_QWORD;
        data = NumberBytes(reader.ReadNumber(10, UINT64_MAX), 8);
    } else if (reader.Accept("sz:")) {
        type = REG_SZ;
        AppendString(data, reader.ReadQuoted());
    } else if (reader.Accept("expand_sz:")) {
        type = REG_EXPAND_SZ;
        AppendString(data, reader.ReadQuoted());
    } else if (reader.Accept("multi_sz:")) {
        type = REG_MULTI_SZ;
        while (!reader.AtEnd()) {
            // Empty data marks the first string. Each string read leaves at least its zero, so
            // even an empty one calls for a comma before the next. A trailing comma fails, as a
            // quote must follow it.
            if (!data.empty())
                reader.Expect(',');
            AppendString(data, reader.ReadQuoted());
        }
        // The closing zero; with no strings at all it is the whole value.
        AppendUnit(data, u'\0');
    } else if (reader.Accept("binary:")) {
        type = REG_BINARY;
        data = reader.ReadHexBytes();
    } else if (reader.Accept("hex(")) {
        type = static_cast<DWORD>(reader.ReadNumber(16, 0xFFFFFFFFu));
        reader.Expect(')');
        reader.Expect(':');
        data = reader.ReadHexBytes();
    } else {
        reader.Fail("unknown value type");
    }
    if (!reader.AtEnd())
        reader.Fail("unexpected text after the value");
    // Reached only once the whole line has been accepted, so a bad line stores nothing in the key.
    key.SetValue(name, type, std::move(data));
}

} // namespace

std::string WriteHive(const RegistryKey& root)
{
    std::string out = std::string(Magic) + " " + std::to_string(HiveFileVersion) + "\n";
    // The root has no key line of its own. Its values must precede the first bracket, while the
    // reader's current key is still the root.
    AppendValues(out, root);
    for (const auto& [name, subkey] : root.subkeys) {
        std::string path;
        AppendKeyName(path, name);
        AppendKey(out, *subkey, path);
    }
    return out;
}

std::shared_ptr<RegistryKey> ReadHive(std::string_view text)
{
    if (text.size() > MaxHiveFileSize)
        throw HiveFormatError("hive file too large");
    auto root = std::make_shared<RegistryKey>();
    std::shared_ptr<RegistryKey> current = root;
    std::size_t number = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        LineReader reader(line, number);

        if (number == 1) {
            if (!reader.Accept(Magic) || !reader.Accept(" "))
                reader.Fail("not a registry hive");
            if (reader.ReadNumber(10, INT32_MAX) != HiveFileVersion || !reader.AtEnd())
                reader.Fail("unknown hive version");
            continue;
        }
        // The blank test comes first, so line[0] is not read from an empty line. Indented values
        // are not accepted, since a value line must start with @ or a quote.
        if (line.find_first_not_of(" \t") == std::string_view::npos || line[0] == '#' || line[0] == ';')
            continue;
        if (line[0] != '[') {
            ReadValueLine(reader, *current);
            continue;
        }
        if (line.size() < 2 || line.back() != ']')
            reader.Fail("bad key line");
        std::string_view path = line.substr(1, line.size() - 2);
        // Each path counts from the root, not from the key before.
        current = root;
        std::size_t depth = 0;
        while (!path.empty()) {
            // The path is split at raw backslashes before escapes are undone, so %005c stays part
            // of a name. For A\B the loop takes A, then B below it.
            const std::size_t cut = std::min(path.find('\\'), path.size());
            const std::u16string name = reader.ReadKeyName(path.substr(0, cut));
            if (name.empty() || name.size() > MaxKeyNameLength || ++depth > MaxKeyDepth)
                reader.Fail("bad key name");
            current = current->CreateSubkey(name);
            path.remove_prefix(std::min(cut + 1, path.size()));
        }
    }
    // Text with no line at all never meets the header check in the loop, so it is refused here.
    if (number == 0)
        throw HiveFormatError("empty hive file");
    return root;
}

} // namespace Registry
