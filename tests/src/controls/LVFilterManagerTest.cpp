// The program's filter manager is installed as the drawing library's only while it has none.
#include <gtest/gtest.h>

#include "src/controls/LVFilterManager.h"

namespace {

class OtherManager : public OrvelGDI::FilterManager {};

TEST(LVFilterManager, InstallsItselfOnlyWhileTheLibraryHasNone)
{
    {
        OtherManager other;
        OrvelGDI::FilterManager::m_pInstance = &other;
        LVFilterManager& first = LVFilterManager::Instance();
        EXPECT_EQ(OrvelGDI::FilterManager::m_pInstance, &other);
        EXPECT_EQ(&LVFilterManager::Instance(), &first) << "one manager";
    }
    EXPECT_EQ(OrvelGDI::FilterManager::m_pInstance, nullptr) << "a manager that goes is forgotten";
    LVFilterManager& manager = LVFilterManager::Instance();
    EXPECT_EQ(OrvelGDI::FilterManager::m_pInstance, &manager);
}

} // namespace
