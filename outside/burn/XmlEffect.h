#pragma once
// XmlEffect: a named layer effect of the design library; an effect theme is a collection of them.
#include "outside/burn/XmlObject.h"

class XmlEffect : public XmlObject {
    DECLARE_SERIAL(XmlEffect)

public:
    XmlEffect() = default;
    XmlEffect(const XmlEffect& other) : XmlRefCount(), XmlObject(other) {}
    ~XmlEffect() override;

    XmlObject* Clone() const override;
    using XmlObject::operator=;
};
