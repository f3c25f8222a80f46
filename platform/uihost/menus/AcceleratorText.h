#pragma once
// The text form of accelerator resources, read by the resource compiler (which rejects a bad
// one) and by LoadAccelerators. One entry a line, '#' starts a comment line:
//
//   "O"    ID_FILE_OPEN 57601 VIRTKEY CONTROL
//   VK_F5  1234  VIRTKEY SHIFT
//   "+"    1235
//
// The key is a quoted character or a VK_ name; without VIRTKEY it is the character typed. The
// command may carry its symbolic name before the number, as menu items do.
// Header-only and free of the layer, so that the compiler can use it on its own.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/uihost/menus/MenuText.h"

namespace AcceleratorText {

constexpr size_t kMaxEntries = 4096;
constexpr size_t kMaxBytes = 1u << 20;

struct Entry {
    std::uint8_t flags = 0; // FVIRTKEY 0x01, FSHIFT 0x04, FCONTROL 0x08, FALT 0x10
    std::uint16_t key = 0;
    std::uint16_t command = 0;
};

// Errors name the line, as the menu format's do.
using Error = MenuText::Error;

namespace Detail {

struct Name {
    const char* name;
    std::uint16_t key;
};
constexpr Name kKeys[] = {
    {"VK_BACK", 0x08},   {"VK_TAB", 0x09},    {"VK_RETURN", 0x0D}, {"VK_ESCAPE", 0x1B}, {"VK_SPACE", 0x20},
    {"VK_PRIOR", 0x21},  {"VK_NEXT", 0x22},   {"VK_END", 0x23},    {"VK_HOME", 0x24},   {"VK_LEFT", 0x25},
    {"VK_UP", 0x26},     {"VK_RIGHT", 0x27},  {"VK_DOWN", 0x28},   {"VK_INSERT", 0x2D}, {"VK_DELETE", 0x2E},
    {"VK_HELP", 0x2F},   {"VK_APPS", 0x5D},   {"VK_MULTIPLY", 0x6A}, {"VK_ADD", 0x6B},  {"VK_SUBTRACT", 0x6D},
    {"VK_DECIMAL", 0x6E}, {"VK_DIVIDE", 0x6F}, {"VK_OEM_PLUS", 0xBB}, {"VK_OEM_MINUS", 0xBD},
};

inline std::string_view Word(std::string_view& s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    size_t n = 0;
    if (!s.empty() && s.front() == '"') {
        n = s.find('"', 1);
        n = n == std::string_view::npos ? s.size() : n + 1;
    }
    while (n < s.size() && s[n] != ' ' && s[n] != '\t' && s[n] != '\r')
        ++n;
    const std::string_view word = s.substr(0, n);
    s.remove_prefix(n);
    return word;
}

inline std::uint16_t Key(std::string_view word, size_t line)
{
    if (word.size() == 3 && word.front() == '"' && word.back() == '"' && word[1] > ' ' &&
        static_cast<unsigned char>(word[1]) < 0x7F)
        return static_cast<std::uint16_t>(word[1]);
    if (word.size() >= 4 && word.substr(0, 4) == "VK_F" && word.size() <= 6) {
        unsigned number = 0;
        for (char c : word.substr(4))
            number = c >= '0' && c <= '9' ? number * 10 + static_cast<unsigned>(c - '0') : 100;
        if (number >= 1 && number <= 24)
            return static_cast<std::uint16_t>(0x70 + number - 1);
    }
    for (const Name& name : kKeys)
        if (word == name.name)
            return name.key;
    throw Error(line, "unknown key " + std::string(word));
}

inline std::uint16_t Command(std::string_view word, size_t line)
{
    unsigned id = 0;
    if (word.empty() || word.size() > 5)
        throw Error(line, "a command id from 1 to 65535 is expected");
    for (char c : word) {
        if (c < '0' || c > '9')
            throw Error(line, "a command id from 1 to 65535 is expected");
        id = id * 10 + static_cast<unsigned>(c - '0');
    }
    if (id == 0 || id > 65535)
        throw Error(line, "a command id from 1 to 65535 is expected");
    return static_cast<std::uint16_t>(id);
}

} // namespace Detail

// The entries of the table; throws Error on anything malformed. `ids`, when given, receives the
// command of every entry.
inline std::vector<Entry> Parse(std::string_view text, std::vector<MenuText::NamedId>* ids = nullptr)
{
    if (text.size() > kMaxBytes)
        throw Error(0, "the table is too large");
    std::vector<Entry> entries;
    size_t line = 0;
    while (!text.empty()) {
        ++line;
        const size_t end = text.find('\n');
        std::string_view rest = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const std::string_view first = Detail::Word(rest);
        if (first.empty() || first.front() == '#')
            continue;
        if (entries.size() >= kMaxEntries)
            throw Error(line, "too many entries");
        Entry entry;
        entry.key = Detail::Key(first, line);
        std::string name = MenuText::Detail::OptionalName(rest, line);
        entry.command = Detail::Command(Detail::Word(rest), line);
        if (ids != nullptr)
            ids->push_back({entry.command, std::move(name), line});
        for (std::string_view word = Detail::Word(rest); !word.empty(); word = Detail::Word(rest)) {
            if (word == "VIRTKEY")
                entry.flags |= 0x01;
            else if (word == "SHIFT")
                entry.flags |= 0x04;
            else if (word == "CONTROL")
                entry.flags |= 0x08;
            else if (word == "ALT")
                entry.flags |= 0x10;
            else
                throw Error(line, "unknown option " + std::string(word));
        }
        if ((entry.flags & 0x1C) != 0 && (entry.flags & 0x01) == 0)
            throw Error(line, "SHIFT, CONTROL and ALT need VIRTKEY");
        if ((entry.flags & 0x01) == 0 && first.substr(0, 3) == "VK_")
            throw Error(line, "a VK_ key needs VIRTKEY");
        entries.push_back(entry);
    }
    return entries;
}

} // namespace AcceleratorText
