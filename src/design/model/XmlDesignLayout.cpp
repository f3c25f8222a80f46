/*
 * Loads, stores and copies a page arrangement, finds its placeholders and converts its size and
 * clip to another resolution. The title, calendars and image items are held by counted pointers,
 * and both ways of loading pass calendars and items through the Add methods. A placeholder is
 * known by its position among the image items flagged as such, so the order of m_imageItems
 * decides which photo of a page goes where. The clip depends on the page size, which therefore has
 * to be read first.
 */
#include "src/design/model/XmlDesignLayout.h"

#include "outside/burn/XMLManager.h"
#include "outside/common/SerializeSchema.h"
#include "src/design/model/DesignAttributes.h"

#include <cmath>

namespace {

constexpr UINT kSchema = 0;

// Appends the item's own element; what the item could not write is left out, and the layout
// goes on with the next item.
void SaveChild(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, const XmlObject& child, int saveType)
{
    if (const XmlDomNodePtr element = CXMLManager::CreateDOMNode(document, child.GetRootName())) {
        child.Save(document, element, saveType);
        node->appendChild(element);
    }
}

template <class Item>
void WriteItems(CArchive& ar, const std::vector<Kernel::CPtr<Item>>& items)
{
    // The count goes first as an int, the form ReadItemCount takes back.
    ar << static_cast<int>(items.size());
    for (const auto& item : items)
        ar.WriteObject(item.GetPtr());
}

int Scaled(int value, double factor)
{
    // Halves are rounded away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    return static_cast<int>(std::lround(value * factor));
}

} // namespace

IMPLEMENT_SERIAL(XmlDesignLayout, XmlObject, VERSIONABLE_SCHEMA | kSchema)

XmlDesignLayout::~XmlDesignLayout()
{
    XmlDesignLayout::TidyUp();
}

void XmlDesignLayout::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, kSchema);
    XmlObject::Serialize(ar);
    // Image items come before calendars in the archive, the reverse of their order in Save; the
    // loading half below must keep to the same sequence.
    if (ar.IsStoring()) {
        ar << m_dpi << m_photoPlaceholderPtSize << m_photoPlaceholderColour << m_photoPlaceholderOpacity
           << m_photoPlaceholderEffectTheme;
        ar.WriteObject(m_title.GetPtr());
        WriteItems(ar, m_imageItems);
        WriteItems(ar, m_calendars);
        ar << static_cast<const SIZE&>(m_size) << static_cast<const RECT&>(m_clip);
        return;
    }
    ar >> m_dpi >> m_photoPlaceholderPtSize >> m_photoPlaceholderColour >> m_photoPlaceholderOpacity
        >> m_photoPlaceholderEffectTheme;
    // The Add methods append, so a layout that already has items must be emptied before it is
    // loaded again.
    m_imageItems.clear();
    m_calendars.clear();
    // The layout holds its items: one that held the layout could never be freed.
    m_title = static_cast<XmlDesignTitle*>(ar.ReadHeldObject(RUNTIME_CLASS(XmlDesignTitle)));
    for (int count = ReadItemCount(ar); count > 0; --count)
        AddImageItem(static_cast<XmlDesignImageItem*>(ar.ReadHeldObject(RUNTIME_CLASS(XmlDesignImageItem))));
    for (int count = ReadItemCount(ar); count > 0; --count)
        AddCalendar(static_cast<XmlDesignCalendar*>(ar.ReadHeldObject(RUNTIME_CLASS(XmlDesignCalendar))));
    // Both are taken as they were stored, so the clip is not computed again here.
    ar >> static_cast<SIZE&>(m_size) >> static_cast<RECT&>(m_clip);
}

int XmlDesignLayout::ReadItemCount(CArchive& ar)
{
    int count = 0;
    // With 10 bytes left a count of 5 passes, since it needs at least 10, while 6 is refused
    // before the loop in Serialize starts.
    ar >> count;
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // Every reference takes at least a two-byte tag.
    ar.RequireBytes(static_cast<ULONGLONG>(count), 2);
    return count;
}

XmlObject* XmlDesignLayout::Clone() const
{
    return new XmlDesignLayout(*this);
}

BOOL XmlDesignLayout::Load(XmlLoader* loader, const XmlDomNodePtr& node)
{
    if (!XmlObject::Load(loader, node))
        return FALSE;
    const XmlLoaderNode& attributes = *loader->GetNode(node);
    // The loader has already built the child objects, and here they are sorted by class. The cast
    // accepts derived classes, so a grid calendar is added as a calendar. Of several titles the
    // last one stays, and a child of another class is passed over.
    for (XmlObject* child : attributes.GetObjects()) {
        if (auto* title = DYNAMIC_DOWNCAST(XmlDesignTitle, child))
            SetTitle(title);
        else if (auto* item = DYNAMIC_DOWNCAST(XmlDesignImageItem, child))
            AddImageItem(item);
        else if (auto* calendar = DYNAMIC_DOWNCAST(XmlDesignCalendar, child))
            AddCalendar(calendar);
    }
    DesignAttributes::ReadInteger(attributes, u"Dpi", m_dpi);
    CString value;
    if (attributes.GetAttValue(u"Size", value))
        m_size = CXMLManager::CStringSize(value);
    // Stays empty when there is no Clip attribute, which ComputeClip turns into the whole page.
    CRect clip;
    if (attributes.GetAttValue(u"Clip", value))
        clip = CXMLManager::CStringRect(value);
    // Uses m_size, so it must follow the reading of Size. On a page of 640 by 480 a clip of 600,
    // 400, 700, 500 becomes 600, 400, 640, 480.
    m_clip = ComputeClip(clip);
    DesignAttributes::ReadString(attributes, u"PhotoPlaceholderColour", m_photoPlaceholderColour);
    DesignAttributes::ReadString(attributes, u"PhotoPlaceholderOpacity", m_photoPlaceholderOpacity);
    DesignAttributes::ReadString(attributes, u"PhotoPlaceholderEffectTheme", m_photoPlaceholderEffectTheme);
    DesignAttributes::ReadInteger(attributes, u"PhotoPlaceholderPtSize", m_photoPlaceholderPtSize);
    return TRUE;
}

BOOL XmlDesignLayout::Save(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const
{
    if (!XmlObject::Save(document, node, saveType))
        return FALSE;
    if (!ValidSaveType(saveType))
        return TRUE;
    using namespace DesignAttributes;
    if (!WriteInteger(node, u"PhotoPlaceholderPtSize", m_photoPlaceholderPtSize)
        || !WriteString(node, u"PhotoPlaceholderColour", m_photoPlaceholderColour)
        || !WriteString(node, u"PhotoPlaceholderOpacity", m_photoPlaceholderOpacity)
        || !WriteString(node, u"PhotoPlaceholderEffectTheme", m_photoPlaceholderEffectTheme)
        || !WriteInteger(node, u"Dpi", m_dpi) || !WriteString(node, u"Size", CXMLManager::SizeCString(m_size))
        || !WriteString(node, u"Clip", CXMLManager::RectCString(m_clip)))
        return FALSE;
    if (m_title)
        SaveChild(document, node, *m_title, saveType);
    for (const auto& calendar : m_calendars)
        SaveChild(document, node, *calendar, saveType);
    // Items are written in list order, because their placeholder numbers follow from it.
    for (const auto& item : m_imageItems)
        SaveChild(document, node, *item, saveType);
    return TRUE;
}

BOOL XmlDesignLayout::ValidSaveType(int saveType) const
{
    (void)saveType;
    return TRUE;
}

void XmlDesignLayout::TidyUp()
{
    XmlObject::TidyUp();
    m_imageItems.clear();
    m_calendars.clear();
    m_title = nullptr;
}

XmlDesignLayout& XmlDesignLayout::operator=(const XmlDesignLayout& other)
{
    XmlObject::operator=(other);
    m_dpi = other.m_dpi;
    m_photoPlaceholderPtSize = other.m_photoPlaceholderPtSize;
    m_photoPlaceholderColour = other.m_photoPlaceholderColour;
    m_photoPlaceholderOpacity = other.m_photoPlaceholderOpacity;
    m_photoPlaceholderEffectTheme = other.m_photoPlaceholderEffectTheme;
    m_size = other.m_size;
    m_clip = other.m_clip;
    // Counted pointers take the new references before they let go of the old ones.
    m_title = other.m_title;
    // An assignment to itself leaves the lists alone. Otherwise the pointers are copied and not
    // the objects, so a change to an item shows in both layouts.
    if (this != &other) {
        m_imageItems = other.m_imageItems;
        m_calendars = other.m_calendars;
    }
    return *this;
}

void XmlDesignLayout::AddImageItem(XmlDesignImageItem* item)
{
    if (item)
        m_imageItems.emplace_back(item);
}

void XmlDesignLayout::AddCalendar(XmlDesignCalendar* calendar)
{
    if (calendar)
        m_calendars.emplace_back(calendar);
}

XmlDesignImageItem* XmlDesignLayout::GetImageItem(int index) const
{
    return index >= 0 && index < GetNumImageItems() ? m_imageItems[static_cast<std::size_t>(index)].GetPtr() : nullptr;
}

XmlDesignCalendar* XmlDesignLayout::GetCalendar(int index) const
{
    return index >= 0 && index < GetNumCalendars() ? m_calendars[static_cast<std::size_t>(index)].GetPtr() : nullptr;
}

int XmlDesignLayout::CountPlaceholders() const
{
    int count = 0;
    // A flag of any nonzero value counts as one, so the result is a number of items and not a sum
    // of flags.
    for (const auto& item : m_imageItems)
        count += item->GetPhotoPlaceholder() ? 1 : 0;
    return count;
}

bool XmlDesignLayout::GetPlaceholderIndex(int itemIndex, int* placeholderIndex) const
{
    *placeholderIndex = -1;
    const XmlDesignImageItem* item = GetImageItem(itemIndex);
    if (!item || !item->GetPhotoPlaceholder())
        return false;
    // Counts the placeholders in front of the item: with flags 1, 0, 1 the item at index 2 is
    // placeholder 1.
    int before = 0;
    for (int i = 0; i < itemIndex; ++i)
        before += m_imageItems[static_cast<std::size_t>(i)]->GetPhotoPlaceholder() ? 1 : 0;
    *placeholderIndex = before;
    return true;
}

bool XmlDesignLayout::GetImageItemIndexOfPlaceholder(int placeholderIndex, int* itemIndex) const
{
    *itemIndex = -1;
    int placeholder = 0;
    for (int i = 0; i < GetNumImageItems(); ++i) {
        if (!m_imageItems[static_cast<std::size_t>(i)]->GetPhotoPlaceholder())
            continue;
        // The number goes up for each placeholder passed, whether it matches or not. With flags 0,
        // 1, 1 placeholder 1 is the item at index 2; a negative number matches nothing.
        if (placeholder++ == placeholderIndex) {
            *itemIndex = i;
            return true;
        }
    }
    return false;
}

CRect XmlDesignLayout::ComputeClip(const CRect& rect) const
{
    const CRect page(0, 0, m_size.cx, m_size.cy);
    if (rect.IsRectEmpty())
        return page;
    CRect clip;
    // A rectangle wholly off the page gives an empty clip, not the whole page.
    clip.IntersectRect(&rect, &page);
    return clip;
}

double XmlDesignLayout::UnitsFactor(int unitsPerInch) const
{
    // A resolution of zero or less gives a factor of 1, which avoids the division. For 72000 units
    // an inch at 150 dpi the factor is 480, so a width of 640 becomes 307200.
    return m_dpi > 0 ? static_cast<double>(unitsPerInch) / m_dpi : 1.0;
}

CSize XmlDesignLayout::GetUnitsSize(int unitsPerInch) const
{
    const double factor = UnitsFactor(unitsPerInch);
    return CSize(Scaled(m_size.cx, factor), Scaled(m_size.cy, factor));
}

CRect XmlDesignLayout::GetUnitsClipRect(int unitsPerInch) const
{
    const double factor = UnitsFactor(unitsPerInch);
    // Each edge is scaled and rounded by itself, so a clip that ends at the page's edge still ends
    // there at the new resolution, in step with GetUnitsSize.
    return CRect(Scaled(m_clip.left, factor), Scaled(m_clip.top, factor), Scaled(m_clip.right, factor),
                 Scaled(m_clip.bottom, factor));
}
