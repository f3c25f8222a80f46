#pragma once
// The command target each view mode gets when it is attached: the Date, Folder and Album views
// their own, every other mode the photowell family's or the plain mode target; and the main
// frame's command groups, which the information areas hand their controls' commands to.
class AlbumViewMode;
class OUICmdGrpMgr;
class OUICmdTarget;

OUICmdTarget* MakeModeCommandTarget(AlbumViewMode* mode);
// Null without a main frame.
OUICmdGrpMgr* FindMainCommandGroups();
