/*
 * Sets up, stores and serves a tag's small icon. An init method clears the record and notes where
 * the picture comes from; GetBitmap later decodes the stored PNG or, failing that, makes the
 * picture from the source file and puts the result back as the PNG that Serialize writes. The
 * decoded bitmap and the marks of earlier tries are not written, so a loaded icon starts with its
 * tries unused.
 */
#include "src/tags/AlbumItemTagIcon.h"

#include "outside/common/SerializeSchema.h"
#include "src/tags/RecordCount.h"
#include "src/base/NewGuid.h"
#include "src/tags/AlbumRecordHost.h"
#include "platform/core/FileSystem.h"
#include "src/imaging/ApplyTransform.h"
#include "src/imaging/BitmapRect.h"
#include "src/imaging/ImageLoader.h"

#include <algorithm>

IMPLEMENT_SERIAL(AlbumItemTagIcon, CObject, VERSIONABLE_SCHEMA | 2)

namespace {

constexpr UINT IconSchema = 2;
// A 16 x 16 picture needs a few kilobytes; anything far larger is not an icon.
constexpr DWORD MaxPictureBytes = 16u * 1024u * 1024u;

// The name and extension after the last separator of either kind: records from older albums
// hold paths with backslashes.
CString FileNameOf(const CString& path)
{
    // With no separator both searches give -1 and Mid(0) returns the whole path. In a\b/c.png the
    // later separator is at 3, so Mid(4) gives c.png.
    const int slash = std::max(path.ReverseFind(u'\\'), path.ReverseFind(u'/'));
    return path.Mid(slash + 1);
}

// Whether the picture's header declares more than largest; bytes that declare nothing are no
// picture and are never decoded either.
bool DeclaresMoreThan(const CByteArray& picture, CSize largest)
{
    const CSize declared =
        LtUserMemBitmap::ReadDeclaredSize(picture.GetData(), static_cast<std::size_t>(picture.GetSize()));
    // One side over the limit is enough: against 64 x 64, a picture of 65 x 10 exceeds it and one
    // of 64 x 64 does not.
    return declared.cx > largest.cx || declared.cy > largest.cy;
}

} // namespace

void SerializeTransform(CArchive& ar, O2DLtGeneral& transform)
{
    if (ar.IsStoring()) {
        ar << transform.GetM11() << transform.GetM12() << transform.GetM13() << transform.GetM21()
           << transform.GetM22() << transform.GetM23();
        return;
    }
    // The coefficients land in a local array first, so a read that throws halfway leaves the
    // transform as it was. Their order must stay that of the store branch: first row, then second.
    double m[6];
    for (double& value : m)
        ar >> value;
    transform = O2DLtGeneral(m[0], m[1], m[2], m[3], m[4], m[5]);
}

// Both init methods and the load start here, so nothing of an earlier picture survives. Resetting
// the two marks of earlier tries is what lets GetBitmap decode and read again.
void AlbumItemTagIcon::Clear()
{
    m_inFolder = FALSE;
    m_sourcePath.Empty();
    m_fileName.Empty();
    m_guid = GUID_NULL;
    m_picture.RemoveAll();
    m_crop.SetRectEmpty();
    m_transform = O2DLtGeneral();
    m_bitmap = nullptr;
    m_loadAttempts = 0;
    m_pictureTried = FALSE;
}

BOOL AlbumItemTagIcon::InitFromFile(const CString& fileName, const CSize& pictureSize)
{
    Clear();
    m_fileName = fileName;
    m_guid = NewGuid();
    m_inFolder = TRUE;
    if (pictureSize.cx > 0 && pictureSize.cy > 0) {
        // A 640 x 480 picture gives side 480, left (640 - 480) / 2 = 80 and top 0, so the crop
        // runs from 80 to 560 across and from 0 to 480 down.
        const LONG side = std::min(pictureSize.cx, pictureSize.cy);
        const LONG left = (pictureSize.cx - side) / 2;
        const LONG top = (pictureSize.cy - side) / 2;
        m_crop.SetRect(left, top, left + side, top + side);
    }
    return TRUE;
}

BOOL AlbumItemTagIcon::InitFromPicture(const CByteArray& png, const CString& sourcePath,
                                       const O2DLtGeneral& transform, const CRect& crop)
{
    // Clear leaves m_inFolder FALSE, so GetSourcePath returns sourcePath as given. The crop and
    // transform are only recorded here; GetBitmap applies them if it has to go back to the source
    // file.
    Clear();
    m_sourcePath = sourcePath;
    m_guid = NewGuid();
    m_crop = crop;
    m_transform = transform;
    m_picture.Copy(png);
    ShrinkPictureToIcon();
    return TRUE;
}

void AlbumItemTagIcon::ShrinkPictureToIcon()
{
    if (!DeclaresMoreThan(m_picture, CSize(TagIconWidth, TagIconHeight)))
        return;
    Kernel::CPtr<LtUserMemBitmap> picture(new LtUserMemBitmap);
    std::shared_ptr<std::vector<BYTE>> png;
    if (picture->LoadFromMemory(m_picture.GetData(), static_cast<std::size_t>(m_picture.GetSize())) &&
        picture->Resize(TagIconWidth, TagIconHeight, 2))
        png = picture->CreateCommonBitmap();
    // The old bytes go whether or not the scaling worked. After a failure the icon has no stored
    // picture, and GetBitmap turns to the source file.
    m_picture.RemoveAll();
    if (!png)
        return;
    m_picture.SetSize(static_cast<INT_PTR>(png->size()));
    std::copy(png->begin(), png->end(), m_picture.GetData());
}

Kernel::CPtr<LtUserMemBitmap> AlbumItemTagIcon::GetBitmap()
{
    if (m_bitmap)
        return m_bitmap;
    if (!m_pictureTried && !m_picture.IsEmpty() &&
        LtUserMemBitmap::IsDeclaredWithin(m_picture.GetData(), static_cast<std::size_t>(m_picture.GetSize()),
                                          LargestStoredTagIcon)) {
        // Set before decoding, so that bytes which fail are not decoded again on the next call;
        // control then falls through to the source file.
        m_pictureTried = TRUE;
        Kernel::CPtr<LtUserMemBitmap> stored(new LtUserMemBitmap);
        if (stored->LoadFromMemory(m_picture.GetData(), static_cast<std::size_t>(m_picture.GetSize())) &&
            stored->GetWidth() > 0) {
            m_bitmap = stored;
            return m_bitmap;
        }
    }
    if (m_loadAttempts > 0)
        return nullptr;
    // Counted ahead of the exits below, so a missing file, a failed load and a failed transform
    // each use up the single try.
    ++m_loadAttempts;
    const CString path = GetSourcePath();
    if (path.IsEmpty() || !PathFileExists(path))
        return nullptr;
    ImageLoader loader;
    loader.SetFileName(path).SetUseFile(TRUE);
    LtUserMemBitmapArray loaded;
    if (!loader.Load(loaded) || loaded.IsEmpty() || !loaded[0] || loaded[0]->GetWidth() <= 0)
        return nullptr;
    Kernel::CPtr<LtUserMemBitmap> picture = loaded[0];
    CRect crop = m_crop;
    // The file may no longer have the size the crop was made for, so the crop is clipped before
    // the copy. When nothing of it remains, the whole picture is used.
    ClipRectToBitmap(picture.GetPtr(), crop);
    if (!crop.IsRectEmpty()) {
        Kernel::CPtr<LtUserMemBitmap> part(new LtUserMemBitmap);
        if (!part->Create(crop.Size(), picture->GetBitsPerPixel(), picture->GetColourOrder(),
                          picture->GetViewPerspective()))
            return nullptr;
        CopyBitmapRect(part.GetPtr(), CRect(CPoint(0, 0), crop.Size()), picture.GetPtr(), crop);
        picture = part;
    }
    // Ends the array's hold on the loaded pictures; after a crop, the full-size one is not needed
    // any more.
    loaded.RemoveAll();
    if ((picture->GetWidth() != TagIconWidth || picture->GetHeight() != TagIconHeight) &&
        !picture->Resize(TagIconWidth, TagIconHeight, 2))
        return nullptr;
    LtUserMemBitmapArray turned;
    turned.Add(picture);
    // The transform comes last and so works on the 16 x 16 picture, not on the full-size source.
    if (!ApplyTransformToBitmaps(turned, m_transform, RGB(0, 0, 0)) || turned.IsEmpty() || !turned[0])
        return nullptr;
    m_bitmap = turned[0];
    // The album keeps the picture it shows, so that it opens without the source file.
    if (const auto png = m_bitmap->CreateCommonBitmap()) {
        m_picture.SetSize(static_cast<INT_PTR>(png->size()));
        std::copy(png->begin(), png->end(), m_picture.GetData());
        m_pictureTried = TRUE;
    }
    return m_bitmap;
}

CString AlbumItemTagIcon::GetSourcePath() const
{
    if (!m_inFolder)
        return m_sourcePath;
    // The folder is asked for at each call and not stored in the record, so an album opened on
    // another machine looks in that machine's folder. Without a host the result is the bare file
    // name.
    AlbumRecordHost* host = GetAlbumRecordHost();
    CString folder = host ? host->GetTagIconFolder() : CString();
    if (!folder.IsEmpty() && folder.Right(1) != u"/")
        folder += u"/";
    return folder + m_fileName;
}

void AlbumItemTagIcon::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        OCFF::SerializeSchema(ar, IconSchema);
        ar << m_sourcePath << DWORD(m_inFolder) << m_fileName << m_guid << static_cast<const RECT&>(m_crop);
        SerializeTransform(ar, m_transform);
        if (m_picture.IsEmpty()) {
            ar << DWORD(0);
        } else {
            ar << DWORD(1) << DWORD(m_picture.GetSize());
            ar.Write(m_picture.GetData(), static_cast<UINT>(m_picture.GetSize()));
        }
        return;
    }
    LoadOrDrop(
        [&] {
            Clear();
            const UINT schema = OCFF::SerializeSchema(ar, IconSchema);
            ar >> m_sourcePath;
            if (schema < 2) {
                CString lower = m_sourcePath;
                // Only the search uses the lower-case copy. The name is cut from the original, so
                // a path ending in \Tag Icon\Star.png gives Star.png with its capitals.
                lower.MakeLower();
                // Albums of the first form kept built-in icons by their full path in the icon folder.
                if (lower.Find(u"\\tag icon\\") >= 0 || lower.Find(u"/tag icon/") >= 0) {
                    m_fileName = FileNameOf(m_sourcePath);
                    m_inFolder = TRUE;
                    m_sourcePath.Empty();
                    if (AlbumRecordHost* host = GetAlbumRecordHost())
                        host->SetLoadModified(TRUE);
                }
            } else {
                DWORD inFolder = 0;
                ar >> inFolder >> m_fileName;
                m_inFolder = inFolder != 0 ? TRUE : FALSE;
            }
            RECT crop{};
            ar >> m_guid >> crop;
            m_crop = crop;
            SerializeTransform(ar, m_transform);
            DWORD hasPicture = 0;
            ar >> hasPicture;
            // This leaves the lambda only; m_picture is already empty from Clear.
            if (hasPicture == 0)
                return;
            DWORD size = 0;
            ar >> size;
            // The size comes from the stream, so it is checked before the array grows to it.
            if (size > MaxPictureBytes)
                AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
            ar.RequireBytes(size, 1);
            m_picture.SetSize(size);
            if (size > 0 && ar.Read(m_picture.GetData(), size) != size)
                AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
            // Refused unread: the icon then shows what its source file gives, else nothing.
            if (DeclaresMoreThan(m_picture, LargestStoredTagIcon))
                m_picture.RemoveAll();
        },
        [&] { Clear(); });
}
