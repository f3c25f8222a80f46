/*
 * Answers what a file type is, which codes and extensions belong to it and what it can save, all
 * from one table indexed by type number. A FileType object holds no such data: its virtual
 * GetTypeNumber picks the row, and the other queries read from there. The static creators go the
 * other way, searching the rows in a fixed order for a code or extension and returning a new
 * object with a reference the caller must release. The extension lists for all types together are
 * built on first use and copied out under a lock.
 */
#include "src/items/FileType.h"

#include "outside/common/SerializeSchema.h"
#include "platform/archive/Archive.h"
#include "src/items/AlbumItemKinds.h"

#include <array>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <vector>

IMPLEMENT_SERIAL(FileType, CObject, 1)

namespace {

using Codes = std::initializer_list<int>;
using Names = std::initializer_list<const char16_t*>;

// One row per type number. The codes and their order are stored in albums: never renumber.
struct FileTypeRow {
    // Picks which of the five extension lists the row feeds; rows of FileTypeGroupNone feed none.
    FileTypeGroup group;
    DWORD kind;
    // The first code stands for the whole type: FileInfoCodeForExtension returns it, so the order
    // within a row matters as well.
    Codes codes;
    Names main;     // the type's own extensions
    Names open;     // further extensions the open dialog offers
    Names readable; // rarely used extensions that are still read
    int saveBitmaps; // 0 no save, 1 exactly one bitmap, 2 one or more
};

const std::array<FileTypeRow, 26>& Rows()
{
    using namespace AlbumItemKind;
    // The position in the array is the type number, and the factories in NewTypeOf follow the same
    // order, so a row cannot be moved alone. The lists inside the rows are views of arrays that
    // live as long as this static table, which is why copies of them stay valid.
    static const std::array<FileTypeRow, 26> rows{{
        /* 0 Bmp */ {FileTypeGroupImage, Photo, {6}, {u"bmp"}, {}, {u"dib"}, 1},
        /* 1 Jpg */ {FileTypeGroupImage, Photo, {10, 23, 21, 98, 101}, {u"jpg", u"jpeg"}, {}, {u"jpe", u"jfif"}, 1},
        /* 2 Png */ {FileTypeGroupImage, Photo, {75}, {u"png"}, {}, {}, 1},
        /* 3 Gif */ {FileTypeGroupImage, Photo, {2}, {u"gif"}, {}, {}, 2},
        /* 4 Tif */ {FileTypeGroupImage, Photo, {4}, {u"tif", u"tiff"}, {}, {}, 2},
        /* 5 Image */ {FileTypeGroupImage, Photo, {5, 7, 12, 13}, {u"pcx", u"tga"}, {}, {u"ico", u"ppm", u"pgm"}, 0},
        /* 6 AVI */ {FileTypeGroupVideo, Video | Audio, {59}, {u"avi"}, {}, {}, 0},
        /* 7 Mpg */ {FileTypeGroupVideo, Video | Audio, {243}, {u"mpg", u"mpeg"}, {}, {u"mpe", u"m1v"}, 0},
        /* 8 MP3 */ {FileTypeGroupAudio, Audio, {250}, {u"mp3"}, {}, {}, 0},
        /* 9 WAV */ {FileTypeGroupAudio, Audio, {251}, {u"wav"}, {}, {}, 0},
        /* 10 MIDI */ {FileTypeGroupAudio, Audio, {252}, {u"mid", u"midi"}, {}, {u"rmi"}, 0},
        /* 11 SlideShow */ {FileTypeGroupNone, Collection | SlideShow, {}, {}, {}, {}, 0},
        /* 12 Unknown */ {FileTypeGroupNone, Unknown, {-2}, {}, {}, {}, 0},
        /* 13 Video */ {FileTypeGroupVideo, Video | Audio, {246, -4}, {u"mp4", u"m4v", u"wmv"}, {}, {u"mkv", u"3gp"}, 0},
        /* 14 Audio */ {FileTypeGroupAudio, Audio, {253, -5}, {u"wma", u"ogg"}, {}, {u"m4a", u"flac"}, 0},
        /* 15 Ocff */ {FileTypeGroupProject, Project | Photo, {-7}, {u"kvr"}, {}, {}, 0},
        /* 16 Raw */ {FileTypeGroupRaw, Photo, {-8}, {u"crw"},
                     {u"cr2", u"nef", u"orf", u"arw", u"dng", u"raf", u"pef", u"rw2"}, {u"srf", u"mrw"}, 0},
        /* 17 J2k */ {FileTypeGroupImage, Photo, {163, 164}, {u"jp2", u"j2k"}, {}, {u"jpx", u"j2c"}, 0},
        /* 18 BurnSlideShow */ {FileTypeGroupNone, Collection | BurnSlideShow, {}, {}, {}, {}, 0},
        /* 19 Calendar */ {FileTypeGroupNone, Collection | Design | Calendar, {}, {}, {}, {}, 0},
        /* 20 PhotoAlbum */ {FileTypeGroupNone, Collection | Design | PhotoAlbum, {}, {}, {}, {}, 0},
        /* 21 PhotoCard */ {FileTypeGroupNone, Collection | Design | PhotoCard, {}, {}, {}, {}, 0},
        /* 22 PostCard */ {FileTypeGroupNone, Collection | Design | PostCard, {}, {}, {}, {}, 0},
        /* 23 PrintJob */ {FileTypeGroupNone, Collection | PrintJob, {}, {}, {}, {}, 0},
        /* 24 FlashSlideShow */ {FileTypeGroupNone, Collection | FlashSlideShow, {}, {}, {}, {}, 0},
        /* 25 Mov */ {FileTypeGroupVideo, Video | Audio, {241}, {u"mov"}, {}, {u"qt"}, 0},
    }};
    return rows;
}

// Specific types before the generic ones, so a JPEG is never taken for "other raster".
constexpr std::array<int, 26> kFactoryOrder{1, 0, 2, 3, 4, 17, 16, 15, 25, 6, 7, 8, 9, 10, 5, 13, 14,
                                            11, 18, 19, 20, 21, 22, 23, 24, 12};

// Numbers outside 0 to 25 get row 12, the unknown type, so the result can be used without a check.
const FileTypeRow& RowOf(int number)
{
    const auto& rows = Rows();
    return rows[number >= 0 && number < static_cast<int>(rows.size()) ? number : 12];
}

void AppendNames(Names names, CStringArray& out)
{
    for (const char16_t* name : names)
        out.Add(CString(name));
}

// The values serve both as the first index of the built lists and in the >= tests of
// AppendExtensions, so they must stay ascending from 0.
enum ListDepth { MainLists, OpenLists, ReadableLists };

// Each depth includes the ones before it: for the raw row, MainLists adds 1 name, OpenLists 9 and
// ReadableLists 11. Nothing is cleared first, so several rows can add to the same array.
void AppendExtensions(const FileTypeRow& row, ListDepth depth, CStringArray& out)
{
    AppendNames(row.main, out);
    if (depth >= OpenLists)
        AppendNames(row.open, out);
    if (depth >= ReadableLists)
        AppendNames(row.readable, out);
}

// The fifteen lists, built once under the lock and then only copied.
struct ExtensionLists {
    // Indexed by depth, then by the numeric value of the group.
    std::array<std::array<CStringArray, 5>, 3> lists;
    ExtensionLists()
    {
        // Rows are added in factory order, not by number, so the main image list starts with jpg,
        // jpeg, bmp, png and ends with pcx, tga.
        for (int depth = MainLists; depth <= ReadableLists; ++depth)
            for (int number : kFactoryOrder) {
                const FileTypeRow& row = RowOf(number);
                if (row.group != FileTypeGroupNone)
                    AppendExtensions(row, static_cast<ListDepth>(depth), lists[depth][row.group]);
            }
    }
};

// The outputs are matched to groups by position, so their order has to follow the numeric values
// of FileTypeGroup. A null output is skipped; any other has its former contents replaced.
void CopyLists(ListDepth depth, std::array<CStringArray*, 5> outputs)
{
    static std::mutex lock;
    static std::unique_ptr<ExtensionLists> built;
    // Held through the copying too, so building and reading the shared lists never overlap between
    // threads.
    std::lock_guard<std::mutex> guard(lock);
    if (!built)
        built = std::make_unique<ExtensionLists>();
    for (std::size_t group = 0; group < outputs.size(); ++group)
        if (outputs[group])
            outputs[group]->Copy(built->lists[depth][group]);
}

template <class Type>
CObject* Create()
{
    // One instance per class gives the factories table plain function pointers of a single type.
    return new Type;
}

// The number is used as an index without a check, so it must be 0 to 25. Callers pass an entry of
// kFactoryOrder, the constant 12 or a number tested beforehand.
FileType* NewTypeOf(int number)
{
    // Entry n must create the class whose GetTypeNumber returns n; otherwise the new object would
    // answer from another type's row.
    static constexpr std::array<CObject* (*)(), 26> factories{
        Create<BmpFileType>, Create<JpgFileType>, Create<PngFileType>, Create<GifFileType>,
        Create<TifFileType>, Create<ImageFileType>, Create<AVIFileType>, Create<MpgFileType>,
        Create<MP3FileType>, Create<WAVFileType>, Create<MIDIFileType>, Create<SlideShowFileType>,
        Create<UnknownFileType>, Create<VideoFileType>, Create<AudioFileType>, Create<OcffFileType>,
        Create<RawFileType>, Create<J2kFileType>, Create<BurnSlideShowFileType>, Create<CalendarFileType>,
        Create<PhotoAlbumFileType>, Create<PhotoCardFileType>, Create<PostCardFileType>,
        Create<PrintJobFileType>, Create<FlashSlideShowFileType>, Create<MovFileType>};
    auto* type = static_cast<FileType*>(factories[static_cast<std::size_t>(number)]());
    // This reference belongs to the caller, who ends it with Release.
    type->AddRef();
    return type;
}

bool RowHasCode(int number, int code)
{
    for (int own : RowOf(number).codes)
        if (own == code)
            return true;
    return false;
}

} // namespace

#define LUMIVAULT_IMPLEMENT_FILE_TYPE(class_name) IMPLEMENT_SERIAL(class_name, FileType, 1)
// Registering each class with the archive lets a stored type be created again from its class name,
// before Serialize checks the number.
LUMIVAULT_IMPLEMENT_FILE_TYPE(BmpFileType)
LUMIVAULT_IMPLEMENT_FILE_TYPE(JpgFileType)
LUMIVAULT_IMPLEMENT_FILE_TYPE(PngFileType)
LUMIVAULT_IMPLEMENT_FILE_TYPE(GifFileType)
LUMIVAULT_IMPLEMENT_FILE_TYPE(TifFileType)
LUMIVAULT_IMPLEMENT_FILE_TYPE(ImageFileType)
LUMIVAULT_IMPLEMENT_FILE_TYPE(AVIFileType)
LUMIVAULT_IMPLEMENT_FILE_TYPE(MpgFileType)
LUMIVAULT_IMPLEMENT_FILE_TYPE(MP3FileType)
LUMIVAULT_IMPLEMENT_FILE_TYPE(WAVFileType)
LUMIVAULT_IMPLEMENT_FILE_TYPE(MIDIFileType)
LUMIVAULT_IMPLEMENT_FILE_TYPE(SlideShowFileType)
LUMIVAULT_IMPLEMENT_FILE_TYPE(UnknownFileType)
LUMIVAULT_IMPLEMENT_FILE_TYPE(VideoFileType)
LUMIVAULT_IMPLEMENT_FILE_TYPE(AudioFileType)
LUMIVAULT_IMPLEMENT_FILE_TYPE(OcffFileType)
LUMIVAULT_IMPLEMENT_FILE_TYPE(RawFileType)
LUMIVAULT_IMPLEMENT_FILE_TYPE(J2kFileType)
LUMIVAULT_IMPLEMENT_FILE_TYPE(BurnSlideShowFileType)
LUMIVAULT_IMPLEMENT_FILE_TYPE(CalendarFileType)
LUMIVAULT_IMPLEMENT_FILE_TYPE(PhotoAlbumFileType)
LUMIVAULT_IMPLEMENT_FILE_TYPE(PhotoCardFileType)
LUMIVAULT_IMPLEMENT_FILE_TYPE(PostCardFileType)
LUMIVAULT_IMPLEMENT_FILE_TYPE(PrintJobFileType)
LUMIVAULT_IMPLEMENT_FILE_TYPE(FlashSlideShowFileType)
LUMIVAULT_IMPLEMENT_FILE_TYPE(MovFileType)
#undef LUMIVAULT_IMPLEMENT_FILE_TYPE

// The class name says which type it is; the record keeps the number as a check.
void FileType::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, 1);
    if (ar.IsStoring()) {
        ar << GetTypeNumber();
        return;
    }
    int number = 0;
    ar >> number;
    if (number != GetTypeNumber())
        AfxThrowArchiveException(CArchiveException::badClass);
}

// The base class counts as the unknown type; a class gets its own row by overriding this.
int FileType::GetTypeNumber() const { return 12; }

DWORD FileType::GetKindFlags() const { return RowOf(GetTypeNumber()).kind; }

// Replaces what the array held, whereas the three extension getters below append to it.
void FileType::GetFormatCodes(CArray<int>& codes) const
{
    codes.RemoveAll();
    for (int code : RowOf(GetTypeNumber()).codes)
        codes.Add(code);
}

BOOL FileType::HasFormatCode(int code) const { return RowHasCode(GetTypeNumber(), code); }

// Adds to the caller's array without clearing it, so the names of several types can be collected
// in one.
void FileType::GetMainExtensions(CStringArray& extensions) const
{
    AppendExtensions(RowOf(GetTypeNumber()), MainLists, extensions);
}

void FileType::GetOpenExtensions(CStringArray& extensions) const
{
    AppendExtensions(RowOf(GetTypeNumber()), OpenLists, extensions);
}

void FileType::GetReadableExtensions(CStringArray& extensions) const
{
    AppendExtensions(RowOf(GetTypeNumber()), ReadableLists, extensions);
}

// Three bitmaps are accepted for GIF and TIFF but not for BMP, JPEG or PNG, which take exactly
// one. Zero is refused for every type.
BOOL FileType::AcceptsBitmapCount(int count) const
{
    switch (RowOf(GetTypeNumber()).saveBitmaps) {
    case 1: return count == 1;
    case 2: return count >= 1;
    default: return FALSE;
    }
}

// Code 23 gives the JPEG type and 5 the general image type; a code in no row gives the unknown
// type, so the result is not null. Slideshows, print jobs and the design types have no codes and
// cannot come from here, only from CreateForTypeNumber.
FileType* FileType::CreateForFile(int fileInfoCode)
{
    for (int number : kFactoryOrder)
        if (RowHasCode(number, fileInfoCode))
            return NewTypeOf(number);
    return NewTypeOf(12);
}

FileType* FileType::CreateForTypeNumber(int typeNumber)
{
    // Unlike the two searching creators, a number out of range gives null instead of the unknown
    // type, so callers have to test for it. The size of kFactoryOrder stands in for the number of
    // types.
    if (typeNumber < 0 || typeNumber >= static_cast<int>(kFactoryOrder.size()))
        return nullptr;
    return NewTypeOf(typeNumber);
}

// Compares without regard to case and expects no leading dot: "NEF" gives the raw type, ".nef" the
// unknown one. It searches at the deepest level, so rarely used extensions such as jfif are found
// too.
FileType* FileType::CreateForExtension(const CString& extension)
{
    for (int number : kFactoryOrder) {
        CStringArray names;
        AppendExtensions(RowOf(number), ReadableLists, names);
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            if (names[i].CompareNoCase(extension) == 0)
                return NewTypeOf(number);
    }
    return NewTypeOf(12);
}

int FileType::FileInfoCodeForExtension(const CString& extension)
{
    FileType* type = CreateForExtension(extension);
    // The codes are a view into the static table, not part of the object, so they can still be
    // read after the release.
    const Codes codes = RowOf(type->GetTypeNumber()).codes;
    type->Release();
    // "jpeg" gives 10, the first of the JPEG codes, and "nef" gives -8. An extension in no row
    // ends at the unknown type and gives -2.
    return codes.size() != 0 ? *codes.begin() : FileInfoCode::Unknown;
}

void FileType::GetCommonExtensionLists(CStringArray* image, CStringArray* audio, CStringArray* video,
                                       CStringArray* project, CStringArray* raw)
{
    // Only the extensions in the main column. A caller that wants fewer groups passes null for the
    // others.
    CopyLists(MainLists, {image, audio, video, project, raw});
}

void FileType::GetOpenExtensionLists(CStringArray* image, CStringArray* audio, CStringArray* video,
                                     CStringArray* project, CStringArray* raw)
{
    // The main extensions plus those in the open column, so the raw list grows from crw alone to
    // nine names.
    CopyLists(OpenLists, {image, audio, video, project, raw});
}

void FileType::GetExtensionLists(CStringArray* image, CStringArray* audio, CStringArray* video,
                                 CStringArray* project, CStringArray* raw)
{
    // All three columns together, the same set of names that CreateForExtension recognises.
    CopyLists(ReadableLists, {image, audio, video, project, raw});
}

// The numbers in these four tests are rows of the table, not format codes: IsJpegFileFormat(21) is
// true because 21 is among the codes of row 1.
BOOL FileType::IsJpegFileFormat(int code) { return RowHasCode(1, code); }
BOOL FileType::IsPngFileFormat(int code) { return RowHasCode(2, code); }
BOOL FileType::IsJ2kFileFormat(int code) { return RowHasCode(17, code); }
BOOL FileType::IsRawFileFormat(int code) { return RowHasCode(16, code); }
