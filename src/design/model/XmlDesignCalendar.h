#pragma once
// XmlDesignCalendar: the fonts, sizes, colours and opacities of a month calendar on a page. The
// arrangements of its day cells derive from it; the month comes from the page it is drawn on.
#include "src/design/model/XmlDesignItemRoot.h"

class XmlDesignCalendar : public XmlDesignItemRoot {
    DECLARE_SERIAL(XmlDesignCalendar)

public:
    // Calendar metrics are pixels at 96 dots per inch; design units count 72000 an inch.
    static constexpr int UnitsPerPixel = 72000 / 96;

    XmlDesignCalendar() = default;
    XmlDesignCalendar(const XmlDesignCalendar& other) : XmlRefCount(), XmlDesignItemRoot()
    {
        XmlDesignCalendar::operator=(other);
    }
    ~XmlDesignCalendar() override;

    void Serialize(CArchive& ar) override;
    XmlObject* Clone() const override;
    using XmlDesignItemRoot::operator=;
    BOOL Load(XmlLoader* loader, const XmlDomNodePtr& node) override;
    BOOL Save(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const override;
    BOOL ValidSaveType(int saveType) const override;
    void TidyUp() override;

    virtual void SetBorderColour(const CString& value) { m_borderColour = value; }
    virtual void SetBorderOpacity(const CString& value) { m_borderOpacity = value; }
    virtual void SetMonthFont(const CString& value) { m_monthFont = value; }
    virtual void SetMonthPointSize(int value) { m_monthPointSize = value; }
    virtual void SetMonthFontColour(const CString& value) { m_monthFontColour = value; }
    virtual void SetMonthBGColour(const CString& value) { m_monthBGColour = value; }
    virtual void SetMonthBGOpacity(const CString& value) { m_monthBGOpacity = value; }
    virtual void SetDaysFont(const CString& value) { m_daysFont = value; }
    virtual void SetDaysPointSize(int value) { m_daysPointSize = value; }
    virtual void SetNumbersPointSize(int value) { m_numbersPointSize = value; }
    virtual void SetNumbersWDFontColour(const CString& value) { m_numbersWDFontColour = value; }
    virtual void SetNumbersWEFontColour(const CString& value) { m_numbersWEFontColour = value; }
    virtual void SetNumbersWDBGOpacity(const CString& value) { m_numbersWDBGOpacity = value; }
    virtual void SetNumbersWEBGOpacity(const CString& value) { m_numbersWEBGOpacity = value; }
    virtual void SetNumbersWDBGColour(const CString& value) { m_numbersWDBGColour = value; }
    virtual void SetNumbersWEBGColour(const CString& value) { m_numbersWEBGColour = value; }
    virtual void SetBankHolidayPointSize(int value) { m_bankHolidayPointSize = value; }
    virtual int GetNumColumns() const { return 0; }
    virtual int GetNumRows() const { return 0; }
    // The style fields; never the metrics of an arrangement.
    virtual XmlDesignCalendar& operator=(const XmlDesignCalendar& other);
    // Sets the item's size from the arrangement's metrics, after it was read.
    virtual void UpdateDim() {}
    // Makes the design-unit copies of the arrangement's metrics.
    virtual void UpdateUnitMetrics() {}

    int GetBankHolidayPointSize() const { return m_bankHolidayPointSize; }
    const CString& GetBorderColour() const { return m_borderColour; }
    const CString& GetBorderOpacity() const { return m_borderOpacity; }
    const CString& GetMonthFont() const { return m_monthFont; }
    int GetMonthPointSize() const { return m_monthPointSize; }
    const CString& GetMonthFontColour() const { return m_monthFontColour; }
    const CString& GetMonthBGColour() const { return m_monthBGColour; }
    const CString& GetMonthBGOpacity() const { return m_monthBGOpacity; }
    const CString& GetDaysFont() const { return m_daysFont; }
    int GetDaysPointSize() const { return m_daysPointSize; }
    int GetNumbersPointSize() const { return m_numbersPointSize; }
    const CString& GetNumbersWDFontColour() const { return m_numbersWDFontColour; }
    const CString& GetNumbersWEFontColour() const { return m_numbersWEFontColour; }
    const CString& GetNumbersWDBGOpacity() const { return m_numbersWDBGOpacity; }
    const CString& GetNumbersWEBGOpacity() const { return m_numbersWEBGOpacity; }
    const CString& GetNumbersWDBGColour() const { return m_numbersWDBGColour; }
    const CString& GetNumbersWEBGColour() const { return m_numbersWEBGColour; }

protected:
    // A calendar is never scaled or rotated, whatever its placement said: it takes its size
    // from its metrics.
    void SetFixedDim(const CSize& dim);
    static int ToUnits(int pixels) { return pixels * UnitsPerPixel; }
    static CRect ToUnits(const CRect& pixels);

private:
    int m_bankHolidayPointSize = 12;
    CString m_borderColour;
    CString m_borderOpacity;
    CString m_monthFont;
    int m_monthPointSize = 12;
    CString m_monthFontColour;
    CString m_monthBGColour;
    CString m_monthBGOpacity;
    CString m_daysFont;
    int m_daysPointSize = 12;
    int m_numbersPointSize = 12;
    CString m_numbersWDFontColour;
    CString m_numbersWEFontColour;
    CString m_numbersWDBGOpacity;
    CString m_numbersWEBGOpacity;
    CString m_numbersWDBGColour;
    CString m_numbersWEBGColour;
};
