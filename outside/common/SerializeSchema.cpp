#include "outside/common/SerializeSchema.h"

namespace OCFF {

UINT SerializeSchema(CArchive& ar, UINT nVersion)
{
    if (ar.IsStoring()) {
        ar << DWORD(nVersion);
        return nVersion;
    }
    DWORD stored = 0;
    ar >> stored;
    return stored;
}

void SerializeAsDWord(CArchive& ar, int& value)
{
    if (ar.IsStoring()) {
        ar << DWORD(value);
        return;
    }
    DWORD stored = 0;
    ar >> stored;
    value = static_cast<int>(stored);
}

} // namespace OCFF
