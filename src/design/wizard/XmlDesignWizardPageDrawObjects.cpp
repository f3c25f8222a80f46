/*
 * Freezes what a page needs for drawing into a snapshot, and records where the finished draw
 * objects lie. FillFromPage copies the title, photos, nudges and, for calendar designs, the month
 * with its texts; FillFromTemplate then lays a template's look over that, as a preview needs.
 * BuildDrawObjects reads the snapshot by its getters. Once the objects are built and sorted,
 * ComputePositions stores their quads and transforms in an XmlDesignWizardPageDrawObjectPositions,
 * whose image lists run in parallel: one index means the same image in each.
 */
#include "src/design/wizard/XmlDesignWizardPageDrawObjects.h"

#include "outside/burn/XmlObjectCollection.h"
#include "src/design/model/XmlDesignMultiLayout.h"
#include "src/design/model/XmlDesignTemplate.h"
#include "src/design/render/XmlDesignImageDrawObject.h"
#include "src/design/render/XmlDesignTextDrawObject.h"
#include "src/design/wizard/DesignKind.h"
#include "src/design/wizard/DesignUnits.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/design/wizard/XmlDesignWizardPage.h"

#include <cmath>

namespace {

template <class T>
T* Find(XmlObjectDir* directory, const CString& name)
{
    return directory ? dynamic_cast<T*>(directory->GetObjectFromName(name)) : nullptr;
}

} // namespace

XmlDesignWizardPageDrawObjects::XmlDesignWizardPageDrawObjects(XmlDesignWizardPage* page)
{
    FillFromPage(page);
    // Every bit that PagePart defines lies within this mask, so all four parts are built.
    m_parts = 0xFFFF;
}

XmlDesignWizardPageDrawObjects::XmlDesignWizardPageDrawObjects(XmlDesignWizardPage* page, unsigned parts)
{
    FillFromPage(page);
    m_parts = parts;
}

XmlDesignWizardPageDrawObjects::XmlDesignWizardPageDrawObjects(XmlDesignWizardPage* page, unsigned parts,
                                                               const Guids& staleItemIds)
    : XmlDesignWizardPageDrawObjects(page, parts)
{
    // The other two constructors leave this list empty, which BuildDrawObjects takes as all
    // images.
    m_staleItemIds.Copy(staleItemIds);
}

void XmlDesignWizardPageDrawObjects::FillFromPage(XmlDesignWizardPage* page)
{
    // Set before the early return, because FillFromTemplate does nothing without a page. A page
    // whose layout is not resolved leaves the other fields at their defaults.
    m_page = page;
    if (!page || !page->GetLayoutObject())
        return;
    const XmlDesignLayout* layout = page->GetLayoutObject();
    m_drawMode = 1;
    m_titlePointSize = page->GetTitlePointSize();
    m_layoutName = layout->GetName();
    // The title size the layout was made for, with 24 points when it has no title.
    // BuildDrawObjects divides the page's own title size by it to scale the title effects.
    m_templateTitleSize = PointsToTextUnits(layout->GetTitle() ? layout->GetTitle()->GetPointSize() : 24);
    m_backgroundName = page->GetBackground();
    m_titleFont = page->GetTitleFont();
    m_titleBold = page->GetTitleBold();
    m_titleItalic = page->GetTitleItalic();
    m_titleText = page->GetTitleText();
    m_titleColour = page->GetTitleColour();
    m_titleOpacity = page->GetTitleOpacity();
    m_titleUnderline = page->GetTitleUnderline();
    m_titleLayerEffects = page->GetTitleLayerEffects();
    m_photoItemIds.RemoveAll();
    for (int i = 0; i < page->GetNumPhotoItemIDs(); ++i) {
        // The null id is preset and added whatever the page returns, so that entry i stays the
        // photo of placeholder i.
        GUID id = GUID_NULL;
        page->GetPhotoItemID(i, &id);
        m_photoItemIds.Add(id);
    }
    m_photoNudges.RemoveAll();
    for (int i = 0; i < page->GetNumPhotoNudges(); ++i) {
        PhotoNudgeTransform nudge;
        page->GetPhotoNudge(i, &nudge);
        m_photoNudges.Add(nudge);
    }
    const XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    // Other designs have no months, so the calendar fields keep their defaults.
    if (!wizard || !(wizard->GetDesignKind() & DesignKindCalendar))
        return;
    const int index = wizard->GetPageIndex(page);
    const COleDateTime& start = wizard->GetStartMonth();
    int year = start.GetYear(), month = start.GetMonth();
    // Steps one month for each page before this one. With a start in November and index 3 the
    // steps are December, January with the year raised, and February.
    for (int i = 0; i < index; ++i)
        if (++month > 12) {
            month = 1;
            ++year;
        }
    // Day 1 exists in every month, so the stepped year and month always form a valid date.
    m_calendarMonth = COleDateTime(year, month, 1, 0, 0, 0);
    m_monthEventTexts.clear();
    m_monthHolidayTexts.clear();
    wizard->GetMonthEventTexts(index, m_monthEventTexts);
    wizard->GetMonthHolidayTexts(index, m_monthHolidayTexts);
}

void XmlDesignWizardPageDrawObjects::FillFromTemplate(const XmlDesignTemplate* designTemplate, int layoutIndex)
{
    const XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    // Meant to follow a fill from a page: what the template does not set keeps the page's value.
    if (!m_page || !designTemplate || !wizard)
        return;
    // The lookup takes two steps: the template names a collection of layouts, and the entry at
    // layoutIndex gives the name under which the real layout is found. An index out of range, or a
    // name not found, leaves the layout null; the page's layout, photos and nudges then stay while
    // the background and title still change.
    const auto* multi = Find<XmlObjectCollection>(wizard->GetMultiLayoutsDir(), designTemplate->GetLayout());
    const XmlDesignLayout* layout = nullptr;
    if (multi && layoutIndex >= 0 && layoutIndex < multi->GetNumObjects())
        layout = Find<XmlDesignLayout>(wizard->GetLayoutsDir(), multi->GetObjectFromIndex(layoutIndex)->GetName());
    if (layout) {
        m_layoutName = layout->GetName();
        const int placeholders = layout->CountPlaceholders();
        m_photoNudges.RemoveAll();
        m_photoItemIds.RemoveAll();
        // Null ids and default nudges, one per placeholder, replace the page's photos, so the
        // preview shows empty frames that fit the new layout.
        for (int i = 0; i < placeholders; ++i) {
            m_photoNudges.Add(PhotoNudgeTransform());
            m_photoItemIds.Add(GUID_NULL);
        }
        // Both sizes get the same value, so the title effects are drawn at a scale of 1. A layout
        // without a title leaves both as they were.
        if (layout->GetTitle())
            m_titlePointSize = m_templateTitleSize = PointsToTextUnits(layout->GetTitle()->GetPointSize());
    }
    m_backgroundName = designTemplate->GetBackground();
    m_titleFont = designTemplate->GetTitleFont();
    m_titleBold = designTemplate->GetTitleBold();
    m_titleItalic = designTemplate->GetTitleItalic();
    m_titleText = designTemplate->GetTitleText();
    m_titleColour = designTemplate->GetTitleColour();
    m_titleOpacity = designTemplate->GetTitleOpacity();
    m_titleUnderline = designTemplate->GetTitleUnderline();
    CStringArray names;
    XmlDesignPage::GetThemeEffectNames(designTemplate->GetTitleEffectTheme(), &names);
    // Effects are cleared first, so none of the page's own mix with those of the template's theme.
    m_titleLayerEffects = CLayerEffects();
    wizard->ApplyEffectNames(m_titleLayerEffects, names);
}

// ---------------------------------------------------------------------------------------------

XmlDesignWizardPageDrawObjectPositions::XmlDesignWizardPageDrawObjectPositions()
{
    Clear();
}

XmlDesignWizardPageDrawObjectPositions& XmlDesignWizardPageDrawObjectPositions::operator=(
    const XmlDesignWizardPageDrawObjectPositions& other)
{
    // The field list has to stay complete: a member added to the class and not copied here would
    // keep its old value when a page is copied.
    m_imageTransforms = other.m_imageTransforms;
    m_imageShapes = other.m_imageShapes;
    m_imageExtents = other.m_imageExtents;
    m_imageBounds = other.m_imageBounds;
    m_imagePlaceholderFlags = other.m_imagePlaceholderFlags;
    m_titleTransform = other.m_titleTransform;
    m_titleShape = other.m_titleShape;
    m_titleBounds = other.m_titleBounds;
    return *this;
}

void XmlDesignWizardPageDrawObjectPositions::SetImageGeometry(const std::vector<O2DDblQuad>& shapes,
                                                              const std::vector<O2DDblQuad>& extents,
                                                              const std::vector<O2DDblQuad>& bounds,
                                                              const std::vector<int>& placeholderFlags)
{
    m_imageShapes = shapes;
    m_imageExtents = extents;
    m_imageBounds = bounds;
    m_imagePlaceholderFlags = placeholderFlags;
}

void XmlDesignWizardPageDrawObjectPositions::GetImageGeometry(std::vector<O2DDblQuad>* shapes,
                                                              std::vector<O2DDblQuad>* extents,
                                                              std::vector<O2DDblQuad>* bounds,
                                                              std::vector<int>* placeholderFlags) const
{
    // Each output is optional; a null pointer skips that list.
    if (shapes)
        *shapes = m_imageShapes;
    if (extents)
        *extents = m_imageExtents;
    if (bounds)
        *bounds = m_imageBounds;
    if (placeholderFlags)
        *placeholderFlags = m_imagePlaceholderFlags;
}

void XmlDesignWizardPageDrawObjectPositions::SetTitleGeometry(const O2DDblQuad& shape, const O2DDblQuad& bounds)
{
    m_titleShape = shape;
    m_titleBounds = bounds;
}

void XmlDesignWizardPageDrawObjectPositions::GetTitleGeometry(O2DDblQuad* shape, O2DDblQuad* bounds) const
{
    if (shape)
        *shape = m_titleShape;
    if (bounds)
        *bounds = m_titleBounds;
}

void XmlDesignWizardPageDrawObjectPositions::Clear()
{
    m_imageTransforms.clear();
    m_imageShapes.clear();
    m_imageExtents.clear();
    m_imageBounds.clear();
    m_imagePlaceholderFlags.clear();
    // With no title the transform is the identity and both quads are empty rectangles at their
    // default place.
    m_titleTransform.SetToIdentity();
    m_titleShape = O2DDblQuad(O2DDblRect());
    m_titleBounds = O2DDblQuad(O2DDblRect());
}

void ComputePositions(const std::vector<XmlDesignDrawObject*>& drawObjects,
                      XmlDesignWizardPageDrawObjectPositions& positions)
{
    std::vector<O2DDblQuad> shapes, extents, bounds;
    std::vector<int> flags;
    std::vector<O2DLtGeneral> transforms;
    for (XmlDesignDrawObject* object : drawObjects) {
        // Backgrounds and calendars match neither branch and have no position recorded.
        if (auto* title = dynamic_cast<XmlDesignTitleDrawObject*>(object)) {
            O2DDblQuad shape, box;
            O2DLtGeneral transform;
            title->GetGeometry(nullptr, &shape, nullptr, &box, &transform);
            const O2DDblPoint v0 = shape.GetVertex(0), v1 = shape.GetVertex(1);
            // The distance from vertex 0 to vertex 1 is the length of the shape's first edge,
            // whatever the title's rotation. A length near zero means there is no text to measure.
            if (std::hypot(v1.x - v0.x, v1.y - v0.y) <= 1e-6) {
                // An empty title still needs a shape to be clicked in.
                const CString text = title->XmlDesignText::GetText();
                title->SetText(u"SUBSTITUTETEXT");
                title->GetGeometry(nullptr, &shape, nullptr, &box, &transform);
                title->SetText(text);
            }
            positions.SetTitleGeometry(shape, box);
            positions.SetTitleTransform(transform);
        } else if (auto* image = dynamic_cast<XmlDesignImageDrawObject*>(object)) {
            O2DDblQuad shape, extent, box;
            O2DLtGeneral transform;
            image->GetGeometry(nullptr, &shape, &extent, &box, &transform);
            // All five lists grow together for each image, which keeps their indexes equal.
            shapes.push_back(shape);
            extents.push_back(extent);
            bounds.push_back(box);
            flags.push_back(image->GetPhotoPlaceholder());
            transforms.push_back(transform);
        }
    }
    // The image lists are replaced as a whole, so a page without images ends up with empty ones.
    positions.SetImageGeometry(shapes, extents, bounds, flags);
    positions.SetImageTransforms(transforms);
}
