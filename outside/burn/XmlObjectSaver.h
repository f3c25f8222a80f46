#pragma once
// XmlObjectSaver: writes an object of the library (a collection with its members, or any one
// object) as the XML text of one document whose root element is the object's.
#include "outside/burn/XmlObject.h"

class XmlObjectSaver {
public:
    // FALSE when the object's Save fails; the text is then empty.
    static BOOL Save(const XmlObject& objects, int saveType, CString& text);
};
