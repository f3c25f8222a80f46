/*
 * Gives the collection of layouts its own class and schema number, while the objects, their order
 * and their storage are left to XmlObjectCollection.
 */
#include "src/design/model/XmlDesignMultiLayout.h"

#include "outside/common/SerializeSchema.h"

namespace {

constexpr UINT kSchema = 0;

} // namespace

IMPLEMENT_SERIAL(XmlDesignMultiLayout, XmlObjectCollection, VERSIONABLE_SCHEMA | kSchema)

XmlDesignMultiLayout::~XmlDesignMultiLayout() = default;

void XmlDesignMultiLayout::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, kSchema);
    XmlObjectCollection::Serialize(ar);
}

XmlObject* XmlDesignMultiLayout::Clone() const
{
    return new XmlDesignMultiLayout(*this);
}
