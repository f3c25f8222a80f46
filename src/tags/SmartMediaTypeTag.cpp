/*
 * Selects items by file format code. The chosen file types are kept for display and storage, while
 * matching uses a sorted list of codes gathered from them; SetFileTypes rebuilds both together.
 * The free functions at the end supply groups of type numbers and turn numbers into file type
 * objects.
 */
#include "src/tags/SmartMediaTypeTag.h"

#include "outside/common/SerializeSchema.h"
#include "src/document/Hint.h"
#include "src/items/AlbumItem.h"
#include "src/tags/RecordCount.h"

#include <algorithm>
#include <initializer_list>

IMPLEMENT_SERIAL(SmartMediaTypeTag, SmartTag, VERSIONABLE_SCHEMA | 6)

namespace {

constexpr UINT MediaTypeTagSchema = 6;

void SortCodes(CArray<int>& codes)
{
    std::sort(codes.GetData(), codes.GetData() + codes.GetSize());
}

void AppendIds(CArray<int>& ids, std::initializer_list<int> group)
{
    for (int id : group)
        ids.Add(id);
}

} // namespace

SmartMediaTypeTag::~SmartMediaTypeTag()
{
    Clear();
}

void SmartMediaTypeTag::Clear()
{
    m_types.RemoveAll();
    m_codes.RemoveAll();
}

void SmartMediaTypeTag::SetFileTypes(const CPtrArray& types)
{
    // The new types are held before the old ones go, in case the two lists share a type.
    m_types.Assign(types);
    // The codes are derived data and are rebuilt from nothing. Codes shared by two types may
    // appear twice, which does not disturb the search.
    m_codes.RemoveAll();
    for (void* entry : m_types.Items()) {
        CArray<int> codes;
        static_cast<FileType*>(entry)->GetFormatCodes(codes);
        m_codes.Append(codes);
    }
    SortCodes(m_codes);
}

void SmartMediaTypeTag::Serialize(CArchive& ar)
{
    const UINT schema = OCFF::SerializeSchema(ar, MediaTypeTagSchema);
    SerializeTag(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_types.GetSize());
        for (INT_PTR i = 0; i < m_types.GetSize(); ++i)
            ar.WriteObject(m_types[i]);
        ar << static_cast<int>(m_codes.GetSize());
        for (INT_PTR i = 0; i < m_codes.GetSize(); ++i)
            ar << m_codes[i];
        return;
    }
    // Emptied before reading, so that loaded entries are not added to earlier ones; a failed load
    // also ends with both lists empty.
    Clear();
    LoadOrDrop(
        [&] {
            // Four bytes is the least accepted per entry: a count of 250 needs 1000 bytes left.
            const int typeCount = ReadRecordCount(ar, 4);
            for (int i = 0; i < typeCount; ++i) {
                CObject* object = ar.ReadObject(FileType::GetThisClass());
                auto* type = dynamic_cast<FileType*>(object);
                if (!type) {
                    delete object;
                    AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
                }
                m_types.Add(type);
            }
            const int codeCount = ReadRecordCount(ar, 4);
            for (int i = 0; i < codeCount; ++i) {
                int code = 0;
                ar >> code;
                m_codes.Add(code);
            }
            // Records of these two schemas carry one more integer, read so that the archive stands
            // at the end of the record.
            if (schema == 2 || schema == 3) {
                int ignored = 0;
                ar >> ignored;
            }
        },
        [&] { Clear(); });
    // Older records are read through to keep the archive in step, then discarded. The tag is then
    // empty and accepts any item until types are set.
    if (schema < MediaTypeTagSchema)
        Clear();
    // Matching is a binary search; a stored list out of order would miss codes.
    SortCodes(m_codes);
}

BOOL SmartMediaTypeTag::Matches(AlbumItem* item)
{
    // Emptiness depends on the codes, so chosen types that yield no codes also let everything
    // through.
    if (IsEmpty())
        return TRUE;
    const AlbumItemStatus* status = item ? item->GetStatus() : nullptr;
    if (!status)
        return FALSE;
    const int* first = m_codes.GetData();
    return std::binary_search(first, first + m_codes.GetSize(), status->GetFileInfoCode()) ? TRUE : FALSE;
}

BOOL SmartMediaTypeTag::IsAffectedByHint(int hintId)
{
    return IsHintInList(hintId, {HintItemRefreshStatus, HintItemRevert, HintItemRefreshPath, HintMediaTypeTag});
}

SmartMediaTypeTag* FindSmartMediaTypeTag()
{
    return FindSmartTagOfClass<SmartMediaTypeTag>();
}

// Appends in the order of the ids and does not clear the output first; numbers that yield no type
// leave no gap or null entry.
void CreateFileTypesFromIds(const CArray<int>& ids, CPtrArray& out)
{
    for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
        if (FileType* type = FileType::CreateForTypeNumber(ids[i]))
            out.Add(type);
    }
}

void GetImageTypeIds(CArray<int>& ids)
{
    ids.RemoveAll();
    AppendIds(ids, {5, 0, 16, 1, 17, 2, 3, 4, 15});
}

void GetAudioTypeIds(CArray<int>& ids)
{
    ids.RemoveAll();
    AppendIds(ids, {14, 8, 9, 10});
}

void GetVideoTypeIds(CArray<int>& ids)
{
    ids.RemoveAll();
    AppendIds(ids, {13, 6, 7, 25});
}

// Unlike the group functions above, this keeps what is there: after GetImageTypeIds the list grows
// from 9 ids to 17.
void AddProjectTypeIds(CArray<int>& ids)
{
    AppendIds(ids, {18, 11, 24, 19, 20, 21, 22, 23});
}

void ClearTypeIds(CArray<int>& ids)
{
    ids.RemoveAll();
}
