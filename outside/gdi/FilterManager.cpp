/*
 * Clears the shared pointer when its manager ends, so it never dangles.
 */
#include "outside/gdi/FilterManager.h"

namespace OrvelGDI {

FilterManager* FilterManager::m_pInstance = nullptr;

FilterManager::~FilterManager()
{
    if (m_pInstance == this)
        m_pInstance = nullptr;
}

} // namespace OrvelGDI
