/*
 * Loads a file's status, decides what stands for it on screen and shows that in a preview window
 * made on first use. LoadFile sets the shown status, the orientation and the clip size, and
 * GetPreviewRect works from these three, so Show must call them in that order. Sound without a
 * picture runs in a second window while the first shows an icon. The icons are temporary files
 * written by the constructor and deleted by the destructor.
 */
#include "src/import/MediaPreview.h"

#include "platform/core/FileSystem.h"
#include "resources/ResourceIds.h"
#include "src/imaging/BitmapRect.h"
#include "src/imaging/ImageLoader.h"
#include "src/import/ImportPreview.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/ItemTransforms.h"
#include "src/metadata/MetaDataCollection.h"
#include "src/settings/TempFileInfo.h"
#include "src/settings/TempFolder.h"

namespace {

constexpr DWORD kStatusParts =
    AlbumItemStatus::SetFileExifDate | AlbumItemStatus::SetFileHeader | AlbumItemStatus::SetFileClassify;

// The icon resource as a PNG file of its own; an empty name when it could not be written.
CString WriteIconFile(UINT resourceId)
{
    ImageLoader loader;
    loader.SetUseResource(TRUE).SetResource(resourceId, u"PNG").SetKeepAlpha(TRUE).SetScaleToMaxDim(TRUE);
    LtUserMemBitmapArray bitmaps;
    CString path;
    // The extension lets the status tell the icon a picture.
    if (!loader.Load(bitmaps) || bitmaps.GetSize() == 0 ||
        !TempFolder::Instance().GetTempFileName(path, TempFileInfo(u".png")) || path.IsEmpty())
        return CString();
    if (!bitmaps[0]->SaveFile(path.ToUtf8().c_str(), FILE_PNG, 32, 0, 0))
        return CString();
    return path;
}

} // namespace

MediaPreview::MediaPreview()
{
    CreateIconFiles();
}

MediaPreview::~MediaPreview()
{
    // The windows go before the icon files, because the preview window may still be showing one of
    // them.
    DeleteAudioPlayer();
    delete m_previewWindow;
    for (const CString* file : {&m_speakerIconFile, &m_filmIconFile, &m_filmAndSpeakerIconFile})
        if (!file->IsEmpty())
            DeleteFile(*file);
}

void MediaPreview::CreateIconFiles()
{
    m_speakerIconFile = WriteIconFile(IDB_PLACEHOLDER_AUDIO);
    m_filmIconFile = WriteIconFile(IDB_PLACEHOLDER_VIDEO);
    m_filmAndSpeakerIconFile = WriteIconFile(IDB_PLACEHOLDER_VIDEO_SOUND);
}

int MediaPreview::Show(CWnd* parent, const CString& path, const CRect& frame, const O2DLtGeneral& transform)
{
    if (!m_previewWindow)
        m_previewWindow = new ImportPreview;
    // Paths name files exactly: two names that differ only in case are two files.
    if (!path.IsEmpty() && path == m_shownStatus.GetFileName())
        return 1;
    LoadFile(parent, path);
    const CRect rect = GetPreviewRect(frame);
    return m_previewWindow->Show(m_shownStatus, parent, rect, m_orientation + transform);
}

void MediaPreview::LoadFile(CWnd* parent, const CString& path)
{
    ImageMetaData::MetaDataCollection exif;
    // A missing file leaves the metadata empty, and the loading below goes on with that.
    if (PathFileExists(path))
        exif.Create(path);
    m_shownStatus = AlbumItemStatus();
    m_shownStatus.SetFile(nullptr, path, &exif, TRUE, TRUE, kStatusParts);
    m_orientation = O2DLtGeneral();
    OrientationToTransform(m_orientation, ReadExifOrientation(exif));

    // A zero size means that no clip is shown; GetPreviewRect then takes the pixel size from the
    // status.
    m_clipSize = CSize();
    // A still picture needs no player, so sound left from the previous file stops here.
    if (!ImportPreview::PlaysAsClip(m_shownStatus)) {
        DeleteAudioPlayer();
        return;
    }
    // Sound and video are judged by whether the clip window can play the file, not by the item
    // status, which knows no engine for them.
    const DWORD kind = m_shownStatus.GetKind();
    CSize videoSize;
    const BOOL playable = AnimWnd::CanPlayFile(path, videoSize);
    // A clip with a picture plays in the preview window itself, so the separate player is not
    // needed.
    if (playable && videoSize.cx > 0 && videoSize.cy > 0) {
        m_clipSize = videoSize;
        DeleteAudioPlayer();
        return;
    }
    // The speaker stands for whatever is not video and for a video file that plays but has no
    // picture size. A video that cannot be played gets the film with speaker if its kind also has
    // the audio flag, else the plain film.
    const CString& icon = !(kind & AlbumItemKind::Video) || playable ? m_speakerIconFile
                          : (kind & AlbumItemKind::Audio)            ? m_filmAndSpeakerIconFile
                                                                     : m_filmIconFile;
    m_shownStatus = AlbumItemStatus();
    m_shownStatus.SetFile(nullptr, icon, nullptr, TRUE, TRUE, kStatusParts);
    if (!playable) {
        DeleteAudioPlayer();
        return;
    }
    m_audioStatus = AlbumItemStatus();
    m_audioStatus.SetFile(nullptr, path, nullptr, TRUE, TRUE, kStatusParts);
    if (!m_audioPlayer)
        m_audioPlayer = new ImportPreview;
    // The empty rectangle keeps the player out of sight; the file is there only to be heard.
    m_audioPlayer->Show(m_audioStatus, parent, CRect(0, 0, 0, 0), O2DLtGeneral());
}

CRect MediaPreview::GetPreviewRect(const CRect& frame) const
{
    const CSize size = m_clipSize.cx > 0 ? m_clipSize : m_shownStatus.GetPixelSize();
    CRect rect(0, 0, size.cx, size.cy);
    const DWORD kind = m_shownStatus.GetKind();
    if ((kind & AlbumItemKind::Video) || kind == AlbumItemKind::Photo) {
        rect = m_orientation.ApplyTo(rect);
        // Turning about the origin can move the rectangle to negative coordinates: 400 x 300
        // turned by 90 degrees may span x from -300 to 0. It is moved back so that it starts at
        // 0,0 again.
        rect.OffsetRect(-rect.left, -rect.top);
    }
    if (rect.IsRectEmpty() || frame.IsRectEmpty())
        return CRect();
    return FitRectInRect(rect, frame, FALSE);
}

void MediaPreview::DeleteAudioPlayer()
{
    // Deleting null does nothing, so callers need not ask whether a player exists; resetting the
    // pointer lets LoadFile make a new one.
    delete m_audioPlayer;
    m_audioPlayer = nullptr;
}
