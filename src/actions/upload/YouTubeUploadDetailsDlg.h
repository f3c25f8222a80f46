#pragma once
// YouTubeUploadDetailsDlg: "YouTube Details", the title, category, description and tags of the
// movies an upload sends, remembered in the user's settings after OK.
#include "outside/ui/Dialog.h"
#include "resources/ResourceIds.h"

#include <vector>

class CurrentUser;
class LocalMachine;

class YouTubeUploadDetailsDlg : public OUIDialog {
public:
    static constexpr UINT IDD = IDD_YOUTUBE_DETAILS;

    // A first upload proposes the album file's name (without folder and extension) as the title.
    YouTubeUploadDetailsDlg(CurrentUser& user, const LocalMachine& machine, const CString& albumPath,
                            CWnd* parent = nullptr);

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The tags text cut at single spaces, each piece trimmed and the empty ones dropped.
    std::vector<CString> SplitTags() const;
    static std::vector<CString> SplitTags(const CString& text);

    const CString& GetTitle() const { return m_title; }
    const CString& GetCategory() const { return m_category; }
    const CString& GetDescription() const { return m_description; }
    int GetCategoryIndex() const { return m_categoryIndex; }

protected:
    void OnTitleKillFocus() { KeepText(m_title); }
    void OnDescriptionKillFocus() { KeepText(m_description); }
    DECLARE_MESSAGE_MAP()

private:
    // An edit left empty gets its previous text back, so title and description never empty.
    void KeepText(CString& member);

    CurrentUser& m_user;
    const LocalMachine& m_machine;
    CString m_title;
    int m_categoryIndex = 0;
    CString m_category;
    CString m_description;
    CString m_tags;
};
