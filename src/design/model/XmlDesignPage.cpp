/*
 * Keeps one page of a design: the title's text and style, the names of its background and layout,
 * and a photo ID and a nudge for each placeholder. Names are looked up in the open
 * XmlDesignPageContext when they are needed, so without one a page can be stored and copied, but
 * no template applied and no nudge computed. Photo IDs and nudges are two arrays indexed by
 * placeholder number, grown separately by SetPhotoItemID and NudgePhoto and emptied together by
 * ApplyTemplate and TidyUp.
 */
#include "src/design/model/XmlDesignPage.h"

#include "outside/burn/XMLManager.h"
#include "outside/burn/XmlEffect.h"
#include "outside/burn/XmlObjectCollection.h"
#include "outside/burn/XmlObjectDir.h"
#include "outside/common/SerializeSchema.h"
#include "outside/kernel/PixelMath.h"
#include "src/design/model/DesignAttributes.h"
#include "src/design/model/XmlDesignLayout.h"
#include "src/design/model/XmlDesignMultiLayout.h"
#include "src/design/model/XmlDesignPageContext.h"
#include "src/design/model/XmlDesignTemplate.h"
#include "src/items/AlbumItem.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

constexpr UINT kSchema = 1;
constexpr LPCTSTR kListSeparator = u",";
// Each nudge is two elements of this list: its scale, then its translation.
constexpr LPCTSTR kNudgeSeparator = u"|";
// Bytes of one photo ID in the archive, by which a stored count is checked against what is left.
constexpr ULONGLONG kGuidBytes = 16;
// Design units a point.
constexpr double kTextUnitsPerPoint = 72000.0 / 72.0;

// How far a photo of that shown size, filling the placeholder and zoomed, may be panned each way
// along the placeholder's own axes before one of its edges meets the placeholder's: half the
// difference of their sizes, in design units. Nothing when a size is unknown.
std::optional<std::pair<double, double>> PanLimits(const XmlDesignLayout& layout, int placeholder,
                                                   const CSize& photo, const O2DLtScale& zoom)
{
    int itemIndex = -1;
    const XmlDesignImageItem* item =
        layout.GetImageItemIndexOfPlaceholder(placeholder, &itemIndex) ? layout.GetImageItem(itemIndex) : nullptr;
    // The resolution and the photo's sides are divisors below, so zero has to be turned away here.
    if (!item || layout.GetDpi() <= 0 || photo.cx <= 0 || photo.cy <= 0)
        return std::nullopt;
    // At 150 dpi a pixel is 480 units, so a placeholder of 200 by 100 pixels at scale 1 measures
    // 96000 by 48000. The absolute value lets a negative scale count by its size alone.
    const double toUnits = 72000.0 / layout.GetDpi();
    const double width = std::fabs(item->GetDim().cx * item->GetScale().GetRx()) * toUnits;
    const double height = std::fabs(item->GetDim().cy * item->GetScale().GetRy()) * toUnits;
    if (width <= 0 || height <= 0)
        return std::nullopt;
    // The photo is cropped to the placeholder's shape: it covers it, overlapping along one axis.
    const double fill = std::max(width / photo.cx, height / photo.cy);
    // In that placeholder a photo of 300 by 200 has a fill of 320, the larger of 320 and 240, and
    // covers 96000 by 64000. At zoom 1 it can move 0 across and 8000 up or down; at zoom 1.5 it
    // can move 24000 each way. The absolute difference keeps the limits from going negative, which
    // std::clamp needs of its bounds.
    return std::make_pair(std::floor(std::fabs(photo.cx * fill * zoom.GetRx() - width) / 2),
                          std::floor(std::fabs(photo.cy * fill * zoom.GetRy() - height) / 2));
}

// The object of that name and class in one of the open design's directories, or null.
template <class T>
T* FindInDirectory(XmlObjectDir* (XmlDesignPageContext::*directory)() const, const CString& name)
{
    // No open context, no directory, an unknown name and an object of another class all end in the
    // same null, so callers have one pointer to test.
    const XmlDesignPageContext* context = XmlDesignPageContext::GetOpen();
    XmlObjectDir* found = context ? (context->*directory)() : nullptr;
    return found ? DYNAMIC_DOWNCAST(T, found->GetObjectFromName(name)) : nullptr;
}

CString NudgesText(const CArray<PhotoNudgeTransform, const PhotoNudgeTransform&>& nudges)
{
    CStringArray parts;
    // Two nudges give four parts: scale, translation, scale, translation. ReadNudges relies on
    // this order and swaps each pair, because the constructor takes the translation first.
    for (INT_PTR i = 0; i < nudges.GetSize(); ++i) {
        parts.Add(CXMLManager::ScaleCString(nudges[i].GetScale()));
        parts.Add(CXMLManager::TranslateCString(nudges[i].GetTranslate()));
    }
    return CXMLManager::CStringArrayCString(parts, kNudgeSeparator);
}

// Five parts give two nudges, from parts 0 and 1 and parts 2 and 3.
void ReadNudges(const CString& text, CArray<PhotoNudgeTransform, const PhotoNudgeTransform&>& nudges)
{
    CStringArray parts;
    CXMLManager::CStringCStringArray(text, parts, kNudgeSeparator);
    // An unpaired last element is no nudge.
    for (INT_PTR i = 0; i + 1 < parts.GetSize(); i += 2)
        nudges.Add(PhotoNudgeTransform(CXMLManager::CStringTranslate(parts[i + 1]), CXMLManager::CStringScale(parts[i])));
}

// An array count of the archive whose elements the bytes left can hold: a larger one is damage,
// refused before anything is allocated.
INT_PTR ReadElementCount(CArchive& ar, ULONGLONG elementBytes)
{
    const DWORD_PTR count = ar.ReadCount();
    // With 40 bytes left and 16 for each element, a count of 2 passes and 3 is refused.
    ar.RequireBytes(count, elementBytes);
    return static_cast<INT_PTR>(count);
}

template <class Array>
void SerializeArray(CArchive& ar, Array& array, ULONGLONG elementBytes)
{
    // When loading, the array gets its checked size first, so that SerializeElements below has
    // room to fill; when storing, the elements are already there.
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(array.GetSize()));
    } else {
        array.RemoveAll();
        array.SetSize(ReadElementCount(ar, elementBytes));
    }
    SerializeElements(ar, array.GetData(), array.GetSize());
}

} // namespace

IMPLEMENT_SERIAL(XmlDesignPage, XmlObject, VERSIONABLE_SCHEMA | kSchema)

XmlDesignPage::~XmlDesignPage()
{
    XmlDesignPage::TidyUp();
}

void XmlDesignPage::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, kSchema);
    XmlObject::Serialize(ar);
    // The field order in both branches is the archive format and has to stay the same.
    if (ar.IsStoring()) {
        m_titleEffects.Serialize(ar);
        ar << m_titleFont << m_titleText << m_titleColour << m_titleOpacity << m_background << m_layout
           << m_titlePointSize << m_titleBold << m_titleItalic << m_titleUnderline;
    } else {
        m_titleEffects.Serialize(ar);
        ar >> m_titleFont >> m_titleText >> m_titleColour >> m_titleOpacity >> m_background >> m_layout
            >> m_titlePointSize >> m_titleBold >> m_titleItalic >> m_titleUnderline;
    }
    // SerializeArray tests the direction itself, so these two calls serve storing and loading. The
    // template's name comes after them in the archive.
    SerializeArray(ar, m_photoItemIds, kGuidBytes);
    SerializeArray(ar, m_photoNudges, PhotoNudgeTransform::BlockSize);
    if (ar.IsStoring())
        ar << m_originalTemplate;
    else
        ar >> m_originalTemplate;
}

XmlObject* XmlDesignPage::Clone() const
{
    return new XmlDesignPage(*this);
}

BOOL XmlDesignPage::Load(XmlLoader* loader, const XmlDomNodePtr& node)
{
    if (!XmlObject::Load(loader, node))
        return FALSE;
    const XmlLoaderNode& attributes = *loader->GetNode(node);
    using namespace DesignAttributes;
    // Reused for the three list attributes; a list whose attribute is absent is not touched.
    CString value;
    if (attributes.GetAttValue(u"PhotoNudges", value))
        ReadNudges(value, m_photoNudges);
    if (attributes.GetAttValue(u"PhotoItemIDs", value))
        CXMLManager::CStringUUIDArray(value, m_photoItemIds, kListSeparator);
    if (attributes.GetAttValue(u"TitleEffects", value))
        CXMLManager::CStringCStringArray(value, m_titleEffects, kListSeparator);
    ReadString(attributes, u"TitleFont", m_titleFont);
    ReadString(attributes, u"TitleText", m_titleText);
    ReadString(attributes, u"TitleColour", m_titleColour);
    ReadString(attributes, u"TitleOpacity", m_titleOpacity);
    ReadBoolean(attributes, u"TitleUnderline", m_titleUnderline);
    ReadString(attributes, u"Background", m_background);
    ReadString(attributes, u"Layout", m_layout);
    ReadInteger(attributes, u"TitlePointSize", m_titlePointSize);
    ReadBoolean(attributes, u"TitleBold", m_titleBold);
    ReadBoolean(attributes, u"TitleItalic", m_titleItalic);
    ReadString(attributes, u"OriginalTemplate", m_originalTemplate);
    return TRUE;
}

BOOL XmlDesignPage::Save(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const
{
    if (!XmlObject::Save(document, node, saveType))
        return FALSE;
    if (!ValidSaveType(saveType))
        return TRUE;
    using namespace DesignAttributes;
    // The chain stops at the first attribute that is refused, and those before it are already on
    // the node.
    return WriteString(node, u"PhotoNudges", NudgesText(m_photoNudges))
                   && WriteString(node, u"PhotoItemIDs", CXMLManager::UUIDArrayCString(m_photoItemIds, kListSeparator))
                   && WriteString(node, u"TitleEffects", CXMLManager::CStringArrayCString(m_titleEffects, kListSeparator))
                   && WriteString(node, u"TitleFont", m_titleFont) && WriteString(node, u"TitleText", m_titleText)
                   && WriteString(node, u"TitleColour", m_titleColour)
                   && WriteString(node, u"TitleOpacity", m_titleOpacity)
                   && WriteBoolean(node, u"TitleUnderline", m_titleUnderline)
                   && WriteString(node, u"Background", m_background) && WriteString(node, u"Layout", m_layout)
                   && WriteInteger(node, u"TitlePointSize", m_titlePointSize)
                   && WriteBoolean(node, u"TitleBold", m_titleBold) && WriteBoolean(node, u"TitleItalic", m_titleItalic)
                   && WriteString(node, u"OriginalTemplate", m_originalTemplate)
               ? TRUE
               : FALSE;
}

BOOL XmlDesignPage::ValidSaveType(int saveType) const
{
    (void)saveType;
    return TRUE;
}

void XmlDesignPage::TidyUp()
{
    XmlObject::TidyUp();
    for (CString* name : {&m_originalTemplate, &m_titleFont, &m_titleText, &m_titleColour, &m_titleOpacity,
                          &m_background, &m_layout})
        name->Empty();
    m_titleEffects.RemoveAll();
    m_titlePointSize = 0;
    m_titleBold = 0;
    m_titleItalic = 0;
    m_titleUnderline = 0;
    m_photoItemIds.RemoveAll();
    m_photoNudges.RemoveAll();
}

bool XmlDesignPage::SetPhotoItemID(int placeholder, const GUID& id)
{
    if (placeholder < 0)
        return false;
    // Setting placeholder 3 on an empty page makes the array four long, so entries 0 to 2 exist
    // without a photo having been set for them.
    if (placeholder >= GetNumPhotoItemIDs())
        m_photoItemIds.SetSize(placeholder + 1);
    // Must be stored before the reset, because ComputeNudge finds the photo by this ID and refuses
    // a placeholder the array does not reach.
    m_photoItemIds[placeholder] = id;
    // A new photo starts unmoved; when that cannot be computed its nudge stays as it was.
    NudgePhoto(placeholder, NudgeReset, 0, 0.0);
    // Tells that the ID was stored, whether or not the nudge could be reset.
    return true;
}

bool XmlDesignPage::GetPhotoItemID(int placeholder, GUID* id) const
{
    // On failure the caller's GUID is left as it was.
    if (placeholder < 0 || placeholder >= GetNumPhotoItemIDs())
        return false;
    *id = m_photoItemIds[placeholder];
    return true;
}

bool XmlDesignPage::NudgePhoto(int placeholder, NudgeKind kind, int stepPixels, double amount)
{
    if (placeholder < 0)
        return false;
    // Has to grow before ComputeNudge, which refuses a placeholder beyond the array. If the
    // computing then fails, the new entries stay as default nudges.
    if (placeholder >= GetNumPhotoNudges())
        m_photoNudges.SetSize(placeholder + 1);
    // Computed into a local first, so a failure leaves the stored nudge alone.
    PhotoNudgeTransform nudge;
    if (!ComputeNudge(placeholder, kind, stepPixels, amount, &nudge))
        return false;
    m_photoNudges[placeholder] = nudge;
    return true;
}

bool XmlDesignPage::ComputeNudge(int placeholder, NudgeKind kind, int stepPixels, double amount,
                                 PhotoNudgeTransform* out) const
{
    // Both arrays are read below without another test, and they can differ in length, so the index
    // must lie within each.
    if (placeholder < 0 || placeholder >= GetNumPhotoNudges() || placeholder >= GetNumPhotoItemIDs())
        return false;
    const auto* layout = FindInDirectory<XmlDesignLayout>(&XmlDesignPageContext::GetLayoutsDir, m_layout);
    const XmlDesignPageContext* context = XmlDesignPageContext::GetOpen();
    // A layout can be found only through an open context, so the test of the layout covers the
    // context too.
    const AlbumItem* photo = layout ? context->FindAlbumItem(m_photoItemIds[placeholder]) : nullptr;
    if (!photo)
        return false;
    const PhotoNudgeTransform& current = m_photoNudges[placeholder];
    double dx = current.GetTranslate().GetDx();
    double dy = current.GetTranslate().GetDy();
    double rx = current.GetScale().GetRx();
    double ry = current.GetScale().GetRy();
    // A step covers the same distance on the canvas whatever its zoom: the step in canvas pixels,
    // grown with the photo's zoom, taken back into design units.
    const O2DLtGeneral toUnits = context->GetViewTransform(*layout).GetInverse();
    // With a step of 10 and a zoom of 2 both values are 20. If the inverse view has 100 on its
    // diagonal and 0 elsewhere, sx and sy are 2000 units; the other two terms matter when the view
    // turns the axes. The zoom used is the one before this nudge.
    const double width = stepPixels * rx;
    const double height = stepPixels * ry;
    const double sx = std::lround(toUnits.GetM11() * width + toUnits.GetM12() * height);
    const double sy = std::lround(toUnits.GetM21() * width + toUnits.GetM22() * height);
    // The step matters only to the four moves and the amount only to the two zooms, which is why
    // SetPhotoItemID can pass zeros with a reset.
    switch (kind) {
    case NudgeZoomIn:
        rx += amount;
        ry += amount;
        break;
    case NudgeZoomOut:
        rx -= amount;
        ry -= amount;
        break;
    case NudgeMoveLeft:
        dx -= sx;
        break;
    case NudgeMoveRight:
        dx += sx;
        break;
    case NudgeMoveUp:
        dy -= sy;
        break;
    case NudgeMoveDown:
        dy += sy;
        break;
    case NudgeReset:
        rx = ry = 1.0;
        dx = dy = 0.0;
        break;
    }
    // Holds a zoom out at the smallest scale. This comes before the pan is limited, because the
    // limits depend on the final zoom.
    rx = std::max(rx, PhotoNudgeTransform::MinNudgeScale);
    ry = std::max(ry, PhotoNudgeTransform::MinNudgeScale);
    // The pan stops where the photo's edge meets the placeholder's, so the page never shows
    // through; a zoom out brings a pan past the new limits back to them.
    if (const auto limits = PanLimits(*layout, placeholder, photo->GetDisplaySize(), O2DLtScale(rx, ry))) {
        // With limits of 0 and 8000 a pan of 500, -9500 becomes 0, -8000. When PanLimits gives
        // nothing, the pan is kept as computed.
        dx = std::clamp(dx, -limits->first, limits->first);
        dy = std::clamp(dy, -limits->second, limits->second);
    }
    *out = PhotoNudgeTransform(O2DLtTranslate(dx, dy), O2DLtScale(rx, ry));
    return true;
}

void XmlDesignPage::SetLayout(const CString& layout)
{
    m_layout = layout;
    // Looks the layout up by m_layout, so the name must be set first.
    UpdateTitlePointSize();
}

void XmlDesignPage::UpdateTitlePointSize()
{
    const auto* layout = FindInDirectory<XmlDesignLayout>(&XmlDesignPageContext::GetLayoutsDir, m_layout);
    // Without a layout or a title in it the old size stays. A point is 1000 units, so a title of
    // 24 points gives 24000.
    if (layout && layout->GetTitle())
        m_titlePointSize = RoundHalfUp(kTextUnitsPerPoint * layout->GetTitle()->GetPointSize());
}

XmlDesignTemplate* XmlDesignPage::ApplyTemplate(const CString& templateName, int layoutIndex)
{
    auto* applied = FindInDirectory<XmlDesignTemplate>(&XmlDesignPageContext::GetTemplatesDir, templateName);
    // Nothing has been changed yet, so an unknown template name leaves the page as it was.
    if (!applied)
        return nullptr;
    m_originalTemplate = applied->GetName();
    SetTitleColour(applied->GetTitleColour());
    SetTitleOpacity(applied->GetTitleOpacity());
    SetBackground(applied->GetBackground());
    // The template's layout name is that of a multi-layout, from which the index picks the layout
    // for this page. If either is not found, the page keeps its former layout and title size, and
    // the rest of the template is still applied.
    const auto* layouts = FindInDirectory<XmlDesignMultiLayout>(&XmlDesignPageContext::GetMultiLayoutsDir, applied->GetLayout());
    if (const XmlObject* layout = layouts ? layouts->GetObjectFromIndex(layoutIndex) : nullptr)
        SetLayout(layout->GetName());
    SetTitleFont(applied->GetTitleFont());
    CStringArray effects;
    // The theme is resolved to effect names now, and the page keeps those names and not the
    // theme's.
    GetThemeEffectNames(applied->GetTitleEffectTheme(), &effects);
    SetTitleEffects(effects);
    SetTitleText(applied->GetTitleText());
    SetTitleUnderline(applied->GetTitleUnderline());
    SetTitleBold(applied->GetTitleBold());
    SetTitleItalic(applied->GetTitleItalic());
    // Both arrays are indexed by the placeholders of the former layout, so they are emptied
    // together. A caller that wants to keep the photos must read their IDs before applying a
    // template.
    m_photoItemIds.RemoveAll();
    m_photoNudges.RemoveAll();
    return applied;
}

void XmlDesignPage::GetThemeEffectNames(const CString& themeName, CStringArray* names)
{
    // Emptied before the lookup, so an unknown theme gives an empty list and not the names the
    // caller passed in.
    names->RemoveAll();
    const auto* theme = FindInDirectory<XmlObjectCollection>(&XmlDesignPageContext::GetEffectThemesDir, themeName);
    if (!theme)
        return;
    for (const XmlObject* effect : theme->GetObjects(RUNTIME_CLASS(XmlEffect)))
        names->Add(effect->GetName());
}

bool XmlDesignPage::GetPhotoNudge(int placeholder, PhotoNudgeTransform* nudge) const
{
    if (placeholder < 0 || placeholder >= GetNumPhotoNudges())
        return false;
    *nudge = m_photoNudges[placeholder];
    return true;
}

XmlDesignPage& XmlDesignPage::operator=(const XmlDesignPage& other)
{
    XmlObject::operator=(other);
    m_originalTemplate = other.m_originalTemplate;
    m_titlePointSize = other.m_titlePointSize;
    m_titleBold = other.m_titleBold;
    m_titleItalic = other.m_titleItalic;
    m_titleUnderline = other.m_titleUnderline;
    // The arrays cannot be assigned, hence Copy, which replaces the old elements and takes over
    // the length.
    m_titleEffects.Copy(other.m_titleEffects);
    m_photoItemIds.Copy(other.m_photoItemIds);
    m_photoNudges.Copy(other.m_photoNudges);
    m_titleFont = other.m_titleFont;
    m_titleText = other.m_titleText;
    m_titleColour = other.m_titleColour;
    m_titleOpacity = other.m_titleOpacity;
    m_background = other.m_background;
    m_layout = other.m_layout;
    return *this;
}
