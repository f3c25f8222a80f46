#pragma once
// Collection: an album item that holds other items; the base of the project items, whose own
// contents (slideshow, print job, design) are objects of their subsystems kept in a slot here.
#include "src/items/AlbumItem.h"

#include <vector>

class Collection : public AlbumItem {
    DECLARE_SERIAL(Collection)

public:
    Collection();
    ~Collection() override;

    void Serialize(CArchive& ar) override;

    // With recursive set, members of member collections count too (each collection once).
    int GetMemberCount(BOOL recursive) const;
    AlbumItem* GetMemberItem(int index) const;
    void GetMemberItems(CPtrArray& out, BOOL recursive) const;
    // Takes a reference on each new member before releasing the previous ones.
    void SetMemberItems(const CPtrArray& items);

protected:
    // The kind word a new item of the class carries.
    explicit Collection(DWORD kind);

private:
    std::vector<AlbumItem*> m_members;
};

// The direct members of several items, each member once in the order first met, and for each
// item its members' display transforms in member order (none for an item that holds none).
void GatherMemberItems(const CPtrArray& items, CPtrArray& members, std::vector<std::vector<O2DLtGeneral>>& transforms);

// A counted object of a later subsystem that a project item owns (a slideshow, print job...).
class ProjectContents {
public:
    ProjectContents() = default;
    ~ProjectContents() { Set(nullptr); }
    ProjectContents(const ProjectContents&) = delete;
    ProjectContents& operator=(const ProjectContents&) = delete;

    CObject* Get() const { return m_object; }
    // Takes a reference on the new object and releases the old one.
    void Set(CObject* object);
    // Keeps a copy of a counted object, made through its record; the shared objects (the
    // project's members) are referred to, not copied. FALSE, keeping the old contents, when
    // the object cannot be copied.
    BOOL SetCopy(const CObject* source, const CPtrArray& shared);
    // Written as an object; on reading it must be of the named class (null stays null).
    void Serialize(CArchive& ar, LPCSTR className);

private:
    CObject* m_object = nullptr;
};

// The tag GUIDs a project took over from its members.
class TakenOverTags {
public:
    const CArray<GUID>& Get() const { return m_guids; }
    void Set(const CArray<GUID>& guids) { m_guids.Copy(guids); }
    // Stores the GUIDs of the tags (AlbumItemTag pointers).
    void SetFromTags(const CPtrArray& tags);
    void Serialize(CArchive& ar);

private:
    CArray<GUID> m_guids;
};

class SlideShowItem : public Collection {
    DECLARE_SERIAL(SlideShowItem)

public:
    SlideShowItem();
    void Serialize(CArchive& ar) override;
    CObject* GetSlideShow() const { return m_slideShow.Get(); }
    void SetSlideShow(CObject* slideShow) { m_slideShow.Set(slideShow); }
    // A copy of the slideshow, and the member items; FALSE when the slideshow cannot be copied.
    BOOL SetContents(const CObject* slideShow, const CPtrArray& members);
    TakenOverTags& GetTakenOverTags() { return m_tags; }
    void SetTakenOverTags(const CPtrArray& tags) { m_tags.SetFromTags(tags); }

private:
    ProjectContents m_slideShow;
    TakenOverTags m_tags;
};

class BurnSlideShowItem : public Collection {
    DECLARE_SERIAL(BurnSlideShowItem)

public:
    BurnSlideShowItem();
    void Serialize(CArchive& ar) override;
    const CString& GetContentXml() const { return m_contentXml; }
    void SetContentXml(const CString& xml) { m_contentXml = xml; }
    const CString& GetBurnInfoXml() const { return m_burnInfoXml; }
    void SetBurnInfoXml(const CString& xml) { m_burnInfoXml = xml; }

private:
    CString m_contentXml;
    CString m_burnInfoXml;
};

class FlashSlideShowItem : public Collection {
    DECLARE_SERIAL(FlashSlideShowItem)

public:
    FlashSlideShowItem();
    void Serialize(CArchive& ar) override;
    CObject* GetFlashSlideShow() const { return m_flashSlideShow.Get(); }
    void SetFlashSlideShow(CObject* flashSlideShow) { m_flashSlideShow.Set(flashSlideShow); }
    // A copy of the definition, and the member items; FALSE when it cannot be copied.
    BOOL SetContents(const CObject* flashSlideShow, const CPtrArray& members);
    TakenOverTags& GetTakenOverTags() { return m_tags; }
    void SetTakenOverTags(const CPtrArray& tags) { m_tags.SetFromTags(tags); }

private:
    ProjectContents m_flashSlideShow;
    TakenOverTags m_tags;
};

class PrintJobItem : public Collection {
    DECLARE_SERIAL(PrintJobItem)

public:
    PrintJobItem();
    void Serialize(CArchive& ar) override;
    CObject* GetPrintInfo() const { return m_printInfo.Get(); }
    void SetPrintInfo(CObject* printInfo) { m_printInfo.Set(printInfo); }
    TakenOverTags& GetRecordedTags() { return m_tags; }

private:
    ProjectContents m_printInfo;
    TakenOverTags m_tags;
};

class XmlDesignItem : public Collection {
    DECLARE_SERIAL(XmlDesignItem)

public:
    // More pages than any design is made of: a stored design text holding more is damaged.
    static constexpr int MaxPages = 100000;

    XmlDesignItem();
    void Serialize(CArchive& ar) override;
    // The pages of a design text, counted no further than limit + 1.
    static int CountPages(const CString& designText, int limit);
    const CString& GetDesignText() const { return m_designText; }
    void SetDesignText(const CString& text) { m_designText = text; }

protected:
    explicit XmlDesignItem(DWORD designKind);

private:
    CString m_designText;
};

class CalendarItem : public XmlDesignItem {
    DECLARE_SERIAL(CalendarItem)

public:
    // Ten years of months, a page each: a printed calendar has no use for more, and the design
    // wizard builds every page it has.
    static constexpr int MaxMonths = 120;

    CalendarItem();
    void Serialize(CArchive& ar) override;
    // The months from the start month to the end month, both counted; 0 or less when the end
    // comes first.
    static int CountMonths(const COleDateTime& start, const COleDateTime& end);
    const COleDateTime& GetStartMonth() const { return m_startMonth; }
    const COleDateTime& GetEndMonth() const { return m_endMonth; }
    void SetMonths(const COleDateTime& start, const COleDateTime& end);

private:
    COleDateTime m_startMonth;
    COleDateTime m_endMonth;
};

#define LUMIVAULT_DESIGN_ITEM(class_name) \
    class class_name : public XmlDesignItem { \
        DECLARE_SERIAL(class_name) \
    public: \
        class_name(); \
        void Serialize(CArchive& ar) override; \
    };
LUMIVAULT_DESIGN_ITEM(PhotoAlbumItem)
LUMIVAULT_DESIGN_ITEM(PhotoCardItem)
LUMIVAULT_DESIGN_ITEM(PostCardItem)
#undef LUMIVAULT_DESIGN_ITEM

// A picture on a connected device before it is imported.
class USBThumbnailItem : public AlbumItem {
    DECLARE_SERIAL(USBThumbnailItem)

public:
    void Serialize(CArchive& ar) override;
};

// One kept original of an edited photo, as the revert history shows it.
class RevertHistoryAlbumItem : public AlbumItem {
    DECLARE_SERIAL(RevertHistoryAlbumItem)

public:
    void Serialize(CArchive& ar) override;
    // Fills the item from a kept original without reading its metadata parts.
    int SetKeptOriginal(const CString& path);
};
