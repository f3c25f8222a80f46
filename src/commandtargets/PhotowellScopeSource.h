#pragma once
// PhotowellScopeSource: a photowell-family mode seen as the source of its command scope: its
// selection and its shown items as album items in layout order, and its current item.
#include "src/commandtargets/CommandScope.h"

class PhotowellMode;

class PhotowellScopeSource : public ActionScopeSource {
public:
    explicit PhotowellScopeSource(PhotowellMode* mode) : m_mode(mode) {}

    void GetSelectedItems(CPtrArray& items) const override;
    void GetDisplayedItems(CPtrArray& items) const override;
    AlbumItem* GetCurrentItem() const override;

private:
    PhotowellMode* m_mode;
};
