#pragma once
// AlbumItemGeneralPropertiesDlg: the "File/Tag Metadata" page of the item properties bar: the
// selection's file name, location and size, its title, subject, authors, copyright and comment
// (edited in place), and the tags its items carry.
#include "platform/core/Collections.h"
#include "src/dialogs/properties/AlbumItemPropertyTypeDlg.h"

class AlbumItemTagListBox;
class ThemeBtnBarWnd;

class AlbumItemGeneralPropertiesDlg : public AlbumItemPropertyTypeDlg {
public:
    static constexpr int PageId = 1;

    AlbumItemGeneralPropertiesDlg();
    ~AlbumItemGeneralPropertiesDlg() override;

    void UpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler) override;
    void Refresh() override;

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
};
