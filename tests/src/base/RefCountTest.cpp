// The album records' reference count: one deletion at the last release, never a second.
#include "src/base/RefCount.h"

#include <gtest/gtest.h>

namespace {

// Its destructor takes the count from 0 to 1 and back to 0. A Release that deleted at every 0
// would enter the destructor a second time.
class ResurrectingCount : public RefCount {
public:
    explicit ResurrectingCount(int& deletions) : m_deletions(deletions) {}
    ~ResurrectingCount() override
    {
        ++m_deletions;
        AddRef();
        Release();
    }

private:
    int& m_deletions;
};

} // namespace

TEST(RefCount, ReleaseToZeroDeletesOnceEvenWhenTheDestructorTakesAReference)
{
    int deletions = 0;
    // A new object starts at 0, so the creator holds no reference until AddRef.
    auto* object = new ResurrectingCount(deletions);
    EXPECT_EQ(object->AddRef(), 1);
    EXPECT_EQ(object->AddRef(), 2);
    EXPECT_EQ(object->Release(), 1);
    EXPECT_EQ(object->Release(), 0);
    EXPECT_EQ(deletions, 1);
}

TEST(RefCount, AReleaseWithoutAReferenceDeletesNothing)
{
    int deletions = 0;
    auto* object = new ResurrectingCount(deletions);
#ifdef NDEBUG
    EXPECT_EQ(object->Release(), 0);
#else
    // The death test runs the call in a child process, so this object is untouched and the checks
    // below hold in both builds.
    EXPECT_DEATH(object->Release(), "without a reference");
#endif
    EXPECT_EQ(object->GetRefCount(), 0);
    EXPECT_EQ(deletions, 0);
    object->AddRef();
    EXPECT_EQ(object->Release(), 0);
    EXPECT_EQ(deletions, 1);
}
