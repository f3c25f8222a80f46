// tools/check-shape on small planted trees: each wrong-way include is reported with its file and
// line, and a tree that keeps the shape passes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/TestFolder.h"
#include "tests/tools/ToolRun.h"

namespace {

using ToolTests::Tree;

// Three libraries of src, bottom first, as the configuration writes them.
const char kOrder[] = "# bottom first\n"
                      "src_base src/base\n"
                      "src_metadata src/metadata\n"
                      "src_model src/document src/items src/import\n"
                      "src_views src/views src/views/panes\n";

// A tree that keeps the shape; each case adds or replaces files.
const Tree kGoodTree = {
    {"platform/core/Types.h", "#pragma once\n#include <cstdint>\n#include <unistd.h>\n"},
    {"platform/uihost/host/Host.cpp", "#include <QWidget>\n#include \"platform/core/Types.h\"\n"},
    {"outside/common/Registry.h", "#pragma once\n#include \"platform/core/Types.h\"\n#include <QString>\n"},
    {"src/base/RefCount.h", "#pragma once\n#include <atomic>\n#include \"outside/common/Registry.h\"\n"},
    {"src/metadata/MetaData.h", "#pragma once\n#include <exiv2/exiv2.hpp>\n#include \"src/base/RefCount.h\"\n"},
    {"src/metadata/MetaData.cpp", "#include \"src/metadata/MetaData.h\"\n#include <exiv2/error.hpp>\n"},
    {"src/items/Item.h", "#pragma once\n#include \"src/base/RefCount.h\"\n\nnamespace Meta { class MetaData; }\n"},
    {"src/items/Item.cpp", "#include \"src/items/Item.h\"\n#include \"src/metadata/MetaData.h\"\n"},
    {"src/document/Doc.h", "#pragma once\n#include \"src/items/Item.h\"\n#include <vector>\n"},
    {"src/views/panes/Pane.cpp", "#include \"src/document/Doc.h\"\n#include \"platform/uihost/host/Host.h\"\n"},
    {"tests/src/items/ItemTest.cpp", "#include <QWidget>\n#include <exiv2/exiv2.hpp>\n#include \"tests/support/X.h\"\n"
                                     "#include \"src/views/panes/Pane.h\"\n"},
    {"tools/screenshots/Shot.cpp", "#include \"src/views/panes/Pane.h\"\n#include <QImage>\n"},
    {"bench/items.cpp", "#include \"tests/src/items/ItemFixtures.h\"\n"},
};

using ShapeRun = ToolTests::ToolRun;

// Overlays the changes on kGoodTree by path: a path already there has its text replaced and a new
// one is added, so a case states just what makes it differ from the passing tree.
ShapeRun CheckShape(const Tree& changes)
{
    // The folder must outlive the run. RunTool reads the output to its end and closes the pipe
    // before it returns, so nothing needs the planted files once this function is left.
    TestSupport::TestFolder folder;
    const std::filesystem::path tree = ToolTests::PlantTree(folder, kGoodTree, changes);
    // The order file goes beside the "tree" folder rather than into it, so the check is not handed
    // its own configuration as one of the tree's files.
    const auto order = folder.Write("src-order.txt", kOrder);
    // Single quotes keep paths with spaces whole in the shell. RunTool adds the redirection of
    // stderr at the end, so only standard output reaches the expectations.
    const std::string command = std::string(LUMIVAULT_PYTHON) + " '" + LUMIVAULT_CHECK_SHAPE + "' --order '" +
                                order.string() + "' '" + tree.string() + "'";
    return ToolTests::RunTool(command);
}

TEST(CheckShape, ATreeThatKeepsTheShapePasses)
{
    // With no changes the tree is kGoodTree itself. The failing cases rest on this test: a report
    // that the base tree caused would turn up in each of them as an extra line.
    ToolTests::ExpectPass(CheckShape({}));
}

TEST(CheckShape, EachWrongWayIncludeIsReportedAtItsFileAndLine)
{
    const ToolTests::ReportCase cases[] = {
        {"the platform includes the outside libraries",
         {{"platform/core/Types.h", "#pragma once\n\n#include \"outside/common/Registry.h\"\n"}},
         "platform/core/Types.h:3: outside/common/Registry.h: platform lies below outside"},
        {"the outside libraries include the program",
         {{"outside/common/Registry.cpp", "#include \"outside/common/Registry.h\"\n#include \"src/base/RefCount.h\"\n"}},
         "outside/common/Registry.cpp:2: src/base/RefCount.h: outside lies below src"},
        {"a library includes one above it in the order",
         {{"src/base/Sort.h", "#pragma once\n#include \"src/document/Doc.h\"\n"}},
         "src/base/Sort.h:2: src/document/Doc.h: src_base lies below src_model"},
        {"a library includes a sub-folder of one above it",
         {{"src/import/Add.cpp", "#include <vector>\n#include \"src/views/panes/Pane.h\"\n"}},
         "src/import/Add.cpp:2: src/views/panes/Pane.h: src_model lies below src_views"},
        {"the program includes a Qt header",
         {{"src/views/View.cpp", "#include \"src/document/Doc.h\"\n#include <QWidget>\n"}},
         "src/views/View.cpp:2: <QWidget> in src"},
        {"the program includes a POSIX header",
         {{"src/items/Files.cpp", "#include <sys/stat.h>\n"}}, "src/items/Files.cpp:1: <sys/stat.h> in src"},
        {"the program includes a codec header", {{"src/document/Jpeg.cpp", "#include <jpeglib.h>\n"}},
         "src/document/Jpeg.cpp:1: <jpeglib.h> in src"},
        {"Exiv2 outside the metadata library", {{"src/items/Exif.cpp", "#include <exiv2/exiv2.hpp>\n"}},
         "src/items/Exif.cpp:1: <exiv2/exiv2.hpp> in src"},
        {"a header passes the metadata library's Exiv2 on",
         {{"src/items/Item.h", "#pragma once\n#include \"src/base/RefCount.h\"\n#include \"src/metadata/MetaData.h\"\n"}},
         "src/items/Item.h:3: src/metadata/MetaData.h brings Exiv2 (exiv2/exiv2.hpp)"},
        {"the program includes a test helper", {{"src/base/Test.cpp", "#include \"tests/support/TestFolder.h\"\n"}},
         "src/base/Test.cpp:1: tests/support/TestFolder.h: src includes nothing of tests"},
        {"the platform includes a tool", {{"platform/core/Rc.cpp", "#include \"tools/rc/Table.h\"\n"}},
         "platform/core/Rc.cpp:1: tools/rc/Table.h: platform includes nothing of tools"},
        {"a folder of src outside the order", {{"src/slideshow/Show.cpp", "#include <vector>\n"}},
         "src/slideshow/Show.cpp:1: src/slideshow belongs to no library of LUMIVAULT_SRC_ORDER"},
    };
    // Each case plants a tree of its own, so no change carries over to the next. The report need
    // only match the start of the output, but the output must be a single line.
    for (const auto& c : cases)
        ToolTests::ExpectOneReport(CheckShape(c.changes), c);
}

TEST(CheckShape, ALeakThroughTwoHeadersIsReportedWhereItLeavesTheLibraryOnly)
{
    // The chain runs Add.cpp, Add.h, Loader.h, Collection.h, MetaData.h, Exiv2. Collection.h lies
    // in src/metadata, where Exiv2 is allowed, so Loader.h is the first header outside that
    // library to pass it on, and the two files above it must add no report.
    const ShapeRun run = CheckShape({
        {"src/metadata/Collection.h", "#pragma once\n#include \"src/metadata/MetaData.h\"\n"},
        {"src/import/Loader.h", "#pragma once\n\n#include \"src/metadata/Collection.h\"\n"},
        {"src/import/Add.h", "#pragma once\n#include \"src/import/Loader.h\"\n"},
        {"src/import/Add.cpp", "#include \"src/import/Add.h\"\n"},
    });
    EXPECT_EQ(run.status, 1);
    // rfind with position 0 can match only at the very start, so this is a prefix test and does
    // not search the whole output.
    EXPECT_EQ(run.output.rfind("src/import/Loader.h:3: src/metadata/Collection.h brings Exiv2 "
                               "(src/metadata/MetaData.h -> exiv2/exiv2.hpp)",
                               0),
              0u)
        << run.output;
    // The first newline must be the last character, which means exactly one line. On empty output
    // both sides would be npos and agree, so it is the prefix test above that catches a silent
    // run.
    EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << run.output;
}

} // namespace
