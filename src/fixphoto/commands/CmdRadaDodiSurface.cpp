/*
 * Records a brush stroke that is already on the after view, then toggles it off and on. Do passes
 * the earlier surface and the view's present bitmap to the archive, while Undo and Redo share
 * Swap, which differs between them only in the hook called and the step announced. Do has to run
 * first, since it creates the archive that Swap applies.
 */
#include "src/fixphoto/commands/CmdRadaDodiSurface.h"

#include "platform/uihost/host/WaitCursor.h"
#include "src/fixphoto/commands/CmdRadaDodiSurfaceArchive.h"
#include "src/fixphoto/commands/FixPhotoHint.h"
#include "src/fixphoto/studio/FixPhotoBitmapWnd.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "src/fixphoto/studio/FixPhotoMainBitmapWnd.h"

IMPLEMENT_DYNAMIC(CmdRadaDodiSurface, CmdFixPhoto)

CmdRadaDodiSurface::CmdRadaDodiSurface(FixPhotoDlg* dlg, UINT textId, BOOL modifies, const CRect& strokeRect,
                                       Kernel::CPtr<LtUserMemBitmap> surfaceBefore)
    : CmdFixPhoto(dlg, textId, modifies), m_strokeRect(strokeRect), m_surfaceBefore(std::move(surfaceBefore))
{
}

CmdRadaDodiSurface::~CmdRadaDodiSurface() = default;

BitmapWnd* CmdRadaDodiSurface::GetSurfaceWnd() const
{
    // A missing dialog, main view or after view gives null, so callers need just one test.
    const FixPhotoDlg* dlg = GetFixPhotoDlg();
    FixPhotoMainBitmapWnd* main = dlg != nullptr ? dlg->GetMainWnd() : nullptr;
    return main != nullptr ? main->GetAfterWnd() : nullptr;
}

void CmdRadaDodiSurface::Do()
{
    CmdFixPhoto::Do();
    if (GetFixPhotoDlg() == nullptr)
        return;
    BitmapWnd* view = GetSurfaceWnd();
    m_archive = std::make_unique<CmdRadaDodiSurfaceArchive>();
    // Moved: the archive's worker lets go of it, whole photo as it may be.
    m_archive->Start(std::move(m_surfaceBefore), view != nullptr ? view->GetBitmap() : nullptr, &m_strokeRect);
    // Drops any reference the move left in this member, so the command does not keep the old
    // surface alive.
    m_surfaceBefore = nullptr;
    // The hook runs before the broadcast, so listeners are told only after a subclass has finished
    // its own work.
    AfterDo();
    FixPhotoHint hint(GetFixPhotoDlg(), HintFixPhotoSurface, HintStepDo);
    Broadcast(hint);
}

void CmdRadaDodiSurface::Undo()
{
    Swap(HintStepUndo);
}

void CmdRadaDodiSurface::Redo()
{
    Swap(HintStepRedo);
}

void CmdRadaDodiSurface::Swap(int step)
{
    // Apply waits for the archive's worker, so an Undo straight after a large stroke can take a
    // while.
    CWaitCursor wait;
    if (GetFixPhotoDlg() == nullptr)
        return;
    if (BitmapWnd* view = GetSurfaceWnd()) {
        // The brushes may still hold the surface shown now: the change goes into a copy.
        const Kernel::CPtr<LtUserMemBitmap> surface = view->GetBitmap();
        const Kernel::CPtr<LtUserMemBitmap> copy = surface ? surface->Clone() : nullptr;
        // The same call serves both directions because XOR is its own inverse: a byte going from
        // 0x50 to 0x70 is kept as 0x20, and 0x70 ^ 0x20 gives 0x50, while 0x50 ^ 0x20 gives 0x70.
        if (m_archive && copy)
            m_archive->Apply(copy);
        view->SetBitmap(copy.GetPtr());
    }
    if (step == HintStepUndo)
        AfterUndo();
    else
        AfterRedo();
    FixPhotoHint hint(GetFixPhotoDlg(), HintFixPhotoSurface, step);
    Broadcast(hint);
}
