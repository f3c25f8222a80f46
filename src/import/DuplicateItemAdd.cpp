/*
 * Both copying and assignment go through Set, so the item, path, checksum and flag are replaced
 * together and the copy holds its own reference on the item.
 */
#include "src/import/DuplicateItemAdd.h"

#include "src/items/AlbumItem.h"

DuplicateItemAdd::DuplicateItemAdd(const DuplicateItemAdd& other)
{
    *this = other;
}

DuplicateItemAdd& DuplicateItemAdd::operator=(const DuplicateItemAdd& other)
{
    if (this != &other)
        Set(other.m_item, other.m_path, other.m_crc, other.m_byPath);
    return *this;
}

DuplicateItemAdd::~DuplicateItemAdd() = default;

void DuplicateItemAdd::Set(AlbumItem* item, const CString& path, DWORD crc, BOOL byPath)
{
    m_item = item;
    m_path = path;
    m_crc = crc;
    m_byPath = byPath;
}
