/*
 * Exercises the Win32-style registry calls against hive files in a temporary folder. Calls change
 * trees held in memory; a flush, or closing a changed key opened straight from a root, writes them
 * to text files, and Restart discards memory and reads those files again. Most checks compare what
 * a caller sees before and after such a restart. The machine hive is read-only and made of two
 * files laid over each other, and damaged or unreadable files have tests of their own. The trees
 * are shared by the process, so the fixture loads its own files before a test and the default ones
 * after it.
 */
#include "platform/registry/HiveFile.h"
#include "platform/registry/Registry.h"
#include "platform/registry/WinReg.h"

#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace {

using Bytes = std::vector<BYTE>;

// Low byte first, as in the registry's little-endian strings: U+00E9 becomes E9 00. Units are
// copied without any check, so a lone surrogate passes through.
Bytes Utf16Bytes(std::u16string_view text)
{
    Bytes bytes;
    for (char16_t unit : text) {
        bytes.push_back(static_cast<BYTE>(unit & 0xFF));
        bytes.push_back(static_cast<BYTE>(unit >> 8));
    }
    return bytes;
}

// A string value as Win32 stores it: UTF-16 with its terminating zero.
Bytes StringBytes(std::u16string_view text)
{
    return Utf16Bytes(std::u16string(text) + u'\0');
}

// Reads in binary so that line ends and zero bytes stay as they are. A missing file gives an empty
// string.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test gets hive files of its own; Restart drops the trees in memory and reads the files again.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // In order: user, classes, machine and machine override. None of the files exists yet, and
        // the empty last path means there is no override.
        m_files = {m_folder / "config/Orvel/user.reg", m_folder / "config/Orvel/classes.reg",
                   m_folder / "machine.reg", {}};
        Restart();
    }
    // The trees must stop referring to files in the folder that is about to go away.
    void TearDown() override { Registry::Reload(Registry::DefaultHiveFiles()); }

    // Closes all open handles and loses whatever wasn't saved, like the end of a process.
    void Restart() { Registry::Reload(m_files); }

    // The caller closes the returned handle. EXPECT is used because ASSERT can't return from a
    // function with a result; after a failure the handle may be null.
    HKEY Create(HKEY root, LPCWSTR path)
    {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
        return key;
    }

    LONG Open(HKEY root, LPCWSTR path, HKEY& key, REGSAM access = KEY_READ)
    {
        return RegOpenKeyExW(root, path, 0, access, &key);
    }

    // A failing ASSERT leaves this helper alone; the calling test runs on, though it is marked as
    // failed.
    static void Set(HKEY key, LPCWSTR name, DWORD type, const Bytes& data)
    {
        ASSERT_EQ(RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size())), ERROR_SUCCESS);
    }

    // Asks for the size first, then fetches the data into a buffer of exactly that size. The
    // result is cut to the size the second call reports. On an error from the first call data is
    // left unchanged, so callers must look at the return value.
    static LONG Query(HKEY key, LPCWSTR name, DWORD& type, Bytes& data)
    {
        DWORD size = 0;
        LONG error = RegQueryValueExW(key, name, nullptr, &type, nullptr, &size);
        if (error != ERROR_SUCCESS)
            return error;
        data.assign(size, 0);
        error = RegQueryValueExW(key, name, nullptr, &type, data.data(), &size);
        data.resize(size);
        return error;
    }

    TestSupport::TestFolder m_folder;
    Registry::HiveFiles m_files;
};

struct TypedValue {
    const char16_t* name;
    DWORD type;
    Bytes data;
};

const std::vector<TypedValue>& EveryKindOfValue()
{
    // Besides ordinary values the table holds ones whose data doesn't fit their type: a string
    // without its zero, a string of one byte, a DWORD of two bytes. They must come back byte for
    // byte, so saving can't normalise them. The lists pass an explicit length because a plain
    // literal would end at its first zero: "one", "two" and the closing zero make 3+1+3+1+1 = 9
    // units. One zero is an empty list, two are a list with one empty string.
    static const std::vector<TypedValue> values = {
        {u"Count", REG_DWORD, {0x2A, 0, 0, 0x80}},
        {u"Big", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 0xFF}},
        {u"Text", REG_SZ, StringBytes(u"quote \" backslash \\ tab\t line\n caf\u00e9 \U0001F600 %[x]")},
        {u"Lone surrogate", REG_SZ, StringBytes(u"a\xD800z")},
        {u"Empty text", REG_SZ, StringBytes(u"")},
        {u"Path", REG_EXPAND_SZ, StringBytes(u"%HOME%\\Pictures")},
        {u"List", REG_MULTI_SZ, Utf16Bytes(std::u16string(u"one\0two\0\0", 9))},
        {u"Empty list", REG_MULTI_SZ, Utf16Bytes(std::u16string(u"\0", 1))},
        {u"List of one empty", REG_MULTI_SZ, Utf16Bytes(std::u16string(u"\0\0", 2))},
        {u"Placement", REG_BINARY, {0, 1, 0, 0, 0xFF, 0, 0x0A, 0x0D}},
        {u"Nothing", REG_BINARY, {}},
        {u"Text without zero", REG_SZ, Utf16Bytes(u"abc")},
        {u"Odd text", REG_SZ, {0x41}},
        {u"Short number", REG_DWORD, {1, 2}},
        {u"", REG_SZ, StringBytes(u"default value")},
        {u"Untyped", REG_NONE, {9}},
        {u"Unknown type", 0x1234, {1, 2, 3}},
        {u"name with \"quotes\" and = sign", REG_DWORD, {1, 0, 0, 0}},
    };
    return values;
}

TEST_F(RegistryTest, EveryKindOfValueSurvivesARestart)
{
    // Brackets and the percent sign have a meaning in the file's own key lines, so this name comes
    // back right only if they are escaped.
    HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Orvel\\Lumivault\\6.0\\Mixed Case [1] 50%");
    for (const auto& value : EveryKindOfValue())
        Set(key, value.name, value.type, value.data);
    ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    Restart();

    // Opening in another case checks that lookup ignores case after loading too; the enumeration
    // below checks that the file kept the original spelling.
    ASSERT_EQ(Open(HKEY_CURRENT_USER, u"software\\ORVEL\\lumivault\\6.0\\mixed case [1] 50%", key), ERROR_SUCCESS);
    for (const auto& value : EveryKindOfValue()) {
        // Narrows each unit to a char for the trace text, which suits the plain ASCII names in the
        // table.
        SCOPED_TRACE(std::string(value.name, value.name + std::char_traits<char16_t>::length(value.name)));
        DWORD type = 0;
        Bytes data;
        ASSERT_EQ(Query(key, value.name, type, data), ERROR_SUCCESS);
        EXPECT_EQ(type, value.type);
        EXPECT_EQ(data, value.data);
    }
    RegCloseKey(key);

    HKEY parent = nullptr;
    ASSERT_EQ(Open(HKEY_CURRENT_USER, u"Software\\Orvel\\Lumivault\\6.0", parent), ERROR_SUCCESS);
    WCHAR name[256];
    ASSERT_EQ(RegEnumKeyW(parent, 0, name, 256), ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(name), u"Mixed Case [1] 50%");
    RegCloseKey(parent);
}

TEST_F(RegistryTest, SavedFileIsPrivateAndReplacedWithoutLeftovers)
{
    HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Orvel");
    Set(key, u"Token", REG_SZ, StringBytes(u"secret"));
    ASSERT_TRUE(Registry::Flush());
    // The second flush has to replace an existing file, which is where a temporary or backup file
    // could be left behind.
    Set(key, u"Token", REG_SZ, StringBytes(u"another"));
    ASSERT_TRUE(Registry::Flush());
    RegCloseKey(key);

    struct stat info {};
    ASSERT_EQ(::stat(m_files.user.c_str(), &info), 0);
    // Owner read and write, nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::size_t files = 0;
    // The classes hive belongs in this same folder, so a count of one also shows that an unchanged
    // branch writes no file.
    for (const auto& entry : std::filesystem::directory_iterator(m_files.user.parent_path())) {
        ++files;
        EXPECT_EQ(entry.path(), m_files.user);
    }
    EXPECT_EQ(files, 1u);
    EXPECT_NE(ReadFile(m_files.user).find("\"Token\"=sz:\"another\""), std::string::npos);
}

TEST_F(RegistryTest, ClosingAChangedTopKeySavesAndUnsavedChangesAreLost)
{
    HKEY top = Create(HKEY_CURRENT_USER, u"Saved");
    HKEY inner = Create(top, u"Inner");
    Set(inner, u"Kept", REG_DWORD, {1, 0, 0, 0});
    RegCloseKey(inner);
    // Closing this key, opened straight from the root, saves the whole change, including the value
    // set through inner. No flush is called.
    RegCloseKey(top);

    HKEY lost = nullptr;
    // This handle has to stay open until the restart, as closing it might save the value that is
    // meant to be lost.
    ASSERT_EQ(RegOpenKeyW(HKEY_CURRENT_USER, u"Saved\\Inner", &lost), ERROR_SUCCESS);
    HKEY below = Create(lost, u"Below");
    Set(below, u"Lost", REG_DWORD, {2, 0, 0, 0});
    RegCloseKey(below); // not a top key: nothing written yet
    Restart();

    HKEY key = nullptr;
    ASSERT_EQ(Open(HKEY_CURRENT_USER, u"Saved\\Inner", key), ERROR_SUCCESS);
    DWORD type = 0;
    Bytes data;
    EXPECT_EQ(Query(key, u"Kept", type, data), ERROR_SUCCESS);
    // The handle variable is merely reused here; its old handle was closed above.
    EXPECT_EQ(Open(key, u"Below", below), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
    EXPECT_EQ(RegCloseKey(lost), ERROR_INVALID_HANDLE); // the restart closed every handle
}

TEST_F(RegistryTest, ClassesRootIsAWritableBranchOfItsOwn)
{
    DWORD disposition = 0;
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, u"Orvel.Lumivault", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    RegCloseKey(key);
    // The other spelling must find the key just made instead of creating a second one.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, u"orvel.lumivault", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(key);
    // No flush was called: closing the key wrote the classes file.
    EXPECT_TRUE(std::filesystem::exists(m_files.classes));
    EXPECT_EQ(Open(HKEY_CURRENT_USER, u"Orvel.Lumivault", key), ERROR_FILE_NOT_FOUND);
}

class MachineHiveTest : public RegistryTest {
protected:
    void SetUp() override
    {
        // The base loads the hives while machine.reg is still missing, so the files written below
        // count only after the Restart at the end.
        RegistryTest::SetUp();
        m_folder.Write("machine.reg", "LumivaultRegistry 1\n"
                                      "# shipped defaults\n"
                                      "[Software\\Orvel\\Lumivault\\6.0\\install]\n"
                                      "\"Target\"=sz:\"/opt/lumivault\"\n"
                                      "\"Cores\"=dword:4\n");
        // Repeats one value with another number and adds a key, but leaves out Target, to show how
        // the two files combine.
        m_files.machineOverride = m_folder.Write("override.reg", "LumivaultRegistry 1\n"
                                                                 "[Software\\Orvel\\Lumivault\\6.0\\install]\n"
                                                                 "\"Cores\"=dword:8\n"
                                                                 "[Software\\Orvel\\Lumivault\\6.0\\Extra]\n");
        Restart();
    }
};

TEST_F(MachineHiveTest, ReadsTheInstalledFileWithTheOverrideLaidOverIt)
{
    HKEY key = nullptr;
    ASSERT_EQ(Open(HKEY_LOCAL_MACHINE, u"Software\\Orvel\\Lumivault\\6.0\\install", key), ERROR_SUCCESS);
    DWORD type = 0;
    Bytes data;
    // Target comes from the installed file although the override has the same key: the files merge
    // value by value, and a key in the override doesn't hide the one below it.
    ASSERT_EQ(Query(key, u"Target", type, data), ERROR_SUCCESS);
    EXPECT_EQ(data, StringBytes(u"/opt/lumivault"));
    ASSERT_EQ(Query(key, u"Cores", type, data), ERROR_SUCCESS);
    // The override's 8 wins over the installed 4.
    EXPECT_EQ(data, (Bytes{8, 0, 0, 0}));
    RegCloseKey(key);
    EXPECT_EQ(Open(HKEY_LOCAL_MACHINE, u"Software\\Orvel\\Lumivault\\6.0\\Extra", key), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(MachineHiveTest, RefusesEveryWrite)
{
    const LPCWSTR install = u"Software\\Orvel\\Lumivault\\6.0\\install";
    HKEY key = nullptr;
    // Asking for write access is already refused at opening, before any write is tried.
    EXPECT_EQ(Open(HKEY_LOCAL_MACHINE, install, key, KEY_ALL_ACCESS), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software\\New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegCreateKeyW(HKEY_LOCAL_MACHINE, u"Software\\New", &key), ERROR_ACCESS_DENIED);

    DWORD disposition = 0;
    // Creating a key that exists amounts to opening it, so this works on a read-only hive when
    // just read access is asked for.
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, install, 0, nullptr, 0, KEY_READ, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    // The key now has a valid handle, so these refusals come from the write calls themselves.
    const Bytes one{1, 0, 0, 0};
    EXPECT_EQ(RegSetValueExW(key, u"Cores", 0, REG_DWORD, one.data(), 4), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValueW(key, u"Cores"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteTreeW(key, nullptr), ERROR_ACCESS_DENIED);
    RegCloseKey(key);

    ASSERT_EQ(RegOpenKeyW(HKEY_LOCAL_MACHINE, u"Software\\Orvel\\Lumivault\\6.0", &key), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyW(key, u"install"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(SHDeleteKeyW(key, u"install"), ERROR_ACCESS_DENIED);
    RegCloseKey(key);
    // The predefined root is refused as well, without any key being opened.
    EXPECT_EQ(RegSetValueExW(HKEY_LOCAL_MACHINE, u"Root", 0, REG_DWORD, one.data(), 4), ERROR_ACCESS_DENIED);

    // A hive that refused its changes has nothing to save, so the flush succeeds. After the
    // restart Cores must still be there.
    EXPECT_TRUE(Registry::Flush());
    Restart();
    DWORD type = 0;
    Bytes data;
    ASSERT_EQ(Open(HKEY_LOCAL_MACHINE, install, key), ERROR_SUCCESS);
    EXPECT_EQ(Query(key, u"Cores", type, data), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(RegistryTest, QueryNegotiatesTheBufferSize)
{
    HKEY key = Create(HKEY_CURRENT_USER, u"Sizes");
    Set(key, u"Name", REG_SZ, StringBytes(u"abc"));

    DWORD type = 0;
    DWORD size = 0;
    ASSERT_EQ(RegQueryValueExW(key, u"Name", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    // Three letters and the zero at two bytes each: 4 x 2 = 8.
    EXPECT_EQ(size, 8u);

    BYTE buffer[16] = {};
    // The size goes in as the room available and comes out as the room needed, also when the call
    // fails. It must be set again before the next call.
    size = 4;
    EXPECT_EQ(RegQueryValueExW(key, u"Name", nullptr, &type, buffer, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 8u);
    size = sizeof buffer;
    ASSERT_EQ(RegQueryValueExW(key, u"Name", nullptr, nullptr, buffer, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(Bytes(buffer, buffer + 8), StringBytes(u"abc"));

    // A buffer without a size can't be filled, as the call wouldn't know its length.
    EXPECT_EQ(RegQueryValueExW(key, u"Name", nullptr, &type, buffer, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegQueryValueExW(key, u"Missing", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    // A null name means the key's default value, which was not set here.
    EXPECT_EQ(RegQueryValueExW(key, nullptr, nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST_F(RegistryTest, EnumeratesKeysInNameOrderAndValuesInCreationOrder)
{
    HKEY key = Create(HKEY_CURRENT_USER, u"List");
    // The fourth name differs from the first in case alone, so it opens that key again and three
    // keys remain. The values below repeat the pattern with "Eta".
    for (LPCWSTR name : {u"beta", u"Alpha", u"gamma", u"BETA"})
        RegCloseKey(Create(key, name));
    for (LPCWSTR name : {u"zeta", u"Eta", u"theta", u"ETA"})
        Set(key, name, REG_DWORD, {1, 0, 0, 0});

    std::vector<std::u16string> keys;
    WCHAR name[256];
    DWORD length = 256;
    // The call overwrites length with the name's length, so the comma expression restores the full
    // room before each round. Without it a short name would leave too little room for a longer
    // one.
    for (DWORD i = 0; (length = 256, RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr))
                      == ERROR_SUCCESS;
         ++i) {
        // The reported length leaves out the terminating zero.
        EXPECT_EQ(length, std::char_traits<char16_t>::length(name));
        keys.emplace_back(name);
    }
    EXPECT_EQ(keys, (std::vector<std::u16string>{u"Alpha", u"beta", u"gamma"}));
    EXPECT_EQ(RegEnumKeyW(key, 3, name, 256), ERROR_NO_MORE_ITEMS);
    // "Alpha" needs 6 units with its zero, so 5 is one too few, although the reported length would
    // be 5.
    length = 5;
    EXPECT_EQ(RegEnumKeyExW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);

    std::vector<std::u16string> values;
    DWORD type = 0;
    BYTE data[4];
    DWORD size = 0;
    for (DWORD i = 0; (length = 256, size = 4, RegEnumValueW(key, i, name, &length, nullptr, &type, data, &size))
                      == ERROR_SUCCESS;
         ++i)
        values.emplace_back(name);
    // Setting "ETA" changed the existing value in place: it keeps its position and its first
    // spelling.
    EXPECT_EQ(values, (std::vector<std::u16string>{u"zeta", u"Eta", u"theta"}));
    length = 256;
    // The name fits but two bytes can't hold a DWORD; the call reports the 4 bytes needed.
    size = 2;
    EXPECT_EQ(RegEnumValueW(key, 0, name, &length, nullptr, &type, data, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 4u);

    DWORD subkeys = 0, longestKey = 0, valueCount = 0, longestName = 0, largest = 0;
    ASSERT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, &longestKey, nullptr, &valueCount,
                               &longestName, &largest, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(subkeys, 3u);
    // Counted in characters without the zero: "Alpha" and "gamma" have 5, as does "theta" among
    // the values. The largest data is one DWORD of 4 bytes.
    EXPECT_EQ(longestKey, 5u);
    EXPECT_EQ(valueCount, 3u);
    EXPECT_EQ(longestName, 5u);
    EXPECT_EQ(largest, 4u);
    RegCloseKey(key);
}

TEST_F(RegistryTest, DeletesKeysAndValues)
{
    HKEY key = Create(HKEY_CURRENT_USER, u"Tree");
    HKEY leaf = Create(key, u"Branch\\Leaf");
    Set(leaf, u"Value", REG_DWORD, {1, 0, 0, 0});

    // RegDeleteKeyW refuses a key that still has subkeys; SHDeleteKeyW below removes the branch
    // with all it holds.
    EXPECT_EQ(RegDeleteKeyW(key, u"Branch"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyW(key, u"Missing"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(SHDeleteKeyW(key, u"branch"), ERROR_SUCCESS);
    DWORD type = 0;
    Bytes data;
    // A handle to a deleted key stays open: reads and writes report the deletion, and it still has
    // to be closed, which succeeds.
    EXPECT_EQ(Query(leaf, u"Value", type, data), ERROR_KEY_DELETED);
    EXPECT_EQ(RegSetValueExW(leaf, u"Value", 0, REG_DWORD, nullptr, 0), ERROR_KEY_DELETED);
    EXPECT_EQ(RegCloseKey(leaf), ERROR_SUCCESS);
    HKEY gone = nullptr;
    EXPECT_EQ(Open(key, u"Branch", gone), ERROR_FILE_NOT_FOUND);

    RegCloseKey(Create(key, u"Single"));
    EXPECT_EQ(RegDeleteKeyW(key, u"Single"), ERROR_SUCCESS);

    Set(key, u"Own", REG_DWORD, {1, 0, 0, 0});
    RegCloseKey(Create(key, u"Child\\Grandchild"));
    EXPECT_EQ(RegDeleteValueW(key, u"OWN"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueW(key, u"Own"), ERROR_FILE_NOT_FOUND);
    Set(key, u"Own", REG_DWORD, {1, 0, 0, 0});
    // With no subkey name the call empties the key but keeps the key itself, so its handle goes on
    // working below.
    EXPECT_EQ(RegDeleteTreeW(key, nullptr), ERROR_SUCCESS);
    // Starting at 1 makes sure the zeros checked below were written by the call.
    DWORD subkeys = 1, values = 1;
    ASSERT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr,
                               nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(subkeys, 0u);
    EXPECT_EQ(values, 0u);
    RegCloseKey(key);
}

TEST_F(RegistryTest, NamesCompareWithoutCaseButKeepTheirFirstCase)
{
    HKEY key = Create(HKEY_CURRENT_USER, u"Case");
    Set(key, u"Name", REG_DWORD, {1, 0, 0, 0});
    Set(key, u"NAME", REG_DWORD, {2, 0, 0, 0});
    WCHAR name[16];
    DWORD length = 16;
    DWORD size = 0;
    ASSERT_EQ(RegEnumValueW(key, 0, name, &length, nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    // The second write replaced the data, as the query below shows, but not the spelling of the
    // name.
    EXPECT_EQ(std::u16string(name), u"Name");
    EXPECT_EQ(RegEnumValueW(key, 1, name, &length, nullptr, nullptr, nullptr, &size), ERROR_NO_MORE_ITEMS);
    DWORD type = 0;
    Bytes data;
    ASSERT_EQ(Query(key, u"name", type, data), ERROR_SUCCESS);
    EXPECT_EQ(data, (Bytes{2, 0, 0, 0}));
    RegCloseKey(key);
}

TEST_F(RegistryTest, BadHandlesAreRefused)
{
    HKEY key = Create(HKEY_CURRENT_USER, u"Handles");
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(key, u"x", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
    HKEY other = nullptr;
    EXPECT_EQ(Open(key, u"x", other), ERROR_INVALID_HANDLE);
    // A number cast to a handle, not obtained from an open or create call, is refused too.
    EXPECT_EQ(Open(reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000003u)), u"x", other), ERROR_INVALID_HANDLE);
    // Closing a predefined root succeeds, so callers may close it like any other key.
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
}

struct DamagedHive {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* what;
    // A std::string, not a pointer, so that the text can contain zero bytes.
    std::string text;
};

class DamagedHiveTest : public RegistryTest, public ::testing::WithParamInterface<DamagedHive> {};

// A file that can't be parsed is dropped as a whole: several cases hold a correct [Software] line,
// yet that key must not appear. New changes can still be saved to the usual path, and the damaged
// bytes end up unchanged in a file with ".bad" added to its name.
TEST_P(DamagedHiveTest, GivesAnEmptyTreeAndKeepsTheFileAside)
{
    m_folder.Write("config/Orvel/user.reg", GetParam().text);
    Restart();
    HKEY key = nullptr;
    EXPECT_EQ(Open(HKEY_CURRENT_USER, u"Software", key), ERROR_FILE_NOT_FOUND);

    key = Create(HKEY_CURRENT_USER, u"Software\\Fresh");
    RegCloseKey(key);
    ASSERT_TRUE(Registry::Flush());
    auto aside = m_files.user;
    aside += ".bad";
    EXPECT_EQ(ReadFile(aside), GetParam().text);
    Restart();
    EXPECT_EQ(Open(HKEY_CURRENT_USER, u"Software\\Fresh", key), ERROR_SUCCESS);
    RegCloseKey(key);
}

// A key line with depth levels, all named k: a depth of 3 gives [k\k\k].
std::string DeepPath(int depth)
{
    std::string path = "[k";
    for (int i = 1; i < depth; ++i)
        path += "\\k";
    return path + "]\n";
}

// Each text breaks one rule. 4294967296 is one more than a DWORD can hold, "abc" is one and a half
// bytes of hex, and the doubled backslash leaves a key name empty. A higher version number is
// refused even though the rest reads well. The binary case gives its length, 20 characters of
// header line plus 3 bytes, because the zero would otherwise end the string.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedHiveTest,
    ::testing::Values(DamagedHive{"EmptyFile", ""}, DamagedHive{"WrongHeader", "REGEDIT4\n[Software]\n"},
                      DamagedHive{"NewerVersion", "LumivaultRegistry 2\n[Software]\n"},
                      DamagedHive{"UnterminatedString", "LumivaultRegistry 1\n[Software]\n\"a\"=sz:\"abc\n"},
                      DamagedHive{"BadNumber", "LumivaultRegistry 1\n[Software]\n\"a\"=dword:4294967296\n"},
                      DamagedHive{"OddHex", "LumivaultRegistry 1\n[Software]\n\"a\"=binary:abc\n"},
                      DamagedHive{"UnknownType", "LumivaultRegistry 1\n[Software]\n\"a\"=float:1.5\n"},
                      DamagedHive{"BadEscape", "LumivaultRegistry 1\n[Software]\n\"a\"=sz:\"\\q\"\n"},
                      DamagedHive{"EmptyKeyName", "LumivaultRegistry 1\n[Software\\\\x]\n"},
                      DamagedHive{"TooDeep", "LumivaultRegistry 1\n" + DeepPath(513)},
                      DamagedHive{"Binary", std::string("LumivaultRegistry 1\n\0\xff\x01", 23)}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(RegistryTest, AFileThatCannotBeReadIsNeverReplaced)
{
    // A folder in place of the file makes reading fail for reasons other than its content. The
    // tree in memory still works, but saving reports an error and leaves what is there alone, as
    // nobody knows what it holds. A damaged file, by contrast, is moved aside.
    std::filesystem::create_directories(m_files.user);
    Restart();
    HKEY key = Create(HKEY_CURRENT_USER, u"Software");
    EXPECT_EQ(RegFlushKey(key), ERROR_CANTWRITE);
    RegCloseKey(key);
    EXPECT_FALSE(Registry::Flush());
    EXPECT_TRUE(std::filesystem::is_directory(m_files.user));
}

TEST(RegistryFilesTest, ComeFromTheUsersSettingsFolderAndTheInstallation)
{
    const char* previous = std::getenv("LUMIVAULT_MACHINE_HIVE");
    // A copy, because changing the environment may invalidate the pointer from getenv.
    const std::string saved = previous ? previous : "";
    unsetenv("LUMIVAULT_MACHINE_HIVE");
    Registry::HiveFiles files = Registry::DefaultHiveFiles();
    // XDG_CONFIG_HOME must be set when this runs, as a path can't be built from a null pointer.
    EXPECT_EQ(files.user, std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "Orvel/user.reg");
    EXPECT_EQ(files.classes.parent_path(), files.user.parent_path());
    EXPECT_EQ(files.machineOverride, "/etc/xdg/Orvel/machine.reg");
    // The build puts the shipped hive beside bin/, where the test programs run too.
    EXPECT_TRUE(std::filesystem::exists(files.machine)) << files.machine;
    // ReadHive parses text into a tree of its own, so the shipped hive is checked without touching
    // the registry the other tests use.
    const auto shipped = Registry::ReadHive(ReadFile(files.machine));
    auto key = shipped->FindSubkey(u"Software");
    // Once a level is missing the null is carried through the loop, and the check below fails
    // instead of the lookup.
    for (auto name : {u"Orvel", u"Lumivault", u"6.0"})
        key = key ? key->FindSubkey(name) : nullptr;
    EXPECT_TRUE(key);

    setenv("LUMIVAULT_MACHINE_HIVE", "/somewhere/test.reg", 1);
    files = Registry::DefaultHiveFiles();
    EXPECT_EQ(files.machine, "/somewhere/test.reg");
    // Naming a machine hive in the environment also switches off the system-wide override, so the
    // named file stands alone.
    EXPECT_TRUE(files.machineOverride.empty());
    // The checks above are all EXPECT, so a failing one still reaches this clean-up.
    if (previous)
        setenv("LUMIVAULT_MACHINE_HIVE", saved.c_str(), 1);
    else
        unsetenv("LUMIVAULT_MACHINE_HIVE");
}

TEST_F(RegistryTest, ReadsTheWrittenTextForm)
{
    // Covers forms that can occur in a file edited by hand: a CRLF line end, a comment, a blank
    // line. In key names %0025, %005B and %005D stand for the percent sign and the two brackets,
    // giving "50% [x]". The @ names the default value, and hex(1a) gives the type number in hex.
    const auto root = Registry::ReadHive("LumivaultRegistry 1\r\n"
                                         "; a comment\n"
                                         "\n"
                                         "[Software\\Orvel\\50%0025 %005Bx%005D]\n"
                                         "@=sz:\"caf\xc3\xa9\\u00e9\"\n"
                                         "\"List\"=multi_sz:\"a\",\"\"\n"
                                         "\"Blob\"=binary:00ff\n"
                                         "\"Raw\"=hex(1a):01\n"
                                         "\"Big\"=qword:18446744073709551615\n");
    auto key = root->FindSubkey(u"software")->FindSubkey(u"Orvel")->FindSubkey(u"50% [x]");
    ASSERT_TRUE(key);
    ASSERT_EQ(key->values.size(), 5u);
    EXPECT_EQ(key->FindValue(u"")->data, StringBytes(u"caf\u00e9\u00e9"));
    // "a" and its zero, the empty string's zero and the closing zero: 4 units.
    EXPECT_EQ(key->FindValue(u"List")->data, Utf16Bytes(std::u16string(u"a\0\0\0", 4)));
    EXPECT_EQ(key->FindValue(u"Blob")->data, (Bytes{0x00, 0xFF}));
    EXPECT_EQ(key->FindValue(u"Raw")->type, 0x1Au);
    // 18446744073709551615 is the largest 64-bit number, so all eight bytes are FF.
    EXPECT_EQ(key->FindValue(u"Big")->data, Bytes(8, 0xFF));
    // Writing the tree and reading it back must give an equal tree, though the text itself may
    // differ from the one above.
    EXPECT_TRUE(Registry::SameTree(*Registry::ReadHive(Registry::WriteHive(*root)), *root));
}

TEST_F(RegistryTest, ThreadsWritingAtOnceLoseNothing)
{
    constexpr int Threads = 8;
    constexpr int Values = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        // Captures t by value, as the loop variable changes while the threads start.
        threads.emplace_back([t] {
            // Each thread opens its own handle to the one shared key, so they compete for the same
            // tree and file.
            HKEY key = nullptr;
            RegCreateKeyW(HKEY_CURRENT_USER, u"Shared", &key);
            for (int i = 0; i < Values; ++i) {
                // The letter, A to H, tells the threads apart and the last unit counts the values,
                // so no two threads write the same name. The results of these calls aren't checked
                // here; a failed write shows up in the total.
                const std::u16string name = u"v" + std::u16string(1, static_cast<char16_t>(u'A' + t))
                                            + std::u16string(1, static_cast<char16_t>(0x100 + i));
                const DWORD number = static_cast<DWORD>(i);
                RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4);
            }
            RegCloseKey(key);
        });
    }
    for (auto& thread : threads)
        thread.join();
    // There is no flush, so what is read back was saved by the threads closing their keys. An
    // older state written over a newer one would be noticed here.
    Restart();
    HKEY key = nullptr;
    ASSERT_EQ(Open(HKEY_CURRENT_USER, u"Shared", key), ERROR_SUCCESS);
    DWORD values = 0;
    ASSERT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                               nullptr, nullptr),
              ERROR_SUCCESS);
    // 8 x 200 = 1600, reached only if all names count as different and none was lost.
    EXPECT_EQ(values, static_cast<DWORD>(Threads * Values));
    RegCloseKey(key);
}

} // namespace
