#pragma once
// A stand-in desktop for the program a case starts: its mail program and its opener only write
// down their arguments, so a case sees what the program handed them.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/desktop/RunningProgram.h"
#include "tests/support/TestFolder.h"

namespace Desktop {

// A desktop whose mail program and opener only write down their arguments; the mail program
// copies each attachment into "sent". The program runs with it while it lives.
class RecordingDesktop {
public:
    // `helpPages`: the help's pages the machine's settings point at, by their paths in the help.
    // `moreMachine`: further machine settings, in the hive's own form, after the installed ones.
    explicit RecordingDesktop(const std::vector<std::string>& helpPages = {}, const std::string& moreMachine = {})
    {
        if (!helpPages.empty() || !moreMachine.empty()) {
            std::ifstream installed(std::filesystem::path(ProgramPath()).parent_path() / ".." / "share" / "lumivault" / "machine.reg");
            std::string machine((std::istreambuf_iterator<char>(installed)), std::istreambuf_iterator<char>());
            for (const std::string& page : helpPages)
                m_folder.Write("help/" + page, "<html><body>" + page + "</body></html>");
            if (!helpPages.empty())
                machine += "[Software\\Orvel\\Lumivault\\6.0\\Directories]\n\"Help File\"=sz:\"" + (m_folder / "help").string() +
                           "\"\n";
            const auto hive = m_folder.Write("machine.reg", machine + moreMachine);
            setenv("LUMIVAULT_MACHINE_HIVE", hive.c_str(), 1);
        }
        std::filesystem::create_directories(m_folder / "sent");
        const auto mail = m_folder.Write(
            "bin/xdg-email", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + (m_folder / "mail.txt").string() +
                                 "'; [ -f \"$a\" ] && cp \"$a\" '" + (m_folder / "sent").string() + "/'; done\nexit 0\n");
        const auto opener = m_folder.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" +
                                                               (m_folder / "opened.txt").string() + "'\n");
        for (const auto& stub : {mail, opener})
            std::filesystem::permissions(stub, std::filesystem::perms::owner_all);
        m_oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", ((m_folder / "bin").string() + ":" + m_oldPath).c_str(), 1);
    }
    ~RecordingDesktop() { Restore(); }
    // The program has read its environment: the test's own goes back as it was.
    void Restore()
    {
        setenv("PATH", m_oldPath.c_str(), 1);
        unsetenv("LUMIVAULT_MACHINE_HIVE");
    }
    // The lines one of the stand-ins wrote, waited for until there are some.
    std::vector<std::string> Lines(const std::string& file, Milliseconds timeout = 30000ms) const
    {
        std::vector<std::string> lines;
        for (auto end = std::chrono::steady_clock::now() + timeout;
             lines.empty() && std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(200ms)) {
            std::ifstream in(m_folder / file);
            for (std::string line; std::getline(in, line);)
                lines.push_back(line);
        }
        return lines;
    }
    // The pictures the mail program received, by their names.
    std::vector<std::filesystem::path> Sent() const
    {
        std::vector<std::filesystem::path> sent;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder / "sent"))
            sent.push_back(entry.path());
        return sent;
    }

private:
    TestSupport::TestFolder m_folder;
    std::string m_oldPath;
};

// The title of a page of the help, as its viewer shows it; empty when it has none.
inline std::string HelpPageTitle(const std::filesystem::path& page)
{
    std::ifstream in(page, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string::size_type begin = text.find("<title>"), end = text.find("</title>");
    return begin != std::string::npos && end != std::string::npos && end > begin ? text.substr(begin + 7, end - begin - 7)
                                                                               : std::string();
}

} // namespace Desktop
