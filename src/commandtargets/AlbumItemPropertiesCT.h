#pragma once
// AlbumItemPropertiesCT: the command target of the "Photo Information" bar. It switches the
// bar's pages, runs the general page's tag buttons, and decides on every album hint which page
// fields to work out again.
#include <memory>

#include "platform/core/Collections.h"
#include "src/commandtargets/BaseCT.h"
#include "src/tags/menu/TagMenu.h"

class AlbumItemGeneralPropertiesDlg;
class AlbumItemMetaDataPropertiesDlg;
class AlbumItemPhotoPropertiesDlg;
class AlbumItemPropertiesDlg;
class CCmdUI;
class CMenu;
class CWnd;

class AlbumItemPropertiesCT : public BaseCT {
    DECLARE_DYNAMIC(AlbumItemPropertiesCT)
public:
    AlbumItemPropertiesCT();
    ~AlbumItemPropertiesCT() override;
    static std::unique_ptr<OUICmdTarget> Make();

    int OnHint(Hint* hint) override;

    // The top-level tags Assign Tag offers: neither smart tags nor the untagged-items tag.
    static void GetAssignableTags(CPtrArray& tags);

protected:
    // Shows the tag menu at the point, owned by the window; the chosen id, 0 when cancelled.
    virtual UINT TrackTagMenu(CMenu* menu, CPoint point, CWnd* owner);
    // Which menu id stands for which tag, while the menu is shown.
    const TagMenuMap& GetTagMenuMap() const { return m_tagMenuMap; }

    void OnSelectPage(UINT nID);
    void OnUpdateSelectPage(CCmdUI* pCmdUI);
    void OnAssignTag();
    void OnUpdateAssignTag(CCmdUI* pCmdUI);
    void OnDeleteTag();
    void OnUpdateDeleteTag(CCmdUI* pCmdUI);
    void OnAddTag();
    DECLARE_MESSAGE_MAP()

private:
    AlbumItemPropertiesDlg* Dialog() const;
    AlbumItemGeneralPropertiesDlg* GeneralPage() const;
    AlbumItemPhotoPropertiesDlg* PhotoPage() const;
    AlbumItemMetaDataPropertiesDlg* MetaDataPage() const;
    // Every field of every page, from the selection.
    void UpdateAll(const CPtrArray& selection);

    TagMenuMap m_tagMenuMap;
};
