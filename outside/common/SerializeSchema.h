#pragma once
// The schema number that every document record begins with.
#include "platform/archive/Archive.h"

namespace OCFF {

// Stores the version (a DWORD), or reads back the one stored, and returns it.
UINT SerializeSchema(CArchive& ar, UINT nVersion);
// Stores an int as a DWORD, or reads one back into it.
void SerializeAsDWord(CArchive& ar, int& value);

} // namespace OCFF
