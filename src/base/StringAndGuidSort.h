#pragma once
// Comparators over strings (ordinal, case-sensitive) and GUIDs (the one GUID order of the system).
#include "platform/core/CString.h"
#include "platform/core/Guid.h"
#include "src/base/ArraySort.h"

class CStringSort : public ArraySort<CString*> {
public:
    BOOL IsLess(CString* const* a, CString* const* b) override { return **a < **b; }
    BOOL IsGreater(CString* const* a, CString* const* b) override { return **a > **b; }
};

// String searches that hold their key, as FindKey stores it before searching.
template <template <class, class> class Algorithm>
class CStringKeySearch : public Algorithm<CString*, CString> {
public:
    BOOL IsLess(CString* const* element, const CString& key) override { return **element < key; }
    BOOL IsGreater(CString* const* element, const CString& key) override { return **element > key; }
    BOOL FindKey(BOOL ascending, CString* const* data, const CString& key, int count, int* index)
    {
        m_key = key;
        return this->Find(ascending, data, m_key, count, index);
    }

private:
    CString m_key;
};

using CStringSearch = CStringKeySearch<ArraySearch>;
using CStringInsersionSearch = CStringKeySearch<ArrayInsertionSearch>;

class UUIDSort : public ArraySort<GUID> {
public:
    BOOL IsLess(const GUID* a, const GUID* b) override { return *a < *b; }
    BOOL IsGreater(const GUID* a, const GUID* b) override { return *a > *b; }
};

class UUIDSearch : public ArraySearch<GUID> {
public:
    BOOL IsLess(const GUID* element, const GUID& key) override { return *element < key; }
    BOOL IsGreater(const GUID* element, const GUID& key) override { return *element > key; }
};

// Strings held by value in code-unit order (CString::Compare): the album's file names that a new
// file must not clash with. Names that differ only in case are different names.
// The strings compare as views, their lengths known: a large album's paths share long folder
// prefixes, and measuring the other string at every comparison doubled the sort's time.
class CStringVectorSort : public VectorSort<CString> {
public:
    BOOL IsLess(const CString& a, const CString& b) override { return a.View() < b.View(); }
    BOOL IsGreater(const CString& a, const CString& b) override { return a.View() > b.View(); }
};

class CStringVectorSearch : public VectorSearch<CString> {
public:
    explicit CStringVectorSearch(const CString& key) : m_key(key) {}
    BOOL IsLess(const CString& element) override { return element.View() < m_key.View(); }
    BOOL IsGreater(const CString& element) override { return element.View() > m_key.View(); }

private:
    CString m_key;
};
