#pragma once
// The painterly styles' settings: a filter run before or after painting (CHertzmannFilter), one
// pass of brush strokes (CHertzmannPass) and the whole chain a render follows
// (CHertzmannSettings), each stored as a record that starts with its own version.
#include "outside/kernel/SharedRefCount.h"
#include "platform/core/Collections.h"
#include "platform/core/Object.h"

namespace Kernel {
class CBaseBitmap;
}

enum CHertzmannFilterType { HertzmannSaturation = 0, HertzmannContrast = 1, HertzmannGreyscale = 2, HertzmannInk = 3 };

class CHertzmannFilter : public CObject {
    DECLARE_SERIAL(CHertzmannFilter)
public:
    static constexpr int kVersion = 2;

    CHertzmannFilter() = default;
    CHertzmannFilter(int type, int amount, BOOL enabled = TRUE) : m_type(type), m_amount(amount), m_enabled(enabled) {}
    CHertzmannFilter(const CHertzmannFilter& other) = default;
    CHertzmannFilter& operator=(const CHertzmannFilter& other) = default;

    void Serialize(CArchive& ar) override;
    // Changes the bitmap in place; a disabled filter, or one of a depth its type does not take,
    // leaves it as it is.
    virtual void Apply(Kernel::CBaseBitmap* bitmap) const;

    int GetType() const { return m_type; }
    int GetAmount() const { return m_amount; }
    BOOL IsEnabled() const { return m_enabled; }
    void SetType(int type) { m_type = type; }
    void SetAmount(int amount) { m_amount = amount; }
    void SetEnabled(BOOL enabled) { m_enabled = enabled ? TRUE : FALSE; }

private:
    int m_type = HertzmannSaturation;
    int m_amount = 0;
    BOOL m_enabled = TRUE;
};

// Fades light pixels of a 32-bit bitmap out through their alpha, keeping dark ones, so a
// drawing's strokes stand alone; other depths are left as they are.
void InkAlpha(Kernel::CBaseBitmap* bitmap, int amount);

class CHertzmannPass : public CObject {
    DECLARE_SERIAL(CHertzmannPass)
public:
    static constexpr int kVersion = 1;
    static constexpr int kUnset = -1;
    static constexpr double kUnsetDouble = -1.0;
    static constexpr int kUnsetDirection = 0;

    // Every value unset, so the pass takes pass 0's.
    CHertzmannPass() = default;
    CHertzmannPass(const CHertzmannPass& other) = default;
    CHertzmannPass& operator=(const CHertzmannPass& other) = default;
    // The values a new settings object gives its first pass.
    static CHertzmannPass Defaults();

    void Serialize(CArchive& ar) override;
    bool operator==(const CHertzmannPass& other) const;

    int m_brushSize = kUnset;
    int m_errorThreshold = kUnset;
    int m_minStrokeLength = kUnset;
    int m_maxStrokeLength = kUnset;
    int m_paintNoise = kUnset;
    int m_colourJitter = kUnset;
    int m_baseAngle = kUnset;
    int m_reservedValue = kUnset;
    int m_angleJitter = kUnset;
    double m_curvatureFilter = kUnsetDouble;
    double m_gridFactor = kUnsetDouble;
    double m_coverage = kUnsetDouble;
    double m_blurFactor = kUnsetDouble;
    int m_directionMode = kUnsetDirection;
};

class CHertzmannSettings : public CObject, public Kernel::CSharedRefCount {
    DECLARE_SERIAL(CHertzmannSettings)
public:
    static constexpr int kVersion = 2;

    // One pass of the default values, no filters.
    CHertzmannSettings();
    CHertzmannSettings(const CHertzmannSettings&) = delete;
    CHertzmannSettings& operator=(const CHertzmannSettings&) = delete;

    Kernel::CPtr<CHertzmannSettings> Clone() const;
    void CopyFrom(const CHertzmannSettings& other);
    void Serialize(CArchive& ar) override;

    // -1, -2, ... name the pre-filters 0, 1, ...; 1, 2, ... the post-filters. Index 0 and an
    // index past a list throw CInvalidArgException.
    CHertzmannFilter& GetFilter(int index);
    int GetPreFilterCount() const { return static_cast<int>(m_preFilters.GetSize()); }
    int GetPostFilterCount() const { return static_cast<int>(m_postFilters.GetSize()); }
    void AddPreFilter(const CHertzmannFilter& filter) { m_preFilters.Add(filter); }
    void AddPostFilter(const CHertzmannFilter& filter) { m_postFilters.Add(filter); }
    // Every pre-filter (pre) or post-filter, in list order.
    void ApplyFilters(Kernel::CBaseBitmap* bitmap, bool pre) const;

    int GetPassCount() const { return m_passCount; }
    // Added passes are unset; a count below 0 throws CInvalidArgException.
    void SetPassCount(int count);
    // The pass itself, for its owner to edit; an index outside the list throws.
    CHertzmannPass& GetPass(int pass);
    const CHertzmannPass& GetPass(int pass) const;

    BOOL IsRegionMode() const { return m_regionMode; }
    void SetRegionMode(BOOL on) { m_regionMode = on ? TRUE : FALSE; }
    BOOL StopsOnFlatGradient() const { return m_stopOnFlatGradient; }
    void SetStopsOnFlatGradient(BOOL on) { m_stopOnFlatGradient = on ? TRUE : FALSE; }
    BYTE GetReservedFlag() const { return m_reservedFlag; }
    void SetReservedFlag(BYTE flag) { m_reservedFlag = flag; }
    int GetRegionTolerance() const { return m_regionTolerance; }
    void SetRegionTolerance(int tolerance) { m_regionTolerance = tolerance; }
    int GetReliefStrength() const { return m_reliefStrength; }
    void SetReliefStrength(int strength) { m_reliefStrength = strength; }

    // A pass's values, its own when set and pass 0's otherwise.
    int GetBrushSize(int pass) const;
    int GetErrorThreshold(int pass) const;
    int GetMinStrokeLength(int pass) const;
    int GetMaxStrokeLength(int pass) const;
    int GetPaintNoise(int pass) const;
    int GetColourJitter(int pass) const;
    int GetBaseAngle(int pass) const;
    int GetAngleJitter(int pass) const;
    double GetCurvatureFilter(int pass) const;
    double GetGridFactor(int pass) const;
    double GetCoverage(int pass) const;
    double GetBlurFactor(int pass) const;
    int GetDirectionMode(int pass) const;

    void SetBrushSize(int value, int pass) { GetPass(pass).m_brushSize = value; }
    void SetErrorThreshold(int value, int pass) { GetPass(pass).m_errorThreshold = value; }
    void SetColourJitter(int value, int pass) { GetPass(pass).m_colourJitter = value; }
    void SetBlurFactor(double value, int pass) { GetPass(pass).m_blurFactor = value; }

    // The values the painterly effects set on a pass, under the names their settings give them:
    // the brush radius is the brush size, the threshold the error threshold.
    int GetPassBrushRadius(int pass) const { return GetBrushSize(pass); }
    void SetPassBrushRadius(int radius, int pass) { SetBrushSize(radius, pass); }
    void SetPassThreshold(int threshold, int pass) { SetErrorThreshold(threshold, pass); }
    void SetPassColourJitter(int jitter, int pass) { SetColourJitter(jitter, pass); }
    void SetPassGridFactor(double factor, int pass) { GetPass(pass).m_gridFactor = factor; }
    // Whether a pass's value is its own rather than the unset marker.
    static BOOL IsSet(int value) { return value != CHertzmannPass::kUnset; }

private:
    template <class T>
    T Inherited(int pass, T CHertzmannPass::*field, T unset) const;

    CArray<CHertzmannFilter, const CHertzmannFilter&> m_preFilters;
    CArray<CHertzmannFilter, const CHertzmannFilter&> m_postFilters;
    int m_passCount = 1;
    BOOL m_regionMode = FALSE;
    BOOL m_stopOnFlatGradient = FALSE;
    BYTE m_reservedFlag = 0;
    int m_regionTolerance = 70;
    int m_reliefStrength = 0;
    CArray<CHertzmannPass, const CHertzmannPass&> m_passes;
};
