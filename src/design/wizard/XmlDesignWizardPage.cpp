/*
 * Keeps a page's draw objects in step with its model by marking and rebuilding. Each overriding
 * setter lets XmlDesignPage store the value, then sets a bit in m_dirtyParts; nothing is built
 * until GetDrawObjects runs. That call removes the stale objects, builds new ones from a snapshot,
 * sorts the list, computes the positions and clears the marks, in that order. For images,
 * m_staleItemIds narrows the work to single items, and an empty list with the images bit set means
 * that all images are stale. The free routines at the end work on a snapshot and the wizard's
 * directories, without using the page itself.
 */
#include "src/design/wizard/XmlDesignWizardPage.h"

#include "src/design/render/XmlDesignBackgroundDrawObject.h"
#include "src/design/render/XmlDesignCalendarDrawObject.h"
#include "src/design/render/XmlDesignTextDrawObject.h"
#include "src/design/wizard/DesignUnits.h"
#include "src/design/wizard/XmlDesignWizard.h"

#include <algorithm>
#include <cmath>

namespace {

template <class T>
T* Find(XmlObjectDir* directory, const CString& name)
{
    return directory ? dynamic_cast<T*>(directory->GetObjectFromName(name)) : nullptr;
}

// Halves go up.
int Round(double value)
{
    // Adding a half and taking the floor treats both signs alike: 2.5 becomes 3 and -2.5 becomes
    // -2, where std::round would give -3. An edge therefore rounds the same way on either side of
    // zero.
    return static_cast<int>(std::floor(value + 0.5));
}

bool Contains(const CArray<GUID, const GUID&>& ids, const GUID& id)
{
    for (INT_PTR i = 0; i < ids.GetSize(); ++i)
        if (ids[i] == id)
            return true;
    return false;
}

} // namespace

XmlDesignWizardPage::XmlDesignWizardPage()
{
    InitNudgeBarMetrics();
}

XmlDesignWizardPage::XmlDesignWizardPage(const CString& templateName, int layoutIndex) : XmlDesignWizardPage()
{
    // The delegated constructor has already set the nudge metrics and left every part dirty, so
    // the first GetDrawObjects after this builds the whole page.
    ApplyTemplate(templateName, layoutIndex);
}

// The reference count starts afresh, since the copy is a new object with its own owners.
XmlDesignWizardPage::XmlDesignWizardPage(const XmlDesignWizardPage& other) : XmlRefCount(), XmlDesignPage()
{
    // The qualified call runs the base assignment alone. This class's own override would set the
    // layout and title effects again and mark those parts, while the copy is meant to take over
    // the other page's draw objects together with its marks, which are copied below.
    XmlDesignPage::operator=(static_cast<const XmlDesignPage&>(other));
    m_lastUsedTick = other.m_lastUsedTick;
    m_nudgeBarOffset = other.m_nudgeBarOffset;
    m_nudgeGroupGap = other.m_nudgeGroupGap;
    m_nudgeBarMargins = other.m_nudgeBarMargins;
    m_nudgeButtonWidth = other.m_nudgeButtonWidth;
    m_nudgeButtonHeight = other.m_nudgeButtonHeight;
    m_nudgeButtonGap = other.m_nudgeButtonGap;
    m_dirtyParts = other.m_dirtyParts;
    // The ids have to travel with m_dirtyParts: the images bit with an empty list would mean every
    // image instead of the few that are stale.
    m_staleItemIds.Copy(other.m_staleItemIds);
    m_titleLayerEffects = other.m_titleLayerEffects;
    m_drawObjects = other.m_drawObjects;
    m_positions = other.m_positions;
    m_layoutObject = other.m_layoutObject;
}

XmlDesignWizardPage::~XmlDesignWizardPage()
{
    ReleaseDrawObjects();
    ReleaseLayoutObject();
}

void XmlDesignWizardPage::InitNudgeBarMetrics()
{
    // These repeat the member initialisers in the header, and the constructor calls this method,
    // so the values here win. Change both places together.
    m_nudgeBarOffset = 5.0;
    m_nudgeGroupGap = 16.0;
    m_nudgeBarMargins = O2DDblRect(7, 4, 7, 7);
    m_nudgeButtonWidth = m_nudgeButtonHeight = 20.0;
    m_nudgeButtonGap = 4.0;
}

void XmlDesignWizardPage::SetTitleEffects(const CStringArray& effects)
{
    XmlDesignPage::SetTitleEffects(effects);
    m_dirtyParts |= PagePartTitle;
    // Start from default effects, so that none of the previous set stays behind. Without a wizard
    // the names cannot be applied and the defaults remain.
    m_titleLayerEffects = CLayerEffects();
    if (const XmlDesignWizard* wizard = XmlDesignWizard::GetInstance())
        wizard->ApplyEffectNames(m_titleLayerEffects, effects);
}

void XmlDesignWizardPage::SetTitleUnderline(int underline)
{
    XmlDesignPage::SetTitleUnderline(underline);
    m_dirtyParts |= PagePartTitle;
}

void XmlDesignWizardPage::SetTitlePointSize(int pointSize)
{
    XmlDesignPage::SetTitlePointSize(pointSize);
    m_dirtyParts |= PagePartTitle;
}

void XmlDesignWizardPage::SetTitleBold(int bold)
{
    XmlDesignPage::SetTitleBold(bold);
    m_dirtyParts |= PagePartTitle;
}

void XmlDesignWizardPage::SetTitleItalic(int italic)
{
    XmlDesignPage::SetTitleItalic(italic);
    m_dirtyParts |= PagePartTitle;
}

void XmlDesignWizardPage::SetTitleFont(const CString& font)
{
    XmlDesignPage::SetTitleFont(font);
    m_dirtyParts |= PagePartTitle;
}

void XmlDesignWizardPage::SetTitleText(const CString& text)
{
    XmlDesignPage::SetTitleText(text);
    m_dirtyParts |= PagePartTitle;
}

void XmlDesignWizardPage::SetTitleColour(const CString& colour)
{
    XmlDesignPage::SetTitleColour(colour);
    m_dirtyParts |= PagePartTitle;
}

void XmlDesignWizardPage::SetTitleOpacity(const CString& opacity)
{
    XmlDesignPage::SetTitleOpacity(opacity);
    m_dirtyParts |= PagePartTitle;
}

void XmlDesignWizardPage::SetBackground(const CString& background)
{
    XmlDesignPage::SetBackground(background);
    m_dirtyParts |= PagePartBackground;
}

void XmlDesignWizardPage::MarkPhotoChanged(int placeholder)
{
    int item = -1;
    // An item is marked only when the resolved layout knows the placeholder; otherwise no draw
    // object depends on it and nothing becomes dirty.
    if (m_layoutObject && m_layoutObject->GetImageItemIndexOfPlaceholder(placeholder, &item)) {
        // The id is recorded before the images bit is set. The other way round, the bit with a
        // still empty list would make IsItemIDStale answer true for any id, the id would not be
        // added, and one changed photo would rebuild all images.
        MarkImageItemStale(item);
        m_dirtyParts |= PagePartImages;
    }
}

bool XmlDesignWizardPage::SetPhotoItemID(int placeholder, const GUID& id)
{
    // A change the model refuses leaves the draw objects valid, so nothing is marked.
    if (!XmlDesignPage::SetPhotoItemID(placeholder, id))
        return false;
    MarkPhotoChanged(placeholder);
    return true;
}

bool XmlDesignWizardPage::NudgePhoto(int placeholder, NudgeKind kind, int stepPixels, double amount)
{
    if (!XmlDesignPage::NudgePhoto(placeholder, kind, stepPixels, amount))
        return false;
    MarkPhotoChanged(placeholder);
    return true;
}

void XmlDesignWizardPage::SetLayout(const CString& layout)
{
    XmlDesignPage::SetLayout(layout);
    // The background is chosen apart from the layout and keeps its draw object; the other three
    // parts take their frames from the layout.
    m_dirtyParts |= PagePartImages | PagePartTitle | PagePartCalendar;
}

void XmlDesignWizardPage::UpdateTitlePointSize()
{
    XmlDesignPage::UpdateTitlePointSize();
    // The layout is looked up again by name after the base has done its update. The pointer stays
    // null without a wizard, or when the directory has no XmlDesignLayout of that name, and a
    // snapshot of the page then stays unfilled.
    ReleaseLayoutObject();
    const XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    m_layoutObject = wizard ? Find<XmlDesignLayout>(wizard->GetLayoutsDir(), GetLayout()) : nullptr;
}

XmlDesignPage& XmlDesignWizardPage::operator=(const XmlDesignPage& other)
{
    XmlDesignPage::operator=(other);
    // SetLayout receives a CString of its own, so its argument does not depend on the model value
    // being replaced.
    SetLayout(CString(GetLayout()));
    CStringArray effects;
    GetTitleEffects(&effects);
    SetTitleEffects(effects);
    return *this;
}

void XmlDesignWizardPage::InvalidateParts(unsigned parts)
{
    m_dirtyParts |= parts;
    // Dropping the ids widens the images part to all items, because an empty list stands for every
    // image.
    if (m_dirtyParts & PagePartImages)
        m_staleItemIds.RemoveAll();
}

void XmlDesignWizardPage::InvalidateAllParts()
{
    m_dirtyParts = PagePartsAll;
    m_staleItemIds.RemoveAll();
}

void XmlDesignWizardPage::DiscardDrawObjects()
{
    // Both steps are needed: with the list cleared but no part marked, GetDrawObjects would see
    // nothing to do and hand out an empty list.
    ReleaseDrawObjects();
    InvalidateAllParts();
}

void XmlDesignWizardPage::InvalidateImageItem(int itemIndex)
{
    // Same order as in MarkPhotoChanged: first the id, then the bit.
    MarkImageItemStale(itemIndex);
    m_dirtyParts |= PagePartImages;
}

void XmlDesignWizardPage::MarkImageItemStale(int itemIndex)
{
    if (const XmlDesignImageItem* item = m_layoutObject ? m_layoutObject->GetImageItem(itemIndex) : nullptr)
        MarkItemIDStale(item->GetItemID());
}

void XmlDesignWizardPage::MarkItemIDStale(const GUID& id)
{
    // While all images are stale, an id must not be added: a list with one entry would narrow the
    // rebuild to that single item.
    if (!IsItemIDStale(id))
        m_staleItemIds.Add(id);
}

bool XmlDesignWizardPage::IsItemIDStale(const GUID& id) const
{
    // Ids count only while the images bit is set. With it, an empty list matches any id and a
    // filled one just its entries.
    if (!(m_dirtyParts & PagePartImages))
        return false;
    return m_staleItemIds.GetSize() == 0 || Contains(m_staleItemIds, id);
}

void XmlDesignWizardPage::RemoveStaleDrawObjects(unsigned parts)
{
    // Runs from the end so that erasing an entry does not shift those still to be visited.
    for (std::size_t i = m_drawObjects.size(); i-- > 0;) {
        XmlDesignDrawObject* object = m_drawObjects[i].GetPtr();
        const auto* image = dynamic_cast<const XmlDesignImageItem*>(object);
        // Images go by their own id, through IsItemIDStale, which reads m_dirtyParts and not the
        // argument; so this has to run before the marks are cleared.
        const bool stale = (dynamic_cast<const XmlDesignBackground*>(object) && (parts & PagePartBackground)) ||
                           (dynamic_cast<const XmlDesignTitle*>(object) && (parts & PagePartTitle)) ||
                           (image && IsItemIDStale(image->GetItemID())) ||
                           (dynamic_cast<const XmlDesignCalendar*>(object) && (parts & PagePartCalendar));
        if (stale)
            m_drawObjects.erase(m_drawObjects.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void XmlDesignWizardPage::GetDrawObjects(DrawObjects& out)
{
    if (m_dirtyParts != 0) {
        RemoveStaleDrawObjects(m_dirtyParts);
        // The snapshot copies the marks as well as the model values, so the build replaces exactly
        // what was just removed.
        const XmlDesignWizardPageDrawObjects snapshot(this, m_dirtyParts, m_staleItemIds);
        DrawObjects built;
        BuildDrawObjects(snapshot, built);
        m_drawObjects.insert(m_drawObjects.end(), built.begin(), built.end());
        // New objects sit behind the kept ones until this sort. Positions come after it, because
        // their image lists follow the order of the draw objects.
        SortDrawObjects(m_layoutObject.GetPtr(), m_drawObjects);
        std::vector<XmlDesignDrawObject*> objects;
        for (const auto& object : m_drawObjects)
            objects.push_back(object.GetPtr());
        ComputePositions(objects, m_positions);
        m_dirtyParts = 0;
        m_staleItemIds.RemoveAll();
    }
    out = m_drawObjects;
}

void XmlDesignWizardPage::EnsureDrawObjects()
{
    DrawObjects objects;
    GetDrawObjects(objects);
}

const XmlDesignWizardPageDrawObjectPositions& XmlDesignWizardPage::GetPositions()
{
    EnsureDrawObjects();
    return m_positions;
}

XmlDesignASyncRendererRequest* XmlDesignWizardPage::CreateRenderRequest(const XmlDesignRendererInfo& info,
                                                                        INT_PTR targetKey)
{
    // The local list holds references, which keep the objects behind the plain pointers alive
    // while the request is constructed.
    DrawObjects objects;
    GetDrawObjects(objects);
    XmlDesignRenderer::DrawObjects plain;
    for (const auto& object : objects)
        plain.push_back(object.GetPtr());
    return new XmlDesignASyncRendererRequest(plain, info, targetKey);
}

// --- Building a snapshot's draw objects -------------------------------------------------------

void PlaceImageDrawObject(XmlDesignImageDrawObject& object, const XmlDesignLayout& layout,
                          const XmlDesignImageItem& item, const GUID& photo, const PhotoNudgeTransform& nudge)
{
    // Converts from the layout's dots per inch to design units.
    const O2DLtGeneral toUnits = MakeUnitScale(layout.GetDpi(), DesignUnitsPerInch);
    double x = Round(item.GetTranslate().GetDx()), y = Round(item.GetTranslate().GetDy());
    toUnits.ApplyTo(x, y);
    double w = Round(item.GetDim().cx * item.GetScale().GetRx()), h = Round(item.GetDim().cy * item.GetScale().GetRy());
    // A size: the scale without the move.
    w *= toUnits.GetM11();
    // Edges are rounded, not the size, so that touching frames still touch. Under a factor of 1.5,
    // an item at 7 that is 3 wide runs from 10.5 to 15, rounded 11 to 15 and thus 4 wide; a
    // neighbour starting at 10 also begins at 15. Rounding the width of 4.5 by itself would give 5
    // and an overlap.
    h *= toUnits.GetM22();
    const CRect rect(Round(x), Round(y), Round(x + w), Round(y + h));
    XmlDesignImageItem& part = object;
    part.SetDim(CSize(rect.Width(), rect.Height()));
    // The item's scale is already multiplied into the size; keeping it here would apply it twice.
    part.SetScale(O2DLtScale(1.0, 1.0));
    part.SetTranslate(O2DLtTranslate(rect.left, rect.top));
    part.SetRotate(item.GetRotate());
    part.SetPhotoItemID(photo);
    part.SetNudge(nudge);
}

void BuildDrawObjects(const XmlDesignWizardPageDrawObjects& snapshot, XmlDesignWizardPage::DrawObjects& list)
{
    const XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    if (!wizard)
        return;
    XmlDesignLayout* layout = Find<XmlDesignLayout>(wizard->GetLayoutsDir(), snapshot.GetLayoutName());
    XmlObject* background = wizard->GetBackgroundsDir()
                                ? wizard->GetBackgroundsDir()->GetObjectFromName(snapshot.GetBackgroundName())
                                : nullptr;
    const unsigned parts = snapshot.GetParts();
    // The layout gives the dpi and the frames, so without one nothing is built, not even the
    // background.
    if (!layout)
        return;
    const int dpi = layout->GetDpi();
    if ((parts & PagePartBackground) && background) {
        Kernel::CPtr<XmlDesignBackgroundDrawObject> object(new XmlDesignBackgroundDrawObject(dpi));
        object->AssignFrom(*background);
        list.push_back(object.GetPtr());
    }
    if (parts & PagePartImages) {
        const auto& photos = snapshot.GetPhotoItemIDs();
        const auto& nudges = snapshot.GetPhotoNudges();
        const auto& stale = snapshot.GetStaleItemIDs();
        for (int i = 0; i < layout->GetNumImageItems(); ++i) {
            const XmlDesignImageItem* item = layout->GetImageItem(i);
            // An empty stale list means that every item is built.
            if (!item || (stale.GetSize() > 0 && !Contains(stale, item->GetItemID())))
                continue;
            // An item that is no placeholder, or whose index lies past the stored photos or
            // nudges, keeps the null id and the default nudge.
            GUID photo = GUID_NULL;
            PhotoNudgeTransform nudge;
            int placeholder = -1;
            if (layout->GetPlaceholderIndex(i, &placeholder)) {
                if (placeholder < photos.GetSize())
                    photo = photos[placeholder];
                if (placeholder < nudges.GetSize())
                    nudge = nudges[placeholder];
            }
            Kernel::CPtr<XmlDesignImageDrawObject> object(new XmlDesignImageDrawObject(snapshot.GetDrawMode(), dpi));
            object->SetFromItem(*item);
            PlaceImageDrawObject(*object, *layout, *item, photo, nudge);
            list.push_back(object.GetPtr());
            object->SetPlaceholderPointSize(layout->GetPhotoPlaceholderPtSize());
            object->SetPlaceholderColour(layout->GetPhotoPlaceholderColour());
            object->SetPlaceholderOpacity(layout->GetPhotoPlaceholderOpacity());
            object->SetPlaceholderEffectTheme(layout->GetPhotoPlaceholderEffectTheme());
        }
    }
    if ((parts & PagePartCalendar) && layout->GetNumCalendars() > 0) {
        // Just the layout's first calendar is used. It gives the name and the place, while the
        // entry of that name in the calendars directory gives the content.
        const XmlDesignCalendar* placement = layout->GetCalendar(0);
        const auto* entry = Find<XmlDesignCalendar>(wizard->GetCalendarsDir(), placement->GetName());
        // The exact types must match: a directory entry of another calendar class under the same
        // name is not drawn.
        if (entry && typeid(*entry) == typeid(*placement))
            if (Kernel::CPtr<XmlDesignCalendarDrawObject> calendar = XmlDesignCalendarDrawObject::Create(
                    *entry, dpi, snapshot.GetCalendarMonth(), snapshot.GetMonthEventTexts(),
                    snapshot.GetMonthHolidayTexts())) {
                list.push_back(calendar.GetPtr());
                double dx = placement->GetTranslate().GetDx(), dy = placement->GetTranslate().GetDy();
                // Same unit change as for images, but the position is not rounded.
                MakeUnitScale(dpi, DesignUnitsPerInch).ApplyTo(dx, dy);
                XmlTransform* part = calendar->GetTransform();
                part->SetTranslate(O2DLtTranslate(dx, dy));
                part->SetTranslateAlign(placement->GetTranslateAlign());
            }
    }
    if ((parts & PagePartTitle) && layout->GetTitle()) {
        Kernel::CPtr<XmlDesignTitleDrawObject> title(new XmlDesignTitleDrawObject(dpi));
        title->AssignFrom(*layout->GetTitle());
        // The layout's title supplies the frame; from here on the snapshot's values replace the
        // text and its style.
        title->SetPointSize(snapshot.GetTitlePointSize());
        title->SetBold(snapshot.GetTitleBold());
        title->SetItalic(snapshot.GetTitleItalic());
        title->SetFont(snapshot.GetTitleFont());
        title->SetText(snapshot.GetTitleText());
        CLayerEffects effects(snapshot.GetTitleLayerEffects());
        // The effects grow with the text: a title at 36 on a layout made for 24 gets 36 / 24 =
        // 1.5. A template size of zero would divide by zero, so the scale is then left alone.
        if (snapshot.GetTemplateTitleSize() != 0)
            effects.SetScale(double(snapshot.GetTitlePointSize()) / snapshot.GetTemplateTitleSize());
        title->SetLayerEffects(effects);
        title->SetColour(snapshot.GetTitleColour());
        title->SetOpacity(snapshot.GetTitleOpacity());
        title->SetUnderline(snapshot.GetTitleUnderline());
        list.push_back(title.GetPtr());
    }
}

void SortDrawObjects(const XmlDesignLayout* layout, XmlDesignWizardPage::DrawObjects& list)
{
    // With no layout there is no order to follow, and the list stays as it is.
    if (!layout)
        return;
    XmlDesignWizardPage::DrawObjects sorted;
    // Moves the last entry that matches into the sorted list.
    auto take = [&](auto matches) {
        // Searching from the end prefers the newest object, since rebuilt ones are appended. If A
        // of background, A, B was rebuilt, the list arrives as background, B, A and leaves as
        // background, A, B.
        for (std::size_t i = list.size(); i-- > 0;)
            if (list[i] && matches(list[i].GetPtr())) {
                sorted.push_back(list[i]);
                // An emptied slot is skipped by later searches, so no object is taken twice.
                list[i] = nullptr;
                return;
            }
    };
    take([](XmlDesignDrawObject* object) { return dynamic_cast<XmlDesignBackground*>(object) != nullptr; });
    for (int i = 0; i < layout->GetNumImageItems(); ++i)
        if (const XmlDesignImageItem* item = layout->GetImageItem(i))
            take([&](XmlDesignDrawObject* object) {
                const auto* image = dynamic_cast<XmlDesignImageItem*>(object);
                return image && image->GetItemID() == item->GetItemID();
            });
    take([](XmlDesignDrawObject* object) { return dynamic_cast<XmlDesignCalendar*>(object) != nullptr; });
    take([](XmlDesignDrawObject* object) { return dynamic_cast<XmlDesignTitle*>(object) != nullptr; });
    list = std::move(sorted);
}
