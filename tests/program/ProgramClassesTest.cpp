// The classes the program holds as it is linked. An archive names the class of
// every object it stores; a class the linker left out of the program makes
// every archive naming it unreadable, however well the class's own tests pass.
#include "platform/core/Object.h"
#include "src/app/LumivaultApp.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// The archive label is used only in the failure message; the tests look at the class names,
// whichever group holds them.
struct ArchiveClasses {
    const char* archive;
    std::vector<std::string> classNames;
};

// Every class an archive of the program can name, by the archive that stores
// it.
const std::vector<ArchiveClasses>& ArchivesAndTheirClasses()
{
    // Built once, on the first call, and then shared by both tests. A class made serialisable in
    // the sources must be added to a group here, and one that goes from the sources must be taken
    // out. Names are compared exactly, including case.
    static const std::vector<ArchiveClasses> archives = {
        {"album",
         {"AlbumItem",
          "Collection",
          "SlideShowItem",
          "BurnSlideShowItem",
          "FlashSlideShowItem",
          "PrintJobItem",
          "XmlDesignItem",
          "CalendarItem",
          "PhotoAlbumItem",
          "PhotoCardItem",
          "PostCardItem",
          "USBThumbnailItem",
          "RevertHistoryAlbumItem",
          "AlbumItemStatus",
          "RevertHistoryAlbumItemStatus",
          "FileType",
          "BmpFileType",
          "JpgFileType",
          "PngFileType",
          "GifFileType",
          "TifFileType",
          "ImageFileType",
          "AVIFileType",
          "MpgFileType",
          "MP3FileType",
          "WAVFileType",
          "MIDIFileType",
          "SlideShowFileType",
          "UnknownFileType",
          "VideoFileType",
          "AudioFileType",
          "OcffFileType",
          "RawFileType",
          "J2kFileType",
          "BurnSlideShowFileType",
          "CalendarFileType",
          "PhotoAlbumFileType",
          "PhotoCardFileType",
          "PostCardFileType",
          "PrintJobFileType",
          "FlashSlideShowFileType",
          "MovFileType",
          "AlbumItemTag",
          "UnassignedAlbumItemTag",
          "SmartDateTag",
          "SmartFileTag",
          "SmartImportSessionTag",
          "SmartMediaTypeTag",
          "SmartRatingTag",
          "SmartTextTag",
          "AlbumItemTagIcon",
          "AlbumItemTagIconCache",
          "AlbumEvent",
          "AlbumEvents",
          "AlbumDiary",
          "AlbumDiaryEntry",
          "ImportSession",
          "ImportSessionInfo",
          "ArchiveHistory",
          "ArchiveSession",
          "ArchiveSessionItem",
          "WatchedFolders"}},
        {"design",
         {"XmlObject",
          "XmlObjectCollection",
          "XmlColour",
          "XmlEffect",
          "XmlImage",
          "XmlOpacity",
          "XmlTransform",
          "XmlDesignTemplate",
          "XmlDesignLayout",
          "XmlDesignMultiLayout",
          "XmlDesignPage",
          "XmlDesignBackground",
          "XmlDesignItemRoot",
          "XmlDesignImageItem",
          "XmlDesignText",
          "XmlDesignTitle",
          "XmlDesignCalendar",
          "XmlDesignGridCalendar",
          "XmlDesignColumnCalendar",
          "XmlDesignTwoColumnCalendar",
          "PhotoNudgeTransform"}},
        {"slideshow", {"SlideShow", "FlashSlideShow", "ShockPresetCustomParam"}},
        {"print", {"PrintInfo", "XmlDesignPrintInfo", "FixedSizePrint", "FixedSizePrintArray"}},
        {"drawing engine",
         {"CRefColour",
          "CColourTable",
          "CBitmapTable",
          "CBitmapTableEntry",
          "CRefBitmap",
          "CMesh",
          "CMesh_Net",
          "CMesh_Fill",
          "PPt",
          "Grabba",
          "CColourCurve",
          "VevARFillGradient",
          "VevARFillNone",
          "VevARFillSolid",
          "VevARFillBlend",
          "VevARFillLinear",
          "VevARFillRadial",
          "VevARFillEllipse",
          "VevARFillConical",
          "VevARFillSquare",
          "VevARFillFourColour",
          "VevARFillThreeColour",
          "VevARFillBitmap",
          "VevARFillFractal",
          "VevARFillMesh",
          "VevARFillColourCurve",
          "VevARFillColourCurveLinear",
          "VevARFillColourCurveRadial",
          "VevARFillColourCurveEllipse",
          "VevARFillColourCurveConical",
          "VevARFillColourCurveSquare",
          "VevARFillColourCurveBitmap",
          "VevARTransGradient",
          "VevARTransNone",
          "VevARTransSolid",
          "VevARTransBlend",
          "VevARTransLinear",
          "VevARTransRadial",
          "VevARTransEllipse",
          "VevARTransConical",
          "VevARTransSquare",
          "VevARTransFourColour",
          "VevARTransThreeColour",
          "VevARTransBitmap",
          "VevARTransFractal",
          "LockedDIB",
          "LockedLTB",
          "CMemoryBitmap",
          "CDrawObject",
          "CRegion",
          "VevARBrushTip",
          "VevARRoundBrushTip",
          "CBlackAndWhiteFilmParams",
          "CBlemishRemovalParams",
          "CComicBookParams",
          "CStainedGlassParams"}},
        {"settings and caches",
         {"CHertzmannSettings", "CHertzmannPass", "CHertzmannFilter", "CompressedBitmapCacheItem"}},
    };
    return archives;
}

// The classes the sources make serialisable, read from their IMPLEMENT_ lines.
std::set<std::string> SerialisableClassesOfTheSources()
{
    // The second group is the class name, so IMPLEMENT_SERIAL(AlbumItem, ...) gives AlbumItem. The
    // bracket must follow the macro's name directly, which makes the match fall back from SERIAL
    // to SERIAL_MADE_AS where the longer name stands. The files are searched as plain text, so a
    // line inside a comment counts too.
    static const std::regex implementation(R"(IMPLEMENT_(SERIAL|SERIAL_MADE_AS|FILE_TYPE)\(\s*(\w+))");
    std::set<std::string> names;
    // Both folders must exist, since the directory iterator throws on a missing one.
    for (const char* root : {"src", "outside"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(TestSupport::SourceDir() / root)) {
            // Headers are skipped: an IMPLEMENT_ line in a .h file would not be counted.
            if (entry.path().extension() != ".cpp")
                continue;
            std::ifstream file(entry.path());
            const std::string text {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
            // The matches point into text, so text has to live as long as this loop. The insert
            // copies each name into the set, where repeats fall together.
            for (std::sregex_iterator found(text.begin(), text.end(), implementation), end; found != end; ++found) {
                // The macro that makes the file types takes its class as a parameter of
                // that name.
                if ((*found)[2] != "class_name")
                    names.insert((*found)[2]);
            }
        }
    }
    return names;
}

} // namespace

TEST(ProgramClassesTest, EveryArchiveClassIsFoundByNameInTheProgram)
{
    // Made as the program's main makes it: that is what links the program's own
    // files in here.
    LumivaultApp app;
    for (const ArchiveClasses& archive : ArchivesAndTheirClasses()) {
        for (const std::string& name : archive.classNames) {
            // The lookup goes by the name as a string, as reading an archive does. A missing class
            // is therefore found out only when the test runs, not when it is compiled or linked.
            const CRuntimeClass* found = CRuntimeClass::FromName(name.c_str());
            // Recording the failure and going on lists the missing classes in one run, and keeps
            // the null pointer away from the checks below.
            if (found == nullptr) {
                ADD_FAILURE() << "the " << archive.archive << " archive's class " << name << " is not in the program";
                continue;
            }
            // Wrapped in std::string so that the characters are compared and not the addresses of
            // two C strings.
            EXPECT_EQ(std::string(found->m_lpszClassName), name);
            // A class can be registered under its name without being serialisable, and an archive
            // needs both to create the object again.
            EXPECT_TRUE(found->IsSerializable()) << name;
        }
    }
}

// Compares the list with the sources in both directions, while the test above compares it with the
// linked program. Together they tie each class found in the sources to one present in the program.
TEST(ProgramClassesTest, TheListIsEverySerialisableClassOfTheSources)
{
    // A set, because set_difference needs both ranges sorted, and because a name standing in two
    // groups should count once.
    std::set<std::string> listed;
    for (const ArchiveClasses& archive : ArchivesAndTheirClasses())
        listed.insert(archive.classNames.begin(), archive.classNames.end());
    const std::set<std::string> made = SerialisableClassesOfTheSources();
    std::vector<std::string> unlisted;
    // What the sources have and the list lacks: a new IMPLEMENT_SERIAL class that nobody added
    // above ends up here.
    std::ranges::set_difference(made, listed, std::back_inserter(unlisted));
    EXPECT_TRUE(unlisted.empty()) << "serialisable but in no archive's list: " << ::testing::PrintToString(unlisted);
    std::vector<std::string> gone;
    // The other direction: a name still listed after its class was renamed or lost its IMPLEMENT_
    // line ends up here.
    std::ranges::set_difference(listed, made, std::back_inserter(gone));
    EXPECT_TRUE(gone.empty()) << "listed but serialisable nowhere: " << ::testing::PrintToString(gone);
}
