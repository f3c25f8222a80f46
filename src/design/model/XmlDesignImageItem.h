#pragma once
// XmlDesignImageItem: a picture of the design library on a page, or a photo placeholder that
// takes an album photo with its pan and zoom. The item's own GUID tells copies of one item
// apart from other items.
#include "platform/core/Guid.h"
#include "src/design/model/PhotoNudgeTransform.h"
#include "src/design/model/XmlDesignItemRoot.h"

class XmlDesignImageItem : public XmlDesignItemRoot {
    DECLARE_SERIAL(XmlDesignImageItem)

public:
    XmlDesignImageItem();
    XmlDesignImageItem(const XmlDesignImageItem& other) : XmlDesignImageItem() { XmlDesignImageItem::operator=(other); }
    ~XmlDesignImageItem() override;

    void Serialize(CArchive& ar) override;
    XmlObject* Clone() const override;
    using XmlDesignItemRoot::operator=;
    BOOL Load(XmlLoader* loader, const XmlDomNodePtr& node) override;
    BOOL Save(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const override;
    BOOL ValidSaveType(int saveType) const override;
    void TidyUp() override;

    virtual void SetImage(const CString& image) { m_image = image; }
    virtual void SetPhotoPlaceholder(int placeholder) { m_photoPlaceholder = placeholder; }
    virtual void SetPhotoItemID(const GUID& id) { m_photoItemId = id; }
    virtual void SetNudge(const PhotoNudgeTransform& nudge) { m_nudge = nudge; }
    virtual XmlDesignImageItem& operator=(const XmlDesignImageItem& other);
    // Writes "Image" unless the save type is 0; false when the element refuses it.
    virtual bool SaveImage(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const;

    const GUID& GetItemID() const { return m_itemId; }
    const CString& GetImage() const { return m_image; }
    const GUID& GetPhotoItemID() const { return m_photoItemId; }
    int GetPhotoPlaceholder() const { return m_photoPlaceholder; }
    const PhotoNudgeTransform& GetNudge() const { return m_nudge; }

private:
    GUID m_itemId;
    CString m_image;
    // The album photo and its nudge are the page's to keep: neither stored form holds them.
    GUID m_photoItemId = GUID_NULL;
    int m_photoPlaceholder = 0;
    PhotoNudgeTransform m_nudge;
};
