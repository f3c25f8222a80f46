#include "src/actions/PixelmereServer.h"

PixelmereServer::PixelmereServer()
{
    // No editor of the maker's is installed here: its documents go to the desktop's choice.
    UseDesktopOpener();
}
