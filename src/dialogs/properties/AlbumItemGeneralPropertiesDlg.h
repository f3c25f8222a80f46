#pragma once
// AlbumItemGeneralPropertiesDlg: the "File/Tag Metadata" page of the item properties bar: the
// selection's file name, location and size, its title, subject, authors, copyright and comment
// (edited in place), and the tags its items carry.
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "platform/gdi/GdiObjects.h"
#include "src/base/CountedList.h"
#include "src/dialogs/properties/AlbumItemPropertyTypeDlg.h"

class AlbumItemTag;
class AlbumItemTagListBox;
class GeneralPropertiesEditCtrl;
class GeneralPropertiesStringCompThreadNotify;
class StringCompThread;
class ThemeBtnBarWnd;

class AlbumItemGeneralPropertiesDlg : public AlbumItemPropertyTypeDlg {
public:
    static constexpr int PageId = 1;
    // The timer key of the file path comparison; the text fields use their label's id.
    static constexpr UINT FilePathKey = 383;
    static constexpr UINT TagButtonBarId = 322;
    static constexpr UINT EditCtrlId = 234;
    static constexpr UINT ComparePollMs = 100;

    AlbumItemGeneralPropertiesDlg();
    ~AlbumItemGeneralPropertiesDlg() override;

    void UpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler) override;
    void Refresh() override;
    // A comparison's timer: takes the result once its thread has finished.
    virtual void OnCompareTimer(UINT key);

    // Each takes AlbumItem pointers.
    void UpdateFileFields(const CPtrArray& items);
    void UpdateTitle(const CPtrArray& items);
    void UpdateSubject(const CPtrArray& items);
    void UpdateAuthors(const CPtrArray& items);
    void UpdateCopyright(const CPtrArray& items);
    void UpdateComment(const CPtrArray& items);
    void UpdateTags(const CPtrArray& items);

    // An in-place edit is open.
    BOOL IsEditing() const;

    AlbumItemTagListBox* GetTagList();
    ThemeBtnBarWnd* GetTagButtonBar();

    // In-place editing of the text field at an entry of the hit list.
    void BeginEdit(CPoint point, int entry, BOOL multiLine, BOOL forwardClick);
    // Applies the editor's text after a pause in typing.
    void CommitEdit();
    // Closes the editor; what was typed stays.
    void EndEdit();

    // The text a value label shows (its control id); empty for another id.
    CString GetFieldText(UINT controlId) const;
    GeneralPropertiesEditCtrl* GetEditCtrl() const { return m_edit.get(); }
    // The hit list entry under a client point, -1 when none.
    int HitTestEdit(CPoint point) const;
    // The client rectangle of a hit list entry; empty outside the list.
    CRect GetHitRect(int entry) const;
    // A comparison of the key is running; with key 0, any comparison.
    BOOL IsComparing(UINT key = 0) const;

    // One string per item for the comparison of a text field (its label's id).
    static std::vector<CString> GetFieldStrings(const CPtrArray& items, UINT controlId);
    // The stored file paths of the items that are not collections, and their common size when
    // there is one (FALSE otherwise).
    static BOOL GetFilePaths(const CPtrArray& items, std::vector<CString>& paths, DWORD& commonSize);
    // The names of an authors text: split at ';', blanks trimmed, empty names left out.
    static void SplitAuthors(const CString& text, CStringArray& authors);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnSize(UINT type, int cx, int cy);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    struct ComparePair {
        UINT key;
        CString AlbumItemGeneralPropertiesDlg::*field;
        std::unique_ptr<StringCompThread> thread;
        std::unique_ptr<GeneralPropertiesStringCompThreadNotify> notify;
    };

    ComparePair* FindPair(UINT key);
    const ComparePair* FindPair(UINT key) const;
    void StopPair(UINT key);
    void StartPair(UINT key, std::vector<CString> strings);
    void StopAllPairs();
    void UpdateTextField(const CPtrArray& items, UINT controlId);
    void RefreshLabels();
    void CreateTagButtons();
    void LayoutControls();
    void RebuildHitList();
    // FALSE when nothing was applied.
    BOOL ApplyEdit(const CString& newText, const CString& oldText, int entry, BOOL merge, BOOL store, BOOL final);
    CString* FieldOf(UINT controlId);

    CString m_name;
    CString m_location;
    CString m_size;
    CString m_authors;
    CString m_title;
    CString m_subject;
    CString m_copyright;
    CString m_comment;
    std::unique_ptr<AlbumItemTagListBox> m_tagList;
    std::unique_ptr<ThemeBtnBarWnd> m_tagButtons;
    std::vector<std::pair<CRect, UINT>> m_hitList;
    int m_margin = 15;
    HCURSOR m_textCursor = nullptr;
    std::unique_ptr<GeneralPropertiesEditCtrl> m_edit;
    // An editor that ended inside its own handler; it goes at the next edit's end.
    std::unique_ptr<GeneralPropertiesEditCtrl> m_retiredEdit;
    CFont m_editFont;
    int m_editEntry = -1;
    CString m_lastApplied;
    CString m_startText;
    BOOL m_merge = FALSE;
    std::vector<ComparePair> m_pairs;
    CountedList<AlbumItemTag> m_shownTags;
};
