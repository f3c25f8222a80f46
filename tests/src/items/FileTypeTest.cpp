/*
 * Checks how file format codes, extensions and plain numbers lead to FileType objects, and what
 * those objects and the extension lists report. Format codes and type numbers are separate series:
 * several codes share one type, and type 12 is the answer for whatever is not recognised. The
 * factories hand out objects with a reference the caller must release, which the two helpers do
 * after reading the number.
 */
#include "src/items/FileType.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

int TypeOfCode(int code)
{
    FileType* type = FileType::CreateForFile(code);
    const int number = type->GetTypeNumber();
    // The factory returns the object with exactly one reference, owned by the caller. The number
    // is read before the Release, which may destroy the object.
    EXPECT_EQ(type->GetRefCount(), 1);
    type->Release();
    return number;
}

int TypeOfExtension(const char16_t* extension)
{
    FileType* type = FileType::CreateForExtension(extension);
    const int number = type->GetTypeNumber();
    type->Release();
    return number;
}

TEST(FileTypeTest, FactoryPicksTheTypeOfEachCode)
{
    const struct {
        int code;
        // The two numberings rarely agree: code 2 gives type 3, while code 4 happens to give type
        // 4. Codes without a type of their own, such as 9999 and 0, end at 12 and not at null.
        int type;
    } cases[] = {{10, 1}, {21, 1}, {23, 1}, {98, 1}, {101, 1}, {2, 3}, {4, 4}, {6, 0}, {75, 2},
                 {241, 25}, {-7, 15}, {-8, 16}, {5, 5}, {-2, 12}, {9999, 12}, {0, 12}};
    for (const auto& c : cases)
        EXPECT_EQ(TypeOfCode(c.code), c.type) << "code " << c.code;
}

TEST(FileTypeTest, FactoryPicksTheTypeOfEveryListedExtension)
{
    CStringArray image, audio, video, project, raw;
    FileType::GetExtensionLists(&image, &audio, &video, &project, &raw);
    // Every extension the program lists must also be known to the factory. One added to a list
    // alone would come back as 12 and fail here.
    for (CStringArray* list : {&image, &audio, &video, &project, &raw})
        for (INT_PTR i = 0; i < list->GetSize(); ++i)
            EXPECT_NE(TypeOfExtension((*list)[i]), 12) << "extension at " << i;
    const struct {
        const char16_t* extension;
        // Upper and lower case are treated alike, as jpg and JPEG show, and an empty extension
        // counts as unknown.
        int type;
    } cases[] = {{u"jpg", 1}, {u"JPEG", 1}, {u"bmp", 0}, {u"png", 2}, {u"gif", 3}, {u"tiff", 4}, {u"mov", 25},
                 {u"kvr", 15}, {u"nef", 16}, {u"jp2", 17}, {u"avi", 6}, {u"mp3", 8}, {u"wav", 9}, {u"mid", 10},
                 {u"xyz", 12}, {u"", 12}};
    for (const auto& c : cases)
        EXPECT_EQ(TypeOfExtension(c.extension), c.type);
}

TEST(FileTypeTest, EveryNumberHasItsClassAndRoundTripsByName)
{
    for (int number = 0; number < 26; ++number) {
        FileType* type = FileType::CreateForTypeNumber(number);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->GetTypeNumber(), number);
        // Looking the class up by its name must lead back to the same runtime class, so each of
        // the 26 types needs a registered name of its own.
        EXPECT_EQ(CRuntimeClass::FromName(type->GetRuntimeClass()->m_lpszClassName), type->GetRuntimeClass());
        type->Release();
    }
    // Numbers outside 0 to 25 give null here, unlike unknown codes and extensions, so callers of
    // this factory have to check the result.
    EXPECT_EQ(FileType::CreateForTypeNumber(26), nullptr);
    EXPECT_EQ(FileType::CreateForTypeNumber(-1), nullptr);
}

TEST(FileTypeTest, MainExtensionsOfTheSaveTypes)
{
    const struct {
        int type;
        // The order counts, since entries are compared by index: jpg comes before jpeg. Type 11
        // has no main extension and must give an empty array.
        std::vector<CString> extensions;
    } cases[] = {{0, {u"bmp"}}, {1, {u"jpg", u"jpeg"}}, {2, {u"png"}}, {4, {u"tif", u"tiff"}}, {11, {}}};
    for (const auto& c : cases) {
        FileType* type = FileType::CreateForTypeNumber(c.type);
        CStringArray extensions;
        type->GetMainExtensions(extensions);
        ASSERT_EQ(extensions.GetSize(), static_cast<INT_PTR>(c.extensions.size()));
        for (std::size_t i = 0; i < c.extensions.size(); ++i)
            EXPECT_EQ(extensions[static_cast<INT_PTR>(i)], c.extensions[i]);
        type->Release();
    }
}

TEST(FileTypeTest, ExtensionListsSkipNullArraysAndReplaceContents)
{
    CStringArray image, raw;
    // An entry left from before must vanish, which shows that the call replaces the content rather
    // than appending to it.
    image.Add(u"stale");
    FileType::GetCommonExtensionLists(&image, nullptr, nullptr, nullptr, &raw);
    ASSERT_GT(image.GetSize(), 0);
    EXPECT_EQ(image[0], CString(u"jpg"));
    for (INT_PTR i = 0; i < image.GetSize(); ++i)
        EXPECT_NE(image[i], CString(u"stale"));
    CStringArray openRaw;
    FileType::GetOpenExtensionLists(nullptr, nullptr, nullptr, nullptr, &openRaw);
    // For raw files the list for opening is longer than the common one.
    EXPECT_GT(openRaw.GetSize(), raw.GetSize());

    CStringArray first, second;
    // Both threads ask at the same time, each into its own array, so whatever the lists are built
    // from has to bear concurrent calls. The results are compared only after both joins.
    std::thread a([&] { FileType::GetExtensionLists(&first, nullptr, nullptr, nullptr, nullptr); });
    std::thread b([&] { FileType::GetExtensionLists(&second, nullptr, nullptr, nullptr, nullptr); });
    a.join();
    b.join();
    ASSERT_EQ(first.GetSize(), second.GetSize());
    for (INT_PTR i = 0; i < first.GetSize(); ++i)
        EXPECT_EQ(first[i], second[i]);
}

TEST(FileTypeTest, PredicatesAndBitmapCounts)
{
    for (int code : {10, 21, 23, 98, 101})
        EXPECT_TRUE(FileType::IsJpegFileFormat(code));
    EXPECT_FALSE(FileType::IsJpegFileFormat(75));
    EXPECT_TRUE(FileType::IsPngFileFormat(75));
    EXPECT_TRUE(FileType::IsRawFileFormat(-8));
    EXPECT_FALSE(FileType::IsJ2kFileFormat(10));

    const struct {
        int type;
        // No type here accepts zero bitmaps. Types 3 and 4 also take two, types 0, 1 and 2 just
        // one, and type 25 none at all.
        bool none, one, two;
    } cases[] = {{0, false, true, false}, {1, false, true, false}, {2, false, true, false},
                 {3, false, true, true}, {4, false, true, true}, {25, false, false, false}};
    for (const auto& c : cases) {
        FileType* type = FileType::CreateForTypeNumber(c.type);
        // The result is compared with 0 because any nonzero value means yes, and only then matches
        // a bool.
        EXPECT_EQ(type->AcceptsBitmapCount(0) != 0, c.none);
        EXPECT_EQ(type->AcceptsBitmapCount(1) != 0, c.one);
        EXPECT_EQ(type->AcceptsBitmapCount(2) != 0, c.two);
        type->Release();
    }
}

} // namespace
