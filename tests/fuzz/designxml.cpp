// Reads arbitrary bytes as design XML. Whatever loads is saved with every save type; the design
// form must load again, and from then on save to the same text.
// Reaches: XmlObjectLoader::LoadBytes
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "outside/burn/XmlObjectSaver.h"
#include "src/design/model/XmlDesignObjectLoader.h"

namespace {

CString SaveOrAbort(const XmlObject& object, int saveType)
{
    CString text;
    if (!XmlObjectSaver::Save(object, saveType, text))
        std::abort();
    return text;
}

CString Reload(const CString& text)
{
    XmlDesignObjectLoader loader;
    if (!loader.LoadXml(text))
        std::abort();
    return SaveOrAbort(*loader.GetObject(), XmlObject::SaveDesign);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    XmlDesignObjectLoader loader;
    if (!loader.LoadBytes(data, size))
        return 0;
    const XmlObject& object = *loader.GetObject();
    SaveOrAbort(object, XmlObject::SaveGeometry);
    SaveOrAbort(object, XmlObject::SaveContent);
    // The first pass settles what reading changes (clips cut to the page, a list of one empty
    // name); after it the form is fixed.
    const CString second = Reload(SaveOrAbort(object, XmlObject::SaveDesign));
    if (Reload(second).Str() != second.Str())
        std::abort();
    return 0;
}
