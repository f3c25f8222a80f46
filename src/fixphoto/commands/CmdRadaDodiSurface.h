#pragma once
// CmdRadaDodiSurface: one finished brush stroke of the Radadodi studio as a step of the studio's
// history. Do hands the stroke's rectangle before and after to an archive, which keeps only
// their difference; Undo and Redo XOR that difference into a copy of the surface and show the
// copy, so each takes the stroke off or puts it back exactly.
#include "platform/core/Geometry.h"
#include "src/fixphoto/commands/CmdFixPhoto.h"
#include "src/imaging/LtUserMemBitmap.h"

#include <memory>

class BitmapWnd;
class CmdRadaDodiSurfaceArchive;

class CmdRadaDodiSurface : public CmdFixPhoto {
    DECLARE_DYNAMIC(CmdRadaDodiSurface)

public:
    // surfaceBefore is the issuer's copy of the surface from before the stroke; the command
    // lets go of it in Do.
    CmdRadaDodiSurface(FixPhotoDlg* dlg, UINT textId, BOOL modifies, const CRect& strokeRect,
                       Kernel::CPtr<LtUserMemBitmap> surfaceBefore);
    ~CmdRadaDodiSurface() override;

    void Do() override;
    void Undo() override;
    void Redo() override;
    virtual void AfterDo() {}
    virtual void AfterUndo() {}
    virtual void AfterRedo() {}

    const CRect& GetStrokeRect() const { return m_strokeRect; }
    // Null before Do.
    CmdRadaDodiSurfaceArchive* GetArchive() const { return m_archive.get(); }

private:
    // The view whose picture the brushes paint on: the studio's after view.
    BitmapWnd* GetSurfaceWnd() const;
    void Swap(int step);

    CRect m_strokeRect;
    std::unique_ptr<CmdRadaDodiSurfaceArchive> m_archive;
    Kernel::CPtr<LtUserMemBitmap> m_surfaceBefore;
};
