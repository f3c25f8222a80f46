#pragma once
// AlbumItemTagIcon: where a tag's small picture comes from (a picture file, the part of it
// shown and a transform) and the 16 x 16 picture made from it, kept as the PNG the album stores.
#include "outside/2d/O2DLt.h"
#include "platform/archive/Archive.h"
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/core/Guid.h"
#include "platform/core/Object.h"
#include "src/base/RefCount.h"
#include "src/imaging/LtUserMemBitmap.h"

inline constexpr int TagIconWidth = 16;
inline constexpr int TagIconHeight = 16;
// The largest picture an icon may store: an icon is drawn at 16 x 16, and a stored picture that
// declares more is refused before it is decoded, since its header alone can ask for gigabytes.
inline constexpr CSize LargestStoredTagIcon{4 * TagIconWidth, 4 * TagIconHeight};

class AlbumItemTagIcon : public CObject, public RefCount {
    DECLARE_SERIAL(AlbumItemTagIcon)

public:
    AlbumItemTagIcon() = default;
    ~AlbumItemTagIcon() override = default;
    AlbumItemTagIcon(const AlbumItemTagIcon&) = delete;
    AlbumItemTagIcon& operator=(const AlbumItemTagIcon&) = delete;

    void Serialize(CArchive& ar) override;

    void Clear();
    // A built-in icon from a file of the tag icon folder; the crop is the largest centred
    // square of a picture of that size (an empty crop when the size is not known).
    BOOL InitFromFile(const CString& fileName, const CSize& pictureSize = CSize(0, 0));
    // An icon whose picture the caller made, as PNG bytes; a picture larger than an icon is
    // kept scaled down to 16 x 16.
    BOOL InitFromPicture(const CByteArray& png, const CString& sourcePath, const O2DLtGeneral& transform,
                         const CRect& crop);

    // The tag icon folder and the file name for an icon of that folder, else the source path.
    CString GetSourcePath() const;
    BOOL IsInFolder() const { return m_inFolder; }
    const CString& GetFileName() const { return m_fileName; }
    const GUID& GetGuid() const { return m_guid; }
    const CRect& GetCrop() const { return m_crop; }
    const O2DLtGeneral& GetTransform() const { return m_transform; }
    // The stored picture: PNG bytes, empty when the icon has none yet.
    const CByteArray& GetPicture() const { return m_picture; }
    BOOL HasPicture() const { return m_picture.IsEmpty() ? FALSE : TRUE; }
    // The 16 x 16 picture: the stored one, else made once from the source file (cropped, sized
    // and transformed) and then kept, also for the album; null when neither gives one. A file
    // that failed is not read again until the icon is cleared.
    Kernel::CPtr<LtUserMemBitmap> GetBitmap();

private:
    // Scales a stored picture larger than an icon down to 16 x 16; drops one it cannot decode.
    void ShrinkPictureToIcon();

    BOOL m_inFolder = FALSE;
    CString m_sourcePath;
    CString m_fileName;
    GUID m_guid = GUID_NULL;
    CByteArray m_picture;
    CRect m_crop{0, 0, 0, 0};
    O2DLtGeneral m_transform;
    Kernel::CPtr<LtUserMemBitmap> m_bitmap;
    int m_loadAttempts = 0;
    BOOL m_pictureTried = FALSE;
};

// Writes and reads a transform as its six coefficients.
void SerializeTransform(CArchive& ar, O2DLtGeneral& transform);
