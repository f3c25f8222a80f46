// The help installed beside the program: every topic page a Help button, F1 or
// a menu opens is there, with a title of its own, and the pages lead to one
// another through the index.
#include "platform/uihost/host/HtmlHelp.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path)
{
    // A page that can't be opened reads as an empty string, which then shows up as a missing title
    // or a missing link to the index.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The folder the installed machine settings' "Help File" names:
// share/lumivault/help beside bin/.
fs::path InstalledHelp()
{
    // /proc/self/exe is Linux's link to the running test binary, so the test must run from a
    // folder with share beside it. canonical throws when the help folder is absent.
    return fs::canonical(fs::read_symlink("/proc/self/exe").parent_path() / ".." / "share" / "lumivault" / "help");
}

// The topic pages the program's sources open, by their names.
std::set<std::string> TopicsTheProgramOpens()
{
    // The group takes the page name alone: ::/Lumivault/Printing.htm>Main gives Printing.htm. A
    // topic counts only if its source spells out the path up to the >.
    static const std::regex topic(R"(::/Lumivault/([A-Za-z0-9_]+\.htm)>)");
    std::set<std::string> topics;
    for (const auto& entry : fs::recursive_directory_iterator(TestSupport::SourceDir() / "src")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h")
            continue;
        const std::string text = Contents(entry.path());
        for (std::sregex_iterator found(text.begin(), text.end(), topic), end; found != end; ++found)
            topics.insert((*found)[1]);
    }
    return topics;
}

std::string TitleOf(const std::string& page)
{
    // A page without a title, or with an empty one, gives an empty string.
    static const std::regex title("<title>([^<]+)</title>");
    std::smatch found;
    return std::regex_search(page, found, title) ? found[1].str() : std::string();
}

} // namespace

TEST(HelpPagesTest, EveryTopicTheProgramOpensIsInstalledWithATitleOfItsOwn)
{
    const std::set<std::string> topics = TopicsTheProgramOpens();
    // A lower bound, so that a pattern that stopped matching can't let the loop below pass with
    // nothing to check.
    EXPECT_GE(topics.size(), 25u);
    std::map<std::string, std::string> pageOfTitle;
    for (const std::string& topic : topics) {
        CString problem;
        const CString text = CString::FromUtf8(InstalledHelp().string() + "::/Lumivault/" + topic + ">ContextWindow");
        const CString page = FindHelpPage(text, problem);
        ASSERT_FALSE(page.IsEmpty()) << topic << ": " << problem.ToUtf8();
        const std::string title = TitleOf(Contents(page.ToUtf8()));
        EXPECT_FALSE(title.empty()) << topic;
        // emplace keeps an existing entry. For a repeated title, added is false and other points
        // to the earlier page, which the message names.
        const auto [other, added] = pageOfTitle.emplace(title, topic);
        EXPECT_TRUE(added) << topic << " and " << other->second << " have the same title \"" << title << "\"";
    }
}

TEST(HelpPagesTest, TheIndexLeadsToEveryPageEveryPageBackAndNoLinkLeadsNowhere)
{
    // An href holding a # is not matched. Other targets must equal a bare file name in the folder,
    // or they are reported as leading nowhere.
    static const std::regex link("href=\"([^\"#]+)\"");
    const fs::path folder = InstalledHelp() / "Lumivault";
    std::set<std::string> pages, linkedFromIndex;
    for (const auto& entry : fs::directory_iterator(folder))
        pages.insert(entry.path().filename().string());
    ASSERT_TRUE(pages.count("index.htm"));
    for (const std::string& name : pages) {
        const std::string text = Contents(folder / name);
        std::set<std::string> targets;
        for (std::sregex_iterator found(text.begin(), text.end(), link), end; found != end; ++found)
            targets.insert((*found)[1]);
        for (const std::string& target : targets)
            EXPECT_TRUE(pages.count(target)) << name << " links to " << target << ", which is not there";
        if (name == "index.htm")
            linkedFromIndex = targets;
        else
            EXPECT_TRUE(targets.count("index.htm")) << name << " leads back to no index";
    }
    // This needs a loop of its own, since linkedFromIndex is filled only when the loop above
    // reaches index.htm.
    for (const std::string& name : pages)
        EXPECT_TRUE(name == "index.htm" || linkedFromIndex.count(name)) << "the index does not list " << name;
}
