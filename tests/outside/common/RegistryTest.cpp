/*
 * Exercises the registry layer through real hive files in a temporary folder. The fixture points
 * the process-wide hives at that folder and starts the shared OCAppRegistry, so what a test stores
 * through the user root passes through the same calls the program uses. A restart reloads the
 * hives from disk, which tells a value that reached the files from one that was only in memory.
 * Other tests open keys with the plain registry functions, to plant unusual data or to hand a key
 * to a wrapper or a key tree. The tree node test needs no hive and checks ownership by counting
 * live data objects.
 */
#include "outside/common/AppRegistry.h"
#include "outside/common/Registry.h"
#include "outside/common/RegistryKeyTree.h"
#include "outside/common/ResetUserRegistry.h"

#include "platform/archive/File.h"
#include "platform/registry/Registry.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Every test starts from empty per-user hives of its own and a small per-machine hive.
class AppRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Just the machine hive gets a file. The two per-user paths are named below but not
        // written, so the user side starts without any key.
        m_folder.Write("machine.reg", "LumivaultRegistry 1\n"
                                      "[Software\\Orvel\\Lumivault\\6.0\\install]\n"
                                      "\"Target\"=sz:\"/opt/lumivault\"\n");
        m_files = {m_folder / "Orvel/user.reg", m_folder / "Orvel/classes.reg", m_folder / "machine.reg", {}};
        Restart();
    }
    // The hives are shared by the whole process. They go back to the defaults here, before
    // m_folder is destroyed, so later code does not keep working on this test's files.
    void TearDown() override { Registry::Reload(Registry::DefaultHiveFiles()); }

    // Drops the trees in memory and starts as the program does.
    void Restart()
    {
        // Reload has to come before InitInstance, so that the roots are set up over the fresh
        // hives. Values not flushed before this point are not carried over. A failed ASSERT
        // returns from Restart alone; the calling test would run on.
        Registry::Reload(m_files);
        ASSERT_TRUE(OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common",
                                                            u"Lumivault", u"6.0", u"Misc"));
    }

    // Looks the root up on every call, so a call after Restart gets what InitInstance has just set
    // up. The result is dereferenced unchecked, which is fine for the two named roots; GetRegistry
    // gives null for an index such as 1.
    static OCRegistry& User() { return *OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::UserRoot); }
    static OCRegistry& Machine() { return *OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::MachineRoot); }

    // Goes round OCRegistry so that a test can pair a type with bytes that do not fit it. The path
    // starts at HKEY_CURRENT_USER and must spell out the product key, which User().Set adds by
    // itself.
    static void SetRaw(LPCTSTR path, LPCTSTR name, DWORD type, const std::vector<BYTE>& data)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyW(HKEY_CURRENT_USER, path, &key), ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size())), ERROR_SUCCESS);
        RegCloseKey(key);
    }

    TestSupport::TestFolder m_folder;
    Registry::HiveFiles m_files;
};

// Reads from the start whatever the current position, and leaves the position at the end. A test
// that cares about the position must check it before calling this.
std::vector<BYTE> FileBytes(CSharedFile& file)
{
    std::vector<BYTE> bytes(static_cast<std::size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// The caller's variables, each holding a value no read below would give.
struct Outputs {
    int number = 7;
    long wide = 8;
    unsigned long unsignedWide = 9;
    DWORD dword = 10;
    CString text = u"keep";
    std::vector<BYTE> block{0xEE};
    CSharedFile file;

    // Gives the file one byte, so that a read which wrongly empties or replaces it shows up.
    Outputs() { file.Write("x", 1); }

    // Reads every kind into this; the number of reads that succeeded.
    int ReadAll(const OCRegistry& registry, LPCTSTR subkey, LPCTSTR name)
    {
        // Starts as null so that the delete[] below does nothing when the raw block read fails.
        // When that read succeeds, the buffer belongs to the caller.
        BYTE* data = nullptr;
        UINT size = 0;
        // Adding the results counts successes because a successful Get yields 1. The order in
        // which the operands run is not fixed, but it does not matter: each call writes to
        // variables of its own.
        const int read = registry.Get(subkey, name, number) + registry.Get(subkey, name, wide)
                         + registry.Get(subkey, name, unsignedWide) + registry.Get(subkey, name, dword)
                         + registry.Get(subkey, name, text) + registry.Get(subkey, name, block)
                         + registry.Get(subkey, name, &data, &size) + registry.Get(subkey, name, file);
        delete[] data;
        return read;
    }

    void ExpectUntouched()
    {
        EXPECT_EQ(number, 7);
        EXPECT_EQ(wide, 8);
        EXPECT_EQ(unsignedWide, 9u);
        EXPECT_EQ(dword, 10u);
        EXPECT_EQ(text, CString(u"keep"));
        EXPECT_EQ(block, std::vector<BYTE>{0xEE});
        EXPECT_EQ(FileBytes(file), std::vector<BYTE>{'x'});
    }
};

TEST_F(AppRegistryTest, MissingValuesReadAsNothingAndLeaveTheCallersVariables)
{
    // Makes the Preferences key exist, so the first and third cases below miss the value and not
    // the key. The second case asks for an existing value name under a key that does not exist,
    // and the third asks for a default value that was never set.
    ASSERT_TRUE(User().Set(u"Preferences", u"Present", 1));
    for (auto [subkey, name] : {std::pair{u"Preferences", u"Absent"}, std::pair{u"No Such Key", u"Present"},
                                std::pair{u"Preferences", u""}}) {
        Outputs outputs;
        EXPECT_EQ(outputs.ReadAll(User(), subkey, name), 0);
        outputs.ExpectUntouched();
    }
}

TEST_F(AppRegistryTest, ValuesOfAnotherTypeReadAsMissing)
{
    // The right type is not enough: a REG_DWORD of two bytes must fail every read, the DWORD one
    // included.
    SetRaw(u"Software\\Orvel\\Lumivault\\6.0\\Typed", u"Short", REG_DWORD, {1, 2});
    SetRaw(u"Software\\Orvel\\Lumivault\\6.0\\Typed", u"Big", REG_QWORD, {1, 0, 0, 0, 0, 0, 0, 0});
    SetRaw(u"Software\\Orvel\\Lumivault\\6.0\\Typed", u"List", REG_MULTI_SZ, {'a', 0, 0, 0, 0, 0});
    ASSERT_TRUE(User().Set(u"Typed", u"Text", u"12"));
    ASSERT_TRUE(User().Set(u"Typed", u"Number", 12));
    // These six bytes are also the UTF-16 text "12" with its terminator. A text read that looked
    // at the bytes and not at the stored type would succeed here and raise the count from 3 to 4.
    ASSERT_TRUE(User().Set(u"Typed", u"Block", std::vector<BYTE>{'1', 0, '2', 0, 0, 0}));

    struct Case {
        LPCTSTR name;
        int reads; // the kinds that may read it
    };
    // A string is read by the CString overload alone, which gives 1. A number is read by int,
    // long, unsigned long and DWORD, which gives 4. A binary value is read by the vector, raw
    // buffer and file overloads, which gives 3.
    for (const Case& each : {Case{u"Short", 0}, Case{u"Big", 0}, Case{u"List", 0}, Case{u"Text", 1},
                             Case{u"Number", 4}, Case{u"Block", 3}}) {
        SCOPED_TRACE(CString(each.name).ToUtf8());
        Outputs outputs;
        EXPECT_EQ(outputs.ReadAll(User(), u"Typed", each.name), each.reads);
    }
    // The count does not tell which read succeeded. Here number stays 7 while text becomes "12",
    // so digits in a string are not converted.
    Outputs outputs;
    outputs.ReadAll(User(), u"Typed", u"Text");
    EXPECT_EQ(outputs.number, 7);
    EXPECT_EQ(outputs.text, CString(u"12"));
}

TEST_F(AppRegistryTest, SetThenGetGivesEveryKindBackAfterARestart)
{
    const std::vector<BYTE> placement{44, 0, 0, 0, 0, 0, 3, 0, 0xFF, 0};
    CSharedFile archive;
    archive.Write("\x01\x00\x02\x00", 4);
    // Leaves the position in the middle. Set must still store all four bytes and put the position
    // back to 2, which is checked before the restart.
    archive.Seek(2, CFile::begin);

    OCRegistry& user = User();
    ASSERT_TRUE(user.Set(u"Preferences", u"Int", -5));
    ASSERT_TRUE(user.Set(u"Preferences", u"Long", -7L));
    // Has the top bit of 32 set. Where long has 64 bits, a sign-extending read would return
    // 0xFFFFFFFFFFFFFFFF, just as a zero-extending one would turn the -7 above into 4294967289.
    ASSERT_TRUE(user.Set(u"Preferences", u"Unsigned long", 0xFFFFFFFFul));
    ASSERT_TRUE(user.Set(u"Preferences", u"Colour", DWORD{0x80FF00u}));
    // The accent, the backslash and a character that takes two UTF-16 units must all survive the
    // trip through the hive file.
    ASSERT_TRUE(user.Set(u"Preferences", u"Text", CString(u"caf\u00e9 \\ \U0001F600")));
    ASSERT_TRUE(user.Set(u"Preferences", u"Empty", u""));
    // A null subkey means the product key itself. The value is read back with an empty subkey,
    // which must mean the same; the default value further down is likewise written with an empty
    // name and read with a null one.
    ASSERT_TRUE(user.Set(nullptr, u"MainFrame", placement.data(), static_cast<UINT>(placement.size())));
    ASSERT_TRUE(user.Set(u"Settings", u"Vector", std::vector<BYTE>{0, 0, 0}));
    ASSERT_TRUE(user.Set(u"Settings", u"Object", archive));
    ASSERT_TRUE(user.Set(u"Settings", u"", u"default"));
    EXPECT_EQ(archive.GetPosition(), 2u);
    // Restart drops the trees in memory, so the values have to reach the files first.
    ASSERT_TRUE(Registry::Flush());
    Restart();

    OCRegistry& again = User();
    int number = 0;
    long wide = 0;
    unsigned long unsignedWide = 0;
    DWORD colour = 0;
    // The variable for the empty string starts as "x", so the read has to clear it and not merely
    // report success.
    CString text, empty = u"x", defaultText;
    std::vector<BYTE> vector;
    BYTE* block = nullptr;
    UINT size = 0;
    CSharedFile file;
    ASSERT_TRUE(again.Get(u"Preferences", u"Int", number));
    ASSERT_TRUE(again.Get(u"Preferences", u"Long", wide));
    ASSERT_TRUE(again.Get(u"Preferences", u"Unsigned long", unsignedWide));
    // Key and value names are matched without regard to case.
    ASSERT_TRUE(again.Get(u"preferences", u"COLOUR", colour));
    ASSERT_TRUE(again.Get(u"Preferences", u"Text", text));
    ASSERT_TRUE(again.Get(u"Preferences", u"Empty", empty));
    // This overload allocates the buffer. The caller releases it with delete[], here after its
    // bytes are copied for the comparison.
    ASSERT_TRUE(again.Get(u"", u"MainFrame", &block, &size));
    ASSERT_TRUE(again.Get(u"Settings", u"Vector", vector));
    ASSERT_TRUE(again.Get(u"Settings", u"Object", file));
    ASSERT_TRUE(again.Get(u"Settings", nullptr, defaultText));
    EXPECT_EQ(number, -5);
    EXPECT_EQ(wide, -7L);
    EXPECT_EQ(unsignedWide, 0xFFFFFFFFul);
    EXPECT_EQ(colour, 0x80FF00u);
    EXPECT_EQ(text, CString(u"caf\u00e9 \\ \U0001F600"));
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(std::vector<BYTE>(block, block + size), placement);
    delete[] block;
    EXPECT_EQ(vector, (std::vector<BYTE>{0, 0, 0}));
    // Get hands the file over positioned at its start. This has to be checked before FileBytes,
    // which moves the position.
    EXPECT_EQ(file.GetPosition(), 0u);
    EXPECT_EQ(FileBytes(file), (std::vector<BYTE>{1, 0, 2, 0}));
    EXPECT_EQ(defaultText, CString(u"default"));
}

TEST_F(AppRegistryTest, MachineRootIsReadOnly)
{
    EXPECT_EQ(OCAppRegistry::Instance()->GetRegistryName(OCAppRegistry::MachineRoot),
              CString(u"Software\\Orvel\\Lumivault\\6.0"));
    EXPECT_EQ(OCAppRegistry::Instance()->GetRegistry(1), nullptr);
    CString target;
    ASSERT_TRUE(Machine().Get(u"install", u"Target", target));
    EXPECT_EQ(target, CString(u"/opt/lumivault"));
    // Both an existing value and a new key are refused. Reading the target again shows that the
    // refused write changed nothing in memory either.
    EXPECT_FALSE(Machine().Set(u"install", u"Target", u"/elsewhere"));
    EXPECT_FALSE(Machine().Set(u"New", u"Value", 1));
    ASSERT_TRUE(Machine().Get(u"install", u"Target", target));
    EXPECT_EQ(target, CString(u"/opt/lumivault"));
}

TEST_F(AppRegistryTest, WrapperOverAnOpenedKeyReadsBelowItsSubkeyPath)
{
    ASSERT_TRUE(User().Set(u"Default Events\\Christmas", u"Locale", 3));
    HKEY product = nullptr;
    ASSERT_EQ(RegOpenKeyW(HKEY_CURRENT_USER, u"Software\\Orvel\\Lumivault", &product), ERROR_SUCCESS);
    {
        // The opened key, this subkey path and the "Christmas" given to Get join up to the key
        // that User() wrote to above. The block ends the wrapper's life before the key it was
        // built on is closed.
        OCRegistry events(product, u"6.0\\Default Events", nullptr, nullptr);
        int locale = 0;
        ASSERT_TRUE(events.Get(u"Christmas", u"Locale", locale));
        EXPECT_EQ(locale, 3);
    }
    RegCloseKey(product);
}

TEST_F(AppRegistryTest, ListsKeyAndValueNames)
{
    for (LPCTSTR name : {u"beta", u"Alpha", u"gamma"})
        ASSERT_TRUE(User().Set(CString(u"WebSites\\") + name, u"URL", u"https://example.org/"));
    for (LPCTSTR name : {u"Letter", u"A4", u"photo"})
        ASSERT_TRUE(User().Set(u"Fixed Size Prints", name, u"1,2"));

    CStringArray names;
    // A leftover entry shows that the list is replaced and not appended to: three names are
    // expected, not four.
    names.Add(u"stale");
    ASSERT_TRUE(User().GetKeyList(u"WebSites", names, OCRegistry::SortNone));
    ASSERT_EQ(names.GetSize(), 3);
    // Without sorting, keys come back in name order although "beta" was created first, while
    // values come back in the order they were set, so "Letter" precedes "A4".
    EXPECT_EQ(names[0], CString(u"Alpha"));
    EXPECT_EQ(names[2], CString(u"gamma"));
    ASSERT_TRUE(User().GetValueNameList(u"Fixed Size Prints", names, OCRegistry::SortNone));
    ASSERT_EQ(names.GetSize(), 3);
    EXPECT_EQ(names[0], CString(u"Letter"));
    ASSERT_TRUE(User().GetValueNameList(u"Fixed Size Prints", names, OCRegistry::SortAscending));
    EXPECT_EQ(names[0], CString(u"A4"));
    EXPECT_EQ(names[1], CString(u"Letter"));
    ASSERT_TRUE(User().GetValueNameList(u"Fixed Size Prints", names, OCRegistry::SortDescending));
    EXPECT_EQ(names[0], CString(u"photo"));
    // A missing key also empties the list, so names from an earlier call cannot be taken for its
    // content.
    EXPECT_FALSE(User().GetKeyList(u"Missing", names));
    EXPECT_EQ(names.GetSize(), 0);
}

TEST_F(AppRegistryTest, KeyTreeHoldsEverySubkeyInRegistryOrder)
{
    // Writing to a deep path creates the keys above it, so Tags and People exist without a value
    // of their own. "animals" must come before "People": the order ignores case, whereas plain
    // character codes would put the capital P first.
    for (LPCTSTR path : {u"Tags\\People\\Family", u"Tags\\People\\Friends", u"Tags\\Places", u"Tags\\animals"})
        ASSERT_TRUE(User().Set(path, u"Sort", 1));
    HKEY tags = nullptr;
    ASSERT_EQ(RegOpenKeyW(HKEY_CURRENT_USER, u"Software\\Orvel\\Lumivault\\6.0\\Tags", &tags), ERROR_SUCCESS);
    OCRegistryKeyTree tree(tags);
    // Closed before the tree is looked at, so the checks below cannot depend on the caller's
    // handle staying open.
    RegCloseKey(tags);

    EXPECT_TRUE(tree.GetName().IsEmpty());
    ASSERT_EQ(tree.GetChildCount(), 3);
    EXPECT_EQ(tree.GetChild(0)->GetName(), CString(u"animals"));
    EXPECT_EQ(tree.GetChild(2)->GetName(), CString(u"Places"));
    OCRegistryKeyTree* people = tree.GetChild(1);
    ASSERT_EQ(people->GetChildCount(), 2);
    EXPECT_EQ(people->GetChild(1)->GetName(), CString(u"Friends"));
    EXPECT_EQ(people->GetChild(1)->GetParent(), people);
    EXPECT_EQ(people->GetParent(), &tree);
    EXPECT_EQ(people->GetChild(1)->GetChildCount(), 0);
    // An index past either end gives null.
    EXPECT_EQ(tree.GetChild(3), nullptr);
    EXPECT_EQ(tree.GetChild(-1), nullptr);
}

// A node that counts how many nodes and data items are alive.
struct Counted {
    explicit Counted(int& alive) : m_alive(alive) { ++m_alive; }
    ~Counted() { --m_alive; }
    int& m_alive;
};

class CountedNode : public OCTreeNode<Counted> {
public:
    // The node takes ownership of the data, so destroying the node must bring the counter down
    // again.
    explicit CountedNode(int& alive) { SetData(new Counted(alive)); }
    void Populate() override {}
};

TEST(TreeNodeTest, OwnsItsChildrenAndData)
{
    int alive = 0;
    {
        CountedNode root(alive);
        auto* child = new CountedNode(alive);
        root.AddChild(child);
        child->AddChild(new CountedNode(alive));
        EXPECT_EQ(alive, 3);
        // The new object raises the count to 4 and releasing the replaced one brings it back to 3.
        // A leaked old object would leave 4.
        child->SetData(new Counted(alive));
        EXPECT_EQ(alive, 3);
        int order = 0;
        root.AddChild(new CountedNode(order));
        // Orders child before everything else. The second condition keeps child from being less
        // than itself, which a sort predicate must never claim.
        root.SortChildren([&](auto* a, auto* b) { return a == child && b != child; });
        EXPECT_EQ(root.GetChild(0), child);
        EXPECT_EQ(root.GetChild(1)->GetParent(), &root);
    }
    // Only root was destroyed by name, at the end of the block. A count of 0 means that it took
    // its child, its grandchild and their data along.
    EXPECT_EQ(alive, 0);
}

TEST_F(AppRegistryTest, ResetHooksLeaveTheSettings)
{
    ASSERT_TRUE(User().Set(u"Preferences", u"Kept", 5));
    // Both calls report FALSE, and the stored value must still be readable afterwards.
    EXPECT_FALSE(OCResetUserRegistry(FALSE, nullptr));
    EXPECT_FALSE(OCResetOldUserRegistry(FALSE, nullptr));
    int kept = 0;
    EXPECT_TRUE(User().Get(u"Preferences", u"Kept", kept));
    EXPECT_EQ(kept, 5);
}

} // namespace
