#pragma once
// SmartTextTagDlg: "Filter by Text", the words to look for and where; on OK it builds the command
// that gives the album's smart text tag those settings.
#include "outside/kernel/RefCount.h"
#include "outside/ui/Dialog.h"
#include "resources/ResourceIds.h"

class CmdSession;
class SmartTextTag;

class SmartTextTagDlg : public OUIDialog {
public:
    static constexpr UINT IDD = IDD_SMART_TEXT_TAG;

    explicit SmartTextTagDlg(SmartTextTag* tag, CWnd* parent = nullptr);
    ~SmartTextTagDlg() override;

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The command built by OK (no reference for the caller), else null.
    CmdSession* GetCommand() const { return m_command; }
    BOOL IsInUse() const { return m_inUse; }

    CString m_searchText;
    int m_wordMode = 0; // 0 all words, 1 any words
    BOOL m_caseSensitive = FALSE;
    BOOL m_comments = FALSE;
    BOOL m_metadata = FALSE;
    BOOL m_tags = FALSE;
    BOOL m_pathName = FALSE;
    BOOL m_fileName = FALSE;
    BOOL m_slideShow = FALSE;
    BOOL m_slideShowDisc = FALSE;

protected:
    void OnPathName();
    DECLARE_MESSAGE_MAP()

private:
    // The file name is searched as part of the path name, so it is offered only without it.
    void ApplyPathNameRule();

    Kernel::CPtr<SmartTextTag> m_tag;
    CmdSession* m_command = nullptr;
    BOOL m_inUse = FALSE;
};
