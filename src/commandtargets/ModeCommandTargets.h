#pragma once
// The command target each view mode gets when it is attached: the Date and Folder views their
// own, every other photowell-family mode the plain mode target.
class AlbumViewMode;
class OUICmdTarget;

OUICmdTarget* MakeModeCommandTarget(AlbumViewMode* mode);
