/*
 * Fills the title, category, description and tags from the user's settings, lets the user edit
 * them, and writes them back when the dialog ends with OK. DoDataExchange is the path between
 * members and controls; the kill-focus handlers and OnInitDialog use it through UpdateData. The
 * settings keep the category as an index, while its label is read from the filled list.
 */
#include "src/actions/upload/YouTubeUploadDetailsDlg.h"

#include "platform/ui/Resources.h"
#include "platform/uihost/controls/ListControls.h"
#include "src/base/PathParts.h"
#include "src/controls/ProgramIcon.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"

BEGIN_MESSAGE_MAP(YouTubeUploadDetailsDlg, OUIDialog)
ON_EN_KILLFOCUS(IDC_YOUTUBE_TITLE, OnTitleKillFocus)
ON_EN_KILLFOCUS(IDC_YOUTUBE_DESCRIPTION, OnDescriptionKillFocus)
END_MESSAGE_MAP()

YouTubeUploadDetailsDlg::YouTubeUploadDetailsDlg(CurrentUser& user, const LocalMachine& machine,
                                                 const CString& albumPath, CWnd* parent)
    : OUIDialog(IDD, parent), m_user(user), m_machine(machine)
{
    m_title = m_user.GetYouTubeUploadTitle();
    m_categoryIndex = m_user.GetYouTubeUploadCategory();
    m_description = m_user.GetYouTubeDescription();
    m_tags = m_user.GetYouTubeUploadTags();
    if (m_title.IsEmpty())
        m_title = PathParts(albumPath).name;
}

BOOL YouTubeUploadDetailsDlg::OnInitDialog()
{
    {
        ResourceHandleScope scope;
        OUIDialog::OnInitDialog();
    }
    SetProgramIcon(*this);
    if (CWnd* categories = GetDlgItem(IDC_YOUTUBE_CATEGORY)) {
        categories->SendMessage(CB_RESETCONTENT, 0, 0);
        const CStringArray& labels = m_machine.GetYouTubeCategoryLabels();
        for (INT_PTR i = 0; i < labels.GetSize(); ++i)
            categories->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(labels[i])));
        categories->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(m_categoryIndex), 0);
    }
    // Reads the controls back so that m_category receives the label of the entry just selected;
    // the settings supplied its index alone.
    UpdateData(TRUE);
    return TRUE;
}

void YouTubeUploadDetailsDlg::DoDataExchange(CDataExchange* pDX)
{
    OUIDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_YOUTUBE_TITLE, m_title);
    DDX_CBIndex(pDX, IDC_YOUTUBE_CATEGORY, m_categoryIndex);
    DDX_CBString(pDX, IDC_YOUTUBE_CATEGORY, m_category);
    DDX_Text(pDX, IDC_YOUTUBE_DESCRIPTION, m_description);
    DDX_Text(pDX, IDC_YOUTUBE_TAGS, m_tags);
}

void YouTubeUploadDetailsDlg::KeepText(CString& member)
{
    // The member is a reference to one of the dialog's own fields, which UpdateData(TRUE)
    // overwrites, so the old text has to be copied first.
    const CString previous = member;
    UpdateData(TRUE);
    if (member.IsEmpty()) {
        member = previous;
        UpdateData(FALSE);
    }
}

INT_PTR YouTubeUploadDetailsDlg::DoModal()
{
    const INT_PTR result = OUIDialog::DoModal();
    if (result != IDOK)
        return result;
    m_user.SetYouTubeUploadTitle(m_title);
    m_user.SetYouTubeUploadCategory(m_categoryIndex);
    m_user.SetYouTubeDescription(m_description);
    m_user.SetYouTubeUploadTags(m_tags);
    return result;
}

std::vector<CString> YouTubeUploadDetailsDlg::SplitTags() const
{
    return SplitTags(m_tags);
}

std::vector<CString> YouTubeUploadDetailsDlg::SplitTags(const CString& text)
{
    std::vector<CString> tags;
    int start = 0;
    // The <= lets an empty text or a trailing space make one last pass, whose empty piece is
    // dropped. With "sea  sun" (two spaces) the pieces are "sea" from 0 to 3, an empty one at 4
    // and "sun" from 5 to 8; start then becomes 9, past the length of 8, and the loop ends.
    while (start <= text.GetLength()) {
        int end = text.Find(u' ', start);
        if (end < 0)
            end = text.GetLength();
        CString piece = text.Mid(start, end - start);
        piece.Trim();
        if (!piece.IsEmpty())
            tags.push_back(piece);
        start = end + 1;
    }
    return tags;
}
