/*
 * Keeps the style of a month calendar in step across the archive, XML, copying and clearing, and
 * gives the derived arrangements their shared sizing helpers. Derived classes call these methods
 * first and then handle their own fields. Colours and opacities stay as the text that was read,
 * with no parsing here. A new style field has to be added to Serialize, Load, Save, TidyUp and the
 * assignment alike.
 */
#include "src/design/model/XmlDesignCalendar.h"

#include "outside/common/SerializeSchema.h"
#include "src/design/model/DesignAttributes.h"

namespace {

constexpr UINT kSchema = 1;

} // namespace

IMPLEMENT_SERIAL(XmlDesignCalendar, XmlDesignItemRoot, VERSIONABLE_SCHEMA | kSchema)

XmlDesignCalendar::~XmlDesignCalendar()
{
    XmlDesignCalendar::TidyUp();
}

void XmlDesignCalendar::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, kSchema);
    XmlDesignItemRoot::Serialize(ar);
    if (ar.IsStoring()) {
        // This order is the record layout. It differs from the order in Load and Save, where
        // attributes are found by name; here a swapped pair would put values in the wrong fields.
        ar << m_borderColour << m_borderOpacity << m_monthFont << m_monthPointSize << m_monthFontColour
           << m_monthBGColour << m_monthBGOpacity << m_daysFont << m_daysPointSize << m_numbersPointSize
           << m_numbersWDFontColour << m_numbersWEFontColour << m_numbersWDBGOpacity << m_numbersWEBGOpacity
           << m_numbersWDBGColour << m_numbersWEBGColour << m_bankHolidayPointSize;
    } else {
        // Mirrors the storing branch field by field; the bank holiday size comes last in both.
        ar >> m_borderColour >> m_borderOpacity >> m_monthFont >> m_monthPointSize >> m_monthFontColour
            >> m_monthBGColour >> m_monthBGOpacity >> m_daysFont >> m_daysPointSize >> m_numbersPointSize
            >> m_numbersWDFontColour >> m_numbersWEFontColour >> m_numbersWDBGOpacity >> m_numbersWEBGOpacity
            >> m_numbersWDBGColour >> m_numbersWEBGColour >> m_bankHolidayPointSize;
    }
}

XmlObject* XmlDesignCalendar::Clone() const
{
    return new XmlDesignCalendar(*this);
}

BOOL XmlDesignCalendar::Load(XmlLoader* loader, const XmlDomNodePtr& node)
{
    // The base reads its share first, and its failure ends the load before any style field is
    // touched.
    if (!XmlDesignItemRoot::Load(loader, node))
        return FALSE;
    const XmlLoaderNode& attributes = *loader->GetNode(node);
    using namespace DesignAttributes;
    // The results of these reads are not checked: every style attribute is optional. Loading into
    // a used object therefore keeps its earlier values wherever an attribute is absent, unless
    // TidyUp ran before.
    ReadInteger(attributes, u"BankHolidayPointSize", m_bankHolidayPointSize);
    ReadString(attributes, u"BorderColour", m_borderColour);
    ReadString(attributes, u"BorderOpacity", m_borderOpacity);
    ReadString(attributes, u"MonthFont", m_monthFont);
    ReadInteger(attributes, u"MonthPointSize", m_monthPointSize);
    ReadString(attributes, u"MonthFontColour", m_monthFontColour);
    ReadString(attributes, u"MonthBGColour", m_monthBGColour);
    ReadString(attributes, u"MonthBGOpacity", m_monthBGOpacity);
    ReadString(attributes, u"DaysFont", m_daysFont);
    ReadInteger(attributes, u"DaysPointSize", m_daysPointSize);
    ReadInteger(attributes, u"NumbersPointSize", m_numbersPointSize);
    ReadString(attributes, u"NumbersWDFontColour", m_numbersWDFontColour);
    ReadString(attributes, u"NumbersWEFontColour", m_numbersWEFontColour);
    ReadString(attributes, u"NumbersWDBGColour", m_numbersWDBGColour);
    ReadString(attributes, u"NumbersWEBGColour", m_numbersWEBGColour);
    ReadString(attributes, u"NumbersWDBGOpacity", m_numbersWDBGOpacity);
    ReadString(attributes, u"NumbersWEBGOpacity", m_numbersWEBGOpacity);
    return TRUE;
}

BOOL XmlDesignCalendar::Save(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const
{
    if (!XmlDesignItemRoot::Save(document, node, saveType))
        return FALSE;
    // Reports success with the base part written and the style left out. A derived class can
    // override ValidSaveType to choose this for some save types.
    if (!ValidSaveType(saveType))
        return TRUE;
    using namespace DesignAttributes;
    // The chain ends at the first attribute that fails, leaving those before it on the element; a
    // caller that gets FALSE has a partly written element.
    return WriteInteger(node, u"BankHolidayPointSize", m_bankHolidayPointSize)
                   && WriteString(node, u"BorderColour", m_borderColour)
                   && WriteString(node, u"BorderOpacity", m_borderOpacity) && WriteString(node, u"MonthFont", m_monthFont)
                   && WriteInteger(node, u"MonthPointSize", m_monthPointSize)
                   && WriteString(node, u"MonthFontColour", m_monthFontColour)
                   && WriteString(node, u"MonthBGColour", m_monthBGColour)
                   && WriteString(node, u"MonthBGOpacity", m_monthBGOpacity) && WriteString(node, u"DaysFont", m_daysFont)
                   && WriteInteger(node, u"DaysPointSize", m_daysPointSize)
                   && WriteInteger(node, u"NumbersPointSize", m_numbersPointSize)
                   && WriteString(node, u"NumbersWDFontColour", m_numbersWDFontColour)
                   && WriteString(node, u"NumbersWEFontColour", m_numbersWEFontColour)
                   && WriteString(node, u"NumbersWDBGColour", m_numbersWDBGColour)
                   && WriteString(node, u"NumbersWEBGColour", m_numbersWEBGColour)
                   && WriteString(node, u"NumbersWDBGOpacity", m_numbersWDBGOpacity)
                   && WriteString(node, u"NumbersWEBGOpacity", m_numbersWEBGOpacity)
               ? TRUE
               : FALSE;
}

BOOL XmlDesignCalendar::ValidSaveType(int saveType) const
{
    (void)saveType;
    // Every save type is accepted at this level.
    return TRUE;
}

void XmlDesignCalendar::TidyUp()
{
    XmlDesignItemRoot::TidyUp();
    // The same 12 points as the member initialisers in the class, so a cleared calendar has the
    // style of a new one. Change both places together.
    m_bankHolidayPointSize = 12;
    m_monthPointSize = 12;
    m_daysPointSize = 12;
    m_numbersPointSize = 12;
    // The list holds pointers because the strings themselves must be emptied; a list of CString
    // values would empty only copies.
    for (CString* name : {&m_borderColour, &m_borderOpacity, &m_monthFont, &m_monthFontColour, &m_monthBGColour,
                          &m_monthBGOpacity, &m_daysFont, &m_numbersWDFontColour, &m_numbersWEFontColour,
                          &m_numbersWDBGOpacity, &m_numbersWEBGOpacity, &m_numbersWDBGColour, &m_numbersWEBGColour})
        name->Empty();
}

XmlDesignCalendar& XmlDesignCalendar::operator=(const XmlDesignCalendar& other)
{
    // Copies the base part and the style fields one by one; a field missed here would also be
    // missing from copies and clones, since the copy constructor relies on this assignment.
    XmlDesignItemRoot::operator=(other);
    m_bankHolidayPointSize = other.m_bankHolidayPointSize;
    m_borderColour = other.m_borderColour;
    m_borderOpacity = other.m_borderOpacity;
    m_monthFont = other.m_monthFont;
    m_monthPointSize = other.m_monthPointSize;
    m_monthFontColour = other.m_monthFontColour;
    m_monthBGColour = other.m_monthBGColour;
    m_monthBGOpacity = other.m_monthBGOpacity;
    m_daysFont = other.m_daysFont;
    m_daysPointSize = other.m_daysPointSize;
    m_numbersPointSize = other.m_numbersPointSize;
    m_numbersWDFontColour = other.m_numbersWDFontColour;
    m_numbersWEFontColour = other.m_numbersWEFontColour;
    m_numbersWDBGOpacity = other.m_numbersWDBGOpacity;
    m_numbersWEBGOpacity = other.m_numbersWEBGOpacity;
    m_numbersWDBGColour = other.m_numbersWDBGColour;
    m_numbersWEBGColour = other.m_numbersWEBGColour;
    return *this;
}

void XmlDesignCalendar::SetFixedDim(const CSize& dim)
{
    // Scale and rotation are reset along with the size, because Load or Serialize may just have
    // restored others from the item's stored placement. Callers run this after reading for that
    // reason.
    SetScale(O2DLtScale(1.0, 1.0));
    SetRotate(0.0);
    SetDim(dim);
}

CRect XmlDesignCalendar::ToUnits(const CRect& pixels)
{
    // Each edge is converted on its own at 72000 / 96 = 750 units a pixel, so an inset of (8, 9,
    // 0, 0) becomes (6000, 6750, 0, 0).
    return CRect(ToUnits(pixels.left), ToUnits(pixels.top), ToUnits(pixels.right), ToUnits(pixels.bottom));
}
