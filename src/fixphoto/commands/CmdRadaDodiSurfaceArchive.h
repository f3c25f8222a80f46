#pragma once
// CmdRadaDodiSurfaceArchive: what one brush stroke changed, kept small for its Undo and Redo.
// It takes the exclusive-or of the stroke's rectangle of the surface before and after the
// stroke, which is zero wherever the stroke left the pixels alone, and a thread of its own
// writes it compressed to a temporary ".ar" file. Applying it XORs the
// difference into a surface, which takes the stroke off or puts it back. A difference that
// cannot be written stays in memory. The file goes when the archive is stopped or deleted.
#include "platform/archive/File.h"
#include "platform/core/Geometry.h"
#include "src/fixphoto/retouch/StoppableThread.h"
#include "src/imaging/LtUserMemBitmap.h"

class CArchive;

class CmdRadaDodiSurfaceArchive : public StoppableThread {
public:
    CmdRadaDodiSurfaceArchive() = default;
    ~CmdRadaDodiSurfaceArchive() override;

    // The worker: the difference written, then let go.
    BOOL InitInstance() override;
    // Takes the difference of rect of both surfaces (clipped to them) and starts the worker
    // below normal priority; a previous run is stopped first. Nothing is kept when the two surfaces differ
    // in depth or the rectangle misses them.
    virtual void Start(Kernel::CPtr<LtUserMemBitmap> before, Kernel::CPtr<LtUserMemBitmap> after, const CRect* rect);
    // Waits for the worker, deletes the file and forgets everything.
    virtual void Stop();
    // Waits for the worker, then XORs the difference into surface at the stroke's place.
    // Changes nothing when there is no difference, or when it does not fit the surface (another
    // size, another depth).
    void Apply(Kernel::CPtr<LtUserMemBitmap> surface);

    // The part of the surface the stroke changed, as kept.
    const CRect& GetRect() const { return m_rect; }
    // Once the worker has ended: the ".ar" file, empty when the difference stayed in memory.
    CString GetFilePath();
    BOOL IsKeptInMemory();

    // Lets go of the block kept for the next stroke's difference (the studio closing).
    static void ReleaseSpareBlock();

    // The stored form. Write throws CException pointers; Read answers null for a stream that is
    // not a whole difference of that size, depth, colour order and orientation.
    static void WriteDifference(CArchive& archive, const LtUserMemBitmap& difference);
    static Kernel::CPtr<LtUserMemBitmap> ReadDifference(CFile& compressed, CSize size, int bitsPerPixel,
                                                        int colourOrder, int viewPerspective);
    // XORs each row of difference, width x bytes per pixel bytes of it, into target at origin,
    // which the caller has checked it fits.
    static void XorInto(LtUserMemBitmap* target, const LtUserMemBitmap* difference, CPoint origin);

private:
    // The file written, or empty when it could not be.
    CString WriteDifference();
    Kernel::CPtr<LtUserMemBitmap> ReadDifference();
    void WaitForWorker() { EndThread(); }

    CString m_path;
    // Until the worker has written it, and for good when it could not.
    Kernel::CPtr<LtUserMemBitmap> m_difference;
    // The surface from before the stroke, let go of by the worker.
    Kernel::CPtr<LtUserMemBitmap> m_retired;
    CRect m_rect;
    int m_bitsPerPixel = 0;
    int m_colourOrder = 0;
    int m_viewPerspective = 0;
};
