#pragma once
// XmlDesignCalendarDrawObject: the base of the calendar draw objects, which draw one month of a
// calendar page in two layers: the body (the title band, every day cell's background and the
// lines between them) into the object's own bitmap, and over it five groups of text labels, each
// its own label draw object: the month title, the weekday names, the day numbers, the holidays
// and the user's events (comments, only where there is room for them). A change to one kind of
// text rebuilds only its group; the arrangements give the cells, texts and body.
#include "platform/core/Collections.h"
#include "platform/core/OleDateTime.h"
#include "src/design/model/XmlDesignCalendar.h"
#include "src/design/model/XmlDesignGridCalendar.h"
#include "src/design/model/XmlDesignTwoColumnCalendar.h"
#include "src/design/render/XmlDesignTextDrawObject.h"
#include "src/imaging/DblQuad.h"

#include <memory>
#include <vector>

class XmlDesignCalendarDrawObject : public XmlDesignOutlineDrawObject {
public:
    static constexpr int MaxCells = 42;
    using Label = XmlDesignLabelDrawObject;
    using Labels = std::vector<Kernel::CPtr<Label>>;
    // The label groups, as bits for marking them.
    enum Group { Comments = 1, Holidays = 2, Title = 4, DayNames = 8, Numbers = 16 };
    // How one group's labels are placed and written.
    struct LabelStyle {
        int anchor = 0;
        int translateAlign = 0;
        int pointSize = 12;
        CString font;
        CString colour;
    };

    explicit XmlDesignCalendarDrawObject(int layoutDpi);
    ~XmlDesignCalendarDrawObject() override;
    // The draw object of the entry's arrangement (grid, two columns or one column) for the month;
    // null for any other calendar.
    static Kernel::CPtr<XmlDesignCalendarDrawObject> Create(const XmlDesignCalendar& entry, int layoutDpi,
                                                            const COleDateTime& month,
                                                            const std::vector<CString>& eventTexts,
                                                            const std::vector<CString>& holidayTexts);

    bool Render(OrvelGDI::CBitmapRC* target, const XmlDesignRendererInfo& info) override;
    void RenderPart(const XmlDesignRendererInfo& info, int part) override;
    int GetPartCount() override { return 1; }
    void UpdateShape() override;

    virtual bool SetMonthData(const COleDateTime& month, const std::vector<CString>& eventTexts,
                              const std::vector<CString>& holidayTexts);
    // Quads in the calendar's local coordinates (origin at its top-left, design units).
    virtual bool GetTitleQuad(DblQuad& quad) { (void)quad; return false; }
    virtual bool GetCommentQuad(int cell, DblQuad& quad) { (void)cell; (void)quad; return false; }
    virtual bool GetNumberQuad(int cell, DblQuad& quad) { (void)cell; (void)quad; return false; }
    virtual bool GetDayNameQuad(int cell, DblQuad& quad) { (void)cell; (void)quad; return false; }
    virtual bool GetHolidayQuad(int cell, DblQuad& quad) { (void)cell; (void)quad; return false; }
    virtual void BuildCommentLabels();
    virtual void BuildHolidayLabels();
    virtual void BuildTitleLabel();
    virtual void BuildDayNameLabels();
    virtual void BuildNumberLabels();
    virtual void RenderCommentLabels(const XmlDesignRendererInfo& info, int part);
    virtual void RenderHolidayLabels(const XmlDesignRendererInfo& info, int part);
    virtual void RenderTitleLabel(const XmlDesignRendererInfo& info, int part);
    virtual void RenderDayNameLabels(const XmlDesignRendererInfo& info, int part);
    virtual void RenderNumberLabels(const XmlDesignRendererInfo& info, int part);
    // The columns that show Saturday and Sunday as the week starts.
    virtual bool IsWeekend(int cell);
    virtual bool GetDayName(int cell, CString& text) { (void)cell; (void)text; return false; }
    virtual bool GetDayNumber(int cell, CString& text) { (void)cell; (void)text; return false; }
    // The title band; the arrangements draw the rest.
    virtual bool DrawBody(Kernel::CPtr<LtUserMemBitmap> bitmap, const XmlDesignRendererInfo& info,
                          const O2DLtGeneral& itemToBitmap);
    virtual void FitCommentLabels() {}
    virtual void FitHolidayLabels() {}

    // The month's full name in the user's language, a space and the year; false for an invalid month.
    bool GetMonthTitle(CString& text) const;
    bool GetEventText(int position, CString& text) const;
    bool GetHolidayText(int position, CString& text) const;

    // Text fitting: makes the label's text fit the cell's width, breaking it into lines first
    // when wrapping is allowed, else cutting it with "..."; gives the cell's width.
    int FitLabelText(Label& label, const DblQuad& cell, bool allowWrap);
    // The longest prefix of the text whose width fits the cell's, measured in the label.
    CString FitPrefix(const CString& text, Label& label, const CRect& cell);
    // A carriage return, a line feed or the two together end a line; no empty last line.
    static void SplitLines(const CString& text, CStringArray& lines);
    // The text up to its first space or tab, and the rest from there.
    static void SplitFirstWord(const CString& text, CString& first, CString& rest);

    // Fills the rectangle with a colour and an opacity named in the design library, light grey
    // at 75 % for names it lacks.
    static void FillNamed(LtUserMemBitmap* bitmap, const CRect& rect, const CString& colour, const CString& opacity);
    // A separating line's thickness in bitmap pixels (at least one, its alpha lowered for what it
    // lacks) and its colour with alpha.
    static void GetLineStyle(const O2DLtBase& itemToBitmap, int width, const CString& colour,
                             const CString& opacity, double& tx, double& ty, DWORD& value);

    // Counted copies of a group, taken under the shape lock: safe to use while the UI thread
    // rebuilds it.
    Labels GetLabels(Group group);
    Kernel::CPtr<Label> GetTitleLabel();
    const COleDateTime& GetMonth() const { return m_month; }
    // Cell of day 1 in a Monday- or Sunday-first week, as the open design starts it.
    int GetFirstDayOffset() const;
    int GetDayCount() const;

protected:
    // The model part of the concrete class.
    XmlDesignCalendar* GetCalendar() const;
    // The style of one cell's label of a group.
    virtual LabelStyle GetLabelStyle(Group group, int cell);
    // The cells of a per-cell group (0 to 41) or all of them.
    void MarkGroups(int groups);
    // Where the calendar stands now: the move by its shape's top-left corner.
    O2DLtGeneral GetOrigin();
    // The weekday of a cell's column (Monday 0) as the week starts.
    static int WeekdayOfColumn(int column, bool sundayStart);
    static bool IsSundayStart();
    static CRect RoundRect(const O2DDblRect& rect);
    static CString NumberText(long value);
    static DblQuad QuadOf(const CRect& rect) { return DblQuad(O2DDblQuad(O2DDblRect(rect))); }
    static CRect Inset(const CRect& rect, const CRect& inset);
    static CRect MapRect(const O2DLtBase& transform, const CRect& rect);
    static void FillLine(LtUserMemBitmap* bitmap, const CRect& rect, DWORD value);
    bool m_fitting = false;

private:
    // One group's labels for the marked cells (every cell when all is set).
    void BuildGroup(Group group, Labels& labels, std::vector<int>* marks, bool all, int cells, bool& guard);
    bool GetCellText(Group group, int cell, CString& text);
    bool GetCellQuad(Group group, int cell, DblQuad& quad);
    void RenderGroup(const Labels& labels, const XmlDesignRendererInfo& info, int part);
    bool AnyMarkSet() const;
    // The label's width for the text, which it keeps afterwards.
    static int Measure(Label& label, const CString& text);
    void DeleteQuickShape() { m_quickShape.reset(); }

    std::vector<int> m_commentMarks;
    std::vector<int> m_holidayMarks;
    bool m_titleMark = true;
    bool m_dayNamesMark = true;
    bool m_numbersMark = true;
    Labels m_commentLabels;
    Labels m_holidayLabels;
    Kernel::CPtr<Label> m_titleLabel;
    Labels m_numberLabels;
    Labels m_dayNameLabels;
    bool m_buildingComments = false;
    bool m_buildingHolidays = false;
    bool m_buildingTitle = false;
    bool m_buildingDayNames = false;
    bool m_buildingNumbers = false;
    int m_quickShapeIndex = 0;
    std::unique_ptr<O2DQuickShape> m_quickShape;
    COleDateTime m_month;
    std::vector<CString> m_holidayTexts;
    std::vector<CString> m_eventTexts;
};

// A calendar draw object over its model: the model's setters mark the label groups that read
// what they change, and re-render the body.
template <class Model>
class XmlDesignCalendarDrawObjectOf : public XmlDesignCalendarDrawObject, public Model {
public:
    explicit XmlDesignCalendarDrawObjectOf(int layoutDpi) : XmlDesignCalendarDrawObject(layoutDpi) {}

    // This object becomes a copy of the library's calendar for the month, in design units.
    virtual bool InitFromModel(const Model& entry, const COleDateTime& month, const std::vector<CString>& eventTexts,
                               const std::vector<CString>& holidayTexts);
    // The cell's rectangle in local coordinates; false outside the arrangement.
    virtual bool GetCellRect(int cell, CRect& rect) = 0;

    void SetMonthFont(const CString& value) override { Model::SetMonthFont(value); Changed(Title); }
    void SetMonthPointSize(int value) override { Model::SetMonthPointSize(value); Changed(Title); }
    void SetMonthFontColour(const CString& value) override { Model::SetMonthFontColour(value); Changed(Title); }
    void SetDaysFont(const CString& value) override
    {
        Model::SetDaysFont(value);
        Changed(DayNames | Numbers | Holidays | Comments);
    }
    void SetDaysPointSize(int value) override { Model::SetDaysPointSize(value); Changed(DayNames | Numbers); }
    void SetNumbersPointSize(int value) override { Model::SetNumbersPointSize(value); Changed(Numbers); }
    void SetNumbersWDFontColour(const CString& value) override
    {
        Model::SetNumbersWDFontColour(value);
        Changed(NumberColourGroups());
    }
    void SetNumbersWEFontColour(const CString& value) override
    {
        Model::SetNumbersWEFontColour(value);
        Changed(NumberColourGroups());
    }
    void SetBankHolidayPointSize(int value) override { Model::SetBankHolidayPointSize(value); Changed(Holidays); }
    void SetBorderColour(const CString& value) override { Model::SetBorderColour(value); Changed(0); }
    void SetBorderOpacity(const CString& value) override { Model::SetBorderOpacity(value); Changed(0); }
    void SetMonthBGColour(const CString& value) override { Model::SetMonthBGColour(value); Changed(0); }
    void SetMonthBGOpacity(const CString& value) override { Model::SetMonthBGOpacity(value); Changed(0); }
    void SetNumbersWDBGColour(const CString& value) override { Model::SetNumbersWDBGColour(value); Changed(0); }
    void SetNumbersWEBGColour(const CString& value) override { Model::SetNumbersWEBGColour(value); Changed(0); }
    void SetNumbersWDBGOpacity(const CString& value) override { Model::SetNumbersWDBGOpacity(value); Changed(0); }
    void SetNumbersWEBGOpacity(const CString& value) override { Model::SetNumbersWEBGOpacity(value); Changed(0); }

protected:
    // The groups whose colour follows the weekday and weekend text colours.
    virtual int NumberColourGroups() const { return Numbers | Holidays; }
    void Changed(int groups)
    {
        InvalidateRender(true);
        MarkGroups(groups);
    }
};

// A month as a grid of six weeks of seven days under a band of weekday names; each cell shows its
// day number and, at its bottom, the day's holiday.
class XmlDesignGridCalendarDrawObject : public XmlDesignCalendarDrawObjectOf<XmlDesignGridCalendar> {
public:
    explicit XmlDesignGridCalendarDrawObject(int layoutDpi) : XmlDesignCalendarDrawObjectOf(layoutDpi) {}
    ~XmlDesignGridCalendarDrawObject() override;

    bool GetTitleQuad(DblQuad& quad) override;
    bool GetNumberQuad(int cell, DblQuad& quad) override;
    bool GetDayNameQuad(int cell, DblQuad& quad) override;
    bool GetHolidayQuad(int cell, DblQuad& quad) override;
    bool GetDayName(int cell, CString& text) override;
    bool GetDayNumber(int cell, CString& text) override;
    bool DrawBody(Kernel::CPtr<LtUserMemBitmap> bitmap, const XmlDesignRendererInfo& info,
                  const O2DLtGeneral& itemToBitmap) override;
    void FitHolidayLabels() override;
    bool GetCellRect(int cell, CRect& rect) override;

    void SetDaysFontColour(const CString& colour) override
    {
        XmlDesignGridCalendar::SetDaysFontColour(colour);
        Changed(DayNames);
    }
    void SetDaysBGColour(const CString& colour) override { XmlDesignGridCalendar::SetDaysBGColour(colour); Changed(0); }
    void SetDaysBGOpacity(const CString& opacity) override
    {
        XmlDesignGridCalendar::SetDaysBGOpacity(opacity);
        Changed(0);
    }

protected:
    LabelStyle GetLabelStyle(Group group, int cell) override;
};

// A month as rows of days, one column (days 1 to 31) or two side by side (1 to 16 and 17 to 31):
// the day number, the weekday name, and the user's event on the left of the wide third column
// with the holiday on its right. The two arrangements differ only in their model's columns.
template <class Model>
class XmlDesignColumnsCalendarDrawObject : public XmlDesignCalendarDrawObjectOf<Model> {
    using Base = XmlDesignCalendarDrawObjectOf<Model>;

public:
    using Group = XmlDesignCalendarDrawObject::Group;
    using LabelStyle = XmlDesignCalendarDrawObject::LabelStyle;

    explicit XmlDesignColumnsCalendarDrawObject(int layoutDpi) : Base(layoutDpi) {}
    ~XmlDesignColumnsCalendarDrawObject() override = default;

    bool GetTitleQuad(DblQuad& quad) override;
    bool GetCommentQuad(int cell, DblQuad& quad) override;
    bool GetNumberQuad(int cell, DblQuad& quad) override;
    bool GetDayNameQuad(int cell, DblQuad& quad) override;
    bool GetHolidayQuad(int cell, DblQuad& quad) override;
    // The weekday of the day itself, whatever day the week starts.
    bool IsWeekend(int cell) override;
    bool GetDayName(int cell, CString& text) override;
    bool GetDayNumber(int cell, CString& text) override;
    bool DrawBody(Kernel::CPtr<LtUserMemBitmap> bitmap, const XmlDesignRendererInfo& info,
                  const O2DLtGeneral& itemToBitmap) override;
    // Cuts each event with "..." where the day's holiday begins.
    void FitCommentLabels() override;
    bool GetCellRect(int cell, CRect& rect) override;

    void SetCommentPointSize(int value) override { Model::SetCommentPointSize(value); this->Changed(Base::Comments); }
    void SetCommentFontColour(const CString& value) override
    {
        Model::SetCommentFontColour(value);
        this->Changed(Base::Comments);
    }

protected:
    LabelStyle GetLabelStyle(Group group, int cell) override;
    int NumberColourGroups() const override { return Base::Numbers | Base::Holidays | Base::DayNames; }

private:
    // One column of rows: the day number, weekday and comment columns together.
    int RowWidth() const;
    int Gap() const;
};

using XmlDesignColumnCalendarDrawObject = XmlDesignColumnsCalendarDrawObject<XmlDesignColumnCalendar>;
using XmlDesignTwoColumnCalendarDrawObject = XmlDesignColumnsCalendarDrawObject<XmlDesignTwoColumnCalendar>;
