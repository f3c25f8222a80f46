/*
 * Builds the pane in two stages: creating the window makes the button bar, and a later
 * WM_HOWTO_CREATEBROWSER makes the browser, opens the start page and lays both out. Until then the
 * navigation methods do nothing, since each checks for the browser first. The command ids given to
 * the buttons are the ones the message map routes to those methods. Text from a page comes back
 * through RunHelpCommands, which ends in an error box for each piece.
 */
#include "src/controls/HowToCtrl.h"

#include "outside/common/AppRegistry.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/controls/ThemeBtn.h"

BEGIN_MESSAGE_MAP(HowToCtrl, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_COMMAND(ID_HOWTO_HOME, GoHome)
ON_COMMAND(ID_HOWTO_BACK, GoBack)
ON_COMMAND(ID_HOWTO_FORWARD, GoForward)
ON_MESSAGE(WM_HOWTO_CREATEBROWSER, OnCreateBrowser)
END_MESSAGE_MAP()

namespace {

// One button of the bar; OnCreate places them from left to right in the order of the array.
struct BarButton {
    UINT command;
    UINT picture;
    UINT label;
};

constexpr BarButton kButtons[] = {
    {ID_HOWTO_HOME, IDB_HOWTO_HOME, IDS_HOWTO_HOME},
    {ID_HOWTO_BACK, IDB_HOWTO_BACK, IDS_HOWTO_BACK},
    {ID_HOWTO_FORWARD, IDB_HOWTO_FORWARD, IDS_HOWTO_FORWARD},
};

// Dropping the old pixels makes a moved or resized child repaint in full, and neither child takes
// the activation.
constexpr UINT kSetWindowPosFlags = SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOCOPYBITS;
// A longer option key than the browser's buffer of 640 characters is not handed over.
constexpr int kMaxOptionKeyLength = 639;

// " open index" is reported as "open". A piece made of blanks alone is not empty, so it still
// brings up the message, with an empty name.
void RunHelpCommand(const CString& piece)
{
    CString name = piece;
    name.TrimLeft(u' ');
    if (const int blank = name.Find(u' '); blank >= 0)
        name = name.Left(blank);
    CString text;
    text.Format(LoadResString(IDS_HELP_COMMAND_NOT_RECOGNISED), static_cast<LPCTSTR>(name));
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

} // namespace

void RunHelpCommands(const CString& commands)
{
    int start = 0;
    // The end itself is allowed as a start: "a;" gives "a", then start is 2, the length, which
    // yields one last empty piece that is skipped and ends the loop.
    while (start <= commands.GetLength()) {
        int end = commands.Find(u';', start);
        if (end < 0)
            end = commands.GetLength();
        const CString piece = commands.Mid(start, end - start);
        if (!piece.IsEmpty())
            RunHelpCommand(piece);
        start = end + 1;
    }
}

CString GetOptionKeyPath(const CString& programKey)
{
    if (programKey.IsEmpty())
        return CString();
    const CString key = programKey + u"\\IE Overrides";
    // The suffix adds 13 characters, so a program key of 626 characters still passes and one of
    // 627 gives an empty path.
    return key.GetLength() <= kMaxOptionKeyLength ? key : CString();
}

HowToCtrl::HowToCtrl(const CString& page, const CString& folder) : m_strPage(page), m_folder(folder) {}

HowToCtrl::~HowToCtrl() = default;

int HowToCtrl::OnCreate(LPCREATESTRUCT createStruct)
{
    CWnd::OnCreate(createStruct);
    CRect client;
    GetClientRect(&client);
    m_wndButtonBar.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, client.Width(), m_nBarHeight), this,
                          static_cast<UINT>(-1));
    m_wndButtonBar.Invalidate();
    m_wndButtonBar.OpenTheme();
    int left = 0;
    for (const BarButton& entry : kButtons) {
        auto* button = new ThemeBtn;
        button->Create(&m_wndButtonBar, entry.command, entry.picture, u"PNG");
        // Each picture sits 15 pixels right of the button before it, all on the bar's middle line.
        button->SetCentre(CPoint(left + m_nBarHeight / 2, m_nBarHeight / 2));
        button->SetText(LoadResString(entry.label), u"Arial", 11);
        button->SetAlignment(5, ThemeBtn::GetAlignmentOffset(5));
        button->SetFrameParts(7);
        m_wndButtonBar.AddButton(button);
        // Carries this button's right edge to the next pass: with an edge at 90 and a bar 30 high,
        // the next centre lies at x 105.
        left = button->GetRect(7).right;
    }
    return 0;
}

LRESULT HowToCtrl::OnCreateBrowser(WPARAM, LPARAM)
{
    // A repeated message changes nothing, so the page being read stays open.
    if (m_pBrowser)
        return 0;
    m_pBrowser = std::make_unique<CHelpBrowserCtrl>();
    // The handler, folder and option key are set before Create and the first navigation, so they
    // are in place when a page loads.
    m_pBrowser->SetCommandHandler(RunHelpCommands);
    m_pBrowser->SetPageFolder(m_folder);
    m_pBrowser->SetOptionKeyPath(
        GetOptionKeyPath(OCAppRegistry::Instance()->GetRegistryName(OCAppRegistry::MachineRoot)));
    // The size is a placeholder; the Layout call below gives the browser its real area.
    m_pBrowser->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, BrowserId);
    GoHome();
    Layout();
    return 0;
}

void HowToCtrl::GoHome()
{
    if (m_pBrowser)
        m_pBrowser->Navigate(m_folder + u"/" + m_strPage);
}

void HowToCtrl::GoBack()
{
    if (m_pBrowser)
        m_pBrowser->ExecScript(u"history.back();");
}

void HowToCtrl::GoForward()
{
    if (m_pBrowser)
        m_pBrowser->ExecScript(u"history.forward();");
}

void HowToCtrl::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    Layout();
}

// OnSize can call this before the bar or the browser has a window, so each is checked on its own.
void HowToCtrl::Layout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const CRect bar(client.left, client.top, client.right, client.top + m_nBarHeight);
    if (m_wndButtonBar.GetSafeHwnd() != nullptr)
        m_wndButtonBar.SetWindowPos(&CWnd::wndTop, bar.left, bar.top, bar.Width(), bar.Height(), kSetWindowPosFlags);
    // In a pane 20 pixels high the 30 pixel bar would leave -10 for the browser; the height is
    // held at 0 instead.
    if (m_pBrowser && m_pBrowser->GetSafeHwnd() != nullptr)
        m_pBrowser->SetWindowPos(&CWnd::wndTop, client.left, bar.bottom, client.Width(),
                                 std::max(0, static_cast<int>(client.bottom - bar.bottom)), kSetWindowPosFlags);
}

BOOL HowToCtrl::OnEraseBkgnd(CDC* dc)
{
    // The bar and the browser cover their own parts; erasing under them would flicker.
    for (CWnd* child : {static_cast<CWnd*>(&m_wndButtonBar), static_cast<CWnd*>(m_pBrowser.get())}) {
        if (child == nullptr || child->GetSafeHwnd() == nullptr)
            continue;
        CRect rect;
        child->GetWindowRect(&rect);
        ScreenToClient(&rect);
        dc->ExcludeClipRect(&rect);
    }
    // Default passes on the same message with the same device context, so the areas excluded above
    // stay untouched by the system's erase.
    return static_cast<BOOL>(Default());
}
