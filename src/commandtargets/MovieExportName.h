#pragma once
// MovieExportName: what the slideshow movie export asks of the file the user chooses: that no
// album item already uses it (the album's file names are sorted once and searched for each
// choice), and the movie format and extension the chosen filter stands for.
#include "platform/core/CString.h"
#include "platform/core/Collections.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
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
    // ".mpg" or ".wmv".
    static CString ExtensionOf(int format);
    // The path with the format's extension when it has none of its own.
    static CString WithExtension(const CString& path, int format);

    // The whole names in their sorted order: by folder, as the album first holds them, then by
    // the rest.
    std::vector<CString> GetNames() const;

    // A name as its status keeps it: the folder it shares and the rest, which lies in the pool.
    // The rest's first code units are held in the name too, so that most comparisons read no
    // further: a sort that went to the pool for every comparison waited on memory.
    struct Name {
        static constexpr size_t HeadUnits = 12;
        int folder = 0;
        int offset = 0;
        int length = 0;
        // Four code units each, the first in the highest bits, zero after the end.
        std::array<std::uint64_t, HeadUnits / 4> head{};

        Name() = default;
        Name(int folder, int offset, std::u16string_view rest);
    };

private:
    // The album's names are sorted by the part after their folder: the statuses of one folder
    // share it, and comparing whole paths spent the sort's time on the long common folders.
    // One folder, empty, stands for names that lie in no folder of theirs.
    std::vector<CString> m_folders;
    std::u16string m_pool;
    std::vector<Name> m_names;
};
