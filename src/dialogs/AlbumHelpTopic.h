#pragma once
// Opening a topic page of the help from a dialog over the album.
#include "platform/core/CString.h"

// Shows "::/Lumivault/<page>>ContextWindow" of the help file the album's
// machine settings name, the program's way (the desktop's browser, or the help
// viewer saying what is missing).
void ShowAlbumHelpTopic(LPCTSTR topic);
