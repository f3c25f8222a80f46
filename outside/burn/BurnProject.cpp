/*
 * Guards the application's name with a mutex; both are function-local statics, so they are
 * constructed on first use, whatever the initialisation order.
 */
#include "outside/burn/BurnProject.h"

#include <mutex>

namespace {

std::mutex& NameLock()
{
    static std::mutex lock;
    return lock;
}

CString& AppName()
{
    static CString name;
    return name;
}

} // namespace

void BurnProject::SetAppName(const CString& name)
{
    std::lock_guard<std::mutex> guard(NameLock());
    AppName() = name;
}

CString BurnProject::GetAppName()
{
    std::lock_guard<std::mutex> guard(NameLock());
    return AppName();
}
