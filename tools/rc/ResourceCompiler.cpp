// lumivault_rc: turns the text sources of the resources (string tables, a manifest of binary
// resources, version values) into a C++ file holding one ResourceTable, and optionally a header
// naming every id they use.
//
//   lumivault_rc --output FILE --symbol NAME [--export] [--strings FILE]... [--manifest FILE]
//                [--version FILE] [--file-version A.B.C.D] [--define KEY=VALUE]... [--header FILE]
//
// String files: lines "[name<TAB>]id<TAB>text"; blank lines and lines starting with '#' are
// skipped; in the text \\ \t \r \n are escapes. Manifest: lines "type<TAB>[name<TAB>]id<TAB>path",
// the path relative to the manifest; resources of type MENU, ACCELERATORS and DIALOG are texts
// (platform/uihost/menus/MenuText.h, AcceleratorText.h and DialogText.h), checked here, whose ids
// may carry names too. TOOLBAR is "width height" and then each button's "[name] command"; the
// table keeps its numbers alone. ICON and CURSOR name PNG files separated by spaces, each
// "file.png" or "file.png@x,y" with its hot spot (a cursor's is required), and "file@2x.png"
// when it lies beside it, packed as platform/uihost/host/IconGroup.h describes.
// Version file: lines "name<TAB>value", where @KEY@ is replaced by a --define.
//
// Names: a name stands for one id everywhere, and an id has one name among the ids it could be
// confused with: the commands and strings (a command's prompt string has its id and its name), the
// resources of one type, the controls of one dialog. Each kind takes its own prefix: IDS_ strings,
// ID_ commands, IDR_ menus, accelerator tables and tool bars (and the picture, icon and string
// sharing a frame's id), IDD_ dialogs, IDC_ controls, IDB_ pictures, IDI_ icons, IDCUR_ cursors.
// Commands and strings from 0xE000 up and the dialog buttons IDOK to IDNO and IDC_STATIC are the
// layer's: the header checks them against the layer instead of defining them. With --header every
// id needs its name, an unnamed static (-1) excepted.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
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

// Calls `line` with the text of each line that is not blank or a comment, and its place.
template <typename Handler>
void ReadLines(const std::filesystem::path& path, Handler line)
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
        line(text, where);
    }
}

// The first fieldCount - 1 tab-separated fields of a line, and the rest of it as the last.
std::vector<std::string> Fields(const std::string& text, size_t fieldCount, const std::string& where)
{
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
    return fields;
}

// Whether the field starting at `at` is a name rather than an id.
bool NameAt(const std::string& text, size_t at)
{
    return at < text.size() && MenuText::Detail::IsName(std::string_view(text).substr(at, 1));
}

std::string CheckedName(const std::string& name, const std::string& where)
{
    if (!MenuText::Detail::IsWellFormedName(name))
        throw Failure(where, "bad name \"" + name + "\": a capital, then capitals, digits and underscores");
    return name;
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
    // The images with their files; the sharper pictures go after every image of its own size.
    std::vector<std::string> files, sharperFiles;
    std::vector<IconGroup::Image> images, sharperImages;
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
        // The image drawn at twice the size beside it joins the group, its hot spot where the
        // image's is.
        auto sharperPath = folder / name;
        sharperPath.replace_filename(sharperPath.stem().string() + "@2x" + sharperPath.extension().string());
        if (std::filesystem::exists(sharperPath)) {
            const auto sharperBytes = ReadFile(sharperPath, where);
            sharperFiles.emplace_back(sharperBytes.begin(), sharperBytes.end());
            IconGroup::Image sharper;
            sharper.sharper = true;
            try {
                IconGroup::PngSize(sharperFiles.back(), sharper.width, sharper.height);
            } catch (const IconGroup::Error& error) {
                throw Failure(where, sharperPath.filename().string() + " " + error.what());
            }
            if (sharper.width != 2 * image.width || sharper.height != 2 * image.height)
                throw Failure(where, sharperPath.filename().string() + " is not twice the size of " + name);
            sharper.hotX = 2 * image.hotX;
            sharper.hotY = 2 * image.hotY;
            sharperImages.push_back(sharper);
        }
    }
    images.insert(images.end(), sharperImages.begin(), sharperImages.end());
    files.insert(files.end(), sharperFiles.begin(), sharperFiles.end());
    for (size_t i = 0; i < images.size(); ++i)
        images[i].png = files[i];
    try {
        const std::string packed = IconGroup::Write(images);
        return std::vector<unsigned char>(packed.begin(), packed.end());
    } catch (const IconGroup::Error& error) {
        throw Failure(where, error.what());
    }
}

// The PNG beside a picture that holds it at twice the resolution ("name@2x.png" beside
// "name.png") is compiled too, as the same id of the type with this marker after it.
const std::u32string kSharperMarker = U"@2x";

std::vector<unsigned char> ReadSharperPicture(const std::filesystem::path& path, const std::vector<unsigned char>& picture,
                                              const std::string& where)
{
    auto sharperPath = path;
    sharperPath.replace_filename(path.stem().string() + "@2x" + path.extension().string());
    if (!std::filesystem::exists(sharperPath))
        return {};
    const auto bytes = ReadFile(sharperPath, where);
    unsigned width = 0, height = 0, sharperWidth = 0, sharperHeight = 0;
    try {
        // Pictures may be larger than icons: only the resource's own limit on bytes bounds them.
        constexpr unsigned largest = 1u << 16;
        IconGroup::PngSize(std::string_view(reinterpret_cast<const char*>(picture.data()), picture.size()), width, height,
                           largest);
        IconGroup::PngSize(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), sharperWidth,
                           sharperHeight, largest);
    } catch (const IconGroup::Error& error) {
        throw Failure(where, sharperPath.filename().string() + " or " + path.filename().string() + " " + error.what());
    }
    if (sharperWidth != 2 * width || sharperHeight != 2 * height)
        throw Failure(where, sharperPath.filename().string() + " is not twice the size of " + path.filename().string());
    return bytes;
}

// What an id stands for; each kind's names take their own prefixes.
enum class Kind { String, Command, Menu, Accelerators, ToolBar, Picture, Icon, Cursor, Dialog, Control, Resource };

struct KindRule {
    const char* label;
    std::vector<std::string> prefixes;
};

const KindRule& Rule(Kind kind)
{
    static const std::map<Kind, KindRule> rules = {
        {Kind::String, {"string", {"IDS_", "ID_", "IDR_"}}},
        {Kind::Command, {"command", {"ID_"}}},
        {Kind::Menu, {"menu", {"IDR_"}}},
        {Kind::Accelerators, {"accelerator table", {"IDR_"}}},
        {Kind::ToolBar, {"tool bar", {"IDR_"}}},
        {Kind::Picture, {"picture", {"IDB_", "IDR_"}}},
        {Kind::Icon, {"icon", {"IDI_", "IDR_"}}},
        {Kind::Cursor, {"cursor", {"IDCUR_"}}},
        {Kind::Dialog, {"dialog", {"IDD_"}}},
        {Kind::Control, {"control", {"IDC_"}}},
        {Kind::Resource, {"resource", {"IDR_"}}},
    };
    return rules.at(kind);
}

Kind ResourceKind(const std::u32string& type)
{
    if (type == U"MENU")
        return Kind::Menu;
    if (type == U"ACCELERATORS")
        return Kind::Accelerators;
    if (type == U"TOOLBAR")
        return Kind::ToolBar;
    if (type == U"PNG" || type == U"BITMAP" || type == U"JPEG" || type == U"GIF")
        return Kind::Picture;
    if (type == U"ICON")
        return Kind::Icon;
    if (type == U"CURSOR")
        return Kind::Cursor;
    if (type == U"DIALOG")
        return Kind::Dialog;
    return Kind::Resource;
}

// The commands and strings share their ids: the prompt of command N is string N.
const std::string kCommandsAndStrings = "commands and strings";

// Commands and strings from here up belong to the framework.
constexpr unsigned kFirstLayerId = 0xE000;

// The dialog buttons and the unnamed static, whose names the layer defines.
const std::map<std::string, unsigned>& LayerControls()
{
    static const std::map<std::string, unsigned> controls = {
        {"IDOK", 1}, {"IDCANCEL", 2}, {"IDABORT", 3}, {"IDRETRY", 4}, {"IDIGNORE", 5},
        {"IDYES", 6}, {"IDNO", 7}, {"IDC_STATIC", 65535},
    };
    return controls;
}

// The names of the ids, gathered from every source, and the header that defines them.
class IdTable {
public:
    explicit IdTable(bool requireNames) : m_requireNames(requireNames) {}

    // `space` holds the ids that must have one name each.
    void Add(Kind kind, const std::string& space, unsigned id, const std::string& name, const std::string& where)
    {
        const KindRule& rule = Rule(kind);
        if (name.empty()) {
            if (m_requireNames && !(kind == Kind::Control && id == 65535))
                throw Failure(where, std::string(rule.label) + " " + std::to_string(id) + " has no name");
            return;
        }
        bool layer = false;
        if (kind == Kind::Control) {
            const auto found = LayerControls().find(name);
            if (found != LayerControls().end() && found->second != id)
                throw Failure(where, name + " is the layer's control " + std::to_string(found->second));
            layer = found != LayerControls().end();
        } else {
            layer = (kind == Kind::String || kind == Kind::Command) && id >= kFirstLayerId;
        }
        if (!layer && std::none_of(rule.prefixes.begin(), rule.prefixes.end(),
                                   [&](const std::string& prefix) { return name.rfind(prefix, 0) == 0; })) {
            std::string prefixes;
            for (const auto& prefix : rule.prefixes)
                prefixes += (prefixes.empty() ? "" : " or ") + prefix;
            throw Failure(where, "a " + std::string(rule.label) + "'s name starts with " + prefixes + ", not " + name);
        }
        const auto [named, newName] = m_names.emplace(name, Definition{id, where, layer, kind == Kind::Control});
        if (!newName && named->second.id != id)
            throw Failure(where, name + " names " + std::to_string(id) + " here but " + std::to_string(named->second.id) +
                                     " at " + named->second.where);
        const auto [used, newId] = m_spaces.emplace(std::make_pair(space, id), std::make_pair(name, where));
        if (!newId && used->second.first != name)
            throw Failure(where, std::string(rule.label) + " " + std::to_string(id) + " is named " + name + " here but " +
                                     used->second.first + " at " + used->second.second);
    }

    std::string Header() const
    {
        static const std::pair<const char*, const char*> sections[] = {
            {"IDS_", "Strings."},
            {"ID_", "Commands; each one's prompt is the string of its id."},
            {"IDR_", "Menus, accelerator tables and tool bars, with the picture, icon and string of a frame's id."},
            {"IDD_", "Dialogs."},
            {"IDC_", "Controls, each within the dialogs that use it."},
            {"IDB_", "Pictures."},
            {"IDI_", "Icons."},
            {"IDCUR_", "Cursors."},
        };
        std::ostringstream out;
        out << "// Written by lumivault_rc from the resource sources; do not edit.\n"
               "// The program's resource ids, one name each; the layer's own stay the layer's.\n"
               "#pragma once\n#include \"platform/core/WinTypes.h\"\n";
        const bool anyLayer = std::any_of(m_names.begin(), m_names.end(), [](const auto& entry) {
            return entry.second.layer && !entry.second.control;
        });
        if (anyLayer)
            out << "#include \"platform/ui/FrameworkIds.h\"\n";
        for (const auto& [prefix, title] : sections) {
            std::set<std::pair<unsigned, std::string>> entries;
            for (const auto& [name, definition] : m_names)
                if (!definition.layer && name.rfind(prefix, 0) == 0)
                    entries.emplace(definition.id, name);
            if (entries.empty())
                continue;
            out << "\n// " << title << "\n";
            for (const auto& [id, name] : entries)
                out << "inline constexpr UINT " << name << " = " << id << ";\n";
        }
        if (anyLayer) {
            out << "\n// The framework's ids the resources name, as the layer defines them.\n";
            for (const auto& [name, definition] : m_names)
                if (definition.layer && !definition.control)
                    out << "static_assert(" << name << " == " << definition.id << ", \"" << name << " is "
                        << definition.id << " in the resources\");\n";
        }
        return out.str();
    }

private:
    struct Definition {
        unsigned id;
        std::string where;
        bool layer;
        bool control;
    };
    bool m_requireNames;
    std::map<std::string, Definition> m_names;
    std::map<std::pair<std::string, unsigned>, std::pair<std::string, std::string>> m_spaces;
};

// A TOOLBAR text as the table keeps it: "width height", then the buttons' commands.
std::vector<unsigned char> CompileToolBar(const std::filesystem::path& path, const std::string& where, IdTable& ids)
{
    std::vector<unsigned> numbers;
    std::string name, nameWhere;
    ReadLines(path, [&](const std::string& text, const std::string& place) {
        std::istringstream words(text);
        for (std::string word; words >> word;) {
            if (MenuText::Detail::IsName(word)) {
                if (!name.empty() || numbers.size() < 2)
                    throw Failure(place, "a name stands before its command");
                name = CheckedName(word, place);
                nameWhere = place;
                continue;
            }
            numbers.push_back(ParseId(word, place));
            if (numbers.size() <= 2) {
                if (numbers.back() == 0 || numbers.back() > 256)
                    throw Failure(place, "a cell side from 1 to 256 is expected");
                continue;
            }
            if (numbers.back() == 0)
                throw Failure(place, "a command id from 1 to 65535 is expected");
            ids.Add(Kind::Command, kCommandsAndStrings, numbers.back(), name, place);
            name.clear();
        }
    });
    if (!name.empty())
        throw Failure(nameWhere, "a name stands before its command");
    if (numbers.size() < 3)
        throw Failure(where, path.filename().string() + " needs its cell size and a button");
    std::string text = std::to_string(numbers[0]) + " " + std::to_string(numbers[1]) + "\n";
    for (size_t i = 2; i < numbers.size(); ++i)
        text += std::to_string(numbers[i]) + (i + 1 < numbers.size() ? " " : "\n");
    return std::vector<unsigned char>(text.begin(), text.end());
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
    std::string header;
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
        else if (arg == "--header")
            options.header = value();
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

// Writes the file unless it already holds the text, so that what includes it is not rebuilt.
void Write(const std::string& path, const std::string& text)
{
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream old;
        old << in.rdbuf();
        if (in && old.str() == text)
            return;
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file)
        throw Failure(path, "cannot be written");
}

void Compile(const Options& options)
{
    IdTable ids(!options.header.empty());
    std::map<unsigned, std::u32string> strings;
    for (const auto& file : options.strings)
        ReadLines(file, [&](const std::string& text, const std::string& where) {
            const bool named = NameAt(text, 0);
            const auto fields = Fields(text, named ? 3 : 2, where);
            const unsigned id = ParseId(fields[named ? 1 : 0], where);
            if (!strings.emplace(id, Unescape(DecodeUtf8(fields.back(), where), where)).second)
                throw Failure(where, "string " + std::to_string(id) + " is defined twice");
            ids.Add(Kind::String, kCommandsAndStrings, id, named ? CheckedName(fields[0], where) : "", where);
        });

    std::map<std::pair<std::u32string, unsigned>, std::vector<unsigned char>> data;
    if (!options.manifest.empty()) {
        const auto folder = std::filesystem::path(options.manifest).parent_path();
        ReadLines(options.manifest, [&](const std::string& text, const std::string& where) {
            const size_t tab = text.find('\t');
            const bool named = tab != std::string::npos && NameAt(text, tab + 1);
            const auto fields = Fields(text, named ? 4 : 3, where);
            const std::string& typeName = fields[0];
            const std::string& file = fields.back();
            const auto key = std::make_pair(DecodeUtf8(typeName, where), ParseId(fields[named ? 2 : 1], where));
            const Kind kind = ResourceKind(key.first);
            ids.Add(kind, typeName, key.second, named ? CheckedName(fields[1], where) : "", where);
            std::vector<unsigned char> bytes;
            if (kind == Kind::Icon || kind == Kind::Cursor) {
                bytes = PackIcon(folder, file, kind == Kind::Cursor, where);
            } else if (kind == Kind::ToolBar) {
                bytes = CompileToolBar(folder / file, where, ids);
            } else {
                const auto path = folder / file;
                bytes = ReadFile(path, where);
                const std::string_view source(reinterpret_cast<const char*>(bytes.data()), bytes.size());
                std::vector<MenuText::NamedId> named;
                try {
                    if (kind == Kind::Menu)
                        MenuText::Parse(source, &named);
                    else if (kind == Kind::Accelerators)
                        AcceleratorText::Parse(source, &named);
                    else if (kind == Kind::Dialog)
                        DialogText::Parse(source, &named);
                } catch (const std::runtime_error& error) {
                    throw Failure(where, path.filename().string() + " " + error.what());
                }
                // A dialog's controls are its own; menus and keys name commands.
                const std::string space =
                    kind == Kind::Dialog ? "dialog " + std::to_string(key.second) : kCommandsAndStrings;
                for (const auto& id : named)
                    ids.Add(kind == Kind::Dialog ? Kind::Control : Kind::Command, space, id.id, id.name,
                            path.string() + ":" + std::to_string(id.line));
            }
            std::vector<unsigned char> sharper;
            if (key.first == U"PNG")
                sharper = ReadSharperPicture(folder / file, bytes, where);
            if (!data.emplace(key, std::move(bytes)).second)
                throw Failure(where, "resource defined twice");
            if (!sharper.empty())
                data.emplace(std::make_pair(key.first + kSharperMarker, key.second), std::move(sharper));
        });
    }

    std::vector<std::pair<std::u32string, std::u32string>> version;
    if (!options.version.empty())
        ReadLines(options.version, [&](const std::string& text, const std::string& where) {
            const auto fields = Fields(text, 2, where);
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

    Write(options.output, out.str());
    if (!options.header.empty())
        Write(options.header, ids.Header());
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
