/*
 * Passes documents to the desktop's opener once UseDesktopOpener has allowed it; until then
 * connecting and opening return FALSE.
 */
#include "outside/gdi/PixelmereServer.h"

#include "platform/core/DesktopLaunch.h"

namespace OrvelGDI {

BOOL PixelmereServer::Connect()
{
    m_connected = UsesDesktopOpener();
    return m_connected;
}

BOOL PixelmereServer::Show()
{
    return m_connected;
}

BOOL PixelmereServer::OpenDocument(LPCTSTR lpszPath)
{
    // A link that failed to connect is tried again here, so Connect need not be called first.
    if (!m_connected && !Connect())
        return FALSE;
    return LaunchDesktopOpener(lpszPath);
}

} // namespace OrvelGDI
