// Reads arbitrary bytes as a stored design, the text of an album's design item: whatever pages
// load are saved again, and the saved design loads as many pages.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "src/design/wizard/DesignKind.h"
#include "src/design/wizard/XmlDesignWizard.h"

namespace {

// The pages the text loads, and the text they save to.
int LoadAndSave(const CString& stored, CString& saved)
{
    XmlDesignWizard wizard(u"Fuzz", DesignKindPhotoAlbum, CPtrArray(), CPtrArray(), CPtrArray());
    wizard.SetDesignXml(stored);
    if (!wizard.LoadDesignPages())
        return 0;
    wizard.SaveDesignXml();
    saved = wizard.GetDesignXml();
    return wizard.GetPageCount();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CString saved;
    const int pages = LoadAndSave(CString::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size)), saved);
    if (pages == 0)
        return 0;
    CString again;
    if (LoadAndSave(saved, again) != pages)
        std::abort();
    return 0;
}
