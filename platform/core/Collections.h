/*
 * Provides array, linked list and hash map templates with MFC's interface, along with ready-made
 * and typed-pointer variants of them. The array wraps a std::vector and checks its indexes; the
 * list and the map allocate each element as its own node, whose address serves as the POSITION.
 * The map keeps two structures in step: a hash index for finding keys and a chain of nodes for
 * visiting pairs. The typed variants store plain pointers in their base class and convert on the
 * way in and out. Containers of pointers hold only the pointers and do not delete the objects.
 */
#pragma once
// The program's arrays, lists and maps with their MFC members, over the standard library.
// A bad index or position throws CInvalidArgException instead of touching memory.
// Serialize of each collection is defined in platform/archive/Archive.h, which callers
// that serialise include anyway.
#include <cstring>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/CString.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Object.h"
#include "platform/core/WinTypes.h"

// Declared only, because Serialize takes it by reference here and needs no definition until it is
// implemented.
class CArchive;

// An opaque place in a list or map; nullptr is "no place".
struct LumivaultPosition;
using POSITION = LumivaultPosition*;
// A second value, besides nullptr, that is never a real place; Node and GetNextAssoc reject both.
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(static_cast<INT_PTR>(-1)))

namespace CollectionDetail {

// An ordinary run-time test rather than an assertion, so it stays active in every build.
inline void Require(bool condition)
{
    if (!condition)
        AfxThrowInvalidArgException();
}

// Hashes any key the standard library can hash, else the bytes of a plain-data key.
struct KeyHash {
    // The hash must agree with the key's operator==, which the index uses by default: keys that
    // compare equal have to hash equally.
    template <class KEY>
    std::size_t operator()(const KEY& key) const
    {
        // Decided at compile time for each key type. CString takes this branch through its
        // std::hash specialisation.
        if constexpr (requires { std::hash<KEY>()(key); }) {
            return std::hash<KEY>()(key);
        } else {
            // Stops the build for types such as those owning memory, where hashing the bytes would
            // hash addresses and not content.
            static_assert(std::is_trivially_copyable_v<KEY>, "map key needs std::hash");
            // All bytes of the object enter the hash, padding included, so a key type that comes
            // here must have identical bytes whenever two keys are equal.
            unsigned char bytes[sizeof(KEY)];
            std::memcpy(bytes, &key, sizeof(KEY));
            return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(bytes), sizeof(KEY)));
        }
    }
};

} // namespace CollectionDetail

// A growable array.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
    // std::vector<bool> packs its elements into bits and can give out neither a TYPE& nor a TYPE*,
    // which the members below return.
    static_assert(!std::is_same_v<TYPE, bool>, "use BOOL elements");

public:
    using BASE_TYPE = TYPE;
    using BASE_ARG_TYPE = ARG_TYPE;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_data.empty() ? TRUE : FALSE; }
    // -1 for an empty array, which works because sizes are signed; a loop up to and including this
    // index then does not run.
    INT_PTR GetUpperBound() const { return GetSize() - 1; }

    // nGrowBy is accepted for compatibility; growth is the vector's.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1)
    {
        (void)nGrowBy;
        // A negative size would otherwise become an enormous std::size_t. Elements added by
        // growing are value-initialised, so numbers and pointers start at zero; shrinking destroys
        // those at the end.
        CollectionDetail::Require(nNewSize >= 0);
        m_data.resize(static_cast<std::size_t>(nNewSize));
    }
    // A request that the library may decline; RemoveAll, by contrast, destroys the elements and
    // keeps the memory for reuse.
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    const TYPE& GetAt(INT_PTR nIndex) const { return m_data[Checked(nIndex)]; }
    // The reference points into the vector's storage, so it ends with any call that makes the
    // array grow or that moves elements.
    TYPE& GetAt(INT_PTR nIndex) { return m_data[Checked(nIndex)]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_data[Checked(nIndex)] = newElement; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return m_data[Checked(nIndex)]; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_data[Checked(nIndex)]; }
    const TYPE& operator[](INT_PTR nIndex) const { return m_data[Checked(nIndex)]; }
    TYPE& operator[](INT_PTR nIndex) { return m_data[Checked(nIndex)]; }
    const TYPE* GetData() const { return m_data.data(); }
    // Gives the raw elements without any index check. The pointer must be fetched again after a
    // call that may reallocate.
    TYPE* GetData() { return m_data.data(); }

    // With two elements, SetAtGrow(5, x) resizes to 6, leaves indexes 2 to 4 at their default
    // value and stores x at 5. An index inside the array just overwrites.
    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
    {
        CollectionDetail::Require(nIndex >= 0);
        TYPE copy(newElement); // newElement may live in this array
        if (nIndex >= GetSize())
            SetSize(nIndex + 1);
        m_data[static_cast<std::size_t>(nIndex)] = std::move(copy);
    }
    INT_PTR Add(ARG_TYPE newElement)
    {
        // The copy is finished before push_back may move the storage, so an element of this same
        // array can be added. The return value is the new element's index.
        m_data.push_back(TYPE(newElement));
        return GetSize() - 1;
    }
    // Returns the index of the first appended element.
    INT_PTR Append(const CArray& src)
    {
        const INT_PTR oldSize = GetSize();
        // A vector may not insert a range of its own elements, because the insertion invalidates
        // the iterators it reads from. Appending an array to itself therefore goes through a copy
        // and doubles it.
        if (&src == this) {
            const std::vector<TYPE> copy(src.m_data);
            m_data.insert(m_data.end(), copy.begin(), copy.end());
        } else {
            m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
        }
        return oldSize;
    }
    void Copy(const CArray& src)
    {
        if (&src != this)
            m_data = src.m_data;
    }
    // An index past the end grows the array first, as the framework's array did.
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1)
    {
        // A count of zero is allowed and inserts nothing, though an index past the end still grows
        // the array.
        CollectionDetail::Require(nIndex >= 0 && nCount >= 0);
        TYPE copy(newElement);
        // With two elements, inserting one at index 4 first resizes to 4, so 2 and 3 get default
        // values, and then adds the new one for a size of 5.
        if (nIndex > GetSize())
            SetSize(nIndex);
        m_data.insert(m_data.begin() + nIndex, static_cast<std::size_t>(nCount), copy);
    }
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray)
    {
        CollectionDetail::Require(pNewArray != nullptr && nStartIndex >= 0);
        // Taken before the array grows, since `pNewArray` may be this array; only its original
        // elements are inserted.
        const std::vector<TYPE> copy(pNewArray->m_data);
        if (nStartIndex > GetSize())
            SetSize(nStartIndex);
        m_data.insert(m_data.begin() + nStartIndex, copy.begin(), copy.end());
    }
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1)
    {
        // The whole range must exist; it is not cut to fit. Removing zero elements is valid even
        // at the index just past the end.
        CollectionDetail::Require(nIndex >= 0 && nCount >= 0 && nIndex + nCount <= GetSize());
        m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
    }

    void Serialize(CArchive& ar);

    // Iteration goes straight to the vector, without index checks, and its iterators become
    // invalid when the array grows or elements are removed.
    auto begin() { return m_data.begin(); }
    auto end() { return m_data.end(); }
    auto begin() const { return m_data.begin(); }
    auto end() const { return m_data.end(); }

private:
    // The signed test comes before the cast, so a negative index is refused and does not wrap
    // round to a large position.
    std::size_t Checked(INT_PTR nIndex) const
    {
        CollectionDetail::Require(nIndex >= 0 && nIndex < GetSize());
        return static_cast<std::size_t>(nIndex);
    }

    std::vector<TYPE> m_data;
};

class CByteArray : public CArray<BYTE, BYTE> {};
class CWordArray : public CArray<WORD, WORD> {};
class CDWordArray : public CArray<DWORD, DWORD> {};
class CUIntArray : public CArray<UINT, UINT> {};
// Removing an element or destroying the array drops the pointer only; whoever created the object
// has to delete it.
class CPtrArray : public CArray<void*, void*> {};
// Serialises its elements as objects (WriteObject/ReadObject).
class CObArray : public CArray<CObject*, CObject*> {};
// Passes strings by reference, where the arrays above pass their small elements by value.
class CStringArray : public CArray<CString, const CString&> {};

// An array of typed pointers kept in a pointer array (CPtrArray or CObArray).
template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS {
public:
    // The cast has no run-time check, so the array must contain only objects that really are of
    // the type TYPE points to.
    TYPE GetAt(INT_PTR nIndex) const { return static_cast<TYPE>(BASE_CLASS::GetAt(nIndex)); }
    // Treats the stored slot itself as a TYPE, so assigning to the result changes the array. This
    // reads the pointer without adjusting it, unlike GetAt, so TYPE must have the same address and
    // representation as the stored pointer: the stored base class has to sit at the start of the
    // object.
    TYPE& ElementAt(INT_PTR nIndex) { return reinterpret_cast<TYPE&>(BASE_CLASS::ElementAt(nIndex)); }
    // The typed parameter lets the compiler reject pointers of an unrelated class, which the base
    // class would accept when it stores void*.
    void SetAt(INT_PTR nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ptr); }
    void SetAtGrow(INT_PTR nIndex, TYPE newElement) { BASE_CLASS::SetAtGrow(nIndex, newElement); }
    INT_PTR Add(TYPE newElement) { return BASE_CLASS::Add(newElement); }
    INT_PTR Append(const CTypedPtrArray& src) { return BASE_CLASS::Append(src); }
    void Copy(const CTypedPtrArray& src) { BASE_CLASS::Copy(src); }
    void InsertAt(INT_PTR nIndex, TYPE newElement, INT_PTR nCount = 1)
    {
        BASE_CLASS::InsertAt(nIndex, newElement, nCount);
    }
    void InsertAt(INT_PTR nStartIndex, CTypedPtrArray* pNewArray) { BASE_CLASS::InsertAt(nStartIndex, pNewArray); }
    TYPE operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    // The non-const form yields the slot, so `a[i] = p` stores into the array; the const form
    // above yields a copy of the pointer.
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
    // Views the whole block of stored pointers as TYPE, under the same condition as ElementAt.
    TYPE* GetData() { return reinterpret_cast<TYPE*>(BASE_CLASS::GetData()); }
    const TYPE* GetData() const { return reinterpret_cast<const TYPE*>(BASE_CLASS::GetData()); }
};

// A doubly linked list whose POSITIONs stay valid until their element is removed.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CList {
    // Each node is allocated separately and does not move, which is what keeps a POSITION valid
    // while other elements come and go. The link is null at either end of the chain.
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    using BASE_TYPE = TYPE;
    using BASE_ARG_TYPE = ARG_TYPE;

    // The block size is ignored; nodes are allocated one at a time.
    explicit CList(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
    CList(const CList& other) { AddTail(&other); }
    CList& operator=(const CList& other)
    {
        // Without this test, assigning a list to itself would empty it before it was copied.
        if (&other != this) {
            RemoveAll();
            AddTail(&other);
        }
        return *this;
    }
    ~CList() { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0 ? TRUE : FALSE; }

    // On an empty list the head position is null, so Node throws before anything is read. GetTail,
    // RemoveHead and RemoveTail behave likewise.
    TYPE& GetHead() { return Node(GetHeadPosition())->data; }
    const TYPE& GetHead() const { return Node(GetHeadPosition())->data; }
    TYPE& GetTail() { return Node(GetTailPosition())->data; }
    const TYPE& GetTail() const { return Node(GetTailPosition())->data; }
    TYPE RemoveHead()
    {
        CNode* pNode = Node(GetHeadPosition());
        // The value has to be moved out before Unlink, which deletes the node holding it.
        TYPE value(std::move(pNode->data));
        Unlink(pNode);
        return value;
    }
    TYPE RemoveTail()
    {
        CNode* pNode = Node(GetTailPosition());
        TYPE value(std::move(pNode->data));
        Unlink(pNode);
        return value;
    }

    // Only the new node's own links are filled in here: next is the old head and previous is null.
    // Link then makes the old head and m_pNodeHead point to it.
    POSITION AddHead(ARG_TYPE newElement) { return Link(new CNode{m_pNodeHead, nullptr, TYPE(newElement)}); }
    POSITION AddTail(ARG_TYPE newElement) { return Link(new CNode{nullptr, m_pNodeTail, TYPE(newElement)}); }
    void AddHead(const CList* pNewList)
    {
        CollectionDetail::Require(pNewList != nullptr);
        // The copy allows a list to be added to itself. It is walked from the tail because each
        // AddHead goes in front of the last: [3,4] added to [1,2] puts in 4, then 3, and gives
        // [3,4,1,2].
        const CList copy(*pNewList);
        for (POSITION pos = copy.GetTailPosition(); pos != nullptr;)
            AddHead(copy.GetPrev(pos));
    }
    void AddTail(const CList* pNewList)
    {
        CollectionDetail::Require(pNewList != nullptr);
        // Fixed before the loop: if a list is appended to itself, it grows with every step and a
        // walk until null would never end.
        const INT_PTR count = pNewList->m_nCount; // the list may be this one
        POSITION pos = pNewList->GetHeadPosition();
        for (INT_PTR i = 0; i < count; ++i)
            AddTail(pNewList->GetNext(pos));
    }
    void RemoveAll()
    {
        while (m_pNodeHead != nullptr)
            Unlink(m_pNodeHead);
    }

    POSITION GetHeadPosition() const { return Position(m_pNodeHead); }
    POSITION GetTailPosition() const { return Position(m_pNodeTail); }
    // Returns the current element and moves the position to the next, or to null after the last.
    // As the position has already moved on, a loop may keep the old one in a second variable and
    // remove that element.
    TYPE& GetNext(POSITION& rPosition)
    {
        CNode* pNode = Node(rPosition);
        rPosition = Position(pNode->pNext);
        return pNode->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const
    {
        CNode* pNode = Node(rPosition);
        rPosition = Position(pNode->pNext);
        return pNode->data;
    }
    // The same walk towards the head; the position becomes null after the first element.
    TYPE& GetPrev(POSITION& rPosition)
    {
        CNode* pNode = Node(rPosition);
        rPosition = Position(pNode->pPrev);
        return pNode->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const
    {
        CNode* pNode = Node(rPosition);
        rPosition = Position(pNode->pPrev);
        return pNode->data;
    }
    TYPE& GetAt(POSITION position) { return Node(position)->data; }
    const TYPE& GetAt(POSITION position) const { return Node(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { Node(pos)->data = newElement; }
    // The position given is dead afterwards and must not be used again, while the positions of
    // other elements remain valid.
    void RemoveAt(POSITION position) { Unlink(Node(position)); }

    // A null position inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        if (position == nullptr)
            return AddHead(newElement);
        // Inserting X before B in A, B gives X the links next = B and previous = A; Link then
        // updates A and B. When B is the head, previous is null and Link moves the head instead.
        CNode* pOld = Node(position);
        return Link(new CNode{pOld, pOld->pPrev, TYPE(newElement)});
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        if (position == nullptr)
            return AddTail(newElement);
        // The mirror case: next is the old node's successor, and if that is null the new node
        // becomes the tail.
        CNode* pOld = Node(position);
        return Link(new CNode{pOld->pNext, pOld, TYPE(newElement)});
    }

    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const
    {
        // The search starts behind `startAfter`, so passing in the last result finds the next
        // equal element and not the same one again.
        CNode* pNode = startAfter == nullptr ? m_pNodeHead : Node(startAfter)->pNext;
        for (; pNode != nullptr; pNode = pNode->pNext) {
            if (pNode->data == searchValue)
                return Position(pNode);
        }
        return nullptr;
    }
    // The position of the element at that index, or nullptr past the end.
    POSITION FindIndex(INT_PTR nIndex) const
    {
        // Also guards the walk below, which follows exactly nIndex links without testing for null.
        // The cost grows with the index.
        if (nIndex < 0 || nIndex >= m_nCount)
            return nullptr;
        CNode* pNode = m_pNodeHead;
        while (nIndex-- > 0)
            pNode = pNode->pNext;
        return Position(pNode);
    }

    void Serialize(CArchive& ar);

private:
    static POSITION Position(CNode* pNode) { return reinterpret_cast<POSITION>(pNode); }
    // Recognises just the two special values. Any other position must come from this list and
    // belong to an element that is still in it.
    static CNode* Node(POSITION position)
    {
        CollectionDetail::Require(position != nullptr && position != BEFORE_START_POSITION);
        return reinterpret_cast<CNode*>(position);
    }
    // Puts a node whose neighbours are already set into the chain.
    POSITION Link(CNode* pNode)
    {
        (pNode->pPrev != nullptr ? pNode->pPrev->pNext : m_pNodeHead) = pNode;
        (pNode->pNext != nullptr ? pNode->pNext->pPrev : m_pNodeTail) = pNode;
        // By now both neighbours, or the head and tail pointers where there is no neighbour, lead
        // to the node, so the count can follow.
        ++m_nCount;
        return Position(pNode);
    }
    // Reverses Link: the neighbours are joined to each other, and a missing neighbour means the
    // head or tail pointer takes the value. Removing the only node thus sets both to null.
    void Unlink(CNode* pNode)
    {
        (pNode->pPrev != nullptr ? pNode->pPrev->pNext : m_pNodeHead) = pNode->pNext;
        (pNode->pNext != nullptr ? pNode->pNext->pPrev : m_pNodeTail) = pNode->pPrev;
        --m_nCount;
        delete pNode;
    }

    // Head and tail are both null exactly when the count is 0. Link and Unlink keep the three in
    // step, so changes to the chain should go through them.
    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    INT_PTR m_nCount = 0;
};

// The inherited constructors keep the block size argument available. As with the pointer arrays,
// removing an element does not delete what it points to.
class CPtrList : public CList<void*, void*> {
public:
    using CList::CList;
};
class CObList : public CList<CObject*, CObject*> {
public:
    using CList::CList;
};
class CStringList : public CList<CString, const CString&> {
public:
    using CList::CList;
};

// A list of typed pointers kept in a pointer list (CPtrList or CObList).
template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS {
public:
    using BASE_CLASS::BASE_CLASS;

    // The reference is the stored slot seen as a TYPE, so it can be assigned to. It has the same
    // condition as in the typed array: the pointer must need no adjustment between the two types.
    TYPE& GetHead() { return reinterpret_cast<TYPE&>(BASE_CLASS::GetHead()); }
    TYPE GetHead() const { return static_cast<TYPE>(BASE_CLASS::GetHead()); }
    TYPE& GetTail() { return reinterpret_cast<TYPE&>(BASE_CLASS::GetTail()); }
    TYPE GetTail() const { return static_cast<TYPE>(BASE_CLASS::GetTail()); }
    TYPE RemoveHead() { return static_cast<TYPE>(BASE_CLASS::RemoveHead()); }
    TYPE RemoveTail() { return static_cast<TYPE>(BASE_CLASS::RemoveTail()); }
    // Moves the position through the base class; the const form next to it returns a converted
    // copy instead of the slot.
    TYPE& GetNext(POSITION& rPosition) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetNext(rPosition)); }
    TYPE GetNext(POSITION& rPosition) const { return static_cast<TYPE>(BASE_CLASS::GetNext(rPosition)); }
    TYPE& GetPrev(POSITION& rPosition) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetPrev(rPosition)); }
    TYPE GetPrev(POSITION& rPosition) const { return static_cast<TYPE>(BASE_CLASS::GetPrev(rPosition)); }
    TYPE& GetAt(POSITION position) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetAt(position)); }
    TYPE GetAt(POSITION position) const { return static_cast<TYPE>(BASE_CLASS::GetAt(position)); }
    void SetAt(POSITION pos, TYPE newElement) { BASE_CLASS::SetAt(pos, newElement); }
    POSITION AddHead(TYPE newElement) { return BASE_CLASS::AddHead(newElement); }
    POSITION AddTail(TYPE newElement) { return BASE_CLASS::AddTail(newElement); }
    // Declaring AddHead for one element hides both base versions, so the version for a whole list
    // has to be declared again. It takes only a list of the same typed class.
    void AddHead(CTypedPtrList* pNewList) { BASE_CLASS::AddHead(pNewList); }
    void AddTail(CTypedPtrList* pNewList) { BASE_CLASS::AddTail(pNewList); }
    POSITION InsertBefore(POSITION position, TYPE newElement) { return BASE_CLASS::InsertBefore(position, newElement); }
    POSITION InsertAfter(POSITION position, TYPE newElement) { return BASE_CLASS::InsertAfter(position, newElement); }
};

// A hash map; GetStartPosition/GetNextAssoc visit the pairs in the order they were added.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap {
public:
    using BASE_KEY = KEY;
    using BASE_ARG_KEY = ARG_KEY;
    using BASE_VALUE = VALUE;
    using BASE_ARG_VALUE = ARG_VALUE;

    // The key is const because the hash index has its own copy of it; changing it here would leave
    // the pair filed under the old key. The value may be changed through PLookup.
    struct CPair {
        const KEY key;
        VALUE value;
    };

    explicit CMap(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
    CMap(const CMap& other) { CopyFrom(other); }
    CMap& operator=(const CMap& other)
    {
        // Assigning a map to itself must not reach RemoveAll, which would destroy the pairs about
        // to be copied.
        if (&other != this) {
            RemoveAll();
            CopyFrom(other);
        }
        return *this;
    }
    // The index holds plain pointers, so the nodes have to be deleted explicitly.
    ~CMap() { RemoveAll(); }

    INT_PTR GetCount() const { return static_cast<INT_PTR>(m_index.size()); }
    INT_PTR GetSize() const { return GetCount(); }
    BOOL IsEmpty() const { return m_index.empty() ? TRUE : FALSE; }
    // The table sizes are accepted for compatibility; the table grows by itself.
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE) { (void)hashSize, (void)bAllocNow; }
    UINT GetHashTableSize() const { return static_cast<UINT>(m_index.bucket_count()); }

    // Copies the value out and leaves `rValue` as it was when the key is absent, so a caller may
    // preset a default. Unlike operator[], it adds nothing.
    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        const CPair* pPair = PLookup(key);
        if (pPair == nullptr)
            return FALSE;
        rValue = pPair->value;
        return TRUE;
    }
    const CPair* PLookup(ARG_KEY key) const
    {
        // The argument type may differ from the key type; in the string maps an LPCTSTR becomes a
        // CString here, and null becomes the empty key.
        const auto found = m_index.find(KEY(key));
        return found != m_index.end() ? &found->second->pair : nullptr;
    }
    // The pair lives in its own node, so the pointer survives additions and rehashing until this
    // key is removed.
    CPair* PLookup(ARG_KEY key)
    {
        const auto found = m_index.find(KEY(key));
        return found != m_index.end() ? &found->second->pair : nullptr;
    }
    // The value of the key, added as a default value when the key is new.
    VALUE& operator[](ARG_KEY key)
    {
        // Converted once and used for both the search and the insertion.
        KEY ownKey(key);
        const auto found = m_index.find(ownKey);
        if (found != m_index.end())
            return found->second->pair.value;
        // Gets a copy of the key, as the original is moved into the index next. It already refers
        // back to the current tail, but no other node points to it yet.
        CAssoc* pAssoc = new CAssoc{{ownKey, VALUE()}, m_pTail, nullptr};
        // emplace may fail for lack of memory. Since the node joins the chain only afterwards,
        // deleting it restores the state before the call.
        try {
            m_index.emplace(std::move(ownKey), pAssoc);
        } catch (...) {
            delete pAssoc;
            throw;
        }
        (m_pTail != nullptr ? m_pTail->pNext : m_pHead) = pAssoc;
        m_pTail = pAssoc;
        return pAssoc->pair.value;
    }
    // Overwriting an existing key keeps its place in the visiting order; a new key goes to the
    // end.
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(ARG_KEY key)
    {
        const auto found = m_index.find(KEY(key));
        if (found == m_index.end())
            return FALSE;
        // Saved first, because erasing invalidates the iterator. The node is then taken out of the
        // chain and deleted, so a key that is removed and added again is visited last.
        CAssoc* pAssoc = found->second;
        m_index.erase(found);
        (pAssoc->pPrev != nullptr ? pAssoc->pPrev->pNext : m_pHead) = pAssoc->pNext;
        (pAssoc->pNext != nullptr ? pAssoc->pNext->pPrev : m_pTail) = pAssoc->pPrev;
        delete pAssoc;
        return TRUE;
    }
    void RemoveAll()
    {
        // Leaves the index without pointers before the nodes go; the nodes are then reached
        // through the chain.
        m_index.clear();
        while (m_pHead != nullptr) {
            // Read before the delete, as the link is part of the node being destroyed.
            CAssoc* pNext = m_pHead->pNext;
            delete m_pHead;
            m_pHead = pNext;
        }
        // Otherwise the next key added would be linked behind a deleted node.
        m_pTail = nullptr;
    }

    // Null for an empty map, so a loop on a non-null position is skipped altogether.
    POSITION GetStartPosition() const { return reinterpret_cast<POSITION>(m_pHead); }
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
    {
        CollectionDetail::Require(rNextPosition != nullptr && rNextPosition != BEFORE_START_POSITION);
        const CAssoc* pAssoc = reinterpret_cast<const CAssoc*>(rNextPosition);
        // Hands out copies and then moves the position to the next pair, or to null after the
        // last. The key just returned can therefore be removed inside the loop, but removing the
        // pair that the position now refers to would leave it dangling.
        rKey = pAssoc->pair.key;
        rValue = pAssoc->pair.value;
        rNextPosition = reinterpret_cast<POSITION>(pAssoc->pNext);
    }

    void Serialize(CArchive& ar);

private:
    // Kept on the heap apart from the index, so rehashing moves neither the pair nor its address.
    struct CAssoc {
        CPair pair;
        CAssoc* pPrev;
        CAssoc* pNext;
    };

    // Adds the pairs in the order of the source, so the copy is visited in the same order. The
    // target must be empty; both callers see to that.
    void CopyFrom(const CMap& other)
    {
        for (const CAssoc* pAssoc = other.m_pHead; pAssoc != nullptr; pAssoc = pAssoc->pNext)
            (*this)[pAssoc->pair.key] = pAssoc->pair.value;
    }

    // Every key here has exactly one node in the chain and the reverse. The order of this table is
    // not used for visiting, as it may change when the table grows.
    std::unordered_map<KEY, CAssoc*, CollectionDetail::KeyHash> m_index;
    CAssoc* m_pHead = nullptr;
    CAssoc* m_pTail = nullptr;
};

class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {};
class CMapPtrToWord : public CMap<void*, void*, WORD, WORD> {};
class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {};
// Keys are passed as zero-terminated text but stored as CString, so the caller's buffer need not
// last. Keys that differ in case are different keys.
class CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*> {};
class CMapStringToOb : public CMap<CString, LPCTSTR, CObject*, CObject*> {};
// Values are given as LPCTSTR and stored as strings of their own; a null value is stored as empty
// text.
class CMapStringToString : public CMap<CString, LPCTSTR, CString, LPCTSTR> {};

// A map with typed pointer values (and keys) kept in a pointer map.
template <class BASE_CLASS, class KEY, class VALUE>
class CTypedPtrMap : public BASE_CLASS {
public:
    BOOL Lookup(typename BASE_CLASS::BASE_ARG_KEY key, VALUE& rValue) const
    {
        // The base class needs a variable of its own value type to write to, and the result is
        // converted only when the key was found, so `rValue` is otherwise unchanged.
        typename BASE_CLASS::BASE_VALUE value{};
        if (!BASE_CLASS::Lookup(key, value))
            return FALSE;
        rValue = static_cast<VALUE>(value);
        return TRUE;
    }
    VALUE& operator[](typename BASE_CLASS::BASE_ARG_KEY key)
    {
        // Adds a missing key with a null pointer, as the base class does, and shows the slot as
        // VALUE so that it can be assigned to. VALUE must therefore have the representation of the
        // stored type.
        return reinterpret_cast<VALUE&>(BASE_CLASS::operator[](key));
    }
    void SetAt(KEY key, VALUE newValue) { BASE_CLASS::SetAt(key, newValue); }
    BOOL RemoveKey(KEY key) { return BASE_CLASS::RemoveKey(key); }
    void GetNextAssoc(POSITION& rPosition, KEY& rKey, VALUE& rValue) const
    {
        typename BASE_CLASS::BASE_KEY key{};
        typename BASE_CLASS::BASE_VALUE value{};
        // Checks and advances the position; the two casts that follow only convert the copies to
        // the typed key and value.
        BASE_CLASS::GetNextAssoc(rPosition, key, value);
        rKey = static_cast<KEY>(key);
        rValue = static_cast<VALUE>(value);
    }
};
