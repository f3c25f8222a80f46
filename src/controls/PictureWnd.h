#pragma once
// PictureWnd: a child window that shows one bitmap at its origin, at the bitmap's own size.
#include "platform/ui/Wnd.h"
#include "src/imaging/LtUserMemBitmap.h"

class PictureWnd : public CWnd {
public:
    // A visible child at the point, as large as the bitmap.
    BOOL Create(Kernel::CPtr<LtUserMemBitmap> bitmap, CPoint topLeft, CWnd* pParentWnd, UINT nID);
    using CWnd::Create;
    LtUserMemBitmap* GetBitmap() const { return m_bitmap.GetPtr(); }

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    Kernel::CPtr<LtUserMemBitmap> m_bitmap;
};

// The first picture of an image resource of the program, or null when it cannot be loaded;
// with keepAlpha a picture with transparency stays 32-bit.
Kernel::CPtr<LtUserMemBitmap> LoadResourcePicture(UINT resourceId, const CString& resourceType,
                                                  BOOL keepAlpha = FALSE);
