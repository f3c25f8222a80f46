/*
 * Covers four small services that do not depend on each other: version text, shell paths, the
 * user's data folder and unit conversion. The data folder and the unit tables are shared by the
 * whole process, so their tests set up what they need before reading it. The folder test works on
 * the real disk below XDG_DATA_HOME, which must be set.
 */
#include "outside/common/AppUserFile.h"
#include "outside/common/Pidl.h"
#include "outside/common/Unit.h"
#include "outside/common/VersionString.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

TEST(VersionStringTest, ReplacesEveryFileVersionMark)
{
    EXPECT_EQ(CString(OCVersionString(u"Lumivault %=FileVersion%")), CString(u"Lumivault 6.0.0.0"));
    EXPECT_EQ(CString(OCVersionString(u"%=FileVersion%/%=FileVersion%")), CString(u"6.0.0.0/6.0.0.0"));
    // Text without a mark passes through unchanged, line break included.
    EXPECT_EQ(CString(OCVersionString(u"Lumivault\nMy Album")), CString(u"Lumivault\nMy Album"));
    EXPECT_EQ(CString(OCVersionString(nullptr)), CString(u""));
}

TEST(PidlTest, FullParsePathIsThePath)
{
    EXPECT_EQ(OCPidl(u"/home/u/Pictures").GetFullParsePath(), CString(u"/home/u/Pictures"));
    EXPECT_TRUE(OCPidl(nullptr).IsEmpty());
}

TEST(AppUserFileTest, MakesThePrivateDataFolder)
{
    OCAppUserFile* files = OCAppUserFile::Instance();
    ASSERT_TRUE(files->InitInstance(u"/opt/lumivault", u"Orvel\\Lumivault\\6.0", FALSE));
    // The backslashes of the key become folder levels, so one call makes three nested folders.
    const std::filesystem::path expected = std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "Orvel/Lumivault/6.0";
    EXPECT_EQ(files->GetFolder(), CString::FromUtf8(expected.string()));
    EXPECT_TRUE(std::filesystem::is_directory(expected));
    // Only the owner may read, write or enter the folder; the group and others get nothing.
    EXPECT_EQ(std::filesystem::status(expected).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_EQ(files->GetInstallTarget(), CString(u"/opt/lumivault"));

    // Refused are an empty key, an absolute one, steps up with "..", an empty level and a single
    // dot.
    for (LPCTSTR bad : {u"", u"/etc/Orvel", u"Orvel\\..\\..\\x", u"Orvel\\\\x", u".\\x"}) {
        SCOPED_TRACE(CString(bad).ToUtf8());
        EXPECT_FALSE(files->InitInstance(u"", bad, FALSE));
    }
    // The key with two ".." would end one level above the data folder, so this confirms that it
    // was refused before a folder was made.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(std::getenv("XDG_DATA_HOME")).parent_path() / "x"));
}

TEST(UnitTest, ConvertsBetweenTheUnitsOfTheTable)
{
    // Sets the number of base units in an inch, so a point is 1000 and a pixel 750. A conversion
    // goes through them: 72 points are 72000 base units, which is 1 inch.
    OCUnit::SetupTable(72000.0);
    struct Case {
        double value;
        int from;
        int to;
        double expected;
    };
    for (const Case& each : {Case{1.0, OCUnit::Inch, OCUnit::Millimetre, 25.4}, Case{72.0, OCUnit::Point, OCUnit::Inch, 1.0},
                             Case{2.54, OCUnit::Centimetre, OCUnit::Point, 72.0}, Case{96.0, OCUnit::Pixel, OCUnit::Inch, 1.0},
                             Case{5.0, OCUnit::PlainNumber, OCUnit::PlainNumber, 5.0}}) {
        EXPECT_NEAR(OCUnit(each.value, OCUnit::UnitId(each.from, 1.0)).GetValue(OCUnit::UnitId(each.to, 1.0)),
                    each.expected, 1e-9);
    }
    EXPECT_DOUBLE_EQ(OCUnit(1.0, OCUnit::UnitId(OCUnit::Inch, 1.0)).GetBaseValue(), 72000.0);
    // The second part of a UnitId scales the unit: 1 inch at scale 0.5 is 0.5 inch at full scale.
    EXPECT_DOUBLE_EQ(OCUnit(1.0, OCUnit::UnitId(OCUnit::Inch, 0.5)).GetValue(OCUnit::UnitId(OCUnit::Inch, 1.0)), 0.5);
}

TEST(UnitTest, KeepsThePrecisionOfEachUnitType)
{
    OCUnit::SetPrecision(OCUnit::UnitId(6, 1.0), 2, 2, 1.0);
    // Stored under the number 1 and read back through OCUnit::Inch, which has the same value. The
    // entry for 6 keeps its own decimals.
    OCUnit::SetPrecision(OCUnit::UnitId(1, 1.0), 3, 3, 0.005);
    const OCUnit::Precision inch = OCUnit::GetPrecision(OCUnit::UnitId(OCUnit::Inch));
    EXPECT_EQ(inch.decimals, 3);
    EXPECT_EQ(inch.editDecimals, 3);
    EXPECT_DOUBLE_EQ(inch.step, 0.005);
    EXPECT_EQ(OCUnit::GetPrecision(OCUnit::UnitId(6)).decimals, 2);
    // Nothing is set for 99 here, and it still gets a usable step of 1.
    EXPECT_DOUBLE_EQ(OCUnit::GetPrecision(OCUnit::UnitId(99)).step, 1.0);
}

} // namespace
