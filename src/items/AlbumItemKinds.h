#pragma once
// The constants the album items share: kind bits, placeholders and refresh flags.
#include "platform/core/WinTypes.h"

// Bits of an item status's kind word; one item may carry several (projects carry Collection).
namespace AlbumItemKind {
constexpr DWORD Audio = 0x1;
constexpr DWORD Video = 0x2;
constexpr DWORD Photo = 0x4;
constexpr DWORD Collection = 0x8;
constexpr DWORD SlideShow = 0x10;
constexpr DWORD Unknown = 0x20;
constexpr DWORD Project = 0x40;
constexpr DWORD BurnSlideShow = 0x80;
constexpr DWORD Design = 0x100;
constexpr DWORD Calendar = 0x200;
constexpr DWORD PhotoAlbum = 0x400;
constexpr DWORD PhotoCard = 0x800;
constexpr DWORD PostCard = 0x1000;
constexpr DWORD PrintJob = 0x2000;
constexpr DWORD FlashSlideShow = 0x4000;
} // namespace AlbumItemKind

// What the poster frame reports when it has no thumbnail to give.
enum PlaceholderKind {
    PlaceholderNone = 0,
    PlaceholderAudio = 1,
    PlaceholderUnknownFile = 2,
    PlaceholderPending = 3,
    PlaceholderMissingFile = 4,
    PlaceholderDiscNotInserted = 5,
    PlaceholderSilentVideo = 6,
    PlaceholderVideoWithSound = 7,
};

// What AlbumItem::Relocate does besides taking the new path.
namespace RefreshPathFlags {
constexpr DWORD RebuildPosterFrame = 0x1;
constexpr DWORD SetTransform = 0x2;
constexpr DWORD ReadMetaData = 0x4;
constexpr DWORD RenameOnly = 0x8;
constexpr DWORD FillFromFile = 0x10;
constexpr DWORD DirectRebuild = 0x20;
} // namespace RefreshPathFlags

// The file-information codes the album stores; fixed once, since albums keep them.
namespace FileInfoCode {
constexpr int Gif = 2;
constexpr int Tiff = 4;
constexpr int Bmp = 6;
constexpr int Jpeg = 10;
constexpr int JpegProgressive = 21;
constexpr int JpegYuv422 = 23;
constexpr int JpegSave = 98;
constexpr int JpegLossless = 101;
constexpr int Png = 75;
constexpr int Mov = 241;
constexpr int Unknown = -2;
constexpr int EditorProject = -7;
constexpr int CameraRaw = -8;
} // namespace FileInfoCode
