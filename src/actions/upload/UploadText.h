#pragma once
// The encodings the upload requests put outside text through before it stands in a query, a form
// body, a header or a multipart head, so that no value can add a parameter, a header or a part.
#include "src/actions/upload/CStringPairVectorSort.h"

#include "platform/core/CString.h"

namespace UploadText {

// application/x-www-form-urlencoded: letters, digits and "*-._" stay, a blank becomes "+", every
// other UTF-8 byte "%XX".
CString FormEncode(const CString& value);
// Every pair as key "=" value, both form-encoded, joined with "&".
CString FormQuery(const CStringPairVector& pairs);
// RFC 3986 percent-encoding: only letters, digits and "-._~" stay.
CString PercentEncode(const CString& value);
// A value in double quotes for a multipart head: the quote, CR and LF as "%22", "%0D" and "%0A",
// a backslash doubled.
CString Quoted(const CString& value);

// The name a service is told: the name path's file name without its extension, then the file
// path's extension.
CString UploadFileName(const CString& filePath, const CString& namePath);

// The form fields of a multipart/form-data body in order, each name in quotes.
CString FormFieldParts(const CString& boundary, const CStringPairVector& fields);
// The head of a photo's part: its disposition after "form-data; ", sent as a JPEG.
CString PhotoPartHead(const CString& boundary, const CString& disposition);

// Overwrites a password or token in place before emptying it, so that no freed memory keeps it.
void Wipe(CString& secret);

} // namespace UploadText
