#pragma once
// One fixed print size: the installation's sizes and the ones the user adds.
#include "outside/2d/O2DDblSize.h"
#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/core/Object.h"
#include "src/base/ArraySort.h"

class FixedSizePrint : public CObject {
    DECLARE_SERIAL(FixedSizePrint)
public:
    FixedSizePrint() = default;
    FixedSizePrint(const FixedSizePrint& other);
    FixedSizePrint& operator=(const FixedSizePrint& other);
    // Copies the name, the size and the user-defined flag.
    virtual void Assign(const FixedSizePrint& other);

    const CString& GetName() const { return m_name; }
    void SetName(const CString& name) { m_name = name; }
    const O2DDblSize& GetSize() const { return m_size; }
    void SetSize(const O2DDblSize& size) { m_size = size; }
    BOOL GetUserDefined() const { return m_userDefined; }
    void SetUserDefined(BOOL userDefined) { m_userDefined = userDefined; }

    void Serialize(CArchive& ar) override;

private:
    CString m_name;
    O2DDblSize m_size;
    BOOL m_userDefined = FALSE;
};

// An owning list of fixed print sizes, stored as the standard object array: the count, then each
// print as an object with its class.
class FixedSizePrintArray : public CObject {
    DECLARE_SERIAL(FixedSizePrintArray)
public:
    FixedSizePrintArray() = default;
    ~FixedSizePrintArray() override { DeleteAll(); }
    FixedSizePrintArray(const FixedSizePrintArray&) = delete;
    FixedSizePrintArray& operator=(const FixedSizePrintArray&) = delete;

    INT_PTR GetSize() const { return m_prints.GetSize(); }
    FixedSizePrint* GetAt(INT_PTR index) const { return m_prints.GetAt(index); }
    // Takes ownership.
    void Add(FixedSizePrint* print) { m_prints.Add(print); }
    void DeleteAll();
    void Swap(FixedSizePrintArray& other) noexcept;

    // A load that meets anything but fixed print sizes fails and keeps nothing.
    void Serialize(CArchive& ar) override;

private:
    CTypedPtrArray<CObArray, FixedSizePrint*> m_prints;
};

// Sizes by width, then by height.
class FixedSizePrintSort : public ArraySort<FixedSizePrint*> {
public:
    BOOL IsLess(FixedSizePrint* const* a, FixedSizePrint* const* b) override;
    BOOL IsGreater(FixedSizePrint* const* a, FixedSizePrint* const* b) override;
};

// Where a size belongs in a list sorted by FixedSizePrintSort.
class FixedSizePrintInsersionSearch : public ArrayInsertionSearch<FixedSizePrint*, O2DDblSize> {
public:
    int Search(const O2DDblSize& size, FixedSizePrint* const* array, int count);
    BOOL IsLess(FixedSizePrint* const* element, const O2DDblSize& key) override;
    BOOL IsGreater(FixedSizePrint* const* element, const O2DDblSize& key) override;
};
