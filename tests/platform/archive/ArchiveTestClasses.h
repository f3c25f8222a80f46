#pragma once
// Small serialisable classes for the archive tests; every instance is tracked, so a test can
// free what a failed read left behind.
#include <set>

#include "platform/archive/Archive.h"

namespace ArchiveTest {

// Counts itself in a process-wide set while it lives.
class Tracked : public CObject {
public:
    Tracked() { Live().insert(this); }
    ~Tracked() override { Live().erase(this); }
    static std::set<Tracked*>& Live();
    // Deletes every instance still alive.
    static void DeleteAll();
};

// A class "Foo" with schema 3 holding one DWORD.
class Foo : public Tracked {
    DECLARE_SERIAL(Foo)
public:
    DWORD m_value = 0;
    void Serialize(CArchive& ar) override;
};

// A tag with a name and an optional parent, which it refers to but does not own.
class TagRecord : public Tracked {
    DECLARE_SERIAL(TagRecord)
public:
    CString m_name;
    TagRecord* m_pParent = nullptr;
    void Serialize(CArchive& ar) override;
};

// An item with a path, a tag and an optional second tag; it owns neither.
class ItemRecord : public Tracked {
    DECLARE_SERIAL(ItemRecord)
public:
    CString m_path;
    TagRecord* m_pTag = nullptr;
    TagRecord* m_pOtherTag = nullptr;
    COleDateTime m_date;
    void Serialize(CArchive& ar) override;
};

// Versionable, schema 2; schema 1 files lack the second field.
class Versioned : public Tracked {
    DECLARE_SERIAL(Versioned)
public:
    int m_first = 0;
    int m_second = -1;
    UINT m_schemaSeen = 0;
    void Serialize(CArchive& ar) override;
};

// Holds any object, so streams can nest objects to any depth.
class Holder : public Tracked {
    DECLARE_SERIAL(Holder)
public:
    CObject* m_pChild = nullptr;
    void Serialize(CArchive& ar) override;
};

// A shared object that holds a reference to its child (also shared, or none) and then reads a
// number, so a stream cut after the child fails inside it.
class SharedHolder : public Tracked, public CountedObject {
    DECLARE_SERIAL(SharedHolder)
public:
    ~SharedHolder() override
    {
        if (m_pChild)
            m_pChild->Release();
    }
    long AddRef() override { return ++m_count; }
    long Release() override
    {
        if (--m_count > 0)
            return m_count;
        delete this;
        return 0;
    }
    void ReleaseHold() override { --m_count; }
    void Serialize(CArchive& ar) override;
    SharedHolder* m_pChild = nullptr;
    long m_count = 0;
};

// Run-time typed but not serialisable.
class Plain : public Tracked {
    DECLARE_DYNCREATE(Plain)
};

} // namespace ArchiveTest
