#pragma once
// Fixtures of the bound on the pictures an album stores: a picture of any size that takes only a
// few kilobytes, and a tag icon that stores a picture as given, as an album of another writer may.
#include "src/tags/AlbumItemTagIcon.h"

class LumivaultDoc;

#include <vector>

namespace TestSupport {

// A PNG of one-bit grey pixels, all black: width x height pixels in a few kilobytes.
std::vector<BYTE> BlankOneBitPng(int width, int height);

// Stores its record with the picture unchanged, where the icon's own writer would shrink it; it
// is written and read back as an AlbumItemTagIcon.
class StoredPictureIcon : public AlbumItemTagIcon {
public:
    StoredPictureIcon(const std::vector<BYTE>& picture, const CString& sourcePath);
    void Serialize(CArchive& ar) override;

private:
    std::vector<BYTE> m_stored;
};

// Adds top-level tags named "<prefix>1" to "<prefix><tags>" to the album, each showing an icon
// that stores the picture.
void AddTagsWithIconPictures(LumivaultDoc& doc, const CString& prefix, int tags, const std::vector<BYTE>& picture);
// Makes the document a new album with such tags "Icon 1" to "Icon <tags>" beside the default
// ones, and saves it at path.
BOOL SaveAlbumWithTagIconPictures(LumivaultDoc& doc, const CString& path, int tags, const std::vector<BYTE>& picture);

} // namespace TestSupport
