#pragma once
// XmlDesignRenderer: one pass that draws a design page's draw objects into a new 32-bit bitmap
// with alpha: backgrounds first, titles last, the rest between in their order. The pass is
// cancelled between objects when the info's cancel event is set, and then gives no result.
#include "outside/gdi/RenderContext.h"
#include "src/design/render/XmlDesignRendererInfo.h"
#include "src/imaging/LtUserMemBitmap.h"

#include <memory>
#include <vector>

class XmlDesignDrawObject;

class XmlDesignRenderer {
public:
    using DrawObjects = std::vector<XmlDesignDrawObject*>;

    XmlDesignRenderer() = default;
    virtual ~XmlDesignRenderer();
    XmlDesignRenderer(const XmlDesignRenderer&) = delete;
    XmlDesignRenderer& operator=(const XmlDesignRenderer&) = delete;

    // True when every object drew and the pass was not cancelled; only then is there a result.
    virtual bool Render(const XmlDesignRendererInfo& info, const DrawObjects& objects);
    // A stable partition: backgrounds, then everything else, then titles.
    virtual void OrderDrawObjects(const DrawObjects& objects, DrawObjects& ordered) const;
    // Turns the target into the result and frees it.
    virtual void Finish(const XmlDesignRendererInfo& info);

    Kernel::CPtr<LtUserMemBitmap> GetResult() const { return m_result; }

protected:
    bool PrepareTarget(const XmlDesignRendererInfo& info);
    void ReleaseTarget() { m_target.reset(); }

private:
    std::unique_ptr<OrvelGDI::CAlphaBitmapRC> m_target;
    Kernel::CPtr<LtUserMemBitmap> m_result;
};
