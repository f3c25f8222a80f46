/*
 * Runs the dialogs embedded in an information area: one shows the match counts of a tag search,
 * the other the import session on show and the import history. The base class registers each
 * dialog with the frame's command groups for its lifetime, offers commands to the reflected target
 * first and paints a cached background behind the controls. In UpdateAll the derived dialogs pull
 * their values from the album document and the embedded photowell into members, and
 * UpdateData(FALSE) carries those to the controls. The import dialog also holds references on its
 * sessions, because its list entries carry bare pointers to them.
 */
#include "src/views/swatch/PhotowellInfoAreaDlg.h"

#include <algorithm>

#include "platform/gdi/DC.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/document/LumivaultDoc.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/BitmapRect.h"
#include "src/import/ImportSession.h"
#include "src/import/ImportSessionInfo.h"
#include "src/settings/CurrentUser.h"
#include "src/tags/SmartImportSessionTag.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/swatch/PhotowellInfoArea.h"

namespace {

// Shared by all dialogs. Constructor and destructor each ask it anew, so a frame that is missing
// at either moment gives null and that step is skipped.
PhotowellInfoAreaDlg::CommandGroupsFinder g_commandGroups = nullptr;

OUICmdGrpMgr* CommandGroups()
{
    return g_commandGroups != nullptr ? g_commandGroups() : nullptr;
}

CString CountText(INT_PTR count, int total)
{
    // The casts give both variable arguments the same fixed width; INT_PTR is wider than long on
    // 64-bit Windows.
    CString text;
    text.Format(LoadResString(IDS_COUNT_OF_TOTAL), static_cast<long>(count), static_cast<long>(total));
    return text;
}

CString SessionDate(const ImportSession* session)
{
    // The # flag asks for the long form of the locale's date and time.
    return session->GetInfo().GetDate().Format(u"%#c");
}

} // namespace

BEGIN_MESSAGE_MAP(PhotowellInfoAreaDlg, OUIDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

void PhotowellInfoAreaDlg::SetCommandGroupsFinder(CommandGroupsFinder finder)
{
    g_commandGroups = finder;
}

PhotowellInfoAreaDlg::PhotowellInfoAreaDlg(PhotowellInfoArea* area, UINT templateId)
    : m_area(area), m_templateId(templateId)
{
    // The result is kept so that the destructor takes back only a registration that succeeded.
    if (OUICmdGrpMgr* groups = CommandGroups())
        m_registered = groups->AddBroadcast(LoadResString(IDS_APP_WIDE_PHOTOWELL_INFO_MODE_COMMAND_GROUP), this, 1);
}

PhotowellInfoAreaDlg::~PhotowellInfoAreaDlg()
{
    if (OUICmdGrpMgr* groups = CommandGroups(); groups != nullptr && m_registered)
        groups->RemoveBroadcast(LoadResString(IDS_APP_WIDE_PHOTOWELL_INFO_MODE_COMMAND_GROUP), this);
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL PhotowellInfoAreaDlg::OnInitDialog()
{
    ResourceHandleScope resources;
    // The base call comes first so that the controls are bound before UpdateAll fills them.
    OUIDialog::OnInitDialog();
    UpdateAll();
    return TRUE;
}

BOOL PhotowellInfoAreaDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The reflected target gets the first chance at a command; the dialog's own handlers see only
    // what it leaves.
    if (ReflectOnCmdMsg(nID, nCode, pExtra, pHandlerInfo, this))
        return TRUE;
    return OUIDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void PhotowellInfoAreaDlg::UpdateBackground()
{
    CRect client;
    GetClientRect(&client);
    // An empty client area has nothing to paint, so an earlier bitmap is left as it is.
    if (client.IsRectEmpty())
        return;
    // The bitmap is reused while its size matches the client area, which spares rendering it at
    // each paint.
    if (m_background && m_background->GetWidth() == client.Width() && m_background->GetHeight() == client.Height())
        return;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF top = AdjustColourLuminance(face, 20);
    const COLORREF bottom = AdjustColourLuminance(face, -10);
    // Render hands the bitmap back through m_background, so it is tested before the one-pixel
    // border is drawn over its edges.
    m_painter.Render(CRect(0, 0, client.Width(), client.Height()), FALSE, FALSE, top, bottom, top, m_background);
    if (m_background)
        FillRectFrame24(CRect(0, 0, client.Width(), client.Height()), CSize(1, 1), GetSysColor(COLOR_BTNSHADOW),
                        GetSysColor(COLOR_BTNSHADOW), CRect(0, 0, client.Width(), client.Height()), m_background);
}

void PhotowellInfoAreaDlg::OnPaint()
{
    // CPaintDC has to be constructed even if no bitmap results: it validates the update region,
    // and without that Windows would keep sending WM_PAINT.
    CPaintDC paint(this);
    CRect clip;
    paint.GetClipBox(&clip);
    UpdateBackground();
    // Source and target are the same rectangle because the bitmap has the client area's size and
    // origin.
    if (m_background)
        m_background->Paint(paint.m_hDC, &clip, &clip, SRCCOPY);
}

HBRUSH PhotowellInfoAreaDlg::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    if (kind == CTLCOLOR_STATIC) {
        // A transparent text background and a null brush let the painted bitmap show through
        // labels and radio buttons instead of grey boxes.
        dc->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    return OCBaseDialog::OnCtlColor(dc, control, kind);
}

TagSearchInfoAreaDlg::TagSearchInfoAreaDlg(PhotowellInfoArea* area)
    : PhotowellInfoAreaDlg(area, IDD_TAG_SEARCH_INFO_AREA), m_matchAny(CurrentMatchAny())
{
}

TagSearchInfoAreaDlg::~TagSearchInfoAreaDlg() = default;

int TagSearchInfoAreaDlg::CurrentMatchAny()
{
    // The running photowell wins over the stored setting, which serves only while no photowell
    // exists.
    if (const PhotowellMode* photowell = PhotowellInfoArea::GetSwatchMode())
        return photowell->GetANDSearch() ? 0 : 1;
    const CurrentUser* user = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
    // The && binds before the ?:, so a missing user gives 1, the OR search, just like a user whose
    // setting is off.
    return user != nullptr && user->GetPhotowellModeANDSearch() ? 0 : 1;
}

void TagSearchInfoAreaDlg::DoDataExchange(CDataExchange* pDX)
{
    PhotowellInfoAreaDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHOW_ALL_MEDIA, m_showAllButton);
    // DDX_Radio numbers the buttons of a group from the one named here, so 0 selects "match all"
    // and 1 the next button, in line with CurrentMatchAny.
    DDX_Radio(pDX, IDC_MATCH_ALL_TAGS, m_matchAny);
    DDX_Text(pDX, IDC_ALL_TAGS_COUNT, m_allCountText);
    DDX_Text(pDX, IDC_ANY_TAGS_COUNT, m_anyCountText);
}

void TagSearchInfoAreaDlg::UpdateAll()
{
    UpdateMatchMode();
    UpdateCounts();
}

void TagSearchInfoAreaDlg::UpdateMatchMode()
{
    if (m_area == nullptr || m_hWnd == nullptr)
        return;
    m_matchAny = CurrentMatchAny();
    UpdateData(FALSE);
}

void TagSearchInfoAreaDlg::UpdateCounts()
{
    PhotowellMode* photowell = PhotowellInfoArea::GetSwatchMode();
    // Without a photowell there are no match lists to count, so the texts and the visible controls
    // stay as they were.
    if (m_area == nullptr || photowell == nullptr || m_hWnd == nullptr)
        return;
    const INT_PTR allCount = photowell->GetAllTagsMatches().GetSize();
    const INT_PTR anyCount = photowell->GetAnyTagMatches().GetSize();
    const int total = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetItemCount() : 0;
    m_allCountText = CountText(allCount, total);
    m_anyCountText = CountText(anyCount, total);
    // When both counts agree the choice makes no difference, so only the one count shows.
    const BOOL agree = allCount == anyCount;
    // With 3 and 7 matches both radio buttons and the second count show; with 5 and 5 they give
    // way to the IDC_DISPLAYING control. The first count is not switched, as it is right in both
    // cases. SW_SHOWNA leaves the activation alone.
    auto show = [this](int id, BOOL visible) {
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(visible ? SW_SHOWNA : SW_HIDE);
    };
    show(IDC_DISPLAYING, agree);
    show(IDC_MATCH_ALL_TAGS, !agree);
    show(IDC_MATCH_ANY_TAGS, !agree);
    show(IDC_ANY_TAGS_COUNT, !agree);
    UpdateData(FALSE);
}

ImportInfoAreaDlg::ImportInfoAreaDlg(PhotowellInfoArea* area) : PhotowellInfoAreaDlg(area, IDD_IMPORT_INFO_AREA) {}

ImportInfoAreaDlg::~ImportInfoAreaDlg()
{
    // A session that is both listed and current carries two references, one for each role, so both
    // are released.
    ReleaseListedSessions();
    if (m_currentSession != nullptr)
        m_currentSession->Release();
}

void ImportInfoAreaDlg::DoDataExchange(CDataExchange* pDX)
{
    PhotowellInfoAreaDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_IMPORT_SESSION_TEXT, m_sessionText);
    DDX_Control(pDX, IDC_IMPORT_HISTORY, m_history);
}

void ImportInfoAreaDlg::UpdateAll()
{
    // SelectCurrentSession comes last: it looks for the session chosen by the first call among the
    // entries made by the second.
    UpdateSessionText();
    FillHistory();
    SelectCurrentSession();
}

void ImportInfoAreaDlg::UpdateSessionText()
{
    // The reference taken by the previous update is given back before the search, and the pointer
    // is cleared so that a failed search leaves no current session.
    if (m_currentSession != nullptr)
        m_currentSession->Release();
    m_currentSession = nullptr;
    SmartImportSessionTag* tag = FindSmartImportSessionTag();
    CArray<GUID> ids;
    if (tag != nullptr)
        tag->GetSessionIds(ids);
    // Only a tag standing for exactly one session can name a current one; with none or several the
    // text stays "unknown".
    if (ids.GetSize() == 1 && g_pAlbumDoc != nullptr) {
        for (int i = 0; i < g_pAlbumDoc->GetImportSessionCount(); ++i) {
            ImportSession* session = g_pAlbumDoc->GetImportSessionAt(i);
            if (session == nullptr || session->GetID() != ids[0])
                continue;
            BOOL exclude = FALSE;
            PhotowellMode* photowell = PhotowellInfoArea::GetSwatchMode();
            // The session counts only if its tag is really part of the photowell's search. It gets
            // its own reference, independent of the history list.
            if (photowell != nullptr && photowell->FindSearchTag(tag, exclude)) {
                m_currentSession = session;
                session->AddRef();
            }
            // The id has been matched, so the loop ends even if the tag was not in the search.
            break;
        }
    }
    CString text = LoadResString(IDS_UNKNOWN);
    if (m_currentSession != nullptr) {
        CString counts;
        counts.Format(u"%li/%li", static_cast<long>(m_currentSession->GetAddedCount()),
                      static_cast<long>(m_currentSession->GetTotalCount()));
        text = SessionDate(m_currentSession) + u" " + counts;
    }
    m_sessionText = text;
    // The text may be prepared before the window exists; the first data exchange then shows it.
    if (m_hWnd != nullptr)
        UpdateData(FALSE);
}

void ImportInfoAreaDlg::ReleaseListedSessions()
{
    for (ImportSession* session : m_listedSessions)
        session->Release();
    m_listedSessions.clear();
}

void ImportInfoAreaDlg::FillHistory()
{
    std::vector<ImportSession*> sessions;
    if (g_pAlbumDoc != nullptr)
        for (int i = 0; i < g_pAlbumDoc->GetImportSessionCount(); ++i)
            if (ImportSession* session = g_pAlbumDoc->GetImportSessionAt(i))
                sessions.push_back(session);
    // Newest first; a session without a valid date counts as the oldest.
    std::stable_sort(sessions.begin(), sessions.end(), [](const ImportSession* a, const ImportSession* b) {
        const COleDateTime& first = a->GetInfo().GetDate();
        const COleDateTime& second = b->GetInfo().GetDate();
        // Two sessions without a valid date must compare as equal, or the sort would lack a strict
        // order. This test ensures it, and the stable sort then keeps them in document order.
        if (first.GetStatus() != COleDateTime::valid)
            return false;
        return second.GetStatus() != COleDateTime::valid || first > second;
    });
    ReleaseListedSessions();
    if (m_history.GetSafeHwnd() != nullptr)
        m_history.ResetContent();
    // The vector is filled even without a combo box, so GetListedSessions works before the window
    // is created.
    for (ImportSession* session : sessions) {
        session->AddRef();
        m_listedSessions.push_back(session);
        if (m_history.GetSafeHwnd() == nullptr)
            continue;
        // The item data is set at the index AddString returns, so text and session stay paired
        // wherever the control puts the entry.
        const int entry = m_history.AddString(SessionDate(session));
        m_history.SetItemDataPtr(entry, session);
    }
}

void ImportInfoAreaDlg::SelectCurrentSession()
{
    if (m_history.GetSafeHwnd() == nullptr)
        return;
    // Listed sessions are never null, so a null current session matches nothing and -1 clears the
    // selection.
    int found = -1;
    for (int i = 0; i < m_history.GetCount() && found < 0; ++i)
        if (m_history.GetItemDataPtr(i) == m_currentSession)
            found = i;
    m_history.SetCurSel(found);
}
