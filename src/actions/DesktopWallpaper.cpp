/*
 * Copies the picture if asked to, then gives its path to a background setter made anew for each
 * call. The setter comes from a maker shared by the whole process, or from the session when none
 * is set. After that point a failed copy shows only as an empty path, which skips SetPicture.
 */
#include "src/actions/DesktopWallpaper.h"

#include "platform/core/FileSystem.h"
#include "platform/core/PathNames.h"
#include "src/base/FileHelpers.h"
#include "src/base/PathParts.h"
#include "src/settings/TempFolder.h"

#include <mutex>

namespace {

std::mutex g_makerLock;
DesktopWallpaper::BackgroundMaker g_maker;

std::unique_ptr<DesktopBackground> MakeBackground()
{
    // The lock stays held while the maker runs, so a maker must not call SetBackgroundMaker, which
    // takes the same non-recursive lock.
    std::lock_guard<std::mutex> lock(g_makerLock);
    return g_maker ? g_maker() : DesktopBackground::ForSession();
}

} // namespace

DesktopWallpaper::DesktopWallpaper(const CString& dataFolder) : m_dataFolder(dataFolder) {}

void DesktopWallpaper::SetBackgroundMaker(BackgroundMaker maker)
{
    std::lock_guard<std::mutex> lock(g_makerLock);
    g_maker = std::move(maker);
}

DesktopBackground::Style DesktopWallpaper::StyleOfLayout(int layout)
{
    switch (layout) {
    case Tiled:
        return DesktopBackground::Tiled;
    case Stretched:
    case StretchProportional:
        return DesktopBackground::Stretched;
    // ActualSize and any unlisted number, such as 7, end up centred.
    default:
        return DesktopBackground::Centred;
    }
}

BOOL DesktopWallpaper::Apply(const CString& imagePath, BOOL copy, int layout)
{
    const std::unique_ptr<DesktopBackground> background = MakeBackground();
    if (!background)
        return FALSE;
    CString path = imagePath;
    if (copy) {
        const CString folder = TempFolder::RenewSubFolder(m_dataFolder, FolderName);
        path = folder.IsEmpty() ? CString()
                                : PathWithTrailingSeparator(folder) + CopyName + PathParts(imagePath).extension;
        if (!path.IsEmpty() && !CopyAlbumFile(imagePath, path, TRUE, TRUE))
            path.Empty();
    }
    if (!path.IsEmpty() && PathFileExists(path))
        background->SetPicture(path, StyleOfLayout(layout));
    return TRUE;
}
