/*
 * Checks that XML objects survive the trip to text and back, and to a binary archive and back, and
 * that damaged input is refused. CXMLManager turns single values into strings, XmlObjectSaver
 * writes a tree of objects, and XmlObjectLoader rebuilds it from the classes in its table. Objects
 * are reference counted, so several tests also look at who still holds one after a copy, a tidy-up
 * or a new load.
 */
#include "outside/burn/XMLManager.h"
#include "outside/burn/XmlObjectCollection.h"
#include "outside/burn/XmlObjectLibrary.h"
#include "outside/burn/XmlObjectLoader.h"
#include "outside/burn/XmlObjectSaver.h"
#include "outside/burn/XmlTransform.h"

#include "tests/support/RecordArchive.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<BYTE> Store(const CObject& object)
{
    return RecordArchive::StoreObject(&object);
}

// The object the bytes hold, with a reference for the caller; null when the read fails.
Kernel::CPtr<XmlObject> Read(const std::vector<BYTE>& bytes)
{
    Kernel::CPtr<XmlObject> object;
    // The assignment sits inside the guarded call, so a load that fails part way never reaches it
    // and the pointer stays null.
    RecordArchive::ArchiveFailure([&] { object = RecordArchive::LoadObject<XmlObject>(bytes); });
    return object;
}

TEST(XmlManagerTest, IntegersReadAsTheRuntimeReadsThem)
{
    // Leading white space and one sign are accepted, then digits count up to the first other
    // character: 12.9 gives 12 and -17px gives -17. A space after the sign leaves no digits, so
    // the result is 0. Values outside 32 bits stop at the nearest limit instead of wrapping.
    const struct {
        const char16_t* text;
        LONG value;
    } cases[] = {
        {u"42", 42},           {u"  -17px", -17},      {u"+8", 8},   {u"", 0},          {u"abc", 0},
        {u"12.9", 12},         {u"\t\n 5", 5},         {u"- 5", 0},  {u"99999999999", INT32_MAX},
        {u"-99999999999", INT32_MIN}, {u"-2147483648", INT32_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CXMLManager::CStringLong(c.text), c.value) << CString(c.text).ToUtf8();
}

TEST(XmlManagerTest, EveryConverterPairRoundTrips)
{
    EXPECT_TRUE(CXMLManager::CStringBool(CXMLManager::BoolCString(TRUE)));
    EXPECT_FALSE(CXMLManager::CStringBool(CXMLManager::BoolCString(FALSE)));
    EXPECT_TRUE(CXMLManager::CStringBool(u"1"));
    EXPECT_TRUE(CXMLManager::CStringBool(u"TRUE"));
    EXPECT_FALSE(CXMLManager::CStringBool(u"0"));
    EXPECT_FALSE(CXMLManager::CStringBool(u"yes please"));

    const CSize size(-3, 2147483647);
    EXPECT_EQ(CXMLManager::CStringSize(CXMLManager::SizeCString(size)), size);
    // The lowest 32-bit value is written as a subtraction because 2147483648 alone does not fit an
    // int.
    const CRect rect(-10, 20, 640, -2147483647 - 1);
    EXPECT_EQ(CXMLManager::CStringRect(CXMLManager::RectCString(rect)), rect);
    // Numbers missing from the end of the text read as 0.
    EXPECT_EQ(CXMLManager::CStringRect(u"1,2"), CRect(1, 2, 0, 0));

    // Neither 0.1 nor 1/3 is exact in binary and the comparison allows no rounding, so the text
    // must carry enough digits, up to 17 for a double, to give back the same bits.
    const O2DLtScale scale(0.1, 1.0 / 3.0);
    const O2DLtScale scaleBack = CXMLManager::CStringScale(CXMLManager::ScaleCString(scale));
    EXPECT_EQ(scaleBack.GetRx(), scale.GetRx());
    EXPECT_EQ(scaleBack.GetRy(), scale.GetRy());
    // With a fixed number of decimals the first value would come back as 0, and with six
    // significant digits the second would lose its last places.
    const O2DLtTranslate translate(-1e-300, 123456789.125);
    const O2DLtTranslate translateBack = CXMLManager::CStringTranslate(CXMLManager::TranslateCString(translate));
    EXPECT_EQ(translateBack.GetDx(), translate.GetDx());
    EXPECT_EQ(translateBack.GetDy(), translate.GetDy());

    CArray<GUID, const GUID&> ids;
    ids.Add(CreateGuid());
    // A null GUID in the middle must keep its place; dropping it would shift the one after it.
    ids.Add(GUID_NULL);
    ids.Add(CreateGuid());
    CArray<GUID, const GUID&> idsBack;
    CXMLManager::CStringUUIDArray(CXMLManager::UUIDArrayCString(ids, u","), idsBack, u",");
    ASSERT_EQ(idsBack.GetSize(), 3);
    for (INT_PTR i = 0; i < 3; ++i)
        EXPECT_EQ(idsBack[i], ids[i]);
}

TEST(XmlManagerTest, StringListsKeepSeparatorsInsideTheirElements)
{
    // Each list runs with both separators, so an element such as "x|y" is plain text in one pass
    // and holds the separator in the other. The third list also has a backslash, an empty element
    // in the middle and a separator at the very end, which a plain split would lose or misplace.
    const std::vector<std::vector<std::u16string>> lists = {
        {},
        {u"Glow"},
        {u"Drop, shadow", u"a\\b", u"", u"tail,"},
        {u"|", u"x|y"},
    };
    for (const LPCTSTR separator : {u",", u"|"}) {
        for (const auto& list : lists) {
            CStringArray strings;
            for (const auto& element : list)
                strings.Add(CString(element));
            CStringArray back;
            CXMLManager::CStringCStringArray(CXMLManager::CStringArrayCString(strings, separator), back, separator);
            // A list of one empty element reads back as the empty list; every other list exactly.
            ASSERT_EQ(back.GetSize(), strings.GetSize()) << CXMLManager::CStringArrayCString(strings, separator).ToUtf8();
            for (INT_PTR i = 0; i < strings.GetSize(); ++i)
                EXPECT_EQ(back[i], strings[i]);
        }
    }
}

TEST(XmlObjectLibraryTest, TransformRoundTripsThroughXmlAndArchive)
{
    Kernel::CPtr<XmlObjectCollection> collection(new XmlObjectCollection);
    collection->SetName(u"Set");
    Kernel::CPtr<XmlTransform> transform(new XmlTransform);
    // The ampersand and angle brackets are markup in XML, so the name only returns intact if the
    // saver escapes it.
    transform->SetName(u"Placed & <named>");
    // The numbers used here are exact in binary, which lets the checks below compare with
    // equality.
    transform->SetScale(O2DLtScale(2.5, 0.75));
    transform->SetTranslate(O2DLtTranslate(-12.5, 400.0));
    transform->SetRotate(33.25);
    transform->SetTranslateAlign(XmlTransform::AlignRightBottom);
    collection->AddObject(transform);

    CString text;
    ASSERT_TRUE(XmlObjectSaver::Save(*collection, XmlObject::SaveDesign, text));
    XmlObjectLoader loader;
    // The class has to be in the table before the load, or the transform's element would be
    // skipped and the collection would come back empty.
    loader.AddClass(RUNTIME_CLASS(XmlTransform));
    ASSERT_TRUE(loader.LoadXml(text)) << loader.GetError().ToUtf8();
    // This is a plain pointer to an object the loader holds, so the loader must stay alive and
    // must not load again while it is used.
    auto* loaded = DYNAMIC_DOWNCAST(XmlObjectCollection, loader.GetObject());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetName(), CString(u"Set"));
    ASSERT_EQ(loaded->GetNumObjects(), 1);

    // The archive is written from the object read out of XML, not from the first one, so its
    // values have passed through both formats.
    Kernel::CPtr<XmlObject> archived = Read(Store(*loaded));
    auto* fromArchive = DYNAMIC_DOWNCAST(XmlObjectCollection, archived.GetPtr());
    ASSERT_NE(fromArchive, nullptr);
    for (const XmlObjectCollection* source : {loaded, fromArchive}) {
        const auto* back = DYNAMIC_DOWNCAST(XmlTransform, source->GetObjectFromIndex(0));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetName(), transform->GetName());
        EXPECT_EQ(back->GetScale().GetRx(), 2.5);
        EXPECT_EQ(back->GetScale().GetRy(), 0.75);
        EXPECT_EQ(back->GetTranslate().GetDx(), -12.5);
        EXPECT_EQ(back->GetTranslate().GetDy(), 400.0);
        EXPECT_EQ(back->GetRotate(), 33.25);
        EXPECT_EQ(back->GetTranslateAlign(), XmlTransform::AlignRightBottom);
    }
    EXPECT_EQ(fromArchive->GetObjectFromIndex(1), nullptr);
    EXPECT_EQ(fromArchive->GetObjectFromIndex(-1), nullptr);
}

TEST(XmlObjectLibraryTest, CollectionsShareTheirMembersAndPickThemByClass)
{
    Kernel::CPtr<XmlObjectCollection> collection(new XmlObjectCollection);
    Kernel::CPtr<XmlTransform> transform(new XmlTransform);
    Kernel::CPtr<XmlObject> plain(new XmlObject);
    collection->AddObject(transform);
    collection->AddObject(plain);
    // A null member is ignored, which is why the count below is 2.
    collection->AddObject(nullptr);
    EXPECT_EQ(collection->GetNumObjects(), 2);
    EXPECT_EQ(collection->GetObjects(RUNTIME_CLASS(XmlTransform)), std::vector<XmlObject*>{transform.GetPtr()});
    // The class filter also accepts derived classes: the transform counts as an XmlObject.
    EXPECT_EQ(collection->GetObjects(RUNTIME_CLASS(XmlObject)).size(), 2u);

    Kernel::CPtr<XmlObject> copy(collection->Clone());
    // The clone holds the same member, not a copy of it, so a change to the transform would show
    // in both collections.
    EXPECT_EQ(static_cast<XmlObjectCollection*>(copy.GetPtr())->GetObjectFromIndex(0), transform.GetPtr());
    // One reference each for the local pointer, the collection and its clone. Dropping the clone
    // and tidying up the collection leaves the local one.
    EXPECT_EQ(transform->GetRefCount(), 3);
    copy = nullptr;
    collection->TidyUp();
    EXPECT_EQ(collection->GetNumObjects(), 0);
    EXPECT_EQ(transform->GetRefCount(), 1);
}

TEST(XmlObjectLoaderTest, MakesOnlyTheClassesOfItsTable)
{
    // XmlTransform is a class of the library, but not in this reader's table: its element and
    // everything in it is skipped, like any element that names no class.
    const CString text(u"<XmlObjectCollection Name=\"Root\">"
                       u"<XmlTransform Name=\"NotInTable\"/>"
                       u"<CObject/><XmlObject/><Unknown><XmlObjectCollection Name=\"Hidden\"/></Unknown>"
                       u"<XmlObjectCollection Name=\"Inner\"/>"
                       u"</XmlObjectCollection>");
    XmlObjectLoader loader;
    ASSERT_TRUE(loader.LoadXml(text)) << loader.GetError().ToUtf8();
    const auto* root = DYNAMIC_DOWNCAST(XmlObjectCollection, loader.GetObject());
    ASSERT_NE(root, nullptr);
    // Of the five child elements only Inner becomes a member. Hidden names a class from the table,
    // but it lies inside an unknown element and is not lifted out of it.
    ASSERT_EQ(root->GetNumObjects(), 1);
    EXPECT_EQ(root->GetObjectFromIndex(0)->GetName(), CString(u"Inner"));

    XmlObjectLoader unknownRoot;
    // An unknown element can be skipped inside a root, but as the root it leaves no object to
    // return, so the load fails.
    EXPECT_FALSE(unknownRoot.LoadXml(u"<XmlTransform/>"));
    EXPECT_EQ(unknownRoot.GetObject(), nullptr);
    EXPECT_FALSE(unknownRoot.GetError().IsEmpty());
}

TEST(XmlObjectLoaderTest, RefusesBadInputWithAReason)
{
    // This text nests one collection more than kMaxObjectDepth and the next one exactly that many.
    // Both are well formed, so depth is the only reason for the first to be refused.
    std::string deep;
    for (int i = 0; i <= XmlObjectLibrary::kMaxObjectDepth; ++i)
        deep += "<XmlObjectCollection>";
    for (int i = 0; i <= XmlObjectLibrary::kMaxObjectDepth; ++i)
        deep += "</XmlObjectCollection>";
    std::string justDeepEnough;
    for (int i = 0; i < XmlObjectLibrary::kMaxObjectDepth; ++i)
        justDeepEnough += "<XmlObjectCollection>";
    for (int i = 0; i < XmlObjectLibrary::kMaxObjectDepth; ++i)
        justDeepEnough += "</XmlObjectCollection>";

    const struct {
        const char* name;
        std::string text;
        bool loads;
    } cases[] = {
        {"malformed", "<XmlObjectCollection><XmlObjectCollection></XmlObjectCollection>", false},
        {"empty", "", false},
        {"external entity", "<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><XmlObjectCollection Name=\"&e;\"/>",
         false},
        {"too deep", deep, false},
        {"deep enough", justDeepEnough, true},
    };
    for (const auto& c : cases) {
        XmlObjectLoader loader;
        // The result, the object and the error text must agree: a load gives an object and no
        // error, a refusal gives an error and no object. A fresh loader for each case keeps an
        // earlier outcome from showing through.
        EXPECT_EQ(loader.LoadBytes(c.text.data(), c.text.size()) != FALSE, c.loads) << c.name;
        EXPECT_EQ(loader.GetObject() != nullptr, c.loads) << c.name;
        EXPECT_EQ(loader.GetError().IsEmpty(), c.loads) << c.name;
    }
}

TEST(XmlObjectLoaderTest, ReadsAFileAndForgetsTheObjectsOfTheLoadBefore)
{
    TestSupport::TestFolder folder;
    const auto path = folder.Write("set.xml", "<?xml version=\"1.0\"?>\n<XmlObjectCollection Name=\"FromFile\"/>\n");
    XmlObjectLoader loader;
    ASSERT_TRUE(loader.Load(CString(path.string().c_str())));
    // This reference keeps the object alive past the next load. That load fails, yet the loader
    // still lets go of its old object, so the count drops to 1.
    Kernel::CPtr<XmlObject> first = loader.GetObject();
    EXPECT_EQ(first->GetName(), CString(u"FromFile"));
    EXPECT_FALSE(loader.Load(CString((folder / "missing.xml").string().c_str())));
    EXPECT_EQ(loader.GetObject(), nullptr);
    EXPECT_EQ(first->GetRefCount(), 1);
}

TEST(XmlObjectLibraryTest, ArchiveRefusesImpossibleMemberCounts)
{
    Kernel::CPtr<XmlObjectCollection> collection(new XmlObjectCollection);
    collection->AddObject(new XmlObject);
    std::vector<BYTE> bytes = Store(*collection);
    // The untouched bytes must read back, or the nulls expected below would prove nothing.
    ASSERT_NE(Read(bytes), nullptr);
    // The count follows the class tag, the collection's schema and the object record (its schema and
    // the empty name: the Unicode marker and a zero length).
    const std::string name = "XmlObjectCollection";
    // With the 19 letters of the class name this comes to 2 + 2 + 2 + 19 + 4 + 4 + 4 = 37.
    const std::size_t countAt = 2 + 2 + 2 + name.size() + 4 + 4 + 4;
    ASSERT_LT(countAt + 4, bytes.size());
    int stored = 0;
    // Copied byte by byte because offset 37 is not aligned for an int. Finding 1, the number of
    // members stored, confirms that the offset is right before anything is overwritten there.
    std::memcpy(&stored, bytes.data() + countAt, sizeof stored);
    ASSERT_EQ(stored, 1);
    // A negative count, one far beyond what the data could hold, and one that looks plausible but
    // asks for a second member when the bytes hold only one.
    for (const int count : {-1, 1 << 30, 2}) {
        std::vector<BYTE> damaged = bytes;
        std::memcpy(damaged.data() + countAt, &count, sizeof count);
        EXPECT_EQ(Read(damaged), nullptr) << count;
    }
    // Cuts the data at every length from 0 to one byte short, so the end falls once inside or
    // between each of the fields.
    for (std::size_t length = 0; length < bytes.size(); ++length)
        EXPECT_EQ(Read(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length))), nullptr)
            << length;
}

} // namespace
