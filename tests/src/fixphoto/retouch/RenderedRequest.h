#pragma once
// A brush request as the renderer hands it back to the view: the pixels it changed and its kind
// (a move, a stroke's end, a blemish click), without rendering anything itself.
#include "src/fixphoto/retouch/BrushRendererRequest.h"

class RenderedRequest : public BrushRendererRequest {
public:
    RenderedRequest(const CRect& changed, DWORD kind)
    {
        m_result = changed;
        m_flags |= kind;
    }
    Kernel::CPtr<BrushRendererRequest> Clone() const override
    {
        Kernel::CPtr<RenderedRequest> copy = new RenderedRequest(CRect(), 0);
        copy->CopyRequest(*this);
        return Kernel::CPtr<BrushRendererRequest>(copy.GetPtr());
    }
};
