/*
 * Holds the settings of a painting that runs in several brush passes, stores and loads them, and
 * applies the colour filters that surround the painting. Settings own their passes and two filter
 * lists by value, so copies share nothing. A pass may leave values unset, and the getters taking a
 * pass index then fall back to pass 0, which is why a new object starts with one fully set pass.
 * Settings, passes and filters each write their own version number first, and loading uses it to
 * choose between flag layouts.
 */
#include "src/settings/CHertzmannSettings.h"

#include "outside/kernel/BaseBitmap.h"
#include "outside/raster/BrightnessContrastParams.h"
#include "outside/raster/CGrayscaleFilter.h"
#include "outside/raster/HSLParams.h"
#include "platform/archive/Archive.h"
#include "platform/core/Exceptions.h"

#include <memory>

// The schema number stays 0 because the layout is versioned by the number each Serialize writes
// itself. Filters and passes are stored by direct Serialize calls, without a class tag in front.
IMPLEMENT_SERIAL(CHertzmannFilter, CObject, 0)
IMPLEMENT_SERIAL(CHertzmannPass, CObject, 0)
IMPLEMENT_SERIAL(CHertzmannSettings, CObject, 0)

namespace {

// A BOOL kept as one byte from the record's version on, and as an int32 before it.
void SerializeFlag(CArchive& ar, BOOL& flag, bool asByte)
{
    if (ar.IsStoring()) {
        if (asByte)
            ar << BYTE(flag ? 1 : 0);
        else
            ar << int(flag);
        return;
    }
    // Any nonzero stored value becomes TRUE, so later comparisons with TRUE hold.
    if (asByte) {
        BYTE stored = 0;
        ar >> stored;
        flag = stored != 0 ? TRUE : FALSE;
    } else {
        int stored = 0;
        ar >> stored;
        flag = stored != 0 ? TRUE : FALSE;
    }
}

void RunFilter(CEffectFilter* filter, Kernel::CBaseBitmap* bitmap)
{
    // Takes ownership of the filter, which is freed even if Do throws; a null filter leaves the
    // bitmap unchanged.
    const std::unique_ptr<CEffectFilter> owned(filter);
    if (owned)
        owned->Do(bitmap);
}

// Filters follow their count; each record is at least its version, type, amount and flag.
void SerializeFilters(CArchive& ar, CArray<CHertzmannFilter, const CHertzmannFilter&>& filters)
{
    if (ar.IsStoring()) {
        ar << int(filters.GetSize());
        for (INT_PTR i = 0; i < filters.GetSize(); ++i)
            filters[i].Serialize(ar);
        return;
    }
    int count = 0;
    ar >> count;
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    // 13 bytes are three 4-byte integers and a one-byte flag. A record with the older integer flag
    // takes 16, so 13 is a lower bound for both layouts.
    ar.RequireBytes(ULONGLONG(count), 13);
    CArray<CHertzmannFilter, const CHertzmannFilter&> read;
    for (int i = 0; i < count; ++i) {
        CHertzmannFilter filter;
        filter.Serialize(ar);
        read.Add(filter);
    }
    // The list is replaced only after every record has been read, so an exception on the way
    // leaves the old filters in place.
    filters.Copy(read);
}

} // namespace

// ---- CHertzmannFilter

void CHertzmannFilter::Serialize(CArchive& ar)
{
    int version = kVersion;
    if (ar.IsStoring())
        ar << version << m_type << m_amount;
    else
        ar >> version >> m_type >> m_amount;
    // Storing writes the current version and so the byte flag; loading goes by the version just
    // read.
    SerializeFlag(ar, m_enabled, ar.IsStoring() || version >= 2);
}

void CHertzmannFilter::Apply(Kernel::CBaseBitmap* bitmap) const
{
    if (!m_enabled || !bitmap)
        return;
    switch (m_type) {
    case HertzmannSaturation: {
        CHSLParams params;
        // Rescales the amount from a range of 255 to one of 100, truncating toward zero: 128 gives
        // 50 and -255 gives -100. Contrast below takes the amount as it is.
        params.SetSaturation(CHSLParams::kMasterChannel, m_amount * 100 / 255);
        RunFilter(params.CreateFilter(), bitmap);
        break;
    }
    case HertzmannContrast: {
        CBrightnessContrastParams params;
        params.SetContrast(m_amount);
        RunFilter(params.CreateFilter(), bitmap);
        break;
    }
    // The amount plays no part here, and bitmaps that are not 32-bit are passed over.
    case HertzmannGreyscale:
        if (bitmap->GetBitsPerPixel() == 32) {
            FilterParamBlock block;
            block.destination = bitmap;
            block.destinationRect = CRect(0, 0, bitmap->Width(), bitmap->Height());
            CGrayscaleFilter().Apply(block);
        }
        break;
    case HertzmannInk: InkAlpha(bitmap, m_amount); break;
    default: break;
    }
}

void InkAlpha(Kernel::CBaseBitmap* bitmap, int amount)
{
    if (!bitmap || bitmap->GetBitsPerPixel() != 32 || !bitmap->GetBits())
        return;
    // Width of the ramp between fully transparent and fully opaque. With amount 50 it is 155: a
    // pixel of lightness 155 has an inverted value of 100 and gets alpha 50 * 255 / 155, or 82.
    // From amount 128 up no ramp remains, and each pixel falls on one side of a hard threshold at
    // the amount.
    const int span = 255 - 2 * amount;
    for (int y = 0; y < bitmap->Height(); ++y) {
        BYTE* pixel = bitmap->Row(y);
        for (int x = 0; x < bitmap->Width(); ++x, pixel += 4) {
            // The weights add up to 256, so the shift by 8 keeps white at exactly 255 and the
            // result within a byte.
            const int lightness = (77 * pixel[2] + 151 * pixel[1] + 28 * pixel[0]) >> 8;
            const int inverted = 255 - lightness;
            int alpha = 0;
            if (inverted < amount)
                alpha = 0;
            else if (inverted > 255 - amount)
                alpha = 255;
            else
                alpha = span != 0 ? int((inverted - amount) * (255.0 / span)) : 255;
            // Alpha is only ever lowered, so pixels that were already transparent stay so; the
            // colour bytes are not touched.
            if (alpha < pixel[3])
                pixel[3] = BYTE(alpha);
        }
    }
}

// ---- CHertzmannPass

CHertzmannPass CHertzmannPass::Defaults()
{
    // Every field gets a value other than its unset marker, since pass 0 has nothing to fall back
    // on. That is also why the direction mode is 1: 0 means unset there.
    CHertzmannPass pass;
    pass.m_brushSize = 10;
    pass.m_errorThreshold = 50;
    pass.m_minStrokeLength = 0;
    pass.m_maxStrokeLength = 10;
    pass.m_paintNoise = 30;
    pass.m_colourJitter = 0;
    pass.m_baseAngle = 0;
    pass.m_reservedValue = 0;
    pass.m_angleJitter = 0;
    pass.m_curvatureFilter = 1.0;
    pass.m_gridFactor = 1.0;
    pass.m_coverage = 1.0;
    pass.m_blurFactor = 1.0;
    pass.m_directionMode = 1;
    return pass;
}

void CHertzmannPass::Serialize(CArchive& ar)
{
    int version = kVersion;
    if (ar.IsStoring()) {
        // This order is the stored format and differs from the order of declaration: the reserved
        // value, direction mode and angle jitter follow the four doubles. Reading must mirror it
        // exactly.
        ar << version << m_brushSize << m_errorThreshold << m_minStrokeLength << m_maxStrokeLength << m_paintNoise
           << m_colourJitter << m_baseAngle << m_curvatureFilter << m_gridFactor << m_coverage << m_blurFactor
           << m_reservedValue << m_directionMode << m_angleJitter;
    } else {
        ar >> version >> m_brushSize >> m_errorThreshold >> m_minStrokeLength >> m_maxStrokeLength >> m_paintNoise >>
            m_colourJitter >> m_baseAngle >> m_curvatureFilter >> m_gridFactor >> m_coverage >> m_blurFactor >>
            m_reservedValue >> m_directionMode >> m_angleJitter;
    }
}

bool CHertzmannPass::operator==(const CHertzmannPass& other) const
{
    // Compares the raw fields, so an unset value differs from an equal one that would be
    // inherited; doubles must match exactly.
    return m_brushSize == other.m_brushSize && m_errorThreshold == other.m_errorThreshold &&
           m_minStrokeLength == other.m_minStrokeLength && m_maxStrokeLength == other.m_maxStrokeLength &&
           m_paintNoise == other.m_paintNoise && m_colourJitter == other.m_colourJitter &&
           m_baseAngle == other.m_baseAngle && m_reservedValue == other.m_reservedValue &&
           m_angleJitter == other.m_angleJitter && m_curvatureFilter == other.m_curvatureFilter &&
           m_gridFactor == other.m_gridFactor && m_coverage == other.m_coverage && m_blurFactor == other.m_blurFactor &&
           m_directionMode == other.m_directionMode;
}

// ---- CHertzmannSettings

CHertzmannSettings::CHertzmannSettings()
{
    m_passes.Add(CHertzmannPass::Defaults());
}

Kernel::CPtr<CHertzmannSettings> CHertzmannSettings::Clone() const
{
    Kernel::CPtr<CHertzmannSettings> copy = new CHertzmannSettings;
    copy->CopyFrom(*this);
    return copy;
}

void CHertzmannSettings::CopyFrom(const CHertzmannSettings& other)
{
    // Copying an object onto itself does nothing. The reference count is left out of the copy, and
    // since the copy constructor is deleted, a new field has to be added here to reach clones.
    if (&other == this)
        return;
    m_passCount = other.m_passCount;
    m_regionMode = other.m_regionMode;
    m_stopOnFlatGradient = other.m_stopOnFlatGradient;
    m_reservedFlag = other.m_reservedFlag;
    m_regionTolerance = other.m_regionTolerance;
    m_reliefStrength = other.m_reliefStrength;
    m_passes.Copy(other.m_passes);
    m_preFilters.Copy(other.m_preFilters);
    m_postFilters.Copy(other.m_postFilters);
}

void CHertzmannSettings::Serialize(CArchive& ar)
{
    int version = kVersion;
    if (ar.IsStoring()) {
        // The loader reads as many pass records as this count says, so m_passCount must equal the
        // size of m_passes; SetPassCount keeps the two together.
        ar << version << m_passCount;
        ar << BYTE(m_regionMode ? 1 : 0) << BYTE(m_stopOnFlatGradient ? 1 : 0) << m_reservedFlag;
        ar << m_regionTolerance << m_reliefStrength;
        for (INT_PTR i = 0; i < m_passes.GetSize(); ++i)
            m_passes[i].Serialize(ar);
        SerializeFilters(ar, m_preFilters);
        SerializeFilters(ar, m_postFilters);
        return;
    }
    int passCount = 0;
    ar >> version >> passCount;
    if (passCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    const bool byteFlags = version >= 2;
    SerializeFlag(ar, m_regionMode, byteFlags);
    SerializeFlag(ar, m_stopOnFlatGradient, byteFlags);
    if (byteFlags) {
        // Read without SerializeFlag because the whole byte is kept, not just zero or nonzero. The
        // older layout holds an integer, of which the low byte survives: 300 becomes 44.
        ar >> m_reservedFlag;
    } else {
        int stored = 0;
        ar >> stored;
        m_reservedFlag = BYTE(stored);
    }
    ar >> m_regionTolerance >> m_reliefStrength;
    // A pass record is 76 bytes; the count is believed only as far as the records are there.
    ar.RequireBytes(ULONGLONG(passCount), 76);
    CArray<CHertzmannPass, const CHertzmannPass&> passes;
    for (int i = 0; i < passCount; ++i) {
        CHertzmannPass pass;
        pass.Serialize(ar);
        passes.Add(pass);
    }
    // Passes and count change together, once all the records are in.
    m_passes.Copy(passes);
    m_passCount = passCount;
    SerializeFilters(ar, m_preFilters);
    SerializeFilters(ar, m_postFilters);
}

CHertzmannFilter& CHertzmannSettings::GetFilter(int index)
{
    // Index -1 maps to pre-filter 0 and -3 to pre-filter 2, while 1 maps to post-filter 0. The
    // reference points into the list, so adding a filter may invalidate it.
    if (index < 0 && -index - 1 < m_preFilters.GetSize())
        return m_preFilters[-index - 1];
    if (index > 0 && index - 1 < m_postFilters.GetSize())
        return m_postFilters[index - 1];
    AfxThrowInvalidArgException();
}

void CHertzmannSettings::ApplyFilters(Kernel::CBaseBitmap* bitmap, bool pre) const
{
    const auto& filters = pre ? m_preFilters : m_postFilters;
    // Each filter works on the result of the one before, so list order affects the picture.
    for (INT_PTR i = 0; i < filters.GetSize(); ++i)
        filters[i].Apply(bitmap);
}

void CHertzmannSettings::SetPassCount(int count)
{
    if (count < 0)
        AfxThrowInvalidArgException();
    m_passCount = count;
    // Shrinking drops the last passes with their values. A count of 0 is accepted, but then
    // GetPass and the inheriting getters throw for any index.
    m_passes.SetSize(count);
}

CHertzmannPass& CHertzmannSettings::GetPass(int pass)
{
    if (pass < 0 || pass >= m_passes.GetSize())
        AfxThrowInvalidArgException();
    return m_passes[pass];
}

const CHertzmannPass& CHertzmannSettings::GetPass(int pass) const
{
    if (pass < 0 || pass >= m_passes.GetSize())
        AfxThrowInvalidArgException();
    return m_passes[pass];
}

template <class T>
T CHertzmannSettings::Inherited(int pass, T CHertzmannPass::*field, T unset) const
{
    // If pass 2 has brush size -1 and pass 0 has 10, pass 2 reports 10; a stored 0 counts as set
    // and is returned. If pass 0 is unset too, the marker itself comes back. Exact comparison
    // works for the doubles because the marker is assigned, not computed.
    const T own = GetPass(pass).*field;
    return own == unset ? GetPass(0).*field : own;
}

int CHertzmannSettings::GetBrushSize(int pass) const { return Inherited(pass, &CHertzmannPass::m_brushSize, -1); }
int CHertzmannSettings::GetErrorThreshold(int pass) const { return Inherited(pass, &CHertzmannPass::m_errorThreshold, -1); }
int CHertzmannSettings::GetMinStrokeLength(int pass) const { return Inherited(pass, &CHertzmannPass::m_minStrokeLength, -1); }
int CHertzmannSettings::GetMaxStrokeLength(int pass) const { return Inherited(pass, &CHertzmannPass::m_maxStrokeLength, -1); }
int CHertzmannSettings::GetPaintNoise(int pass) const { return Inherited(pass, &CHertzmannPass::m_paintNoise, -1); }
int CHertzmannSettings::GetColourJitter(int pass) const { return Inherited(pass, &CHertzmannPass::m_colourJitter, -1); }
int CHertzmannSettings::GetBaseAngle(int pass) const { return Inherited(pass, &CHertzmannPass::m_baseAngle, -1); }
int CHertzmannSettings::GetAngleJitter(int pass) const { return Inherited(pass, &CHertzmannPass::m_angleJitter, -1); }
double CHertzmannSettings::GetCurvatureFilter(int pass) const { return Inherited(pass, &CHertzmannPass::m_curvatureFilter, -1.0); }
double CHertzmannSettings::GetGridFactor(int pass) const { return Inherited(pass, &CHertzmannPass::m_gridFactor, -1.0); }
double CHertzmannSettings::GetCoverage(int pass) const { return Inherited(pass, &CHertzmannPass::m_coverage, -1.0); }
double CHertzmannSettings::GetBlurFactor(int pass) const { return Inherited(pass, &CHertzmannPass::m_blurFactor, -1.0); }
// The marker is 0 here instead of -1, so a pass cannot override pass 0 with direction mode 0.
int CHertzmannSettings::GetDirectionMode(int pass) const { return Inherited(pass, &CHertzmannPass::m_directionMode, 0); }
