#include "platform/registry/SecretStore.h"

#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace {

// A session without a keyring: no bus to reach, the data folder the test's own.
class SessionWithoutKeyring {
public:
    explicit SessionWithoutKeyring(const TestSupport::TestFolder& folder)
    {
        Keep("DBUS_SESSION_BUS_ADDRESS", nullptr);
        Keep("XDG_RUNTIME_DIR", (folder / "runtime").c_str());
        Keep("XDG_DATA_HOME", (folder / "data").c_str());
    }
    ~SessionWithoutKeyring()
    {
        for (const auto& [name, value] : m_saved) {
            if (value.second)
                setenv(name.c_str(), value.first.c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    void Keep(const char* name, const char* value)
    {
        const char* old = std::getenv(name);
        m_saved.emplace_back(name, std::make_pair(old ? std::string(old) : std::string(), old != nullptr));
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    std::vector<std::pair<std::string, std::pair<std::string, bool>>> m_saved;
};

} // namespace

// Without a keyring the secrets go to a file of the data folder that only the user may read; any
// text comes back as it went in, and an empty secret removes it.
TEST(SecretStore, WithoutAKeyringAFileOfTheUserAloneKeepsTheSecrets)
{
    TestSupport::TestFolder folder;
    SessionWithoutKeyring session(folder);
    SecretStore& store = GetSecretStore();
    const CString texts[] = {u"plain", u"p\u00e4ss=word%20&\nnext", u"  spaced  "};
    CString read;
    EXPECT_FALSE(store.Read(u"Missing", read));
    for (const CString& text : texts) {
        ASSERT_TRUE(store.Write(u"YouTubePassword", text));
        ASSERT_TRUE(store.Write(u"Other", u"kept"));
        ASSERT_TRUE(store.Read(u"YouTubePassword", read));
        EXPECT_EQ(read, text);
    }
    const std::filesystem::path file = folder / "data/Lumivault/secrets";
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_TRUE(store.Write(u"YouTubePassword", u""));
    EXPECT_FALSE(store.Read(u"YouTubePassword", read));
    ASSERT_TRUE(store.Read(u"Other", read));
    EXPECT_EQ(read, CString(u"kept"));
    ASSERT_TRUE(store.Write(u"Other", u""));
    EXPECT_FALSE(std::filesystem::exists(file));
}
