#pragma once
// PhotoNudgeTransform: the pan and zoom the user gives an album photo inside one photo
// placeholder of a design page. A value: copied, never shared.
#include "outside/2d/O2DLt.h"
#include "platform/archive/Archive.h"
#include "platform/core/Object.h"

class PhotoNudgeTransform : public CObject {
    DECLARE_SERIAL(PhotoNudgeTransform)

public:
    // The smallest zoom factor a nudge step leaves.
    static constexpr double MinNudgeScale = 0.001;
    // The bytes of one nudge in a page's array of nudges.
    static constexpr UINT BlockSize = 56;

    PhotoNudgeTransform() = default;
    PhotoNudgeTransform(const PhotoNudgeTransform& other) : CObject() { PhotoNudgeTransform::operator=(other); }
    PhotoNudgeTransform(const O2DLtTranslate& translate, const O2DLtScale& scale);
    ~PhotoNudgeTransform() override = default;

    void Serialize(CArchive& ar) override;
    void AssertValid() const override {}
    virtual void Dump(CString& text) const;
    virtual PhotoNudgeTransform& operator=(const PhotoNudgeTransform& other);

    const O2DLtTranslate& GetTranslate() const { return m_translate; }
    const O2DLtScale& GetScale() const { return m_scale; }
    bool operator==(const PhotoNudgeTransform& other) const;

    // The 56-byte block: the record's and the translation's type words and fillers (zeros),
    // the translation, the scale's type word and filler (zeros), the scale. Reading takes only
    // the four doubles.
    void WriteBlock(CArchive& ar) const;
    void ReadBlock(CArchive& ar);

private:
    O2DLtTranslate m_translate;
    O2DLtScale m_scale;
};

// Arrays of nudges store each one as its block.
template <>
void SerializeElements<PhotoNudgeTransform>(CArchive& ar, PhotoNudgeTransform* pElements, INT_PTR nCount);
