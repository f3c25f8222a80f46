#pragma once
// XmlImage: a picture of the design library: its picture file and, for frames of photo
// placeholders, the grey mask file that cuts the photo; both named below the library's folder.
#include "outside/burn/XmlValueObject.h"

class XmlImage : public XmlValueObject {
    DECLARE_SERIAL(XmlImage)

public:
    XmlImage() = default;
    XmlImage(const XmlImage& other) : XmlRefCount(), XmlValueObject(other) { XmlImage::operator=(other); }
    ~XmlImage() override;

    void Serialize(CArchive& ar) override;
    XmlObject* Clone() const override;
    using XmlObject::operator=;
    virtual XmlImage& operator=(const XmlImage& other);
    BOOL Load(XmlLoader* loader, const XmlDomNodePtr& node) override;
    BOOL Save(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const override;
    void TidyUp() override;

    const CString& GetImage() const { return m_image; }
    const CString& GetMask() const { return m_mask; }
    void SetImage(const CString& image) { m_image = image; }
    void SetMask(const CString& mask) { m_mask = mask; }

private:
    CString m_image;
    CString m_mask;
};
