#pragma once
// The undoable changes of one of an item's four dates, either its date part or its time part;
// the file kinds also write the time onto the item's file.
#include "platform/core/OleDateTime.h"
#include "src/base/CountedList.h"
#include "src/document/Cmd.h"

inline constexpr UINT IDS_FILE_MODIFIED_TIME = 300;
inline constexpr UINT IDS_FILE_CREATION_TIME = 366;
inline constexpr UINT IDS_CREATION_TIME = 367;
inline constexpr UINT IDS_FILE_CREATION_DATE = 448;
inline constexpr UINT IDS_ITEM_CREATION_DATE = 449;
inline constexpr UINT IDS_FILE_MODIFIED_DATE = 450;
inline constexpr UINT IDS_FILE_EXIF_DATE = 451;
inline constexpr UINT IDS_SET_TIME_ZONE = 522;
inline constexpr UINT IDS_SET_EXIF_TIME = 1038;

using DateTimeList = CArray<COleDateTime, const COleDateTime&>;

// The shared shape: the unlocked items, their old values of the date kind, and the new value
// (one for all, or one per item); Do and Redo store the combination, Undo the old values.
class CmdItemDateTime : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdItemDateTime)

public:
    void Do() override;
    void Undo() override;
    void Redo() override;
    BOOL CanUndo() override { return AreItemsUnlocked(m_items.Items()); }
    BOOL CanRedo() override { return AreItemsUnlocked(m_items.Items()); }

    int GetDateType() const { return m_dateType; }
    // The date part of newValue with the time part of oldValue, or the reverse; invalid when
    // either part cannot be read.
    static COleDateTime Combine(const COleDateTime& newValue, const COleDateTime& oldValue, BOOL replaceDate);

protected:
    // Values of the file kinds are kept in UTC: local values are converted unless isUtc.
    CmdItemDateTime(UINT undoTextId, BOOL modifiesDocument, int dateType, BOOL replaceDate, const CPtrArray& items,
                    const COleDateTime& newValue, BOOL isUtc);
    // Throws CInvalidArgException when newValues lacks the entry of an item taken.
    CmdItemDateTime(UINT undoTextId, BOOL modifiesDocument, int dateType, BOOL replaceDate, const CPtrArray& items,
                    const DateTimeList& newValues, BOOL isUtc);
    // Writes the value onto the item's file; nothing for the album's own dates.
    virtual void WriteFileTime(AlbumItem*, const COleDateTime&) {}

private:
    void TakeItems(const CPtrArray& items, const DateTimeList* newValues, BOOL isUtc);
    COleDateTime ToStored(const COleDateTime& value, BOOL isUtc) const;
    void Store(bool previous, int step);

    int m_dateType;
    BOOL m_replaceDate;
    CountedList<AlbumItem> m_items;
    DateTimeList m_oldValues;
    DateTimeList m_newValues;
    COleDateTime m_newValue;
};

// The file kinds: the value is written as the file's time after the album stores it.
class CmdItemFileDateTime : public CmdItemDateTime {
    DECLARE_DYNAMIC(CmdItemFileDateTime)

protected:
    using CmdItemDateTime::CmdItemDateTime;
    void WriteFileTime(AlbumItem* item, const COleDateTime& value) override;
};

#define LUMIVAULT_ITEM_DATE_COMMAND(class_name, base_class, date_type, replace_date)                         \
    class class_name : public base_class {                                                                    \
        DECLARE_DYNAMIC(class_name)                                                                           \
                                                                                                              \
    public:                                                                                                   \
        class_name(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items, const COleDateTime& value) \
            : base_class(undoTextId, modifiesDocument, date_type, replace_date, items, value, TRUE)           \
        {                                                                                                     \
        }                                                                                                     \
        class_name(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items, const DateTimeList& values) \
            : base_class(undoTextId, modifiesDocument, date_type, replace_date, items, values, TRUE)          \
        {                                                                                                     \
        }                                                                                                     \
    }

#define LUMIVAULT_FILE_DATE_COMMAND(class_name, date_type, replace_date)                                      \
    class class_name : public CmdItemFileDateTime {                                                           \
        DECLARE_DYNAMIC(class_name)                                                                           \
                                                                                                              \
    public:                                                                                                   \
        class_name(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items, const COleDateTime& value, \
                   BOOL isUtc)                                                                                \
            : CmdItemFileDateTime(undoTextId, modifiesDocument, date_type, replace_date, items, value, isUtc)  \
        {                                                                                                     \
        }                                                                                                     \
        class_name(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items, const DateTimeList& values, \
                   BOOL isUtc)                                                                                \
            : CmdItemFileDateTime(undoTextId, modifiesDocument, date_type, replace_date, items, values, isUtc) \
        {                                                                                                     \
        }                                                                                                     \
    }

LUMIVAULT_ITEM_DATE_COMMAND(CmdItemExifDate, CmdItemDateTime, 0, TRUE);
LUMIVAULT_ITEM_DATE_COMMAND(CmdItemExifTime, CmdItemDateTime, 0, FALSE);
LUMIVAULT_ITEM_DATE_COMMAND(CmdItemCreationDate, CmdItemDateTime, 1, TRUE);
LUMIVAULT_ITEM_DATE_COMMAND(CmdItemCreationTime, CmdItemDateTime, 1, FALSE);
LUMIVAULT_FILE_DATE_COMMAND(CmdItemFileCreationDate, 2, TRUE);
LUMIVAULT_FILE_DATE_COMMAND(CmdItemFileCreationTime, 2, FALSE);
LUMIVAULT_FILE_DATE_COMMAND(CmdItemFileModifiedDate, 3, TRUE);
LUMIVAULT_FILE_DATE_COMMAND(CmdItemFileModifiedTime, 3, FALSE);
