#pragma once
// The command target each view mode gets when it is attached: the Date and Folder views their
// own, every other mode the photowell family's or the plain mode target.
class AlbumViewMode;
class OUICmdTarget;

OUICmdTarget* MakeModeCommandTarget(AlbumViewMode* mode);
