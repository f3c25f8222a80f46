/*
 * Passes photo paths, transforms and a GUID between programs in two forms: a fixed-size memory
 * block and archive files. MakeBlock and ReadBlock share one layout of path, kind and sender, and
 * the file writers and readers must keep to the same order of fields, since nothing in the data
 * names them. Every archive goes through WithArchive, which turns a failed open or a thrown
 * CException into FALSE.
 */
#include "src/actions/QPXExchange.h"

#include "platform/archive/Archive.h"

#include <cstring>

namespace QPXExchange {

namespace {

// A photo list longer than this is no request of ours.
constexpr DWORD_PTR MaxPhotos = 100000;

template <typename Body>
BOOL WithArchive(const CString& file, UINT fileMode, UINT archiveMode, Body body)
{
    CFile stream;
    if (!stream.Open(file, fileMode | CFile::typeBinary))
        return FALSE;
    try {
        CArchive archive(&stream, archiveMode, 4096);
        const BOOL done = body(archive);
        // The archive closes first because closing flushes its buffer into the stream; done inside
        // the try, a failed flush is still reported as FALSE.
        archive.Close();
        stream.Close();
        return done;
    } catch (CException* error) {
        error->Delete();
        // Abort closes the file without throwing, unlike Close.
        stream.Abort();
        return FALSE;
    }
}

void PutGuid(CArchive& archive, const GUID& id)
{
    archive.Write(&id, sizeof id);
}

BOOL GetGuid(CArchive& archive, GUID& id)
{
    // A file that ends early gives a short read and so FALSE.
    return archive.Read(&id, sizeof id) == sizeof id ? TRUE : FALSE;
}

} // namespace

CString EndpointName(DWORD sender)
{
    CString name;
    // Sender 1234 gives qpx-1234.
    name.Format(u"qpx-%lu", static_cast<unsigned long>(sender));
    return name;
}

std::vector<BYTE> MakeBlock(const CString& path, const GUID& kind, DWORD sender)
{
    // The added 1 keeps room for the terminator, which the zero-filled block supplies. A path that
    // does not fit gives an empty vector, not a shortened path.
    if ((path.GetLength() + 1) * sizeof(char16_t) > PathFieldSize)
        return {};
    std::vector<BYTE> block(BlockSize, 0);
    std::memcpy(block.data(), path.GetString(), path.GetLength() * sizeof(char16_t));
    std::memcpy(block.data() + KindOffset, &kind, sizeof kind);
    std::memcpy(block.data() + SenderOffset, &sender, sizeof sender);
    return block;
}

BOOL ReadBlock(const void* data, DWORD size, Block& block)
{
    if (!data || size < BlockSize)
        return FALSE;
    const BYTE* bytes = static_cast<const BYTE*>(data);
    std::u16string path;
    for (DWORD offset = 0;; offset += 2) {
        // A path with no terminator inside its field is refused, and block is left unchanged.
        if (offset + 2 > PathFieldSize)
            return FALSE;
        char16_t c;
        // Copied bytewise because the data need not be aligned for char16_t.
        std::memcpy(&c, bytes + offset, sizeof c);
        if (c == 0)
            break;
        path += c;
    }
    block.path = CString(path.c_str());
    std::memcpy(&block.kind, bytes + KindOffset, sizeof block.kind);
    std::memcpy(&block.sender, bytes + SenderOffset, sizeof block.sender);
    return TRUE;
}

Coefficients CoefficientsOf(const O2DLtBase& transform)
{
    // The order runs column by column; both ends must agree on it.
    return {transform.GetM11(), transform.GetM21(), transform.GetM12(),
            transform.GetM22(), transform.GetM13(), transform.GetM23()};
}

BOOL WritePhotoList(const CString& file, const CStringArray& paths, const std::vector<Coefficients>& transforms,
                    const GUID& id)
{
    // With lists of unequal length, entries without a partner are left out.
    const size_t count = std::min(size_t(paths.GetSize()), transforms.size());
    return WithArchive(file, CFile::modeCreate | CFile::modeWrite, CArchive::store, [&](CArchive& archive) {
        archive.WriteCount(count);
        for (size_t i = 0; i < count; ++i) {
            archive << paths[INT_PTR(i)];
            for (double coefficient : transforms[i])
                archive << coefficient;
        }
        PutGuid(archive, id);
        return TRUE;
    });
}

BOOL ReadPhotoList(const CString& file, CStringArray& paths, std::vector<Coefficients>& transforms, GUID& id)
{
    paths.RemoveAll();
    transforms.clear();
    return WithArchive(file, CFile::modeRead, CArchive::load, [&](CArchive& archive) {
        const DWORD_PTR count = archive.ReadCount();
        // The count comes from the file, so it is checked before it drives the loop.
        if (count > MaxPhotos)
            return FALSE;
        for (DWORD_PTR i = 0; i < count; ++i) {
            CString path;
            Coefficients coefficients{};
            archive >> path;
            for (double& coefficient : coefficients)
                archive >> coefficient;
            // A failure further on leaves the entries read so far in the lists; they count only
            // when the result is TRUE.
            paths.Add(path);
            transforms.push_back(coefficients);
        }
        return GetGuid(archive, id);
    });
}

BOOL WriteSingleFile(const CString& file, const CString& path, const GUID& id)
{
    return WithArchive(file, CFile::modeCreate | CFile::modeWrite, CArchive::store, [&](CArchive& archive) {
        archive << path;
        PutGuid(archive, id);
        return TRUE;
    });
}

BOOL ReadSingleFile(const CString& file, CString& path, GUID& id)
{
    path.Empty();
    return WithArchive(file, CFile::modeRead, CArchive::load, [&](CArchive& archive) {
        archive >> path;
        return GetGuid(archive, id);
    });
}

} // namespace QPXExchange
