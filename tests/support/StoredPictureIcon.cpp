/*
 * Builds a PNG chunk by chunk with zlib and plants it in albums through a tag icon that writes
 * those bytes out untouched. BlankOneBitPng makes the picture, StoredPictureIcon keeps its own
 * copy and emits it in Serialize, and AddTagsWithIconPictures hangs one such icon on each new tag.
 * SaveAlbumWithTagIconPictures resets the document first, then adds the tags and saves.
 */
#include "tests/support/StoredPictureIcon.h"

#include "outside/common/SerializeSchema.h"
#include "src/document/LumivaultDoc.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/AlbumItemTagIconCache.h"

#include <zlib.h>

#include <cstring>
#include <string>

namespace TestSupport {

namespace {

// PNG stores its integers with the highest byte first, so 258 goes out as 00 00 01 02. Only the
// low 32 bits of value are written.
void PutBig32(std::vector<BYTE>& out, uLong value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<BYTE>(value >> shift));
}

void PutChunk(std::vector<BYTE>& out, const char* type, const std::vector<BYTE>& data)
{
    // The length counts the data alone, while the checksum covers type and data: a 13-byte header
    // has length 13 and a CRC over 17 bytes.
    PutBig32(out, static_cast<uLong>(data.size()));
    // An index, not a pointer, because the inserts below may reallocate the vector.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBig32(out, crc32(0, out.data() + start, static_cast<uInt>(out.size() - start)));
}

} // namespace

// A row takes a filter byte plus the pixels rounded up to whole bytes: a width of 10 gives 1 + 17
// / 8 = 3 bytes.
std::vector<BYTE> BlankOneBitPng(int width, int height)
{
    std::vector<BYTE> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<BYTE> header;
    PutBig32(header, static_cast<uLong>(width));
    PutBig32(header, static_cast<uLong>(height));
    header.insert(header.end(), {1, 0, 0, 0, 0}); // one bit, grey, deflate, no filter, no interlace
    PutChunk(png, "IHDR", header);

    // Each row is its filter byte and width / 8 bytes of black, deflated one row at a time.
    const std::vector<BYTE> row(1 + (static_cast<std::size_t>(width) + 7) / 8, 0);
    // deflateInit reads the allocator fields, and null there selects zlib's own allocator, hence
    // the zeroed struct.
    z_stream zip{};
    deflateInit(&zip, 9);
    std::vector<BYTE> packed;
    BYTE buffer[1 << 14];
    // One pass more than there are rows: the pass with y == height feeds no input and ends the
    // stream with Z_FINISH.
    for (int y = 0; y <= height; ++y) {
        const bool last = y == height;
        zip.next_in = const_cast<Bytef*>(row.data());
        zip.avail_in = last ? 0 : static_cast<uInt>(row.size());
        // A completely filled buffer may mean that deflate holds more output, so it is called
        // again until it leaves room.
        do {
            zip.next_out = buffer;
            zip.avail_out = sizeof buffer;
            deflate(&zip, last ? Z_FINISH : Z_NO_FLUSH);
            packed.insert(packed.end(), buffer, buffer + (sizeof buffer - zip.avail_out));
        } while (zip.avail_out == 0);
    }
    deflateEnd(&zip);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", {});
    return png;
}

StoredPictureIcon::StoredPictureIcon(const std::vector<BYTE>& picture, const CString& sourcePath)
    : m_stored(picture)
{
    // The base class is given an empty picture; the real bytes live only in m_stored.
    InitFromPicture(CByteArray(), sourcePath, O2DLtGeneral(), CRect(0, 0, 0, 0));
}

void StoredPictureIcon::Serialize(CArchive& ar)
{
    // Only storing differs; loading is left to the base class.
    if (!ar.IsStoring()) {
        AlbumItemTagIcon::Serialize(ar);
        return;
    }
    // The icon record as the icon writes it, with the picture as given.
    OCFF::SerializeSchema(ar, 2);
    ar << GetSourcePath() << DWORD(IsInFolder()) << GetFileName() << GetGuid() << static_cast<const RECT&>(GetCrop());
    O2DLtGeneral transform = GetTransform();
    SerializeTransform(ar, transform);
    // The byte count goes ahead of the bytes themselves.
    ar << DWORD(1) << DWORD(m_stored.size());
    ar.Write(m_stored.data(), static_cast<UINT>(m_stored.size()));
}

void AddTagsWithIconPictures(LumivaultDoc& doc, const CString& prefix, int tags, const std::vector<BYTE>& picture)
{
    for (int i = 1; i <= tags; ++i) {
        const CString name = prefix + CString::FromUtf8(std::to_string(i));
        auto* tag = new AlbumItemTag;
        // This reference keeps the tag alive through the calls below and is given back at the end
        // of the pass.
        tag->AddRef();
        tag->Init(nullptr, name, nullptr);
        // Every icon gets a source path of its own: tag 2 with prefix "Icon " has "/no/such/Icon
        // 2.png".
        Kernel::CPtr<AlbumItemTagIcon> icon(new StoredPictureIcon(picture, u"/no/such/" + name + u".png"));
        tag->SetIcon(icon);
        doc.GetTagIconCache()->AddIcon(icon);
        doc.AddTopLevelTag(tag);
        tag->Release();
    }
}

BOOL SaveAlbumWithTagIconPictures(LumivaultDoc& doc, const CString& path, int tags, const std::vector<BYTE>& picture)
{
    if (!doc.OnNewDocument())
        return FALSE;
    AddTagsWithIconPictures(doc, u"Icon ", tags, picture);
    return doc.DoSave(path, TRUE);
}

} // namespace TestSupport
