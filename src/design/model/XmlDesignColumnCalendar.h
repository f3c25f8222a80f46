#pragma once
// XmlDesignColumnCalendar: a month as one column of 31 day rows, each with the day number, the
// weekday name and a comment.
#include "src/design/model/XmlDesignCalendar.h"

class XmlDesignColumnCalendar : public XmlDesignCalendar {
    DECLARE_SERIAL(XmlDesignColumnCalendar)

public:
    // The fixed layout of a column; insets shrink a cell before its text is placed in it.
    struct Metrics {
        int TitleHeight = 74;
        int RowHeight = 29;
        int Column1Width = 33; // day number
        int Column2Width = 39; // weekday name
        int Column3Width = 233; // comment
        int LineWidth = 1;
        CRect NumberInset{8, 9, 0, 0};
        CRect CommentInset{8, 9, 0, 0};
        CRect WeekdayInset{8, 9, 0, 0};
        CRect HolidayInset{0, 7, 4, 0};
    };

    XmlDesignColumnCalendar();
    XmlDesignColumnCalendar(const XmlDesignColumnCalendar& other) : XmlDesignColumnCalendar()
    {
        XmlDesignColumnCalendar::operator=(other);
    }
    ~XmlDesignColumnCalendar() override;

    void Serialize(CArchive& ar) override;
    XmlObject* Clone() const override;
    using XmlDesignCalendar::operator=;
    BOOL Load(XmlLoader* loader, const XmlDomNodePtr& node) override;
    BOOL Save(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const override;
    void TidyUp() override;
    int GetNumColumns() const override { return 1; }
    int GetNumRows() const override { return 31; }
    void UpdateDim() override;
    void UpdateUnitMetrics() override;

    virtual void SetCommentPointSize(int pointSize) { m_commentPointSize = pointSize; }
    virtual void SetCommentFontColour(const CString& colour) { m_commentFontColour = colour; }
    virtual XmlDesignColumnCalendar& operator=(const XmlDesignColumnCalendar& other);

    // In 96-dpi pixels, and in design units.
    const Metrics& GetMetrics() const { return m_metrics; }
    const Metrics& GetUnitMetrics() const { return m_unitMetrics; }
    int GetCommentPointSize() const { return m_commentPointSize; }
    const CString& GetCommentFontColour() const { return m_commentFontColour; }

protected:
    // The width of the three columns of one day row.
    int GetRowWidth() const { return m_metrics.Column1Width + m_metrics.Column2Width + m_metrics.Column3Width; }
    // The title, the rows and the lines between and around them.
    int GetColumnHeight() const;

private:
    Metrics m_metrics;
    Metrics m_unitMetrics;
    int m_commentPointSize = 12;
    CString m_commentFontColour;
};
