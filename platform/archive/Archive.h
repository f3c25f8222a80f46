#pragma once
// CArchive: the binary stream that objects serialise themselves through, in the framework's
// little-endian archive form, with its persistent-object format for CObject pointers
// (class tags with schema and name, back-references to objects already in the stream, the null tag).
//
// Widths are fixed by the operand type: BYTE/char 1, WORD/short/WCHAR 2, int/LONG/DWORD/UINT/float 4,
// LONGLONG/ULONGLONG/double 8. On this platform INT_PTR, size_t and long are 64-bit and so
// go through the 8-byte operators; cast counts and sizes to int or DWORD when the format holds 32 bits.
//
// Reading never trusts the stream: counts and lengths are checked against the bytes left,
// indexes against the objects and classes read so far, class names against the registered
// classes, and nesting depth against a limit; failures throw CArchiveException.
#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/archive/File.h"
#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Geometry.h"
#include "platform/core/Guid.h"
#include "platform/core/Object.h"
#include "platform/core/OleDateTime.h"
#include "platform/core/WinTypes.h"

static_assert(std::endian::native == std::endian::little, "the archive form is little-endian");

class CDocument;
namespace Persist {
class CPtrMapsSession;
}

class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    // The archive reads or writes pFile from its current position; it neither opens nor closes it.
    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    // Writes what is still buffered (unless bNoFlushOnDelete); errors then are dropped.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0 ? TRUE : FALSE; }
    BOOL IsStoring() const { return (m_nMode & load) == 0 ? TRUE : FALSE; }
    BOOL IsBufferEmpty() const { return m_nBufferPos == m_nBufferEnd ? TRUE : FALSE; }
    CFile* GetFile() const { return m_pFile; }

    // The schema that the class tag of the object now being read carried; (UINT)-1 once it
    // has been asked for, and when no object is being read.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    // Reads up to nMax bytes; fewer only at the end of the file.
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    // Storing: hands the buffer to the file. Loading: moves the file back to the first unread byte.
    void Flush();
    void Close();
    // Ends the archive without writing what is buffered.
    void Abort();

    DWORD_PTR ReadCount();
    void WriteCount(DWORD_PTR dwCount);

    // The bytes that can still be read, or ~0 when the file cannot tell.
    ULONGLONG GetBytesLeft() const;
    // Throws endOfFile unless nCount elements of at least nMinElementSize bytes each can still be read.
    void RequireBytes(ULONGLONG nCount, ULONGLONG nMinElementSize) const;

    // Loading: room in the load map for about nCount more objects, as many as the bytes left
    // can hold (each takes at least its two-byte tag), so a large read does not grow it step by step.
    void ReserveObjects(ULONGLONG nCount);

    void WriteObject(const CObject* pOb);
    // The object read (nullptr for the null tag); with pClassRefRequested it must be of that class.
    // Until the outermost object being read is complete the archive owns every object it made for
    // it: when that read fails, they are freed (the shared ones by giving back the archive's
    // reference) and back-references to them fail from then on.
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
    // An object the caller will own alone, so that it deletes it: a back-reference to an object
    // read before (which another holder may delete) is refused as damage.
    CObject* ReadOwnedObject(const CRuntimeClass* pClassRefRequested);
    // An object the caller will hold a reference on: a back-reference to an object whose own
    // read is still going on (one that encloses this read) is refused as damage, since each
    // would then hold the other and neither could ever be freed.
    CObject* ReadHeldObject(const CRuntimeClass* pClassRefRequested);
    // A pointer to an object the stream has already given (or null): an object written in full
    // here would belong to nobody, and is refused as damage before it is made.
    CObject* ReadReference(const CRuntimeClass* pClassRefRequested);
    void WriteClass(const CRuntimeClass* pClassRef);
    // Reads a class tag. With pObTag, an object tag is allowed too: the class is then
    // nullptr and *pObTag holds the object's index.
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
                             DWORD* pObTag = nullptr);
    // Writes or reads a class tag alone, setting the object schema when reading.
    void SerializeClass(const CRuntimeClass* pClassRef);
    // Enters an object in the map without writing it, so later writes refer back to it
    // (storing), or so that back-references in the stream can name it (loading).
    void MapObject(const CObject* pOb);

    CArchive& operator<<(BYTE by) { return Put(by); }
    CArchive& operator<<(char ch) { return Put(ch); }
    CArchive& operator<<(signed char ch) { return Put(ch); }
    CArchive& operator<<(WORD w) { return Put(w); }
    CArchive& operator<<(short n) { return Put(n); }
    CArchive& operator<<(char16_t ch) { return Put(ch); }
    CArchive& operator<<(DWORD dw) { return Put(dw); }
    CArchive& operator<<(int n) { return Put(n); }
    CArchive& operator<<(LONGLONG n) { return Put(n); }
    CArchive& operator<<(ULONGLONG n) { return Put(n); }
    CArchive& operator<<(long long n) { return Put(static_cast<LONGLONG>(n)); }
    CArchive& operator<<(unsigned long long n) { return Put(static_cast<ULONGLONG>(n)); }
    CArchive& operator<<(float f) { return Put(f); }
    CArchive& operator<<(double d) { return Put(d); }

    CArchive& operator>>(BYTE& by) { return Get(by); }
    CArchive& operator>>(char& ch) { return Get(ch); }
    CArchive& operator>>(signed char& ch) { return Get(ch); }
    CArchive& operator>>(WORD& w) { return Get(w); }
    CArchive& operator>>(short& n) { return Get(n); }
    CArchive& operator>>(char16_t& ch) { return Get(ch); }
    CArchive& operator>>(DWORD& dw) { return Get(dw); }
    CArchive& operator>>(int& n) { return Get(n); }
    CArchive& operator>>(LONGLONG& n) { return Get(n); }
    CArchive& operator>>(ULONGLONG& n) { return Get(n); }
    CArchive& operator>>(long long& n) { return GetAs<LONGLONG>(n); }
    CArchive& operator>>(unsigned long long& n) { return GetAs<ULONGLONG>(n); }
    CArchive& operator>>(float& f) { return Get(f); }
    CArchive& operator>>(double& d) { return Get(d); }

    CDocument* m_pDocument = nullptr;
    CString m_strFileName;

    // Makes the objects read while it lives one read: the archive owns every object they make
    // until Complete, and frees them as those of a failed read when the scope ends without it.
    class ReadScope {
    public:
        explicit ReadScope(CArchive& ar);
        ~ReadScope();
        ReadScope(const ReadScope&) = delete;
        ReadScope& operator=(const ReadScope&) = delete;
        void Complete() { m_bComplete = true; }

    private:
        CArchive& m_archive;
        bool m_bComplete = false;
    };

private:
    friend class Persist::CPtrMapsSession;

    // One entry of the load map: a class or an object (index 0 is the null object).
    struct LoadEntry {
        CRuntimeClass* pClass;
        CObject* pObject;
        UINT nSchema; // for classes: the schema their tag carried
        bool bFreed = false; // an object of a failed read
        bool bReading = false; // an object whose Serialize has not returned yet
    };
    // An object made during the outermost read now going on.
    struct MadeObject {
        CObject* pObject;
        CountedObject* pCounted; // the archive's hold, for shared objects
        std::size_t nIndex;      // in the load map
        bool bFinished;
    };

    template <class T>
    CArchive& Put(T value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        RequireStoring();
        if (m_buffer.size() - m_nBufferPos < sizeof(T))
            WriteBuffer();
        std::memcpy(m_buffer.data() + m_nBufferPos, &value, sizeof(T));
        m_nBufferPos += sizeof(T);
        return *this;
    }
    template <class T>
    CArchive& Get(T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        RequireLoading();
        if (m_nBufferEnd - m_nBufferPos < sizeof(T))
            FillBuffer(sizeof(T));
        std::memcpy(&value, m_buffer.data() + m_nBufferPos, sizeof(T));
        m_nBufferPos += sizeof(T);
        return *this;
    }
    template <class Stored, class T>
    CArchive& GetAs(T& value)
    {
        Stored stored;
        Get(stored);
        value = static_cast<T>(stored);
        return *this;
    }

    // Checked on every value read and written, so only the failure is out of line.
    void RequireStoring() const
    {
        if (m_pFile == nullptr || (m_nMode & load) != 0)
            FailMode();
    }
    void RequireLoading() const
    {
        if (m_pFile == nullptr || (m_nMode & load) == 0)
            FailMode();
    }
    [[noreturn]] void FailMode() const;
    [[noreturn]] void Fail(int cause) const;
    void WriteBuffer();
    // Makes at least nBytes readable in the buffer or throws endOfFile.
    void FillBuffer(std::size_t nBytes);
    void ReadExactly(void* lpBuf, std::size_t nCount);
    void WriteTag(DWORD nIndex, bool bClass);
    DWORD NextStoreIndex();
    CRuntimeClass* LoadNewClass(UINT& nSchema);
    enum class Expect { Any, NewObject, Held, Reference };
    CObject* ReadObjectAs(const CRuntimeClass* pClassRefRequested, Expect expect);
    void ReadMadeObject(CObject* pOb, UINT nSchema);
    CountedObject* CountedPartOf(CObject* pOb);
    void EndOutermostRead(bool bFailed);

    CFile* m_pFile;
    UINT m_nMode;
    std::vector<BYTE> m_buffer;
    std::size_t m_nBufferPos = 0;
    std::size_t m_nBufferEnd = 0;
    bool m_bLengthKnown = false;
    ULONGLONG m_nFileBytesLeft = 0; // in the file, past the buffer
    UINT m_nObjectSchema = static_cast<UINT>(-1);
    int m_nDepth = 0;
    int m_nReadScopes = 0;

    // Storing: objects and classes written so far, with their indexes (the first is 1).
    std::unordered_map<const void*, DWORD> m_storeMap;
    DWORD m_nStoreCount = 1;
    // Loading: everything read so far by index; entry 0 is the null object.
    std::vector<LoadEntry> m_loadArray;
    std::vector<MadeObject> m_made;
    struct CountedOffset {
        const std::type_info* pType;
        bool bCounted;
        std::ptrdiff_t nOffset;
    };
    std::vector<CountedOffset> m_countedOffsets;

    Persist::CPtrMapsSession* m_pPtrMapsSession = nullptr;
};

// Strings: a length prefix (with the UTF-16 marker when storing) and the code units.
CArchive& operator<<(CArchive& ar, const CString& string);
CArchive& operator>>(CArchive& ar, CString& string);
inline CArchive& operator<<(CArchive& ar, LPCTSTR lpsz) { return ar << CString(lpsz); }

// Objects through their pointers.
inline CArchive& operator<<(CArchive& ar, const CObject* pOb)
{
    ar.WriteObject(pOb);
    return ar;
}
inline CArchive& operator>>(CArchive& ar, CObject*& pOb)
{
    pOb = ar.ReadObject(nullptr);
    return ar;
}
inline CArchive& operator>>(CArchive& ar, const CObject*& pOb)
{
    pOb = ar.ReadObject(nullptr);
    return ar;
}

// Dates and spans: the 32-bit status, then the 64-bit value.
CArchive& operator<<(CArchive& ar, const COleDateTime& date);
CArchive& operator>>(CArchive& ar, COleDateTime& date);
CArchive& operator<<(CArchive& ar, const COleDateTimeSpan& span);
CArchive& operator>>(CArchive& ar, COleDateTimeSpan& span);

// Points, sizes and rectangles as their LONG fields in order; GUIDs as Data1, Data2, Data3, Data4.
CArchive& operator<<(CArchive& ar, const POINT& point);
CArchive& operator>>(CArchive& ar, POINT& point);
CArchive& operator<<(CArchive& ar, const SIZE& size);
CArchive& operator>>(CArchive& ar, SIZE& size);
CArchive& operator<<(CArchive& ar, const RECT& rect);
CArchive& operator>>(CArchive& ar, RECT& rect);
CArchive& operator<<(CArchive& ar, const GUID& guid);
CArchive& operator>>(CArchive& ar, GUID& guid);

// Each element with its own archive operators; specialise for element types that have none.
template <class TYPE>
void SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount)
{
    for (INT_PTR i = 0; i < nCount; ++i) {
        if (ar.IsStoring())
            ar << pElements[i];
        else
            ar >> pElements[i];
    }
}

namespace CollectionDetail {

// Elements are read a slice at a time, so a count larger than the data never allocates ahead of it.
inline constexpr INT_PTR kLoadSlice = 4096;

} // namespace CollectionDetail

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(GetSize()));
        SerializeElements<TYPE>(ar, GetData(), GetSize());
        return;
    }
    const DWORD_PTR nCount = ar.ReadCount();
    ar.RequireBytes(nCount, 1);
    RemoveAll();
    for (INT_PTR nDone = 0; nDone < static_cast<INT_PTR>(nCount);) {
        const INT_PTR nSlice = std::min<INT_PTR>(CollectionDetail::kLoadSlice, static_cast<INT_PTR>(nCount) - nDone);
        SetSize(nDone + nSlice);
        SerializeElements<TYPE>(ar, GetData() + nDone, nSlice);
        nDone += nSlice;
    }
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(GetCount()));
        for (CNode* pNode = m_pNodeHead; pNode != nullptr; pNode = pNode->pNext)
            SerializeElements<TYPE>(ar, &pNode->data, 1);
        return;
    }
    const DWORD_PTR nCount = ar.ReadCount();
    ar.RequireBytes(nCount, 1);
    for (DWORD_PTR i = 0; i < nCount; ++i) {
        TYPE element{};
        SerializeElements<TYPE>(ar, &element, 1);
        AddTail(element);
    }
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(GetCount()));
        for (CAssoc* pAssoc = m_pHead; pAssoc != nullptr; pAssoc = pAssoc->pNext) {
            SerializeElements<KEY>(ar, const_cast<KEY*>(&pAssoc->pair.key), 1);
            SerializeElements<VALUE>(ar, &pAssoc->pair.value, 1);
        }
        return;
    }
    const DWORD_PTR nCount = ar.ReadCount();
    ar.RequireBytes(nCount, 2);
    for (DWORD_PTR i = 0; i < nCount; ++i) {
        KEY key{};
        VALUE value{};
        SerializeElements<KEY>(ar, &key, 1);
        SerializeElements<VALUE>(ar, &value, 1);
        (*this)[key] = value;
    }
}
