#pragma once
// The hint of an add: the items it made, and whether the album view is to show them.
#include "src/items/ItemHints.h"

class AlbumItemAddHint : public AlbumItemHint {
    DECLARE_DYNCREATE(AlbumItemAddHint)

public:
    using AlbumItemHint::AlbumItemHint;
    using AlbumItemHint::CopyFrom;
    virtual void CopyFrom(const AlbumItemAddHint& other);

    void SetAddOption(BOOL option) { m_addOption = option; }
    BOOL GetAddOption() const { return m_addOption; }

private:
    BOOL m_addOption = TRUE;
};
