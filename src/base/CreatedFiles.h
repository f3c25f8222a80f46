#pragma once
// The files the program made during this run (movies and the like), a sorted set kept for the
// life of the process. Paths are kept exactly as given: two names that differ in case are two
// files.
#include "platform/core/CString.h"

#include <vector>

namespace CreatedFiles {

void Add(const CString& path);
bool Contains(const CString& path);
std::vector<CString> All();

} // namespace CreatedFiles
