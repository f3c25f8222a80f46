#pragma once
// XmlTransform: an object placed on a page: its scale, translation, rotation in degrees and the
// corner or middle of it that the translation moves (TranslateAlign).
#include "outside/2d/O2DLt.h"
#include "outside/burn/XmlObject.h"

class XmlTransform : public XmlObject {
    DECLARE_SERIAL(XmlTransform)

public:
    // Numbered row by row: left-top, centre-top, right-top, left-centre ... right-bottom.
    enum TranslateAlign : int {
        AlignLeftTop = 0,
        AlignCentreTop = 1,
        AlignRightTop = 2,
        AlignLeftCentre = 3,
        AlignCentreCentre = 4,
        AlignRightCentre = 5,
        AlignLeftBottom = 6,
        AlignCentreBottom = 7,
        AlignRightBottom = 8,
    };

    XmlTransform() = default;
    XmlTransform(const XmlTransform& other) : XmlRefCount(), XmlObject() { XmlTransform::operator=(other); }
    ~XmlTransform() override;

    void Serialize(CArchive& ar) override;
    XmlObject* Clone() const override;
    using XmlObject::operator=;
    BOOL Load(XmlLoader* loader, const XmlDomNodePtr& node) override;
    BOOL Save(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const override;
    void TidyUp() override;

    virtual void SetScale(const O2DLtScale& scale) { m_scale = scale; }
    virtual void SetTranslate(const O2DLtTranslate& translate) { m_translate = translate; }
    virtual void SetRotate(double degrees) { m_rotate = degrees; }
    virtual void SetTranslateAlign(TranslateAlign align) { m_translateAlign = align; }
    // The placement part alone.
    virtual XmlTransform& operator=(const XmlTransform& other);

    const O2DLtScale& GetScale() const { return m_scale; }
    const O2DLtTranslate& GetTranslate() const { return m_translate; }
    double GetRotate() const { return m_rotate; }
    TranslateAlign GetTranslateAlign() const { return m_translateAlign; }

private:
    O2DLtScale m_scale;
    O2DLtTranslate m_translate;
    double m_rotate = 0.0;
    TranslateAlign m_translateAlign = AlignLeftTop;
};

// The alignment as an int32, as stored; a stored value outside 0 to 8 is kept as it is.
CArchive& operator<<(CArchive& ar, XmlTransform::TranslateAlign align);
CArchive& operator>>(CArchive& ar, XmlTransform::TranslateAlign& align);
