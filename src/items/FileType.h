#pragma once
// FileType: one supported media type with its format codes, kind bits and extensions; the
// factory picks the type of a file-information code. Albums store the type numbers and codes.
#include "outside/kernel/RefCount.h"
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "platform/core/Object.h"
#include "src/base/RefCount.h"

class AlbumItemStatus;
class LtUserMemBitmap;
namespace ImageMetaData {
class MetaDataCollection;
}
using LtUserMemBitmapArray = CArray<Kernel::CPtr<LtUserMemBitmap>>;

// The five groups of the extension lists.
enum FileTypeGroup { FileTypeGroupNone = -1, FileTypeGroupImage, FileTypeGroupAudio, FileTypeGroupVideo,
                     FileTypeGroupProject, FileTypeGroupRaw };

class FileType : public CObject, public RefCount {
    DECLARE_SERIAL(FileType)

public:
    FileType() = default;
    ~FileType() override = default;

    void Serialize(CArchive& ar) override;

    // The type number; the base is the unknown type's.
    virtual int GetTypeNumber() const;
    int GetSubtype() const { return GetTypeNumber(); }
    DWORD GetKindFlags() const;
    void GetFormatCodes(CArray<int>& codes) const;
    BOOL HasFormatCode(int code) const;
    // Each appends the extensions without a dot; the base appends none.
    virtual void GetMainExtensions(CStringArray& extensions) const;
    void GetOpenExtensions(CStringArray& extensions) const;
    void GetReadableExtensions(CStringArray& extensions) const;
    // Whether the number of bitmaps suits the type's save format.
    BOOL AcceptsBitmapCount(int count) const;
    // Saves the bitmaps in the type's format (a JPEG keeps the item's own JPEG code) and writes
    // the collection into the file; FALSE for a type that saves nothing or a count it refuses.
    BOOL SaveBitmaps(const AlbumItemStatus& status, const CString& path, const LtUserMemBitmapArray& bitmaps,
                     ImageMetaData::MetaDataCollection& collection) const;

    // A new type (one reference for the caller) of the first type in the factory order whose
    // codes hold the code; the unknown type when none does.
    static FileType* CreateForFile(int fileInfoCode);
    // The same by type number; null for a number outside 0-25.
    static FileType* CreateForTypeNumber(int typeNumber);
    // The type whose readable extensions hold the extension (no dot, any letter case), or the unknown type.
    static FileType* CreateForExtension(const CString& extension);
    // The file-information code a file of that extension gets, or the unknown code.
    static int FileInfoCodeForExtension(const CString& extension);

    // Each replaces the contents of every non-null array with the extensions of its group.
    static void GetCommonExtensionLists(CStringArray* image, CStringArray* audio, CStringArray* video,
                                        CStringArray* project, CStringArray* raw);
    static void GetOpenExtensionLists(CStringArray* image, CStringArray* audio, CStringArray* video,
                                      CStringArray* project, CStringArray* raw);
    static void GetExtensionLists(CStringArray* image, CStringArray* audio, CStringArray* video,
                                  CStringArray* project, CStringArray* raw);

    static BOOL IsJpegFileFormat(int code);
    static BOOL IsPngFileFormat(int code);
    static BOOL IsJ2kFileFormat(int code);
    static BOOL IsRawFileFormat(int code);
};

#define LUMIVAULT_FILE_TYPE(class_name, number) \
    class class_name : public FileType { \
        DECLARE_SERIAL(class_name) \
    public: \
        int GetTypeNumber() const override { return number; } \
    };

LUMIVAULT_FILE_TYPE(BmpFileType, 0)
LUMIVAULT_FILE_TYPE(JpgFileType, 1)
LUMIVAULT_FILE_TYPE(PngFileType, 2)
LUMIVAULT_FILE_TYPE(GifFileType, 3)
LUMIVAULT_FILE_TYPE(TifFileType, 4)
LUMIVAULT_FILE_TYPE(ImageFileType, 5)
LUMIVAULT_FILE_TYPE(AVIFileType, 6)
LUMIVAULT_FILE_TYPE(MpgFileType, 7)
LUMIVAULT_FILE_TYPE(MP3FileType, 8)
LUMIVAULT_FILE_TYPE(WAVFileType, 9)
LUMIVAULT_FILE_TYPE(MIDIFileType, 10)
LUMIVAULT_FILE_TYPE(SlideShowFileType, 11)
LUMIVAULT_FILE_TYPE(UnknownFileType, 12)
LUMIVAULT_FILE_TYPE(VideoFileType, 13)
LUMIVAULT_FILE_TYPE(AudioFileType, 14)
LUMIVAULT_FILE_TYPE(OcffFileType, 15)
LUMIVAULT_FILE_TYPE(RawFileType, 16)
LUMIVAULT_FILE_TYPE(J2kFileType, 17)
LUMIVAULT_FILE_TYPE(BurnSlideShowFileType, 18)
LUMIVAULT_FILE_TYPE(CalendarFileType, 19)
LUMIVAULT_FILE_TYPE(PhotoAlbumFileType, 20)
LUMIVAULT_FILE_TYPE(PhotoCardFileType, 21)
LUMIVAULT_FILE_TYPE(PostCardFileType, 22)
LUMIVAULT_FILE_TYPE(PrintJobFileType, 23)
LUMIVAULT_FILE_TYPE(FlashSlideShowFileType, 24)
LUMIVAULT_FILE_TYPE(MovFileType, 25)

#undef LUMIVAULT_FILE_TYPE
