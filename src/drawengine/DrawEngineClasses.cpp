#include "src/drawengine/DrawEngineClasses.h"

#include "src/drawengine/CBitmapTable.h"
#include "src/drawengine/CMesh_Fill.h"
#include "src/drawengine/CRefColour.h"
#include "src/drawengine/VevARFillKinds.h"

void RegisterDrawEngineClasses()
{
    // Each class registers itself as its file is linked in: naming them here links them all.
    static const CRuntimeClass* const classes[] = {
        RUNTIME_CLASS(CRefColour), RUNTIME_CLASS(CColourTable), RUNTIME_CLASS(CBitmapTableEntry),
        RUNTIME_CLASS(CBitmapTable), RUNTIME_CLASS(CRefBitmap), RUNTIME_CLASS(CMesh), RUNTIME_CLASS(CMesh_Fill),
        RUNTIME_CLASS(VevARFillGradient), RUNTIME_CLASS(VevARFillNone), RUNTIME_CLASS(VevARFillSolid),
        RUNTIME_CLASS(VevARFillLinear), RUNTIME_CLASS(VevARFillRadial), RUNTIME_CLASS(VevARFillEllipse),
        RUNTIME_CLASS(VevARFillConical), RUNTIME_CLASS(VevARFillBitmap), RUNTIME_CLASS(VevARFillFractal),
        RUNTIME_CLASS(VevARFillSquare), RUNTIME_CLASS(VevARFillFourColour), RUNTIME_CLASS(VevARFillThreeColour),
        RUNTIME_CLASS(VevARFillMesh), RUNTIME_CLASS(VevARFillBlend),
    };
    for (const CRuntimeClass* runtimeClass : classes)
        (void)runtimeClass;
}
