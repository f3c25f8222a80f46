#include "platform/core/Object.h"

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Unicode.h"

namespace {

struct ClassRegistry {
    std::mutex lock;
    std::vector<CRuntimeClass*> classes;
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
    for (CRuntimeClass* pClass : registry.classes) {
        if (std::strcmp(pClass->m_lpszClassName, lpszClassName) == 0)
            return pClass;
    }
    return nullptr;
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
    for (CRuntimeClass* pKnown : registry.classes) {
        if (pKnown == pClass || std::strcmp(pKnown->m_lpszClassName, pClass->m_lpszClassName) == 0)
            return;
    }
    registry.classes.push_back(pClass);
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
