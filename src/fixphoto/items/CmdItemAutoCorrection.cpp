/*
 * Binds a correction filter to an undoable album command. Each concrete constructor copies the
 * issuer's filter through Own and passes the copy on with its action code, and the common base
 * keeps it for the command's life. During a photo's preparation OnBeforeTransform of the parent
 * class reaches GetCorrectedBitmaps, which runs that filter on the decoded pictures.
 */
#include "src/fixphoto/items/CmdItemAutoCorrection.h"

#include "src/items/AlbumItem.h"

#include <utility>

IMPLEMENT_DYNAMIC(CmdItemAutoCorrection, CmdItemCorrectPhoto)
IMPLEMENT_DYNAMIC(CmdItemAutoContrast, CmdItemAutoCorrection)
IMPLEMENT_DYNAMIC(CmdItemAutoLevels, CmdItemAutoCorrection)
IMPLEMENT_DYNAMIC(CmdItemEqualize, CmdItemAutoCorrection)

namespace {

// A filter of the command's own, a copy of the issuer's.
template <class Filter>
std::unique_ptr<CorrectionFilter> Own(const Filter& filter)
{
    // Filter is the concrete class here, so the copy keeps its own ApplyEffect although it leaves
    // as a CorrectionFilter pointer.
    auto own = std::make_unique<Filter>();
    own->Assign(filter);
    return own;
}

} // namespace

// GetFilter and GetCorrectedBitmaps dereference the filter without a check, so a subclass has to
// pass one that is not null.
CmdItemAutoCorrection::CmdItemAutoCorrection(UINT undoTextId, BOOL modifiesDocument, int actionId,
                                             const CTypedPtrArray<CPtrArray, AlbumItem*>& items,
                                             std::unique_ptr<CorrectionFilter> filter)
    : CmdItemCorrectPhoto(undoTextId, modifiesDocument, ActionState(actionId), items), m_filter(std::move(filter))
{
}

BOOL CmdItemAutoCorrection::GetCorrectedBitmaps(ActionTempItem* tempItem, LtUserMemBitmapArray& bitmaps)
{
    // The cancel event lets a stopped command end between and within pictures; the result becomes
    // the ok of OnBeforeTransform, FALSE for an empty list.
    return m_filter->ApplyToItem(tempItem != nullptr ? tempItem->GetItem() : nullptr, bitmaps, GetCancelEvent());
}

CmdItemAutoContrast::CmdItemAutoContrast(UINT undoTextId, BOOL modifiesDocument,
                                         const CTypedPtrArray<CPtrArray, AlbumItem*>& items,
                                         const AutoContrastFilter& filter)
    : CmdItemAutoCorrection(undoTextId, modifiesDocument, ActionAutoContrast, items, Own(filter))
{
}

CmdItemAutoLevels::CmdItemAutoLevels(UINT undoTextId, BOOL modifiesDocument,
                                     const CTypedPtrArray<CPtrArray, AlbumItem*>& items, const AutoLevelsFilter& filter)
    : CmdItemAutoCorrection(undoTextId, modifiesDocument, ActionAutoLevels, items, Own(filter))
{
}

CmdItemEqualize::CmdItemEqualize(UINT undoTextId, BOOL modifiesDocument,
                                 const CTypedPtrArray<CPtrArray, AlbumItem*>& items, const EqualizeFilter& filter)
    : CmdItemAutoCorrection(undoTextId, modifiesDocument, ActionEqualize, items, Own(filter))
{
}
