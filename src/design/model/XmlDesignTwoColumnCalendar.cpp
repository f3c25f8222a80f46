#include "src/design/model/XmlDesignTwoColumnCalendar.h"

#include "outside/common/SerializeSchema.h"

namespace {

constexpr UINT kSchema = 1;

} // namespace

IMPLEMENT_SERIAL(XmlDesignTwoColumnCalendar, XmlDesignColumnCalendar, VERSIONABLE_SCHEMA | kSchema)

XmlDesignTwoColumnCalendar::XmlDesignTwoColumnCalendar()
{
    XmlDesignTwoColumnCalendar::UpdateUnitMetrics();
}

XmlDesignTwoColumnCalendar::~XmlDesignTwoColumnCalendar() = default;

void XmlDesignTwoColumnCalendar::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, kSchema);
    XmlDesignColumnCalendar::Serialize(ar);
}

XmlObject* XmlDesignTwoColumnCalendar::Clone() const
{
    return new XmlDesignTwoColumnCalendar(*this);
}

void XmlDesignTwoColumnCalendar::UpdateDim()
{
    const int columns = GetNumColumns();
    SetFixedDim(CSize(columns * GetRowWidth() + (columns - 1) * ColumnGap, GetColumnHeight()));
}

void XmlDesignTwoColumnCalendar::UpdateUnitMetrics()
{
    XmlDesignColumnCalendar::UpdateUnitMetrics();
    m_unitColumnGap = ToUnits(ColumnGap);
}

XmlDesignTwoColumnCalendar& XmlDesignTwoColumnCalendar::operator=(const XmlDesignTwoColumnCalendar& other)
{
    XmlDesignColumnCalendar::operator=(other);
    return *this;
}
