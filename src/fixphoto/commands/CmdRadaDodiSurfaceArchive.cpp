#include "src/fixphoto/commands/CmdRadaDodiSurfaceArchive.h"

#include "outside/common/CompressionFile.h"
#include "platform/archive/Archive.h"
#include "platform/core/FileSystem.h"
#include "src/imaging/BitmapRect.h"
#include "src/settings/TempFileInfo.h"
#include "src/settings/TempFolder.h"

#include <cstdint>
#include <cstring>
#include <mutex>

namespace {

constexpr UINT CompressionBlockSize = 0x80000;
constexpr int ArchiveBufferSize = 4096;

// target = a XOR b over count bytes, eight at a time; target may be a.
void XorBytes(BYTE* target, const BYTE* a, const BYTE* b, std::size_t count)
{
    std::size_t i = 0;
    // The rows of a 24-bit bitmap need not be aligned.
    for (; i + 8 <= count; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        x ^= y;
        std::memcpy(target + i, &x, 8);
    }
    for (; i < count; ++i)
        target[i] = a[i] ^ b[i];
}

// The block of the last difference written, kept for the next stroke: a fresh block of a large
// stroke costs the interface thread more in page faults than the copy itself.
std::mutex g_spareMutex;
Kernel::CPtr<LtUserMemBitmap> g_spareDifference;

Kernel::CPtr<LtUserMemBitmap> TakeSpareDifference()
{
    std::lock_guard<std::mutex> lock(g_spareMutex);
    Kernel::CPtr<LtUserMemBitmap> spare = g_spareDifference;
    g_spareDifference = nullptr;
    return spare;
}

void KeepSpareDifference(Kernel::CPtr<LtUserMemBitmap> block)
{
    std::lock_guard<std::mutex> lock(g_spareMutex);
    // The larger block serves more strokes.
    if (!g_spareDifference || g_spareDifference->GetBufferLength() < block->GetBufferLength())
        g_spareDifference = block;
}

} // namespace

void CmdRadaDodiSurfaceArchive::ReleaseSpareBlock()
{
    TakeSpareDifference();
}

CmdRadaDodiSurfaceArchive::~CmdRadaDodiSurfaceArchive()
{
    Stop();
}

void CmdRadaDodiSurfaceArchive::Start(Kernel::CPtr<LtUserMemBitmap> before, Kernel::CPtr<LtUserMemBitmap> after,
                                      const CRect* rect)
{
    Stop();
    if (!before || !after || rect == nullptr || before->GetBitsPerPixel() != after->GetBitsPerPixel())
        return;
    // A brush at the edge reports a rectangle that runs past the picture: only what lies on
    // both surfaces changed.
    CRect kept = *rect;
    kept.NormalizeRect();
    ClipRectToBitmap(before.GetPtr(), kept);
    ClipRectToBitmap(after.GetPtr(), kept);
    if (kept.IsRectEmpty())
        return;
    // Both rectangles are read once, straight into their difference: one block to fill and
    // to fault in instead of two copies, the smallest part of a stroke the interface waits for.
    // Every byte of it is written below, so a spare block's old bytes may stay.
    Kernel::CPtr<LtUserMemBitmap> difference = TakeSpareDifference();
    if (!difference)
        difference = new LtUserMemBitmap;
    if (!difference->Recreate(kept.Size(), before->GetBitsPerPixel(), before->GetColourOrder(),
                              before->GetViewPerspective()))
        return;
    const int bytesPerPixel = BytesPerPixel(before.GetPtr());
    const std::size_t offset = static_cast<std::size_t>(kept.left) * bytesPerPixel;
    const std::size_t rowBytes = static_cast<std::size_t>(kept.Width()) * bytesPerPixel;
    for (int y = 0; y < kept.Height(); ++y)
        XorBytes(difference->GetScanLine(y), before->GetScanLine(kept.top + y) + offset,
                 after->GetScanLine(kept.top + y) + offset, rowBytes);
    m_difference = difference;
    // The picture from before the stroke may be a whole photo whose last reference this is:
    // the worker lets go of it, so that the interface does not wait for its pages to be freed.
    m_retired = before;
    before = nullptr;
    m_rect = kept;
    m_bitsPerPixel = difference->GetBitsPerPixel();
    m_colourOrder = difference->GetColourOrder();
    m_viewPerspective = difference->GetViewPerspective();
    if (!Launch(THREAD_PRIORITY_BELOW_NORMAL))
        InitInstance();
}

BOOL CmdRadaDodiSurfaceArchive::InitInstance()
{
    m_retired = nullptr;
    m_path = WriteDifference();
    // Kept in memory when it could not be written, so that Undo still has it.
    if (!m_path.IsEmpty()) {
        KeepSpareDifference(m_difference);
        m_difference = nullptr;
    }
    return FALSE;
}

void CmdRadaDodiSurfaceArchive::Stop()
{
    WaitForWorker();
    m_difference = nullptr;
    m_retired = nullptr;
    m_rect.SetRectEmpty();
    if (!m_path.IsEmpty()) {
        DeleteFile(m_path);
        m_path.Empty();
    }
}

void CmdRadaDodiSurfaceArchive::Apply(Kernel::CPtr<LtUserMemBitmap> surface)
{
    WaitForWorker();
    if (!surface || surface->GetBitsPerPixel() != m_bitsPerPixel || !IsRectInsideBitmap(surface.GetPtr(), m_rect))
        return;
    const Kernel::CPtr<LtUserMemBitmap> difference = m_difference ? m_difference : ReadDifference();
    if (difference)
        XorInto(surface.GetPtr(), difference.GetPtr(), m_rect.TopLeft());
}

CString CmdRadaDodiSurfaceArchive::GetFilePath()
{
    WaitForWorker();
    return m_path;
}

BOOL CmdRadaDodiSurfaceArchive::IsKeptInMemory()
{
    WaitForWorker();
    return m_difference ? TRUE : FALSE;
}

void CmdRadaDodiSurfaceArchive::XorInto(LtUserMemBitmap* target, const LtUserMemBitmap* difference, CPoint origin)
{
    const int bytesPerPixel = BytesPerPixel(target);
    const std::size_t rowBytes = static_cast<std::size_t>(difference->GetWidth()) * bytesPerPixel;
    const std::size_t offset = static_cast<std::size_t>(origin.x) * bytesPerPixel;
    for (int i = 0; i < difference->GetHeight(); ++i) {
        BYTE* row = target->GetScanLine(origin.y + i) + offset;
        XorBytes(row, row, difference->GetScanLine(i), rowBytes);
    }
}

CString CmdRadaDodiSurfaceArchive::WriteDifference()
{
    CString path;
    TempFolder::Instance().GetTempFileName(path, TempFileInfo(u".ar"));
    if (path.IsEmpty())
        return CString();
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
        return CString();
    BOOL written = FALSE;
    try {
        OCCompressionFile compressed(&file, FALSE, CompressionBlockSize);
        if (compressed.Open(CFile::modeWrite)) {
            CArchive archive(&compressed, CArchive::store, ArchiveBufferSize);
            WriteDifference(archive, *m_difference);
            archive.Close();
            compressed.Close();
            file.Close();
            written = TRUE;
        }
    } catch (CException* e) {
        e->Delete();
    }
    if (!written) {
        // A part of a difference is no difference: nothing half-written stays behind.
        file.Abort();
        DeleteFile(path);
        return CString();
    }
    return path;
}

void CmdRadaDodiSurfaceArchive::WriteDifference(CArchive& archive, const LtUserMemBitmap& difference)
{
    archive << static_cast<int>(difference.GetWidth()) << static_cast<int>(difference.GetHeight());
    archive << difference.GetBitsPerPixel() << difference.GetColourOrder() << difference.GetViewPerspective();
    archive.Write(difference.GetScanLine(0),
                  static_cast<UINT>(difference.GetBytesPerLine()) * static_cast<UINT>(difference.GetHeight()));
}

Kernel::CPtr<LtUserMemBitmap> CmdRadaDodiSurfaceArchive::ReadDifference()
{
    if (m_path.IsEmpty())
        return nullptr;
    CFile file;
    if (!file.Open(m_path, CFile::modeRead | CFile::typeBinary))
        return nullptr;
    return ReadDifference(file, m_rect.Size(), m_bitsPerPixel, m_colourOrder, m_viewPerspective);
}

Kernel::CPtr<LtUserMemBitmap> CmdRadaDodiSurfaceArchive::ReadDifference(CFile& compressedFile, CSize size,
                                                                        int bitsPerPixel, int colourOrder,
                                                                        int viewPerspective)
{
    try {
        OCCompressionFile compressed(&compressedFile, FALSE, CompressionBlockSize);
        if (!compressed.Open(CFile::modeRead))
            return nullptr;
        CArchive archive(&compressed, CArchive::load, ArchiveBufferSize);
        int width = 0, height = 0, depth = 0, order = 0, perspective = 0;
        archive >> width >> height >> depth >> order >> perspective;
        // Only a difference of the stroke as it was kept is allocated and applied.
        if (width != size.cx || height != size.cy || depth != bitsPerPixel || order != colourOrder ||
            perspective != viewPerspective)
            return nullptr;
        Kernel::CPtr<LtUserMemBitmap> difference(new LtUserMemBitmap);
        if (!difference->Create(CSize(width, height), depth, order, perspective))
            return nullptr;
        const UINT length = static_cast<UINT>(difference->GetBytesPerLine()) * static_cast<UINT>(height);
        if (archive.Read(difference->GetScanLine(0), length) != length)
            return nullptr;
        return difference;
    } catch (CException* e) {
        e->Delete();
        return nullptr;
    }
}
