/*
 * Builds the recorder's display line: device path first, then vendor and product where not empty.
 */
#include "outside/burn/BurnRecords.h"

namespace OrvelBurnAS {

CString CBurnDevice::GetDisplayText() const
{
    CString text = devicePath;
    for (const CString* part : {&vendor, &product})
        if (!part->IsEmpty())
            text += CString(u" ") + *part;
    return text;
}

} // namespace OrvelBurnAS
