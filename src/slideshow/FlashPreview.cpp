/*
 * Builds a small playable copy of a Flash slideshow item in a temporary folder of its own.
 * BuildFlashPreview walks the members, has MakeFlashSlide turn suitable ones into JPEG files until
 * it has enough, then writes the description and copies the style's movie and music beside it. The
 * slide files are made directly in that folder, so they need no copying. The folder's path is
 * handed out even when a later step fails, and nothing here deletes it, so removing it falls to
 * the caller.
 */
#include "src/slideshow/FlashPreview.h"

#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/base/FileHelpers.h"
#include "src/controls/AnimWnd.h"
#include "src/frame/MainFrame.h"
#include "src/imaging/ApplyTransform.h"
#include "src/imaging/BitmapRect.h"
#include "src/imaging/ImageLoader.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/Collection.h"
#include "src/settings/CurrentUser.h"
#include "platform/core/FileSystem.h"
#include "src/settings/TempFileInfo.h"
#include "src/settings/TempFolder.h"
#include "src/slideshow/FlashSlideShow.h"

#include <algorithm>

namespace {

// Several destinations, silent, no questions, no error window, no security attributes.
constexpr FILEOP_FLAGS PreviewCopyFlags = 0xE15;

// Turns the user's quality percentage into the encoder's factor, which runs the other way: 100
// gives 2, 90 gives 10 * 253 / 100 + 2 = 27 in whole numbers, and 0 gives 255. Without a current
// user 90 is taken.
int JpegQualityFactor()
{
    const CurrentUser* user = MainFrame::GetAppSeam().GetCurrentUser();
    const int percent = user != nullptr ? user->GetJPGSaveQuality() : 90;
    return (100 - percent) * 253 / 100 + 2;
}

BOOL SaveJpeg(LtUserMemBitmap* picture, const CString& path)
{
    // The file is written at 24 bits a pixel, also for a 32-bit picture.
    return picture->SaveFile(path.ToUtf8().c_str(), FILE_JPEG, 24, JpegQualityFactor(), 0);
}

// Present photos and videos make slides; collections and unreadable raw files do not.
bool CanMakeSlide(const AlbumItem* member)
{
    const AlbumItemStatus* status = member != nullptr ? member->GetStatus() : nullptr;
    if (status == nullptr || status->IsMissing() || status->GetFileInfoCode() == FileInfoCode::CameraRaw)
        return false;
    // The kind is a set of bits, and the collection bit rules a member out even if a photo or
    // video bit is set too.
    const DWORD kind = status->GetKind();
    return (kind & AlbumItemKind::Collection) == 0 && (kind & (AlbumItemKind::Photo | AlbumItemKind::Video)) != 0;
}

} // namespace

// Loads, turns, shrinks and saves one picture, then makes its thumbnail. The output names are set
// before their files are written, so after a return of 0 they may name a file that is missing or
// incomplete; use them only when the result is 1.
int MakeFlashSlide(const CString& source, CSize pixelSize, const O2DLtGeneral& transform, const CString& folder,
                   CString& picture, CString& thumbnail)
{
    (void)pixelSize;
    picture.Empty();
    thumbnail.Empty();
    ImageLoader loader;
    // A damaged photo makes no slide, as an unreadable one makes none.
    loader.SetFileName(source).SetUseFile(TRUE).SetWholeOnly(TRUE);
    LtUserMemBitmapArray pictures;
    if (!loader.Load(pictures) || pictures.GetSize() == 0)
        return 0;
    // An identity transform is skipped, which spares untouched pictures a needless pass.
    if (transform != O2DLtGeneral() && !ApplyTransformToBitmaps(pictures, transform, 0))
        return 0;
    Kernel::CPtr<LtUserMemBitmap> slide = pictures[0];
    // MakeFlashThumbnail accepts 24 or 32 bits a pixel and nothing else, so other depths are
    // converted before going on.
    if (slide->GetBitsPerPixel() != 24 && slide->GetBitsPerPixel() != 32 && !slide->ChangeBitsPerPixel(24, CRF_QUALITY))
        return 0;
    // The picture as the album shows it, fitted into the preview's box.
    const CRect fitted = FitRectInRect(CRect(0, 0, slide->GetWidth(), slide->GetHeight()),
                                       CRect(0, 0, FlashPreviewPictureSide, FlashPreviewPictureSide), TRUE);
    // A picture already at its fitted size is not resampled. A very narrow one whose fitted side
    // comes out as zero keeps its own size instead of failing.
    if (fitted.Width() > 0 && fitted.Height() > 0 &&
        (fitted.Width() != slide->GetWidth() || fitted.Height() != slide->GetHeight()) &&
        !slide->Resize(fitted.Width(), fitted.Height(), CRF_QUALITY))
        return 0;
    CString name;
    if (!TempFolder::Instance().GetTempFileName(name, TempFileInfo(u".jpg", CString(), folder)))
        return 0;
    picture = name;
    if (!SaveJpeg(slide.GetPtr(), picture))
        return 0;
    // The thumbnail is taken from the slide after its transform and resize, so it matches the
    // picture shown and has fewer pixels to read.
    const Kernel::CPtr<LtUserMemBitmap> small = MakeFlashThumbnail(slide);
    if (!small || !TempFolder::Instance().GetTempFileName(name, TempFileInfo(u".jpg", CString(), folder)))
        return 0;
    thumbnail = name;
    return SaveJpeg(small.GetPtr(), thumbnail) ? 1 : 0;
}

Kernel::CPtr<ShockObject> BuildFlashPreview(const FlashSlideShowItem* item, CString& folder)
{
    // The folder is made before the item is checked, so the caller's string is set on each path
    // out of here.
    folder = TempFolder::Instance().CreateSubFolder(TRUE);
    const auto* stored = item != nullptr ? dynamic_cast<const FlashSlideShow*>(item->GetFlashSlideShow()) : nullptr;
    if (folder.IsEmpty() || stored == nullptr)
        return nullptr;
    CStringArray madePictures;
    CStringArray madeThumbnails;
    const int count = item->GetMemberCount(FALSE);
    // The limit counts slides made, not members tried: members that are missing or cannot be read
    // are passed over and later ones take their place.
    for (int i = 0; i < count && madePictures.GetSize() < FlashPreviewMaxPictures; ++i) {
        const AlbumItem* member = item->GetMemberItem(i);
        CString picture;
        CString thumbnail;
        if (CanMakeSlide(member) && MakeFlashSlide(member->GetStatus()->GetFileName(), member->GetStatus()->GetPixelSize(),
                                                   member->GetDisplayTransform(), folder, picture, thumbnail)) {
            madePictures.Add(picture);
            madeThumbnails.Add(thumbnail);
        }
    }
    // With no usable member the placeholder image becomes the one slide. Its source file is
    // deleted whether or not that worked, as the slide has its own copies in the folder.
    if (madePictures.GetSize() == 0) {
        CString placeholder;
        if (!AnimWnd::WritePlaceholderImage(placeholder).IsEmpty()) {
            CString picture;
            CString thumbnail;
            if (MakeFlashSlide(placeholder, CSize(), O2DLtGeneral(), folder, picture, thumbnail)) {
                madePictures.Add(picture);
                madeThumbnails.Add(thumbnail);
            }
            DeleteFile(placeholder);
        }
    }
    if (madePictures.GetSize() == 0)
        return nullptr;
    CStringArray pictures;
    CStringArray thumbnails;
    // The slide list keeps the item's length by repeating the files made: seven members with three
    // pictures give 0, 1, 2, 0, 1, 2, 0. An item without members still gets one slide.
    for (int j = 0; j < std::max(count, 1); ++j) {
        pictures.Add(madePictures[j % madePictures.GetSize()]);
        thumbnails.Add(madeThumbnails[j % madeThumbnails.GetSize()]);
    }
    // Automatic play is switched on in a copy, so the show stored in the album keeps the user's
    // own setting. A style without that parameter is left as it is.
    FlashSlideShow show(stored);
    int autoPlay = -1;
    ShockPresetCustomParam param;
    if (show.FindParam(LoadResString(IDS_AUTO_PLAY), ShockParamBool, autoPlay) && show.GetParam(autoPlay, param)) {
        param.SetBool(true);
        show.SetParam(autoPlay, param);
    }
    // The names are appended to folder without a separator, so its path has to end with one.
    if (!WriteFlashDescFile(folder + FlashDescName, BuildFlashDescXml(pictures, thumbnails, show.GetXmlWithParams())))
        return nullptr;
    // The two lists are matched by index: each source needs its target added at the same position.
    CStringArray sources;
    CStringArray targets;
    sources.Add(show.GetSwfPath());
    targets.Add(folder + FlashMovieName);
    AddFlashMusicCopies(show, folder, sources, targets);
    CWnd* owner = MainFrame::GetMainFrame();
    if (!ShellCopyFiles(owner != nullptr ? owner->GetSafeHwnd() : nullptr, sources, targets, PreviewCopyFlags, FALSE,
                        FALSE))
        return nullptr;
    Kernel::CPtr<ShockObject> movie(new ShockObject);
    movie->SetMovie(folder + FlashMovieName);
    // The bare file name is enough, since the description lies in the same folder as the movie.
    movie->SetFlashVar1(FlashDescName);
    return movie;
}
