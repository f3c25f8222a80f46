/*
 * Stores nothing but a schema number, and refuses to load an archive whose number differs by
 * throwing badSchema.
 */
#include "outside/raster/FilterParams.h"

#include "platform/archive/Archive.h"

IMPLEMENT_DYNAMIC(CFilterParams, CObject)

void CFilterParams::Serialize(CArchive& ar)
{
    constexpr int kSchema = 1;
    int schema = kSchema;
    if (ar.IsStoring()) {
        ar << schema;
        return;
    }
    ar >> schema;
    if (schema != kSchema)
        AfxThrowArchiveException(CArchiveException::badSchema);
}
