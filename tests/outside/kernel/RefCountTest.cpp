/*
 * Checks intrusive reference counting, first by calling AddRef and Release directly and then
 * through the smart pointer CPtr. Counted adds one to a counter owned by the test when it is
 * destroyed, so the tests can tell when an object died and that it died once.
 */
#include "outside/kernel/RefCount.h"

#include <gtest/gtest.h>

namespace {

class Counted : public Kernel::CRefCount {
public:
    // Keeps a reference, so the caller's counter must outlive the object.
    explicit Counted(int& deaths) : m_deaths(deaths) {}
    ~Counted() override { ++m_deaths; }

private:
    int& m_deaths;
};

// Exists so that a pointer to a derived class can be converted to a pointer to its base.
class Derived : public Counted {
public:
    using Counted::Counted;
};

TEST(RefCountTest, CountStartsAtZeroAndTheLastReleaseDeletes)
{
    int deaths = 0;
    auto* object = new Counted(deaths);
    EXPECT_EQ(object->GetRefCount(), 0);
    EXPECT_EQ(object->AddRef(), 1);
    EXPECT_EQ(object->AddRef(), 2);
    EXPECT_EQ(object->Release(), 1);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(object->Release(), 0);
    EXPECT_EQ(deaths, 1);

    // A release without a reference is refused rather than deleting twice; debug builds stop.
    auto* unreferenced = new Counted(deaths);
#ifdef NDEBUG
    EXPECT_EQ(unreferenced->Release(), 0);
#else
    // The death test runs the statement in a separate process, so the count and deaths checked
    // below are unaffected in this one.
    EXPECT_DEATH(unreferenced->Release(), "without a reference");
#endif
    EXPECT_EQ(unreferenced->GetRefCount(), 0);
    EXPECT_EQ(deaths, 1);
    // No reference was ever taken, so no Release can delete it and the test has to.
    delete unreferenced;
}

TEST(RefCountTest, PointersAddAndReleaseReferences)
{
    int deaths = 0;
    {
        Kernel::CPtr<Counted> first(new Counted(deaths));
        EXPECT_EQ(first->GetRefCount(), 1);
        Kernel::CPtr<Counted> copy = first;
        EXPECT_EQ(first->GetRefCount(), 2);
        Kernel::CPtr<Counted> moved = std::move(copy);
        EXPECT_EQ(first->GetRefCount(), 2);
        // The move hands over the reference without changing the count and leaves the source
        // empty.
        EXPECT_FALSE(copy);
        moved = first;  // the same object: must not drop it on the way
        // Assigning the raw pointer already held must leave the count at 2 as well.
        moved = moved.GetPtr();
        EXPECT_EQ(first->GetRefCount(), 2);
        moved = nullptr;
        EXPECT_EQ(first->GetRefCount(), 1);
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);

    Kernel::CPtr<Derived> derived(new Derived(deaths));
    Kernel::CPtr<Counted> base = derived;
    EXPECT_EQ(base.GetPtr(), derived.GetPtr());
    EXPECT_EQ(base->GetRefCount(), 2);
    // Detach gives up the pointer without releasing and Attach takes it back without adding, so
    // the count stays 2 throughout. Between the two calls, raw carries that reference.
    Counted* raw = base.Detach();
    EXPECT_EQ(raw->GetRefCount(), 2);
    base.Attach(raw);
    EXPECT_EQ(raw->GetRefCount(), 2);
    // Dropping the derived pointer leaves one reference; dropping the base pointer ends the object
    // and raises deaths from 1 to 2.
    derived = nullptr;
    base = nullptr;
    EXPECT_EQ(deaths, 2);
}

} // namespace
