/*
 * Lays out and draws one month of a calendar as a body bitmap with separate text labels over it.
 * InitFromModel copies the design entry, month and texts and invalidates the object. UpdateShape
 * then rebuilds the labels whose marks are set and fits the comment and holiday texts once nothing
 * is pending; RenderPart redraws the cached body and the labels, and Render puts them on the
 * target. Labels and marks are shared under m_shapeLock, the rendered state under m_renderLock,
 * and both locks are recursive.
 */
#include "src/design/render/XmlDesignCalendarDrawObject.h"

#include "outside/burn/XmlColour.h"
#include "outside/burn/XmlOpacity.h"
#include "src/base/MonthDay.h"
#include "src/design/wizard/DesignUnits.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/imaging/BitmapFill.h"

#include <algorithm>
#include <cmath>

namespace {

template <class Value>
Value* Named(XmlObjectDir* directory, const CString& name)
{
    // Null when there is no directory or the entry is of another type; the callers then fall back
    // to a default colour or opacity.
    return directory ? dynamic_cast<Value*>(directory->GetObjectFromName(name)) : nullptr;
}

// A 96-dpi pixel in design units.
constexpr int UnitsPerPixel = 72000 / 96;

// The absolute length a transform gives a length along x or y.
double MappedLength(const O2DLtBase& transform, double length, bool alongX)
{
    // Taking the hypotenuse of the two matrix terms gives the true scale even under rotation:
    // terms 3 and 4 turn a length of 2 into 10.
    return std::fabs(length) * (alongX ? std::hypot(transform.GetM11(), transform.GetM21())
                                       : std::hypot(transform.GetM12(), transform.GetM22()));
}

} // namespace

XmlDesignCalendarDrawObject::XmlDesignCalendarDrawObject(int layoutDpi)
    : XmlDesignOutlineDrawObject(layoutDpi), m_commentMarks(MaxCells, 1), m_holidayMarks(MaxCells, 1),
      m_quickShape(MakeQuickShape(m_quickShapeIndex))
{
}

XmlDesignCalendarDrawObject::~XmlDesignCalendarDrawObject()
{
    DeleteQuickShape();
}

XmlDesignCalendar* XmlDesignCalendarDrawObject::GetCalendar() const
{
    // A cross cast from the drawing side to the calendar model that the concrete class also
    // inherits. It gives null when the object has no such model, which is why the label builders
    // test it before use.
    return dynamic_cast<XmlDesignCalendar*>(const_cast<XmlDesignCalendarDrawObject*>(this));
}

bool XmlDesignCalendarDrawObject::SetMonthData(const COleDateTime& month, const std::vector<CString>& eventTexts,
                                               const std::vector<CString>& holidayTexts)
{
    // Only stores the data. It sets no marks and invalidates nothing; InitFromModel does the
    // invalidating afterwards.
    m_month = month;
    m_eventTexts = eventTexts;
    m_holidayTexts = holidayTexts;
    return true;
}

bool XmlDesignCalendarDrawObject::IsSundayStart()
{
    const XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    // Weekday 0 is Monday, so a Monday that lands in column 1 means that Sunday holds column 0.
    // Without a wizard the week starts on Monday.
    return wizard && wizard->GetFirstDayOffset(0) == 1;
}

int XmlDesignCalendarDrawObject::GetFirstDayOffset() const
{
    MonthDay grid;
    grid.SetMonth(m_month.GetYear(), m_month.GetMonth());
    // The result is the number of empty cells before the 1st. With no wizard the weekday serves
    // directly, so a month that starts on weekday 2 has two leading blanks.
    const int weekday = grid.GetFirstWeekday();
    const XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    return wizard ? wizard->GetFirstDayOffset(weekday) : weekday;
}

int XmlDesignCalendarDrawObject::GetDayCount() const
{
    MonthDay grid;
    grid.SetMonth(m_month.GetYear(), m_month.GetMonth());
    return grid.GetDayCount();
}

int XmlDesignCalendarDrawObject::WeekdayOfColumn(int column, bool sundayStart)
{
    // The inverse of the Sunday shift, with Monday as 0: column 0 gives 6 (Sunday), column 1 gives
    // 0 (Monday) and column 6 gives 12 % 7 = 5 (Saturday).
    return sundayStart ? (column + 6) % 7 : column;
}

bool XmlDesignCalendarDrawObject::IsWeekend(int cell)
{
    if (m_month.GetStatus() != COleDateTime::valid)
        return false;
    // Reads the cell as a place in rows of seven. Cell 12 is column 5: a Saturday when weeks start
    // on Monday, but weekday 4, a Friday, when they start on Sunday.
    const int weekday = WeekdayOfColumn(cell % 7, IsSundayStart());
    return weekday == 5 || weekday == 6;
}

bool XmlDesignCalendarDrawObject::GetMonthTitle(CString& text) const
{
    if (m_month.GetStatus() != COleDateTime::valid)
        return false;
    text = m_month.Format(u"%B") + u" " + NumberText(m_month.GetYear());
    return true;
}

bool XmlDesignCalendarDrawObject::GetEventText(int position, CString& text) const
{
    // Label building asks for more cells than there may be texts, so a position out of range is an
    // ordinary case: false leaves that cell without a label and text untouched.
    if (position < 0 || position >= static_cast<int>(m_eventTexts.size()))
        return false;
    text = m_eventTexts[static_cast<std::size_t>(position)];
    return true;
}

bool XmlDesignCalendarDrawObject::GetHolidayText(int position, CString& text) const
{
    if (position < 0 || position >= static_cast<int>(m_holidayTexts.size()))
        return false;
    text = m_holidayTexts[static_cast<std::size_t>(position)];
    return true;
}

// --- Labels -----------------------------------------------------------------------------------

void XmlDesignCalendarDrawObject::MarkGroups(int groups)
{
    std::lock_guard<std::recursive_mutex> hold(m_shapeLock);
    if (groups & Comments)
        std::fill(m_commentMarks.begin(), m_commentMarks.end(), 1);
    if (groups & Holidays)
        std::fill(m_holidayMarks.begin(), m_holidayMarks.end(), 1);
    // Marks are only added here; an earlier mark survives a call for other groups until the
    // matching Build method clears it.
    m_titleMark = m_titleMark || (groups & Title);
    m_dayNamesMark = m_dayNamesMark || (groups & DayNames);
    m_numbersMark = m_numbersMark || (groups & Numbers);
}

// Takes no lock itself, so the caller should hold m_shapeLock, as UpdateShape does.
bool XmlDesignCalendarDrawObject::AnyMarkSet() const
{
    auto set = [](const std::vector<int>& marks) {
        return std::any_of(marks.begin(), marks.end(), [](int mark) { return mark != 0; });
    };
    return m_titleMark || m_dayNamesMark || m_numbersMark || set(m_commentMarks) || set(m_holidayMarks);
}

O2DLtGeneral XmlDesignCalendarDrawObject::GetOrigin()
{
    O2DDblQuad shape;
    GetGeometry(nullptr, &shape, nullptr, nullptr, nullptr);
    const O2DDblPoint topLeft = DblQuad(shape).GetAnchor(0);
    // Cell quads are relative to the calendar's own corner; this shift carries them to where the
    // shape stands, and BuildGroup applies it to each quad it uses.
    return O2DLtGeneral(O2DLtTranslate(topLeft.x, topLeft.y));
}

XmlDesignCalendarDrawObject::LabelStyle XmlDesignCalendarDrawObject::GetLabelStyle(Group group, int cell)
{
    const XmlDesignCalendar* model = GetCalendar();
    LabelStyle style;
    style.font = model->GetDaysFont();
    // The weekend or weekday colour is the starting value for each group, and the switch then
    // overrides what differs. Only the title replaces font and colour and centres itself on its
    // quad. The model must not be null here, which BuildGroup has checked.
    style.colour = IsWeekend(cell) ? model->GetNumbersWEFontColour() : model->GetNumbersWDFontColour();
    switch (group) {
    case Title:
        style.anchor = style.translateAlign = XmlTransform::AlignCentreCentre;
        style.pointSize = model->GetMonthPointSize();
        style.font = model->GetMonthFont();
        style.colour = model->GetMonthFontColour();
        break;
    case Holidays: style.pointSize = model->GetBankHolidayPointSize(); break;
    case Comments:
    case DayNames:
    case Numbers: style.pointSize = model->GetDaysPointSize(); break;
    }
    return style;
}

bool XmlDesignCalendarDrawObject::GetCellText(Group group, int cell, CString& text)
{
    // Holiday texts are looked up by cell directly when there are seven columns. Other
    // arrangements add the month's leading blanks: with an offset of 2, cell 0 reads position 2.
    const bool grid = GetCalendar()->GetNumColumns() == 7;
    switch (group) {
    case Comments: return GetEventText(GetFirstDayOffset() + cell, text);
    case Holidays: return GetHolidayText(grid ? cell : GetFirstDayOffset() + cell, text);
    case Title: return GetMonthTitle(text);
    case DayNames: return GetDayName(cell, text);
    case Numbers: return GetDayNumber(cell, text);
    }
    return false;
}

bool XmlDesignCalendarDrawObject::GetCellQuad(Group group, int cell, DblQuad& quad)
{
    switch (group) {
    case Comments: return GetCommentQuad(cell, quad);
    case Holidays: return GetHolidayQuad(cell, quad);
    case Title: return GetTitleQuad(quad);
    case DayNames: return GetDayNameQuad(cell, quad);
    case Numbers: return GetNumberQuad(cell, quad);
    }
    return false;
}

void XmlDesignCalendarDrawObject::BuildGroup(Group group, Labels& labels, std::vector<int>* marks, bool all,
                                             int cells, bool& guard)
{
    std::lock_guard<std::recursive_mutex> hold(m_shapeLock);
    // The mutex is recursive and so does not stop the same thread from coming back in through one
    // of the calls below. The guard does, which is why each exit past this point has to clear it.
    if (guard)
        return;
    guard = true;
    if (!GetCalendar()) {
        guard = false;
        return;
    }
    const O2DLtGeneral origin = GetOrigin();
    for (int cell = 0; cell < cells; ++cell) {
        // Two modes: with all set, the cells are rebuilt regardless of marks; otherwise only the
        // marked ones are, and a null marks list means none. The list must hold at least as many
        // entries as cells.
        if (!all && !(marks && (*marks)[static_cast<std::size_t>(cell)]))
            continue;
        if (static_cast<int>(labels.size()) < cell + 1)
            labels.resize(static_cast<std::size_t>(cell) + 1);
        // The old label goes first, so a cell that no longer has a text or a quad ends up empty
        // instead of showing its former text.
        labels[static_cast<std::size_t>(cell)] = nullptr;
        CString text;
        DblQuad quad;
        // Cleared before the text is looked up, so a cell without text does not stay marked. A
        // mark left behind would keep AnyMarkSet true and UpdateShape would not get to the
        // fitting.
        if (marks)
            (*marks)[static_cast<std::size_t>(cell)] = 0;
        if (!GetCellText(group, cell, text) || text.IsEmpty() || !GetCellQuad(group, cell, quad))
            continue;
        quad.ApplyTransform(origin);
        const LabelStyle style = GetLabelStyle(group, cell);
        Kernel::CPtr<Label> label(new Label(GetLayoutDpi()));
        label->SetAlign(XmlDesignText::AlignCentre);
        label->SetPointSize(PointsToTextUnits(style.pointSize));
        label->SetText(text);
        label->SetFont(style.font);
        label->SetColour(style.colour);
        // The label is placed by one point: the chosen anchor of the quad becomes its translation,
        // and the align value set below tells the label how to sit on that point.
        const O2DDblPoint at = quad.GetAnchor(style.anchor);
        label->SetTranslate(O2DLtTranslate(at.x, at.y));
        label->SetTranslateAlign(static_cast<XmlTransform::TranslateAlign>(style.translateAlign));
        labels[static_cast<std::size_t>(cell)] = label;
    }
    guard = false;
}

void XmlDesignCalendarDrawObject::BuildCommentLabels()
{
    BuildGroup(Comments, m_commentLabels, &m_commentMarks, false, MaxCells, m_buildingComments);
}

void XmlDesignCalendarDrawObject::BuildHolidayLabels()
{
    BuildGroup(Holidays, m_holidayLabels, &m_holidayMarks, false, MaxCells, m_buildingHolidays);
}

void XmlDesignCalendarDrawObject::BuildTitleLabel()
{
    std::lock_guard<std::recursive_mutex> hold(m_shapeLock);
    // The test of the guard matters here too: a nested call would get an empty list back from
    // BuildGroup and then wipe the title label and its mark.
    if (!m_titleMark || m_buildingTitle)
        return;
    Labels title;
    BuildGroup(Title, title, nullptr, true, 1, m_buildingTitle);
    m_titleLabel = title.empty() ? nullptr : title.front();
    m_titleMark = false;
}

void XmlDesignCalendarDrawObject::BuildDayNameLabels()
{
    std::lock_guard<std::recursive_mutex> hold(m_shapeLock);
    // Without a model the mark stays set, so the names are built on a later call instead of being
    // lost.
    if (!m_dayNamesMark || m_buildingDayNames || !GetCalendar())
        return;
    // This group has no marks per cell, so the whole table is rebuilt at once; 7 columns by 6 rows
    // makes 42 cells.
    const int cells = GetCalendar()->GetNumColumns() * GetCalendar()->GetNumRows();
    BuildGroup(DayNames, m_dayNameLabels, nullptr, true, cells, m_buildingDayNames);
    m_dayNamesMark = false;
}

void XmlDesignCalendarDrawObject::BuildNumberLabels()
{
    std::lock_guard<std::recursive_mutex> hold(m_shapeLock);
    if (!m_numbersMark || m_buildingNumbers || !GetCalendar())
        return;
    const int cells = GetCalendar()->GetNumColumns() * GetCalendar()->GetNumRows();
    BuildGroup(Numbers, m_numberLabels, nullptr, true, cells, m_buildingNumbers);
    m_numbersMark = false;
}

XmlDesignCalendarDrawObject::Labels XmlDesignCalendarDrawObject::GetLabels(Group group)
{
    // Returns a copy of the list. The renderers walk it after the lock is released, while a
    // rebuild may replace entries in the member, and the copied pointers keep the old labels alive
    // until the walk ends.
    std::lock_guard<std::recursive_mutex> hold(m_shapeLock);
    switch (group) {
    case Comments: return m_commentLabels;
    case Holidays: return m_holidayLabels;
    case Title: return Labels{m_titleLabel};
    case DayNames: return m_dayNameLabels;
    case Numbers: return m_numberLabels;
    }
    return {};
}

Kernel::CPtr<XmlDesignCalendarDrawObject::Label> XmlDesignCalendarDrawObject::GetTitleLabel()
{
    std::lock_guard<std::recursive_mutex> hold(m_shapeLock);
    return m_titleLabel;
}

void XmlDesignCalendarDrawObject::RenderGroup(const Labels& labels, const XmlDesignRendererInfo& info, int part)
{
    std::lock_guard<std::recursive_mutex> hold(m_renderLock);
    for (const Kernel::CPtr<Label>& label : labels)
        if (label)
            label->RenderPart(info, part);
}

void XmlDesignCalendarDrawObject::RenderCommentLabels(const XmlDesignRendererInfo& info, int part)
{
    RenderGroup(GetLabels(Comments), info, part);
}

void XmlDesignCalendarDrawObject::RenderHolidayLabels(const XmlDesignRendererInfo& info, int part)
{
    RenderGroup(GetLabels(Holidays), info, part);
}

void XmlDesignCalendarDrawObject::RenderTitleLabel(const XmlDesignRendererInfo& info, int part)
{
    RenderGroup(GetLabels(Title), info, part);
}

void XmlDesignCalendarDrawObject::RenderDayNameLabels(const XmlDesignRendererInfo& info, int part)
{
    RenderGroup(GetLabels(DayNames), info, part);
}

void XmlDesignCalendarDrawObject::RenderNumberLabels(const XmlDesignRendererInfo& info, int part)
{
    RenderGroup(GetLabels(Numbers), info, part);
}

// --- Shape, rendering and the body ------------------------------------------------------------

void XmlDesignCalendarDrawObject::UpdateShape()
{
    std::lock_guard<std::recursive_mutex> hold(m_shapeLock);
    UpdateQuickShapeOutline(m_quickShape.get());
    BuildCommentLabels();
    BuildHolidayLabels();
    BuildTitleLabel();
    BuildDayNameLabels();
    BuildNumberLabels();
    // Fitting measures finished labels against their cells, so it waits until the shape is settled
    // and no group is still marked for rebuilding.
    if (!m_shapeNeeded && !AnyMarkSet()) {
        FitCommentLabels();
        FitHolidayLabels();
    }
}

void XmlDesignCalendarDrawObject::RenderPart(const XmlDesignRendererInfo& info, int part)
{
    (void)part;
    // Shape and margins are brought up to date before the render lock is taken, since the body and
    // the labels below are drawn from them.
    UpdateShape();
    UpdateMargins();
    std::lock_guard<std::recursive_mutex> hold(m_renderLock);
    CRect deviceRect;
    CSize size;
    if (!RenderDue(info, deviceRect, size))
        return;
    const CSize dim = GetItemRoot()->GetDim();
    // Maps the item's design rectangle onto the whole bitmap, so DrawBody can work in item units
    // at whatever device size was asked for.
    const O2DLtGeneral itemToBitmap(CRect(0, 0, dim.cx, dim.cy), CRect(CPoint(), size));
    Kernel::CPtr<LtUserMemBitmap> body(new LtUserMemBitmap);
    // A failed allocation returns with m_renderNeeded still set and the previous bitmap still in
    // place, so a later call can try again.
    if (!body->Create(size, 32, 1, 1))
        return;
    // Starts fully transparent, so the page shows through wherever DrawBody puts nothing.
    FillRect32(body.GetPtr(), nullptr, 0);
    DrawBody(body, info, itemToBitmap);
    m_cachedBitmap = body;
    ++m_partsDrawn;
    m_renderNeeded = false;
    RenderCommentLabels(info, 0);
    RenderHolidayLabels(info, 0);
    RenderTitleLabel(info, 0);
    RenderDayNameLabels(info, 0);
    RenderNumberLabels(info, 0);
}

bool XmlDesignCalendarDrawObject::Render(OrvelGDI::CBitmapRC* target, const XmlDesignRendererInfo& info)
{
    if (!XmlDesignOutlineDrawObject::Render(target, info))
        return false;
    // The order is the stacking order: comments lie lowest and numbers end on top where labels
    // overlap. The body has already been drawn by the base call.
    for (Group group : {Comments, Holidays, DayNames, Title, Numbers})
        for (const Kernel::CPtr<Label>& label : GetLabels(group))
            if (label)
                label->Render(target, info);
    return true;
}

CString XmlDesignCalendarDrawObject::NumberText(long value)
{
    CString text;
    text.Format(u"%li", value);
    return text;
}

CRect XmlDesignCalendarDrawObject::RoundRect(const O2DDblRect& rect)
{
    // Each edge is rounded by itself, so two cells that share an edge at 10.5 both get 11 and
    // neither a gap nor an overlap appears between them.
    return CRect(static_cast<int>(std::lround(rect.left)), static_cast<int>(std::lround(rect.top)),
                 static_cast<int>(std::lround(rect.right)), static_cast<int>(std::lround(rect.bottom)));
}

CRect XmlDesignCalendarDrawObject::Inset(const CRect& rect, const CRect& inset)
{
    // The second rectangle holds four margins, not a position: 10 to 50 with a left of 3 and a
    // right of 5 becomes 13 to 45. Margins wider than the rectangle turn it inside out.
    return CRect(rect.left + inset.left, rect.top + inset.top, rect.right - inset.right, rect.bottom - inset.bottom);
}

CRect XmlDesignCalendarDrawObject::MapRect(const O2DLtBase& transform, const CRect& rect)
{
    O2DDblQuad quad{O2DDblRect(rect)};
    quad.ApplyTransform(transform);
    // The result is upright: under a rotation it is the box around the turned rectangle and thus
    // larger than it.
    return RoundRect(quad.GetBBox());
}

void XmlDesignCalendarDrawObject::FillLine(LtUserMemBitmap* bitmap, const CRect& rect, DWORD value)
{
    FillRect32(bitmap, &rect, value);
}

bool XmlDesignCalendarDrawObject::DrawBody(Kernel::CPtr<LtUserMemBitmap> bitmap, const XmlDesignRendererInfo& info,
                                           const O2DLtGeneral& itemToBitmap)
{
    (void)info;
    DblQuad title;
    // This version paints just the band behind the month title, and reports false when the
    // arrangement has no title quad. RenderPart ignores the result and keeps the bitmap either
    // way.
    if (!GetTitleQuad(title))
        return false;
    const XmlDesignCalendar* model = GetCalendar();
    title.ApplyTransform(itemToBitmap);
    FillNamed(bitmap.GetPtr(), RoundRect(title.GetBBox()), model->GetMonthBGColour(), model->GetMonthBGOpacity());
    return true;
}

void XmlDesignCalendarDrawObject::FillNamed(LtUserMemBitmap* bitmap, const CRect& rect, const CString& colour,
                                            const CString& opacity)
{
    const XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    const XmlColour* named = wizard ? Named<XmlColour>(wizard->GetColoursDir(), colour) : nullptr;
    const XmlOpacity* alpha = wizard ? Named<XmlOpacity>(wizard->GetOpacitiesDir(), opacity) : nullptr;
    const DWORD rgb = named ? (named->GetColour() & 0xFFFFFFu) : 0xC0C0C0u;
    // Packs opacity into the top byte over the colour. With colour 0x336699 and no opacity entry,
    // 192 is 0xC0 and the value is 0xC0336699; with no colour entry either, grey is used.
    const DWORD value = rgb | static_cast<DWORD>(alpha ? (alpha->GetOpacity() & 0xFF) : 192) << 24;
    FillRect32(bitmap, &rect, value);
}

void XmlDesignCalendarDrawObject::GetLineStyle(const O2DLtBase& itemToBitmap, int width, const CString& colour,
                                               const CString& opacity, double& tx, double& ty, DWORD& value)
{
    const XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    const XmlColour* named = wizard ? Named<XmlColour>(wizard->GetColoursDir(), colour) : nullptr;
    const XmlOpacity* opaque = wizard ? Named<XmlOpacity>(wizard->GetOpacitiesDir(), opacity) : nullptr;
    const DWORD rgb = named ? (named->GetColour() & 0xFFFFFFu) : 0xC0C0C0u;
    int alpha = opaque ? (opaque->GetOpacity() & 0xFF) : 192;
    // The width is given in 96-dpi pixels and becomes 750 design units for each, before the
    // transform turns it into bitmap pixels for each axis.
    const double units = static_cast<double>(width) * UnitsPerPixel;
    tx = MappedLength(itemToBitmap, units, true);
    ty = MappedLength(itemToBitmap, units, false);
    if (tx < 1.0 || ty < 1.0) {
        // Never thinner than a pixel; the opacity pays for the thickness it lacks.
        double f;
        if (tx < 1.0 && ty < 1.0) {
            f = std::max(tx, ty);
            tx = ty = 1.0;
        } else if (tx < 1.0) {
            f = tx;
            tx = 1.0;
        } else {
            f = ty;
            ty = 1.0;
        }
        // The fade stops at one half, so hairlines stay visible. From an opacity of 192, a
        // thickness of 0.75 gives 144, while 0.2 is raised to 0.5 and gives 96. A width of 0 also
        // ends as a one-pixel line at half opacity.
        f = std::max(f, 0.5);
        alpha = static_cast<int>(std::ceil(alpha * f));
    }
    value = rgb | static_cast<DWORD>(alpha) << 24;
}

// --- Text fitting -----------------------------------------------------------------------------

int XmlDesignCalendarDrawObject::Measure(Label& label, const CString& text)
{
    // Measuring writes the text into the label and leaves it there. The fitting code relies on
    // this: its last Measure call is also what commits the final text. Comparing first avoids
    // setting a text that is already in place.
    if (label.XmlDesignText::GetText() != text)
        label.SetText(text);
    CRect shape;
    label.GetBounds(nullptr, &shape, nullptr, nullptr);
    return shape.Width();
}

void XmlDesignCalendarDrawObject::SplitLines(const CString& text, CStringArray& lines)
{
    lines.RemoveAll();
    CString line;
    const int length = text.GetLength();
    for (int i = 0; i < length; ++i) {
        const auto c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.Add(line);
            line.Empty();
            // A CR and LF pair counts as one break, while either alone also ends a line. Blank
            // lines inside the text are kept, but a break at the very end adds none, so "a\r\n"
            // gives one line and an empty text gives none.
            if (c == u'\r' && i + 1 < length && text[i + 1] == u'\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.IsEmpty())
        lines.Add(line);
}

void XmlDesignCalendarDrawObject::SplitFirstWord(const CString& text, CString& first, CString& rest)
{
    int i = 0;
    while (i < text.GetLength() && text[i] != u' ' && text[i] != u'\t')
        ++i;
    if (i > 0) {
        first = text.Left(i);
        // The rest keeps its leading blank: "New Year" splits into "New" and " Year". A text that
        // starts with a blank gives an empty first word, so callers trim and test both.
        rest = text.Mid(i);
    } else {
        first.Empty();
        rest = text;
    }
}

CString XmlDesignCalendarDrawObject::FitPrefix(const CString& text, Label& label, const CRect& cell)
{
    const int width = Measure(label, text);
    if (cell.Width() >= width)
        return text;
    const int count = text.GetLength();
    const double average = count > 0 ? double(width) / count : 0.0;
    // A first guess from the average character width saves measuring each length in turn. For 20
    // characters 200 wide in a cell of 120, the average is 10 and 80 / 10 = 8 characters are
    // dropped, leaving 12. The clamp covers a cell of negative width, which a narrowed cell can
    // have.
    int n = average > 0.0 ? RoundToInt(count - (width - cell.Width()) / average) : 0;
    n = std::clamp(n, 0, count);
    CString prefix = text.Left(n);
    bool fits = prefix.IsEmpty() || cell.Width() >= Measure(label, prefix);
    // Characters differ in width, so the guess is corrected by measurement: shortened until it
    // fits, then lengthened until one more character would not. An empty prefix counts as fitting,
    // which ends the shrinking.
    while (!fits && !prefix.IsEmpty()) {
        prefix = prefix.Left(prefix.GetLength() - 1);
        fits = prefix.IsEmpty() || cell.Width() >= Measure(label, prefix);
    }
    while (fits && prefix.GetLength() < count) {
        const CString longer = text.Left(prefix.GetLength() + 1);
        // The label may be left holding this longer trial, so the caller has to set the returned
        // prefix itself.
        if (cell.Width() < Measure(label, longer))
            break;
        prefix = longer;
    }
    return prefix;
}

// Fits a text in three stages: as it stands, then wrapped at blanks if allowed, then cut short
// with dots. The return value is the cell's width and not the text's, and height plays no part.
int XmlDesignCalendarDrawObject::FitLabelText(Label& label, const DblQuad& quad, bool allowWrap)
{
    CRect cell = RoundRect(quad.GetBBox());
    const CString before = label.XmlDesignText::GetText();
    if (cell.Width() >= Measure(label, before))
        return cell.Width();
    if (allowWrap) {
        for (;;) {
            CStringArray lines;
            SplitLines(label.XmlDesignText::GetText(), lines);
            if (lines.GetSize() == 0) {
                label.SetText(CString());
                break;
            }
            CString first, rest;
            // Each round breaks the last line after its first word and leaves the earlier lines
            // alone: "one two three" becomes "one" over "two three", then three lines. The text is
            // read back from the label, where Measure put it, so the rounds build on each other.
            SplitFirstWord(lines[lines.GetSize() - 1], first, rest);
            first.Trim();
            rest.Trim();
            // The last line has no further place to break and the text is still too wide, so the
            // original is restored and the shortening below starts from it.
            if (first.IsEmpty() || rest.IsEmpty()) {
                Measure(label, before);
                break;
            }
            CString wrapped;
            for (INT_PTR i = 0; i + 1 < lines.GetSize(); ++i)
                wrapped += lines[i] + u"\r\n";
            wrapped += first + u"\r\n" + rest;
            if (cell.Width() >= Measure(label, wrapped))
                break;
        }
        // A changed text means that wrapping succeeded; an unchanged one goes on to be cut.
        if (label.XmlDesignText::GetText() != before)
            return cell.Width();
    }
    CStringArray lines;
    SplitLines(label.XmlDesignText::GetText(), lines);
    if (lines.GetSize() == 0) {
        label.SetText(CString());
        return cell.Width();
    }
    const CString dots = FitPrefix(u"...", label, cell);
    // The cell is too narrow even for three dots, so it gets as many as fit, possibly none.
    if (dots != u"...") {
        Measure(label, dots);
        return cell.Width();
    }
    CRect narrowed = cell;
    // Room for five dots is set aside although three are added, which leaves some slack. In a cell
    // 100 wide where five dots take 15, the head may take 85. Only the first line of the text is
    // used for it.
    narrowed.right -= Measure(label, u".....");
    const CString head = FitPrefix(lines[0], label, narrowed);
    Measure(label, head + u"...");
    return cell.Width();
}

// --- The arrangements' common start -----------------------------------------------------------

template <class Model>
bool XmlDesignCalendarDrawObjectOf<Model>::InitFromModel(const Model& entry, const COleDateTime& month,
                                                         const std::vector<CString>& eventTexts,
                                                         const std::vector<CString>& holidayTexts)
{
    Model::operator=(entry);
    SetMonthData(month, eventTexts, holidayTexts);
    double dx = entry.GetTranslate().GetDx(), dy = entry.GetTranslate().GetDy();
    // The entry's offset is in layout pixels: at a layout resolution of 96, an offset of 48 is
    // half an inch of design units. It replaces the unscaled offset that the assignment above
    // copied.
    MakeUnitScale(GetLayoutDpi(), DesignUnitsPerInch).ApplyTo(dx, dy);
    Model::SetTranslate(O2DLtTranslate(dx, dy));
    const CSize pixels = Model::GetDim();
    // The size is in 96-dpi pixels whatever the layout resolution, so 200 by 100 becomes 150000 by
    // 75000 units. RenderPart maps this rectangle onto its bitmap.
    GetItemRoot()->SetDim(CSize(pixels.cx * UnitsPerPixel, pixels.cy * UnitsPerPixel));
    InvalidateShape(true);
    InvalidateRender(true);
    return true;
}

// InitFromModel is defined in a .cpp, so code elsewhere can link to it only for the models
// instantiated explicitly here and at the end. A new arrangement needs its own line.
template class XmlDesignCalendarDrawObjectOf<XmlDesignGridCalendar>;

Kernel::CPtr<XmlDesignCalendarDrawObject> XmlDesignCalendarDrawObject::Create(const XmlDesignCalendar& entry,
                                                                              int layoutDpi,
                                                                              const COleDateTime& month,
                                                                              const std::vector<CString>& eventTexts,
                                                                              const std::vector<CString>& holidayTexts)
{
    // The first cast that matches wins, so a model type derived from another one in this chain has
    // to be tested ahead of it.
    if (const auto* grid = dynamic_cast<const XmlDesignGridCalendar*>(&entry)) {
        Kernel::CPtr<XmlDesignGridCalendarDrawObject> made(new XmlDesignGridCalendarDrawObject(layoutDpi));
        made->InitFromModel(*grid, month, eventTexts, holidayTexts);
        return made.GetPtr();
    }
    if (const auto* two = dynamic_cast<const XmlDesignTwoColumnCalendar*>(&entry)) {
        Kernel::CPtr<XmlDesignTwoColumnCalendarDrawObject> made(new XmlDesignTwoColumnCalendarDrawObject(layoutDpi));
        made->InitFromModel(*two, month, eventTexts, holidayTexts);
        return made.GetPtr();
    }
    if (const auto* column = dynamic_cast<const XmlDesignColumnCalendar*>(&entry)) {
        Kernel::CPtr<XmlDesignColumnCalendarDrawObject> made(new XmlDesignColumnCalendarDrawObject(layoutDpi));
        made->InitFromModel(*column, month, eventTexts, holidayTexts);
        return made.GetPtr();
    }
    // An entry of some other arrangement gives null, which callers must expect.
    return nullptr;
}
template class XmlDesignCalendarDrawObjectOf<XmlDesignColumnCalendar>;
template class XmlDesignCalendarDrawObjectOf<XmlDesignTwoColumnCalendar>;
