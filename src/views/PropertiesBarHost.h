#pragma once
// PropertiesBarHost: the main frame's "Photo Information" bar as the view-state command shows
// and hides it. The frame installs itself while it has the bar; without a host nothing shows.
#include "platform/core/WinTypes.h"

class PropertiesBarHost {
public:
    virtual ~PropertiesBarHost() = default;
    virtual BOOL IsPropertiesBarShown() const = 0;
    virtual void ShowPropertiesBar(BOOL show) = 0;
};

// The installed host, or null.
PropertiesBarHost* GetPropertiesBarHost();
void SetPropertiesBarHost(PropertiesBarHost* host);
