// The help browser over the web engine: links and the page's own history, window.external.DoIt
// handed on from a page whose script failed first, links elsewhere given to the desktop and
// nothing outside the page folder loaded, no context menu and no drops, options from its key.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <filesystem>
#include <vector>

#include "platform/registry/Registry.h"
#include "platform/uihost/controls/HelpBrowserCtrl.h"
#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/Shell.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/TestFolder.h"

namespace {

// Drives a help browser control over small pages written to a temporary folder and watches what it
// shows, what it hands on and what it refuses. Tests act by running scripts in the page, which
// click its links and button, then pump messages until the result arrives, because the web engine
// works asynchronously. Commands from the page and addresses meant for the desktop end up in two
// lists in the fixture. A separate test loads a registry of its own to check which engine options
// the control takes from a key.
const bool g_qt = TestSupport::UseQtHost();

class HelpBrowserCtrlTest : public ::testing::Test {
protected:
    HelpBrowserCtrlTest()
    {
        // The page folder is pages, with outside.htm beside it. A relative link can therefore
        // reach a file that exists but lies outside the folder, so a refusal can't be mistaken for
        // a missing file.
        std::filesystem::create_directories(folder.Path() / "pages" / "sub");
        folder.Write("outside.htm", "<html><body><h1>Outside</h1></body></html>");
        // The first script fails; the page runs on and its links and button still work.
        folder.Write("pages/a.htm", "<html><body><script>noSuchFunction();</script><h1>First</h1>"
                                    "<a id=\"b\" href=\"sub/b.htm\">b</a> <a id=\"out\" href=\"../outside.htm\">o</a>"
                                    " <a id=\"web\" href=\"https://example.org/\">w</a>"
                                    "<button id=\"do\" onclick=\"window.external.DoIt('a x;;b;c')\">do</button>"
                                    "</body></html>");
        folder.Write("pages/sub/b.htm", "<html><body><h1>Second</h1></body></html>");
        parent.CreateEx(0, AfxRegisterWndClass(0), u"parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                        nullptr);
        browser.SetPageFolder(CString::FromUtf8((folder.Path() / "pages").string()));
        browser.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 200}, &parent, 9999);
        browser.SetCommandHandler([this](const CString& commands) { handed.push_back(commands); });
        // Replaces the opener for the whole process, so no real browser starts during the test.
        // The TRUE reports the address as opened.
        SetDesktopOpener([this](const CString& url) {
            opened.push_back(url);
            return TRUE;
        });
    }
    ~HelpBrowserCtrlTest() override
    {
        // The opener captured this fixture, so it has to be taken back before the object is gone.
        SetDesktopOpener(nullptr);
        parent.DestroyWindow();
    }
    CString Page(const char* name) const { return CString::FromUtf8((folder.Path() / "pages" / name).string()); }
    // The engine's view is a child widget of the control's host widget. Null means that there is
    // no host or no view in it, and tests check for that before use.
    QWebEngineView* Shown() const
    {
        QWidget* host = GetHostWidget(browser.GetSafeHwnd());
        return host != nullptr ? host->findChild<QWebEngineView*>() : nullptr;
    }
    void Open(const char* name)
    {
        browser.Navigate(Page(name));
        // Navigate returns before the page is there, and scripts run earlier would not find its
        // elements.
        TestSupport::PumpMessagesUntil([&] { return browser.IsPageLoaded() != FALSE; });
    }
    // Runs the script and waits until the page shown is `page`.
    void Walk(const CString& script, const CString& page)
    {
        browser.ExecScript(script);
        // Waits for both the address and the end of loading, since the address alone may change
        // while the page's elements are still missing. If the wait ends without them, the check
        // below names the script that failed.
        TestSupport::PumpMessagesUntil([&] { return browser.GetLocation() == page && browser.IsPageLoaded(); });
        EXPECT_EQ(browser.GetLocation(), page) << script.ToUtf8();
    }

    // Declared first and so destroyed last: the pages stay on disk until the browser object is
    // gone.
    TestSupport::TestFolder folder;
    CWnd parent;
    CHelpBrowserCtrl browser;
    std::vector<CString> handed;
    std::vector<CString> opened;
};

TEST_F(HelpBrowserCtrlTest, LinksOpenFromThePageShownAndBackAndForwardWalkThePagesHistory)
{
    EXPECT_EQ(browser.GetLocation(), CString());
    ASSERT_NE(Shown(), nullptr);
    Open("a.htm");
    // Following the link makes the second history entry. Back, forward and back again then show
    // that a.htm and sub/b.htm keep their places, and the view still fills the control at the end.
    Walk(u"document.getElementById('b').click();", Page("sub/b.htm"));
    Walk(u"history.back();", Page("a.htm"));
    Walk(u"history.forward();", Page("sub/b.htm"));
    Walk(u"history.back();", Page("a.htm"));
    EXPECT_EQ(Shown()->size(), QSize(300, 200));
}

TEST_F(HelpBrowserCtrlTest, APagesDoItIsHandedOnAndLinksElsewhereStayOutOfThePane)
{
    Open("a.htm");
    browser.ExecScript(u"document.getElementById('do').click();");
    TestSupport::PumpMessagesUntil([&] { return !handed.empty(); });
    // The text arrives as one string with its blank and empty part intact; splitting at the
    // semicolons is left to the handler.
    EXPECT_EQ(handed, (std::vector<CString>{u"a x;;b;c"}));

    browser.ExecScript(u"document.getElementById('web').click();");
    TestSupport::PumpMessagesUntil([&] { return !opened.empty(); });
    EXPECT_EQ(opened, (std::vector<CString>{u"https://example.org/"}));
    // A page outside the folder is refused like the web: the same page stays, its history as it was.
    browser.ExecScript(u"document.getElementById('out').click(); document.getElementById('do').click();");
    // A refused link gives no sign to wait for. The same script therefore presses the button after
    // it, and the second handed command shows that the page is still alive and the link has been
    // dealt with.
    TestSupport::PumpMessagesUntil([&] { return handed.size() == 2; });
    EXPECT_EQ(browser.GetLocation(), Page("a.htm"));
    EXPECT_EQ(opened.size(), 1u) << "a local file is no address for the desktop";
}

TEST_F(HelpBrowserCtrlTest, TheBrowserHasNoContextMenuOfItsOwnAndRefusesDrops)
{
    Open("a.htm");
    QWebEngineView* shown = Shown();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->contextMenuPolicy(), Qt::PreventContextMenu);
    QMimeData data;
    data.setText(QStringLiteral("dropped"));
    // The engine's view has child widgets that could receive a drag before it does, so each one
    // gets its own enter event and must leave it unaccepted.
    std::vector<QWidget*> targets{shown};
    for (QWidget* child : shown->findChildren<QWidget*>())
        targets.push_back(child);
    for (QWidget* target : targets) {
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        EXPECT_FALSE(enter.isAccepted()) << target->metaObject()->className();
    }
}

TEST(HelpBrowserOptions, TheEngineTakesTheOptionsItsKeyGivesAndKeepsItsOwnForTheRest)
{
    TestSupport::TestFolder hive;
    hive.Write("user.reg", "LumivaultRegistry 1\n[Software\\Maker\\Product\\1.0\\IE Overrides]\n"
                           "\"AutoLoadImages\"=dword:0\n\"ShowScrollBars\"=sz:\"0\"\n");
    // Points the registry at files in the test folder, so the options read below come from the
    // text just written and not from the user's own settings.
    Registry::Reload({hive.Path() / "user.reg", hive.Path() / "classes.reg", hive.Path() / "machine.reg", {}});
    CWnd parent;
    parent.CreateEx(0, AfxRegisterWndClass(0), u"parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                    nullptr);
    struct Case {
        const char16_t* key;
        bool images;
    } const cases[] = {
        {u"Software\\Maker\\Product\\1.0\\IE Overrides", false}, {u"Software\\Maker\\None", true}, {u"", true}};
    for (const Case& test : cases) {
        CHelpBrowserCtrl browser;
        // The key path is set before Create, which makes the engine view whose settings are
        // checked.
        browser.SetOptionKeyPath(test.key);
        browser.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 200}, &parent, 9999);
        QWidget* host = GetHostWidget(browser.GetSafeHwnd());
        QWebEngineView* shown = host != nullptr ? host->findChild<QWebEngineView*>() : nullptr;
        ASSERT_NE(shown, nullptr);
        const QWebEngineSettings* settings = shown->page()->settings();
        // The first key holds a dword of 0 and turns images off. The second key is not in the
        // file, so the engine's own setting, on, has to remain.
        EXPECT_EQ(settings->testAttribute(QWebEngineSettings::AutoLoadImages), test.images) << CString(test.key).ToUtf8();
        EXPECT_TRUE(settings->testAttribute(QWebEngineSettings::ShowScrollBars)) << "a text is no option value";
        browser.DestroyWindow();
    }
    parent.DestroyWindow();
    // The registry is shared by the whole process; without this, later tests would go on reading
    // the files of a folder that is about to be removed.
    Registry::Reload(Registry::DefaultHiveFiles());
}

} // namespace
