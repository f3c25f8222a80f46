// Writing and reading the docking farm's arrangement text.
#include "outside/ui/DockLayout.h"

#include <charconv>
#include <set>

namespace OUI::Dock {

namespace {

constexpr std::string_view kHeader = "LumivaultDockLayout 1";
constexpr long long kCoordinateLimit = 1000000;

// Splits at runs of blanks, so leading, trailing and doubled blanks give no empty words. Only ' '
// separates; a tab stays part of its word. The views point into the caller's text and hold only
// while that text lives.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ')
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word has to be a decimal number: from_chars stops at the first foreign character, so
// "12x" fails the end test, and a leading '+' is refused. An out-of-range number is still stored
// in value, so use it only after a true result.
bool Number(std::string_view word, long long minimum, long long maximum, long long& value)
{
    if (word.empty() || word.size() > 12)
        return false;
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    return result.ec == std::errc() && result.ptr == word.data() + word.size() && value >= minimum && value <= maximum;
}

} // namespace

std::string FormatDockLayout(const DockLayout& layout)
{
    std::string text(kHeader);
    text += '\n';
    // A shed line carries no field number; it belongs to the field line above it, so the order
    // written here is what ties them together. Fixed field 2 with one expanded shed, height 240,
    // front 101, panes 101 and 102, gives "fixed 2" and then "shed 1 240 101 101 102".
    for (const FieldRecord& field : layout.fields) {
        if (field.floating)
            text += "float " + std::to_string(field.rect.left) + ' ' + std::to_string(field.rect.top) + ' ' +
                    std::to_string(field.rect.right) + ' ' + std::to_string(field.rect.bottom) + '\n';
        else
            text += "fixed " + std::to_string(field.fixedIndex) + '\n';
        for (const ShedRecord& shed : field.sheds) {
            text += "shed " + std::to_string(shed.expanded ? 1 : 0) + ' ' + std::to_string(shed.height) + ' ' +
                    std::to_string(shed.front);
            for (UINT pane : shed.panes)
                text += ' ' + std::to_string(pane);
            text += '\n';
        }
    }
    return text;
}

std::optional<DockLayout> ParseDockLayout(std::string_view text)
{
    if (text.size() > kMaxLayoutBytes)
        return std::nullopt;
    DockLayout layout;
    // Shared by all sheds of the text, so a pane repeated in another field is caught as well.
    std::set<UINT> seen;
    size_t sheds = 0;
    bool first = true;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a closing newline the rest is the last line, and emptying text ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // The header must be the very first line; blank lines are skipped only after it.
        if (first) {
            if (line != kHeader)
                return std::nullopt;
            first = false;
            continue;
        }
        const std::vector<std::string_view> words = Words(line);
        if (words.empty())
            continue;
        long long v[4] = {};
        // A bad index makes this condition false, and no later branch takes "fixed", so the line
        // ends at the final refusal.
        if (words[0] == "fixed" && words.size() == 2 && Number(words[1], 0, 15, v[0])) {
            if (layout.fields.size() >= kMaxLayoutFields)
                return std::nullopt;
            FieldRecord field;
            field.fixedIndex = static_cast<int>(v[0]);
            layout.fields.push_back(field);
        } else if (words[0] == "float" && words.size() == 5) {
            for (int i = 0; i < 4; ++i)
                if (!Number(words[static_cast<size_t>(i) + 1], -kCoordinateLimit, kCoordinateLimit, v[i]))
                    return std::nullopt;
            // Right and bottom must lie strictly beyond left and top, so an empty rectangle is
            // refused.
            if (v[2] <= v[0] || v[3] <= v[1] || layout.fields.size() >= kMaxLayoutFields)
                return std::nullopt;
            FieldRecord field;
            field.floating = true;
            field.rect = RECT{static_cast<LONG>(v[0]), static_cast<LONG>(v[1]), static_cast<LONG>(v[2]),
                              static_cast<LONG>(v[3])};
            // Four words come before the panes, so at least five means one pane or more, and 36
            // words is the most.
            layout.fields.push_back(field);
        } else if (words[0] == "shed" && words.size() >= 5 && words.size() <= 4 + kMaxLayoutPanesPerShed) {
            // The count runs over the whole text, not per field: the 64th shed passes, the 65th is
            // refused.
            if (layout.fields.empty() || ++sheds > kMaxLayoutSheds)
                return std::nullopt;
            ShedRecord shed;
            if (!Number(words[1], 0, 1, v[0]) || !Number(words[2], 0, 100000, v[1]) ||
                !Number(words[3], 1, 0xFFFF, v[2]))
                return std::nullopt;
            shed.expanded = v[0] != 0;
            shed.height = static_cast<int>(v[1]);
            shed.front = static_cast<UINT>(v[2]);
            for (size_t i = 4; i < words.size(); ++i) {
                long long id = 0;
                if (!Number(words[i], 1, 0xFFFF, id) || !seen.insert(static_cast<UINT>(id)).second)
                    return std::nullopt;
                shed.panes.push_back(static_cast<UINT>(id));
            }
            bool frontFound = false;
            for (UINT id : shed.panes)
                frontFound = frontFound || id == shed.front;
            if (!frontFound)
                return std::nullopt;
            layout.fields.back().sheds.push_back(shed);
        } else {
            return std::nullopt;
        }
    }
    // Still set only when the text was empty, which is no arrangement; a header alone gives a
    // layout without fields.
    if (first)
        return std::nullopt;
    return layout;
}

} // namespace OUI::Dock
