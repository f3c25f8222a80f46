#pragma once
// XmlDesignLayout: one page arrangement of the design library: its size and resolution, the
// part of it shown, its title, calendars and image items, and the style of the label on an
// empty photo placeholder. Copies of a layout share its items.
#include "outside/burn/XmlObject.h"
#include "outside/kernel/RefCount.h"
#include "platform/core/Geometry.h"
#include "src/design/model/XmlDesignCalendar.h"
#include "src/design/model/XmlDesignImageItem.h"
#include "src/design/model/XmlDesignTitle.h"

#include <vector>

class XmlDesignLayout : public XmlObject {
    DECLARE_SERIAL(XmlDesignLayout)

public:
    XmlDesignLayout() = default;
    XmlDesignLayout(const XmlDesignLayout& other) : XmlRefCount(), XmlObject() { XmlDesignLayout::operator=(other); }
    ~XmlDesignLayout() override;

    void Serialize(CArchive& ar) override;
    XmlObject* Clone() const override;
    using XmlObject::operator=;
    BOOL Load(XmlLoader* loader, const XmlDomNodePtr& node) override;
    BOOL Save(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const override;
    BOOL ValidSaveType(int saveType) const override;
    // Lets go of the items; the page geometry and the label's style stay.
    void TidyUp() override;

    // Shares the other layout's items.
    virtual XmlDesignLayout& operator=(const XmlDesignLayout& other);

    void SetTitle(XmlDesignTitle* title) { m_title = title; }
    // A null item is ignored.
    void AddImageItem(XmlDesignImageItem* item);
    void AddCalendar(XmlDesignCalendar* calendar);
    // Null when the index is outside the items.
    XmlDesignImageItem* GetImageItem(int index) const;
    XmlDesignCalendar* GetCalendar(int index) const;
    int GetNumImageItems() const { return static_cast<int>(m_imageItems.size()); }
    int GetNumCalendars() const { return static_cast<int>(m_calendars.size()); }
    XmlDesignTitle* GetTitle() const { return m_title.GetPtr(); }

    int CountPlaceholders() const;
    // The item's position among the placeholders; false (and -1) when it is no placeholder.
    bool GetPlaceholderIndex(int itemIndex, int* placeholderIndex) const;
    // The index of the image item that is that placeholder; false (and -1) when there are fewer.
    bool GetImageItemIndexOfPlaceholder(int placeholderIndex, int* itemIndex) const;
    // The whole page for an empty rectangle, else the part of the rectangle on the page.
    CRect ComputeClip(const CRect& rect) const;
    void ResetClip() { m_clip = ComputeClip(CRect()); }
    // Size and Clip at that resolution instead of the layout's own.
    CSize GetUnitsSize(int unitsPerInch) const;
    CRect GetUnitsClipRect(int unitsPerInch) const;

    int GetDpi() const { return m_dpi; }
    const CSize& GetSize() const { return m_size; }
    const CRect& GetClip() const { return m_clip; }
    const CString& GetPhotoPlaceholderColour() const { return m_photoPlaceholderColour; }
    const CString& GetPhotoPlaceholderOpacity() const { return m_photoPlaceholderOpacity; }
    const CString& GetPhotoPlaceholderEffectTheme() const { return m_photoPlaceholderEffectTheme; }
    int GetPhotoPlaceholderPtSize() const { return m_photoPlaceholderPtSize; }

private:
    // Reads an item count of the archive; a negative one, or one the bytes left cannot hold,
    // is damage.
    static int ReadItemCount(CArchive& ar);
    double UnitsFactor(int unitsPerInch) const;

    int m_dpi = 150;
    Kernel::CPtr<XmlDesignTitle> m_title;
    std::vector<Kernel::CPtr<XmlDesignCalendar>> m_calendars;
    std::vector<Kernel::CPtr<XmlDesignImageItem>> m_imageItems;
    CSize m_size{640, 480};
    CRect m_clip{0, 0, 640, 480};
    CString m_photoPlaceholderColour;
    CString m_photoPlaceholderOpacity;
    CString m_photoPlaceholderEffectTheme;
    int m_photoPlaceholderPtSize = 12;
};
