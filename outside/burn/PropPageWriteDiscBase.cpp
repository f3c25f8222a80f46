#include "outside/burn/PropPageWriteDiscBase.h"

#include "outside/burn/PropSheetWriteToDisc.h"

namespace OrvelBurnAS {

CPropSheetWriteToDisc* CPropPageWriteDiscBase::GetWriteSheet() const
{
    return dynamic_cast<CPropSheetWriteToDisc*>(GetParentSheet());
}

CBuildManagerBase* CPropPageWriteDiscBase::GetManager() const
{
    CPropSheetWriteToDisc* sheet = GetWriteSheet();
    return sheet != nullptr ? sheet->GetManager() : nullptr;
}

CString CPropPageWriteDiscBase::GetWriteCaption() const
{
    return CPropSheetWriteToDisc::Caption;
}

} // namespace OrvelBurnAS
