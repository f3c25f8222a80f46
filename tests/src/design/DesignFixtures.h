#pragma once
// What the design model's tests share: design XML read into objects, the attributes a Save
// writes, and records written and read back.
#include "outside/burn/XmlObjectLibrary.h"
#include "outside/burn/XmlObjectSaver.h"
#include "src/design/model/XmlDesignObjectLoader.h"

#include "tests/support/RecordArchive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace DesignFixtures {

// The object of the element the text holds, with a reference for the caller; null (and a test
// failure) when it does not load.
template <class T>
Kernel::CPtr<T> LoadXml(const std::u16string& text)
{
    XmlDesignObjectLoader loader;
    const BOOL loaded = loader.LoadXml(CString(text));
    EXPECT_TRUE(loaded) << loader.GetError().ToUtf8();
    T* object = DYNAMIC_DOWNCAST(T, loader.GetObject());
    EXPECT_NE(object, nullptr) << CString(text).ToUtf8();
    return Kernel::CPtr<T>(object);
}

// The element a Save of the object writes with that save type.
inline XmlDomNodePtr SaveElement(const XmlObject& object, int saveType)
{
    XmlDomDocumentPtr document = XmlDomDocument::Create();
    XmlDomNodePtr element = document->createElement(object.GetRootName());
    document->appendChild(element);
    EXPECT_TRUE(object.Save(document, element, saveType));
    return element;
}

// The names of the element's attributes in order, without those of the object library's own
// classes.
inline std::vector<std::string> DesignAttributeNames(const XmlDomNodePtr& element)
{
    const std::vector<std::string> library = {"Name", "Scale", "Translate", "Rotate", "TranslateAlign"};
    std::vector<std::string> names;
    const XmlDomNamedNodeMapPtr attributes = element->attributes();
    for (long i = 0; i < attributes->length(); ++i) {
        const std::string name = attributes->item(i)->nodeName().ToUtf8();
        if (std::find(library.begin(), library.end(), name) == library.end())
            names.push_back(name);
    }
    return names;
}

inline std::string Attribute(const XmlDomNodePtr& element, const char16_t* name)
{
    CString value;
    EXPECT_TRUE(element->getAttribute(name, value)) << CString(name).ToUtf8();
    return value.ToUtf8();
}

// Saves the object as a design and reads the text back.
template <class T>
Kernel::CPtr<T> XmlRoundTrip(const XmlObject& object, int saveType = XmlObject::SaveDesign)
{
    CString text;
    EXPECT_TRUE(XmlObjectSaver::Save(object, saveType, text));
    return LoadXml<T>(text.Str());
}

// The object the record holds, with a reference for the caller; null when the read throws.
template <class T>
Kernel::CPtr<T> ReadRecord(const RecordArchive::Bytes& bytes, int* failure = nullptr)
{
    Kernel::CPtr<T> object;
    const int cause = RecordArchive::ArchiveFailure([&] { object = RecordArchive::LoadObject<T>(bytes); });
    if (failure)
        *failure = cause;
    return object;
}

} // namespace DesignFixtures
