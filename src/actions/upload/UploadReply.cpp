#include "src/actions/upload/UploadReply.h"

namespace UploadReply {

int FindMarker(const CString& reply, const CString& marker, int from, bool ignoreCase)
{
    if (marker.IsEmpty())
        return -1;
    if (!ignoreCase)
        return reply.Find(marker, from);
    CString lowerReply = reply;
    CString lowerMarker = marker;
    return lowerReply.MakeLower().Find(lowerMarker.MakeLower(), from);
}

BOOL ValueAfter(const CString& reply, const CString& marker, int from, bool ignoreCase, CString& value)
{
    const int at = FindMarker(reply, marker, from, ignoreCase);
    if (at < 0)
        return FALSE;
    const int start = at + marker.GetLength();
    const int end = reply.Find(u'<', start);
    if (end < 0)
        return FALSE;
    value = reply.Mid(start, end - start);
    value.Trim();
    return TRUE;
}

BOOL ValueBefore(const CString& reply, const CString& marker, CString& value)
{
    const int at = FindMarker(reply, marker, 0, true);
    if (at < 0)
        return FALSE;
    const int open = reply.Left(at).ReverseFind(u'>');
    if (open < 0) {
        value.Empty();
        return FALSE;
    }
    value = reply.Mid(open + 1, at - open - 1);
    value.Trim();
    return TRUE;
}

} // namespace UploadReply
