#pragma once
// DezavirArovudDlg: the effects studio, the fix-photo studio turned into a gallery of artistic
// effects. It has no crop, straighten or red-eye tools, keeps no copy of the opened photo,
// applies an effect as soon as its button is chosen (not as an undo step: only value changes
// are), lets previews of a reduced view render at the view's scale, and on OK remembers the
// effect shown and every effect value for the next studio.
#include "src/fixphoto/studio/FixPhotoBitmapWnd.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "src/fixphoto/studio/FixPhotoMainBitmapWnd.h"
#include "src/fixphoto/studio/FixPhotoStudio.h"

class DezavirArovudDlg : public FixPhotoDlg {
public:
    explicit DezavirArovudDlg(AlbumItem* item);

    // Shows the effect's pane and always applies the effect, even the one already shown.
    void SetCurrentType(FixPhotoFilterType::Type type) override;
    void SetTitle() override;
    void CreateStudio() override;
    void CreateMainView() override;
    void InitCrop() override {}
    void SetSourceBitmap(const LtUserMemBitmapPtr&) override {}
    void CreateFilter() override;
    void RestoreLastType() override;
    void SaveSettings() override;
};

class DezavirArovudStudio : public FixPhotoStudio {
public:
    using FixPhotoStudio::FixPhotoStudio;
};

// A view of the effects studio: the pan tool only.
class DezavirArovudBitmapWnd : public FixPhotoBitmapWnd {
    DECLARE_DYNAMIC(DezavirArovudBitmapWnd)

public:
    using FixPhotoBitmapWnd::FixPhotoBitmapWnd;
    void CreateTools() override;
};

class DezavirArovudMainBitmapWnd : public FixPhotoMainBitmapWnd {
    DECLARE_DYNAMIC(DezavirArovudMainBitmapWnd)

public:
    explicit DezavirArovudMainBitmapWnd(FixPhotoDlg* dlg);

    BOOL OnHint(FixPhotoDlg* sender, FixPhotoHint* hint) override;
    FixPhotoBitmapWnd* CreateView() override;
    // Black and white looks wrong from a reduced copy, so it always composes at full size.
    BOOL IsScaleToView() override;
    void ShowHelp() override;
};
