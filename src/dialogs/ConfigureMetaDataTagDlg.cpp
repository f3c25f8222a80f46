/*
 * Decides what becomes of each distinct keyword and carries that out on OK. The state is a set of
 * parallel arrays indexed by keyword, and each list row holds its keyword's index as item data.
 * The constructor fills in defaults, the button handlers change the entries of the selected rows,
 * and the Refresh methods then bring buttons and texts in line with the arrays. DoModal creates
 * the new tags on IDOK; GetTagMapping belongs after that, as it finds the created tags by name.
 */
#include "src/dialogs/ConfigureMetaDataTagDlg.h"

#include <algorithm>

#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/dialogs/AlbumHelpTopic.h"
#include "src/dialogs/ImportDialogs.h"
#include "src/document/Cmd.h"
#include "src/import/KeywordTags.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/CmdItemTag.h"

namespace {


AttachedTagChooser g_chooser = nullptr;

} // namespace

void SetAttachedTagChooser(AttachedTagChooser chooser)
{
    g_chooser = chooser;
}

BEGIN_MESSAGE_MAP(ConfigureMetaDataTagDlg, OUIDialog)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_TAG_LIST, OnListItemChanged)
ON_BN_CLICKED(IDC_SELECT_ALL, OnSelectAll)
ON_BN_CLICKED(IDC_DESELECT_ALL, OnDeselectAll)
ON_BN_CLICKED(IDC_DONT_IMPORT, OnDontImport)
ON_BN_CLICKED(IDC_CREATE_NEW_TAG, OnCreateNew)
ON_BN_CLICKED(IDC_MAP_TO_EXISTING_TAG, OnMapToExisting)
ON_BN_CLICKED(IDC_CHOOSE_TAG, OnChooseTag)
ON_BN_CLICKED(IDC_TAG_HELP, OnHelp)
END_MESSAGE_MAP()

ConfigureMetaDataTagDlg::ConfigureMetaDataTagDlg(const std::vector<CStringArray>& keywordLists, BOOL show,
                                                 CWnd* parent)
    : OUIDialog(IDD, parent), m_show(show)
{
    const CPtrArray tags = AllAlbumTags();
    for (const CString& keyword : DistinctKeywords(keywordLists)) {
        AlbumItemTag* sameName = FindRegularTag(tags, keyword);
        m_keywords.Add(keyword);
        m_import.Add(TRUE);
        // A keyword that already names a regular tag starts out mapped to it, and the others start
        // as new tags. m_sameNameTag keeps this first match, while m_mappedTag can change later.
        m_action.Add(sameName ? MapToExistingTag : CreateNewTag);
        m_mappedTag.push_back(sameName);
        m_sameNameTag.push_back(sameName);
    }
}

ConfigureMetaDataTagDlg::~ConfigureMetaDataTagDlg()
{
    if (m_tagCommand)
        m_tagCommand->Release();
}

INT_PTR ConfigureMetaDataTagDlg::DoModal()
{
    // Without a window the constructor's defaults count as confirmed, so the tags are created just
    // as after OK.
    const INT_PTR result = m_show ? OUIDialog::DoModal() : IDOK;
    if (result == IDOK)
        CreateTags();
    return result;
}

BOOL ConfigureMetaDataTagDlg::OnInitDialog()
{
    {
        // The templates, strings and icons of a localised program come from its library.
        ResourceHandleScope scope;
        OUIDialog::OnInitDialog();
    }
    SetProgramIcon(*this);
    m_list.SubclassDlgItem(IDC_TAG_LIST, this);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_list.InsertColumn(0, LoadResString(IDS_TAG_COLUMN), LVCFMT_LEFT, TagColumnWidth);
    m_list.InsertColumn(1, LoadResString(IDS_ACTION_COLUMN), LVCFMT_LEFT, ActionColumnWidth);
    m_filling = TRUE;
    for (int i = 0; i < GetKeywordCount(); ++i) {
        const int row = m_list.InsertItem(LVIF_TEXT | LVIF_PARAM, i, m_keywords[i], 0, 0, 0, i);
        m_list.SetItemText(row, 1, GetActionText(i));
        m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    m_filling = FALSE;
    RefreshAll();
    return TRUE;
}

CString ConfigureMetaDataTagDlg::GetActionText(int index) const
{
    const INT_PTR count = m_keywords.GetSize();
    if (m_import.GetSize() != count || m_action.GetSize() != count ||
        m_mappedTag.size() != static_cast<std::size_t>(count) || m_sameNameTag.size() != static_cast<std::size_t>(count) ||
        index < 0 || index >= count)
        return CString();
    if (!m_import[index])
        return LoadResString(IDS_NOT_IMPORTED);
    if (m_action[index] == CreateNewTag)
        return LoadResString(IDS_CREATE_NEW_TAG);
    AlbumItemTag* tag = GetMappedTag(index);
    CString text;
    text.Format(LoadResString(IDS_MAPPED_TO_TAG), tag ? static_cast<LPCTSTR>(tag->GetName()) : u"");
    return text;
}

std::vector<int> ConfigureMetaDataTagDlg::SelectedKeywords() const
{
    std::vector<int> selected;
    if (!m_list.GetSafeHwnd())
        return selected;
    for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, LVNI_SELECTED)) {
        const auto index = static_cast<INT_PTR>(m_list.GetItemData(row));
        if (index >= 0 && index < m_keywords.GetSize())
            selected.push_back(static_cast<int>(index));
    }
    return selected;
}

void ConfigureMetaDataTagDlg::SelectAllRows(BOOL select)
{
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        m_list.SetItemState(row, select ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

void ConfigureMetaDataTagDlg::OnListItemChanged(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    // Only a flip of the selected bit matters: a row that merely gains the focus goes from 0 to
    // LVIS_FOCUSED, the XOR holds no LVIS_SELECTED, and nothing is refreshed.
    if (m_filling || !((change->uOldState ^ change->uNewState) & LVIS_SELECTED))
        return;
    RefreshRadios();
    RefreshButtons();
}

// A button is checked only if its count equals the whole selection. With three rows selected, two
// creating and one not imported, no count reaches 3 and all three buttons are clear. The tests for
// > 0 do the same for an empty selection, where a count of 0 would equal the total.
void ConfigureMetaDataTagDlg::RefreshRadios()
{
    int notImported = 0, creating = 0, mapping = 0;
    const std::vector<int> selected = SelectedKeywords();
    for (int index : selected) {
        if (!m_import[index])
            ++notImported;
        else if (m_action[index] == CreateNewTag)
            ++creating;
        else
            ++mapping;
        if (notImported && creating && mapping)
            break;
    }
    const int total = static_cast<int>(selected.size());
    CheckDlgButton(IDC_DONT_IMPORT, notImported > 0 && notImported == total ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_CREATE_NEW_TAG, creating > 0 && creating == total ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_MAP_TO_EXISTING_TAG, mapping > 0 && mapping == total ? BST_CHECKED : BST_UNCHECKED);
}

void ConfigureMetaDataTagDlg::RefreshActionColumn()
{
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        m_list.SetItemText(row, 1, GetActionText(static_cast<int>(m_list.GetItemData(row))));
}

void ConfigureMetaDataTagDlg::RefreshButtons()
{
    const std::vector<int> selected = SelectedKeywords();
    // Looks at the action alone, so a keyword that is not imported but still has the mapping
    // action also enables the choose button.
    const bool anyMaps = std::any_of(selected.begin(), selected.end(),
                                     [this](int i) { return m_action[i] == MapToExistingTag; });
    // A keyword whose own name is already a tag keeps that tag; creating is for the others.
    const bool allKeepOwnTag = std::all_of(selected.begin(), selected.end(), [this](int i) {
        return m_action[i] == MapToExistingTag && GetSameNameTag(i) != nullptr;
    });
    if (CWnd* choose = GetDlgItem(IDC_CHOOSE_TAG))
        choose->EnableWindow(anyMaps ? TRUE : FALSE);
    // all_of is true for an empty selection, so with no row selected the create button is
    // disabled, as the choose button is through any_of.
    if (CWnd* create = GetDlgItem(IDC_CREATE_NEW_TAG))
        create->EnableWindow(allKeepOwnTag ? FALSE : TRUE);
}

void ConfigureMetaDataTagDlg::RefreshAll()
{
    RefreshRadios();
    RefreshActionColumn();
    RefreshButtons();
}

void ConfigureMetaDataTagDlg::OnDontImport()
{
    // Only the import flag changes; m_action is kept, so clearing the button brings back the
    // keyword's earlier choice.
    const BOOL set = IsDlgButtonChecked(IDC_DONT_IMPORT) == BST_CHECKED ? TRUE : FALSE;
    for (int index : SelectedKeywords())
        m_import[index] = set ? FALSE : TRUE;
    RefreshAll();
}

void ConfigureMetaDataTagDlg::ApplyAction(int radioId, ImportAction action, const std::function<bool(int)>& canTake)
{
    const bool set = IsDlgButtonChecked(radioId) == BST_CHECKED;
    for (int index : SelectedKeywords()) {
        // A keyword that fails canTake keeps its state. Of two selected keywords, one with a tag
        // of its own name and one without, creating changes the second only, and the refresh then
        // shows the mixture with no button checked.
        if (set && canTake(index)) {
            m_action[index] = action;
            m_import[index] = TRUE;
        } else if (!set && m_action[index] == action) {
            m_import[index] = FALSE;
        }
    }
    RefreshAll();
}

void ConfigureMetaDataTagDlg::OnCreateNew()
{
    // A keyword whose own name is already a tag keeps that tag.
    ApplyAction(IDC_CREATE_NEW_TAG, CreateNewTag, [this](int index) { return GetSameNameTag(index) == nullptr; });
}

void ConfigureMetaDataTagDlg::OnMapToExisting()
{
    if (IsDlgButtonChecked(IDC_MAP_TO_EXISTING_TAG) == BST_CHECKED) {
        const std::vector<int> selected = SelectedKeywords();
        // The chooser has to run before ApplyAction, which gives the action only to keywords with
        // a mapped tag. One selected keyword without a tag is enough to open it, and the tag
        // picked then replaces the mapping of every selected keyword.
        if (std::any_of(selected.begin(), selected.end(), [this](int i) { return GetMappedTag(i) == nullptr; }))
            ChooseTag();
    }
    ApplyAction(IDC_MAP_TO_EXISTING_TAG, MapToExistingTag,
                [this](int index) { return GetMappedTag(index) != nullptr; });
}

void ConfigureMetaDataTagDlg::OnChooseTag()
{
    ChooseTag();
}

void ConfigureMetaDataTagDlg::ChooseTag()
{
    AlbumItemTag* chosen = g_chooser ? g_chooser(this) : nullptr;
    if (chosen) {
        for (int index : SelectedKeywords())
            m_mappedTag[static_cast<std::size_t>(index)] = chosen;
    }
    // The radio buttons must not be refreshed here: OnMapToExisting calls this before the actions
    // change, and ApplyAction still has to read the button as the click left it.
    RefreshActionColumn();
    RefreshButtons();
}

void ConfigureMetaDataTagDlg::OnHelp()
{
    ShowAlbumHelpTopic(HelpTopic);
}

void ConfigureMetaDataTagDlg::CreateTags()
{
    for (int i = 0; i < GetKeywordCount(); ++i) {
        if (!m_import[i] || m_action[i] != CreateNewTag)
            continue;
        // The command is made with the first tag to create, so m_tagCommand stays null if there is
        // none. The reference added here is given back in the destructor, which keeps the command
        // valid for users of GetTagCreateSession while the dialog lives.
        if (!m_tagCommand) {
            m_tagCommand = new CmdSession(IDS_ADD_ITEM_TAG);
            m_tagCommand->AddRef();
        }
        m_tagCommand->Add(new CmdItemTagAdd(IDS_ADD_ITEM_TAG, TRUE, nullptr, m_keywords[i], {}), TRUE);
    }
    if (m_tagCommand)
        m_tagCommand->Do();
}

void ConfigureMetaDataTagDlg::GetTagMapping(CStringArray& keywords, CPtrArray& tags) const
{
    // Read afresh so that the tags made by CreateTags can be found; the constructor's list was
    // taken before them.
    const CPtrArray all = AllAlbumTags();
    for (int i = 0; i < GetKeywordCount(); ++i) {
        if (!m_import[i])
            continue;
        AlbumItemTag* tag = m_action[i] == MapToExistingTag ? GetMappedTag(i) : FindRegularTag(all, m_keywords[i]);
        // A keyword that resolves to no tag goes into neither array, so the entries added to the
        // two keep matching by position.
        if (!tag)
            continue;
        keywords.Add(m_keywords[i]);
        tags.Add(tag);
    }
}
