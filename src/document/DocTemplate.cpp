/*
 * Maps each index to a fixed string through a switch; a value outside the enum gives an empty
 * string.
 */
#include "src/document/DocTemplate.h"

CString DocTemplate::GetDocString(DocStringIndex index) const
{
    switch (index) {
    case windowTitle: return u"Lumivault";
    case docName: return u"My Album";
    case fileNewName: return u"Lumivault";
    case filterName: return u"Lumivault Files (*.lmv)";
    case filterExt: return u".lmv";
    case regFileTypeId: return u"Orvel.Lumivault";
    case regFileTypeName: return u"Lumivault Catalog";
    }
    return CString();
}
