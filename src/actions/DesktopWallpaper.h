#pragma once
// DesktopWallpaper: puts a picture file on the desktop as its background, first copying it into
// a folder of the program's own so that the background outlives later changes to the photo.
#include "platform/core/CString.h"
#include "platform/uihost/host/DesktopBackground.h"

#include <functional>
#include <memory>

class DesktopWallpaper {
public:
    static constexpr const char16_t* FolderName = u"{AFE73874-58E2-48D2-A833-7452B2AA3E13}";
    static constexpr const char16_t* CopyName = u"Orvel Wallpaper";
    // The layouts of the wallpaper dialog.
    enum Layout { ActualSize = 0, Tiled = 1, Stretched = 2, StretchProportional = 3 };

    using BackgroundMaker = std::function<std::unique_ptr<DesktopBackground>()>;

    // dataFolder: the user's data folder of the program, which holds the copy's folder.
    explicit DesktopWallpaper(const CString& dataFolder);
    virtual ~DesktopWallpaper() = default;

    // FALSE only when the session runs no desktop whose background is known; TRUE otherwise,
    // also when the picture (or its copy) is missing and the background stays as it was.
    BOOL Apply(const CString& imagePath, BOOL copy, int layout);

    // The desktop's background setter the wallpaper uses; null: the session's own.
    static void SetBackgroundMaker(BackgroundMaker maker);
    static DesktopBackground::Style StyleOfLayout(int layout);

private:
    CString m_dataFolder;
};
