#pragma once
// Reading an object an archive names, when only its base class is known: the fills' and
// transparencies' parts, whose base classes are no stored class of their own.
#include "platform/archive/Archive.h"
#include "platform/core/Exceptions.h"

#include <memory>

// The next object, owned by the caller, or null for the null object; an object of any class
// that is not a Part rejects the record.
template <class Part>
std::unique_ptr<Part> ReadOwnedPart(CArchive& ar)
{
    std::unique_ptr<CObject> object(ar.ReadOwnedObject(nullptr));
    if (object && !object->IsKindOf(Part::GetThisClass()))
        AfxThrowArchiveException(CArchiveException::badClass);
    return std::unique_ptr<Part>(static_cast<Part*>(object.release()));
}
