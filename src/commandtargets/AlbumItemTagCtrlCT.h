#pragma once
// AlbumItemTagCtrlCT: the tag tree's command target: the commands of the tree's context menu and
// the Tags bar's Add Tag and Delete Tag, and the album's hints that keep the tree in step. It
// changes no album data itself; it opens the New Tag dialog, builds tag commands and calls the
// tree. The tree makes it through its factory and deletes it.
#include <memory>

#include "src/commandtargets/BaseCT.h"
#include "src/frame/trees/AlbumItemTagCtrl.h"

class CCmdUI;

class AlbumItemTagCtrlCT : public BaseCT, public AlbumItemTagCtrlTarget {
    DECLARE_DYNAMIC(AlbumItemTagCtrlCT)
public:
    explicit AlbumItemTagCtrlCT(AlbumItemTagCtrl* tree);

    // The factory the tree makes its target with.
    static std::unique_ptr<AlbumItemTagCtrlTarget> Make(AlbumItemTagCtrl& tree);

    int OnHint(Hint* hint) override;
    OUICmdTarget* GetListedTarget() override { return this; }

protected:
    // The New Tag dialog, modal, with the proposed parent (null for none).
    virtual void RunNewTagDialog(AlbumItemTag* parent);
    // The tree of the main frame's docking column that adds the detach step of a delete; null
    // without one.
    virtual AlbumItemTagCtrl* GetDockTagCtrl() const;

    void OnAddTag();
    void OnDeleteTag();
    void OnUpdateDeleteTag(CCmdUI* cmdUI);
    void OnExpand();
    void OnUpdateExpand(CCmdUI* cmdUI);
    void OnCollapse();
    void OnUpdateCollapse(CCmdUI* cmdUI);
    void OnExpandAll();
    void OnUpdateExpandAll(CCmdUI* cmdUI);
    void OnCollapseAll();
    void OnUpdateCollapseAll(CCmdUI* cmdUI);
    void OnSort(UINT id);
    void OnUpdateSort(CCmdUI* cmdUI);
    DECLARE_MESSAGE_MAP()

    void RecountItemTags(Hint* hint);
    void ShowNewTag(AlbumItemTag* tag);
    void RecountBuiltInTags(int hintId);

    AlbumItemTagCtrl* m_tree;
};
