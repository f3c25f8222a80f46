#pragma once
// The one-click corrections as undoable album commands: CmdItemAutoCorrection runs its filter over
// each photo's pictures as stored and leaves the rest of the preparation as it is; auto contrast
// ("Auto Fix"), auto levels and equalisation are it with their own action and filter.
#include "src/fixphoto/items/AutoCorrectionFilters.h"
#include "src/fixphoto/items/CmdItemCorrectPhoto.h"

#include <memory>

class CmdItemAutoCorrection : public CmdItemCorrectPhoto {
    DECLARE_DYNAMIC(CmdItemAutoCorrection)

public:
    BOOL GetCorrectedTransform(ActionTempItem*, LtUserMemBitmapArray&, O2DLtGeneral&) override { return TRUE; }
    // The filter's correction, stopped with the worker.
    BOOL GetCorrectedBitmaps(ActionTempItem* tempItem, LtUserMemBitmapArray& bitmaps) override;
    BOOL PrepareCorrection(ActionTempItem*, LtUserMemBitmapArray&) override { return TRUE; }

    const CorrectionFilter& GetFilter() const { return *m_filter; }

protected:
    CmdItemAutoCorrection(UINT undoTextId, BOOL modifiesDocument, int actionId,
                          const CTypedPtrArray<CPtrArray, AlbumItem*>& items, std::unique_ptr<CorrectionFilter> filter);

private:
    std::unique_ptr<CorrectionFilter> m_filter;
};

class CmdItemAutoContrast : public CmdItemAutoCorrection {
    DECLARE_DYNAMIC(CmdItemAutoContrast)

public:
    CmdItemAutoContrast(UINT undoTextId, BOOL modifiesDocument, const CTypedPtrArray<CPtrArray, AlbumItem*>& items,
                        const AutoContrastFilter& filter);
};

class CmdItemAutoLevels : public CmdItemAutoCorrection {
    DECLARE_DYNAMIC(CmdItemAutoLevels)

public:
    CmdItemAutoLevels(UINT undoTextId, BOOL modifiesDocument, const CTypedPtrArray<CPtrArray, AlbumItem*>& items,
                      const AutoLevelsFilter& filter);
};

class CmdItemEqualize : public CmdItemAutoCorrection {
    DECLARE_DYNAMIC(CmdItemEqualize)

public:
    CmdItemEqualize(UINT undoTextId, BOOL modifiesDocument, const CTypedPtrArray<CPtrArray, AlbumItem*>& items,
                    const EqualizeFilter& filter);
};
