/*
 * Checks that folders are made or accepted only when they are private to the user, and that
 * several holders of one folder can tell who came first and who is last. The cases work on real
 * folders below a scratch folder and read the modes back with lstat. The runtime folder cases
 * steer the code through XDG_RUNTIME_DIR and TMPDIR, which are process-wide, so each change is
 * held by a scoped object that undoes it. The unusable folders come from a table that drives one
 * parameterized test.
 */
#include "platform/core/PrivateFolder.h"

#include "platform/core/CString.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

CString Native(const fs::path& path)
{
    return CString::FromUtf8(path.string());
}

// Uses lstat, so a link would report its own mode and not that of the folder behind it. A failed
// call gives 0, which cannot pass for the expected 0700.
unsigned ModeOf(const fs::path& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

} // namespace

TEST(PrivateFolder, IsMadeOrNarrowedToTheUserAndNeverALink)
{
    TestSupport::TestFolder scratch;
    const fs::path made = scratch.Path() / "made";
    EXPECT_TRUE(CreatePrivateFolder(Native(made)));
    EXPECT_EQ(ModeOf(made), 0700u);

    const fs::path open = scratch.Path() / "open";
    fs::create_directory(open);
    // Starting from 0777 makes the narrowing visible: a folder merely accepted as it is would
    // still show the wide mode below.
    fs::permissions(open, fs::perms::all);
    EXPECT_TRUE(CreatePrivateFolder(Native(open) + u"/"));
    EXPECT_EQ(ModeOf(open), 0700u);

    const fs::path link = scratch.Path() / "link";
    fs::create_directory_symlink(open, link);
    EXPECT_FALSE(CreatePrivateFolder(Native(link)));
    // A trailing slash makes path lookup follow the link, so a check of the path exactly as passed
    // would see the real folder behind it. The refusal has to hold for this form too.
    EXPECT_FALSE(CreatePrivateFolder(Native(link) + u"/"));
    EXPECT_FALSE(CreatePrivateFolder(Native(scratch.Path() / "missing" / "deeper")));
}

TEST(FolderLease, TellsTheFirstAndTheLastHolder)
{
    TestSupport::TestFolder scratch;
    const CString folder = Native(scratch.Path());
    FolderLease first, second;
    BOOL alone = FALSE;
    ASSERT_TRUE(first.Acquire(folder, alone));
    EXPECT_TRUE(alone);
    // The first holder shares its lease before the second one asks. The second then succeeds but
    // hears that it is not alone, and the first counts as last again once the second lets go.
    first.Share();
    ASSERT_TRUE(second.Acquire(folder, alone));
    EXPECT_FALSE(alone);
    EXPECT_FALSE(first.IsLastHolder());
    second.Release();
    EXPECT_TRUE(first.IsLastHolder());
    EXPECT_FALSE(FolderLease().Acquire(Native(scratch.Path() / "missing"), alone));
}

namespace {

// Sets or clears an environment variable for one test and puts the old value back after it.
class ScopedVariable {
public:
    // The old value is copied before setenv runs, because the pointer from getenv may not survive
    // a change to the variable. A null value clears the variable.
    ScopedVariable(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedVariable() { m_old ? ::setenv(m_name, m_old->c_str(), 1) : ::unsetenv(m_name); }

private:
    // Kept as a pointer, not copied, so the name must outlive the object; the string literals used
    // here do.
    const char* m_name;
    // Empty when the variable was not set, which the destructor must tell apart from a variable
    // set to an empty text.
    std::optional<std::string> m_old;
};

struct UnusableFolder {
    const char* name;
    // Makes the unusable folder at the path; false, with the reason, when this run cannot.
    std::function<bool(const fs::path&, std::string& skip)> make;
    const char* reason; // a word the refusal says
};

const UnusableFolder UnusableFolders[] = {
    {"OwnedByAnotherUser",
     [](const fs::path& path, std::string& skip) {
         fs::create_directory(path);
         fs::permissions(path, fs::perms::owner_all);
         if (::geteuid() != 0) {
             skip = "only root can give a folder to another user";
             return false;
         }
         return ::chown(path.c_str(), 1, 1) == 0;
     },
     "another user"},
    {"SymbolicLink",
     [](const fs::path& path, std::string&) {
         const fs::path target = path.string() + "-target";
         fs::create_directory(target);
         // The target is private to the user, so the link itself is the one ground left for a
         // refusal.
         fs::permissions(target, fs::perms::owner_all);
         fs::create_directory_symlink(target, path);
         return true;
     },
     "symbolic link"},
    {"OpenToOthers",
     [](const fs::path& path, std::string&) {
         fs::create_directory(path);
         fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
         return true;
     },
     "open to other users"},
    {"PlainFile",
     [](const fs::path& path, std::string&) {
         std::ofstream(path) << "x";
         return true;
     },
     "not a folder"},
};

// googletest finds this overload by its argument and prints the case's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const UnusableFolder& folder, std::ostream* out)
{
    *out << folder.name;
}

class RuntimeFolderRefuses : public ::testing::TestWithParam<UnusableFolder> {};

TEST_P(RuntimeFolderRefuses, AnUnusableFolderWithItsReasonAndLeavesItAsItWas)
{
    TestSupport::TestFolder scratch;
    // Must be the very name the runtime folder code builds below TMPDIR, with the user id at its
    // end, or the second half of the test would look at a different folder.
    const fs::path folder = scratch.Path() / ("lumivault-runtime-" + std::to_string(::getuid()));
    std::string skip;
    if (!GetParam().make(folder, skip))
        GTEST_SKIP() << skip;
    struct stat before {};
    ASSERT_EQ(::lstat(folder.c_str(), &before), 0);

    CString problem;
    EXPECT_FALSE(CheckPrivateFolder(Native(folder), &problem));
    EXPECT_NE(problem.ToUtf8().find(GetParam().reason), std::string::npos) << problem.ToUtf8();

    // Without a runtime folder of the session's own, the one in the temporary folder is refused.
    const ScopedVariable runtime("XDG_RUNTIME_DIR", nullptr);
    const ScopedVariable temporary("TMPDIR", scratch.Path().c_str());
    // Cleared so that the reason looked for next can come only from the second call.
    problem = CString();
    EXPECT_TRUE(GetPrivateRuntimeFolder(&problem).IsEmpty());
    EXPECT_NE(problem.ToUtf8().find(GetParam().reason), std::string::npos) << problem.ToUtf8();
    EXPECT_FALSE(UsePrivateRuntimeFolder());
    EXPECT_EQ(std::getenv("XDG_RUNTIME_DIR"), nullptr);

    struct stat after {};
    ASSERT_EQ(::lstat(folder.c_str(), &after), 0);
    // st_mode holds the file type as well as the permissions, so equality shows that the folder
    // was neither replaced nor narrowed by the refusing calls.
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
}

INSTANTIATE_TEST_SUITE_P(PrivateFolder, RuntimeFolderRefuses, ::testing::ValuesIn(UnusableFolders),
                         [](const ::testing::TestParamInfo<UnusableFolder>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

TEST(PrivateFolder, RuntimeFolderIsTheSessionsOwnOrOneMadePrivateInTheTemporaryFolder)
{
    TestSupport::TestFolder scratch;
    const fs::path session = scratch.Path() / "session";
    fs::create_directory(session);
    fs::permissions(session, fs::perms::owner_all);
    const ScopedVariable temporary("TMPDIR", scratch.Path().c_str());
    {
        const ScopedVariable runtime("XDG_RUNTIME_DIR", (session.string() + "/").c_str());
        EXPECT_EQ(GetPrivateRuntimeFolder(), Native(session));
    }
    const fs::path made = scratch.Path() / ("lumivault-runtime-" + std::to_string(::getuid()));
    // A session folder open to others, or none, is passed over for a private one of the program's.
    fs::permissions(session, fs::perms::all);
    // The cast gives the list one element type; a bare nullptr beside the strings would stop the
    // compiler from deducing it.
    for (const char* value : {session.c_str(), static_cast<const char*>(nullptr), "relative"}) {
        SCOPED_TRACE(value ? value : "unset");
        const ScopedVariable runtime("XDG_RUNTIME_DIR", value);
        // The first pass makes the folder, and the later passes must accept the one already there.
        EXPECT_EQ(GetPrivateRuntimeFolder(), Native(made));
        EXPECT_EQ(ModeOf(made), 0700u);
        ASSERT_TRUE(UsePrivateRuntimeFolder());
        EXPECT_STREQ(std::getenv("XDG_RUNTIME_DIR"), made.c_str());
    }
}
