/*
 * Hands out one function-local static and checks the library's pointer on each call, filling it
 * whenever it is empty.
 */
#include "src/controls/LVFilterManager.h"

LVFilterManager& LVFilterManager::Instance()
{
    static LVFilterManager manager;
    if (!OrvelGDI::FilterManager::m_pInstance)
        OrvelGDI::FilterManager::m_pInstance = &manager;
    return manager;
}

LVFilterManager::~LVFilterManager() = default;
