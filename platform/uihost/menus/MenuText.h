#pragma once
// The text form of menu resources, read both by the resource compiler (which rejects a bad one)
// and by LoadMenu. One statement a line, indentation free, '#' starts a comment line:
//
//   POPUP "&File"
//       ITEM ID_FILE_NEW 57600 "&New\tCtrl+N"
//       ITEM 57601 "&Open..." GRAYED
//       SEPARATOR
//   END
//
// An item's command may carry its symbolic name before the number, for the resource compiler's
// table of ids. Item options: GRAYED, DISABLED, CHECKED, RADIO, DEFAULT. In texts \" \\ \t are
// escapes.
// Header-only and free of the layer, so that the compiler can use it on its own.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace MenuText {

constexpr size_t kMaxDepth = 8;
constexpr size_t kMaxItems = 4096;
constexpr size_t kMaxBytes = 1u << 20;

struct Item {
    enum Kind { Command, Separator, Popup } kind = Command;
    std::uint32_t id = 0;
    std::string text; // UTF-8
    bool grayed = false, disabled = false, checked = false, radio = false, isDefault = false;
    std::vector<Item> children; // of a pop-up
};

// An id as the text writes it, with its symbolic name when it has one, for the resource
// compiler's table of ids.
struct NamedId {
    std::uint32_t id = 0;
    std::string name;
    size_t line = 0;
};

struct Error : std::runtime_error {
    Error(size_t line, const std::string& what) : std::runtime_error("line " + std::to_string(line) + ": " + what) {}
};

namespace Detail {

inline void SkipSpace(std::string_view& s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
}

inline std::string_view Word(std::string_view& s)
{
    SkipSpace(s);
    size_t n = 0;
    while (n < s.size() && s[n] != ' ' && s[n] != '\t' && s[n] != '\r')
        ++n;
    const std::string_view word = s.substr(0, n);
    s.remove_prefix(n);
    return word;
}

inline std::string Quoted(std::string_view& s, size_t line)
{
    SkipSpace(s);
    if (s.empty() || s.front() != '"')
        throw Error(line, "a quoted text is expected");
    s.remove_prefix(1);
    std::string text;
    while (true) {
        if (s.empty())
            throw Error(line, "the text has no closing quote");
        const char c = s.front();
        s.remove_prefix(1);
        if (c == '"')
            return text;
        if (c != '\\') {
            text += c;
            continue;
        }
        if (s.empty())
            throw Error(line, "the text ends in an escape");
        const char e = s.front();
        s.remove_prefix(1);
        if (e == 't')
            text += '\t';
        else if (e == '"' || e == '\\')
            text += e;
        else
            throw Error(line, "unknown escape");
    }
}

inline std::uint32_t Id(std::string_view word, size_t line)
{
    if (word.empty() || word.size() > 5)
        throw Error(line, "a command id from 1 to 65535 is expected");
    std::uint32_t id = 0;
    for (char c : word) {
        if (c < '0' || c > '9')
            throw Error(line, "a command id from 1 to 65535 is expected");
        id = id * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (id == 0 || id > 65535)
        throw Error(line, "a command id from 1 to 65535 is expected");
    return id;
}

// A word in the place of an id is a symbolic name when it starts with a letter or an underscore,
// which a number never does.
inline bool IsName(std::string_view word)
{
    return !word.empty() && ((word.front() >= 'A' && word.front() <= 'Z') || (word.front() >= 'a' && word.front() <= 'z') ||
                             word.front() == '_');
}

// A symbolic name is written as the C++ constant it becomes: a capital, then capitals, digits and
// underscores.
inline bool IsWellFormedName(std::string_view word)
{
    if (word.empty() || word.front() < 'A' || word.front() > 'Z')
        return false;
    for (char c : word)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

// The optional symbolic name in front of an id: taken from `rest` when its next word is one.
inline std::string OptionalName(std::string_view& rest, size_t line)
{
    std::string_view look = rest;
    const std::string_view word = Word(look);
    if (!IsName(word))
        return {};
    if (!IsWellFormedName(word))
        throw Error(line, "a name is a capital, then capitals, digits and underscores: " + std::string(word));
    rest = look;
    return std::string(word);
}

inline void Options(Item& item, std::string_view& rest, size_t line)
{
    for (std::string_view word = Word(rest); !word.empty(); word = Word(rest)) {
        if (word == "GRAYED")
            item.grayed = true;
        else if (word == "DISABLED")
            item.disabled = true;
        else if (word == "CHECKED")
            item.checked = true;
        else if (word == "RADIO")
            item.radio = true;
        else if (word == "DEFAULT")
            item.isDefault = true;
        else
            throw Error(line, "unknown option " + std::string(word));
    }
}

} // namespace Detail

// The top-level items of the menu; throws Error on anything malformed. `ids`, when given,
// receives the command of every item.
inline std::vector<Item> Parse(std::string_view text, std::vector<NamedId>* ids = nullptr)
{
    if (text.size() > kMaxBytes)
        throw Error(0, "the menu is too large");
    std::vector<Item> top;
    std::vector<std::vector<Item>*> open{&top};
    size_t count = 0;
    size_t line = 0;
    while (!text.empty()) {
        ++line;
        const size_t end = text.find('\n');
        std::string_view rest = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        Detail::SkipSpace(rest);
        if (rest.empty() || rest.front() == '#')
            continue;
        const std::string_view keyword = Detail::Word(rest);
        if (keyword == "END") {
            if (open.size() == 1)
                throw Error(line, "END without POPUP");
            open.pop_back();
            if (!Detail::Word(rest).empty())
                throw Error(line, "text after END");
            continue;
        }
        if (++count > kMaxItems)
            throw Error(line, "too many items");
        Item item;
        if (keyword == "SEPARATOR") {
            item.kind = Item::Separator;
            if (!Detail::Word(rest).empty())
                throw Error(line, "text after SEPARATOR");
        } else if (keyword == "ITEM") {
            std::string name = Detail::OptionalName(rest, line);
            item.id = Detail::Id(Detail::Word(rest), line);
            if (ids != nullptr)
                ids->push_back({item.id, std::move(name), line});
            item.text = Detail::Quoted(rest, line);
            Detail::Options(item, rest, line);
        } else if (keyword == "POPUP") {
            item.kind = Item::Popup;
            item.text = Detail::Quoted(rest, line);
            Detail::Options(item, rest, line);
        } else {
            throw Error(line, "unknown statement " + std::string(keyword));
        }
        open.back()->push_back(std::move(item));
        if (open.back()->back().kind == Item::Popup) {
            if (open.size() > kMaxDepth)
                throw Error(line, "pop-ups nest too deeply");
            open.push_back(&open.back()->back().children);
        }
    }
    if (open.size() != 1)
        throw Error(line, "POPUP without END");
    return top;
}

} // namespace MenuText
