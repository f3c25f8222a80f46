/*
 * Moves scalars, strings and whole object graphs between memory and a CFile through one buffer,
 * which holds pending bytes when storing and unread bytes when loading. Classes and objects share
 * one numbering: storing keeps it in m_storeMap, loading rebuilds it in m_loadArray, and both
 * sides must add entries in the same order for the tags to agree. ReadObjectAs makes an object,
 * enters it in the array and lets it serialize itself, which may read further objects. Objects
 * made during a read are also listed in m_made until the outermost read ends; EndOutermostRead
 * then drops the archive's holds or, after a failure, frees what nobody owns.
 */
#include "platform/archive/Archive.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <string>

namespace {

// A tag introduces each object or class: 0 is null, 0xFFFF a new class whose description follows,
// a set high bit a class already numbered, and other values the index of an object. The WORD
// 0x7FFF says that a DWORD tag follows.
constexpr WORD kNullTag = 0x0000;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr DWORD kBigClassTag = 0x80000000;
constexpr WORD kBigObjectTag = 0x7FFF;
// The most classes and objects one archive can number (the class bit must stay free).
constexpr DWORD kMaxMapCount = 0x3FFFFFFE;
// Objects nested inside objects while reading; deeper streams are damaged or hostile.
constexpr int kMaxReadDepth = 1024;
// Doubles as a value larger than any real remainder; RequireBytes and ReserveObjects test for it
// explicitly.
constexpr ULONGLONG kUnknownBytesLeft = ~0ull;
// Class names in a stream longer than this are not ours.
constexpr WORD kMaxClassNameLength = 255;

} // namespace

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf) : m_pFile(pFile), m_nMode(nMode)
{
    (void)lpBuf;
    if (pFile == nullptr)
        AfxThrowInvalidArgException();
    // lpBuf is ignored and the archive owns its buffer. FillBuffer can gather no more bytes than
    // this holds, so even a size of 0 yields 64.
    m_buffer.resize(static_cast<std::size_t>(std::max(nBufSize, 64)));
    m_strFileName = pFile->GetFilePath();
    if (IsLoading()) {
        // Index 0 stands for the null object, so tag 0 resolves like any other and real entries
        // start at 1.
        m_loadArray.push_back({nullptr, nullptr, 0});
        // Files that cannot tell their length still read; only the early count checks are lost.
        try {
            const ULONGLONG nLength = pFile->GetLength();
            const ULONGLONG nPosition = pFile->GetPosition();
            // A position beyond the end leaves the length unknown instead of letting the
            // subtraction wrap.
            if (nLength >= nPosition) {
                m_nFileBytesLeft = nLength - nPosition;
                m_bLengthKnown = true;
            }
        } catch (CException* e) {
            e->Delete();
        }
    }
}

CArchive::~CArchive()
{
    if (m_pFile == nullptr || (m_nMode & bNoFlushOnDelete) != 0)
        return;
    // A destructor must not throw, so a failed last write is swallowed here. Callers who need to
    // know of it call Close themselves.
    try {
        Close();
    } catch (CException* e) {
        e->Delete();
    }
}

void CArchive::Fail(int cause) const
{
    AfxThrowArchiveException(cause, m_strFileName);
}

// Reached when an operation does not fit the archive's direction: reading while storing reports
// writeOnly, the reverse readOnly.
void CArchive::FailMode() const
{
    if (m_pFile == nullptr)
        Fail(CArchiveException::genericException);
    Fail(IsStoring() ? CArchiveException::writeOnly : CArchiveException::readOnly);
}

// Answers once: the value is reset to -1 as it is read, so a Serialize that needs the schema twice
// must keep it.
UINT CArchive::GetObjectSchema()
{
    const UINT nSchema = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1);
    return nSchema;
}

// ---- bytes

void CArchive::WriteBuffer()
{
    if (m_nBufferPos == 0)
        return;
    // The position is reset only after the write succeeds; if Write throws, the bytes remain
    // pending.
    m_pFile->Write(m_buffer.data(), static_cast<UINT>(m_nBufferPos));
    m_nBufferPos = 0;
}

// Makes at least nBytes unread bytes lie together at the buffer's start; nBytes must not exceed
// the buffer's size. With 3 bytes left and 8 wanted, the 3 move to the front and reading goes on
// behind them until 8 or more are there.
void CArchive::FillBuffer(std::size_t nBytes)
{
    const std::size_t nAvailable = m_nBufferEnd - m_nBufferPos;
    // Source and destination can overlap, which memcpy does not allow.
    std::memmove(m_buffer.data(), m_buffer.data() + m_nBufferPos, nAvailable);
    m_nBufferPos = 0;
    m_nBufferEnd = nAvailable;
    while (m_nBufferEnd < nBytes) {
        const UINT nGot = m_pFile->Read(m_buffer.data() + m_nBufferEnd, static_cast<UINT>(m_buffer.size() - m_nBufferEnd));
        if (nGot == 0)
            Fail(CArchiveException::endOfFile);
        m_nBufferEnd += nGot;
        // The minimum keeps the unsigned counter from wrapping when the file yields more than its
        // length promised.
        m_nFileBytesLeft -= std::min<ULONGLONG>(nGot, m_nFileBytesLeft);
    }
}

// Returns less than nMax only when the file gives no more; it does not throw for that, so callers
// must compare the count.
UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    RequireLoading();
    auto* pOut = static_cast<BYTE*>(lpBuf);
    UINT nDone = 0;
    while (nDone < nMax) {
        if (m_nBufferPos == m_nBufferEnd) {
            const UINT nWanted = nMax - nDone;
            // A remainder at least as large as the buffer skips it. The buffer is empty at this
            // point, so the order of bytes holds: with 100 bytes buffered out of 4096, a read of
            // 10000 copies 100 and asks the file directly for 9900.
            const bool bDirect = nWanted >= m_buffer.size();
            m_nBufferPos = m_nBufferEnd = 0;
            const UINT nGot = bDirect ? m_pFile->Read(pOut + nDone, nWanted)
                                      : m_pFile->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
            m_nFileBytesLeft -= std::min<ULONGLONG>(nGot, m_nFileBytesLeft);
            if (nGot == 0)
                break;
            if (bDirect) {
                nDone += nGot;
                continue;
            }
            m_nBufferEnd = nGot;
        }
        const std::size_t nCopy = std::min<std::size_t>(nMax - nDone, m_nBufferEnd - m_nBufferPos);
        std::memcpy(pOut + nDone, m_buffer.data() + m_nBufferPos, nCopy);
        m_nBufferPos += nCopy;
        nDone += static_cast<UINT>(nCopy);
    }
    return nDone;
}

void CArchive::ReadExactly(void* lpBuf, std::size_t nCount)
{
    if (Read(lpBuf, static_cast<UINT>(nCount)) != nCount)
        Fail(CArchiveException::endOfFile);
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    RequireStoring();
    // A write that exactly fills the buffer still stays in it: with 60 of 64 bytes used, 4 more
    // fit, while 5 force a flush.
    if (nMax <= m_buffer.size() - m_nBufferPos) {
        std::memcpy(m_buffer.data() + m_nBufferPos, lpBuf, nMax);
        m_nBufferPos += nMax;
        return;
    }
    // Pending bytes go out first, otherwise a large direct write would overtake them.
    WriteBuffer();
    if (nMax >= m_buffer.size()) {
        m_pFile->Write(lpBuf, nMax);
        return;
    }
    std::memcpy(m_buffer.data(), lpBuf, nMax);
    m_nBufferPos = nMax;
}

// Storing writes out the pending bytes. Loading moves the file back to the first byte not yet
// consumed, so others can continue reading there: with 4096 buffered and 1000 used, it seeks back
// 3096.
void CArchive::Flush()
{
    if (m_pFile == nullptr)
        return;
    if (IsStoring()) {
        WriteBuffer();
        return;
    }
    const std::size_t nUnread = m_nBufferEnd - m_nBufferPos;
    if (nUnread == 0)
        return;
    // Files that only read forward keep the bytes in the buffer instead.
    try {
        m_pFile->Seek(-static_cast<LONGLONG>(nUnread), CFile::current);
    } catch (CException* e) {
        e->Delete();
        return;
    }
    // The bytes given back count as the file's again, which leaves GetBytesLeft unchanged.
    m_nFileBytesLeft += nUnread;
    m_nBufferPos = m_nBufferEnd = 0;
}

// Detaches from the file without closing it. If Flush throws, the archive stays attached and the
// destructor tries again.
void CArchive::Close()
{
    Flush();
    m_pFile = nullptr;
}

// Discards pending or unread bytes without touching the file; afterwards the destructor has
// nothing to do.
void CArchive::Abort()
{
    m_pFile = nullptr;
    m_nBufferPos = m_nBufferEnd = 0;
}

// Each width's highest value announces the next width: 70000 is stored as the WORD 0xFFFF and then
// a DWORD of 70000.
DWORD_PTR CArchive::ReadCount()
{
    WORD wCount;
    *this >> wCount;
    if (wCount != 0xFFFF)
        return wCount;
    DWORD dwCount;
    *this >> dwCount;
    if (dwCount != 0xFFFFFFFF)
        return dwCount;
    ULONGLONG qwCount;
    *this >> qwCount;
    return static_cast<DWORD_PTR>(qwCount);
}

void CArchive::WriteCount(DWORD_PTR dwCount)
{
    // 0xFFFF itself is the escape, so a count of 65535 already takes the DWORD form.
    if (dwCount < 0xFFFF) {
        *this << static_cast<WORD>(dwCount);
        return;
    }
    *this << static_cast<WORD>(0xFFFF);
    if (dwCount < 0xFFFFFFFF) {
        *this << static_cast<DWORD>(dwCount);
        return;
    }
    *this << static_cast<DWORD>(0xFFFFFFFF) << static_cast<ULONGLONG>(dwCount);
}

ULONGLONG CArchive::GetBytesLeft() const
{
    if (!IsLoading() || !m_bLengthKnown)
        return kUnknownBytesLeft;
    // Bytes fetched into the buffer but not consumed still count as left.
    return m_nFileBytesLeft + (m_nBufferEnd - m_nBufferPos);
}

// Lets a count from the stream be checked before memory is reserved for it. With 1000 bytes left
// and elements of at least 4, a count of 250 passes and 251 fails. An unknown length lets any
// count pass.
void CArchive::RequireBytes(ULONGLONG nCount, ULONGLONG nMinElementSize) const
{
    const ULONGLONG nLeft = GetBytesLeft();
    if (nCount == 0 || nMinElementSize == 0 || nLeft == kUnknownBytesLeft)
        return;
    // Dividing avoids the overflow that multiplying a huge count by the size could cause.
    if (nCount > nLeft / nMinElementSize)
        Fail(CArchiveException::endOfFile);
}

// ---- objects and classes

DWORD CArchive::NextStoreIndex()
{
    // Classes and objects draw from this one counter, as both take entries in m_loadArray on
    // loading.
    if (m_nStoreCount >= kMaxMapCount)
        Fail(CArchiveException::badIndex);
    return m_nStoreCount++;
}

void CArchive::WriteTag(DWORD nIndex, bool bClass)
{
    // Class 5 is written as 0x8005. Index 0x7FFF no longer fits, so it becomes the WORD 0x7FFF and
    // a DWORD, 0x00007FFF for an object or 0x80007FFF for a class.
    if (nIndex < kBigObjectTag) {
        *this << static_cast<WORD>(bClass ? (kClassTag | nIndex) : nIndex);
        return;
    }
    *this << kBigObjectTag << (bClass ? (kBigClassTag | nIndex) : nIndex);
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    RequireStoring();
    if (pClassRef == nullptr)
        AfxThrowInvalidArgException();
    // A schema of 0xFFFF marks a class that cannot be serialized.
    if (pClassRef->m_wSchema == 0xFFFF)
        AfxThrowNotSupportedException();
    const auto found = m_storeMap.find(pClassRef);
    // The description goes out once; each later use is only a tag.
    if (found != m_storeMap.end()) {
        WriteTag(found->second, true);
        return;
    }
    const std::size_t nLength = std::strlen(pClassRef->m_lpszClassName);
    if (nLength == 0 || nLength > kMaxClassNameLength)
        AfxThrowInvalidArgException();
    *this << kNewClassTag << static_cast<WORD>(pClassRef->m_wSchema) << static_cast<WORD>(nLength);
    Write(pClassRef->m_lpszClassName, static_cast<UINT>(nLength));
    // Numbered after its description and before the object that follows, just as LoadNewClass
    // does. The first object of a new class thus has the index after its class.
    m_storeMap.emplace(pClassRef, NextStoreIndex());
}

void CArchive::WriteObject(const CObject* pOb)
{
    RequireStoring();
    if (pOb == nullptr) {
        *this << kNullTag;
        return;
    }
    // Objects are recognised by address, so a stored object must stay alive until storing is done;
    // another one at the same address would be written as a reference to it.
    const auto found = m_storeMap.find(pOb);
    if (found != m_storeMap.end()) {
        WriteTag(found->second, false);
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    // Mapped before it writes itself, so a cycle leading back to it becomes a tag instead of
    // endless recursion.
    m_storeMap.emplace(pOb, NextStoreIndex());
    // Serialize is not const, though storing leaves the object as it was.
    const_cast<CObject*>(pOb)->Serialize(*this);
}

CRuntimeClass* CArchive::LoadNewClass(UINT& nSchema)
{
    WORD wSchema;
    WORD nLength;
    *this >> wSchema >> nLength;
    if (nLength == 0 || nLength > kMaxClassNameLength)
        Fail(CArchiveException::badClass);
    char szName[kMaxClassNameLength + 1];
    ReadExactly(szName, nLength);
    szName[nLength] = 0;
    // An embedded zero would make the lookup see a shorter name than the stream declared.
    if (std::strlen(szName) != nLength)
        Fail(CArchiveException::badClass);
    CRuntimeClass* pClassRef = CRuntimeClass::FromName(szName);
    if (pClassRef == nullptr || !pClassRef->IsSerializable())
        Fail(CArchiveException::badClass);
    // Only a versionable class accepts a schema other than its own; its Serialize reads the old form.
    if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != wSchema && (pClassRef->m_wSchema & VERSIONABLE_SCHEMA) == 0)
        Fail(CArchiveException::badSchema);
    if (m_loadArray.size() >= kMaxMapCount)
        Fail(CArchiveException::badIndex);
    // A non-null pClass distinguishes a class entry from an object entry, and tags are checked
    // against that.
    m_loadArray.push_back({pClassRef, nullptr, wSchema});
    nSchema = wSchema;
    return pClassRef;
}

// Reads one tag. For a class, new or known, it returns the class and its schema; for an object
// already numbered, it returns null and puts the index in pObTag.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag)
{
    RequireLoading();
    if (pClassRefRequested != nullptr && pClassRefRequested->m_wSchema == 0xFFFF)
        AfxThrowNotSupportedException();
    WORD wTag;
    *this >> wTag;
    // Both tag widths are brought to the DWORD form, with the class flag in the top bit: 0x8005
    // becomes 0x80000005 and 0x0005 stays 5.
    DWORD obTag;
    if (wTag == kBigObjectTag)
        *this >> obTag;
    else
        obTag = (static_cast<DWORD>(wTag & kClassTag) << 16) | (wTag & ~kClassTag);

    if ((obTag & kBigClassTag) == 0) {
        // Without pObTag the caller can only take a class, so an object's tag is an error.
        if (pObTag == nullptr)
            Fail(CArchiveException::badIndex);
        *pObTag = obTag;
        return nullptr;
    }

    CRuntimeClass* pClassRef;
    UINT nSchema;
    // Tested on the raw WORD, because in widened form the new-class tag looks like a reference to
    // class 0x7FFF.
    if (wTag == kNewClassTag) {
        pClassRef = LoadNewClass(nSchema);
    } else {
        const DWORD nClassIndex = obTag & ~kBigClassTag;
        // Rejects the null slot, indices not yet assigned and entries that belong to objects.
        if (nClassIndex == 0 || nClassIndex >= m_loadArray.size() || m_loadArray[nClassIndex].pClass == nullptr)
            Fail(CArchiveException::badIndex);
        pClassRef = m_loadArray[nClassIndex].pClass;
        nSchema = m_loadArray[nClassIndex].nSchema;
    }
    if (pClassRefRequested != nullptr && !pClassRef->IsDerivedFrom(pClassRefRequested))
        Fail(CArchiveException::badClass);
    // Without pSchema the schema is kept for the next GetObjectSchema call.
    if (pSchema != nullptr)
        *pSchema = nSchema;
    else
        m_nObjectSchema = nSchema;
    return pClassRef;
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    return ReadObjectAs(pClassRefRequested, Expect::Any);
}

// Accepts only null or an object first met here, so two owners cannot receive the same pointer.
CObject* CArchive::ReadOwnedObject(const CRuntimeClass* pClassRefRequested)
{
    return ReadObjectAs(pClassRefRequested, Expect::NewObject);
}

// Accepts null, a new object or a known one whose own reading has finished; an object still being
// read is refused.
CObject* CArchive::ReadHeldObject(const CRuntimeClass* pClassRefRequested)
{
    return ReadObjectAs(pClassRefRequested, Expect::Held);
}

// Accepts null or an object already in the array, even one still being read, and never creates
// one.
CObject* CArchive::ReadReference(const CRuntimeClass* pClassRefRequested)
{
    return ReadObjectAs(pClassRefRequested, Expect::Reference);
}

CObject* CArchive::ReadObjectAs(const CRuntimeClass* pClassRefRequested, Expect expect)
{
    RequireLoading();
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);

    if (pClassRef == nullptr) {
        // Refuses indices beyond the array, entries of classes and objects freed after a failed
        // read, then applies the caller's expectation. Tag 0 passes and yields null.
        if (obTag >= m_loadArray.size() || (obTag != 0 && m_loadArray[obTag].pClass != nullptr)
            || m_loadArray[obTag].bFreed || (expect == Expect::NewObject && obTag != 0)
            || (expect == Expect::Held && m_loadArray[obTag].bReading))
            Fail(CArchiveException::badIndex);
        CObject* pOb = m_loadArray[obTag].pObject;
        if (pOb != nullptr && pClassRefRequested != nullptr && !pOb->IsKindOf(pClassRefRequested))
            Fail(CArchiveException::badClass);
        return pOb;
    }

    // Beyond the depth limit the read fails with an exception instead of exhausting the stack.
    if (expect == Expect::Reference || m_nDepth >= kMaxReadDepth || m_loadArray.size() >= kMaxMapCount)
        Fail(CArchiveException::badIndex);
    CObject* pOb = pClassRef->CreateObject();
    if (pOb == nullptr)
        AfxThrowMemoryException();
    // Only the outermost read settles holds and cleans up; inner reads and reads within a
    // ReadScope leave that to the enclosing one.
    const bool bOutermost = m_nDepth == 0 && m_nReadScopes == 0;
    CountedObject* pCounted = CountedPartOf(pOb);
    // The archive's own hold keeps the object alive while later tags may still refer to it, even
    // if a reader lets it go meanwhile.
    if (pCounted != nullptr)
        pCounted->AddRef();
    // Mapped before it reads itself, so references to it from inside come back to it.
    const std::size_t nIndex = m_loadArray.size();
    m_loadArray.push_back({nullptr, pOb, 0, false, true});
    m_made.push_back({pOb, pCounted, nIndex, false});
    // Nested reads can grow both vectors and move their entries, so these are found again by
    // index, not by reference.
    const std::size_t nMade = m_made.size() - 1;
    try {
        ReadMadeObject(pOb, nSchema);
    } catch (...) {
        // An inner read just passes the exception on; its objects stay in m_made for the outermost
        // one to clean up.
        if (bOutermost)
            EndOutermostRead(true);
        throw;
    }
    m_loadArray[nIndex].bReading = false;
    m_made[nMade].bFinished = true;
    if (bOutermost)
        EndOutermostRead(false);
    return pOb;
}

CountedObject* CArchive::CountedPartOf(CObject* pOb)
{
    // A cross cast compares class names and costs more than reading a small object; for one
    // most-derived class the counted part always lies at the same offset.
    const std::type_info* pType = &typeid(*pOb);
    // Compares type_info addresses only. The same type seen at a second address merely misses and
    // gets an entry of its own.
    for (const CountedOffset& known : m_countedOffsets) {
        if (known.pType == pType)
            return known.bCounted ? reinterpret_cast<CountedObject*>(reinterpret_cast<char*>(pOb) + known.nOffset)
                                  : nullptr;
    }
    // The first object of a type pays for the cast. A type without a counted part is remembered
    // too, so it is not cast again.
    CountedObject* pCounted = dynamic_cast<CountedObject*>(pOb);
    m_countedOffsets.push_back(
        {pType, pCounted != nullptr,
         pCounted != nullptr ? reinterpret_cast<char*>(pCounted) - reinterpret_cast<char*>(pOb) : 0});
    return pCounted;
}

void CArchive::ReadMadeObject(CObject* pOb, UINT nSchema)
{
    // Nested objects set their own schema, so the outer one's is put back afterwards, also on an
    // exception, and its GetObjectSchema still answers correctly.
    const UINT nSavedSchema = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    ++m_nDepth;
    try {
        pOb->Serialize(*this);
    } catch (...) {
        --m_nDepth;
        m_nObjectSchema = nSavedSchema;
        throw;
    }
    --m_nDepth;
    m_nObjectSchema = nSavedSchema;
}

// Joins several reads into one: while a scope is open no single read settles, and objects from all
// of them are kept or freed together.
CArchive::ReadScope::ReadScope(CArchive& ar) : m_archive(ar)
{
    ++m_archive.m_nReadScopes;
}

CArchive::ReadScope::~ReadScope()
{
    // The last scope to close settles, unless it lies inside an object being read, where the
    // outermost object does so. Leaving without m_bComplete set, as on an exception, counts as
    // failure.
    if (--m_archive.m_nReadScopes == 0 && m_archive.m_nDepth == 0)
        m_archive.EndOutermostRead(!m_bComplete);
}

void CArchive::ReserveObjects(ULONGLONG nCount)
{
    const ULONGLONG nLeft = GetBytesLeft();
    // Each object takes at least a two-byte tag, so the bytes left limit how many can follow. An
    // unknown length reserves nothing.
    const ULONGLONG nFit = nLeft == kUnknownBytesLeft ? 0 : nLeft / 2;
    // Those objects bring a few more with them (what they refer to, the lists read after
    // them): room for those too, or the map would double for its last entries.
    const ULONGLONG nWanted = nCount + nCount / 16 + 1024;
    // For 16000 objects the wish is 18024 entries; with 20000 bytes left only 10000 are reserved,
    // so a false count cannot claim much memory.
    const ULONGLONG nRoom = std::min<ULONGLONG>({nWanted, nFit, kMaxMapCount - m_loadArray.size()});
    m_loadArray.reserve(m_loadArray.size() + static_cast<std::size_t>(nRoom));
    // Objects that refer to one another are all read within one outermost read.
    m_made.reserve(m_made.size() + static_cast<std::size_t>(nRoom));
}

void CArchive::EndOutermostRead(bool bFailed)
{
    std::vector<MadeObject> made;
    // Taken out first, so m_made is already empty for anything the releases below set off.
    made.swap(m_made);
    if (!bFailed) {
        // The readers hold what they kept; what they let go of goes with the archive's hold.
        for (const MadeObject& object : made) {
            if (object.pCounted != nullptr)
                object.pCounted->ReleaseHold();
        }
        // The next outermost read reuses the room rather than growing it again.
        made.clear();
        // If a release led to new entries in the meantime, those are kept and the old room is let
        // go.
        if (m_made.empty())
            m_made.swap(made);
        return;
    }
    // Finished objects are marked as well, since their owners may free them during the unwinding.
    // A later tag for one then fails in ReadObjectAs instead of returning a stale pointer.
    for (const MadeObject& object : made) {
        m_loadArray[object.nIndex].pObject = nullptr;
        m_loadArray[object.nIndex].bFreed = true;
    }
    // An unfinished object was handed to nobody; the innermost goes first, while what it may
    // point to still exists. A finished one belongs to whoever took it.
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        if (it->pCounted == nullptr && !it->bFinished)
            delete it->pObject;
    }
    // The outer ones first: each frees what it holds, and the archive's hold keeps the rest alive
    // until its own turn.
    for (const MadeObject& object : made) {
        if (object.pCounted != nullptr)
            object.pCounted->Release();
    }
}

// When loading, an object's tag in this place is an error, and the schema waits for
// GetObjectSchema.
void CArchive::SerializeClass(const CRuntimeClass* pClassRef)
{
    if (IsStoring())
        WriteClass(pClassRef);
    else
        ReadClass(pClassRef);
}

// Gives a number to an object that the stream refers to but does not contain, such as one that is
// serialized directly. Storing and loading must both call it at the same point, for an object that
// is neither null nor already mapped, or later indices disagree.
void CArchive::MapObject(const CObject* pOb)
{
    if (IsStoring()) {
        if (pOb != nullptr && m_storeMap.find(pOb) == m_storeMap.end())
            m_storeMap.emplace(pOb, NextStoreIndex());
        return;
    }
    if (m_loadArray.size() >= kMaxMapCount)
        Fail(CArchiveException::badIndex);
    // Not entered in m_made, so a failed read leaves this object to its owner.
    m_loadArray.push_back({nullptr, const_cast<CObject*>(pOb), 0});
}

// ---- strings

namespace {

// The length prefix: a BYTE, or 0xFF and a WORD, or 0xFFFF and a DWORD, or 0xFFFFFFFF and a
// QWORD; the WORD 0xFFFE after a first 0xFF marks UTF-16 units and a second prefix follows.
ULONGLONG ReadStringLength(CArchive& ar, int& nCharSize)
{
    // The length counts units, not bytes. A Latin-1 string of 3 starts with the byte 3; a UTF-16
    // string of 300 starts with 0xFF, 0xFFFE, 0xFF and the WORD 300.
    nCharSize = 1;
    BYTE bLength;
    ar >> bLength;
    if (bLength < 0xFF)
        return bLength;
    WORD wLength;
    ar >> wLength;
    if (wLength == 0xFFFE) {
        nCharSize = 2;
        ar >> bLength;
        if (bLength < 0xFF)
            return bLength;
        ar >> wLength;
    }
    if (wLength < 0xFFFF)
        return wLength;
    DWORD dwLength;
    ar >> dwLength;
    if (dwLength < 0xFFFFFFFF)
        return dwLength;
    ULONGLONG qwLength;
    ar >> qwLength;
    return qwLength;
}

void ReadAll(CArchive& ar, void* data, std::size_t count)
{
    if (ar.Read(data, static_cast<UINT>(count)) != count)
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
}

// Units are read a slice at a time, so a length larger than the data never allocates ahead of it.
constexpr ULONGLONG kStringSlice = 32768;

} // namespace

// Always writes UTF-16 units behind the marker, so an empty string takes four bytes.
CArchive& operator<<(CArchive& ar, const CString& string)
{
    const auto nLength = static_cast<ULONGLONG>(string.GetLength());
    ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFE);
    // The WORD form ends below 0xFFFE because that value is the UTF-16 marker; a length of 65534
    // therefore goes out as a DWORD.
    if (nLength < 0xFF) {
        ar << static_cast<BYTE>(nLength);
    } else if (nLength < 0xFFFE) {
        ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(nLength);
    } else {
        ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(nLength);
    }
    ar.Write(string.GetString(), static_cast<UINT>(nLength * sizeof(char16_t)));
    return ar;
}

CArchive& operator>>(CArchive& ar, CString& string)
{
    // The units go straight into the string's own room, so a string read over and over (a
    // loader's scratch) allocates nothing once it is long enough. A failed read leaves it empty.
    string.Empty();
    int nCharSize = 1;
    const ULONGLONG nLength = ReadStringLength(ar, nCharSize);
    ar.RequireBytes(nLength, static_cast<ULONGLONG>(nCharSize));
    // The string's buffer length is an int, so a longer string is refused even if the file could
    // hold it.
    if (nLength > static_cast<ULONGLONG>(INT_MAX))
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    try {
        for (ULONGLONG nDone = 0; nDone < nLength;) {
            const ULONGLONG nUnits = std::min(kStringSlice, nLength - nDone);
            // Growing the string can move its memory, so the pointer is fetched again for each
            // slice. A string of 70000 units grows by 32768, 32768 and then 4464.
            LPTSTR pOut = string.GetBufferSetLength(static_cast<int>(nDone + nUnits)) + nDone;
            if (nCharSize == 2) {
                // Little-endian units, as this platform keeps them.
                ReadAll(ar, pOut, static_cast<std::size_t>(nUnits) * 2);
            } else {
                // Narrow strings are Latin-1: each byte is the code point.
                BYTE narrow[512];
                for (ULONGLONG nAt = 0; nAt < nUnits;) {
                    const auto nPart = static_cast<std::size_t>(std::min<ULONGLONG>(sizeof(narrow), nUnits - nAt));
                    ReadAll(ar, narrow, nPart);
                    for (std::size_t i = 0; i < nPart; ++i)
                        pOut[nAt + i] = static_cast<char16_t>(narrow[i]);
                    nAt += nPart;
                }
            }
            nDone += nUnits;
        }
    } catch (...) {
        string.Empty();
        throw;
    }
    return ar;
}

// ---- dates, geometry, GUIDs

CArchive& operator<<(CArchive& ar, const COleDateTime& date)
{
    return ar << static_cast<int>(date.m_status) << date.m_dt;
}

CArchive& operator>>(CArchive& ar, COleDateTime& date)
{
    int nStatus;
    ar >> nStatus >> date.m_dt;
    // A status outside the enumeration's range loads as invalid, so code that tests the status
    // meets only known values.
    const bool bKnown = nStatus >= COleDateTime::error && nStatus <= COleDateTime::null;
    date.m_status = bKnown ? static_cast<COleDateTime::DateTimeStatus>(nStatus) : COleDateTime::invalid;
    return ar;
}

CArchive& operator<<(CArchive& ar, const COleDateTimeSpan& span)
{
    return ar << static_cast<int>(span.m_status) << span.m_span;
}

CArchive& operator>>(CArchive& ar, COleDateTimeSpan& span)
{
    int nStatus;
    ar >> nStatus >> span.m_span;
    const bool bKnown = nStatus >= COleDateTimeSpan::valid && nStatus <= COleDateTimeSpan::null;
    span.m_status = bKnown ? static_cast<COleDateTimeSpan::DateTimeSpanStatus>(nStatus) : COleDateTimeSpan::invalid;
    return ar;
}

CArchive& operator<<(CArchive& ar, const POINT& point)
{
    // The order of the members is the stored format, and the matching reader must follow it; the
    // same holds for SIZE and RECT.
    return ar << point.x << point.y;
}

CArchive& operator>>(CArchive& ar, POINT& point)
{
    return ar >> point.x >> point.y;
}

CArchive& operator<<(CArchive& ar, const SIZE& size)
{
    return ar << size.cx << size.cy;
}

CArchive& operator>>(CArchive& ar, SIZE& size)
{
    return ar >> size.cx >> size.cy;
}

CArchive& operator<<(CArchive& ar, const RECT& rect)
{
    return ar << rect.left << rect.top << rect.right << rect.bottom;
}

CArchive& operator>>(CArchive& ar, RECT& rect)
{
    return ar >> rect.left >> rect.top >> rect.right >> rect.bottom;
}

CArchive& operator<<(CArchive& ar, const GUID& guid)
{
    // Written member by member rather than as one block; the eight bytes of Data4 follow as they
    // are.
    ar << guid.Data1 << guid.Data2 << guid.Data3;
    ar.Write(guid.Data4, sizeof guid.Data4);
    return ar;
}

CArchive& operator>>(CArchive& ar, GUID& guid)
{
    ar >> guid.Data1 >> guid.Data2 >> guid.Data3;
    // Read reports a short count without throwing, so the end of the file is checked here.
    if (ar.Read(guid.Data4, sizeof guid.Data4) != sizeof guid.Data4)
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    return ar;
}
