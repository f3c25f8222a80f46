/*
 * Adds the comment style to the calendar and sizes the item from a fixed column layout. Only the
 * two comment fields are stored, in the archive as in XML; the layout comes from the Metrics
 * defaults. After either kind of reading, UpdateDim replaces the size, scale and rotation the base
 * classes restored. The design-unit copy of the layout is made once, at construction.
 */
#include "src/design/model/XmlDesignColumnCalendar.h"

#include "outside/common/SerializeSchema.h"
#include "src/design/model/DesignAttributes.h"

namespace {

constexpr UINT kSchema = 1;

} // namespace

IMPLEMENT_SERIAL(XmlDesignColumnCalendar, XmlDesignCalendar, VERSIONABLE_SCHEMA | kSchema)

XmlDesignColumnCalendar::XmlDesignColumnCalendar()
{
    // Until this runs the unit metrics still hold the pixel defaults. The item's size is not set
    // here; that waits for UpdateDim.
    XmlDesignColumnCalendar::UpdateUnitMetrics();
}

XmlDesignColumnCalendar::~XmlDesignColumnCalendar()
{
    XmlDesignColumnCalendar::TidyUp();
}

void XmlDesignColumnCalendar::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, kSchema);
    XmlDesignCalendar::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_commentPointSize << m_commentFontColour;
        return;
    }
    ar >> m_commentPointSize >> m_commentFontColour;
    // Has to follow the base's reading, which would otherwise overwrite the fixed size. Storing
    // changes nothing and returns earlier.
    UpdateDim();
}

XmlObject* XmlDesignColumnCalendar::Clone() const
{
    return new XmlDesignColumnCalendar(*this);
}

BOOL XmlDesignColumnCalendar::Load(XmlLoader* loader, const XmlDomNodePtr& node)
{
    if (!XmlDesignCalendar::Load(loader, node))
        return FALSE;
    const XmlLoaderNode& attributes = *loader->GetNode(node);
    DesignAttributes::ReadInteger(attributes, u"CommentPointSize", m_commentPointSize);
    DesignAttributes::ReadString(attributes, u"CommentFontColour", m_commentFontColour);
    // Discards any size, scale or rotation taken from the element, as after reading an archive.
    UpdateDim();
    return TRUE;
}

BOOL XmlDesignColumnCalendar::Save(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const
{
    if (!XmlDesignCalendar::Save(document, node, saveType))
        return FALSE;
    return DesignAttributes::WriteInteger(node, u"CommentPointSize", m_commentPointSize)
                   && DesignAttributes::WriteString(node, u"CommentFontColour", m_commentFontColour)
               ? TRUE
               : FALSE;
}

void XmlDesignColumnCalendar::TidyUp()
{
    XmlDesignCalendar::TidyUp();
    m_commentPointSize = 12;
    m_commentFontColour.Empty();
}

void XmlDesignColumnCalendar::UpdateDim()
{
    // The size is passed in 96-dpi pixels, not design units: 33 + 39 + 233 = 305 wide and 1005
    // high with the default layout.
    SetFixedDim(CSize(GetRowWidth(), GetColumnHeight()));
}

void XmlDesignColumnCalendar::UpdateUnitMetrics()
{
    // At 750 units a pixel the title height of 74 becomes 55500 and a row of 29 becomes 21750. A
    // metric added to the structure needs a line here, or its unit copy stays in pixels.
    m_unitMetrics.TitleHeight = ToUnits(m_metrics.TitleHeight);
    m_unitMetrics.RowHeight = ToUnits(m_metrics.RowHeight);
    m_unitMetrics.Column1Width = ToUnits(m_metrics.Column1Width);
    m_unitMetrics.Column2Width = ToUnits(m_metrics.Column2Width);
    m_unitMetrics.Column3Width = ToUnits(m_metrics.Column3Width);
    m_unitMetrics.LineWidth = ToUnits(m_metrics.LineWidth);
    m_unitMetrics.NumberInset = ToUnits(m_metrics.NumberInset);
    m_unitMetrics.CommentInset = ToUnits(m_metrics.CommentInset);
    m_unitMetrics.WeekdayInset = ToUnits(m_metrics.WeekdayInset);
    m_unitMetrics.HolidayInset = ToUnits(m_metrics.HolidayInset);
}

// The metrics are not copied; the copy constructor gets its own by delegating to the default
// constructor.
XmlDesignColumnCalendar& XmlDesignColumnCalendar::operator=(const XmlDesignColumnCalendar& other)
{
    XmlDesignCalendar::operator=(other);
    m_commentPointSize = other.m_commentPointSize;
    m_commentFontColour = other.m_commentFontColour;
    return *this;
}

int XmlDesignColumnCalendar::GetColumnHeight() const
{
    const int rows = GetNumRows();
    // One line more than there are rows, as lines also run above the first and below the last: 74
    // + 31 * 29 + 32 * 1 = 1005.
    return m_metrics.TitleHeight + rows * m_metrics.RowHeight + (rows + 1) * m_metrics.LineWidth;
}
