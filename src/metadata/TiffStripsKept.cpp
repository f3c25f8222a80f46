/*
 * Works out whether a rewritten TIFF can be saved by replacing only the part before its picture.
 * Both files' first directories are parsed into strip tables, and the strips are compared byte for
 * byte. If they match and the old file has zeroed room, the new front part is returned with its
 * strip offsets set to the old positions. An empty string means that some condition failed and the
 * picture cannot stay where it lies.
 */
#include "src/metadata/TiffStripsKept.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace ImageMetaData {

namespace {

constexpr std::uint16_t StripOffsetsTag = 273, StripByteCountsTag = 279;
constexpr std::uint16_t ShortType = 3, LongType = 4;
constexpr std::size_t HeaderBytes = 8;

struct TiffBytes {
    const std::string& bytes;
    bool little;

    bool Read(std::uint64_t at, int size, std::uint32_t& value) const
    {
        // Subtracting only after the first test keeps a huge offset from wrapping past the check.
        if (at > bytes.size() || static_cast<std::uint64_t>(size) > bytes.size() - at)
            return false;
        value = 0;
        for (int i = 0; i < size; ++i) {
            const auto byte = static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(at) + (little ? size - 1 - i : i)]);
            value = value << 8 | byte;
        }
        return true;
    }
};

// One strip table of the first page: where its values lie, their type and the values.
struct StripTable {
    std::uint64_t at = 0;
    int size = 0;
    std::vector<std::uint32_t> values;
};

struct FirstPage {
    bool little = true;
    StripTable offsets, counts;
};

bool ReadTable(const TiffBytes& file, std::uint64_t entry, StripTable& table)
{
    std::uint32_t type = 0, count = 0;
    // The count is bounded by the file's size before it sizes the vector, so a forged count cannot
    // demand gigabytes.
    if (!file.Read(entry + 2, 2, type) || !file.Read(entry + 4, 4, count) || count == 0 ||
        (type != ShortType && type != LongType) || count > file.bytes.size())
        return false;
    table.size = type == ShortType ? 2 : 4;
    const std::uint64_t length = std::uint64_t{count} * table.size;
    std::uint32_t at = 0;
    // Values of up to four bytes sit in the entry itself: two shorts do, two longs lie at the
    // offset stored there.
    if (length <= 4)
        table.at = entry + 8;
    else if (file.Read(entry + 8, 4, at))
        table.at = at;
    else
        return false;
    table.values.resize(count);
    for (std::uint32_t i = 0; i < count; ++i)
        if (!file.Read(table.at + std::uint64_t{i} * table.size, table.size, table.values[i]))
            return false;
    return true;
}

// The strip tables of a classic TIFF's first directory.
bool ReadFirstPage(const std::string& bytes, FirstPage& page)
{
    if (bytes.size() < 8 || bytes[0] != bytes[1] || (bytes[0] != 'I' && bytes[0] != 'M'))
        return false;
    page.little = bytes[0] == 'I';
    const TiffBytes file{bytes, page.little};
    std::uint32_t magic = 0, directory = 0, entries = 0;
    if (!file.Read(2, 2, magic) || magic != 42 || !file.Read(4, 4, directory) || !file.Read(directory, 2, entries))
        return false;
    bool offsets = false, counts = false;
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::uint64_t entry = std::uint64_t{directory} + 2 + std::uint64_t{i} * 12;
        std::uint32_t tag = 0;
        if (!file.Read(entry, 2, tag))
            return false;
        if (tag == StripOffsetsTag)
            offsets = ReadTable(file, entry, page.offsets);
        else if (tag == StripByteCountsTag)
            counts = ReadTable(file, entry, page.counts);
    }
    // Callers index both tables with one counter, so their lengths must agree.
    return offsets && counts && page.offsets.values.size() == page.counts.values.size();
}

// Checks no bounds: the caller makes sure that the value fits inside the string.
void Write(std::string& bytes, std::uint64_t at, int size, std::uint32_t value, bool little)
{
    for (int i = 0; i < size; ++i)
        bytes[static_cast<std::size_t>(at) + (little ? i : size - 1 - i)] = static_cast<char>(value >> (8 * i) & 0xFF);
}

} // namespace

std::string FrontOverKeptStrips(const std::string& old, const std::string& rewritten)
{
    FirstPage before, after;
    // Equal counts also mean equally many strips, and at least one, since empty tables are
    // refused.
    if (!ReadFirstPage(old, before) || !ReadFirstPage(rewritten, after) ||
        before.counts.values != after.counts.values)
        return {};
    // The rewritten file: its front part, then every strip in order, each followed by a byte
    // that evens its length, and nothing else.
    const std::uint64_t front = after.offsets.values[0];
    if (front < HeaderBytes || front > rewritten.size() || front > old.size())
        return {};
    std::uint64_t next = front;
    for (std::size_t i = 0; i < after.offsets.values.size(); ++i) {
        const std::uint64_t length = after.counts.values[i];
        const std::uint64_t kept = before.offsets.values[i];
        // A kept strip must start at or after the front part's end, or writing that part would
        // destroy it.
        if (after.offsets.values[i] != next || length > rewritten.size() - next || kept < front || kept > old.size() ||
            length > old.size() - kept ||
            std::memcmp(rewritten.data() + next, old.data() + kept, static_cast<std::size_t>(length)) != 0)
            return {};
        // With the front ending at 4096, strips of 101 and 50 bytes must start at 4096 and 4198,
        // and the file must end at 4248.
        next += length + (length & 1);
    }
    if (next != rewritten.size())
        return {};
    // Only room nothing uses is written over, so that the old file reads whole until its header
    // points at the new front part.
    for (std::size_t at = HeaderBytes; at < front; ++at)
        if (old[at] != 0)
            return {};
    StripTable& table = after.offsets;
    // The offset table is patched inside the front part, so it must lie there whole.
    if (table.at + table.values.size() * table.size > front)
        return {};
    std::string bytes = rewritten.substr(0, static_cast<std::size_t>(front));
    for (std::size_t i = 0; i < table.values.size(); ++i) {
        const std::uint32_t kept = before.offsets.values[i];
        // A table of shorts cannot hold an offset above 65535.
        if (table.size == 2 && kept > 0xFFFF)
            return {};
        Write(bytes, table.at + i * table.size, table.size, kept, after.little);
    }
    return bytes;
}

} // namespace ImageMetaData
