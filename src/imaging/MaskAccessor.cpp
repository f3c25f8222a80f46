#include "src/imaging/MaskAccessor.h"

#include <algorithm>

MaskAccessor::MaskAccessor(Kernel::CPtr<LtUserMemBitmap> mask, const O2DLtGeneral& deviceToMask)
    : m_mask(std::move(mask))
{
    m_a = deviceToMask.GetM11();
    m_c = deviceToMask.GetM13();
    m_e = deviceToMask.GetM22();
    m_f = deviceToMask.GetM23();
    // Rounding noise in the cross terms of a transform that does not turn must not tilt the
    // sampling.
    const bool pureMove = deviceToMask.IsScaleOrTranslate() && m_a == 1.0 && m_e == 1.0;
    if (!pureMove && deviceToMask.IsRotateOrShear()) {
        m_b = deviceToMask.GetM12();
        m_d = deviceToMask.GetM21();
    }
    if (!m_mask || m_mask->GetBitsPerPixel() != 8 || m_mask->GetHeight() <= 0)
        return;
    m_colours = m_mask->GetColourTable();
    const int count = m_colours ? std::min(m_mask->GetColourCount(), 256) : 0;
    for (int i = 0; i < count; ++i)
        m_black[static_cast<std::size_t>(i)] = (m_colours[i] & 0x00FFFFFFu) == 0;
    m_mask->Lock();
    m_bits = m_mask->GetScanLine(0);
    // Rows are addressed from the first, whichever way the bitmap stores them.
    m_stride = m_mask->GetHeight() > 1 ? static_cast<int>(m_mask->GetScanLine(1) - m_bits) : m_mask->GetBytesPerLine();
    m_width = m_mask->GetWidth();
    m_height = m_mask->GetHeight();
}

MaskAccessor::~MaskAccessor()
{
    if (m_bits)
        m_mask->Unlock();
}
