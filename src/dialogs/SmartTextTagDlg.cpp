/*
 * Copies the tag's search settings into members on construction, lets data exchange move them to
 * and from the controls, and after OK packs them into a command without touching the tag itself.
 * The command is only kept, for the caller to fetch while the dialog object lives.
 */
#include "src/dialogs/SmartTextTagDlg.h"

#include "resources/ResourceIds.h"
#include "src/document/Cmd.h"
#include "src/tags/SmartTagCommands.h"
#include "src/tags/SmartTextTag.h"

namespace {


} // namespace

BEGIN_MESSAGE_MAP(SmartTextTagDlg, OUIDialog)
ON_BN_CLICKED(IDC_PATH_NAME, OnPathName)
END_MESSAGE_MAP()

SmartTextTagDlg::SmartTextTagDlg(SmartTextTag* tag, CWnd* parent) : OUIDialog(IDD, parent), m_tag(tag)
{
    if (!m_tag)
        return;
    m_searchText = m_tag->GetSearchText();
    // A radio index counts from the group's first button, so TRUE (all words) becomes 0 and FALSE
    // becomes 1; DoModal turns it back.
    m_wordMode = m_tag->GetAllWords() ? 0 : 1;
    m_caseSensitive = m_tag->GetCaseSensitive();
    m_comments = m_tag->GetSearchComments();
    m_metadata = m_tag->GetSearchMetadata();
    m_tags = m_tag->GetSearchTags();
    m_pathName = m_tag->GetSearchPathName();
    m_fileName = m_tag->GetSearchFileName();
    m_slideShow = m_tag->GetSearchSlideShow();
    m_slideShowDisc = m_tag->GetSearchSlideShowDisc();
}

SmartTextTagDlg::~SmartTextTagDlg()
{
    // Drops the reference taken in DoModal; whoever needs the command longer must add one before
    // this.
    if (m_command)
        m_command->Release();
}

void SmartTextTagDlg::DoDataExchange(CDataExchange* pDX)
{
    OUIDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TEXT, m_searchText);
    DDX_Radio(pDX, IDC_ALL_WORDS, m_wordMode);
    DDX_Check(pDX, IDC_CASE_SENSITIVE, m_caseSensitive);
    DDX_Check(pDX, IDC_COMMENTS, m_comments);
    DDX_Check(pDX, IDC_METADATA, m_metadata);
    DDX_Check(pDX, IDC_TAGS, m_tags);
    DDX_Check(pDX, IDC_PATH_NAME, m_pathName);
    DDX_Check(pDX, IDC_FILE_NAME, m_fileName);
    DDX_Check(pDX, IDC_SLIDESHOW, m_slideShow);
    DDX_Check(pDX, IDC_SLIDESHOW_DISC, m_slideShowDisc);
}

BOOL SmartTextTagDlg::OnInitDialog()
{
    OUIDialog::OnInitDialog();
    ApplyPathNameRule();
    return TRUE;
}

void SmartTextTagDlg::ApplyPathNameRule()
{
    // Disabling only greys the box: its check mark and m_fileName stay as they were.
    if (CWnd* fileName = GetDlgItem(IDC_FILE_NAME))
        fileName->EnableWindow(m_pathName ? FALSE : TRUE);
}

void SmartTextTagDlg::OnPathName()
{
    // Brings the new check state into m_pathName, which the rule reads.
    UpdateData(TRUE);
    ApplyPathNameRule();
}

INT_PTR SmartTextTagDlg::DoModal()
{
    const INT_PTR result = OUIDialog::DoModal();
    if (result != IDOK) {
        m_inUse = FALSE;
        return result;
    }
    SmartTextSettings settings;
    settings.searchText = m_searchText;
    SplitSearchWords(m_searchText, TRUE, settings.words);
    settings.allWords = m_wordMode == 0 ? TRUE : FALSE;
    settings.searchComments = m_comments;
    settings.searchFileName = m_fileName;
    settings.searchPathName = m_pathName;
    settings.searchSlideShow = m_slideShow;
    settings.searchSlideShowDisc = m_slideShowDisc;
    settings.searchMetadata = m_metadata;
    settings.searchTags = m_tags;
    settings.caseSensitive = m_caseSensitive;
    m_inUse = TRUE;
    // A repeated run replaces the earlier command, whose reference must go first or it would leak.
    if (m_command)
        m_command->Release();
    m_command = new CmdSession(IDS_TEXT_TAG_PROPERTIES);
    m_command->AddRef();
    m_command->Add(new CmdItemTextTag(IDS_TEXT_TAG_PROPERTIES, TRUE, m_tag.GetPtr(), settings), TRUE);
    return result;
}
