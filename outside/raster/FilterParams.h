#pragma once
// CFilterParams: the settings of one kind of effect filter, which make filters that carry them.
class CEffectFilter;

class CFilterParams {
public:
    virtual ~CFilterParams() = default;
    // A new filter with these settings; the caller deletes it.
    virtual CEffectFilter* CreateFilter() const = 0;
};
