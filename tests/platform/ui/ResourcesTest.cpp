// String lookup through the localisation library with fallback to the program's own table,
// resource handle scopes, binary resources and version values.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Unicode.h"
#include "platform/ui/Resources.h"

namespace {

// Checks lookups in two tables, that of a localisation library and the program's own, and how the
// current resource handle selects between them. The fixture loads the library for each test but
// does not select it; a test does so with SetLocResourceHandle or a ResourceHandleScope. Both
// handles outlive a single call, so each test has to leave them as it found them. The last two
// tests work without the fixture.
constexpr UINT kAppName = 133;         // in both tables
constexpr UINT kSelection = 105;       // in the program's table only
constexpr UINT kLibraryOnly = 60001;   // in the library's table only
constexpr UINT kNowhere = 60000;

class Localisation : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_library = LoadResourceLibrary(u"LumivaultTestLoc");
        // A failure here skips the test body, but TearDown still runs, then with a null m_library.
        ASSERT_NE(m_library, nullptr);
    }
    void TearDown() override
    {
        // Cleared before the library is freed, so that the handle never refers to an unloaded
        // library.
        SetLocResourceHandle(nullptr);
        FreeResourceLibrary(m_library);
    }

    HINSTANCE m_library = nullptr;
};

TEST_F(Localisation, LoadResStringPrefersTheLibraryAndFallsBack)
{
    struct Case {
        UINT id;
        BOOL noFallback;
        const char16_t* withLibrary;
        const char16_t* withoutLibrary;
    };
    // noFallback matters only while a library is selected: kSelection with TRUE gives an empty
    // string with the library, but the program's text without it.
    const Case cases[] = {
        {kAppName, FALSE, u"Lumivault (localised)", u"Lumivault"},
        {kAppName, TRUE, u"Lumivault (localised)", u"Lumivault"},
        {kSelection, FALSE, u"Selection", u"Selection"},
        {kSelection, TRUE, u"", u"Selection"},
        {kLibraryOnly, FALSE, u"Only in the library", u""},
        {kNowhere, FALSE, u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + (c.noFallback ? " without fallback" : ""));
        SetLocResourceHandle(m_library);
        EXPECT_EQ(LoadResString(c.id, c.noFallback), CString(c.withLibrary));
        SetLocResourceHandle(nullptr);
        EXPECT_EQ(LoadResString(c.id, c.noFallback), CString(c.withoutLibrary));
    }
}

TEST_F(Localisation, ResourceHandleScopeSwitchesCStringLoadsAndRestores)
{
    CString text;
    {
        ResourceHandleScope scope(m_library);
        EXPECT_EQ(AfxGetResourceHandle(), m_library);
        ASSERT_TRUE(text.LoadString(kAppName));
        EXPECT_EQ(text, CString(u"Lumivault (localised)"));
        ASSERT_TRUE(text.LoadString(kSelection)); // falls back to the program's table
        EXPECT_EQ(text, CString(u"Selection"));
    }
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
    {
        // Without an argument the scope takes the localisation module; scopes nest.
        SetLocResourceHandle(m_library);
        // Takes the localisation handle at construction, so SetLocResourceHandle has to come
        // first.
        ResourceHandleScope outer;
        EXPECT_EQ(AfxGetResourceHandle(), m_library);
        {
            ResourceHandleScope inner(AfxGetInstanceHandle());
            EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
        }
        EXPECT_EQ(AfxGetResourceHandle(), m_library);
        // Cleared while the outer scope is still alive; the scope then puts back the handle it had
        // found, the program's own.
        SetLocResourceHandle(nullptr);
    }
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
    ASSERT_TRUE(text.LoadString(kAppName));
    EXPECT_EQ(text, CString(u"Lumivault"));
    EXPECT_FALSE(text.LoadString(kNowhere));
}

TEST_F(Localisation, BinaryResourcesAndVersionValues)
{
    HRSRC found = FindResource(m_library, MAKEINTRESOURCE(7), u"PNG");
    ASSERT_NE(found, nullptr);
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(m_library, found)));
    // The size is passed because a resource is a run of bytes and need not end in a zero.
    EXPECT_EQ(std::string(bytes, SizeofResource(m_library, found)), "sample resource bytes\n");
    // Id and type must both match: 8 with the right type and 7 with another type find nothing.
    EXPECT_EQ(FindResource(m_library, MAKEINTRESOURCE(8), u"PNG"), nullptr);
    EXPECT_EQ(FindResource(m_library, MAKEINTRESOURCE(7), RT_RCDATA), nullptr);
    EXPECT_EQ(CString(GetResourceVersionValue(m_library, u"ProductName")), CString(u"Lumivault Localisation"));
}

TEST(Resources, ProgramTableHasVersionAndStrings)
{
    EXPECT_EQ(CString(GetResourceVersionValue(nullptr, u"ProductName")), CString(u"Lumivault"));
    EXPECT_EQ(GetResourceVersionValue(nullptr, u"NoSuchValue"), nullptr);
    DWORD major = 0;
    DWORD minor = 0;
    ASSERT_TRUE(GetResourceFileVersion(AfxGetInstanceHandle(), &major, &minor));
    // The first part of the version is in the high word of major.
    EXPECT_EQ(HIWORD(major), 6);

    char16_t buffer[5];
    // Five units hold four characters and the terminating zero, so the nine-character name is cut,
    // and the result is the number copied, 4.
    EXPECT_EQ(LoadString(nullptr, kAppName, buffer, 5), 4);
    EXPECT_EQ(std::u16string(buffer), u"Lumi");
    EXPECT_EQ(LoadString(nullptr, kNowhere, buffer, 5), 0);
    // The document string keeps its line breaks.
    EXPECT_EQ(LoadResString(128).Left(19), CString(u"Lumivault\nMy Album\n"));
}

TEST(Resources, LibraryNamesThatCouldLeaveTheProgramFoldersAreRefused)
{
    // The empty name, the two with a path and the one with a leading dot are refused for their
    // form. The last is well formed, but no such library exists; the result is null in either
    // case.
    for (const char16_t* name : {u"", u"../LumivaultTestLoc", u"lib/LumivaultTestLoc", u".hidden", u"LumivaultMissing"})
        EXPECT_EQ(LoadResourceLibrary(name), nullptr) << Unicode::Utf16ToUtf8(name);
    // The program's own handle did not come from LoadResourceLibrary, so freeing it has to fail.
    EXPECT_FALSE(FreeResourceLibrary(AfxGetInstanceHandle()));
}

} // namespace
