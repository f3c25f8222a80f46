#pragma once
// XmlDesignTitle: the title text of a layout; its class is what tells a title from other text.
#include "src/design/model/XmlDesignText.h"

class XmlDesignTitle : public XmlDesignText {
    DECLARE_SERIAL(XmlDesignTitle)

public:
    XmlDesignTitle() = default;
    XmlDesignTitle(const XmlDesignTitle& other) : XmlRefCount(), XmlDesignText(other) {}
    ~XmlDesignTitle() override;

    void Serialize(CArchive& ar) override;
    XmlObject* Clone() const override;
    using XmlDesignText::operator=;
};
