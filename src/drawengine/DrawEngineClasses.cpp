/*
 * Hands the runtime class records of the drawing engine to the class registry in one pass. Each
 * RUNTIME_CLASS entry takes the address of a class's static record, and that reference ties the
 * class's own source file into the program. The call belongs in start-up, ahead of the first
 * archive read, because reading an archive finds a class by its stored name.
 */
#include "src/drawengine/DrawEngineClasses.h"

#include "src/drawengine/CBitmapTable.h"
#include "src/drawengine/CBlackAndWhiteFilmParams.h"
#include "src/drawengine/CBlemishRemovalParams.h"
#include "src/drawengine/CColourCurve.h"
#include "src/drawengine/CComicBookParams.h"
#include "src/drawengine/CDrawObject.h"
#include "src/drawengine/CMemoryBitmap.h"
#include "src/drawengine/CMesh.h"
#include "src/drawengine/CMesh_Fill.h"
#include "src/drawengine/CMesh_Net.h"
#include "src/drawengine/CRefColour.h"
#include "src/drawengine/CRegion.h"
#include "src/drawengine/CStainedGlassParams.h"
#include "src/drawengine/LockedDIB.h"
#include "src/drawengine/LockedLTB.h"
#include "src/drawengine/VevARBrushTip.h"
#include "src/drawengine/VevARFillColourCurve.h"
#include "src/drawengine/VevARFillKinds.h"
#include "src/drawengine/VevARRoundBrushTip.h"
#include "src/drawengine/VevARTrans.h"

// A new serialisable class needs two changes here: the header that declares it among the includes,
// since RUNTIME_CLASS needs the full class, and an entry in the list. One header may supply
// several classes: CColourTable and CRefBitmap are listed without a header of their own name. Base
// classes stand in the list beside the classes built on them, as CDrawObject does beside CRegion.
void RegisterDrawEngineClasses()
{
    // Nothing else in the program names most of these classes, so a linker that
    // only takes the files something calls would leave them out; handing each
    // record to the registry here both keeps its file in the program and makes
    // its name known before any archive is read.
    CRuntimeClass* const classes[] = {
        RUNTIME_CLASS(CRefColour),
        RUNTIME_CLASS(CColourTable),
        RUNTIME_CLASS(CBitmapTableEntry),
        RUNTIME_CLASS(CBitmapTable),
        RUNTIME_CLASS(CRefBitmap),
        RUNTIME_CLASS(CMesh),
        RUNTIME_CLASS(CMesh_Net),
        RUNTIME_CLASS(CMesh_Fill),
        RUNTIME_CLASS(VevARFillGradient),
        RUNTIME_CLASS(VevARFillNone),
        RUNTIME_CLASS(VevARFillSolid),
        RUNTIME_CLASS(VevARFillLinear),
        RUNTIME_CLASS(VevARFillRadial),
        RUNTIME_CLASS(VevARFillEllipse),
        RUNTIME_CLASS(VevARFillConical),
        RUNTIME_CLASS(VevARFillBitmap),
        RUNTIME_CLASS(VevARFillFractal),
        RUNTIME_CLASS(VevARFillSquare),
        RUNTIME_CLASS(VevARFillFourColour),
        RUNTIME_CLASS(VevARFillThreeColour),
        RUNTIME_CLASS(VevARFillMesh),
        RUNTIME_CLASS(VevARFillBlend),
        RUNTIME_CLASS(PPt),
        RUNTIME_CLASS(Grabba),
        RUNTIME_CLASS(CColourCurve),
        RUNTIME_CLASS(VevARFillColourCurve),
        RUNTIME_CLASS(VevARFillColourCurveLinear),
        RUNTIME_CLASS(VevARFillColourCurveRadial),
        RUNTIME_CLASS(VevARFillColourCurveEllipse),
        RUNTIME_CLASS(VevARFillColourCurveConical),
        RUNTIME_CLASS(VevARFillColourCurveBitmap),
        RUNTIME_CLASS(VevARFillColourCurveSquare),
        RUNTIME_CLASS(VevARTransGradient),
        RUNTIME_CLASS(VevARTransNone),
        RUNTIME_CLASS(VevARTransSolid),
        RUNTIME_CLASS(VevARTransLinear),
        RUNTIME_CLASS(VevARTransRadial),
        RUNTIME_CLASS(VevARTransEllipse),
        RUNTIME_CLASS(VevARTransConical),
        RUNTIME_CLASS(VevARTransBitmap),
        RUNTIME_CLASS(VevARTransFractal),
        RUNTIME_CLASS(VevARTransSquare),
        RUNTIME_CLASS(VevARTransFourColour),
        RUNTIME_CLASS(VevARTransThreeColour),
        RUNTIME_CLASS(VevARTransBlend),
        RUNTIME_CLASS(LockedDIB),
        RUNTIME_CLASS(LockedLTB),
        RUNTIME_CLASS(CMemoryBitmap),
        RUNTIME_CLASS(CDrawObject),
        RUNTIME_CLASS(CRegion),
        RUNTIME_CLASS(VevARBrushTip),
        RUNTIME_CLASS(VevARRoundBrushTip),
        RUNTIME_CLASS(CBlackAndWhiteFilmParams),
        RUNTIME_CLASS(CBlemishRemovalParams),
        RUNTIME_CLASS(CComicBookParams),
        RUNTIME_CLASS(CStainedGlassParams),
    };
    // The array takes its length from its entries, so an added class is registered without a count
    // to keep in step. The array itself is local, but the records it points to are static and
    // outlive the call. Entries are registered in list order, with no test here for one listed
    // twice.
    for (CRuntimeClass* runtimeClass : classes)
        CRuntimeClass::Register(runtimeClass);
}
