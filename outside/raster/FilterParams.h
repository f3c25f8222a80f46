#pragma once
// CFilterParams: the settings of one kind of effect filter, which make filters that carry them;
// the stored and cloned parameter objects of the drawing engine's effects build on it.
#include "platform/core/Object.h"

class CArchive;
class CEffectFilter;

class CFilterParams : public CObject {
    DECLARE_DYNAMIC(CFilterParams)
public:
    ~CFilterParams() override = default;
    // A new filter with these settings; the caller deletes it.
    virtual CEffectFilter* CreateFilter() const = 0;
    // A new equal object, owned by the caller; null for kinds that are never copied.
    virtual CFilterParams* Clone() const { return nullptr; }
    // Copies the settings into a filter of the matching class; others are left alone. The base
    // part carries none.
    virtual void SetIntoFilter(CEffectFilter* /*filter*/) const {}
    // Back to the defaults.
    virtual void Reset() {}
    // The kind's number in the framework; 0 for kinds without one.
    virtual int GetType() const { return 0; }
    // The base part of every stored parameter object: its schema, an int32 of 1. Another
    // schema throws CArchiveException.
    void Serialize(CArchive& ar) override;

protected:
    CFilterParams() = default;
    CFilterParams(const CFilterParams&) = default;
    CFilterParams& operator=(const CFilterParams&) = default;
};
