// Parses arbitrary bytes; whatever loads must serialise to text that loads again and then
// serialises to the same text.
#include "platform/xml/XmlDom.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    XmlDomDocumentPtr document = XmlDomDocument::Create();
    if (!document->LoadBytes(data, size))
        return 0;
    const CString first = document->xml();
    XmlDomDocumentPtr again = XmlDomDocument::Create();
    if (!again->LoadXml(first))
        std::abort();
    const CString second = again->xml();
    XmlDomDocumentPtr third = XmlDomDocument::Create();
    if (!third->LoadXml(second) || third->xml().Str() != second.Str())
        std::abort();
    return 0;
}
