#pragma once
// CStringPairVectorSort: orders a signed request's parameters by key (or by value), ordinally and
// case-sensitively; pairs that compare equal keep their order.
#include "src/base/ArraySort.h"

#include "platform/core/CString.h"

#include <utility>
#include <vector>

using CStringPair = std::pair<CString, CString>;
using CStringPairVector = std::vector<CStringPair>;

class CStringPairVectorSort : public VectorSort<CStringPair> {
public:
    explicit CStringPairVectorSort(BOOL byKey) : m_byKey(byKey) {}

    BOOL IsLess(const CStringPair& a, const CStringPair& b) override;
    BOOL IsGreater(const CStringPair& a, const CStringPair& b) override;

private:
    int Compare(const CStringPair& a, const CStringPair& b) const;

    BOOL m_byKey;
};
