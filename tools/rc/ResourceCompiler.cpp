// lumivault_rc: turns the text sources of the resources (string tables, a manifest of binary
// resources, version values) into a C++ file holding one ResourceTable.
//
//   lumivault_rc --output FILE --symbol NAME [--export] [--strings FILE]... [--manifest FILE]
//                [--version FILE] [--file-version A.B.C.D] [--define KEY=VALUE]...
//
// String files: lines "id<TAB>text"; blank lines and lines starting with '#' are skipped; in the
// text \\ \t \r \n are escapes. Manifest: lines "type<TAB>id<TAB>path", the path relative to the
// manifest; resources of type MENU, ACCELERATORS and DIALOG are texts (platform/uihost/menus/MenuText.h,
// AcceleratorText.h and DialogText.h), checked here. ICON and CURSOR name PNG files separated by
// spaces, each "file.png" or "file.png@x,y" with its hot spot (a cursor's is required), packed
// as platform/uihost/host/IconGroup.h describes.
// Version file: lines "name<TAB>value", where @KEY@ is replaced by a --define.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/uihost/dialogs/DialogText.h"
#include "platform/uihost/host/IconGroup.h"
#include "platform/uihost/menus/AcceleratorText.h"
#include "platform/uihost/menus/MenuText.h"

namespace {

constexpr size_t kMaxResourceBytes = 64u << 20;
constexpr size_t kMaxLineBytes = 1u << 20;

struct Failure : std::runtime_error {
    Failure(const std::string& where, const std::string& what) : std::runtime_error(where + ": " + what) {}
};

std::u32string DecodeUtf8(const std::string& text, const std::string& where)
{
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : 9;
        if (extra == 9 || i + extra >= text.size())
            throw Failure(where, "invalid UTF-8");
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                throw Failure(where, "invalid UTF-8");
            cp = (cp << 6) | (next & 0x3F);
        }
        static const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            throw Failure(where, "invalid UTF-8");
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::u32string Unescape(const std::u32string& text, const std::string& where)
{
    std::u32string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != U'\\') {
            out.push_back(text[i]);
            continue;
        }
        if (++i == text.size())
            throw Failure(where, "escape at the end of the line");
        switch (text[i]) {
        case U'\\': out.push_back(U'\\'); break;
        case U't': out.push_back(U'\t'); break;
        case U'r': out.push_back(U'\r'); break;
        case U'n': out.push_back(U'\n'); break;
        default: throw Failure(where, "unknown escape");
        }
    }
    return out;
}

// A u"" literal and its length in UTF-16 code units.
std::pair<std::string, size_t> Literal(const std::u32string& text)
{
    std::string out = "u\"";
    size_t units = 0;
    char buffer[16];
    for (char32_t cp : text) {
        units += cp > 0xFFFF ? 2 : 1;
        if (cp >= 0x20 && cp < 0x7F && cp != U'\\' && cp != U'"' && cp != U'?') {
            out.push_back(static_cast<char>(cp));
        } else if (cp <= 0xFFFF) {
            std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(cp));
            out += buffer;
        } else {
            std::snprintf(buffer, sizeof buffer, "\\U%08X", static_cast<unsigned>(cp));
            out += buffer;
        }
    }
    out.push_back('"');
    return {out, units};
}

// Calls `line` with the fields of each line that is not blank or a comment.
template <typename Handler>
void ReadLines(const std::filesystem::path& path, size_t fieldCount, Handler line)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Failure(path.string(), "cannot be read");
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        const std::string where = path.string() + ":" + std::to_string(number);
        if (text.size() > kMaxLineBytes)
            throw Failure(where, "line too long");
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        if (text.empty() || text[0] == '#')
            continue;
        std::vector<std::string> fields;
        size_t start = 0;
        while (fields.size() + 1 < fieldCount) {
            const size_t tab = text.find('\t', start);
            if (tab == std::string::npos)
                throw Failure(where, "expected " + std::to_string(fieldCount) + " fields separated by tabs");
            fields.push_back(text.substr(start, tab - start));
            start = tab + 1;
        }
        fields.push_back(text.substr(start));
        line(fields, where);
    }
}

unsigned ParseId(const std::string& text, const std::string& where)
{
    if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        throw Failure(where, "bad id \"" + text + "\"");
    const unsigned id = static_cast<unsigned>(std::stoul(text));
    if (id > 0xFFFF)
        throw Failure(where, "id above 65535");
    return id;
}

std::vector<unsigned char> ReadFile(const std::filesystem::path& path, const std::string& where)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > kMaxResourceBytes)
        throw Failure(where, "cannot use " + path.string());
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        throw Failure(where, "cannot read " + path.string());
    return bytes;
}

// The PNG files of an ICON or CURSOR line, each with its hot spot, in one resource.
std::vector<unsigned char> PackIcon(const std::filesystem::path& folder, const std::string& list, bool cursor,
                                    const std::string& where)
{
    std::vector<std::string> files;
    std::vector<IconGroup::Image> images;
    std::istringstream items(list);
    for (std::string item; items >> item;) {
        const size_t at = item.find('@');
        const std::string name = item.substr(0, at);
        const auto bytes = ReadFile(folder / name, where);
        files.emplace_back(bytes.begin(), bytes.end());
        IconGroup::Image image;
        try {
            IconGroup::PngSize(files.back(), image.width, image.height);
        } catch (const IconGroup::Error& error) {
            throw Failure(where, name + " " + error.what());
        }
        image.hotX = image.width / 2;
        image.hotY = image.height / 2;
        if (at != std::string::npos) {
            const std::string spot = item.substr(at + 1);
            const size_t comma = spot.find(',');
            if (comma == std::string::npos)
                throw Failure(where, "a hot spot is written x,y");
            image.hotX = ParseId(spot.substr(0, comma), where);
            image.hotY = ParseId(spot.substr(comma + 1), where);
        } else if (cursor) {
            throw Failure(where, "a cursor image needs its hot spot, file.png@x,y");
        }
        if (image.hotX >= image.width || image.hotY >= image.height)
            throw Failure(where, "hot spot outside " + name);
        for (const auto& other : images)
            if (other.width == image.width && other.height == image.height)
                throw Failure(where, "two images of the same size");
        images.push_back(image);
    }
    for (size_t i = 0; i < images.size(); ++i)
        images[i].png = files[i];
    try {
        const std::string packed = IconGroup::Write(images);
        return std::vector<unsigned char>(packed.begin(), packed.end());
    } catch (const IconGroup::Error& error) {
        throw Failure(where, error.what());
    }
}

struct Options {
    std::string output;
    std::string symbol;
    bool exportTable = false;
    std::vector<std::string> strings;
    std::string manifest;
    std::string version;
    unsigned fileVersion[4] = {0, 0, 0, 0};
    std::map<std::string, std::string> defines;
};

Options ParseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw Failure(arg, "needs a value");
            return argv[++i];
        };
        if (arg == "--output")
            options.output = value();
        else if (arg == "--symbol")
            options.symbol = value();
        else if (arg == "--export")
            options.exportTable = true;
        else if (arg == "--strings")
            options.strings.push_back(value());
        else if (arg == "--manifest")
            options.manifest = value();
        else if (arg == "--version")
            options.version = value();
        else if (arg == "--file-version") {
            std::istringstream parts(value());
            std::string part;
            for (int k = 0; k < 4 && std::getline(parts, part, '.'); ++k)
                options.fileVersion[k] = ParseId(part, "--file-version");
        } else if (arg == "--define") {
            const std::string definition = value();
            const size_t equals = definition.find('=');
            if (equals == std::string::npos)
                throw Failure(arg, "expects KEY=VALUE");
            options.defines[definition.substr(0, equals)] = definition.substr(equals + 1);
        } else
            throw Failure(arg, "unknown option");
    }
    if (options.output.empty() || options.symbol.empty())
        throw Failure("lumivault_rc", "--output and --symbol are required");
    return options;
}

void Compile(const Options& options)
{
    std::map<unsigned, std::u32string> strings;
    for (const auto& file : options.strings)
        ReadLines(file, 2, [&](const std::vector<std::string>& fields, const std::string& where) {
            const unsigned id = ParseId(fields[0], where);
            if (!strings.emplace(id, Unescape(DecodeUtf8(fields[1], where), where)).second)
                throw Failure(where, "string " + std::to_string(id) + " is defined twice");
        });

    std::map<std::pair<std::u32string, unsigned>, std::vector<unsigned char>> data;
    if (!options.manifest.empty()) {
        const auto folder = std::filesystem::path(options.manifest).parent_path();
        ReadLines(options.manifest, 3, [&](const std::vector<std::string>& fields, const std::string& where) {
            const auto key = std::make_pair(DecodeUtf8(fields[0], where), ParseId(fields[1], where));
            std::vector<unsigned char> bytes;
            if (key.first == U"ICON" || key.first == U"CURSOR") {
                bytes = PackIcon(folder, fields[2], key.first == U"CURSOR", where);
            } else {
                const auto path = folder / fields[2];
                bytes = ReadFile(path, where);
                const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
                try {
                    if (key.first == U"MENU")
                        MenuText::Parse(text);
                    else if (key.first == U"ACCELERATORS")
                        AcceleratorText::Parse(text);
                    else if (key.first == U"DIALOG")
                        DialogText::Parse(text);
                } catch (const std::runtime_error& error) {
                    throw Failure(where, path.filename().string() + " " + error.what());
                }
            }
            if (!data.emplace(key, std::move(bytes)).second)
                throw Failure(where, "resource defined twice");
        });
    }

    std::vector<std::pair<std::u32string, std::u32string>> version;
    if (!options.version.empty())
        ReadLines(options.version, 2, [&](const std::vector<std::string>& fields, const std::string& where) {
            std::string value = fields[1];
            for (const auto& [key, replacement] : options.defines) {
                const std::string marker = "@" + key + "@";
                for (size_t at = value.find(marker); at != std::string::npos; at = value.find(marker, at + replacement.size()))
                    value.replace(at, marker.size(), replacement);
            }
            version.emplace_back(DecodeUtf8(fields[0], where), DecodeUtf8(value, where));
        });

    std::ostringstream out;
    out << "// Written by lumivault_rc; do not edit.\n#include \"platform/ui/ResourceTable.h\"\n\nnamespace {\n\n";
    if (!strings.empty()) {
        out << "const ResourceString strings[] = {\n";
        for (const auto& [id, text] : strings) {
            const auto [literal, units] = Literal(text);
            out << "    {" << id << ", " << literal << ", " << units << "},\n";
        }
        out << "};\n\n";
    }
    size_t index = 0;
    for (const auto& entry : data) {
        out << "const unsigned char data" << index++ << "[] = {";
        const auto& bytes = entry.second;
        for (size_t i = 0; i < bytes.size(); ++i)
            out << (i % 16 == 0 ? "\n    " : " ") << static_cast<unsigned>(bytes[i]) << ",";
        out << (bytes.empty() ? "0" : "") << "};\n";
    }
    if (!data.empty()) {
        out << "\nconst ResourceData resources[] = {\n";
        index = 0;
        for (const auto& [key, bytes] : data)
            out << "    {" << Literal(key.first).first << ", " << key.second << ", data" << index++ << ", " << bytes.size()
                << "},\n";
        out << "};\n\n";
    }
    if (!version.empty()) {
        out << "const ResourceVersionValue version[] = {\n";
        for (const auto& [name, value] : version)
            out << "    {" << Literal(name).first << ", " << Literal(value).first << "},\n";
        out << "};\n\n";
    }
    out << "} // namespace\n\n";
    out << "extern \"C\" const ResourceTable " << options.symbol << " = {\n"
        << "    " << strings.size() << ", " << (strings.empty() ? "nullptr" : "strings") << ",\n"
        << "    " << data.size() << ", " << (data.empty() ? "nullptr" : "resources") << ",\n"
        << "    " << version.size() << ", " << (version.empty() ? "nullptr" : "version") << ",\n"
        << "    " << ((options.fileVersion[0] << 16) | options.fileVersion[1]) << "u, "
        << ((options.fileVersion[2] << 16) | options.fileVersion[3]) << "u,\n};\n";
    if (options.exportTable)
        out << "\nextern \"C\" __attribute__((visibility(\"default\"))) const ResourceTable* LumivaultResourceTable()\n{\n"
            << "    return &" << options.symbol << ";\n}\n";

    const std::string text = out.str();
    std::filesystem::create_directories(std::filesystem::path(options.output).parent_path());
    std::ofstream file(options.output, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file)
        throw Failure(options.output, "cannot be written");
}

} // namespace

int main(int argc, char** argv)
{
    try {
        Compile(ParseOptions(argc, argv));
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "lumivault_rc: " << error.what() << "\n";
        return 1;
    }
}
