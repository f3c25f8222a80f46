#pragma once
// The studio commands that change the photo's geometry: a turn, flip or straightening, a crop,
// undoing all crops, and the crop's fixed aspect. A command that replaces the studio's picture
// keeps the one it replaced for its Undo (FixPhotoKeptBitmap).
#include "outside/2d/O2DLt.h"
#include "src/fixphoto/commands/CmdFixPhoto.h"
#include "src/document/Hint.h"
#include "src/fixphoto/commands/FixPhotoKeptBitmap.h"
#include "src/imaging/LtUserMemBitmap.h"

class CmdFixPhotoAddTransform : public CmdFixPhoto {
    DECLARE_DYNAMIC(CmdFixPhotoAddTransform)

public:
    // A baked transform is resampled into the pixels; otherwise it is only shown.
    CmdFixPhotoAddTransform(FixPhotoDlg* dlg, UINT textId, BOOL modifies, const O2DLtGeneral& added, BOOL bake);

    void Do() override;
    void Undo() override;
    void Redo() override;

    // The working bitmap under the baked transform and the added one, on white; a 32-bit result
    // is trimmed to its visible pixels.
    static LtUserMemBitmapPtr MakeBakedBitmap(const LtUserMemBitmapPtr& working, const O2DLtGeneral& transform);

private:
    void Apply(int step);

    O2DLtGeneral m_transform;
    O2DLtGeneral m_bakedTransform;
    O2DLtGeneral m_added;
    BOOL m_bake;
    FixPhotoKeptBitmap m_kept;
};

// What the crop commands share: the dialog's crop and baked transform at construction, and the
// picture they replace.
class CmdFixPhotoCropBase : public CmdFixPhoto {
    DECLARE_DYNAMIC(CmdFixPhotoCropBase)

public:
    CmdFixPhotoCropBase(FixPhotoDlg* dlg, UINT textId, BOOL modifies);

    void Do() override { Apply(HintStepDo); }
    void Undo() override;
    void Redo() override { Apply(HintStepRedo); }

protected:
    // Puts the new picture in the view; the dialog's crop that goes with it.
    virtual CRect ChangePicture(FixPhotoDlg* dlg) = 0;
    virtual int GetHintId() const = 0;
    // Keeps the main view's picture; FALSE without one.
    BOOL KeepSource();
    // The picture is now the working one, and the straightenings are in its pixels: the baked
    // transform starts again from the identity.
    void TakeWorkingBitmap();
    void SendHint(int step, const CRect& before, const CRect& after) const;
    // The new picture, the dialog's crop, the baked turn restarted, the working picture, the hint.
    void Apply(int step);

    CRect m_cropAtConstruction;
    O2DLtGeneral m_bakedAtConstruction;
    CRect m_imageBefore;
    CRect m_imageAfter;
    FixPhotoKeptBitmap m_kept;
};

class CmdFixPhotoSetCrop : public CmdFixPhotoCropBase {
    DECLARE_DYNAMIC(CmdFixPhotoSetCrop)

public:
    // The crop is in the pixels of the after view's current bitmap.
    CmdFixPhotoSetCrop(FixPhotoDlg* dlg, UINT textId, BOOL modifies, const CRect& crop);

    const CRect& GetCropToSet() const { return m_cropToSet; }

protected:
    CRect ChangePicture(FixPhotoDlg* dlg) override;
    int GetHintId() const override;

private:
    CRect m_requested;
    CRect m_cropToSet;
};

class CmdFixPhotoResetCrop : public CmdFixPhotoCropBase {
    DECLARE_DYNAMIC(CmdFixPhotoResetCrop)

public:
    CmdFixPhotoResetCrop(FixPhotoDlg* dlg, UINT textId, BOOL modifies);

protected:
    CRect ChangePicture(FixPhotoDlg* dlg) override;
    int GetHintId() const override;
};

class CmdFixPhotoSetFixedCrop : public CmdFixPhoto {
    DECLARE_DYNAMIC(CmdFixPhotoSetFixedCrop)

public:
    // Ratio mode 0 free, 1 the photo's own ratio, 2 the ratio given (width / height).
    CmdFixPhotoSetFixedCrop(FixPhotoDlg* dlg, UINT textId, BOOL modifies, int ratioMode, double ratio);

    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    void Apply(int mode, double ratio, int step);

    int m_mode;
    int m_modeAtConstruction = 0;
    double m_ratio;
    double m_ratioAtConstruction = 1.0;
};
