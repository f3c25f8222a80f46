#pragma once
// RadaDodiDlg: the studio turned into a retouching studio. Its edits are brush strokes painted
// into the after view's picture, not settings a composition applies, so it composes nothing:
// OK takes the after view's picture as it stands once the brushes' queue is rendered. Its
// filter holds the six brushes' settings, which OK keeps for the next time with the last type.
// RadaDodiStudio: its panel, the plain one with the shorter tool-properties area the brush
// panes fit.
#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "src/fixphoto/studio/FixPhotoStudio.h"

class RadaDodiDlg : public FixPhotoDlg {
public:
    explicit RadaDodiDlg(AlbumItem* item);

    void SetTitle() override;
    void CreateStudio() override;
    void CreateMainView() override;
    void InitCrop() override {}
    // The opened photo and its copy are not kept: the strokes live on the after view.
    void SetSourceBitmap(const LtUserMemBitmapPtr& bitmap) override;
    BOOL FinishCompose() override;
    void CreateFilter() override;
    void RestoreLastType() override;
    void SaveSettings() override;

protected:
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

class RadaDodiStudio : public FixPhotoStudio {
public:
    explicit RadaDodiStudio(FixPhotoDlg* owner) : FixPhotoStudio(owner) {}
    FixPhotoControlPanelDlg* CreatePanes() override;
};
