#include "platform/core/Object.h"

#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/Unicode.h"

namespace {

struct ClassRegistry {
    std::mutex lock;
    // By name: every record an archive reads names its class.
    std::unordered_map<std::string_view, CRuntimeClass*> classes;
};

// Built on first use, so classes registered from other files' static objects always find it.
ClassRegistry& Registry()
{
    static ClassRegistry registry;
    return registry;
}

} // namespace

CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr};
static const CRuntimeClassRegistration registrationCObject(RUNTIME_CLASS(CObject));

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject != nullptr ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    for (const CRuntimeClass* pClass = this; pClass != nullptr; pClass = pClass->m_pBaseClass) {
        if (pClass == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (lpszClassName == nullptr)
        return nullptr;
    ClassRegistry& registry = Registry();
    std::lock_guard guard(registry.lock);
    const auto found = registry.classes.find(lpszClassName);
    return found != registry.classes.end() ? found->second : nullptr;
}

CRuntimeClass* CRuntimeClass::FromName(LPCTSTR lpszClassName)
{
    if (lpszClassName == nullptr)
        return nullptr;
    return FromName(Unicode::Utf16ToUtf8(lpszClassName).c_str());
}

void CRuntimeClass::Register(CRuntimeClass* pClass)
{
    ClassRegistry& registry = Registry();
    std::lock_guard guard(registry.lock);
    // The first class of a name wins, so a name always resolves to the same class.
    registry.classes.emplace(pClass->m_lpszClassName, pClass);
}

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return RUNTIME_CLASS(CObject);
}

void CObject::Serialize(CArchive&)
{
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}
