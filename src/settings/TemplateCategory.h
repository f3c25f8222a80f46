#pragma once
// Print templates: TemplatePrint places several pictures on a page at fixed rectangles, and a
// TemplateCategory is the templates of one description file of the print template folder.
#include "outside/2d/O2DDblRect.h"
#include "outside/2d/O2DDblSize.h"
#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "src/base/ArraySort.h"

class TemplatePrint {
public:
    TemplatePrint() = default;
    TemplatePrint(const TemplatePrint& other) { Assign(other); }
    TemplatePrint& operator=(const TemplatePrint&) = delete;
    virtual ~TemplatePrint() { Clear(); }
    virtual void Assign(const TemplatePrint& other);

    void Clear();
    void SetName(const CString& name) { m_name = name; }
    const CString& GetName() const { return m_name; }
    void AddRect(const O2DDblRect& rect) { m_rects.Add(new O2DDblRect(rect)); }
    void SetResolution(const O2DDblSize& resolution) { m_resolution = resolution; }
    const O2DDblSize& GetResolution() const { return m_resolution; }
    // Puts the places in reading order: top to bottom, then left to right.
    void SortRects();
    int GetRectCount() const { return static_cast<int>(m_rects.GetSize()); }
    const O2DDblRect* GetRectAt(int index) const
    {
        return index >= 0 && index < GetRectCount() ? m_rects[index] : nullptr;
    }

private:
    O2DDblSize m_resolution;
    CString m_name;
    CTypedPtrArray<CPtrArray, O2DDblRect*> m_rects;
};

class TemplateCategory {
public:
    TemplateCategory() = default;
    TemplateCategory(const TemplateCategory& other) { Assign(other); }
    TemplateCategory& operator=(const TemplateCategory&) = delete;
    virtual ~TemplateCategory() { Clear(); }
    virtual void Assign(const TemplateCategory& other);

    // Empties the name and the templates; the resolution stays.
    void Clear();
    // Reads a template description file; FALSE when it cannot be opened or lacks its three
    // header lines. A file cut short keeps the whole templates read before the cut.
    BOOL Load(const CString& path);
    const CString& GetName() const { return m_name; }
    const O2DDblSize& GetResolution() const { return m_resolution; }
    int GetTemplateCount() const { return static_cast<int>(m_templates.GetSize()); }
    const TemplatePrint* GetTemplateAt(int index) const
    {
        return index >= 0 && index < GetTemplateCount() ? m_templates[index] : nullptr;
    }

private:
    CString m_name;
    O2DDblSize m_resolution;
    CTypedPtrArray<CPtrArray, TemplatePrint*> m_templates;
};

// Places in reading order: by top, then by left.
class TemplatePrintPositionSort : public ArraySort<O2DDblRect*> {
public:
    BOOL IsLess(O2DDblRect* const* a, O2DDblRect* const* b) override;
    BOOL IsGreater(O2DDblRect* const* a, O2DDblRect* const* b) override;
};

// Categories by name, case-sensitive.
class TemplateCategoryNameSort : public ArraySort<TemplateCategory*> {
public:
    BOOL IsLess(TemplateCategory* const* a, TemplateCategory* const* b) override;
    BOOL IsGreater(TemplateCategory* const* a, TemplateCategory* const* b) override;
};
