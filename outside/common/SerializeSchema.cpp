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

} // namespace OCFF
