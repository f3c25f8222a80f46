#pragma once
// AlbumFileNames: the file names of the album's items, sorted once, that a file the user chooses
// to write must not be one of. Paths compare exactly: on this system names that differ only in
// case are two files.
#include "platform/core/Collections.h"
#include "platform/core/CString.h"

#include <vector>

class AlbumFileNames {
public:
    // The file names of the items (AlbumItem pointers), as their statuses hold them.
    explicit AlbumFileNames(const CPtrArray& albumItems);
    // The names of every item of the open album.
    static AlbumFileNames OfAlbum();

    BOOL IsUsedByAlbum(const CString& path) const;
    const std::vector<CString>& GetNames() const { return m_names; }

private:
    std::vector<CString> m_names;
};
