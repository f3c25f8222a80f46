/*
 * Runs CUpdateProduct against registry hives in a test folder and a local HTTP server, and reads
 * its answers from the message boxes it shows. Every fixture test loads its own hives first, and
 * Product() builds a new object on the two keys, so settings pass from one product to the next
 * through the registry. A manual check takes the server address from the AutoUpdate key, sends the
 * product and version, and reports the outcome in one box. No check here returns true or fills in
 * a path. The version rules of UpdateServer are tested separately, without the fixture.
 */
#include "outside/update/UpdateProduct.h"

#include "outside/common/Registry.h"
#include "outside/update/UpdateServer.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/registry/Registry.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Each test reads and writes a per-user hive of its own.
class UpdateProductTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reload switches the hives for the whole process, so it has to come before the two keys
        // are opened.
        Registry::Reload({m_folder / "user.reg", m_folder / "classes.reg", m_folder / "machine.reg", {}});
        m_user = std::make_unique<OCRegistry>(HKEY_CURRENT_USER, u"Software\\Orvel\\Lumivault\\6.0");
        m_machine = std::make_unique<OCRegistry>(HKEY_LOCAL_MACHINE, u"Software\\Orvel\\Lumivault\\6.0");
    }
    // Puts the default hives back for whatever runs next. TearDown runs before the fixture's
    // members are destroyed, so the folder still exists at this point.
    void TearDown() override { Registry::Reload(Registry::DefaultHiveFiles()); }

    // The product gets raw pointers, machine key first and user key second; the fixture goes on
    // owning both keys.
    CUpdateProduct Product() { return {m_machine.get(), m_user.get(), u"LUMIVAULT", u"6.0.1", nullptr}; }

    // Declared first and therefore destroyed last, after the keys whose hive files lie in it.
    TestSupport::TestFolder m_folder;
    std::unique_ptr<OCRegistry> m_user;
    std::unique_ptr<OCRegistry> m_machine;
};

// Records the message boxes and closes them.
class Boxes {
public:
    // The handler captures this, so the object must stay where it is while the handler is set. The
    // destructor removes the handler before texts is destroyed. Returning IDOK lets the check go
    // on without waiting for a user.
    Boxes()
    {
        SetMessageBoxAnswer([this](const CString& text, const CString&, UINT) {
            texts.push_back(text.ToUtf8());
            return IDOK;
        });
    }
    ~Boxes() { SetMessageBoxAnswer(nullptr); }
    std::vector<std::string> texts;
};

TEST_F(UpdateProductTest, ChecksFindNothingToInstallAndLeaveThePathAlone)
{
    Boxes boxes;
    CUpdateProduct product = Product();
    // Switched on with an interval of 1, so that the automatic check is not skipped merely for
    // being off. The preset path then shows that a check without a result leaves the caller's
    // string untouched.
    product.SetAutoUpdateEnabled(TRUE);
    product.SetUpdateInterval(1);
    CString path = u"/tmp/kept";
    EXPECT_FALSE(product.AutomaticCheck(path, nullptr));
    EXPECT_FALSE(product.ManualCheck(path, nullptr));
    EXPECT_EQ(path, CString(u"/tmp/kept"));
    CString empty;
    EXPECT_FALSE(product.ManualCheck(empty, nullptr));
    EXPECT_TRUE(empty.IsEmpty()) << "no installer path is ever made up";
}

TEST_F(UpdateProductTest, AManualCheckSaysWhatTheServerAnsweredOrThatItCouldNotBeReached)
{
    // A port on which nothing listens makes the connection itself fail, unlike the 404 case, where
    // a server does answer.
    const std::string closed = "http://127.0.0.1:" + std::to_string(TestSupport::LocalHttpServer::ClosedPort()) + "/update";
    // The first line of the answer is the version, with blanks and line ends around it dropped: "
    // 6.1 " reads as 6.1. The long body is one byte over MaxAnswerBytes. The 404 body holds a
    // newer version, yet the status decides. The expected texts for failures stop at the
    // parenthesis, since the detail after it can differ.
    const struct {
        int status;
        std::string body;
        bool reachable;
        std::string expected; // the start of what the box says
    } cases[] = {
        {200, "6.0.2\nhttps://example.org/get\n", true, "Lumivault 6.0.2 is available; this is version 6.0.1."},
        {200, "6.0.1", true, "Lumivault is up to date: this is version 6.0.1."},
        {200, "5.9\r\n", true, "Lumivault is up to date: this is version 6.0.1."},
        {200, " 6.1 ", true, "Lumivault 6.1 is available; this is version 6.0.1."},
        {200, "<html>moved</html>", true, "The update server's answer names no version of Lumivault."},
        {200, std::string(UpdateServer::MaxAnswerBytes + 1, '7'), true,
         "The update server's answer names no version of Lumivault."},
        {404, "6.0.2", true, "Lumivault could not reach the update server ("},
        {0, "", false, "Lumivault could not reach the update server ("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body.substr(0, 40));
        TestSupport::LocalHttpServer server(c.status, c.body);
        // The address is written to the user key before Product() is built for the check.
        m_user->Set(u"AutoUpdate", u"Server", CString::FromUtf8(c.reachable ? server.Address() : closed));
        Boxes boxes;
        CString path;
        EXPECT_FALSE(Product().ManualCheck(path, nullptr)) << "nothing is downloaded, so nothing is ready to run";
        EXPECT_TRUE(path.IsEmpty());
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0].substr(0, c.expected.size()), c.expected);
        // In the unreachable case the local server still runs but is not the one addressed, so its
        // requests say nothing. Otherwise exactly one request is expected, with product and
        // version in the query.
        if (c.reachable) {
            const std::vector<std::string> requests = server.Requests();
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0], "GET /update?product=LUMIVAULT&version=6.0.1 HTTP/1.1");
        }
    }
}

TEST_F(UpdateProductTest, TheServerIsTheUsersSettingElseTheMachinesAndWithNeitherTheCheckSaysSo)
{
    Boxes boxes;
    CString path;
    EXPECT_FALSE(Product().ManualCheck(path, nullptr));
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"No update server is set, so Lumivault cannot check for updates."});
    const struct {
        const char* user;
        const char* machine;
        const char16_t* expected;
    } cases[] = {
        {"http://user/", "http://machine/", u"http://user/"},
        {nullptr, "http://machine/", u"http://machine/"},
        {"", "http://machine/", u"http://machine/"},
        {nullptr, nullptr, u""},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(CString(c.expected).ToUtf8());
        // Each case reads hives of its own, as the program finds them on disk.
        const std::string suffix = std::to_string(++round);
        // Writes one hive file and returns its path. The AutoUpdate key is always there, but a
        // null server leaves out the Server value, so the key exists without it. The suffix gives
        // each round new files, such as user1.reg and then user2.reg.
        auto hive = [&](const char* name, const char* server) {
            std::string text = "LumivaultRegistry 1\n[Software\\Orvel\\Lumivault\\6.0\\AutoUpdate]\n";
            if (server != nullptr)
                text += std::string("\"Server\"=sz:\"") + server + "\"\n";
            return m_folder.Write(name + suffix + ".reg", text);
        };
        Registry::Reload({hive("user", c.user), m_folder / ("classes" + suffix + ".reg"), hive("machine", c.machine), {}});
        // The keys in the fixture were opened before this reload, so reading through them must
        // give the values of the newly loaded files.
        EXPECT_EQ(Product().GetServer(), CString(c.expected));
    }
}

TEST(UpdateServer, VersionsAreNumbersByDotsComparedNumberByNumber)
{
    // A version has one to four numbers with a single dot between them: four parts pass and five
    // fail, as do a missing part, a letter and a number of ten digits.
    const struct {
        const char16_t* text;
        bool version;
    } texts[] = {{u"6", true},   {u"6.0.1.23", true},  {u"6.0.1.2.3", false}, {u"6..1", false}, {u".6", false},
                 {u"6.", false}, {u"6.0a", false},     {u"", false},          {u"1234567890", false}};
    for (const auto& t : texts)
        EXPECT_EQ(UpdateServer::IsVersion(t.text), t.version) << CString(t.text).ToUtf8();
    const struct {
        const char16_t* later;
        const char16_t* earlier;
        bool isLater;
    } pairs[] = {{u"6.0.10", u"6.0.9", true}, {u"6.1", u"6.0.1", true}, {u"6.0", u"6.0.0", false},
                 {u"6.0.1", u"6.0.1", false}, {u"5.9.9", u"6.0", false}, {u"6.0.0.1", u"6.0", true}};
    for (const auto& p : pairs)
        EXPECT_EQ(UpdateServer::IsLater(p.later, p.earlier), p.isLater)
            << CString(p.later).ToUtf8() << " after " << CString(p.earlier).ToUtf8();
}

TEST_F(UpdateProductTest, SettingsStartAtTheirDefaultsAndOutliveTheProduct)
{
    {
        // The inner block ends this product's life before the next one is built, so the values
        // found later can come from the registry alone.
        CUpdateProduct product = Product();
        EXPECT_FALSE(product.GetAutoUpdateEnabled());
        EXPECT_EQ(product.GetUpdateInterval(), 7);
        product.SetAutoUpdateEnabled(TRUE);
        product.SetUpdateInterval(30);
    }
    CUpdateProduct later = Product();
    EXPECT_TRUE(later.GetAutoUpdateEnabled());
    EXPECT_EQ(later.GetUpdateInterval(), 30);
    later.SetAutoUpdateEnabled(FALSE);
    // The product that made the change is still alive here, so the setter must write at once and
    // not wait for the destructor.
    EXPECT_FALSE(Product().GetAutoUpdateEnabled());
}

TEST_F(UpdateProductTest, WithoutAUserRegistryTheDefaultsHold)
{
    // With both keys null the setters have nowhere to store a value. They must do nothing, and the
    // getters keep answering off and 7 days.
    CUpdateProduct product(nullptr, nullptr, u"LUMIVAULT", u"6.0", nullptr);
    product.SetAutoUpdateEnabled(TRUE);
    product.SetUpdateInterval(3);
    EXPECT_FALSE(product.GetAutoUpdateEnabled());
    EXPECT_EQ(product.GetUpdateInterval(), 7);
    CString path;
    EXPECT_FALSE(product.AutomaticCheck(path, nullptr));
}

} // namespace
