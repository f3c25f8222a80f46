#pragma once
// SlideShowPlayerHost: the slideshow library's side of SlideShowPlayerSeam. Installed at
// start-up, it plays a slideshow item's prepared files, or one video, in a SlideShowPlayer for
// the hover previews and the import preview, and a Flash slideshow item's preview folder in a
// ShockRenderWnd.
#include "src/controls/SlideShowPlayerSeam.h"

class SlideShowPlayerHost : public SlideShowPlayerSeam {
public:
    // Installs the one host of the program.
    static void Install();

    std::unique_ptr<CWnd> Play(CWnd* parent, const CRect& rect, const CObject* settings, const CStringArray& files,
                               const std::vector<O2DLtGeneral>& transforms, int cursorMode) override;
    bool CanUseFileDirectly(int fileInfoCode, int fileTypeNumber) const override;
    std::unique_ptr<CWnd> PlayFlash(CWnd* parent, const CRect& rect, const CObject* flashItem,
                                    CString& folder) override;
};
