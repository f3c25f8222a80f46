/*
 * Maps the chosen filter to a movie format, and the format to a file extension.
 */
#include "src/commandtargets/MovieExportName.h"

#include "platform/core/PathNames.h"

int MovieExportName::FormatOf(BOOL mpgExport, int filterIndex)
{
    return mpgExport && filterIndex == 1 ? MpegFormat : WindowsMediaFormat;
}

// With MpegFormat, "clip" becomes "clip.mpg", while "clip.avi" stays as it is.
CString MovieExportName::WithExtension(const CString& path, int format)
{
    if (!PathExtension(path).IsEmpty())
        return path;
    return path + ExtensionOf(format);
}

CString MovieExportName::ExtensionOf(int format)
{
    return format == MpegFormat ? u".mpg" : u".wmv";
}
