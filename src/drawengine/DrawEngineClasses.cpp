#include "src/drawengine/DrawEngineClasses.h"

#include "src/drawengine/CBitmapTable.h"
#include "src/drawengine/CColourCurve.h"
#include "src/drawengine/CMesh_Fill.h"
#include "src/drawengine/CRefColour.h"
#include "src/drawengine/VevARFillColourCurve.h"
#include "src/drawengine/VevARFillKinds.h"
#include "src/drawengine/VevARTrans.h"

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
        RUNTIME_CLASS(VevARFillMesh), RUNTIME_CLASS(VevARFillBlend), RUNTIME_CLASS(PPt), RUNTIME_CLASS(Grabba),
        RUNTIME_CLASS(CColourCurve), RUNTIME_CLASS(VevARFillColourCurve), RUNTIME_CLASS(VevARFillColourCurveLinear),
        RUNTIME_CLASS(VevARFillColourCurveRadial), RUNTIME_CLASS(VevARFillColourCurveEllipse),
        RUNTIME_CLASS(VevARFillColourCurveConical), RUNTIME_CLASS(VevARFillColourCurveBitmap),
        RUNTIME_CLASS(VevARFillColourCurveSquare), RUNTIME_CLASS(VevARTransGradient), RUNTIME_CLASS(VevARTransNone),
        RUNTIME_CLASS(VevARTransSolid), RUNTIME_CLASS(VevARTransLinear), RUNTIME_CLASS(VevARTransRadial),
        RUNTIME_CLASS(VevARTransEllipse), RUNTIME_CLASS(VevARTransConical), RUNTIME_CLASS(VevARTransBitmap),
        RUNTIME_CLASS(VevARTransFractal), RUNTIME_CLASS(VevARTransSquare), RUNTIME_CLASS(VevARTransFourColour),
        RUNTIME_CLASS(VevARTransThreeColour), RUNTIME_CLASS(VevARTransBlend),
    };
    for (const CRuntimeClass* runtimeClass : classes)
        (void)runtimeClass;
}
