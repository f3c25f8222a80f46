#pragma once
// The parts of a path and how they join. One character separates folders; an extension runs from
// the last dot of the file name to its end, dot included.
#include "platform/core/CString.h"

constexpr TCHAR PathSeparator = u'/';

// The folder and the name with one separator between them; the name alone for an empty folder.
CString PathJoin(const CString& folder, const CString& name);
// One trailing separator removed; the root stays as it is.
CString PathWithoutTrailingSeparator(const CString& path);
// The same, ending in exactly one separator; empty stays empty.
CString PathWithTrailingSeparator(const CString& path);
// The index of the last separator, -1 when there is none.
int PathLastSeparator(const CString& path);
// The folder part without its trailing separator; empty when the path names no folder before
// its file name.
CString PathFolder(const CString& path);
// The text after the last separator.
CString PathFileName(const CString& path);
// The file name's extension, dot included; empty when the name has no dot.
CString PathExtension(const CString& path);
