#pragma once
// Records written to bytes and read back through CArchive, hand-written class tags for records
// of older forms, and what a failed read throws.
#include "platform/archive/Archive.h"
#include "platform/archive/File.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace RecordArchive {

using Bytes = std::vector<BYTE>;

inline Bytes Store(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    const auto length = static_cast<std::size_t>(file.GetLength());
    BYTE* data = file.Detach();
    Bytes bytes(data, data + length);
    std::free(data);
    return bytes;
}

inline void Load(Bytes bytes, const std::function<void(CArchive&)>& read)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    read(ar);
    file.Detach();
}

inline Bytes StoreObject(const CObject* object)
{
    return Store([&](CArchive& ar) { ar.WriteObject(object); });
}

// Reads one object of that class; the caller owns it.
template <class T>
T* LoadObject(const Bytes& bytes)
{
    T* object = nullptr;
    Load(bytes, [&](CArchive& ar) { object = dynamic_cast<T*>(ar.ReadObject(T::GetThisClass())); });
    return object;
}

// Stands in for objects in the store map, so hand-written tags take the indexes real ones would.
class IndexKeys {
public:
    CObject* Next()
    {
        m_keys.push_back(std::make_unique<Key>());
        return m_keys.back().get();
    }

private:
    class Key : public CObject {};
    std::vector<std::unique_ptr<Key>> m_keys;
};

// The tag of a class met for the first time, followed by its first object's record.
inline void WriteNewObject(CArchive& ar, IndexKeys& keys, const char* className, WORD schema)
{
    const auto length = static_cast<WORD>(std::strlen(className));
    ar << WORD(0xFFFF) << schema << length;
    ar.Write(className, length);
    ar.MapObject(keys.Next());
    ar.MapObject(keys.Next());
}

inline void WriteNullObject(CArchive& ar)
{
    ar << WORD(0);
}

// What the operation throws: -1 nothing, the cause of a CArchiveException, 100 + the cause of a
// CFileException, 200 any other exception.
inline int ArchiveFailure(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (CArchiveException* e) {
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    } catch (CFileException* e) {
        const int cause = 100 + e->m_cause;
        e->Delete();
        return cause;
    } catch (CException* e) {
        e->Delete();
        return 200;
    }
    return -1;
}

} // namespace RecordArchive
