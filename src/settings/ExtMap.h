#pragma once
// ExtMap: spreads file names over numbered groups so that no group holds the same name twice
// (letter case ignored); copies into one staging folder put each file in its group's folder.
#include "platform/core/CString.h"
#include "src/base/ArraySort.h"

#include <map>
#include <set>
#include <vector>

// Where a string belongs in an ascending or descending vector of strings.
class CStringVectorInsertionSearch : public ArrayInsertionSearch<CString, CString> {
public:
    BOOL IsLess(const CString* element, const CString& key) override { return *element < key; }
    BOOL IsGreater(const CString* element, const CString& key) override { return *element > key; }
    BOOL Search(BOOL ascending, const std::vector<CString>& strings, CString key, int& index)
    {
        return Find(ascending, strings.data(), key, static_cast<int>(strings.size()), &index);
    }
};

class ExtMap {
public:
    ExtMap() = default;
    virtual ~ExtMap() = default;

    // Puts the file's name into the first group that does not hold it yet; group receives that
    // group's number and name the file's name with its extension as the path has it.
    void Add(const CString& path, int& group, CString& name);

    int GetGroupCount() const { return static_cast<int>(m_groups.size()); }

private:
    std::map<int, std::set<CString>> m_groups;
};
