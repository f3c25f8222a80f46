/*
 * Moves a project item between two states, new and old, each made of a member list and a
 * description. The base class keeps the item and both lists, while a subclass keeps the two
 * descriptions and puts one of them on the item through SetDescription. Descriptions that are
 * counted objects sit in a ProjectDescriptionRef, and those that are text are kept as strings.
 */
#pragma once
// The undoable replacement of a project item's member list and project description, one
// command a kind of project.
#include "platform/core/CString.h"
#include "src/base/CountedList.h"
#include "src/document/Cmd.h"

class BurnSlideShowItem;
class Collection;
class FlashSlideShowItem;
class PrintJobItem;
class SlideShowItem;
class XmlDesignItem;

inline constexpr UINT IDS_SLIDESHOW_ITEM_PROPERTIES = 436;
inline constexpr UINT IDS_UPDATE_BURN_SLIDESHOW_ITEM = 694;
inline constexpr UINT IDS_XML_DESIGN_UPDATE = 854;
inline constexpr UINT IDS_UPDATE_XML_DESIGN_ITEM = 855;
inline constexpr UINT IDS_UPDATE_PRINT_JOB = 860;

// The shared steps: the item and both member lists are held; Do and Redo set the new
// description and members, Undo the old ones, each followed by the family's hint.
class CmdProjectItemUpdate : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdProjectItemUpdate)

public:
    ~CmdProjectItemUpdate() override;

    void Do() override;
    void Undo() override;
    void Redo() override;

protected:
    // SetDescription must not be called from this constructor: the subclass part does not exist
    // yet, and the function is pure here.
    CmdProjectItemUpdate(UINT undoTextId, BOOL modifiesDocument, Collection* item, const CPtrArray& newMembers,
                         int hintId);
    // Puts the new (or with previous set the old) description on the item.
    virtual void SetDescription(bool previous) = 0;

    Collection* m_item;

private:
    // Do and Redo set the same state but report different steps, so the direction and the step are
    // separate arguments.
    void Apply(bool previous, int step);

    CountedList<AlbumItem> m_newMembers;
    CountedList<AlbumItem> m_oldMembers;
    int m_hintId;
};

// A counted project description (slideshow, print job, Flash slideshow) held by reference.
class ProjectDescriptionRef {
public:
    // m_object is already null when this body runs, so Reset finds no earlier object to let go.
    explicit ProjectDescriptionRef(CObject* object = nullptr) { Reset(object); }
    ~ProjectDescriptionRef() { Reset(nullptr); }
    // Two owners of one pointer would each give up the same reference, so copying is ruled out.
    ProjectDescriptionRef(const ProjectDescriptionRef&) = delete;
    ProjectDescriptionRef& operator=(const ProjectDescriptionRef&) = delete;

    void Reset(CObject* object);
    CObject* Get() const { return m_object; }

private:
    CObject* m_object = nullptr;
};

class CmdSlideShowItemUpdate : public CmdProjectItemUpdate {
    DECLARE_DYNAMIC(CmdSlideShowItemUpdate)

public:
    // The description comes as a plain CObject, so the compiler cannot tell a slideshow from
    // another kind; the caller must pass the kind that belongs to the item.
    CmdSlideShowItemUpdate(UINT undoTextId, BOOL modifiesDocument, SlideShowItem* item, const CPtrArray& newMembers,
                           CObject* slideShow);

protected:
    void SetDescription(bool previous) override;

private:
    // Subclass members are destroyed before the base part, so the descriptions are let go while
    // the base still has its member lists.
    ProjectDescriptionRef m_new;
    ProjectDescriptionRef m_old;
};

class CmdPrintJobItemUpdate : public CmdProjectItemUpdate {
    DECLARE_DYNAMIC(CmdPrintJobItemUpdate)

public:
    CmdPrintJobItemUpdate(UINT undoTextId, BOOL modifiesDocument, PrintJobItem* item, const CPtrArray& newMembers,
                          CObject* printInfo);

protected:
    void SetDescription(bool previous) override;

private:
    ProjectDescriptionRef m_new;
    ProjectDescriptionRef m_old;
};

class CmdFlashSlideShowItemUpdate : public CmdProjectItemUpdate {
    DECLARE_DYNAMIC(CmdFlashSlideShowItemUpdate)

public:
    CmdFlashSlideShowItemUpdate(UINT undoTextId, BOOL modifiesDocument, FlashSlideShowItem* item,
                                const CPtrArray& newMembers, CObject* flashSlideShow);

protected:
    void SetDescription(bool previous) override;

private:
    ProjectDescriptionRef m_new;
    ProjectDescriptionRef m_old;
};

class CmdXmlDesignItemUpdate : public CmdProjectItemUpdate {
    DECLARE_DYNAMIC(CmdXmlDesignItemUpdate)

public:
    CmdXmlDesignItemUpdate(UINT undoTextId, BOOL modifiesDocument, XmlDesignItem* item, const CPtrArray& newMembers,
                           const CString& designText);

protected:
    void SetDescription(bool previous) override;

private:
    // Text needs no reference counting: the command has its own strings for both states.
    CString m_newText;
    CString m_oldText;
};

class CmdBurnSlideShowItemUpdate : public CmdProjectItemUpdate {
    DECLARE_DYNAMIC(CmdBurnSlideShowItemUpdate)

public:
    // The last two arguments have the same type, so exchanging them by mistake still compiles.
    CmdBurnSlideShowItemUpdate(UINT undoTextId, BOOL modifiesDocument, BurnSlideShowItem* item,
                               const CPtrArray& newMembers, const CString& contentXml, const CString& burnInfoXml);

protected:
    void SetDescription(bool previous) override;

private:
    CString m_newContentXml;
    CString m_newBurnInfoXml;
    CString m_oldContentXml;
    CString m_oldBurnInfoXml;
};
