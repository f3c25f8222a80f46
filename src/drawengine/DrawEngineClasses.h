#pragma once
// The drawing engine's classes that archives name: fills, transparencies, colour curves, colour
// and bitmap tables and meshes. Start-up calls this, so each class is in the program and its
// name known to the class registry before any archive is read.
void RegisterDrawEngineClasses();
