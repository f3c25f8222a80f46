#pragma once
// MovieExportName: what the slideshow movie export asks of the file the user chooses: that no
// album item already uses it (the album's names, AlbumFileNames), and the movie format and
// extension the chosen filter stands for.
#include "src/items/AlbumFileNames.h"

class MovieExportName : public AlbumFileNames {
public:
    // The movie formats the export writes.
    static constexpr int MpegFormat = 243;
    static constexpr int WindowsMediaFormat = -4;

    using AlbumFileNames::AlbumFileNames;

    // MPEG only with the export plug-in and its filter (the first) chosen.
    static int FormatOf(BOOL mpgExport, int filterIndex);
    // ".mpg" or ".wmv".
    static CString ExtensionOf(int format);
    // The path with the format's extension when it has none of its own.
    static CString WithExtension(const CString& path, int format);
};
