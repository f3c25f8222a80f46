/*
 * Writes compound files through Ole::Storage and Ole::Stream and checks them by reading them back
 * through the same classes, by listing them with Python's olefile and by looking at raw bytes at
 * the format's fixed offsets. One list, SampleStreams, feeds both sides of the comparison:
 * WriteSample turns it into a file, and SampleTree turns it into the map that Collect should
 * return for that file. Stream contents come from Pattern, so expected bytes are recomputed from a
 * size and a seed. Tests that check the saved file call Commit first and then open the path again.
 * The damage tests patch good bytes and expect opening to fail.
 */
#include "platform/ole/CompoundFile.h"
#include "tests/platform/ole/OlefileCheck.h"
#include "tests/support/TestFolder.h"
#include "platform/core/AtomicFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace {

using Ole::Storage;
using Ole::Stream;

// The same size and seed give the same bytes on every call, which lets a test write a stream and
// later rebuild its contents for comparison. The unsigned arithmetic wraps by design.
std::vector<BYTE> Pattern(size_t size, unsigned seed)
{
    std::vector<BYTE> bytes(size);
    unsigned state = seed * 2654435761u + 1;
    for (auto& b : bytes) {
        state = state * 1103515245u + 12345u;
        // Takes bits 16 to 23 of the state, because the low bits of such a generator repeat after
        // very short periods and could hide swapped sectors.
        b = BYTE(state >> 16);
    }
    return bytes;
}

// A failed ASSERT returns from this helper but not from the test that called it, so the test goes
// on with the failure recorded. Empty contents are valid input: the write must then succeed and
// report 0 bytes.
void WriteStream(Storage& storage, const std::u16string& name, const std::vector<BYTE>& bytes)
{
    std::shared_ptr<Stream> stream;
    ASSERT_EQ(storage.CreateStream(name, &stream), S_OK);
    ULONG written = 0;
    ASSERT_EQ(stream->Write(bytes.data(), ULONG(bytes.size()), &written), S_OK);
    ASSERT_EQ(written, bytes.size());
}

// A stream that can't be opened gives the same empty result as a stream of length 0. Collect tells
// them apart by comparing the result with the size from the enumeration.
std::vector<BYTE> ReadStream(Storage& storage, const std::u16string& name)
{
    std::shared_ptr<Stream> stream;
    if (storage.OpenStream(name, &stream) != S_OK)
        return {};
    Ole::ElementStat stat;
    stream->Stat(&stat);
    std::vector<BYTE> bytes(stat.size);
    ULONG read = 0;
    stream->Read(bytes.data(), ULONG(bytes.size()), &read);
    // Cuts the buffer to what was really read, so a short read shows up as a size mismatch and not
    // as trailing zeros.
    bytes.resize(read);
    return bytes;
}

// The whole tree as "path -> contents" ("path/" for storages), for comparing files.
void Collect(Storage& storage, const std::string& prefix, std::map<std::string, std::vector<BYTE>>& out)
{
    std::vector<Ole::ElementStat> elements;
    ASSERT_EQ(storage.EnumElements(&elements), S_OK);
    for (const auto& element : elements) {
        // Narrows each UTF-16 unit to one char, so names in these tests must stay within ASCII.
        std::string name(element.name.begin(), element.name.end());
        if (element.type == Ole::ElementType::Storage) {
            // Storages get an entry of their own with no contents, so a lost or surplus empty
            // storage also makes the maps differ.
            out[prefix + name + "/"] = {};
            std::shared_ptr<Storage> child;
            ASSERT_EQ(storage.OpenStorage(element.name, &child), S_OK);
            Collect(*child, prefix + name + "/", out);
        } else {
            out[prefix + name] = ReadStream(storage, element.name);
            EXPECT_EQ(out[prefix + name].size(), element.size);
        }
    }
}

// Streams on both sides of the mini-stream cut-off, an empty one and a nested storage.
const std::vector<std::pair<std::string, size_t>> SampleStreams = {
    {"Empty", 0}, {"One", 1}, {"Small", 1000}, {"JustUnder", 4095}, {"Cutoff", 4096},
    {"Large", 70000}, {"Folder/Inner", 300}, {"Folder/Deeper/Big", 9000}, {"Folder/Deeper/Tiny", 5},
};

// Walks each path from the root, opening a storage if it exists and creating it otherwise.
// "Folder/Deeper/Big" goes through "Folder" with the rest "Deeper/Big", then through "Deeper" with
// the rest "Big", which becomes the stream name. Seeds count up from 1 in list order, so "Empty"
// gets 1 and "Small" gets 3.
void WriteSample(Storage& root)
{
    unsigned seed = 1;
    for (const auto& [path, size] : SampleStreams) {
        Storage* storage = &root;
        std::shared_ptr<Storage> holder;
        std::string rest = path;
        for (auto slash = rest.find('/'); slash != std::string::npos; slash = rest.find('/')) {
            const std::u16string name(rest.begin(), rest.begin() + long(slash));
            std::shared_ptr<Storage> next;
            if (storage->OpenStorage(name, &next) != S_OK) {
                ASSERT_EQ(storage->CreateStorage(name, &next), S_OK);
            }
            // The raw pointer used for the next step doesn't own anything; holder keeps the child
            // storage alive while it is in use.
            holder = next;
            storage = holder.get();
            rest = rest.substr(slash + 1);
        }
        WriteStream(*storage, std::u16string(rest.begin(), rest.end()), Pattern(size, seed++));
    }
}

std::map<std::string, std::vector<BYTE>> SampleTree()
{
    // Storages are listed by hand, so a new folder in SampleStreams needs an entry here too. The
    // seeds must run in the same order as in WriteSample.
    std::map<std::string, std::vector<BYTE>> tree{{"Folder/", {}}, {"Folder/Deeper/", {}}};
    unsigned seed = 1;
    for (const auto& [path, size] : SampleStreams)
        tree[path] = Pattern(size, seed++);
    return tree;
}

// A file that can't be opened gives an empty vector.
std::vector<BYTE> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::vector<BYTE>& bytes)
{
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before the caller opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
}

// Copies four bytes in the machine's own order, which matches the file's little-endian fields on a
// little-endian machine. The offset isn't checked: at + 4 must lie within the vector.
DWORD Get32(const std::vector<BYTE>& b, size_t at) { DWORD v; std::memcpy(&v, &b[at], 4); return v; }
void Put32(std::vector<BYTE>& b, size_t at, DWORD v) { std::memcpy(&b[at], &v, 4); }

// The same checksum the Python side computes.
unsigned long long Checksum(const std::vector<BYTE>& bytes)
{
    // Weighting each byte by its position makes exchanged bytes count: {1, 2} gives 1 + 4 = 5,
    // while {2, 1} gives 2 + 2 = 4. Reducing at every step gives the same result as the script's
    // single reduction at the end.
    unsigned long long sum = 0;
    for (size_t i = 0; i < bytes.size(); ++i)
        sum = (sum + (i + 1) * bytes[i]) % 4294967296ull;
    return sum;
}

// Prints one line per element in the form ExpectedListing builds. Python sorts lists of path
// parts, while the C++ map sorts joined strings; the two orders agree for the letters and digits
// used here, but a name with a character below '/', such as a space or '-', could separate them.
const char* ListingScript = R"(import sys, olefile
ole = olefile.OleFileIO(sys.argv[1])
for entry in sorted(ole.listdir(streams=True, storages=True)):
    path = '/'.join(entry)
    if ole.get_type(entry) == olefile.STGTY_STORAGE:
        print(path + '/')
    else:
        data = ole.openstream(entry).read()
        print(path, len(data), sum((i + 1) * b for i, b in enumerate(data)) % 4294967296)
)";

// The trailing slash is what marks a storage, as in Collect, so a path must not be empty.
std::string ExpectedListing(const std::map<std::string, std::vector<BYTE>>& tree)
{
    std::ostringstream out;
    for (const auto& [path, bytes] : tree) {
        if (path.back() == '/')
            out << path << "\n";
        else
            out << path << " " << bytes.size() << " " << Checksum(bytes) << "\n";
    }
    return out.str();
}

class CompoundFileTest : public ::testing::Test {
protected:
    TestSupport::TestFolder folder;
    std::string Path(const char* name = "album.lmv") const { return (folder / name).string(); }

    // The storage is released on return, so a test that opens the path afterwards works from the
    // saved file alone.
    void WriteSampleFile(const std::string& path)
    {
        std::shared_ptr<Storage> root;
        ASSERT_EQ(Storage::Create(path, &root), S_OK);
        WriteSample(*root);
        ASSERT_EQ(root->Commit(), S_OK);
    }
};

TEST_F(CompoundFileTest, TreeReadsBackAsWritten)
{
    WriteSampleFile(Path());
    std::shared_ptr<Storage> root;
    ASSERT_EQ(Storage::Open(Path(), Ole::OpenMode::Read, &root), S_OK);
    std::map<std::string, std::vector<BYTE>> tree;
    Collect(*root, "", tree);
    EXPECT_EQ(tree, SampleTree());
}

// Guards against errors that writer and reader share: a mistake made the same way in both would
// pass the round-trip test but not a separate implementation.
TEST_F(CompoundFileTest, OtherReadersSeeTheSameTree)
{
    const std::string python = OlefileCheck::Python();
    if (python.empty())
        GTEST_SKIP() << "python3 with olefile is not installed";
    WriteSampleFile(Path());
    EXPECT_EQ(OlefileCheck::Run(python, ListingScript, Path()), ExpectedListing(SampleTree()));
}

TEST_F(CompoundFileTest, LargeFilesNeedingDifatSectorsReadEverywhere)
{
    // More than 109 FAT sectors (about 7 MiB) moves FAT sector numbers into DIFAT sectors;
    // many entries spread the directory over several sectors.
    std::map<std::string, std::vector<BYTE>> tree{{"Big", Pattern(8u << 20, 7)}};
    // With the root and "Big" these make 42 directory entries, 11 sectors at four entries each.
    // Their sizes run from 0 to 39 * 37 = 1443, so they all stay below the mini-stream cut-off.
    // "Big" takes 16384 sectors of 512 bytes, and at 128 entries per FAT sector that needs at
    // least 128 FAT sectors.
    for (int i = 0; i < 40; ++i)
        tree["Entry" + std::to_string(i)] = Pattern(size_t(i * 37), unsigned(i));
    {
        // The block ends the writing storage's life before the file is opened for reading.
        std::shared_ptr<Storage> root;
        ASSERT_EQ(Storage::Create(Path(), &root), S_OK);
        for (const auto& [name, bytes] : tree)
            WriteStream(*root, std::u16string(name.begin(), name.end()), bytes);
        ASSERT_EQ(root->Commit(), S_OK);
    }
    std::shared_ptr<Storage> root;
    ASSERT_EQ(Storage::Open(Path(), Ole::OpenMode::Read, &root), S_OK);
    std::map<std::string, std::vector<BYTE>> back;
    Collect(*root, "", back);
    EXPECT_EQ(back, tree);
    const std::string python = OlefileCheck::Python();
    // Without Python the test still counts for its own round trip, so it leaves out this check and
    // isn't skipped.
    if (!python.empty()) {
        EXPECT_EQ(OlefileCheck::Run(python, ListingScript, Path()), ExpectedListing(tree));
    }
}

// Checks the sibling trees of the root: ordered by the container's name order, no red node with a
// red child, and the same number of black nodes on every path.
int BlackHeight(const std::vector<BYTE>& dir, DWORD id, std::vector<std::u16string>& inOrder, bool parentRed)
{
    // No child. An empty subtree counts as one black node, so a black leaf returns 2 and a red
    // leaf returns 1.
    if (id == 0xFFFFFFFF)
        return 1;
    // Directory entries are 128 bytes long and are indexed by id, which works here only if the
    // directory's sectors follow one another in dir.
    const size_t at = size_t(id) * 128;
    const bool red = dir[at + 67] == 0;
    EXPECT_FALSE(red && parentRed) << "red node with a red parent";
    const int left = BlackHeight(dir, Get32(dir, at + 68), inOrder, red);
    std::u16string name;
    // The length at offset 64 is in bytes and includes the two-byte terminator. For "ab" it is 6,
    // so the loop reads at 0 and 2 and stops at 4.
    for (size_t i = 0; i + 2 < dir[at + 64]; i += 2)
        name.push_back(char16_t(dir[at + i] | (dir[at + i + 1] << 8)));
    // Recorded between the left subtree (offset 68) and the right one (offset 72), so inOrder ends
    // up in the tree's sort order.
    inOrder.push_back(name);
    const int right = BlackHeight(dir, Get32(dir, at + 72), inOrder, red);
    EXPECT_EQ(left, right) << "unequal black heights";
    return left + (red ? 0 : 1);
}

TEST_F(CompoundFileTest, SiblingsFormValidRedBlackTrees)
{
    for (int count : {1, 2, 3, 4, 6, 7, 8, 15, 20}) {
        SCOPED_TRACE(count);
        std::shared_ptr<Storage> root;
        ASSERT_EQ(Storage::Create(Path(), &root), S_OK);
        for (int i = 0; i < count; ++i) {
            // Yields "a0", "hh1", "ooo2" and so on. The differing lengths matter because the
            // container compares length first: "l9" must come before "hh1", although plain string
            // order would reverse them.
            const std::string name = std::string(size_t(1 + i % 3), char('a' + (i * 7) % 26)) + std::to_string(i);
            WriteStream(*root, std::u16string(name.begin(), name.end()), {});
        }
        const auto file = root->SaveToMemory();
        // The header fills the first 512 bytes, so sector n begins at 512 * (1 + n). Offset 48 of
        // the header holds the directory's first sector.
        const std::vector<BYTE> dir(file.begin() + 512 * (1 + long(Get32(file, 48))), file.end());
        std::vector<std::u16string> names;
        // Entry 0 is the root storage, and its child field at offset 76 leads to the top of the
        // sibling tree. The root storage isn't a node of that tree, hence no red parent.
        BlackHeight(dir, Get32(dir, 76), names, false);
        ASSERT_EQ(names.size(), size_t(count));
        for (size_t i = 1; i < names.size(); ++i) {
            const auto& a = names[i - 1];
            const auto& b = names[i];
            EXPECT_TRUE(a.size() < b.size() || (a.size() == b.size() && a < b));
        }
    }
}

TEST_F(CompoundFileTest, NamesAreMatchedWithoutCaseAndChecked)
{
    std::shared_ptr<Storage> root;
    ASSERT_EQ(Storage::Create(Path(), &root), S_OK);
    WriteStream(*root, u"Contents", Pattern(10, 1));
    EXPECT_EQ(ReadStream(*root, u"CONTENTS"), Pattern(10, 1));
    WriteStream(*root, u"contents", Pattern(20, 2)); // replaces, does not add
    std::vector<Ole::ElementStat> elements;
    root->EnumElements(&elements);
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0].size, 20u);
    std::shared_ptr<Stream> stream;
    // The last name has 32 characters. A name field of 64 bytes holds 31 and a terminator, which
    // is why the 31-character name below is accepted.
    for (const std::u16string name : {u"", u"a/b", u"a\\b", u"a:b", u"a!b", u"12345678901234567890123456789012"})
        EXPECT_EQ(root->CreateStream(name, &stream), Ole::ErrorInvalidName);
    EXPECT_EQ(root->CreateStream(u"1234567890123456789012345678901", &stream), S_OK);
}

TEST_F(CompoundFileTest, ElementsCanBeRenamedAndDestroyed)
{
    WriteSampleFile(Path());
    std::shared_ptr<Storage> root;
    ASSERT_EQ(Storage::Open(Path(), Ole::OpenMode::ReadWrite, &root), S_OK);
    std::shared_ptr<Stream> open;
    // Held open across the destruction to check that a stream whose element is gone reports an
    // error on writing.
    ASSERT_EQ(root->OpenStream(u"Large", &open), S_OK);
    EXPECT_EQ(root->DestroyElement(u"Large"), S_OK);
    EXPECT_EQ(root->DestroyElement(u"Large"), Ole::ErrorFileNotFound);
    EXPECT_EQ(open->Write("x", 1, nullptr), Ole::ErrorReverted);
    // Renaming onto an existing name is refused and must leave both streams as they were; the
    // comparison at the end would show a lost "One".
    EXPECT_EQ(root->RenameElement(u"Small", u"One"), Ole::ErrorFileAlreadyExists);
    EXPECT_EQ(root->RenameElement(u"Small", u"Renamed"), S_OK);
    ASSERT_EQ(root->Commit(), S_OK);

    ASSERT_EQ(Storage::Open(Path(), Ole::OpenMode::Read, &root), S_OK);
    std::map<std::string, std::vector<BYTE>> tree;
    Collect(*root, "", tree);
    auto expected = SampleTree();
    expected.erase("Large");
    expected["Renamed"] = expected["Small"];
    expected.erase("Small");
    EXPECT_EQ(tree, expected);
}

TEST_F(CompoundFileTest, StreamsSeekResizeAndOverwrite)
{
    std::shared_ptr<Storage> root;
    ASSERT_EQ(Storage::Create(Path(), &root), S_OK);
    std::shared_ptr<Stream> stream;
    ASSERT_EQ(root->CreateStream(u"S", &stream), S_OK);
    ASSERT_EQ(stream->Write("abcdef", 6, nullptr), S_OK);
    // The contents go from "abcdef" to "abXYef" by writing at 6 - 4 = 2, then to "abXYe" by
    // SetSize(5). Seeking to 8 is allowed although the stream ends at 5, and writing there makes
    // bytes 5 to 7 zero and the size 9.
    ULONGLONG position = 0;
    ASSERT_EQ(stream->Seek(-4, Ole::SeekEnd, &position), S_OK);
    EXPECT_EQ(position, 2u);
    ASSERT_EQ(stream->Write("XY", 2, nullptr), S_OK);
    EXPECT_EQ(stream->Seek(-100, Ole::SeekCurrent, nullptr), Ole::ErrorInvalidFunction);
    ASSERT_EQ(stream->SetSize(5), S_OK);
    ASSERT_EQ(stream->Seek(8, Ole::SeekSet, nullptr), S_OK);
    ASSERT_EQ(stream->Write("!", 1, nullptr), S_OK); // writing past the end fills with zeros
    const std::vector<BYTE> expected = {'a', 'b', 'X', 'Y', 'e', 0, 0, 0, '!'};
    EXPECT_EQ(ReadStream(*root, u"S"), expected);
    char buffer[4];
    // Starts at a value Read can't return here, so the check proves that the count is set at the
    // end of the stream, where reading succeeds with 0 bytes.
    ULONG read = 99;
    ASSERT_EQ(stream->Seek(0, Ole::SeekEnd, nullptr), S_OK);
    EXPECT_EQ(stream->Read(buffer, 4, &read), S_OK);
    EXPECT_EQ(read, 0u);
}

TEST_F(CompoundFileTest, ReadOnlyFilesRefuseChanges)
{
    WriteSampleFile(Path());
    std::shared_ptr<Storage> root;
    ASSERT_EQ(Storage::Open(Path(), Ole::OpenMode::Read, &root), S_OK);
    std::shared_ptr<Stream> stream;
    std::shared_ptr<Storage> storage;
    EXPECT_EQ(root->CreateStream(u"New", &stream), Ole::ErrorAccessDenied);
    EXPECT_EQ(root->CreateStorage(u"New", &storage), Ole::ErrorAccessDenied);
    EXPECT_EQ(root->DestroyElement(u"One"), Ole::ErrorAccessDenied);
    ASSERT_EQ(root->OpenStream(u"One", &stream), S_OK);
    EXPECT_EQ(stream->Write("x", 1, nullptr), Ole::ErrorAccessDenied);
    EXPECT_EQ(root->Commit(), Ole::ErrorAccessDenied);
    EXPECT_EQ(Storage::Open(Path("missing.lmv"), Ole::OpenMode::Read, &root), Ole::ErrorFileNotFound);
}

// Reports failure as rename does and touches no file, so the save gets as far as its last step and
// stops there.
int FailingRename(const char*, const char*) { return -1; }

TEST_F(CompoundFileTest, FailedSaveKeepsTheOldFile)
{
    WriteSampleFile(Path());
    const auto before = ReadBytes(Path());
    std::shared_ptr<Storage> root;
    ASSERT_EQ(Storage::Open(Path(), Ole::OpenMode::ReadWrite, &root), S_OK);
    WriteStream(*root, u"Added", Pattern(5000, 9));

    AtomicFile::SetRenameFunctionForTesting(&FailingRename);
    const HRESULT result = root->Commit();
    // Put back before any check, so a failed assertion can't leave later saves with the failing
    // function.
    AtomicFile::SetRenameFunctionForTesting(nullptr);
    EXPECT_TRUE(FAILED(result));
    EXPECT_EQ(ReadBytes(Path()), before);
    // Counts the folder's entries: the old file should be the only one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "temporary file left";

    ASSERT_EQ(root->Commit(), S_OK); // the same storage saves once the rename works
    std::shared_ptr<Storage> back;
    ASSERT_EQ(Storage::Open(Path(), Ole::OpenMode::Read, &back), S_OK);
    EXPECT_EQ(ReadStream(*back, u"Added"), Pattern(5000, 9));
}

TEST_F(CompoundFileTest, SaveIntoMissingFolderFails)
{
    std::shared_ptr<Storage> root;
    // Create succeeds even though the folder doesn't exist; the error appears at Commit.
    ASSERT_EQ(Storage::Create(Path("no/such/folder.lmv"), &root), S_OK);
    EXPECT_TRUE(FAILED(root->Commit()));
}

// One damaged variant of the sample file; the sample's first large stream ("Cutoff", 8 sectors)
// begins at sector 0, so the FAT's first entries belong to it.
struct Damage {
    const char* name;
    // Changes the bytes in place. It must change something, or DamagedFilesAreRefused stops at its
    // check for that.
    std::function<void(std::vector<BYTE>&)> apply;
};

// Header offset 76 holds the first FAT sector's number and offset 48 the directory's first sector.
// Both helpers read these fields from the bytes passed in, so a damage that overwrites one of them
// must compute its offsets first.
size_t FatOffset(const std::vector<BYTE>& file) { return 512 * (1 + size_t(Get32(file, 76))); }
size_t DirectoryOffset(const std::vector<BYTE>& file) { return 512 * (1 + size_t(Get32(file, 48))); }

// Each entry breaks one rule. FAT entries are four bytes, and entry n names the sector after n:
// setting entry 3 to 1 gives 0, 1, 2, 3, 1 and so on without end, while ending the chain at entry
// 2 leaves 3 sectors, 1536 bytes, for a stream of 4096. Within a directory entry, offset 66 is the
// type, 76 the child and 120 the size; the root's size is that of the mini stream.
const std::vector<Damage> Damages = {
    {"empty file", [](auto& f) { f.clear(); }},
    {"header only, cut short", [](auto& f) { f.resize(300); }},
    {"wrong signature", [](auto& f) { f[0] = 0; }},
    {"wrong byte order", [](auto& f) { f[28] = 0; }},
    {"unknown sector size", [](auto& f) { f[30] = 10; }},
    {"FAT loop", [](auto& f) { Put32(f, FatOffset(f) + 4 * 3, 1); }},
    {"FAT chain points outside the file", [](auto& f) { Put32(f, FatOffset(f), 0x00FFFFFF); }},
    {"FAT chain ends early", [](auto& f) { Put32(f, FatOffset(f) + 4 * 2, 0xFFFFFFFE); }},
    {"FAT sector outside the file", [](auto& f) { Put32(f, 76, 0x7FFFFFF0); }},
    {"FAT sector count beyond the file", [](auto& f) { Put32(f, 44, 0x10000000); }},
    {"directory outside the file", [](auto& f) { Put32(f, 48, 0x01000000); }},
    {"root is not a root", [](auto& f) { f[DirectoryOffset(f) + 66] = 1; }},
    {"root child is the root", [](auto& f) { Put32(f, DirectoryOffset(f) + 76, 0); }},
    {"sibling outside the directory", [](auto& f) { Put32(f, DirectoryOffset(f) + 76, 5000); }},
    {"stream larger than the file", [](auto& f) {
         // Type 2 is a stream. Sizes from 4096 up pick the streams with their own FAT chain, since
         // the smaller ones live in the mini stream.
         for (size_t e = 1; e < 16; ++e)
             if (f[DirectoryOffset(f) + e * 128 + 66] == 2 && Get32(f, DirectoryOffset(f) + e * 128 + 120) >= 4096)
                 Put32(f, DirectoryOffset(f) + e * 128 + 120, 0x7FFFFFFF);
     }},
    {"mini stream larger than the file", [](auto& f) { Put32(f, DirectoryOffset(f) + 120, 0x70000000); }},
    {"mini FAT loop", [](auto& f) {
         // "Small" takes mini sectors 1 to 16; its second one points back to its first.
         Put32(f, 512 * (1 + size_t(Get32(f, 60))) + 4 * 2, 1);
     }},
};

TEST_F(CompoundFileTest, DamagedFilesAreRefused)
{
    WriteSampleFile(Path());
    const auto good = ReadBytes(Path());
    for (const auto& damage : Damages) {
        SCOPED_TRACE(damage.name);
        auto bytes = good;
        damage.apply(bytes);
        // Without this, a damage that changed nothing would look like a reader that accepts bad
        // files.
        ASSERT_NE(bytes, good);
        WriteBytes(Path("damaged.lmv"), bytes);
        std::shared_ptr<Storage> root;
        const HRESULT result = Storage::Open(Path("damaged.lmv"), Ole::OpenMode::Read, &root);
        // Either error will do, because the damage may be noticed in the header or later in the
        // structure.
        EXPECT_TRUE(result == Ole::ErrorInvalidHeader || result == Ole::ErrorFileCorrupt) << std::hex << result;
    }
}

TEST_F(CompoundFileTest, SiblingCycleIsRefused)
{
    std::shared_ptr<Storage> root;
    ASSERT_EQ(Storage::Create(Path(), &root), S_OK);
    WriteStream(*root, u"A", {});
    WriteStream(*root, u"B", {});
    auto file = root->SaveToMemory();
    const size_t dir = DirectoryOffset(file);
    const DWORD top = Get32(file, dir + 76);
    // The root is entry 0 and the two streams are entries 1 and 2, so whichever isn't on top is
    // the other one.
    const DWORD other = top == 1 ? 2 : 1;
    // Makes the top's left sibling the other entry, whose right sibling then leads back to the
    // top. Both ids are in range, so a range check alone would not notice the cycle.
    Put32(file, dir + top * 128 + 68, other);
    Put32(file, dir + other * 128 + 72, top);
    EXPECT_EQ(Storage::OpenMemory(file.data(), file.size(), &root), Ole::ErrorFileCorrupt);
}

TEST_F(CompoundFileTest, ClassAndStateBitsSurvive)
{
    std::shared_ptr<Storage> root;
    ASSERT_EQ(Storage::Create(Path(), &root), S_OK);
    std::shared_ptr<Storage> child;
    ASSERT_EQ(root->CreateStorage(u"Child", &child), S_OK);
    Ole::Clsid clsid{};
    for (size_t i = 0; i < clsid.size(); ++i)
        clsid[i] = BYTE(i * 11);
    ASSERT_EQ(child->SetClass(clsid), S_OK);
    // The second argument is a mask: only bits set in it change. From 0, 0x0F under mask 0x0B
    // gives 0x0B, with bit 2 left clear.
    ASSERT_EQ(child->SetStateBits(0x0F, 0x0B), S_OK);
    ASSERT_EQ(root->Commit(), S_OK);
    ASSERT_EQ(Storage::Open(Path(), Ole::OpenMode::Read, &root), S_OK);
    // Opened in another case, yet Stat below must give the name as it was created.
    ASSERT_EQ(root->OpenStorage(u"child", &child), S_OK);
    Ole::ElementStat stat;
    ASSERT_EQ(child->Stat(&stat), S_OK);
    EXPECT_EQ(stat.clsid, clsid);
    EXPECT_EQ(stat.stateBits, 0x0Bu);
    EXPECT_EQ(stat.name, u"Child");
    EXPECT_NE(stat.modified, 0u);
}

} // namespace
