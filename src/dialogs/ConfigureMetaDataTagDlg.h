#pragma once
// ConfigureMetaDataTagDlg: "Import Attached Tags", which decides for every keyword found in newly
// imported photos whether it is imported, as a new top-level tag or as an existing tag; on OK it
// creates the new tags as one compound command and hands back the keyword-to-tag pairs.
#include <functional>
#include <vector>

#include "outside/ui/Dialog.h"
#include "platform/core/Collections.h"
#include "platform/uihost/controls/ListCtrl.h"
#include "resources/ResourceIds.h"

class AlbumItemTag;
class CmdSession;

// Lets the user pick a tag for the selected keywords; null when none was chosen.
using AttachedTagChooser = AlbumItemTag* (*)(CWnd* parent);
// The select-tag dialog installs itself here; without one the chooser chooses nothing.
void SetAttachedTagChooser(AttachedTagChooser chooser);

class ConfigureMetaDataTagDlg : public OUIDialog {
public:
    enum ImportAction { MapToExistingTag = 0, CreateNewTag = 1 };

    static constexpr UINT IDD = IDD_CONFIGURE_METADATA_TAG;
    static constexpr int TagColumnWidth = 140;
    static constexpr int ActionColumnWidth = 200;

    // One keyword list per new item; show FALSE confirms the defaults without a window.
    ConfigureMetaDataTagDlg(const std::vector<CStringArray>& keywordLists, BOOL show, CWnd* parent = nullptr);
    ~ConfigureMetaDataTagDlg() override;
    ConfigureMetaDataTagDlg(const ConfigureMetaDataTagDlg&) = delete;
    ConfigureMetaDataTagDlg& operator=(const ConfigureMetaDataTagDlg&) = delete;

    // IDOK or IDCANCEL; on IDOK the new tags are created at once.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;

    // Appends, in keyword order, each imported keyword with the tag it resolves to.
    void GetTagMapping(CStringArray& keywords, CPtrArray& tags) const;
    // The compound command that created the new tags (the dialog keeps its reference), else null.
    CmdSession* GetTagCreateSession() const { return m_tagCommand; }

    int GetKeywordCount() const { return static_cast<int>(m_keywords.GetSize()); }
    const CString& GetKeyword(int index) const { return m_keywords[index]; }
    BOOL IsImported(int index) const { return m_import[index]; }
    ImportAction GetAction(int index) const { return m_action[index]; }
    AlbumItemTag* GetMappedTag(int index) const { return m_mappedTag[static_cast<std::size_t>(index)]; }
    AlbumItemTag* GetSameNameTag(int index) const { return m_sameNameTag[static_cast<std::size_t>(index)]; }
    // The second column's text for the keyword; empty when the arrays disagree.
    CString GetActionText(int index) const;
    CListCtrl& GetList() { return m_list; }

protected:
    void OnListItemChanged(NMHDR* header, LRESULT* result);
    void OnSelectAll() { SelectAllRows(TRUE); }
    void OnDeselectAll() { SelectAllRows(FALSE); }
    void OnDontImport();
    void OnCreateNew();
    void OnMapToExisting();
    void OnChooseTag();
    static constexpr const char16_t* HelpTopic = u"::/Lumivault/Importing_tags.htm>ContextWindow";
    void OnHelp();
    DECLARE_MESSAGE_MAP()

private:
    // The keyword indexes of the selected rows, in row order.
    std::vector<int> SelectedKeywords() const;
    void SelectAllRows(BOOL select);
    void RefreshRadios();
    void RefreshActionColumn();
    void RefreshButtons();
    void RefreshAll();
    // The radio button set: the selected keywords that can take the action get it and are
    // imported; unset: those that have it are no longer imported.
    void ApplyAction(int radioId, ImportAction action, const std::function<bool(int)>& canTake);
    // Runs the chooser and gives its tag to every selected keyword.
    void ChooseTag();
    void CreateTags();

    CStringArray m_keywords;
    CArray<BOOL> m_import;
    CArray<ImportAction> m_action;
    std::vector<AlbumItemTag*> m_mappedTag;
    std::vector<AlbumItemTag*> m_sameNameTag;
    BOOL m_show;
    CListCtrl m_list;
    // Rows are selected one by one while the list fills; the refresh waits for the last.
    BOOL m_filling = FALSE;
    CmdSession* m_tagCommand = nullptr;
};
