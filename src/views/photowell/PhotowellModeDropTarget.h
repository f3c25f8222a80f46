#pragma once
// PhotowellModeDropTarget: the drop target of a photowell-family view. It decides from the mode's
// answers what may be dropped (the mode's own items to reorder them, files to add them) and hands
// every step of the drag to the mode, which passes it on to its active tool.
#include "platform/core/Collections.h"
#include "platform/ole/DropTarget.h"

class PhotowellMode;

class PhotowellModeDropTarget : public COleDropTarget {
public:
    explicit PhotowellModeDropTarget(PhotowellMode* mode) : m_mode(mode) {}

    DROPEFFECT OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
    BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT dropEffect, CPoint point) override;
    void OnDragLeave(CWnd* window) override;

    // Copy for the program's items over the mode's own view while it reorders by drag, and for
    // files while it takes dropped files; none for anything else. Items never count as files:
    // they are in the album already.
    DROPEFFECT GetDropEffect(CWnd* window, COleDataObject* data);

    // The number the process gave the program's item format.
    static CLIPFORMAT GetItemFormat();
    // The album items the data carries in that format; FALSE, with none, when it carries none
    // this process wrote.
    static BOOL ReadItems(COleDataObject* data, CPtrArray& items);

private:
    PhotowellMode* m_mode;
};
