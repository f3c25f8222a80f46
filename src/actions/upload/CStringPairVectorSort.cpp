#include "src/actions/upload/CStringPairVectorSort.h"

int CStringPairVectorSort::Compare(const CStringPair& a, const CStringPair& b) const
{
    return m_byKey ? a.first.Compare(b.first) : a.second.Compare(b.second);
}

BOOL CStringPairVectorSort::IsLess(const CStringPair& a, const CStringPair& b)
{
    return Compare(a, b) < 0;
}

BOOL CStringPairVectorSort::IsGreater(const CStringPair& a, const CStringPair& b)
{
    return Compare(a, b) > 0;
}
