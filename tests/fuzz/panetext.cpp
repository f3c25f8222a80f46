// What the user types into a settings pane's box and what a How-To page's command link holds:
// any text gives a number inside the 32-bit range and a yes or no from each validator, and any
// command text its error boxes, never a crash.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/CString.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "src/controls/HowToCtrl.h"
#include "src/fixphoto/panes/FixPhotoValuePane.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool answered = [] {
        SetMessageBoxAnswer([](const CString&, const CString&, UINT) { return IDOK; });
        return true;
    }();
    (void)answered;
    const CString text = CString::FromUtf8(std::string(reinterpret_cast<const char*>(data), size));
    const int number = FixPhotoValuePane::ReadWholeNumber(text);
    if (FixPhotoValuePane::IsValidUnsigned(text) && number < 0)
        __builtin_trap();
    FixPhotoValuePane::IsValidSigned(text);
    RunHelpCommands(text);
    return 0;
}
