#pragma once
// The marker parses of the services' replies. Every search stays inside the reply: a value whose
// end cannot be found fails the parse.
#include "platform/core/CString.h"

namespace UploadReply {

// The position of marker in reply at or after from, optionally ignoring letter case; -1 if none.
int FindMarker(const CString& reply, const CString& marker, int from, bool ignoreCase);

// The text after the marker found at or after from, up to the next "<", trimmed. FALSE when the
// marker or that "<" is missing.
BOOL ValueAfter(const CString& reply, const CString& marker, int from, bool ignoreCase, CString& value);

// The text between the nearest ">" before the marker (found ignoring case) and the marker,
// trimmed. FALSE when the marker is missing, and FALSE with value emptied when no ">" precedes it.
BOOL ValueBefore(const CString& reply, const CString& marker, CString& value);

} // namespace UploadReply
