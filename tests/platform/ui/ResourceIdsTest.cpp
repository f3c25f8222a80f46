// The resource compiler's header of ids: one name for every id the sources use, each kind under
// its own prefix, and the clashes it refuses with the place of the line.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunResourceCompiler.h"

namespace {

// The first bytes of a 16 by 16 PNG file: all the compiler reads of an icon's or cursor's image.
std::string PngHeader()
{
    // The length is given because the literal contains zero bytes; without it the string would
    // stop at the first one. The 24 bytes are 8 of signature, 4 of chunk length, 4 of chunk type,
    // and 4 each for width and height, both 0x10, which is 16.
    std::string png("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\0\x10\0\0\0\x10", 24);
    // Nine more bytes, again with an explicit length because of the zeros, bring the header to 33.
    png.append("\x08\x06\0\0\0\0\0\0\0", 9);
    return png;
}

// Sources that use every kind of id, named as the program's are.
struct Sources {
    std::string strings = "# the table\n"
                          "IDS_GREETING\t5\tHello\n"
                          "ID_ALBUM_OPEN\t700\tOpens an album\\nOpen\n"
                          "IDR_MAINFRAME\t128\tLumivault\\nAlbum\n"
                          "AFX_IDS_APP_TITLE\t57344\tLumivault\n";
    std::string manifest = "MENU\tIDR_MAINFRAME\t128\tframe.menu\n"
                           "ACCELERATORS\tIDR_MAINFRAME\t128\tframe.keys\n"
                           "TOOLBAR\tIDR_MAINFRAME\t128\tframe.bar\n"
                           "PNG\tIDR_MAINFRAME\t128\tstrip.png\n"
                           "PNG\tIDB_STAR\t234\tstrip.png\n"
                           "ICON\tIDI_ALBUM\t130\ta16.png\n"
                           "CURSOR\tIDCUR_HAND\t154\ta16.png@3,4\n"
                           "DIALOG\tIDD_ASK\t609\task.dlg\n"
                           "DIALOG\tIDD_FILTER\t244\tfilter.dlg\n";
    std::string menu = "POPUP \"&Album\"\n"
                       "    ITEM ID_ALBUM_OPEN 700 \"&Open\"\n"
                       "    ITEM ID_FILE_NEW 57600 \"&New\"\n"
                       "END\n";
    std::string keys = "\"O\" ID_ALBUM_OPEN 700 VIRTKEY CONTROL\n";
    std::string bar = "# cells of 16 pixels\n16 16\nID_ALBUM_OPEN 700\nID_FILE_NEW 57600\n";
    // Control 1027 has one name here and another in the filter dialog. That is allowed, because a
    // control's id has to be unambiguous only within its own dialog.
    std::string ask = "DIALOG 0 0 100 40 \"Ask\"\n"
                      "CONTROL IDC_DONT_ASK_AGAIN 1027 Button \"&Don't ask\" 5 5 90 10 BS_AUTOCHECKBOX\n"
                      "CONTROL IDOK 1 Button \"OK\" 5 20 40 14 BS_DEFPUSHBUTTON\n"
                      "END\n";
    // The label has id -1 and no name, which is accepted even when a header is asked for.
    std::string filter = "DIALOG 0 0 100 40 \"Filter\"\n"
                         "CONTROL -1 Static \"Find:\" 5 5 20 8\n"
                         "CONTROL IDC_COMMENTS 1027 Button \"C&omments\" 5 15 90 10 BS_AUTOCHECKBOX\n"
                         "CONTROL IDOK 1 Button \"OK\" 5 25 40 14\n"
                         "END\n";
};

struct Compiled {
    TestSupport::CompilerRun compiler;
    std::string header; // empty when none was written
};

// Writes the whole set of files, changed or not, because the manifest refers to all of them, and
// runs the compiler once with strings, manifest and header. The outcome is not asserted here, so
// tests of refusals can use it too.
Compiled Compile(const TestSupport::TestFolder& folder, const Sources& sources)
{
    folder.Write("a16.png", PngHeader());
    // Unlike the icon and cursor image, this file needs no PNG header: the compiler accepts a PNG
    // entry with other contents.
    folder.Write("strip.png", "any bytes");
    folder.Write("frame.menu", sources.menu);
    folder.Write("frame.keys", sources.keys);
    folder.Write("frame.bar", sources.bar);
    folder.Write("ask.dlg", sources.ask);
    folder.Write("filter.dlg", sources.filter);
    const auto strings = folder.Write("strings.txt", sources.strings);
    const auto manifest = folder.Write("resources.txt", sources.manifest);
    const auto header = folder / "ids" / "ResourceIds.h";
    Compiled run{TestSupport::RunResourceCompiler(folder, "--strings '" + strings.string() + "' --manifest '" +
                                                         manifest.string() + "' --header '" + header.string() + "'"),
            {}};
    // If the compiler wrote no header, the stream does not open, nothing is copied and the text
    // stays empty. The refusal test relies on that.
    std::ifstream in(header);
    std::stringstream text;
    text << in.rdbuf();
    run.header = text.str();
    return run;
}

// The bytes of one resource of a generated table.
std::string DataOf(const std::string& table, const std::string& type, unsigned id)
{
    // The search text stops after "data", so the number of the array follows directly. An entry
    // with data2, for example, leads to the array that begins with "data2[] = {".
    const std::string entry = "{u\"" + type + "\", " + std::to_string(id) + ", data";
    const size_t at = table.find(entry);
    if (at == std::string::npos)
        return {};
    // stoul stops at the first character that is not a digit, so the rest of the entry does no
    // harm.
    const std::string array = "data" + std::to_string(std::stoul(table.substr(at + entry.size()))) + "[] = {";
    const size_t start = table.find(array) + array.size();
    std::istringstream numbers(table.substr(start, table.find("};", start) - start));
    std::string bytes;
    // Splits at the commas. A piece without a digit, such as white space after a last comma, is
    // skipped because stoi would throw on it; leading white space before a number is accepted by
    // stoi.
    for (std::string number; std::getline(numbers, number, ',');)
        if (number.find_first_of("0123456789") != std::string::npos)
            bytes.push_back(static_cast<char>(std::stoi(number)));
    return bytes;
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    // Moves on by one character after a match, so overlapping matches would count as well. The
    // part must not be empty, or each position would match.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(ResourceIds, TheHeaderNamesEveryKindOnce)
{
    TestSupport::TestFolder folder;
    const Compiled run = Compile(folder, Sources());
    ASSERT_TRUE(run.compiler.ok) << run.compiler.output;
    // The command, its prompt string, its key and its tool-bar button are one name; so is the
    // frame's menu, keys, tool bar, strip and document string.
    for (const char* definition :
         {"IDS_GREETING = 5;", "ID_ALBUM_OPEN = 700;", "IDR_MAINFRAME = 128;", "IDB_STAR = 234;", "IDI_ALBUM = 130;",
          "IDCUR_HAND = 154;", "IDD_ASK = 609;", "IDD_FILTER = 244;", "IDC_DONT_ASK_AGAIN = 1027;",
          "IDC_COMMENTS = 1027;"})
        EXPECT_EQ(Count(run.header, std::string("inline constexpr UINT ") + definition), 1u)
            << definition << "\n" << run.header;
    // The layer's own ids are checked against the layer, not defined again.
    EXPECT_NE(run.header.find("static_assert(ID_FILE_NEW == 57600"), std::string::npos) << run.header;
    EXPECT_NE(run.header.find("static_assert(AFX_IDS_APP_TITLE == 57344"), std::string::npos) << run.header;
    EXPECT_NE(run.header.find("#include \"platform/ui/FrameworkIds.h\""), std::string::npos) << run.header;
    // The first two are searched with UINT before them, because their bare names do appear in the
    // static_asserts. The other two must not appear in the header in any form.
    for (const char* layerName : {"UINT ID_FILE_NEW", "UINT AFX_IDS_APP_TITLE", "IDOK", "IDC_STATIC"})
        EXPECT_EQ(run.header.find(layerName), std::string::npos) << layerName;
    // The tool bar keeps its numbers alone, as its loader reads them.
    EXPECT_EQ(DataOf(run.compiler.output, "TOOLBAR", 128), "16 16\n700 57600\n");
}

TEST(ResourceIds, AnUnchangedHeaderIsLeftAlone)
{
    TestSupport::TestFolder folder;
    ASSERT_TRUE(Compile(folder, Sources()).compiler.ok);
    const auto header = folder / "ids" / "ResourceIds.h";
    // Moves the file's time back a whole day, so that a rewrite shows even where file times are
    // coarse.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    std::filesystem::last_write_time(header, old);
    Sources changed;
    // A new dialog title changes the generated table but no name or id. The 5 replaced characters
    // are Ask with its two quotes.
    changed.ask.replace(changed.ask.find("\"Ask\""), 5, "\"Ask again\"");
    ASSERT_TRUE(Compile(folder, changed).compiler.ok);
    EXPECT_EQ(std::filesystem::last_write_time(header), old);
    // Now a name is added, so the header has to be written again and lose the old time.
    changed.strings += "IDS_FAREWELL\t6\tBye\n";
    const Compiled run = Compile(folder, changed);
    ASSERT_TRUE(run.compiler.ok);
    EXPECT_NE(std::filesystem::last_write_time(header), old);
    EXPECT_NE(run.header.find("IDS_FAREWELL = 6;"), std::string::npos);
}

TEST(ResourceIds, RefusesClashesWithTheirPlace)
{
    struct Case {
        const char* name;
        // The lambdas capture nothing and therefore convert to a plain function pointer. Each one
        // edits the copy of the sources made for its case.
        void (*change)(Sources&);
        const char* message;
    };
    // A clash is reported where the second use is met, which need not be where the case made its
    // change: renaming the prompt in strings.txt is reported at frame.menu:2, because the strings
    // were read first. Two dialogs may name the same control id differently, but one name must
    // keep one id across dialogs, so IDC_DONT_ASK_AGAIN with 1030 clashes with 1027.
    const Case cases[] = {
        {"two names for one command", [](Sources& s) { s.keys = "\"O\" ID_OPEN 700 VIRTKEY CONTROL\n"; },
         "frame.keys:1: command 700 is named ID_OPEN here but ID_ALBUM_OPEN at"},
        {"a prompt named apart from its command",
         [](Sources& s) { s.strings.replace(s.strings.find("ID_ALBUM_OPEN"), 13, "IDS_ALBUM_OPEN"); },
         "frame.menu:2: command 700 is named ID_ALBUM_OPEN here but IDS_ALBUM_OPEN at"},
        {"one name for two ids", [](Sources& s) { s.strings += "IDS_GREETING\t6\tHi\n"; },
         "strings.txt:6: IDS_GREETING names 6 here but 5 at"},
        {"one name for two controls",
         [](Sources& s) { s.filter.replace(s.filter.find("IDC_COMMENTS 1027"), 17, "IDC_DONT_ASK_AGAIN 1030"); },
         "filter.dlg:3: IDC_DONT_ASK_AGAIN names 1030 here but 1027 at"},
        {"two names for one control in a dialog",
         [](Sources& s) { s.ask.insert(s.ask.find("END"), "CONTROL IDC_AGAIN 1027 Button \"x\" 0 0 1 1\n"); },
         "ask.dlg:4: control 1027 is named IDC_AGAIN here but IDC_DONT_ASK_AGAIN at"},
        {"two names for one dialog", [](Sources& s) { s.manifest += "DIALOG\tIDD_ASK_AGAIN\t609\task.dlg\n"; },
         "resources.txt:10: dialog 609 is named IDD_ASK_AGAIN here but IDD_ASK at"},
        {"a layer button with another id", [](Sources& s) { s.ask.replace(s.ask.find("IDOK 1"), 6, "IDOK 2"); },
         "ask.dlg:3: IDOK is the layer's control 1"},
        {"a string with a dialog's prefix", [](Sources& s) { s.strings += "IDD_GREETING\t6\tHi\n"; },
         "strings.txt:6: a string's name starts with IDS_ or ID_ or IDR_, not IDD_GREETING"},
        {"a command with a string's prefix", [](Sources& s) { s.bar += "IDS_PRINT 701\n"; },
         "frame.bar:5: a command's name starts with ID_, not IDS_PRINT"},
        {"a cursor with a control's prefix", [](Sources& s) { s.manifest += "CURSOR\tIDC_PEN\t155\ta16.png@1,1\n"; },
         "resources.txt:10: a cursor's name starts with IDCUR_, not IDC_PEN"},
        {"an unnamed string", [](Sources& s) { s.strings += "6\tHi\n"; }, "strings.txt:6: string 6 has no name"},
        {"an unnamed menu item", [](Sources& s) { s.menu.insert(s.menu.find("END"), "ITEM 701 \"&Close\"\n"); },
         "frame.menu:4: command 701 has no name"},
        {"a name in small letters", [](Sources& s) { s.strings += "IDS_hello\t6\tHi\n"; },
         "strings.txt:6: bad name \"IDS_hello\""},
        {"a menu name in small letters",
         [](Sources& s) { s.menu.insert(s.menu.find("END"), "ITEM id_close 701 \"&Close\"\n"); },
         "frame.menu line 4: a name is a capital, then capitals, digits and underscores"},
        {"a named string without its id", [](Sources& s) { s.strings += "IDS_HI\tHi\n"; },
         "strings.txt:6: expected 3 fields separated by tabs"},
        {"a tool-bar name without its command", [](Sources& s) { s.bar += "ID_PRINT\n"; },
         "frame.bar:5: a name stands before its command"},
        {"a tool bar without buttons", [](Sources& s) { s.bar = "16 16\n"; },
         "frame.bar needs its cell size and a button"},
        {"a tool-bar cell too large", [](Sources& s) { s.bar = "300 16\nID_ALBUM_OPEN 700\n"; },
         "frame.bar:1: a cell side from 1 to 256 is expected"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, or a header left by another case would be read as this
        // one's.
        TestSupport::TestFolder folder;
        Sources sources;
        c.change(sources);
        const Compiled run = Compile(folder, sources);
        EXPECT_FALSE(run.compiler.ok) << c.name;
        // The expected text is matched as a part of the output, so messages that end in "at" are
        // compared without the second place that follows.
        EXPECT_NE(run.compiler.output.find(c.message), std::string::npos) << c.name << ": " << run.compiler.output;
        // A refused run must leave no header, not even one holding the names read before the
        // fault.
        EXPECT_TRUE(run.header.empty()) << c.name;
    }
}

TEST(ResourceIds, WithoutAHeaderNamesAreOptional)
{
    TestSupport::TestFolder folder;
    // One line has three fields and the other two, and both are accepted in one file. The unnamed
    // line is of the kind that is refused as having no name when a header is asked for.
    const auto strings = folder.Write("strings.txt", "IDS_GREETING\t5\tHello\n6\tBye\n");
    const auto run = TestSupport::RunResourceCompiler(folder, "--strings '" + strings.string() + "'");
    ASSERT_TRUE(run.ok) << run.output;
    // The entry holds id, text and length; the name does not become part of it.
    EXPECT_NE(run.output.find("{5, u\"Hello\", 5}"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("{6, u\"Bye\", 3}"), std::string::npos) << run.output;
}

} // namespace
