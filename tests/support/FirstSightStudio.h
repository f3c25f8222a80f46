#pragma once
// FirstSightStudio: the fix photo studio with an after view that tells when it first draws the
// photo, for the cases and benchmarks that look at the moment the user first sees it.
#include "src/fixphoto/studio/FixPhotoBitmapWnd.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "src/fixphoto/studio/FixPhotoMainBitmapWnd.h"

#include <functional>
#include <memory>
#include <utility>

namespace TestSupport {

// Called with the studio as its after view first draws the photo.
using FirstSightCall = std::function<void(FixPhotoDlg& studio)>;

class FirstSightView : public FixPhotoBitmapWnd {
public:
    FirstSightView(FixPhotoDlg* dlg, FixPhotoMainBitmapWnd* mainView, FirstSightCall call)
        : FixPhotoBitmapWnd(dlg, mainView), m_call(std::move(call))
    {
    }
    void DrawBitmap(LtUserMemBitmap* target, const CRect& clip) override
    {
        FixPhotoBitmapWnd::DrawBitmap(target, clip);
        if (!GetBitmap() || drawn)
            return;
        drawn = true;
        if (m_call)
            m_call(*m_dlg);
    }
    bool drawn = false;

private:
    FirstSightCall m_call;
};

class FirstSightMainView : public FixPhotoMainBitmapWnd {
public:
    FirstSightMainView(FixPhotoDlg* dlg, FirstSightCall call) : FixPhotoMainBitmapWnd(dlg), m_call(std::move(call)) {}
    FixPhotoBitmapWnd* CreateView() override { return new FirstSightView(m_dlg, this, m_call); }

private:
    FirstSightCall m_call;
};

class FirstSightStudio : public FixPhotoDlg {
public:
    explicit FirstSightStudio(AlbumItem* item, FirstSightCall call = {}) : FixPhotoDlg(item), m_call(std::move(call)) {}
    void CreateMainView() override { m_mainView = std::make_unique<FirstSightMainView>(this, m_call); }
    // The after view has drawn the photo.
    bool IsPhotoShown() const
    {
        const auto* after = GetMainWnd() != nullptr ? dynamic_cast<FirstSightView*>(GetMainWnd()->GetAfterWnd()) : nullptr;
        return after != nullptr && after->drawn;
    }

private:
    FirstSightCall m_call;
};

} // namespace TestSupport
