/*
 * Runs one drawing pass: it creates a target bitmap, lets the objects draw into it in layer order
 * and copies the outcome into a result bitmap. Render drives the steps PrepareTarget,
 * OrderDrawObjects and Finish, in that order. The target lives only during a pass, while the
 * result stays until the next one begins.
 */
#include "src/design/render/XmlDesignRenderer.h"

#include "src/design/model/XmlDesignBackground.h"
#include "src/design/model/XmlDesignTitle.h"
#include "src/design/render/XmlDesignDrawObject.h"
#include "src/imaging/BitmapFill.h"

#include <algorithm>

XmlDesignRenderer::~XmlDesignRenderer() = default;

bool XmlDesignRenderer::PrepareTarget(const XmlDesignRendererInfo& info)
{
    ReleaseTarget();
    auto target = std::make_unique<OrvelGDI::CAlphaBitmapRC>(1);
    // The target starts at the device origin, so its size comes from the right and bottom edges,
    // not from width and height. Crop-to-content adds to both: an 800 x 600 edge with 1 makes 801
    // x 601.
    const CRect& device = info.GetDeviceRect();
    if (device.right + info.GetCropToContent() < 1 || device.bottom + info.GetCropToContent() < 1 ||
        !target->Create(device.right + info.GetCropToContent(), device.bottom + info.GetCropToContent(), 32))
        return false;
    // Objects write the target's pixels directly, so its alpha must be kept as they leave it.
    target->SetBitmapAlpha();
    m_target = std::move(target);
    return true;
}

// Title A, photo B, background C, photo D come out as C, B, D, A. Null entries are dropped, so
// Render can call each object unchecked. The two lists must be different vectors, because the
// output is cleared first.
void XmlDesignRenderer::OrderDrawObjects(const DrawObjects& objects, DrawObjects& ordered) const
{
    ordered.clear();
    auto isBackground = [](XmlDesignDrawObject* object) { return dynamic_cast<XmlDesignBackground*>(object) != nullptr; };
    auto isTitle = [](XmlDesignDrawObject* object) { return dynamic_cast<XmlDesignTitle*>(object) != nullptr; };
    for (XmlDesignDrawObject* object : objects)
        if (object && isBackground(object))
            ordered.push_back(object);
    for (XmlDesignDrawObject* object : objects)
        if (object && !isBackground(object) && !isTitle(object))
            ordered.push_back(object);
    for (XmlDesignDrawObject* object : objects)
        if (object && isTitle(object))
            ordered.push_back(object);
}

bool XmlDesignRenderer::Render(const XmlDesignRendererInfo& info, const DrawObjects& objects)
{
    // Dropped at once, so a failed pass cannot hand out the picture of an earlier one.
    m_result = nullptr;
    if (!PrepareTarget(info))
        return false;
    DrawObjects ordered;
    OrderDrawObjects(objects, ordered);
    for (XmlDesignDrawObject* object : ordered) {
        if (info.IsCancelled() || !object->Render(m_target.get(), info)) {
            ReleaseTarget();
            return false;
        }
    }
    Finish(info);
    // The event may have been set while the last object drew or the result was copied.
    if (info.IsCancelled()) {
        // A cancelled pass leaves nothing behind, however far it got.
        m_result = nullptr;
        return false;
    }
    return m_result != nullptr;
}

void XmlDesignRenderer::Finish(const XmlDesignRendererInfo& info)
{
    m_result = nullptr;
    if (!m_target)
        return;
    Kernel::CPtr<LtUserMemBitmap> wrapped = XmlDesignDrawObject::WrapTarget(*m_target);
    if (wrapped) {
        CRect keep(0, 0, wrapped->GetWidth(), wrapped->GetHeight());
        if (info.GetCropToContent() != 0) {
            CRect drawn;
            GetAlphaBounds32(wrapped.GetPtr(), drawn);
            // Content that reaches past the device area is kept, but the result never gets smaller
            // than that area: with a right edge of 800, drawn content ending at 801 gives 801 and
            // content ending at 500 gives 800.
            keep = CRect(0, 0, std::max(drawn.right, info.GetDeviceRect().right),
                         std::max(drawn.bottom, info.GetDeviceRect().bottom));
        }
        Kernel::CPtr<LtUserMemBitmap> result(new LtUserMemBitmap);
        // If this fails m_result stays null, which Render reports as false.
        if (result->Create(keep.Size(), wrapped->GetBitsPerPixel(), Kernel::kColourOrderBGR, 1)) {
            CopyBitmapRect(result.GetPtr(), keep, wrapped.GetPtr(), keep);
            m_result = result;
        }
    }
    ReleaseTarget();
}
