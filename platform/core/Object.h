#pragma once
// CObject, the root of the program's run-time typed and serialisable classes, and the
// run-time class records that give type tests, creation by name and archive schemas.
#include "platform/core/WinTypes.h"

class CObject;
class CArchive;

// The marker a class's schema carries when the class accepts older schemas in its Serialize
// (it then asks the archive for the schema read from the file).
#define VERSIONABLE_SCHEMA (0x80000000u)

// One record per class: its name, size, schema, base class and factory.
struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema; // 0xFFFF when the class cannot be serialised
    CObject* (*m_pfnCreateObject)();
    CRuntimeClass* m_pBaseClass;

    // A new object of the class, or nullptr when the class has no factory.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
    BOOL IsSerializable() const { return m_wSchema != 0xFFFF && m_pfnCreateObject != nullptr; }

    // The registered class of that name, or nullptr; nothing else can be created by name.
    static CRuntimeClass* FromName(LPCSTR lpszClassName);
    static CRuntimeClass* FromName(LPCTSTR lpszClassName);
    // Adds a class to the registry; the IMPLEMENT_ macros do this at start-up.
    static void Register(CRuntimeClass* pClass);
};

// Registers one class while static objects are constructed.
struct CRuntimeClassRegistration {
    explicit CRuntimeClassRegistration(CRuntimeClass* pClass) { CRuntimeClass::Register(pClass); }
};

// The reference count of a shared object class, as an archive sees it. While the read that
// made such an object is unfinished the archive holds the first reference to it, so nothing that
// read lets go of is freed under it. A finished read gives the hold back with ReleaseHold: an
// object that others referenced and let go of meanwhile is deleted then; one nobody referenced
// yet waits for its reader to take a reference.
class CountedObject {
public:
    virtual long AddRef() = 0;
    virtual long Release() = 0;
    virtual void ReleaseHold() = 0;

protected:
    ~CountedObject() = default;
};

class CObject {
public:
    static CRuntimeClass classCObject;
    static CRuntimeClass* GetThisClass() { return &classCObject; }

    virtual ~CObject() = default;
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const {}

    BOOL IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }
    BOOL IsKindOf(const CRuntimeClass* pClass) const;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name) \
public: \
    static CRuntimeClass class##class_name; \
    static CRuntimeClass* GetThisClass() { return &class##class_name; } \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name) \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) \
    DECLARE_DYNCREATE(class_name) \
    friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

#define LUMIVAULT_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, factory) \
    CRuntimeClass class_name::class##class_name = { \
        #class_name, static_cast<int>(sizeof(class_name)), (schema), (factory), RUNTIME_CLASS(base_class_name)}; \
    static const CRuntimeClassRegistration registration##class_name(RUNTIME_CLASS(class_name)); \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    LUMIVAULT_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name) \
    CObject* class_name::CreateObject() { return new class_name; } \
    LUMIVAULT_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

// The file using it must include platform/archive/Archive.h.
#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema) \
    LUMIVAULT_IMPLEMENT_SERIAL_MADE_AS(class_name, base_class_name, wSchema, new class_name)

// The same with the expression that makes an object for a load to fill: a class whose plain
// constructor does work a load overwrites names a cheaper one here.
#define LUMIVAULT_IMPLEMENT_SERIAL_MADE_AS(class_name, base_class_name, wSchema, made) \
    CObject* class_name::CreateObject() { return made; } \
    LUMIVAULT_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, (wSchema), class_name::CreateObject) \
    CArchive& operator>>(CArchive& ar, class_name*& pOb) \
    { \
        pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name))); \
        return ar; \
    }

// The object as the derived class when it is one, else nullptr.
template <class Derived>
Derived* LumivaultDynamicDownCast(CObject* pObject)
{
    return pObject != nullptr && pObject->IsKindOf(Derived::GetThisClass()) ? static_cast<Derived*>(pObject) : nullptr;
}
template <class Derived>
const Derived* LumivaultDynamicDownCast(const CObject* pObject)
{
    return pObject != nullptr && pObject->IsKindOf(Derived::GetThisClass()) ? static_cast<const Derived*>(pObject)
                                                                           : nullptr;
}

#define DYNAMIC_DOWNCAST(class_name, object) (LumivaultDynamicDownCast<class_name>(object))
// The caller knows the type; debug builds check it.
#define STATIC_DOWNCAST(class_name, object) \
    (ASSERT((object) == nullptr || (object)->IsKindOf(RUNTIME_CLASS(class_name))), static_cast<class_name*>(object))
