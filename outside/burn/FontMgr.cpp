/*
 * Keeps a font face the system knows and replaces an empty or unknown one.
 */
#include "outside/burn/FontMgr.h"

#include "platform/imaging/TextRaster.h"

FontMgr& FontMgr::Instance()
{
    static FontMgr manager;
    return manager;
}

CString FontMgr::ValidateFontFace(const CString& face) const
{
    if (!face.IsEmpty() && Imaging::HasFontFamily(face.ToUtf8()))
        return face;
    return CString(u"Arial");
}
