#pragma once
// BurnSlideShowUISlideConverter: which picture file the render engine reads for each member of
// the slideshows of a movie or disc: a file the action prepared, the item's own file, a PNG copy
// made for pictures the engine is not given directly, or the broken-photo placeholder when
// nothing usable exists. It owns the copies and the placeholder and deletes them when it goes.
// Counted; the action holds it and hands it to the disc project.
#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "src/base/RefCount.h"

#include <map>

class AlbumItem;
class CancelToken;
class SlideShowItem;

// Progress of a conversion run; the actions derive from it.
class BurnSlideShowUISlideConverterCallback {
public:
    virtual ~BurnSlideShowUISlideConverterCallback() = default;
    virtual void BeginConversion(int /*count*/) {}
    virtual void SlideConverted(int /*index*/, const CString& /*path*/) {}
    virtual void EndConversion() {}
};

class BurnSlideShowUISlideConverter : public RefCount {
public:
    BurnSlideShowUISlideConverter();
    ~BurnSlideShowUISlideConverter() override;
    BurnSlideShowUISlideConverter(const BurnSlideShowUISlideConverter&) = delete;
    BurnSlideShowUISlideConverter& operator=(const BurnSlideShowUISlideConverter&) = delete;

    // A file the caller prepared for the item; the converter never deletes it.
    void AddPreparedFile(AlbumItem* item, const CString& path);
    // Appends the path of each direct member of the slideshow item, the placeholder for a
    // member without a record.
    void GetSlidePaths(SlideShowItem* item, CStringArray& paths) const;
    // Gives every direct member of the slideshow items (SlideShowItem pointers) a record, each
    // member once. FALSE when the token stopped the run.
    BOOL ConvertSlides(const CPtrArray& slideShowItems, BurnSlideShowUISlideConverterCallback* callback,
                       const CancelToken* cancel);
    BOOL LookUp(AlbumItem* item, CString& path) const;
    // Empty when the placeholder could not be made.
    const CString& GetPlaceholderPath() const { return m_placeholder; }

private:
    struct Record {
        CString path;
        BOOL owned = FALSE;
    };
    void MakePlaceholder();
    // The record of a member that has none (or whose file went).
    Record MakeRecord(AlbumItem& item, const CancelToken* cancel) const;
    static BOOL ConvertToPng(const CString& source, CString& converted, const CancelToken* cancel);
    void Forget(AlbumItem* item);

    // The items are held with one reference each while they have a record.
    std::map<AlbumItem*, Record> m_entries;
    CString m_placeholder;
};
