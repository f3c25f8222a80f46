/*
 * Copies, stores and loads a brush tip's settings and derives the 8-bit texture mask that weighs
 * the brush's stamps. The mask is built from the 32-bit texture source when GetTextureMask first
 * needs it and is then kept, so SetTexture and loading drop it and Assign replaces it. Serialize
 * writes and reads the fields in one fixed order, after a number that tells the reader which of
 * them are there.
 */
#include "src/drawengine/VevARBrushTip.h"

#include "platform/archive/Archive.h"
#include "src/drawengine/CMemoryBitmap.h"

IMPLEMENT_SERIAL(VevARBrushTip, CObject, 15)

namespace {

constexpr int kSchema = 15;
constexpr int kSchemaSpacingOnly = 10;
constexpr int kSchemaOpacityFade = 12;
constexpr int kSchemaSizeFade = 13;

// Stored flags take a 32-bit word, as the document's other stored flags do.
void SerializeFlag(CArchive& ar, bool& flag)
{
    if (ar.IsStoring()) {
        ar << int(flag ? 1 : 0);
        return;
    }
    int value = 0;
    ar >> value;
    flag = value != 0;
}

// A single byte in the stream, so it is not interchangeable with SerializeFlag: the wrong one
// would shift all that is read after it.
void SerializeByteFlag(CArchive& ar, bool& flag)
{
    if (ar.IsStoring()) {
        ar << BYTE(flag ? 1 : 0);
        return;
    }
    BYTE value = 0;
    ar >> value;
    flag = value != 0;
}

void SerializeInt(CArchive& ar, int& value)
{
    if (ar.IsStoring())
        ar << value;
    else
        ar >> value;
}

} // namespace

void VevARBrushTip::SetTexture(Kernel::CBaseBitmap* source, int scale, int depth, bool inverted, bool on)
{
    m_textureSource = source;
    m_textureScale = scale;
    m_textureDepth = depth;
    m_textureInverted = inverted;
    m_textureOn = on;
    m_textureMask = nullptr;
}

Kernel::CBaseBitmap* VevARBrushTip::GetTextureMask()
{
    if (!m_textureOn || !m_textureSource || m_textureSource->GetBitsPerPixel() != 32 || !m_textureSource->GetBits())
        return nullptr;
    // Later changes to the source's pixels are not seen until SetTexture or a load has dropped
    // this mask.
    if (m_textureMask)
        return m_textureMask.GetPtr();
    const Kernel::CBaseBitmap& source = *m_textureSource;
    Kernel::CPtr<CMemoryBitmap> mask = new CMemoryBitmap;
    if (!mask->Create(source.Width(), source.Height(), 8, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft))
        return nullptr;
    // The depth sets how dark the mask may get: depth 100 reaches down to 0, depth 30 starts at
    // 178, and depth 0 gives 255 everywhere, which leaves the stamp at full cover.
    const int floor = (100 - m_textureDepth) * 255 / 100;
    for (int y = 0; y < source.Height(); ++y) {
        const BYTE* from = source.Row(y);
        BYTE* to = mask->Row(y);
        for (int x = 0; x < source.Width(); ++x, from += 4) {
            const int luma = (76 * from[2] + 150 * from[1] + 28 * from[0]) >> 8;
            to[x] = BYTE(floor + (255 - floor) * (m_textureInverted ? 255 - luma : luma) / 255);
        }
    }
    m_textureMask = mask.GetPtr();
    return m_textureMask.GetPtr();
}

void VevARBrushTip::Assign(const VevARBrushTip& other)
{
    if (&other == this)
        return;
    m_size = other.m_size;
    m_minSize = other.m_minSize;
    m_hardness = other.m_hardness;
    m_angle = other.m_angle;
    m_angleJitter = other.m_angleJitter;
    m_roundness = other.m_roundness;
    m_spacing = other.m_spacing;
    m_scatter = other.m_scatter;
    m_count = other.m_count;
    m_countJitter = other.m_countJitter;
    m_hueJitter = other.m_hueJitter;
    m_saturationJitter = other.m_saturationJitter;
    m_lightnessJitter = other.m_lightnessJitter;
    m_colourJitterOn = other.m_colourJitterOn;
    m_textureSource = other.m_textureSource;
    m_textureScale = other.m_textureScale;
    m_textureDepth = other.m_textureDepth;
    m_textureInverted = other.m_textureInverted;
    m_textureOn = other.m_textureOn;
    m_furtherFlags[0] = other.m_furtherFlags[0];
    m_furtherFlags[1] = other.m_furtherFlags[1];
    m_sizeControl = other.m_sizeControl;
    m_opacityControl = other.m_opacityControl;
    m_angleControl = other.m_angleControl;
    m_roundnessControl = other.m_roundnessControl;
    m_scatterControl = other.m_scatterControl;
    m_countControl = other.m_countControl;
    m_seventhControl = other.m_seventhControl;
    m_opacityFadeLength = other.m_opacityFadeLength;
    m_sizeFadeLength = other.m_sizeFadeLength;
    // The source is shared but the derived mask is cloned, so each tip can drop its own; a null
    // one is built when first asked for.
    m_textureMask = other.m_textureMask ? other.m_textureMask->Clone() : nullptr;
}

void VevARBrushTip::Serialize(CArchive& ar)
{
    // Storing always writes kSchema, so the older layouts below matter to loading alone.
    int schema = kSchema;
    SerializeInt(ar, schema);
    if (!ar.IsStoring() && (schema < 0 || schema > kSchema))
        AfxThrowArchiveException(CArchiveException::badSchema);
    // The reference count is a live count and stores nothing.
    if (schema <= kSchemaSpacingOnly) {
        SerializeInt(ar, m_spacing);
        return;
    }
    SerializeInt(ar, m_size);
    SerializeInt(ar, m_minSize);
    SerializeInt(ar, m_sizeControl);
    // A field that an older stream lacks keeps the value the tip had before loading.
    if (schema >= kSchemaSizeFade)
        SerializeInt(ar, m_sizeFadeLength);
    // The list's order is the stream's order; moving an entry would make stored tips load wrong
    // values.
    for (int* value : {&m_spacing, &m_scatter, &m_scatterControl, &m_count, &m_countJitter, &m_countControl,
                       &m_hardness, &m_angle, &m_angleJitter, &m_angleControl, &m_roundness, &m_roundnessControl})
        SerializeInt(ar, *value);
    SerializeFlag(ar, m_colourJitterOn);
    for (int* value : {&m_hueJitter, &m_saturationJitter, &m_lightnessJitter, &m_seventhControl})
        SerializeInt(ar, *value);
    SerializeFlag(ar, m_textureOn);
    if (ar.IsStoring()) {
        ar.WriteObject(m_textureSource.GetPtr());
    } else {
        CObject* source = ar.ReadHeldObject(nullptr);
        // The stream may hold an object of another class, which the static_cast below would not
        // notice; null passes as no texture.
        if (source && !source->IsKindOf(Kernel::CBaseBitmap::GetThisClass()))
            AfxThrowArchiveException(CArchiveException::badClass);
        m_textureSource = static_cast<Kernel::CBaseBitmap*>(source);
        m_textureMask = nullptr;
    }
    SerializeInt(ar, m_textureScale);
    SerializeInt(ar, m_textureDepth);
    SerializeFlag(ar, m_textureInverted);
    SerializeInt(ar, m_opacityControl);
    if (schema >= kSchemaOpacityFade)
        SerializeInt(ar, m_opacityFadeLength);
    // Tied to kSchema itself: when that number is raised, this test needs a constant of its own at
    // 15, or streams of 15 would be read without their last two bytes.
    if (schema >= kSchema) {
        SerializeByteFlag(ar, m_furtherFlags[0]);
        SerializeByteFlag(ar, m_furtherFlags[1]);
    }
}
