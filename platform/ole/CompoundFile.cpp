/*
 * Reads and writes OLE compound files, which hold a tree of storages and streams in one file,
 * entirely in memory. Opening runs Reader over all the bytes and builds a tree of Elements;
 * Storage and Stream objects are handles that share one Document and point into that tree. Changes
 * touch only the tree until Commit on the root storage has Writer lay out the whole file anew and
 * SaveFile replace the old one. A destroyed or replaced element is flagged, and handles on it then
 * answer ErrorReverted. Nothing here locks, so threads that share a document must take turns.
 */
#include "platform/ole/CompoundFile.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Ole {

// One node of the tree. The parent's list and the open handles share ownership, so an element
// taken out of the tree stays in memory until its last handle goes.
struct Element {
    std::u16string name;
    ElementType type = ElementType::Stream;
    Clsid clsid{};
    DWORD stateBits = 0;
    // Both times count 100-nanosecond units, as FileTimeNow gives them.
    ULONGLONG created = 0;
    ULONGLONG modified = 0;
    std::vector<BYTE> data;                          // streams
    std::vector<std::shared_ptr<Element>> children;  // storages
    // Zero for the root; AddElement checks it against MaxNesting before it makes another storage
    // below.
    int depth = 0;                                   // storages above it
    bool removed = false;                            // destroyed while a handle was open
};

// What all handles from one Create or Open share. Each handle keeps it alive, and with it the
// whole tree.
class Document {
public:
    // Empty for a document opened from memory, which Commit therefore refuses to save.
    std::string path;
    bool readOnly = false;
    std::shared_ptr<Element> root;
};

namespace {

// The values at the top of the range are marks, not sector numbers: they say that a sector is
// free, ends a chain or holds part of the allocation tables.
constexpr DWORD FreeSector = 0xFFFFFFFF;
constexpr DWORD EndOfChain = 0xFFFFFFFE;
constexpr DWORD FatSector = 0xFFFFFFFD;
constexpr DWORD DifatSector = 0xFFFFFFFC;
constexpr DWORD MaxRegularSector = 0xFFFFFFFA;
constexpr DWORD NoStream = 0xFFFFFFFF;
// Writer uses this size throughout; Reader takes its sector size from the header.
constexpr size_t SectorSize = 512;
constexpr size_t MiniSectorSize = 64;
// A stream shorter than this lives in 64-byte pieces inside the mini stream; from 4096 bytes on it
// has sectors of its own.
constexpr size_t MiniStreamCutoff = 4096;
constexpr size_t EntrySize = 128;
// The list starts at byte 76 of the header, and 76 + 109 * 4 = 512 fills its sector exactly.
constexpr size_t HeaderDifatEntries = 109;
// With the terminator, 32 code units fill the 64-byte name field of a directory entry.
constexpr size_t MaxNameLength = 31;
// Storages nest at most this deep, which keeps every walk over the tree shallow.
constexpr int MaxNesting = 64;
constexpr BYTE Signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// The container orders siblings by length first, then by upper-cased code unit.
char16_t UpperCase(char16_t c)
{
    if (c >= u'a' && c <= u'z')
        return c - 32;
    // These Latin, Greek and Cyrillic letters lie 32 above their capitals, so U+00E9 gives U+00C9.
    // The division sign U+00F7 and the final sigma U+03C2 fall inside the ranges but stay as they
    // are.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) ||
        (c >= 0x430 && c <= 0x44F))
        return c - 32;
    // The one Latin-1 letter whose capital lies outside the block.
    if (c == 0xFF)
        return 0x178;
    if (c >= 0x450 && c <= 0x45F)
        return c - 80;
    // Here capitals and small letters alternate, and the excluded code points have no partner just
    // below them.
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        // Capitals are even in most of the block but odd in these two ranges: U+0101 gives U+0100,
        // while U+013A gives U+0139.
        const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddUpper ? (c % 2 == 0) : (c % 2 == 1))
            return c - 1;
    }
    return c;
}

// Zero means the same element, so "Data" and "DATA" cannot be siblings. Length decides first: "b"
// comes before "aa". Reader, Writer and FindChild all rely on this one order.
int CompareNames(const std::u16string& a, const std::u16string& b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (size_t i = 0; i < a.size(); ++i) {
        const char16_t x = UpperCase(a[i]), y = UpperCase(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

// Applies to names given by callers; names read from a file do not pass through here.
bool ValidName(const std::u16string& name)
{
    if (name.empty() || name.size() > MaxNameLength)
        return false;
    return std::none_of(name.begin(), name.end(),
                        [](char16_t c) { return c == u'/' || c == u'\\' || c == u':' || c == u'!'; });
}

ULONGLONG FileTimeNow()
{
    using namespace std::chrono;
    // The clock's count since 1970 in units of 100 nanoseconds; the constant moves the start to
    // 1601, as in a Windows FILETIME.
    const auto since1970 = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
    return static_cast<ULONGLONG>(since1970) + 116444736000000000ULL;
}

// Assembled byte by byte, so neither alignment nor the host's byte order matters: D0 CF 11 E0
// gives 0xE011CFD0. The top byte is widened first because shifting it as an int could reach the
// sign bit.
DWORD Get32(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24); }
WORD Get16(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
ULONGLONG Get64(const BYTE* p) { return Get32(p) | (static_cast<ULONGLONG>(Get32(p + 4)) << 32); }
void Put16(BYTE* p, WORD v) { p[0] = BYTE(v); p[1] = BYTE(v >> 8); }
void Put32(BYTE* p, DWORD v) { for (int i = 0; i < 4; ++i) p[i] = BYTE(v >> (8 * i)); }
void Put64(BYTE* p, ULONGLONG v) { Put32(p, DWORD(v)); Put32(p + 4, DWORD(v >> 32)); }

// Thrown inside the reader only; the public calls turn it into ErrorFileCorrupt.
struct Corrupt {};

// Each broken rule ends the whole read at once; no partly read tree gets out.
void Check(bool condition)
{
    if (!condition)
        throw Corrupt{};
}

// Reads a hostile file: every sector number is bounds-checked, every sector belongs to at most
// one chain (which also catches loops), and nothing is allocated beyond what the file holds.
class Reader {
public:
    // The bytes are not copied, so they must outlive the reader.
    Reader(const BYTE* data, size_t size) : m_data(data), m_size(size) {}

    // The order matters: the header gives the sector size, the FAT is needed to follow any chain,
    // and the mini FAT and mini stream must be there before ReadChildren copies small streams out
    // of them. The marks of used sectors are never reset, so a Reader serves for one call.
    std::shared_ptr<Element> Read()
    {
        ReadHeader();
        ReadFat();
        // The directory's length is not known here, so its chain is followed to the end mark,
        // within the number of sectors in the file.
        m_directory = ReadChain(Get32(m_data + 48), m_sectorCount, nullptr);
        m_entryCount = m_directory.size() / EntrySize;
        Check(m_entryCount > 0);
        const DWORD miniFatStart = Get32(m_data + 60);
        std::vector<BYTE> miniFat;
        if (miniFatStart != EndOfChain)
            miniFat = ReadChain(miniFatStart, m_sectorCount, nullptr);
        m_miniFat.resize(miniFat.size() / 4);
        for (size_t i = 0; i < m_miniFat.size(); ++i)
            m_miniFat[i] = Get32(&miniFat[i * 4]);

        const BYTE* rootEntry = Entry(0);
        Check(rootEntry[66] == BYTE(ElementType::Root));
        m_entryUsed.assign(m_entryCount, false);
        // Marked as used so that no child or sibling link can lead back to the root.
        m_entryUsed[0] = true;
        auto root = MakeElement(0);
        // In the root entry, the size and start fields describe the mini stream.
        const ULONGLONG miniSize = StreamSize(rootEntry);
        if (miniSize > 0)
            m_miniStream = ReadChain(Get32(rootEntry + 116), SectorsFor(miniSize, SectorSize), &miniSize);
        // Only whole mini sectors are counted, so a number below this count can be read in full.
        m_miniUsed.assign(m_miniStream.size() / MiniSectorSize, false);
        ReadChildren(root, 0);
        return root;
    }

private:
    // Rounds up: 513 bytes in units of 512 take two.
    static size_t SectorsFor(ULONGLONG bytes, size_t unit) { return size_t((bytes + unit - 1) / unit); }

    void ReadHeader()
    {
        // The size is tested first, so the comparison and the fixed header offsets read below stay
        // inside the data.
        Check(m_size >= SectorSize && std::memcmp(m_data, Signature, 8) == 0);
        Check(Get16(m_data + 28) == 0xFFFE);
        const WORD major = Get16(m_data + 26), sectorShift = Get16(m_data + 30);
        // The version and the sector size must agree: version 3 has 512-byte sectors, version 4
        // has 4096-byte ones.
        Check((major == 3 && sectorShift == 9) || (major == 4 && sectorShift == 12));
        // Only 64-byte mini sectors and a cutoff of 4096 are taken, because the rest of the code
        // uses these as constants.
        Check(Get16(m_data + 32) == 6 && Get32(m_data + 56) == MiniStreamCutoff);
        m_version = major;
        m_sectorSize = size_t(1) << sectorShift;
        // The header takes up one whole sector, which is more than its 512 bytes in version 4.
        Check(m_size >= m_sectorSize);
        // A last sector cut short reads as if padded with zeros.
        m_sectorCount = std::min<size_t>(SectorsFor(m_size - m_sectorSize, m_sectorSize), MaxRegularSector);
        m_sectorUsed.assign(m_sectorCount, false);
    }

    // Sector 0 follows the header, hence the one added. The number must have passed Claim first. A
    // result that points into scratch lasts only until scratch is used again.
    const BYTE* Sector(DWORD id, BYTE* scratch) const
    {
        const size_t offset = (size_t(id) + 1) * m_sectorSize;
        if (offset + m_sectorSize <= m_size)
            return m_data + offset;
        std::memset(scratch, 0, m_sectorSize);
        std::memcpy(scratch, m_data + offset, m_size - offset);
        return scratch;
    }

    // A second claim of the same sector throws. A chain that loops or runs into another chain
    // therefore ends here.
    void Claim(DWORD id)
    {
        Check(id < m_sectorCount && !m_sectorUsed[id]);
        m_sectorUsed[id] = true;
    }

    void ReadFat()
    {
        const DWORD fatCount = Get32(m_data + 44);
        // Bounds the count before the lists below grow to it.
        Check(fatCount <= m_sectorCount);
        std::vector<DWORD> fatSectors;
        // The first 109 FAT sector numbers stand in the header and the rest in the chained DIFAT
        // sectors. With 112 FAT sectors, three come from the first DIFAT sector.
        for (size_t i = 0; i < HeaderDifatEntries && fatSectors.size() < fatCount; ++i)
            fatSectors.push_back(Get32(m_data + 76 + 4 * i));
        DWORD difat = Get32(m_data + 68);
        std::vector<BYTE> scratch(m_sectorSize);
        // The last slot of a DIFAT sector holds the number of the next one, which leaves 127
        // entries in a 512-byte sector.
        const size_t perDifat = m_sectorSize / 4 - 1;
        while (fatSectors.size() < fatCount) {
            // Each pass claims one more sector, so a DIFAT chain that loops throws instead of
            // running on.
            Claim(difat);
            const BYTE* sector = Sector(difat, scratch.data());
            for (size_t i = 0; i < perDifat && fatSectors.size() < fatCount; ++i)
                fatSectors.push_back(Get32(sector + 4 * i));
            difat = Get32(sector + 4 * perDifat);
        }
        const size_t perFat = m_sectorSize / 4;
        m_fat.reserve(fatSectors.size() * perFat);
        for (DWORD id : fatSectors) {
            Claim(id);
            const BYTE* sector = Sector(id, scratch.data());
            for (size_t i = 0; i < perFat; ++i)
                m_fat.push_back(Get32(sector + 4 * i));
        }
    }

    // Follows a chain of regular sectors: at most maxSectors of them, or exactly enough for
    // *size bytes when the size is known.
    std::vector<BYTE> ReadChain(DWORD start, size_t maxSectors, const ULONGLONG* size)
    {
        std::vector<BYTE> out;
        std::vector<BYTE> scratch(m_sectorSize);
        if (size) {
            // A size larger than the whole file is refused before any memory is reserved for it.
            Check(*size <= ULONGLONG(m_sectorCount) * m_sectorSize);
            // Whole sectors are appended, the last one too: room for it keeps a large stream
            // from being copied once more when the last sector goes in.
            out.reserve(SectorsFor(*size, m_sectorSize) * m_sectorSize);
        }
        DWORD id = start;
        for (size_t count = 0; count < maxSectors; ++count) {
            // With an unknown size the end mark finishes the chain. With a known size it must not
            // come early: the mark then fails in Claim.
            if (!size && id == EndOfChain)
                break;
            Claim(id);
            // The FAT may describe fewer sectors than the file holds.
            Check(id < m_fat.size());
            const BYTE* sector = Sector(id, scratch.data());
            out.insert(out.end(), sector, sector + m_sectorSize);
            id = m_fat[id];
        }
        // Cuts the padding of the last sector: 5000 bytes come from ten 512-byte sectors, 5120
        // bytes, and are cut back to 5000.
        if (size)
            out.resize(size_t(*size));
        return out;
    }

    // Small streams chain through the mini FAT in the way ReadChain follows the FAT, with their
    // own marks against loops and shared sectors.
    std::vector<BYTE> ReadMiniChain(DWORD start, ULONGLONG size)
    {
        Check(size <= m_miniStream.size());
        std::vector<BYTE> out;
        out.reserve(size_t(size));
        DWORD id = start;
        while (out.size() < size) {
            Check(id < m_miniUsed.size() && id < m_miniFat.size() && !m_miniUsed[id]);
            m_miniUsed[id] = true;
            const BYTE* sector = m_miniStream.data() + size_t(id) * MiniSectorSize;
            // The last piece takes only what is missing: a 100-byte stream copies 64 bytes and
            // then 36.
            out.insert(out.end(), sector, sector + std::min<size_t>(MiniSectorSize, size_t(size) - out.size()));
            id = m_miniFat[id];
        }
        return out;
    }

    // Does no check of its own; the caller must know that id is below m_entryCount.
    const BYTE* Entry(DWORD id) const { return m_directory.data() + size_t(id) * EntrySize; }

    ULONGLONG StreamSize(const BYTE* entry) const
    {
        // Old writers of the 512-byte form left the high half uninitialised.
        return m_version == 3 ? Get32(entry + 120) : Get64(entry + 120);
    }

    std::shared_ptr<Element> MakeElement(DWORD id)
    {
        const BYTE* entry = Entry(id);
        auto element = std::make_shared<Element>();
        const WORD nameBytes = Get16(entry + 64);
        // The stored length is in bytes and includes the terminator: "Data" has 10, five units, of
        // which the loop takes four. A length of zero gives an empty name, which only the root may
        // have.
        Check(nameBytes <= 64 && nameBytes % 2 == 0);
        for (size_t i = 0; i + 1 < nameBytes / 2u; ++i) {
            const char16_t c = Get16(entry + 2 * i);
            if (c == 0)
                break;
            element->name.push_back(c);
        }
        element->type = ElementType(entry[66]);
        std::copy(entry + 80, entry + 96, element->clsid.begin());
        element->stateBits = Get32(entry + 96);
        element->created = Get64(entry + 100);
        element->modified = Get64(entry + 108);
        return element;
    }

    // Gathers the sibling tree below each storage, iteratively so no input can exhaust the stack.
    void ReadChildren(const std::shared_ptr<Element>& root, DWORD rootId)
    {
        struct Pending { std::shared_ptr<Element> storage; DWORD id; int depth; };
        // Storages are handled in the order they were found, each with the directory number where
        // its own children hang.
        std::deque<Pending> storages{{root, rootId, 0}};
        while (!storages.empty()) {
            Pending current = storages.front();
            storages.pop_front();
            // The same limit AddElement keeps, so a tree built here can be opened again.
            Check(current.depth < MaxNesting);
            // The child field names the top of a binary tree of siblings. Its order and colours
            // are not checked, since Writer sorts and links the siblings afresh.
            std::vector<DWORD> siblings{Get32(Entry(current.id) + 76)};
            while (!siblings.empty()) {
                const DWORD id = siblings.back();
                siblings.pop_back();
                if (id == NoStream)
                    continue;
                // Reaching an entry twice means a loop or two parents; both are refused.
                Check(id < m_entryCount && !m_entryUsed[id]);
                m_entryUsed[id] = true;
                const BYTE* entry = Entry(id);
                const BYTE type = entry[66];
                Check(type == BYTE(ElementType::Storage) || type == BYTE(ElementType::Stream));
                auto element = MakeElement(id);
                Check(!element->name.empty());
                // FindChild could reach only one of two siblings whose names compare equal, so
                // such a file is refused.
                for (const auto& other : current.storage->children)
                    Check(CompareNames(other->name, element->name) != 0);
                if (element->type == ElementType::Stream) {
                    const ULONGLONG size = StreamSize(entry);
                    Check(size <= MaxStreamSize);
                    const DWORD start = Get32(entry + 116);
                    // The size alone tells where the data lies. For an empty stream the start
                    // field is not looked at.
                    if (size >= MiniStreamCutoff)
                        element->data = ReadChain(start, SectorsFor(size, m_sectorSize), &size);
                    else if (size > 0)
                        element->data = ReadMiniChain(start, size);
                } else {
                    element->depth = current.depth + 1;
                    storages.push_back({element, id, current.depth + 1});
                }
                current.storage->children.push_back(element);
                // Both neighbours belong to the same storage; the NoStream links among them are
                // skipped above.
                siblings.push_back(Get32(entry + 68));
                siblings.push_back(Get32(entry + 72));
            }
        }
    }

    const BYTE* m_data;
    size_t m_size;
    int m_version = 3;
    size_t m_sectorSize = SectorSize;
    size_t m_sectorCount = 0;
    // Shared by all chains of the file: FAT, DIFAT, directory, mini FAT, mini stream and the
    // larger streams.
    std::vector<bool> m_sectorUsed;
    // Indexed by sector number; each value is the next sector of the chain or one of the marks.
    std::vector<DWORD> m_fat;
    std::vector<BYTE> m_directory;
    size_t m_entryCount = 0;
    std::vector<bool> m_entryUsed;
    std::vector<DWORD> m_miniFat;
    std::vector<BYTE> m_miniStream;
    std::vector<bool> m_miniUsed;
};

// Lays the tree out in the 512-byte-sector form: stream sectors, the mini stream, the mini FAT,
// the directory, then the FAT and its DIFAT extension.
class Writer {
public:
    // Flatten must come first: it fixes the entries and their numbers, and LayOutStreams then
    // keeps pointers into that list. The tables only grow, so a Writer serves for one call.
    std::vector<BYTE> Write(const Element& root)
    {
        Flatten(root);
        LayOutStreams();
        return Assemble();
    }

private:
    // One directory entry in the making. The element is borrowed from the tree, which must not
    // change while the writer works.
    struct Entry {
        const Element* element;
        DWORD left = NoStream, right = NoStream, child = NoStream;
        bool red = false;
        DWORD start = EndOfChain;
        ULONGLONG size = 0;
    };

    void Flatten(const Element& root)
    {
        m_entries.push_back({&root});
        // The list grows while it is walked: the children of each storage are appended as one
        // sorted run, and the walk reaches them later.
        for (size_t index = 0; index < m_entries.size(); ++index) {
            // The element pointer is taken rather than a reference to the entry, because the
            // appends below may move the entries.
            const Element* storage = m_entries[index].element;
            if (storage->type == ElementType::Stream || storage->children.empty())
                continue;
            std::vector<const Element*> children;
            for (const auto& child : storage->children)
                children.push_back(child.get());
            // Other programs find a name by walking the sibling tree, so it has to follow the
            // container's order.
            std::sort(children.begin(), children.end(),
                      [](const Element* a, const Element* b) { return CompareNames(a->name, b->name) < 0; });
            const DWORD base = DWORD(m_entries.size());
            for (const Element* child : children)
                m_entries.push_back({child});
            const size_t n = children.size();
            int deepest = 0;
            // Finds the depth of the last level: five children give 2, since 1 and 3 are too few
            // and 7 is enough. Level 2 is then incomplete and red. Three children fill levels 0
            // and 1, so no entry is red.
            while ((size_t(2) << deepest) - 1 < n)
                ++deepest;
            // A balanced tree is a valid red-black tree when an incomplete last level is red.
            const bool full = (size_t(2) << deepest) - 1 == n;
            m_entries[index].child = Link(base, 0, n, 0, full ? -1 : deepest);
        }
    }

    // Links the sorted run from low up to, not including, high into a tree and answers the entry
    // number of its top. Halving keeps the recursion at about the logarithm of the number of
    // siblings.
    DWORD Link(DWORD base, size_t low, size_t high, int depth, int redDepth)
    {
        if (low >= high)
            return NoStream;
        const size_t middle = low + (high - low) / 2;
        // The reference stays valid through the recursion, since no entry is added here.
        Entry& entry = m_entries[base + middle];
        entry.red = depth == redDepth;
        entry.left = Link(base, low, middle, depth + 1, redDepth);
        entry.right = Link(base, middle + 1, high, depth + 1, redDepth);
        return DWORD(base + middle);
    }

    // Hands out consecutive sectors, each pointing to the next. With ten sectors given out, three
    // more start at 10 and append 11, 12 and the end mark. Assemble relies on the sectors being
    // consecutive.
    DWORD AddChain(size_t sectors)
    {
        if (sectors == 0)
            return EndOfChain;
        const DWORD start = DWORD(m_next.size());
        for (size_t i = 1; i < sectors; ++i)
            m_next.push_back(DWORD(m_next.size() + 1));
        m_next.push_back(EndOfChain);
        return start;
    }

    static size_t Sectors(size_t bytes, size_t unit) { return (bytes + unit - 1) / unit; }

    void LayOutStreams()
    {
        for (Entry& entry : m_entries) {
            if (entry.element->type != ElementType::Stream)
                continue;
            const auto& data = entry.element->data;
            entry.size = data.size();
            if (data.size() >= MiniStreamCutoff) {
                entry.start = AddChain(Sectors(data.size(), SectorSize));
                // A pointer into m_entries, which no longer grows at this point.
                m_bigStreams.push_back(&entry);
            } else if (!data.empty()) {
                // The mini FAT is built like AddChain's chains, but its numbers count 64-byte
                // pieces of the mini stream.
                entry.start = DWORD(m_miniNext.size());
                const size_t count = Sectors(data.size(), MiniSectorSize);
                for (size_t i = 1; i < count; ++i)
                    m_miniNext.push_back(DWORD(m_miniNext.size() + 1));
                m_miniNext.push_back(EndOfChain);
                const size_t offset = m_miniStream.size();
                // Whole pieces are added and the rest stays zero: 100 bytes take two pieces, 128
                // bytes.
                m_miniStream.resize(offset + count * MiniSectorSize);
                std::copy(data.begin(), data.end(), m_miniStream.begin() + offset);
            }
        }
        // Only now is the mini stream complete. Its size and start go into the root entry, where
        // Reader looks for them.
        m_entries[0].size = m_miniStream.size();
        m_entries[0].start = AddChain(Sectors(m_miniStream.size(), SectorSize));
        m_miniFatStart = AddChain(Sectors(m_miniNext.size() * 4, SectorSize));
        // The calls to AddChain set the order in the file: large streams, mini stream, mini FAT,
        // directory. The FAT and DIFAT sectors follow them.
        m_directoryStart = AddChain(Sectors(m_entries.size() * EntrySize, SectorSize));
    }

    std::vector<BYTE> Assemble()
    {
        const size_t dataSectors = m_next.size();
        size_t fatCount = 0, difatCount = 0;
        // The FAT also has to describe its own sectors and the DIFAT's, so the counts are raised
        // until they settle. With 128 data sectors the first pass gives one FAT sector, the second
        // sees 129 sectors and gives two, and the third confirms two.
        for (;;) {
            const size_t total = dataSectors + fatCount + difatCount;
            const size_t fat = Sectors(total, SectorSize / 4);
            // The header's 109 entries cover 109 * 128 = 13952 sectors; DIFAT sectors are needed
            // only beyond that.
            const size_t difat = fat > HeaderDifatEntries ? Sectors(fat - HeaderDifatEntries, SectorSize / 4 - 1) : 0;
            if (fat == fatCount && difat == difatCount)
                break;
            fatCount = fat;
            difatCount = difat;
        }
        // Entries past the last sector of the file keep the free mark.
        std::vector<DWORD> fat(fatCount * (SectorSize / 4), FreeSector);
        std::copy(m_next.begin(), m_next.end(), fat.begin());
        const DWORD fatStart = DWORD(dataSectors), difatStart = DWORD(dataSectors + fatCount);
        for (size_t i = 0; i < fatCount; ++i)
            fat[fatStart + i] = FatSector;
        for (size_t i = 0; i < difatCount; ++i)
            fat[difatStart + i] = DifatSector;

        const size_t sectorCount = dataSectors + fatCount + difatCount;
        // One sector more for the header. The zero fill also serves as the padding of chains that
        // end inside a sector.
        std::vector<BYTE> file((sectorCount + 1) * SectorSize, 0);
        auto sector = [&](DWORD id) { return file.data() + (size_t(id) + 1) * SectorSize; };
        // Steps to the next sector number instead of reading the FAT, which works because AddChain
        // gives out consecutive sectors.
        auto writeChain = [&](DWORD start, const BYTE* bytes, size_t size) {
            for (size_t done = 0; done < size; done += SectorSize, ++start)
                std::memcpy(sector(start), bytes + done, std::min(SectorSize, size - done));
        };
        for (const Entry* entry : m_bigStreams)
            writeChain(entry->start, entry->element->data.data(), entry->element->data.size());
        writeChain(m_entries[0].start, m_miniStream.data(), m_miniStream.size());
        for (size_t i = 0; i < m_miniNext.size(); ++i)
            Put32(sector(m_miniFatStart) + 4 * i, m_miniNext[i]); // the mini FAT's sectors are consecutive
        const size_t miniFatSectors = Sectors(m_miniNext.size() * 4, SectorSize);
        // The rest of the last mini FAT sector must be marked free; a zero there would read as a
        // link to mini sector 0.
        for (size_t i = m_miniNext.size(); i < miniFatSectors * (SectorSize / 4); ++i)
            Put32(sector(m_miniFatStart) + 4 * i, FreeSector);
        WriteDirectory(sector(m_directoryStart));
        for (size_t i = 0; i < fat.size(); ++i)
            Put32(sector(fatStart) + 4 * i, fat[i]);

        BYTE* header = file.data();
        std::memcpy(header, Signature, 8);
        // Fixed values of the version 3 form: little-endian, 512-byte sectors (shift 9) and
        // 64-byte mini sectors (shift 6). ReadHeader checks the last four of these fields.
        Put16(header + 24, 0x003E);
        Put16(header + 26, 3);
        Put16(header + 28, 0xFFFE);
        Put16(header + 30, 9);
        Put16(header + 32, 6);
        Put32(header + 44, DWORD(fatCount));
        Put32(header + 48, m_directoryStart);
        Put32(header + 56, MiniStreamCutoff);
        Put32(header + 60, m_miniNext.empty() ? EndOfChain : m_miniFatStart);
        Put32(header + 64, DWORD(miniFatSectors));
        Put32(header + 68, difatCount ? difatStart : EndOfChain);
        Put32(header + 72, DWORD(difatCount));
        const size_t perDifat = SectorSize / 4 - 1;
        // Runs over all slots, used or not, and fills the spare ones with the free mark. Slot 109
        // is the first of the first DIFAT sector, and slot 236 (k = 127) the first of the second.
        for (size_t i = 0; i < HeaderDifatEntries + difatCount * perDifat; ++i) {
            const DWORD value = i < fatCount ? DWORD(fatStart + i) : FreeSector;
            if (i < HeaderDifatEntries) {
                Put32(header + 76 + 4 * i, value);
            } else {
                const size_t k = i - HeaderDifatEntries;
                Put32(sector(DWORD(difatStart + k / perDifat)) + 4 * (k % perDifat), value);
            }
        }
        // The last slot of each DIFAT sector links to the next, and the final one gets the end
        // mark.
        for (size_t k = 0; k < difatCount; ++k)
            Put32(sector(DWORD(difatStart + k)) + 4 * perDifat, k + 1 < difatCount ? DWORD(difatStart + k + 1) : EndOfChain);
        return file;
    }

    // Expects zeroed memory in consecutive sectors. The zeros serve as name terminators and as the
    // type of unused slots.
    void WriteDirectory(BYTE* out)
    {
        // Four entries fill a sector, so five entries take eight slots.
        const size_t slots = Sectors(m_entries.size() * EntrySize, SectorSize) * (SectorSize / EntrySize);
        for (size_t i = 0; i < slots; ++i) {
            BYTE* p = out + i * EntrySize;
            // Unused slots need these links too, since zero would point at the root entry.
            Put32(p + 68, NoStream);
            Put32(p + 72, NoStream);
            Put32(p + 76, NoStream);
            if (i >= m_entries.size())
                continue;
            const Entry& entry = m_entries[i];
            const Element& element = *entry.element;
            // The root is written under the name the format gives it, whatever name was read.
            const std::u16string name = i == 0 ? std::u16string(u"Root Entry") : element.name;
            for (size_t c = 0; c < name.size(); ++c)
                Put16(p + 2 * c, name[c]);
            // Counted in bytes with the terminator, as MakeElement reads it: "Data" gives 10.
            Put16(p + 64, WORD((name.size() + 1) * 2));
            p[66] = BYTE(i == 0 ? ElementType::Root : element.type);
            // Zero stands for red and one for black.
            p[67] = entry.red ? 0 : 1;
            Put32(p + 68, entry.left);
            Put32(p + 72, entry.right);
            Put32(p + 76, entry.child);
            // Streams keep zeros for class and times, and so does the root for its creation time.
            if (element.type != ElementType::Stream) {
                std::copy(element.clsid.begin(), element.clsid.end(), p + 80);
                Put64(p + 100, i == 0 ? 0 : element.created);
                Put64(p + 108, element.modified);
            }
            Put32(p + 96, element.stateBits);
            Put32(p + 116, entry.start);
            Put64(p + 120, entry.size);
        }
    }

    // An entry's index here is its number in the directory, which the left, right and child links
    // use.
    std::vector<Entry> m_entries;
    std::vector<DWORD> m_next;      // the FAT of the data sectors
    std::vector<DWORD> m_miniNext;  // the mini FAT
    std::vector<BYTE> m_miniStream;
    std::vector<const Entry*> m_bigStreams;
    DWORD m_miniFatStart = EndOfChain;
    DWORD m_directoryStart = EndOfChain;
};

// Writes a new file beside the old one and renames it over it only once it is safely on disk.
HRESULT SaveFile(const std::string& path, const std::vector<BYTE>& bytes)
{
    const std::string_view contents(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Replace answers zero or an errno value. An exhausted quota counts as a full medium, and a
    // missing folder as a file not found.
    switch (AtomicFile::Replace(path, contents)) {
    case 0:
        return S_OK;
    case ENOSPC:
    case EDQUOT:
        return ErrorMediumFull;
    case ENOENT:
    case ENOTDIR:
        return ErrorFileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return ErrorAccessDenied;
    default:
        return ErrorWriteFault;
    }
}

HRESULT ReadFile(const std::string& path, std::vector<BYTE>* bytes)
{
    const int fd = RegularFile::Open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        switch (errno) {
        case ENOENT:
        case ENOTDIR:
            return ErrorFileNotFound;
        // Another program holds the file (a lease, or a file being run).
        case EWOULDBLOCK:
        case EBUSY:
        case ETXTBSY:
            return ErrorShareViolation;
        default:
            return ErrorAccessDenied;
        }
    }
    // Asks the open descriptor and not the path, so the size belongs to the very file that is
    // read.
    struct stat info {};
    HRESULT result = S_OK;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        result = ErrorAccessDenied;
    else if (ULONGLONG(info.st_size) > (ULONGLONG(MaxRegularSector) + 1) * 4096)
        result = ErrorFileCorrupt;
    // The size has been limited above, before memory is taken for it.
    if (SUCCEEDED(result)) {
        bytes->resize(size_t(info.st_size));
        size_t done = 0;
        while (done < bytes->size()) {
            // One call may give less than asked for, hence the loop; an interrupted call is simply
            // repeated.
            const ssize_t n = ::read(fd, bytes->data() + done, bytes->size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += size_t(n);
        }
        bytes->resize(done); // a file that shrank while read is judged by what was read
    }
    ::close(fd);
    return result;
}

// Sets *root only on success and lets neither Corrupt nor a failed allocation out to the callers.
HRESULT Parse(const BYTE* data, size_t size, std::shared_ptr<Element>* root)
{
    try {
        *root = Reader(data, size).Read();
        return S_OK;
    } catch (const Corrupt&) {
        // Tells a file that is no compound file at all from a damaged one. The size comes first so
        // that the comparison has eight bytes to read.
        return size < SectorSize || std::memcmp(data, Signature, 8) != 0 ? ErrorInvalidHeader : ErrorFileCorrupt;
    } catch (const std::bad_alloc&) {
        return ErrorFileCorrupt;
    }
}

ElementStat StatOf(const Element& element)
{
    ElementStat stat;
    stat.name = element.name;
    stat.type = element.type;
    stat.size = element.data.size();
    stat.clsid = element.clsid;
    stat.stateBits = element.stateBits;
    stat.created = element.created;
    stat.modified = element.modified;
    return stat;
}

// Answers the slot in the parent's list rather than the element, so that callers can replace it or
// work out its index. The pointer is good only until the list changes.
std::shared_ptr<Element>* FindChild(Element& storage, const std::u16string& name)
{
    for (auto& child : storage.children)
        if (CompareNames(child->name, name) == 0)
            return &child;
    return nullptr;
}

std::shared_ptr<Storage> MakeRoot(std::string path, bool readOnly, std::shared_ptr<Element> root)
{
    auto document = std::make_shared<Document>();
    document->path = std::move(path);
    document->readOnly = readOnly;
    // The document and the first Storage hold the same Element; Commit recognises the root by
    // that.
    document->root = std::move(root);
    return std::make_shared<Storage>(document, document->root);
}

} // namespace


// ---- Stream ----

Stream::Stream(std::shared_ptr<Document> document, std::shared_ptr<Element> element)
    : m_document(std::move(document)), m_element(std::move(element))
{
}

// Reading at or past the end succeeds with a count of zero. With 10 bytes of data and the position
// at 8, a request for 5 gives 2.
HRESULT Stream::Read(void* buffer, ULONG count, ULONG* read)
{
    if (read)
        *read = 0;
    if (m_element->removed)
        return ErrorReverted;
    const auto& data = m_element->data;
    // The position can lie past the end after a Seek, or after another handle has shortened the
    // stream.
    const size_t available = m_position < data.size() ? size_t(data.size() - m_position) : 0;
    const size_t n = std::min<size_t>(count, available);
    if (n)
        std::memcpy(buffer, data.data() + m_position, n);
    m_position += n;
    if (read)
        *read = ULONG(n);
    return S_OK;
}

HRESULT Stream::Write(const void* buffer, ULONG count, ULONG* written)
{
    if (written)
        *written = 0;
    if (m_element->removed)
        return ErrorReverted;
    if (m_document->readOnly)
        return ErrorAccessDenied;
    // The write is refused as a whole, before anything changes, when it would pass the limit.
    if (m_position + count > MaxStreamSize)
        return ErrorMediumFull;
    auto& data = m_element->data;
    // Growing fills with zeros, so a write at position 100 of a 10-byte stream leaves 90 zero
    // bytes between.
    if (data.size() < m_position + count)
        data.resize(size_t(m_position + count));
    if (count)
        std::memcpy(data.data() + m_position, buffer, count);
    m_position += count;
    if (written)
        *written = count;
    return S_OK;
}

// A position past the end is allowed and does not grow the stream. A refused move leaves the
// position as it was.
HRESULT Stream::Seek(LONGLONG move, DWORD origin, ULONGLONG* newPosition)
{
    if (m_element->removed)
        return ErrorReverted;
    LONGLONG base = 0;
    switch (origin) {
    case SeekSet: base = 0; break;
    case SeekCurrent: base = LONGLONG(m_position); break;
    case SeekEnd: base = LONGLONG(m_element->data.size()); break;
    default: return ErrorInvalidFunction;
    }
    // The upper limit is compared by subtraction, because adding a huge move to base first could
    // overflow.
    if ((move < 0 && base + move < 0) || (move > 0 && move > LONGLONG(MaxStreamSize) - base))
        return ErrorInvalidFunction;
    m_position = ULONGLONG(base + move);
    if (newPosition)
        *newPosition = m_position;
    return S_OK;
}

HRESULT Stream::SetSize(ULONGLONG size)
{
    if (m_element->removed)
        return ErrorReverted;
    if (m_document->readOnly)
        return ErrorAccessDenied;
    if (size > MaxStreamSize)
        return ErrorMediumFull;
    // Added bytes are zero. The positions of open handles stay where they are, even past a new,
    // shorter end.
    m_element->data.resize(size_t(size));
    return S_OK;
}

HRESULT Stream::Stat(ElementStat* stat) const
{
    if (m_element->removed)
        return ErrorReverted;
    *stat = StatOf(*m_element);
    return S_OK;
}

// ---- Storage ----

Storage::Storage(std::shared_ptr<Document> document, std::shared_ptr<Element> element)
    : m_document(std::move(document)), m_element(std::move(element))
{
}

// Touches no file: path is only remembered, and nothing appears on disk before Commit.
HRESULT Storage::Create(const std::string& path, std::shared_ptr<Storage>* storage)
{
    auto root = std::make_shared<Element>();
    root->name = u"Root Entry";
    root->type = ElementType::Root;
    root->modified = FileTimeNow();
    *storage = MakeRoot(path, false, std::move(root));
    return S_OK;
}

// The whole file is read and closed again before this returns; the handles work on the tree alone.
HRESULT Storage::Open(const std::string& path, OpenMode mode, std::shared_ptr<Storage>* storage)
{
    std::vector<BYTE> bytes;
    HRESULT result = ReadFile(path, &bytes);
    std::shared_ptr<Element> root;
    if (SUCCEEDED(result))
        result = Parse(bytes.data(), bytes.size(), &root);
    if (FAILED(result))
        return result;
    *storage = MakeRoot(path, mode == OpenMode::Read, std::move(root));
    return S_OK;
}

// The streams' bytes are copied into the tree, so the caller may release data afterwards. The
// document is read-only.
HRESULT Storage::OpenMemory(const BYTE* data, size_t size, std::shared_ptr<Storage>* storage)
{
    std::shared_ptr<Element> root;
    const HRESULT result = Parse(data, size, &root);
    if (FAILED(result))
        return result;
    *storage = MakeRoot(std::string(), true, std::move(root));
    return S_OK;
}

HRESULT Storage::CreateStream(const std::u16string& name, std::shared_ptr<Stream>* stream)
{
    std::shared_ptr<Element> element;
    const HRESULT result = AddElement(name, ElementType::Stream, &element);
    if (SUCCEEDED(result))
        *stream = std::make_shared<Stream>(m_document, element);
    return result;
}

// Each call gives a handle with its own position over the same bytes, so a write through one is
// seen by the others.
HRESULT Storage::OpenStream(const std::u16string& name, std::shared_ptr<Stream>* stream)
{
    if (m_element->removed)
        return ErrorReverted;
    auto* existing = FindChild(*m_element, name);
    if (!existing || (*existing)->type != ElementType::Stream)
        return ErrorFileNotFound;
    *stream = std::make_shared<Stream>(m_document, *existing);
    return S_OK;
}

HRESULT Storage::CreateStorage(const std::u16string& name, std::shared_ptr<Storage>* storage)
{
    std::shared_ptr<Element> element;
    const HRESULT result = AddElement(name, ElementType::Storage, &element);
    if (SUCCEEDED(result))
        *storage = std::make_shared<Storage>(m_document, element);
    return result;
}

// Shared by CreateStream and CreateStorage. An element that already has the name, of either type,
// gives up its place to the new empty one.
HRESULT Storage::AddElement(const std::u16string& name, ElementType type, std::shared_ptr<Element>* added)
{
    if (m_element->removed)
        return ErrorReverted;
    if (m_document->readOnly)
        return ErrorAccessDenied;
    if (!ValidName(name))
        return ErrorInvalidName;
    // The deepest storage gets depth 63, the last that ReadChildren accepts when the file is
    // opened again.
    if (type == ElementType::Storage && m_element->depth + 1 >= MaxNesting)
        return ErrorMediumFull;
    auto element = std::make_shared<Element>();
    element->name = name;
    element->type = type;
    if (type == ElementType::Storage) {
        element->depth = m_element->depth + 1;
        element->created = element->modified = FileTimeNow();
    }
    if (auto* existing = FindChild(*m_element, name)) {
        (*existing)->removed = true;
        *existing = element;
    } else {
        m_element->children.push_back(element);
    }
    *added = element;
    return S_OK;
}

HRESULT Storage::OpenStorage(const std::u16string& name, std::shared_ptr<Storage>* storage)
{
    if (m_element->removed)
        return ErrorReverted;
    // A stream of that name counts as not found, just as OpenStream treats a storage.
    auto* existing = FindChild(*m_element, name);
    if (!existing || (*existing)->type != ElementType::Storage)
        return ErrorFileNotFound;
    *storage = std::make_shared<Storage>(m_document, *existing);
    return S_OK;
}

// Lists the direct children only, in the order they were read or added, which need not be the
// sorted order of the file.
HRESULT Storage::EnumElements(std::vector<ElementStat>* elements) const
{
    if (m_element->removed)
        return ErrorReverted;
    elements->clear();
    for (const auto& child : m_element->children)
        elements->push_back(StatOf(*child));
    return S_OK;
}

HRESULT Storage::DestroyElement(const std::u16string& name)
{
    if (m_element->removed)
        return ErrorReverted;
    if (m_document->readOnly)
        return ErrorAccessDenied;
    auto* existing = FindChild(*m_element, name);
    if (!existing)
        return ErrorFileNotFound;
    // Handles still open on the element or below it stop working.
    std::vector<Element*> walk{existing->get()};
    // Uses a list of its own instead of recursion. The plain pointers hold because the subtree is
    // still owned by its parent until the erase below.
    while (!walk.empty()) {
        Element* element = walk.back();
        walk.pop_back();
        element->removed = true;
        for (auto& child : element->children)
            walk.push_back(child.get());
    }
    // FindChild's pointer lies inside the list, so the difference is the index. Nothing may be
    // added to or removed from the list in between.
    m_element->children.erase(m_element->children.begin() + (existing - m_element->children.data()));
    return S_OK;
}

HRESULT Storage::RenameElement(const std::u16string& oldName, const std::u16string& newName)
{
    if (m_element->removed)
        return ErrorReverted;
    if (m_document->readOnly)
        return ErrorAccessDenied;
    if (!ValidName(newName))
        return ErrorInvalidName;
    auto* existing = FindChild(*m_element, oldName);
    if (!existing)
        return ErrorFileNotFound;
    auto* clash = FindChild(*m_element, newName);
    // Finding the element itself is no clash, so a name can change in case only, from "data" to
    // "DATA".
    if (clash && clash != existing)
        return ErrorFileAlreadyExists;
    (*existing)->name = newName;
    return S_OK;
}

HRESULT Storage::Stat(ElementStat* stat) const
{
    if (m_element->removed)
        return ErrorReverted;
    *stat = StatOf(*m_element);
    stat->size = 0;
    return S_OK;
}

HRESULT Storage::SetClass(const Clsid& clsid)
{
    if (m_element->removed)
        return ErrorReverted;
    if (m_document->readOnly)
        return ErrorAccessDenied;
    m_element->clsid = clsid;
    return S_OK;
}

HRESULT Storage::SetStateBits(DWORD bits, DWORD mask)
{
    if (m_element->removed)
        return ErrorReverted;
    if (m_document->readOnly)
        return ErrorAccessDenied;
    m_element->stateBits = (m_element->stateBits & ~mask) | (bits & mask);
    // Only the bits set in mask change: state 1100 with bits 0011 and mask 0110 becomes 1010.
    return S_OK;
}

// Only the root storage writes the file. On a storage below it this succeeds without writing,
// since its changes are already in the shared tree and go out with the root's next Commit.
HRESULT Storage::Commit()
{
    if (m_element->removed)
        return ErrorReverted;
    if (m_document->readOnly || m_document->path.empty())
        return ErrorAccessDenied;
    if (m_element != m_document->root)
        return S_OK;
    // The new file is built completely in memory beside the tree, and running out of memory there
    // is reported as a full medium.
    try {
        return SaveFile(m_document->path, SaveToMemory());
    } catch (const std::bad_alloc&) {
        return ErrorMediumFull;
    }
}

// Gives the whole document from its root, on whichever of its storages it is called.
std::vector<BYTE> Storage::SaveToMemory() const { return Writer().Write(*m_document->root); }

} // namespace Ole
