#pragma once
// XmlDesignTwoColumnCalendar: a month as two columns of 16 day rows, with a gap between them.
#include "src/design/model/XmlDesignColumnCalendar.h"

class XmlDesignTwoColumnCalendar : public XmlDesignColumnCalendar {
    DECLARE_SERIAL(XmlDesignTwoColumnCalendar)

public:
    static constexpr int ColumnGap = 17;

    XmlDesignTwoColumnCalendar();
    XmlDesignTwoColumnCalendar(const XmlDesignTwoColumnCalendar& other) : XmlDesignTwoColumnCalendar()
    {
        XmlDesignTwoColumnCalendar::operator=(other);
    }
    ~XmlDesignTwoColumnCalendar() override;

    void Serialize(CArchive& ar) override;
    XmlObject* Clone() const override;
    using XmlDesignColumnCalendar::operator=;
    int GetNumColumns() const override { return 2; }
    int GetNumRows() const override { return 16; }
    void UpdateDim() override;
    void UpdateUnitMetrics() override;

    virtual XmlDesignTwoColumnCalendar& operator=(const XmlDesignTwoColumnCalendar& other);

    int GetColumnGap() const { return ColumnGap; }
    int GetUnitColumnGap() const { return m_unitColumnGap; }

private:
    int m_unitColumnGap = 0;
};
