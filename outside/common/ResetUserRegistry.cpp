#include "outside/common/ResetUserRegistry.h"

BOOL OCResetUserRegistry(BOOL, LPCTSTR)
{
    return FALSE;
}

BOOL OCResetOldUserRegistry(BOOL, LPCTSTR)
{
    return FALSE;
}
