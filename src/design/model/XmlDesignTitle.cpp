#include "src/design/model/XmlDesignTitle.h"

#include "outside/common/SerializeSchema.h"

namespace {

constexpr UINT kSchema = 0;

} // namespace

IMPLEMENT_SERIAL(XmlDesignTitle, XmlDesignText, VERSIONABLE_SCHEMA | kSchema)

XmlDesignTitle::~XmlDesignTitle() = default;

void XmlDesignTitle::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, kSchema);
    XmlDesignText::Serialize(ar);
}

XmlObject* XmlDesignTitle::Clone() const
{
    return new XmlDesignTitle(*this);
}
