// The help browser: its own history for Back and Forward, links taken from the page shown, command
// links handed on, links elsewhere and missing pages, and the text browser it shows them in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTextBrowser>

#include <filesystem>
#include <vector>

#include "platform/uihost/controls/HelpBrowserCtrl.h"
#include "platform/uihost/host/QtHost.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/TestFolder.h"

namespace {

const bool g_qt = TestSupport::UseQtHost();

class HelpBrowserCtrlTest : public ::testing::Test {
protected:
    HelpBrowserCtrlTest()
    {
        std::filesystem::create_directories(folder.Path() / "sub");
        folder.Write("a.htm", "<html><body><h1>First</h1><a href=\"sub/b.htm\">b</a></body></html>");
        folder.Write("sub/b.htm", "<html><body><h1>Second</h1><a href=\"../a.htm\">a</a></body></html>");
        parent.CreateEx(0, AfxRegisterWndClass(0), u"parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr);
        browser.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 200}, &parent, 9999);
        browser.SetCommandHandler([this](const CString& commands) { handed.push_back(commands); });
    }
    ~HelpBrowserCtrlTest() override { parent.DestroyWindow(); }
    CString Page(const char* name) const { return CString::FromUtf8((folder.Path() / name).string()); }
    QTextBrowser* Shown() const
    {
        QWidget* host = GetHostWidget(browser.GetSafeHwnd());
        return host != nullptr ? host->findChild<QTextBrowser*>() : nullptr;
    }

    TestSupport::TestFolder folder;
    CWnd parent;
    CHelpBrowserCtrl browser;
    std::vector<CString> handed;
};

TEST_F(HelpBrowserCtrlTest, LinksOpenFromThePageShownAndBackAndForwardWalkTheHistory)
{
    EXPECT_EQ(browser.GetLocation(), CString());
    browser.GoBack();
    browser.Navigate(Page("a.htm"));
    browser.FollowLink(u"sub/b.htm");
    EXPECT_EQ(browser.GetLocation(), Page("sub/b.htm"));
    browser.FollowLink(u"../a.htm");
    EXPECT_EQ(browser.GetLocation(), Page("a.htm"));
    browser.GoBack();
    browser.GoBack();
    EXPECT_FALSE(browser.CanGoBack());
    EXPECT_EQ(browser.GetLocation(), Page("a.htm"));
    browser.GoForward();
    EXPECT_EQ(browser.GetLocation(), Page("sub/b.htm"));
    // A new page drops what lay ahead.
    browser.Navigate(Page("a.htm"));
    EXPECT_FALSE(browser.CanGoForward());
    if (QTextBrowser* shown = Shown()) {
        EXPECT_TRUE(shown->toPlainText().contains(QStringLiteral("First")));
        EXPECT_EQ(shown->contextMenuPolicy(), Qt::NoContextMenu);
        EXPECT_FALSE(shown->acceptDrops());
        EXPECT_FALSE(shown->viewport()->acceptDrops());
        EXPECT_EQ(shown->size(), QSize(300, 200));
    }
}

TEST_F(HelpBrowserCtrlTest, CommandLinksAreHandedOnAndLinksElsewhereOpenNothing)
{
    browser.Navigate(Page("a.htm"));
    browser.FollowLink(u"doit:a x;;b;c");
    EXPECT_EQ(handed, (std::vector<CString>{u"a x;;b;c"}));
    for (const char16_t* elsewhere : {u"https://example.org/", u"mailto:someone@example.org", u"javascript:alert(1)"})
        browser.FollowLink(elsewhere);
    EXPECT_EQ(browser.GetLocation(), Page("a.htm"));
    EXPECT_FALSE(browser.CanGoForward());
    browser.FollowLink(u"missing.htm");
    EXPECT_EQ(browser.GetLocation(), Page("missing.htm"));
    if (QTextBrowser* shown = Shown())
        EXPECT_TRUE(shown->toPlainText().contains(QStringLiteral("cannot be found")));
}

} // namespace
