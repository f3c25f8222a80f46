#include "outside/update/UpdateProduct.h"

#include "outside/common/Registry.h"
#include "platform/registry/Registry.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test reads and writes a per-user hive of its own.
class UpdateProductTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Registry::Reload({m_folder / "user.reg", m_folder / "classes.reg", m_folder / "machine.reg", {}});
        m_user = std::make_unique<OCRegistry>(HKEY_CURRENT_USER, u"Software\\Orvel\\Lumivault\\6.0");
        m_machine = std::make_unique<OCRegistry>(HKEY_LOCAL_MACHINE, u"Software\\Orvel\\Lumivault\\6.0");
    }
    void TearDown() override { Registry::Reload(Registry::DefaultHiveFiles()); }

    CUpdateProduct Product() { return {m_machine.get(), m_user.get(), u"LUMIVAULT", u"6.0.1", nullptr}; }

    TestSupport::TestFolder m_folder;
    std::unique_ptr<OCRegistry> m_user;
    std::unique_ptr<OCRegistry> m_machine;
};

TEST_F(UpdateProductTest, ChecksFindNothingToInstallAndLeaveThePathAlone)
{
    CUpdateProduct product = Product();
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

TEST_F(UpdateProductTest, SettingsStartAtTheirDefaultsAndOutliveTheProduct)
{
    {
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
    EXPECT_FALSE(Product().GetAutoUpdateEnabled());
}

TEST_F(UpdateProductTest, WithoutAUserRegistryTheDefaultsHold)
{
    CUpdateProduct product(nullptr, nullptr, u"LUMIVAULT", u"6.0", nullptr);
    product.SetAutoUpdateEnabled(TRUE);
    product.SetUpdateInterval(3);
    EXPECT_FALSE(product.GetAutoUpdateEnabled());
    EXPECT_EQ(product.GetUpdateInterval(), 7);
    CString path;
    EXPECT_FALSE(product.AutomaticCheck(path, nullptr));
}

} // namespace
