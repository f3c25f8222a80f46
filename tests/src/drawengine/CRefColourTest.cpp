/*
 * Checks how a colour turns into a final RGB value: by its tint, by a reference looked up in the
 * current colour table, and after a round trip through an archive. The current table is state
 * shared by the whole program, so CurrentTable installs one for a scope and clears it afterwards.
 * Lookups give the expected results only inside that scope.
 */
#include "src/drawengine/CRefColour.h"

#include "src/drawengine/CMesh.h"

#include "DrawEngineTestSupport.h"

#include <gtest/gtest.h>

using namespace DrawEngineTest;

namespace {

// Installs a table as the current one for a test's length.
class CurrentTable {
public:
    CurrentTable() { CColourTable::SetCurrent(&m_table); }
    // The destructor body runs before m_table is destroyed, so the shared pointer never outlives
    // the table. It goes back to null, not to an earlier table, so two of these must not be
    // nested.
    ~CurrentTable() { CColourTable::SetCurrent(nullptr); }
    CColourTable& operator*() { return m_table; }
    CColourTable* operator->() { return &m_table; }

private:
    CColourTable m_table;
};

CRefColour Named(COLORREF colour, const char16_t* name, const char16_t* reference = u"", int tint = 0)
{
    CRefColour c(colour, CString(name));
    c.SetReferenceName(CString(reference));
    c.SetTint(tint);
    return c;
}

} // namespace

TEST(CRefColourTest, TintsDarkenAndLightenEachChannel)
{
    EXPECT_EQ(CRefColour::Tint(RGB(200, 100, 0), -50), RGB(100, 50, 0));
    // A positive tint moves each channel towards 255 and rounds: 200 + 55 * 0.5 = 227.5 becomes
    // 228, and 0 becomes 127.5, then 128.
    EXPECT_EQ(CRefColour::Tint(RGB(200, 100, 0), 50), RGB(228, 178, 128));
    EXPECT_EQ(CRefColour::Tint(RGB(200, 100, 0), 0), RGB(200, 100, 0));
    EXPECT_EQ(CRefColour::Tint(RGB(10, 20, 30), -100), RGB(0, 0, 0));
    EXPECT_EQ(CRefColour::Tint(RGB(10, 20, 30), 100), RGB(255, 255, 255));
    EXPECT_EQ(CRefColour(CRefColour::kWhite).GetColour(), RGB(255, 255, 255));
}

TEST(CRefColourTest, ColoursResolveThroughTheCurrentTable)
{
    const CRefColour plain = Named(RGB(9, 8, 7), u"Own", u"", 0);
    EXPECT_EQ(plain.GetColour(), RGB(9, 8, 7));
    EXPECT_FALSE(plain.RefersTo(CString(u"Other")));
    {
        CurrentTable table;
        table->Add(Named(RGB(200, 100, 0), u"Brand"));
        table->Add(Named(RGB(1, 2, 3), u"Accent", u"brand", -50));
        // The referring colour takes the named colour's value and, when the table names it too,
        // the table's tint.
        const CRefColour accent = Named(RGB(0, 0, 0), u"Accent", u"Brand", 10);
        // Brand's 200 is halved by the table's tint of -50. The colour's own tint of 10 would have
        // lightened it instead.
        EXPECT_EQ(accent.GetColour(), RGB(100, 50, 0));
        EXPECT_TRUE(accent.RefersTo(CString(u"Brand")));
        const CRefColour missing = Named(RGB(50, 50, 50), u"X", u"Nowhere", 0);
        // A reference the current table can't find gives black, not the colour's own value of 50,
        // 50, 50.
        EXPECT_EQ(missing.GetColour(), 0u);
        // A table whose names refer round in a circle still resolves and answers.
        table->Add(Named(RGB(5, 5, 5), u"Loop1", u"Loop2"));
        table->Add(Named(RGB(6, 6, 6), u"Loop2", u"Loop1"));
        const CRefColour looping = Named(0, u"Start", u"Loop1");
        // The result doesn't matter here; the call only has to return despite the circle.
        looping.GetColour();
        EXPECT_FALSE(looping.RefersTo(CString(u"Elsewhere")));
        CRefColour detached = accent;
        // Detaching stores the resolved colour as the value, so it has to happen while the table
        // is still current.
        detached.Detach();
        EXPECT_EQ(detached.GetValue(), RGB(100, 50, 0));
        EXPECT_TRUE(detached.GetName().IsEmpty());
    }
    CRefColour renamed = Named(RGB(1, 1, 1), u"Old", u"Else");
    renamed.RenameColour(CString(u"Old"), CString(u"New"));
    // Renaming to another name leaves the colour's own name alone, while an empty new name clears
    // it.
    EXPECT_EQ(renamed.GetName(), CString(u"Old"));
    renamed.RenameColour(CString(u"Old"), CString());
    EXPECT_TRUE(renamed.GetName().IsEmpty());
}

TEST(CRefColourTest, TablesRoundTripAndRefuseOtherClasses)
{
    CColourTable table;
    table.Add(Named(RGB(200, 100, 0), u"Brand", u"", 20));
    table.Add(Named(RGB(1, 2, 3), u"Accent", u"Brand", -50));
    const std::vector<BYTE> bytes = Store(table);
    CColourTable read;
    // Read answers -1 on success, so the refusal below is checked as anything but -1.
    ASSERT_EQ(Read(read, bytes), -1);
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_TRUE(read.GetAt(1).IsEqual(table.GetAt(1)));
    EXPECT_EQ(Store(read), bytes);
    // A table whose entry names another serialisable class is refused, keeping its colours.
    CColourTable holder;
    holder.Add(Named(RGB(1, 1, 1), u"Kept"));
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteCount(1);
        CMesh mesh;
        ar.WriteObject(&mesh);
        ar.Close();
    }
    std::vector<BYTE> foreign(std::size_t(file.GetLength()));
    // Writing left the position at the end of the file, so it is rewound before the bytes are
    // read.
    file.SeekToBegin();
    file.Read(foreign.data(), UINT(foreign.size()));
    EXPECT_NE(Read(holder, foreign), -1);
    ASSERT_EQ(holder.GetCount(), 1);
    EXPECT_EQ(holder.GetAt(0).GetName(), CString(u"Kept"));
}
