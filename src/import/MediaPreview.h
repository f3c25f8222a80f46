#pragma once
// MediaPreview: what a file chooser shows of the file under the cursor. It reads the file's
// status and EXIF orientation, picks the file itself or an icon standing in for it, places it
// in the dialog's frame and hands it to its preview window; sound plays in a second, invisible
// preview window.
#include "outside/2d/O2DLt.h"
#include "platform/core/CString.h"
#include "src/items/AlbumItemStatus.h"

class CWnd;
class ImportPreview;

class MediaPreview {
public:
    MediaPreview();
    virtual ~MediaPreview();
    MediaPreview(const MediaPreview&) = delete;
    MediaPreview& operator=(const MediaPreview&) = delete;

    // Nonzero when something is, or already was, shown. The frame is in parent's client
    // coordinates; the transform is applied after the file's own orientation.
    int Show(CWnd* parent, const CString& path, const CRect& frame, const O2DLtGeneral& transform);
    // Where the shown file lies inside frame: centred, shrunk to fit, never enlarged.
    CRect GetPreviewRect(const CRect& frame) const;

    ImportPreview* GetPreviewWindow() const { return m_previewWindow; }
    ImportPreview* GetAudioPlayer() const { return m_audioPlayer; }
    const AlbumItemStatus& GetShownStatus() const { return m_shownStatus; }

private:
    void CreateIconFiles();
    void LoadFile(CWnd* parent, const CString& path);
    void DeleteAudioPlayer();

    ImportPreview* m_previewWindow = nullptr;
    ImportPreview* m_audioPlayer = nullptr;
    O2DLtGeneral m_orientation;
    CSize m_clipSize; // the video's size while a clip is shown
    AlbumItemStatus m_audioStatus;
    AlbumItemStatus m_shownStatus;
    CString m_speakerIconFile;
    CString m_filmIconFile;
    CString m_filmAndSpeakerIconFile;
};
