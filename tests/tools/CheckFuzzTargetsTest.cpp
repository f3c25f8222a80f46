// tools/check-fuzz-targets on small planted trees: a new reader of outside bytes without a fuzz
// target fails the check at its declaration, one a target names or the table excepts passes, and
// a line of the table that names no reader or says not why fails.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestFolder.h"
#include "tests/tools/ToolRun.h"

namespace {

using ToolTests::Tree;

// Readers each with a target or an exception, and declarations that are no readers.
const Tree kGoodTree = {
    {"src/archive/Catalogue.h", "#pragma once\n"
                                "class EXPORTED Catalogue final : public CObject {\n"
                                "public:\n"
                                "    // Load(const BYTE* bytes) in a comment is no declaration.\n"
                                "    static BOOL Load(const CString& catalogPath);\n"
                                "    void Serialize(CArchive& ar) override;\n"
                                "    BOOL Reload() { return Load(m_path); }\n"
                                "private:\n"
                                "    BOOL ReadPart(const BYTE* bytes, std::size_t length);\n"
                                "    CString m_path;\n"
                                "};\n"},
    {"platform/registry/Hive.h", "#pragma once\nnamespace Registry {\n"
                                 "std::shared_ptr<Key> ReadHive(std::string_view text);\n"
                                 "std::shared_ptr<Key> LoadHiveFile(const std::filesystem::path& file);\n"
                                 "CString LoadName(int id);\n}\n"},
    {"outside/common/Settings.h", "#pragma once\nstruct Settings {\n"
                                  "    static bool ReadObject(OCRegistry& registry, CObject& object);\n};\n"},
    {"tests/fuzz/catalogue.cpp", "// Reaches: Settings::ReadObject\nint f() { return Catalogue::Load(path); }\n"},
    {"tests/fuzz/hive.cpp", "int g() { Registry::ReadHive(text); }\n"},
    {"tests/fuzz/readers-without-target.txt", "# reader why\n"
                                              "LoadHiveFile opens the file and hands its text to ReadHive\n"},
};

// Plants the good tree with the changes laid over it in a fresh folder and runs the check on it. A
// changed path that the good tree also has stands in for that file, which the table cases below
// rely on. The folder goes away on return, so only the tool's result outlives the call.
ToolTests::ToolRun CheckFuzzTargets(const Tree& changes)
{
    TestSupport::TestFolder folder;
    const std::filesystem::path tree = ToolTests::PlantTree(folder, kGoodTree, changes);
    // The quotes keep a script or tree path with spaces in one piece.
    return ToolTests::RunTool(std::string(LUMIVAULT_PYTHON) + " '" + LUMIVAULT_CHECK_FUZZ_TARGETS + "' '" +
                              tree.string() + "'");
}

// The baseline for the other tests: their reports can be put down to the changes only if the
// unchanged tree gives none. It covers a reader called by a target, one named in a "Reaches:"
// comment and one excused in the table, besides declarations that must not count, such as the
// private ReadPart and LoadName, which takes only an int.
TEST(CheckFuzzTargets, ATreeWhoseReadersAllHaveTargetsPasses)
{
    ToolTests::ExpectPass(CheckFuzzTargets({}));
}

TEST(CheckFuzzTargets, ANewReaderWithoutATargetFailsAtItsDeclaration)
{
    const ToolTests::ReportCase cases[] = {
        {"a class's reader of a file",
         {{"src/items/Item.h", "#pragma once\nclass Item {\npublic:\n    BOOL Read(CFile& file);\n};\n"}},
         "src/items/Item.h:4: Item::Read reads outside bytes and has no fuzz target"},
        {"a free parser of a byte buffer",
         {{"src/items/Header.h", "#pragma once\n\nBOOL ParseHeader(const BYTE* data, std::size_t length);\n"}},
         "src/items/Header.h:3: ParseHeader reads outside bytes and has no fuzz target"},
        {"a loader of a path",
         {{"platform/xml/Dom.h", "#pragma once\nclass Dom {\npublic:\n    BOOL LoadDom(LPCTSTR lpszPath);\n};\n"}},
         "platform/xml/Dom.h:4: Dom::LoadDom reads outside bytes and has no fuzz target"},
        {"a reader of the registry",
         {{"outside/common/Prefs.h", "#pragma once\nstruct Prefs {\n    void LoadPrefs(OCRegistry& registry);\n};\n"}},
         "outside/common/Prefs.h:3: Prefs::LoadPrefs reads outside bytes and has no fuzz target"},
        {"a protected reader",
         {{"src/items/Base.h", "class Base {\nprotected:\n    virtual BOOL ReadText(std::string_view text);\n};\n"}},
         "src/items/Base.h:3: Base::ReadText reads outside bytes and has no fuzz target"},
        {"a reader whose name another class's target calls",
         {{"src/items/Item.h", "class Item {\npublic:\n    BOOL Load(const CString& path);\n};\n"}},
         "src/items/Item.h:3: Item::Load reads outside bytes and has no fuzz target"},
        {"a table line that names no reader",
         {{"tests/fuzz/readers-without-target.txt", "LoadHiveFile hands its text on\nGone::Load it went\n"}},
         "tests/fuzz/readers-without-target.txt:2: Gone::Load is no reader of outside bytes any more"},
        {"a table line that says not why",
         {{"tests/fuzz/readers-without-target.txt", "LoadHiveFile\n"}},
         "tests/fuzz/readers-without-target.txt:1: LoadHiveFile says not why it has no target"},
    };
    // Every case gets a folder of its own, so no planted file carries over to the next.
    for (const auto& c : cases)
        ToolTests::ExpectOneReport(CheckFuzzTargets(c.changes), c);
}

TEST(CheckFuzzTargets, ANewReaderPassesOnceATargetNamesItOrTheTableSaysWhy)
{
    // The same header that fails in the test above when nothing names its reader, so a pass here
    // is owed to the second file of each case.
    const std::string item = "#pragma once\nclass Item {\npublic:\n    BOOL Read(CFile& file);\n};\n";
    // The accepted ways in turn: a call through an object in a file that also names the class, a
    // qualified call, a "Reaches:" comment, here in a header, and a table entry with its reason.
    // The last case repeats the LoadHiveFile entry because its table takes the place of the good
    // tree's.
    const Tree cases[] = {
        {{"src/items/Item.h", item}, {"tests/fuzz/item.cpp", "Item item;\nitem.Read(file);\n"}},
        {{"src/items/Item.h", item}, {"tests/fuzz/item.cpp", "Item::Read(file);\n"}},
        {{"src/items/Item.h", item}, {"tests/fuzz/Records.h", "// Reaches: Item::Read\n"}},
        {{"src/items/Item.h", item},
         {"tests/fuzz/readers-without-target.txt", "LoadHiveFile hands its text on\nItem::Read reads a pipe\n"}},
    };
    for (const Tree& changes : cases) {
        // The last path is the one under tests/fuzz, the part that differs between the cases; the
        // item header's path would not tell them apart.
        SCOPED_TRACE(changes.rbegin()->first);
        ToolTests::ExpectPass(CheckFuzzTargets(changes));
    }
}

} // namespace
