#pragma once
// XmlDesignGridCalendar: a month as a grid of seven weekdays by six weeks under a row of weekday
// names, with the day number anchored in its cell by NumbersAlignment.
#include "src/design/model/XmlDesignCalendar.h"

class XmlDesignGridCalendar : public XmlDesignCalendar {
    DECLARE_SERIAL(XmlDesignGridCalendar)

public:
    // The fixed layout of the grid; insets shrink a cell before its text is placed in it.
    struct Metrics {
        int TitleHeight = 61;
        int DayNamesHeight = 46;
        int CellHeight = 52;
        int CellWidth = 88;
        int LineWidth = 1;
        CRect NumberInset{9, 9, 9, 9};
        CRect WeekdayInset{0, 0, 0, 0};
        CRect HolidayInset{0, 0, 0, 2};
    };

    XmlDesignGridCalendar();
    XmlDesignGridCalendar(const XmlDesignGridCalendar& other) : XmlDesignGridCalendar()
    {
        XmlDesignGridCalendar::operator=(other);
    }
    ~XmlDesignGridCalendar() override;

    void Serialize(CArchive& ar) override;
    XmlObject* Clone() const override;
    using XmlDesignCalendar::operator=;
    BOOL Load(XmlLoader* loader, const XmlDomNodePtr& node) override;
    BOOL Save(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const override;
    void TidyUp() override;
    int GetNumColumns() const override { return 7; }
    int GetNumRows() const override { return 6; }
    void UpdateDim() override;
    void UpdateUnitMetrics() override;

    virtual void SetDaysFontColour(const CString& colour) { m_daysFontColour = colour; }
    virtual void SetDaysBGColour(const CString& colour) { m_daysBGColour = colour; }
    virtual void SetDaysBGOpacity(const CString& opacity) { m_daysBGOpacity = opacity; }
    virtual XmlTransform::TranslateAlign GetNumbersAlignment() const { return m_numbersAlignment; }
    // The stored alignment when it is one of the nine, else the centre.
    virtual XmlTransform::TranslateAlign GetCheckedNumbersAlignment() const;
    virtual XmlDesignGridCalendar& operator=(const XmlDesignGridCalendar& other);

    // Stores the alignment as it is; the drawing checks it.
    void SetNumbersAlignment(XmlTransform::TranslateAlign align) { m_numbersAlignment = align; }
    // The alignment of a horizontal and a vertical word (any case; a word not known is centre).
    static XmlTransform::TranslateAlign ParseAlignmentWords(const CString& horizontal, const CString& vertical);
    // "Left", "Centre" or "Right" and "Top", "Centre" or "Bottom"; a value outside the nine
    // gives "Centre" twice.
    static void FormatAlignmentWords(XmlTransform::TranslateAlign align, CString& horizontal, CString& vertical);

    // In 96-dpi pixels, and in design units.
    const Metrics& GetMetrics() const { return m_metrics; }
    const Metrics& GetUnitMetrics() const { return m_unitMetrics; }
    const CString& GetDaysFontColour() const { return m_daysFontColour; }
    const CString& GetDaysBGColour() const { return m_daysBGColour; }
    const CString& GetDaysBGOpacity() const { return m_daysBGOpacity; }

private:
    Metrics m_metrics;
    Metrics m_unitMetrics;
    XmlTransform::TranslateAlign m_numbersAlignment = XmlTransform::AlignCentreTop;
    CString m_daysFontColour;
    CString m_daysBGColour;
    CString m_daysBGOpacity;
};
