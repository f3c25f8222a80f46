/*
 * Stores values in the registry that the fixture sets up and reads them back through small classes
 * built on RegistryStrings and RegistryInts. One class reads below the user root, the other
 * combines both wrappers on the machine root. Output variables start with a known value, so a
 * failed read can be seen to leave them alone. Password encoding is checked as a round trip and
 * for what the stored text shows.
 */
#include "src/settings/RegistryWrappers.h"

#include "tests/src/settings/SettingsFixture.h"

namespace {

// A complete object of each wrapper, reading below the user root.
class UserStrings : public RegistryStrings {
public:
    // RegistryType is a virtual base, so the most derived class has to construct it and the root
    // passed here is the one that counts.
    UserStrings() : RegistryType(OCAppRegistry::UserRoot), RegistryStrings(OCAppRegistry::UserRoot, false) {}
};

// Both wrappers share a single RegistryType, and with it a single root.
class MachineReader : public RegistryStrings, public RegistryInts {
public:
    MachineReader()
        : RegistryType(OCAppRegistry::MachineRoot), RegistryStrings(OCAppRegistry::MachineRoot, false),
          RegistryInts(OCAppRegistry::MachineRoot, false)
    {
    }
};

using RegistryWrappersTest = SettingsFixture;

TEST_F(RegistryWrappersTest, StringsLoseOneTrailingSeparatorOnlyWhenAsked)
{
    struct Case {
        const char16_t* stored;
        bool drop;
        const char16_t* read;
    };
    // A slash and a backslash both count as separators and only one is taken, so "/opt/x//"
    // becomes "/opt/x/". An empty text is still a successful read.
    const Case cases[] = {
        {u"C:\\a\\\\", true, u"C:\\a\\"}, {u"/opt/x//", true, u"/opt/x/"}, {u"/opt/x/", true, u"/opt/x"},
        {u"", true, u""},                 {u"/opt/x/", false, u"/opt/x/"}, {u"plain", true, u"plain"},
    };
    UserStrings strings;
    for (const Case& each : cases) {
        SCOPED_TRACE(CString(each.stored).ToUtf8());
        ASSERT_TRUE(User().Set(u"Wrappers", u"Value", each.stored));
        CString out = u"keep";
        EXPECT_TRUE(strings.GetString(u"Wrappers", u"Value", each.drop, &out));
        EXPECT_EQ(out, CString(each.read));
    }
    CString out = u"keep";
    EXPECT_FALSE(strings.GetString(u"Wrappers", u"Missing", true, &out));
    EXPECT_EQ(out, CString(u"keep"));
}

TEST_F(RegistryWrappersTest, BothWrappersOfOneObjectReadTheMachineRoot)
{
    WriteMachineHive(MachineKey("Things") + "\"Count\"=dword:7\n\"Name\"=sz:\"/usr/share/x/\"\n" +
                     MachineKey("WebSites\\Home") + "\"URL\"=sz:\"https://example.org/\"\n");
    MachineReader reader;
    int count = 1;
    EXPECT_TRUE(reader.GetInt(u"Things", u"Count", &count));
    EXPECT_EQ(count, 7);
    // The value exists but is a text, so the read fails and the 7 from before stays.
    EXPECT_FALSE(reader.GetInt(u"Things", u"Name", &count));
    EXPECT_EQ(count, 7);
    CString name;
    EXPECT_TRUE(reader.GetString(u"Things", u"Name", true, &name));
    EXPECT_EQ(name, CString(u"/usr/share/x"));
    CString url = u"keep";
    EXPECT_TRUE(reader.GetMachineString(u"WebSites", u"Home", u"URL", true, &url));
    EXPECT_EQ(url, CString(u"https://example.org"));
    url = u"keep";
    EXPECT_FALSE(reader.GetMachineString(u"WebSites", u"Home", u"HINT", true, &url));
    // A missing key fails in the same way as a missing value, and neither touches the output.
    EXPECT_FALSE(reader.GetMachineString(u"WebSites", u"Away", u"URL", true, &url));
    EXPECT_EQ(url, CString(u"keep"));
}

TEST_F(RegistryWrappersTest, PasswordsComeBackAndNeverShowInTheStoredForm)
{
    UserStrings strings;
    // The texts cover an empty one, a long run of one letter, letters outside ASCII with quoting
    // and format characters, and a surrogate pair.
    const CString texts[] = {u"", u"a", u"secret", u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
                             u"p\u00e4ss w\u00f6rd \u20ac\\\"%s", CString(u'\xD83D') + u'\xDE00'};
    for (const CString& text : texts) {
        SCOPED_TRACE(text.ToUtf8());
        const CString stored = strings.EncodePassword(text);
        EXPECT_EQ(strings.DecodePassword(stored), text);
        // A null character inside the stored form would end it early wherever it is handled as a
        // terminated string.
        EXPECT_EQ(stored.Find(u'\0'), -1);
        // One or two characters could turn up in the encoded form by chance, so the search starts
        // at three.
        if (text.GetLength() >= 3) {
            EXPECT_EQ(stored.Find(text), -1);
        }
    }
    // Equal letters must not give equal groups of four characters, or repeats in a password would
    // show.
    EXPECT_NE(strings.EncodePassword(u"aaaa").Mid(0, 4), strings.EncodePassword(u"aaaa").Mid(4, 4));
    // Stored texts that are not of the encoded form give no password at all.
    for (const CString& damaged : {CString(u"abc"), CString(u"zzzz"), CString(u"12345")})
        EXPECT_EQ(strings.DecodePassword(damaged), CString());
}

} // namespace
