#pragma once
// SmartTextTagDlg: "Filter by Text", the words to look for and where; on OK it builds the command
// that gives the album's smart text tag those settings.
#include "outside/kernel/RefCount.h"
#include "outside/ui/Dialog.h"

class CmdSession;
class SmartTextTag;

class SmartTextTagDlg : public OUIDialog {
public:
    static constexpr UINT IDD = 244;
    static constexpr int TextId = 1000;
    static constexpr int AllWordsId = 1050;
    static constexpr int AnyWordsId = 1051;
    static constexpr int CaseSensitiveId = 1030;
    static constexpr int CommentsId = 1027;
    static constexpr int MetadataId = 1031;
    static constexpr int TagsId = 1032;
    static constexpr int PathNameId = 1029;
    static constexpr int FileNameId = 1028;
    static constexpr int SlideShowId = 1055;
    static constexpr int SlideShowDiscId = 1056;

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
