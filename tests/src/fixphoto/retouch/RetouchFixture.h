#pragma once
// What the retouch engine's tests share: a real photo as a 32-bit bitmap, and an owner window
// that takes the renderer's messages the way the studio window does, recording one undo step
// for every finished stroke.
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Wnd.h"
#include "src/drawengine/VevARRoundBrushTip.h"
#include "src/fixphoto/retouch/BrushRenderer.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace RetouchTest {

// The photo (of tests/data/photos) as 32 bits, blue first, opaque.
inline Kernel::CPtr<LtUserMemBitmap> Photo(const char* name = "Bush-dog.jpg")
{
    std::ifstream file(TestSupport::FixturePhotos() / name, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Kernel::CPtr<LtUserMemBitmap> photo = new LtUserMemBitmap;
    if (!photo->LoadFromMemory(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()) ||
        !photo->ChangeBitsPerPixel(32, 0))
        return nullptr;
    for (int y = 0; y < photo->GetHeight(); ++y)
        for (int x = 0; x < photo->GetWidth(); ++x)
            photo->GetScanLine(y)[4 * x + 3] = 255;
    return photo;
}

// A round brush of the diameter, hardness 50 and spacing 12 as the retouch tools make it.
inline Kernel::CPtr<Brush> RoundBrush(int diameter, COLORREF colour)
{
    Kernel::CPtr<VevARRoundBrushTip> tip = new VevARRoundBrushTip(diameter, 50, 12, 0, 100);
    Kernel::CPtr<Brush> brush = new Brush(tip.GetPtr());
    brush->SetColour(colour | 0xFF000000);
    return brush;
}

struct UndoStep {
    CRect rect;
    Kernel::CPtr<LtUserMemBitmap> snapshot;
};

// The studio window's side of the renderer: WM_BRUSHRENDERED takes the rendered list; a request
// that ends a stroke releases the context's images and records the stroke's undo step.
class OwnerWindow : public CWnd, public BrushRendererOwner {
public:
    OwnerWindow() { CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr); }
    ~OwnerWindow() override
    {
        renderer.Stop();
        DestroyWindow();
    }

    HWND GetWindowHandle() override { return m_hWnd; }

    // Renders what is left on this thread and handles every waiting message.
    void Flush()
    {
        renderer.ProcessQueue(INFINITE);
        MSG msg;
        while (::PeekMessage(&msg, m_hWnd, WM_BRUSHRENDERED, WM_BRUSHRENDERED, PM_REMOVE))
            ::DispatchMessage(&msg);
    }
    bool HasWaitingMessage()
    {
        MSG msg;
        return ::PeekMessage(&msg, m_hWnd, WM_BRUSHRENDERED, WM_BRUSHRENDERED, PM_NOREMOVE) != FALSE;
    }

    BrushRenderer renderer;
    std::vector<Kernel::CPtr<BrushRendererRequest>> handled;
    std::vector<UndoStep> undo;
    int messages = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_BRUSHRENDERED)
            return CWnd::WindowProc(message, wParam, lParam);
        ++messages;
        BrushRenderer::RequestList taken;
        renderer.TakeRendered(taken);
        for (const auto& request : taken) {
            handled.push_back(request);
            Kernel::CPtr<BrushContext> context = renderer.GetContext();
            if (!(request->GetFlags() & kRequestFlagsEndingStroke) || !context)
                continue;
            Kernel::CPtr<LtUserMemBitmap> snapshot = context->GetSource();
            context->ReleaseImages();
            if (snapshot && !context->GetDirtyRect().IsRectEmpty())
                undo.push_back(UndoStep{context->GetDirtyRect(), snapshot});
        }
        return 0;
    }
};

// Whether two bitmaps of one geometry hold the same bytes; for photos too large to compare
// pixel by pixel with a report.
inline bool SameBytes(const LtUserMemBitmap* a, const LtUserMemBitmap* b)
{
    if (a->GetWidth() != b->GetWidth() || a->GetHeight() != b->GetHeight() || a->GetBitsPerPixel() != b->GetBitsPerPixel())
        return false;
    const std::size_t row = std::size_t(a->GetWidth()) * a->GetBitsPerPixel() / 8;
    for (int y = 0; y < a->GetHeight(); ++y)
        if (std::memcmp(a->GetScanLine(y), b->GetScanLine(y), row) != 0)
            return false;
    return true;
}

inline BYTE Channel(const LtUserMemBitmap* bitmap, int x, int y, int c) { return bitmap->GetScanLine(y)[4 * x + c]; }

} // namespace RetouchTest
