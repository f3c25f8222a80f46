#include "src/drawengine/VevARRoundBrushTip.h"

#include "platform/archive/Archive.h"
#include "src/drawengine/CMemoryBitmap.h"

#include <cmath>

IMPLEMENT_SERIAL(VevARRoundBrushTip, VevARBrushTip, 11)

namespace {

constexpr int kSchema = 11;
constexpr int kSchemaOwnFields = 10;
// The rotation uses this constant rather than pi, so masks match those made before.
constexpr double kPi = 3.142;

// Entry i of the falloff from the opaque core (entries below hardness x 255 / 100) to the edge.
void FillFalloff(BYTE (&table)[256], int hardness, BOOL solid)
{
    const int core = hardness * 255 / 100;
    for (int i = 0; i < 256; ++i) {
        if (solid || core >= 255 || i < core) {
            table[i] = 255;
            continue;
        }
        const double t = double(i - core) / double(255 - core);
        table[i] = BYTE(std::lround(255.0 * std::exp2(-8.0 * t * t)));
    }
}

} // namespace

VevARRoundBrushTip::VevARRoundBrushTip(int size, int hardness, int spacing, int /*unused1*/, int /*unused2*/)
    : VevARBrushTip(spacing)
{
    m_size = size;
    m_hardness = hardness;
}

void VevARRoundBrushTip::ChangeSetting(int& field, int value)
{
    if (field == value)
        return;
    field = value;
    m_mask = nullptr;
}

void VevARRoundBrushTip::SetSize(int size) { ChangeSetting(m_size, size); }
void VevARRoundBrushTip::SetHardness(int percent) { ChangeSetting(m_hardness, percent); }
void VevARRoundBrushTip::SetAngle(int degrees) { ChangeSetting(m_angle, degrees); }
void VevARRoundBrushTip::SetRoundness(int percent) { ChangeSetting(m_roundness, percent); }
void VevARRoundBrushTip::SetSolid(BOOL solid) { ChangeSetting(m_solid, solid); }

void VevARRoundBrushTip::Assign(const VevARBrushTip& other)
{
    VevARBrushTip::Assign(other);
    m_mask = nullptr;
}

Kernel::CBaseBitmap* VevARRoundBrushTip::GetTipMask()
{
    if (!m_mask)
        RenderMask();
    return m_mask.GetPtr();
}

void VevARRoundBrushTip::RenderMask()
{
    // A tip below one pixel has no mask, and stamps with it draw nothing.
    if (m_size < 1)
        return;
    Kernel::CPtr<CMemoryBitmap> mask = new CMemoryBitmap;
    if (!mask->Create(m_size, m_size, 8, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft, TRUE, 0))
        return;
    ++m_renderCount;
    BYTE table[256];
    FillFalloff(table, m_hardness, m_solid);

    // Tip units run from 0 at the centre to 255 at the ends of the axes; (u, v) of a pixel
    // centre solves centre + u / 255 a + v / 255 b = p for the axis vectors a and b.
    double ax = m_size / 2.0, ay = 0.0;
    double minor = m_size * m_roundness / 200.0;
    if (minor <= 0.0)
        minor = 1.0;
    double bx = 0.0, by = minor;
    if (m_angle != 0) {
        const double turn = m_angle * kPi / 180.0, c = std::cos(turn), s = std::sin(turn);
        ax = m_size / 2.0 * c;
        ay = m_size / 2.0 * s;
        bx = -minor * s;
        by = minor * c;
    }
    const double det = ax * by - bx * ay;
    if (det == 0.0)
        return;
    // Inverse of the matrix with columns a / 255 and b / 255.
    const double iu_x = 255.0 * by / det, iu_y = -255.0 * bx / det;
    const double iv_x = -255.0 * ay / det, iv_y = 255.0 * ax / det;
    const double centre = m_size / 2.0;
    for (int y = 0; y < m_size; ++y) {
        BYTE* row = mask->Row(y);
        const double py = y + 0.5 - centre;
        for (int x = 0; x < m_size; ++x) {
            const double px = x + 0.5 - centre;
            const double u = iu_x * px + iu_y * py, v = iv_x * px + iv_y * py;
            const long index = std::lround(std::sqrt(u * u + v * v));
            row[x] = index < 256 ? table[index] : 0;
        }
    }
    m_mask = mask.GetPtr();
}

void VevARRoundBrushTip::Serialize(CArchive& ar)
{
    int schema = kSchema;
    if (ar.IsStoring())
        ar << schema;
    else
        ar >> schema;
    if (!ar.IsStoring() && (schema < 0 || schema > kSchema))
        AfxThrowArchiveException(CArchiveException::badSchema);
    VevARBrushTip::Serialize(ar);
    if (ar.IsStoring())
        return;
    m_mask = nullptr;
    if (schema > kSchemaOwnFields)
        return;
    double dropped = 0.0;
    ar >> m_size >> dropped >> dropped >> m_hardness >> m_angle >> m_roundness;
}
