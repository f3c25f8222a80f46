#pragma once
// SlideShowPlayerSeam: how windows below the slideshow library (the hover previews, the import
// preview) play files through the slideshow player, and Flash slideshow items through the Flash
// player, which that library installs at start-up.
#include "outside/2d/O2DLt.h"
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "platform/ui/Wnd.h"

#include <memory>
#include <vector>

class SlideShowPlayerSeam {
public:
    virtual ~SlideShowPlayerSeam() = default;

    // A player window over rect in parent that plays the files (one transform a file) with
    // the settings of `settings` (a slideshow item's slideshow; null: each file as long as its
    // media), repeating and never paused at the start. The cursor mode is the player's: 0
    // leaves the cursor, 1 hides it over the player. No context menu. Null when a file cannot
    // be played or the window cannot be made.
    virtual std::unique_ptr<CWnd> Play(CWnd* parent, const CRect& rect, const CObject* settings,
                                       const CStringArray& files, const std::vector<O2DLtGeneral>& transforms,
                                       int cursorMode) = 0;
    // Whether the player's engine reads the file of this kind (FileInfoCode) and file type
    // (its type number) itself; else it needs a converted copy.
    virtual bool CanUseFileDirectly(int fileInfoCode, int fileTypeNumber) const = 0;
    // A Flash slideshow item (flashItem) played over rect in parent from a folder made for it
    // under the temporary folder; its path goes to `folder`, which the caller deletes when the
    // window goes (also when the result is null).
    virtual std::unique_ptr<CWnd> PlayFlash(CWnd* parent, const CRect& rect, const CObject* flashItem,
                                            CString& folder) = 0;

    // Null until installed.
    static SlideShowPlayerSeam* Get();
    static void Install(SlideShowPlayerSeam* seam);
};
