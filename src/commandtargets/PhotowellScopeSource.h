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
    BOOL AnyDisplayedItem(const std::function<BOOL(const AlbumItem&)>& test) const override;

    // While one lives, the source answers with the lists as they were when it was made: every
    // flag of a recompute asks for them, and the mode does not change in between.
    class Frozen {
    public:
        explicit Frozen(PhotowellScopeSource& source);
        ~Frozen();
        Frozen(const Frozen&) = delete;
        Frozen& operator=(const Frozen&) = delete;

    private:
        PhotowellScopeSource& m_source;
    };

private:
    void ReadSelectedItems(CPtrArray& items) const;
    void ReadDisplayedItems(CPtrArray& items) const;

    PhotowellMode* m_mode;
    bool m_frozen = false;
    CPtrArray m_frozenSelected;
    mutable bool m_displayedRead = false;
    mutable CPtrArray m_frozenDisplayed;
};
