#pragma once
// YearMode: the Year view: the Month view's machinery showing the twelve months of one year, four
// by three, under a banner of years.
#include "src/views/month/MonthMode.h"

class YearMode : public MonthMode {
public:
    YearMode();
    ~YearMode() override;

    // The Year view neither rechecks its items' files nor watches them.
    void OnDeviceChange(BOOL now) override { (void)now; }
    // Any date of a year shows that year from its January.
    void SetMonth(const COleDateTime& date) override;
    void BuildMonths() override;
    MonthModeDateBanner* CreateDateBanner() override;
    // Only the year arrangement is accepted.
    BOOL SetYearArrangement(BOOL year) override;
    void ApplyArrangement() override;
    AlbumModeTool* CreateSelectTool() override;
};
