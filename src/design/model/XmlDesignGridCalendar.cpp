/*
 * Adds the day-name colours and the placing of the day numbers to the calendar, and sizes the item
 * from its grid of cells. The alignment is one number in the archive but two words in XML;
 * ParseAlignmentWords and FormatAlignmentWords translate between them and must agree on the
 * numbering, three columns to a row. Reading either form ends in UpdateDim, which overrides the
 * restored placement.
 */
#include "src/design/model/XmlDesignGridCalendar.h"

#include "outside/common/SerializeSchema.h"
#include "src/design/model/DesignAttributes.h"

namespace {

constexpr UINT kSchema = 2;
// Records before this one end before the numbers' alignment.
constexpr UINT kSchemaWithAlignment = 2;

// 0, 1 or 2: left, centre, right (or top, centre, bottom).
int ParseThird(const CString& word, LPCTSTR first, LPCTSTR last)
{
    // The copy is lower-cased so that "Left" and "LEFT" match alike; first and last must therefore
    // be passed in lower case.
    CString lower = word;
    lower.MakeLower();
    if (lower == first)
        return 0;
    if (lower == last)
        return 2;
    // Any other word, an empty or misspelt one included, counts as the centre, so parsing never
    // fails.
    return 1;
}

} // namespace

IMPLEMENT_SERIAL(XmlDesignGridCalendar, XmlDesignCalendar, VERSIONABLE_SCHEMA | kSchema)

XmlDesignGridCalendar::XmlDesignGridCalendar()
{
    XmlDesignGridCalendar::UpdateUnitMetrics();
}

XmlDesignGridCalendar::~XmlDesignGridCalendar()
{
    XmlDesignGridCalendar::TidyUp();
}

void XmlDesignGridCalendar::Serialize(CArchive& ar)
{
    // When reading, the schema decides below whether the record has an alignment at its end.
    const UINT schema = OCFF::SerializeSchema(ar, kSchema);
    XmlDesignCalendar::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_daysFontColour << m_daysBGColour << m_daysBGOpacity << m_numbersAlignment;
        return;
    }
    ar >> m_daysFontColour >> m_daysBGColour >> m_daysBGOpacity;
    // An older record leaves the alignment the object already had. Reading it regardless would
    // consume bytes belonging to whatever follows in the archive.
    if (schema >= kSchemaWithAlignment)
        ar >> m_numbersAlignment;
    // Comes last so that the size from the cells wins over the one the base read.
    UpdateDim();
}

XmlObject* XmlDesignGridCalendar::Clone() const
{
    return new XmlDesignGridCalendar(*this);
}

BOOL XmlDesignGridCalendar::Load(XmlLoader* loader, const XmlDomNodePtr& node)
{
    if (!XmlDesignCalendar::Load(loader, node))
        return FALSE;
    const XmlLoaderNode& attributes = *loader->GetNode(node);
    DesignAttributes::ReadString(attributes, u"DaysFontColour", m_daysFontColour);
    DesignAttributes::ReadString(attributes, u"DaysBGColour", m_daysBGColour);
    DesignAttributes::ReadString(attributes, u"DaysBGOpacity", m_daysBGOpacity);
    CString horizontal;
    CString vertical;
    // Both words are needed: with only one of them present, the alignment stays as it was.
    if (attributes.GetAttValue(u"NumbersHAlignment", horizontal) && attributes.GetAttValue(u"NumbersVAlignment", vertical))
        m_numbersAlignment = ParseAlignmentWords(horizontal, vertical);
    UpdateDim();
    return TRUE;
}

BOOL XmlDesignGridCalendar::Save(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const
{
    if (!XmlDesignCalendar::Save(document, node, saveType))
        return FALSE;
    CString horizontal;
    CString vertical;
    // Always yields two valid words, so an alignment outside the nine known ones is saved to XML
    // as Centre and Centre, while the archive keeps the raw number.
    FormatAlignmentWords(m_numbersAlignment, horizontal, vertical);
    using namespace DesignAttributes;
    return WriteString(node, u"DaysFontColour", m_daysFontColour) && WriteString(node, u"DaysBGColour", m_daysBGColour)
                   && WriteString(node, u"DaysBGOpacity", m_daysBGOpacity)
                   && WriteString(node, u"NumbersHAlignment", horizontal)
                   && WriteString(node, u"NumbersVAlignment", vertical)
               ? TRUE
               : FALSE;
}

void XmlDesignGridCalendar::TidyUp()
{
    XmlDesignCalendar::TidyUp();
    m_daysFontColour.Empty();
    m_daysBGColour.Empty();
    m_daysBGOpacity.Empty();
    // Cleared calendars put the numbers at the top centre, unlike the centre-centre fallback used
    // for values out of range.
    m_numbersAlignment = XmlTransform::AlignCentreTop;
}

void XmlDesignGridCalendar::UpdateDim()
{
    const int rows = GetNumRows();
    const int columns = GetNumColumns();
    // The width counts only the lines between columns, the height also those above and below the
    // rows: 7 columns would have 6 lines, 6 rows would have 7. The result is in pixels, as
    // SetFixedDim gets it from the column calendar too.
    SetFixedDim(CSize(columns * m_metrics.CellWidth + (columns - 1) * m_metrics.LineWidth,
                      m_metrics.TitleHeight + m_metrics.DayNamesHeight + rows * m_metrics.CellHeight
                          + (rows + 1) * m_metrics.LineWidth));
}

void XmlDesignGridCalendar::UpdateUnitMetrics()
{
    // Has to cover every metric; one left out would keep its pixel value among design units.
    m_unitMetrics.TitleHeight = ToUnits(m_metrics.TitleHeight);
    m_unitMetrics.DayNamesHeight = ToUnits(m_metrics.DayNamesHeight);
    m_unitMetrics.CellHeight = ToUnits(m_metrics.CellHeight);
    m_unitMetrics.CellWidth = ToUnits(m_metrics.CellWidth);
    m_unitMetrics.LineWidth = ToUnits(m_metrics.LineWidth);
    m_unitMetrics.NumberInset = ToUnits(m_metrics.NumberInset);
    m_unitMetrics.WeekdayInset = ToUnits(m_metrics.WeekdayInset);
    m_unitMetrics.HolidayInset = ToUnits(m_metrics.HolidayInset);
}

XmlTransform::TranslateAlign XmlDesignGridCalendar::GetCheckedNumbersAlignment() const
{
    // The member may hold any number an archive delivered, so it is checked on use and not
    // changed. The test relies on the nine alignments being numbered without gaps from left top to
    // right bottom.
    if (m_numbersAlignment >= XmlTransform::AlignLeftTop && m_numbersAlignment <= XmlTransform::AlignRightBottom)
        return m_numbersAlignment;
    return XmlTransform::AlignCentreCentre;
}

XmlDesignGridCalendar& XmlDesignGridCalendar::operator=(const XmlDesignGridCalendar& other)
{
    // Style only: the metrics are left alone, so no unit copies need remaking.
    XmlDesignCalendar::operator=(other);
    m_daysFontColour = other.m_daysFontColour;
    m_daysBGColour = other.m_daysBGColour;
    m_daysBGOpacity = other.m_daysBGOpacity;
    m_numbersAlignment = other.m_numbersAlignment;
    return *this;
}

XmlTransform::TranslateAlign XmlDesignGridCalendar::ParseAlignmentWords(const CString& horizontal,
                                                                        const CString& vertical)
{
    // The vertical third picks the row and the horizontal third the column: "Bottom" with "Right"
    // gives 2 * 3 + 2 = 8, "Centre" with "Left" gives 1 * 3 + 0 = 3.
    return static_cast<XmlTransform::TranslateAlign>(ParseThird(vertical, u"top", u"bottom") * 3
                                                     + ParseThird(horizontal, u"left", u"right"));
}

void XmlDesignGridCalendar::FormatAlignmentWords(XmlTransform::TranslateAlign align, CString& horizontal,
                                                 CString& vertical)
{
    // The order must match the 0, 1, 2 of ParseThird. The capitals do no harm on the way back,
    // since parsing ignores case.
    static constexpr LPCTSTR kHorizontal[] = {u"Left", u"Centre", u"Right"};
    static constexpr LPCTSTR kVertical[] = {u"Top", u"Centre", u"Bottom"};
    // The range check also keeps both table lookups within their three entries.
    const int value = align >= XmlTransform::AlignLeftTop && align <= XmlTransform::AlignRightBottom
                          ? static_cast<int>(align)
                          : static_cast<int>(XmlTransform::AlignCentreCentre);
    // Undoes the parsing formula: 5 gives 5 % 3 = 2, "Right", and 5 / 3 = 1, "Centre".
    horizontal = kHorizontal[value % 3];
    vertical = kVertical[value / 3];
}
