#include "platform/registry/SecretStore.h"

#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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

// Without a keyring nothing is kept anywhere: a write is refused and leaves no file behind, and
// removing what was never kept succeeds.
TEST(SecretStore, WithoutAKeyringNoSecretIsKept)
{
    TestSupport::TestFolder folder;
    SessionWithoutKeyring session(folder);
    SecretStore& store = GetSecretStore();
    CString read;
    EXPECT_FALSE(store.Write(u"YouTubePassword", u"p\u00e4ss=word"));
    EXPECT_FALSE(store.Read(u"YouTubePassword", read));
    EXPECT_TRUE(read.IsEmpty());
    EXPECT_TRUE(store.Write(u"YouTubePassword", u""));
    std::error_code error;
    const bool anyFile = std::filesystem::exists(folder / "data", error) &&
                         std::filesystem::recursive_directory_iterator(folder / "data") != std::filesystem::recursive_directory_iterator();
    EXPECT_FALSE(anyFile) << "no secret reaches the disk";
}
