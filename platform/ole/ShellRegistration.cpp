/*
 * Turns a ShellFileType into the text of two files and brings the user's data folder in line with
 * it. Register builds both texts first; an empty text means the type failed validation, and
 * nothing is written. Ensure and Remove answer an Outcome, which decides both the caller's result
 * and, in RefreshChanged, which cache tool runs. File names come from the type id by way of
 * FileStem, so Register and Unregister find the same files. The replaceable tool runner is state
 * shared between calls, guarded by runnerLock.
 */
#include "platform/ole/ShellRegistration.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/DesktopLaunch.h"
#include "platform/core/ShellFolders.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <system_error>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Larger files are not ours; they are replaced without being read whole.
constexpr std::uintmax_t MaxRegistrationFileSize = 64 * 1024;

std::mutex runnerLock;
ShellRegistration::ToolRunner& Runner()
{
    static ShellRegistration::ToolRunner runner;
    return runner;
}

bool IsPlain(const std::string& text, const char* extra)
{
    if (text.empty())
        return false;
    for (char ch : text) {
        // Compared by range, so the answer does not depend on the locale.
        const bool alnum = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
        if (!alnum && !std::strchr(extra, ch))
            return false;
    }
    return true;
}

// Control characters would end a line of either file early; bytes that are not UTF-8 have no
// place in them at all.
bool HasControlCharacters(const std::string& text)
{
    for (unsigned char ch : text)
        if (ch < 0x20 || ch == 0x7F)
            return true;
    return CString::FromUtf8(text).ToUtf8() != text;
}

bool ValidTypeId(const std::string& id)
{
    // A slash is refused, so the id cannot lead out of its folder, and a leading dot would hide
    // the file. With ".desktop" the longest name is 208 bytes, below the usual limit of 255.
    return IsPlain(id, "._-") && id.front() != '.' && id.size() <= 200;
}

bool ValidExtension(const std::string& extension)
{
    // ".lmv" is tested as "lmv"; ".tar.gz" fails on its second dot. A "*" is refused too, so the
    // glob in the package matches the extension literally.
    return extension.size() >= 2 && extension.front() == '.' && IsPlain(extension.substr(1), "_-");
}

bool ValidMimeType(const std::string& mime)
{
    const auto slash = mime.find('/');
    // Needs text on both sides of the first slash. A second slash fails in IsPlain, as does a
    // semicolon, which would split the desktop entry's MimeType list.
    return slash != std::string::npos && slash > 0 && slash + 1 < mime.size() &&
           IsPlain(mime.substr(0, slash), ".+-") && IsPlain(mime.substr(slash + 1), ".+-");
}

std::string XmlEscaped(const std::string& text)
{
    std::string out;
    for (char ch : text) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += ch; break;
        }
    }
    return out;
}

// A program path as one argument of an Exec key: quoted, with the characters the quoting
// reserves escaped, '%' doubled for the field codes, then escaped again as a string value.
std::string ExecArgument(const std::string& path)
{
    std::string quoted = "\"";
    for (char ch : path) {
        if (ch == '"' || ch == '`' || ch == '$' || ch == '\\')
            quoted += '\\';
        if (ch == '%')
            quoted += '%';
        quoted += ch;
    }
    quoted += '"';
    // The second round doubles every backslash, since a reader of the entry undoes string escapes
    // before it undoes the quoting. The path /opt/a$b is "/opt/a\$b" after the first round and
    // "/opt/a\\$b" after this one.
    std::string value;
    for (char ch : quoted) {
        if (ch == '\\')
            value += '\\';
        value += ch;
    }
    return value;
}

std::string ProgramPath(const ShellFileType& type)
{
    if (!type.program.IsEmpty())
        return type.program.ToUtf8();
    // The link names the running executable; if it cannot be read, the empty answer makes
    // DesktopEntryText refuse the type.
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.string();
}

// The file's bytes when it is one of ours in size; nothing otherwise.
bool ReadSmallFile(const fs::path& path, std::string& bytes)
{
    std::error_code error;
    // symlink_status does not follow links, so a link counts as not ours. A failed file_size
    // answers the largest number and is refused by the same comparison.
    if (!fs::is_regular_file(fs::symlink_status(path, error)) || fs::file_size(path, error) > MaxRegistrationFileSize)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

enum class Outcome { Unchanged, Changed, Failed };

Outcome Ensure(const fs::path& path, const std::string& text)
{
    std::string existing;
    if (ReadSmallFile(path, existing) && existing == text)
        return Outcome::Unchanged;
    std::error_code error;
    // create_directories answers false for a folder that already exists, so the error code is what
    // tells of failure.
    fs::create_directories(path.parent_path(), error);
    if (error)
        return Outcome::Failed;
    return AtomicFile::Replace(path, text, 0644) == 0 ? Outcome::Changed : Outcome::Failed;
}

Outcome Remove(const fs::path& path)
{
    std::error_code error;
    if (!fs::exists(fs::symlink_status(path, error)))
        return Outcome::Unchanged;
    return fs::remove(path, error) && !error ? Outcome::Changed : Outcome::Failed;
}

int SpawnAndWait(const std::vector<std::string>& argv)
{
    // The pointers borrow from argv, which must stay unchanged until the spawn, and posix_spawn
    // needs the null at the end. It does not search $PATH, so argv[0] has to be a path.
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int started = posix_spawn(&child, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return -1;
    int status = 0;
    // A signal can interrupt the wait; without another try the child's exit status would be lost.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Refreshes a cache over a folder of the data home when its tool is installed.
void Refresh(const char* tool, const fs::path& folder)
{
    const std::string path = ShellRegistration::FindTool(tool);
    if (path.empty())
        return;
    ShellRegistration::ToolRunner runner;
    {
        // Copied out under the lock and run after it, so a slow tool does not hold the lock and a
        // runner may itself call SetToolRunner.
        std::lock_guard guard(runnerLock);
        runner = Runner();
    }
    const std::vector<std::string> argv{path, folder.string()};
    // The exit status is dropped: a cache that could not be refreshed does not make the
    // registration fail.
    runner ? runner(argv) : SpawnAndWait(argv);
}

void RefreshChanged(const ShellFileType& type, Outcome mime, Outcome desktop)
{
    // The package lies in mime/packages, but its tool wants the mime folder above, hence two steps
    // up. The desktop tool takes the applications folder itself. A failed or unchanged file runs
    // nothing.
    if (mime == Outcome::Changed)
        Refresh("update-mime-database", ShellRegistration::MimePackagePath(type).parent_path().parent_path());
    if (desktop == Outcome::Changed)
        Refresh("update-desktop-database", ShellRegistration::DesktopEntryPath(type).parent_path());
}

bool CanWriteBelow(fs::path folder)
{
    std::error_code error;
    while (!folder.empty()) {
        // The first ancestor that exists decides, because the missing folders would be made in it.
        // Adding an entry needs write and search permission. With no mime folder yet,
        // mime/packages and mime are passed over and the data folder is tested.
        const fs::file_status status = fs::status(folder, error);
        if (fs::exists(status))
            return fs::is_directory(status) && access(folder.c_str(), W_OK | X_OK) == 0;
        // The root is its own parent, so the walk would not end without this.
        if (folder == folder.parent_path())
            break;
        folder = folder.parent_path();
    }
    return false;
}

fs::path DataFolder()
{
    return fs::path(ShellFolders::DataHome());
}

std::string FileStem(const ShellFileType& type)
{
    const std::string id = type.typeId.ToUtf8();
    // Keeps the paths well formed for a bad id. Register and Unregister refuse such a type before
    // they touch a file, and CanWrite looks at the folders alone.
    return ValidTypeId(id) ? id : std::string("invalid");
}

} // namespace

CString ShellFileType::DefaultMimeType(const CString& appName)
{
    // The result is not checked here: "My App" gives "application/x-my app", which ValidMimeType
    // later refuses for its space.
    CString lower(appName);
    lower.MakeLower();
    return CString(u"application/x-") + lower;
}

namespace ShellRegistration {

fs::path MimePackagePath(const ShellFileType& type)
{
    return DataFolder() / "mime" / "packages" / (FileStem(type) + ".xml");
}

fs::path DesktopEntryPath(const ShellFileType& type)
{
    return DataFolder() / "applications" / (FileStem(type) + ".desktop");
}

std::string MimePackageText(const ShellFileType& type)
{
    const std::string id = type.typeId.ToUtf8();
    const std::string mime = type.mimeType.ToUtf8();
    const std::string extension = type.extension.ToUtf8();
    const std::string comment = type.typeName.ToUtf8();
    if (!ValidTypeId(id) || !ValidMimeType(mime) || !ValidExtension(extension) || HasControlCharacters(comment))
        return {};
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        << "  <mime-type type=\"" << mime << "\">\n";
    if (!comment.empty())
        out << "    <comment>" << XmlEscaped(comment) << "</comment>\n";
    // Albums are compound files; the desktop then knows what they are made of.
    out << "    <sub-class-of type=\"application/x-ole-storage\"/>\n"
        << "    <glob pattern=\"*" << extension << "\"/>\n"
        << "  </mime-type>\n"
        << "</mime-info>\n";
    return out.str();
}

std::string DesktopEntryText(const ShellFileType& type)
{
    const std::string id = type.typeId.ToUtf8();
    const std::string mime = type.mimeType.ToUtf8();
    const std::string name = type.appName.ToUtf8();
    const std::string comment = type.typeName.ToUtf8();
    const std::string program = ProgramPath(type);
    if (!ValidTypeId(id) || !ValidMimeType(mime) || name.empty() || HasControlCharacters(name) ||
        HasControlCharacters(comment) || program.empty() || program.front() != '/' || HasControlCharacters(program))
        return {};
    std::ostringstream out;
    out << "[Desktop Entry]\n"
        << "Type=Application\n"
        << "Version=1.5\n"
        << "Name=" << name << "\n";
    if (!comment.empty())
        out << "Comment=" << comment << "\n";
    out << "Exec=" << ExecArgument(program) << " %f\n"
        << "MimeType=" << mime << ";\n"
        << "Categories=Graphics;Photography;\n"
        << "Terminal=false\n";
    return out.str();
}

BOOL Register(const ShellFileType& type)
{
    // Half a registration would name a type that nothing opens, or the reverse.
    const std::string package = MimePackageText(type);
    const std::string entry = DesktopEntryText(type);
    if (package.empty() || entry.empty())
        return FALSE;
    // Both files are tried even when the first fails, and what did change is refreshed. Calling
    // again can finish the rest, since Ensure leaves a matching file alone.
    const Outcome mime = Ensure(MimePackagePath(type), package);
    const Outcome desktop = Ensure(DesktopEntryPath(type), entry);
    RefreshChanged(type, mime, desktop);
    return mime != Outcome::Failed && desktop != Outcome::Failed;
}

BOOL Unregister(const ShellFileType& type)
{
    // Without this check a bad id would remove the files under FileStem's fallback name.
    if (!ValidTypeId(type.typeId.ToUtf8()))
        return FALSE;
    const Outcome mime = Remove(MimePackagePath(type));
    const Outcome desktop = Remove(DesktopEntryPath(type));
    RefreshChanged(type, mime, desktop);
    return mime != Outcome::Failed && desktop != Outcome::Failed;
}

BOOL CanWrite(const ShellFileType& type)
{
    return CanWriteBelow(MimePackagePath(type).parent_path()) && CanWriteBelow(DesktopEntryPath(type).parent_path());
}

void SetToolRunner(ToolRunner runner)
{
    std::lock_guard guard(runnerLock);
    // An empty runner brings back the default, because Refresh then turns to SpawnAndWait.
    Runner() = std::move(runner);
}

std::string FindTool(const std::string& name)
{
    if (name.find('/') != std::string::npos)
        return {};
    return FindProgram(CString::FromUtf8(name)).ToUtf8();
}

} // namespace ShellRegistration

BOOL RegisterShellFileTypes(const ShellFileType& type, BOOL)
{
    return ShellRegistration::Register(type);
}

BOOL UnregisterShellFileTypes(const ShellFileType& type)
{
    return ShellRegistration::Unregister(type);
}
