#pragma once
// PixelmereServer: the program's link to the photo editor, through which the photo-editor action
// connects, shows the editor and opens documents in it.
#include "outside/gdi/PixelmereServer.h"

class PixelmereServer : public OrvelGDI::PixelmereServer {
public:
    PixelmereServer();
};
