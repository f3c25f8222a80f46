#pragma once
// The brush renderer's requests: one object for each pointer event of a retouch tool (the begin,
// moves and end of a stroke or of a smooth-skin mask stroke, and a blemish click). Each class
// adds a flag bit for its level, so the window that takes the rendered requests tells their
// kind from the flags alone. A request is queued as a clone, so the tool may reuse its own.
#include "outside/kernel/RefCount.h"
#include "platform/core/Geometry.h"
#include "src/drawengine/Brush.h"
#include "src/fixphoto/retouch/BrushBlendMode.h"
#include "src/imaging/LtUserMemBitmap.h"

class BrushRenderer;

// The flag bits, one for each class of the family.
constexpr DWORD kRequestFlagBase = 0x1;
constexpr DWORD kRequestFlagStrokePos = 0x2;
constexpr DWORD kRequestFlagBeginStroke = 0x4;
constexpr DWORD kRequestFlagEndStroke = 0x10;
constexpr DWORD kRequestFlagMoveTo = 0x20;
constexpr DWORD kRequestFlagBlemish = 0x40;
constexpr DWORD kRequestFlagMaskStrokePos = 0x80;
constexpr DWORD kRequestFlagBeginMaskStroke = 0x100;
constexpr DWORD kRequestFlagEndMaskStroke = 0x200;
constexpr DWORD kRequestFlagMoveToMask = 0x400;
// The requests after which the window records an undo step.
constexpr DWORD kRequestFlagsEndingStroke = kRequestFlagEndStroke | kRequestFlagBlemish | kRequestFlagEndMaskStroke;

class BrushRendererRequest : public Kernel::CRefCount {
public:
    BrushRendererRequest() : m_flags(kRequestFlagBase) {}
    ~BrushRendererRequest() override = default;

    virtual Kernel::CPtr<BrushRendererRequest> Clone() const = 0;
    virtual void Render(BrushRenderer& /*renderer*/) {}
    virtual void CopyRequest(const BrushRendererRequest& other);
    // The context's composite of the area; nothing without a context.
    virtual void UpdateRect(BrushRenderer& renderer, int area);

    DWORD GetFlags() const { return m_flags; }
    const CRect& GetResultRect() const { return m_result; }
    int GetArea() const { return m_area; }

protected:
    CRect m_result;
    DWORD m_flags;
    int m_area = 1;
};

class StrokePosBrushRendererRequest : public BrushRendererRequest {
public:
    StrokePosBrushRendererRequest() { m_flags |= kRequestFlagStrokePos; }
    virtual void CopyStrokePos(const StrokePosBrushRendererRequest& other);

    void SetPoint(const CPoint& position) { m_position = position; }
    const CPoint& GetPoint() const { return m_position; }

protected:
    void AccumulateDirty(BrushRenderer& renderer);
    // The position in brush units (the inverse of the context's transform).
    CPoint BrushPoint(BrushRenderer& renderer) const;
    // Starts the context's stroke at the position and composites the first dab.
    void BeginAtPosition(BrushRenderer& renderer);
    // Continues the stroke to the position and composites what the brush changed.
    void StrokeToPosition(BrushRenderer& renderer);

    CPoint m_position;
};

class BeginStrokeBrushRendererRequest : public StrokePosBrushRendererRequest {
public:
    BeginStrokeBrushRendererRequest() { m_flags |= kRequestFlagBeginStroke; }
    Kernel::CPtr<BrushRendererRequest> Clone() const override;
    void Render(BrushRenderer& renderer) override;
    void CopyFrom(const BeginStrokeBrushRendererRequest& other);
    // Snapshots the working bitmap and binds the renderer's context to it.
    void PrepareContext(BrushRenderer& renderer);

    // Opacity 0..255.
    void SetStroke(LtUserMemBitmap* working, Brush* brush, int opacity, const BrushBlendMode& mode);

private:
    Kernel::CPtr<LtUserMemBitmap> m_working;
    Kernel::CPtr<Brush> m_brush;
    int m_opacity = 50;
    BrushBlendMode m_mode;
};

class EndStrokeBrushRendererRequest : public StrokePosBrushRendererRequest {
public:
    EndStrokeBrushRendererRequest() { m_flags |= kRequestFlagEndStroke; }
    Kernel::CPtr<BrushRendererRequest> Clone() const override;
    void Render(BrushRenderer& renderer) override { StrokeToPosition(renderer); }
};

class MoveToStrokeBrushRendererRequest : public StrokePosBrushRendererRequest {
public:
    MoveToStrokeBrushRendererRequest() { m_flags |= kRequestFlagMoveTo; }
    Kernel::CPtr<BrushRendererRequest> Clone() const override;
    void Render(BrushRenderer& renderer) override { StrokeToPosition(renderer); }
};

class BlemishRemovalRendererRequest : public StrokePosBrushRendererRequest {
public:
    BlemishRemovalRendererRequest() { m_flags |= kRequestFlagBlemish; }
    Kernel::CPtr<BrushRendererRequest> Clone() const override;
    // Repairs the spot in the working bitmap in place; a run cancelled by the renderer's quit
    // event changes nothing and reports no change.
    void Render(BrushRenderer& renderer) override;
    void CopyBlemish(const BlemishRemovalRendererRequest& other);

    void SetTarget(LtUserMemBitmap* working, int radius);
    int GetRadius() const { return m_radius; }

    // The patch search's step for a spot of the radius: coarser for large spots, at least 1.
    static int SearchStep(int radius);

private:
    int m_radius = 25;
    Kernel::CPtr<LtUserMemBitmap> m_working;
};

class MaskStrokePosBrushRendererRequest : public StrokePosBrushRendererRequest {
public:
    MaskStrokePosBrushRendererRequest() { m_flags |= kRequestFlagMaskStrokePos; }
    Kernel::CPtr<BrushRendererRequest> Clone() const override;
    // The smooth-skin composite of the blurred copy.
    void UpdateRect(BrushRenderer& renderer, int area) override;
    void CopyMaskStrokePos(const MaskStrokePosBrushRendererRequest& other);

    void SetMaskSource(LtUserMemBitmap* blurred) { m_maskSource = blurred; }

protected:
    Kernel::CPtr<LtUserMemBitmap> m_maskSource;
};

class BeginMaskStrokeBrushRendererRequest : public MaskStrokePosBrushRendererRequest {
public:
    BeginMaskStrokeBrushRendererRequest() { m_flags |= kRequestFlagBeginMaskStroke; }
    Kernel::CPtr<BrushRendererRequest> Clone() const override;
    void Render(BrushRenderer& renderer) override;
    void CopyBeginMask(const BeginMaskStrokeBrushRendererRequest& other);

    void SetStroke(LtUserMemBitmap* working, Brush* brush);

private:
    Kernel::CPtr<LtUserMemBitmap> m_working;
    Kernel::CPtr<Brush> m_brush;
};

class EndMaskStrokeBrushRendererRequest : public MaskStrokePosBrushRendererRequest {
public:
    EndMaskStrokeBrushRendererRequest() { m_flags |= kRequestFlagEndMaskStroke; }
    Kernel::CPtr<BrushRendererRequest> Clone() const override;
    void Render(BrushRenderer& renderer) override { StrokeToPosition(renderer); }
};

class MoveToMaskStrokeBrushRendererRequest : public MaskStrokePosBrushRendererRequest {
public:
    MoveToMaskStrokeBrushRendererRequest() { m_flags |= kRequestFlagMoveToMask; }
    Kernel::CPtr<BrushRendererRequest> Clone() const override;
    void Render(BrushRenderer& renderer) override { StrokeToPosition(renderer); }
};
