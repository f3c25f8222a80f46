#pragma once
// What a restore does to the album it has just reopened: the stored file times put back on the
// items' files, and the items and kept originals that went to a new place pointed at it (once,
// outside the undo stack: the restored album has nothing to undo).
#include "platform/core/Collections.h"

class LumivaultDoc;

// Every item's stored creation and last-write times applied to its file.
void ApplyStoredFileTimes(LumivaultDoc& document);
// Nothing when the lists differ in length or are empty; old paths are matched exactly.
void RemapRestoredPaths(LumivaultDoc& document, const CStringArray& oldPaths, const CStringArray& newPaths);
