/*
 * Defines messages that name a mode or a control's row and carry pointers to the items concerned.
 * Several mode hints share ModeItemsPayload, which a macro joins to Hint to make one class per
 * mode; hints with other data or another base are written out by hand. Items are set after
 * construction and read back through the getters, and CopyFrom duplicates a hint part by part. The
 * arrays are copied but the objects they point to are not, so those must stay alive while a hint
 * is in use.
 */
#pragma once
// The hints of the album view's modes and of the panes' controls: a mode's own items, a
// selection, a tag a mode searches with, the control entry to select or show.
#include "platform/core/Collections.h"
#include "src/commands/ItemCommandHints.h"
#include "src/document/Hint.h"
#include "src/tags/TagHints.h"

// Declarations are enough for the mode classes, since the hints hold only pointers to them.
class AlbumItemTagCtrlItem;
class FolderTreeCtrlItem;
class MonthMode;
class PhotowellMode;
class PhotowellSwatchMode;
class SelectItemSwatchMode;
class TimelineDateCtrlItem;
class USBThumbnailMode;

// Hints about one mode's own items: the mode comes first in the constructor.
template <class Mode>
class ModeItemsPayload {
public:
    // The items start empty and are set separately through SetItems; the mode may be null, as it
    // is in a default-constructed hint.
    explicit ModeItemsPayload(Mode* mode) : m_mode(mode) {}
    Mode* GetMode() const { return m_mode; }
    void SetItems(const CPtrArray& items) { m_items.Copy(items); }
    void GetItems(CPtrArray& items) const { items.Copy(m_items); }
    // Refers to the hint's own array, so it lasts as long as the hint and changes with the next
    // SetItems or copy; GetItems fills an independent copy.
    const CPtrArray& Items() const { return m_items; }

protected:
    // Protected, so that the payload is copied from a derived class's CopyFrom, together with the
    // Hint part.
    void CopyPayload(const ModeItemsPayload& other)
    {
        m_mode = other.m_mode;
        m_items.Copy(other.m_items);
    }

private:
    // Borrowed, like the items: nothing here deletes them.
    Mode* m_mode;
    CPtrArray m_items;
};

// Every constructor argument has a default because run-time creation passes none. The using line
// keeps Hint's CopyFrom overloads visible, which the class's own CopyFrom would otherwise hide. A
// class made here also needs its IMPLEMENT_DYNCREATE line in the .cpp file.
#define LUMIVAULT_MODE_ITEM_HINT(class_name, mode_class)                                                    \
    class class_name : public Hint, public ModeItemsPayload<mode_class> {                                   \
        DECLARE_DYNCREATE(class_name)                                                                        \
                                                                                                             \
    public:                                                                                                  \
        explicit class_name(mode_class* mode = nullptr, int id = HintDefault, int step = HintStepNone,       \
                            int receivers = 0, int modeMask = 0)                                             \
            : Hint(id, step, receivers, modeMask), ModeItemsPayload<mode_class>(mode)                        \
        {                                                                                                    \
        }                                                                                                    \
        using Hint::CopyFrom;                                                                                \
        virtual void CopyFrom(const class_name& other)                                                       \
        {                                                                                                    \
            if (this == &other)                                                                              \
                return;                                                                                      \
            Hint::CopyFrom(other);                                                                           \
            CopyPayload(other);                                                                              \
        }                                                                                                    \
    }

LUMIVAULT_MODE_ITEM_HINT(PhotowellModeItemHint, PhotowellMode);
LUMIVAULT_MODE_ITEM_HINT(USBThumbnailModeItemHint, USBThumbnailMode);
LUMIVAULT_MODE_ITEM_HINT(PhotowellSwatchModeItemHint, PhotowellSwatchMode);
LUMIVAULT_MODE_ITEM_HINT(MonthModeItemDayHint, MonthMode);

class PhotowellModeSelectionSetHint : public PhotowellModeItemHint {
    DECLARE_DYNCREATE(PhotowellModeSelectionSetHint)

public:
    explicit PhotowellModeSelectionSetHint(PhotowellMode* mode = nullptr, int id = HintDefault,
                                           int step = HintStepNone, int receivers = 0, int modeMask = 0,
                                           DWORD value = 0)
        : PhotowellModeItemHint(mode, id, step, receivers, modeMask), m_value(value)
    {
    }
    using PhotowellModeItemHint::CopyFrom;
    // The overload is picked by the argument's static type: passing a PhotowellModeItemHint copies
    // the mode and items and leaves m_value as it was.
    virtual void CopyFrom(const PhotowellModeSelectionSetHint& other);

    DWORD GetValue() const { return m_value; }

private:
    DWORD m_value;
};

// Written out because its base is ItemTagHint, where the macro derives from Hint; it adds just the
// mode.
class PhotowellModeItemTagHint : public ItemTagHint {
    DECLARE_DYNCREATE(PhotowellModeItemTagHint)

public:
    explicit PhotowellModeItemTagHint(PhotowellMode* mode = nullptr, int id = HintDefault,
                                      int step = HintStepNone, int receivers = 0, int modeMask = 0)
        : ItemTagHint(id, step, receivers, modeMask), m_mode(mode)
    {
    }
    using ItemTagHint::CopyFrom;
    virtual void CopyFrom(const PhotowellModeItemTagHint& other);

    PhotowellMode* GetMode() const { return m_mode; }

private:
    PhotowellMode* m_mode;
};

class SelectItemSwatchModeItemHint : public Hint {
    DECLARE_DYNCREATE(SelectItemSwatchModeItemHint)

public:
    explicit SelectItemSwatchModeItemHint(SelectItemSwatchMode* mode = nullptr, int id = HintDefault,
                                          int step = HintStepNone, int receivers = 0, int modeMask = 0)
        : Hint(id, step, receivers, modeMask), m_mode(mode)
    {
    }
    using Hint::CopyFrom;
    virtual void CopyFrom(const SelectItemSwatchModeItemHint& other);

    SelectItemSwatchMode* GetMode() const { return m_mode; }
    // The swatch items and, parallel to them, the album item of each.
    void SetItems(const CPtrArray& items, const CPtrArray& albumItems)
    {
        // Both arrays need the same length, entry i of one belonging to entry i of the other; the
        // lengths are not compared here.
        m_items.Copy(items);
        m_albumItems.Copy(albumItems);
    }
    const CPtrArray& GetItems() const { return m_items; }
    const CPtrArray& GetAlbumItems() const { return m_albumItems; }

private:
    SelectItemSwatchMode* m_mode;
    CPtrArray m_items;
    CPtrArray m_albumItems;
};

// The navigation trees' row hints carry the tree's own row, so that a receiver reads it as what
// it is: a row, never the model object behind it.
LUMIVAULT_PAYLOAD_HINT(AlbumItemTagCtrlItemHint, PointerPayload<AlbumItemTagCtrlItem>);
LUMIVAULT_PAYLOAD_HINT(TimelineDateCtrlItemHint, PointerPayload<TimelineDateCtrlItem>);
LUMIVAULT_PAYLOAD_HINT(FolderTreeCtrlItemHint, PointerPayload<FolderTreeCtrlItem>);
