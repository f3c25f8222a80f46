#pragma once
// The mode factory's table: for each view mode id the constructor of its mode class. Each mode
// fills in its entry as its class joins the program; an id outside the table, or one whose
// class has not joined yet, makes no mode.
class AlbumViewMode;

using ModeConstructor = AlbumViewMode* (*)();

// The constructor for the id, or null.
ModeConstructor FindModeConstructor(int modeId);
// Replaces the constructor of an id of the table and gives the previous one; an id outside the
// table changes nothing and gives null.
ModeConstructor SetModeConstructor(int modeId, ModeConstructor constructor);
