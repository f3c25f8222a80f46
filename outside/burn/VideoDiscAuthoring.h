#pragma once
// VideoDiscAuthoring: a rendered disc movie made into a disc image by the system's authoring
// tools: a video CD (BIN/CUE) by vcdxbuild, one entry a chapter; a DVD folder by dvdauthor (one
// title with a chapter at each chapter point, and the menu page of the chapters, its buttons laid
// over it by spumux), made into an ISO image by xorriso. Every tool runs with an argument list;
// what the album gives (titles, file names) reaches their control files only as escaped XML text.
// The image takes its name only once it is whole, so a failure leaves an older one as it was.
#include "platform/core/CString.h"
#include "platform/core/Geometry.h"

#include <cstdint>
#include <vector>

namespace OrvelBurnAS {
class CDataStore;
}

namespace VideoDiscAuthoring {

// One chapter of the disc: where it begins in the movie and its title.
struct Chapter {
    double seconds = 0;
    CString title;
};

// The menu page of a DVD: its picture (0xAARRGGBB, rows top down, the disc's frame size), the
// picture of its highlights (transparent but for each button's frame) and the buttons, one a
// chapter, in chapter order.
struct MenuPage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> picture;
    std::vector<std::uint32_t> highlight;
    std::vector<CRect> buttons;
};

// How a disc is framed: PAL (25 frames a second) or NTSC, 16:9 or 4:3.
struct DiscFormat {
    bool pal = true;
    bool wide = false;
};

// Whether the video CD's authoring program is installed: FALSE with the reason in error. Asked
// before the movie is rendered, which takes a while.
BOOL CanMakeVideoCd(CString& error);
// The CUE file written beside a video CD's BIN image: the same name with ".cue".
CString CuePathOf(const CString& binPath);
// The volume name of the disc from the project's title: upper case letters, digits and "_" only,
// at most 32 of them; "LUMIVAULT" when nothing of the title is left.
CString VolumeIdOf(const CString& title);
// A position in the movie as the authoring tools write it: "h:mm:ss.mmm".
CString ChapterTime(double seconds);

// The control files, as the tools read them.
CString VideoCdControl(const CString& movie, const std::vector<Chapter>& chapters, const CString& title);
CString DvdAuthorControl(const CString& outputFolder, const CString& titleMovie, const std::vector<Chapter>& chapters,
                         const CString& menuMovie, DiscFormat format);
CString SpumuxControl(const CString& highlightPicture, const std::vector<CRect>& buttons);

// Makes the video CD image of the movie (an MPEG-1 program stream of the video CD kind) at the
// path, its CUE beside it. The work folder takes the tools' files. FALSE with the reason in error.
BOOL MakeVideoCd(const CString& movie, const std::vector<Chapter>& chapters, const CString& title,
                 const CString& binPath, const CString& workFolder, CString& error);
// Makes the DVD folder (VIDEO_TS and AUDIO_TS) of the movie (an MPEG-2 program stream of the DVD
// kind) with its menu page inside the work folder, which also takes the menu's movie and the
// tools' files; the folder's path in dvdFolder.
BOOL MakeDvdFolder(const CString& movie, const std::vector<Chapter>& chapters, const MenuPage& menu, DiscFormat format,
                   const CString& workFolder, CString& dvdFolder, CString& error);
// The DVD folder made into an ISO image at the path.
BOOL MakeDvdImage(const CString& dvdFolder, const CString& title, const CString& isoPath, const CString& workFolder,
                  CString& error);
// Both steps.
BOOL MakeDvd(const CString& movie, const std::vector<Chapter>& chapters, const MenuPage& menu, DiscFormat format,
             const CString& title, const CString& isoPath, const CString& workFolder, CString& error);
// Every file of the DVD folder mapped into the store at its place below the disc's root.
void MapDvdFolder(const CString& dvdFolder, OrvelBurnAS::CDataStore& store);
// The files of a DVD image unpacked into the folder, for writing onto a disc.
BOOL UnpackDvdImage(const CString& isoPath, const CString& folder, CString& error);

} // namespace VideoDiscAuthoring
