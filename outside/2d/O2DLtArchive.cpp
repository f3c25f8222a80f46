/*
 * Writes a scale or a translation as two doubles and rebuilds it from them; the values carry no
 * tag, so reading must follow the same order and types as writing.
 */
#include "outside/2d/O2DLtArchive.h"

CArchive& operator<<(CArchive& ar, const O2DLtScale& scale)
{
    return ar << scale.GetRx() << scale.GetRy();
}

CArchive& operator>>(CArchive& ar, O2DLtScale& scale)
{
    double rx = 1.0;
    double ry = 1.0;
    ar >> rx >> ry;
    scale = O2DLtScale(rx, ry);
    return ar;
}

CArchive& operator<<(CArchive& ar, const O2DLtTranslate& translate)
{
    return ar << translate.GetDx() << translate.GetDy();
}

CArchive& operator>>(CArchive& ar, O2DLtTranslate& translate)
{
    double dx = 0.0;
    double dy = 0.0;
    ar >> dx >> dy;
    translate = O2DLtTranslate(dx, dy);
    return ar;
}
