#pragma once
// XmlDesignObjectLoader: the object reader of design XML, whose table holds the library's
// collection, pictures, colours, opacities and effects and the design model's classes, and
// nothing else.
#include "outside/burn/XmlObjectLoader.h"

class XmlDesignObjectLoader : public XmlObjectLoader {
public:
    XmlDesignObjectLoader();
};
