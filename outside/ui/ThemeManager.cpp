/*
 * One theme manager is shared by the whole process, made on the first call to Instance.
 */
#include "outside/ui/ThemeManager.h"

OUIThemeManager* OUIThemeManager::Instance()
{
    static OUIThemeManager manager;
    return &manager;
}
