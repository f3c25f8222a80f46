#pragma once
// PhotowellModeDropTarget: the drop target of a photowell-family view. It decides from the mode's
// answers what may be dropped (the mode's own items to reorder them, files to add them) and hands
// every step of the drag to the mode, which passes it on to its active tool.
#include "src/items/LumivaultDropTarget.h"

class PhotowellMode;

class PhotowellModeDropTarget : public LumivaultDropTarget {
public:
    explicit PhotowellModeDropTarget(PhotowellMode* mode) : m_mode(mode) {}

    void OnDropItems(CWnd* window, COleDataObject* data) override;

    // Copy for the program's items over the mode's own view while it reorders by drag, and for
    // files while it takes dropped files; none for anything else. Items never count as files:
    // they are in the album already.
    DROPEFFECT GetDropEffect(CWnd* window, COleDataObject* data) override;

protected:
    void OwnerDragEnter(CWnd* window, COleDataObject* data) override;
    void OwnerDragOver(CWnd* window, COleDataObject* data) override;
    void OwnerDragLeave(CWnd* window) override;

private:
    PhotowellMode* m_mode;
};
