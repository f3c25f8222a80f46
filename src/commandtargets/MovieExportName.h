#pragma once
// MovieExportName: what the slideshow movie export asks of the file the user chooses: that no
// album item already uses it (the album's file names are sorted once and searched for each
// choice), and the movie format and extension the chosen filter stands for.
#include "platform/core/CString.h"
#include "platform/core/Collections.h"

#include <vector>

class MovieExportName {
public:
    // The movie formats the export writes.
    static constexpr int MpegFormat = 243;
    static constexpr int WindowsMediaFormat = -4;

    // The file names of the items, as their statuses hold them.
    explicit MovieExportName(const CPtrArray& albumItems);

    // Paths compare exactly: on this system names that differ only in case are two files.
    BOOL IsUsedByAlbum(const CString& path) const;
    // MPEG only with the export plug-in and its filter (the first) chosen.
    static int FormatOf(BOOL mpgExport, int filterIndex);
    // The path with the format's extension when it has none of its own.
    static CString WithExtension(const CString& path, int format);

    const std::vector<CString>& GetNames() const { return m_names; }

private:
    std::vector<CString> m_names;
};
