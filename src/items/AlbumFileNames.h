#pragma once
// AlbumFileNames: the file names of the album's items, gathered and sorted once, that a file the
// user chooses to write (a corrected photo, a slideshow movie) must not be one of. Paths compare
// exactly: on this system names that differ only in case are two files.
#include "platform/core/CString.h"
#include "platform/core/Collections.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class AlbumFileNames {
public:
    // The file names of the items (AlbumItem pointers), as their statuses hold them.
    explicit AlbumFileNames(const CPtrArray& albumItems);
    // The names of every item of the open album.
    static AlbumFileNames OfAlbum();

    BOOL IsUsedByAlbum(const CString& path) const;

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
