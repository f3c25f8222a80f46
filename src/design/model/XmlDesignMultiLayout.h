#pragma once
// XmlDesignMultiLayout: the layouts of a template, one for each page position, in order.
#include "outside/burn/XmlObjectCollection.h"

class XmlDesignMultiLayout : public XmlObjectCollection {
    DECLARE_SERIAL(XmlDesignMultiLayout)

public:
    XmlDesignMultiLayout() = default;
    XmlDesignMultiLayout(const XmlDesignMultiLayout& other) : XmlRefCount(), XmlObjectCollection(other) {}
    ~XmlDesignMultiLayout() override;

    void Serialize(CArchive& ar) override;
    XmlObject* Clone() const override;
    using XmlObjectCollection::operator=;
};
