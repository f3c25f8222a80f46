#pragma once
// The commands that select a row of a navigation tree or scroll one into view. Each does its
// change and announces it to the panes by a hint carrying the row; none is undone. A command
// keeps the tree and the row without owning them: its builder runs it while both exist.
#include "src/document/Cmd.h"
#include "src/views/ViewHints.h"

class AlbumItemTagCtrlItem;
class FolderTreeCtrlItem;
class TimelineDateCtrlItem;

// What a tree offers these commands; a tree derives from it for its own row class.
template <class Row>
class TreeCtrlRowTarget {
public:
    // The row becomes the selected row (none for null) and the tree repaints.
    virtual void SetSelection(Row* row) = 0;
    // Scrolls vertically by the least amount that shows the row whole; nothing for null or a
    // row already wholly shown.
    virtual void EnsureItemVisible(Row* row) = 0;

protected:
    ~TreeCtrlRowTarget() = default;
};

enum class TreeCtrlRowChange { Selection, EnsureVisible };

template <class Row, class RowHint, TreeCtrlRowChange change, int hintId>
class CmdTreeCtrlRow : public CmdAlbumDocument {
public:
    CmdTreeCtrlRow(UINT undoTextId, BOOL modifiesDocument, TreeCtrlRowTarget<Row>* control, Row* row)
        : CmdAlbumDocument(undoTextId, modifiesDocument), m_control(control), m_row(row)
    {
    }
    void Do() override
    {
        CmdAlbumDocument::Do();
        if (m_control == nullptr)
            return;
        if constexpr (change == TreeCtrlRowChange::Selection)
            m_control->SetSelection(m_row);
        else
            m_control->EnsureItemVisible(m_row);
        RowHint hint(hintId, HintStepDo, HintReceiverTags, HintModesAny);
        hint.Set(m_row);
        BroadcastToAlbum(hint);
    }
    Row* GetRow() const { return m_row; }

private:
    TreeCtrlRowTarget<Row>* m_control;
    Row* m_row;
};

#define LUMIVAULT_TREE_CTRL_COMMAND(class_name, row_class, hint_class, change, hint_id)                    \
    class class_name : public CmdTreeCtrlRow<row_class, hint_class, TreeCtrlRowChange::change, hint_id> {  \
        DECLARE_DYNAMIC(class_name)                                                                         \
                                                                                                            \
    public:                                                                                                 \
        using CmdTreeCtrlRow::CmdTreeCtrlRow;                                                               \
    }

LUMIVAULT_TREE_CTRL_COMMAND(CmdAlbumItemTagCtrlSelection, AlbumItemTagCtrlItem, AlbumItemTagCtrlItemHint, Selection,
                            HintTagCtrlSelection);
LUMIVAULT_TREE_CTRL_COMMAND(CmdAlbumItemTagCtrlEnsureVisible, AlbumItemTagCtrlItem, AlbumItemTagCtrlItemHint,
                            EnsureVisible, HintTagCtrlEnsureVisible);
LUMIVAULT_TREE_CTRL_COMMAND(CmdTimelineDateCtrlSelection, TimelineDateCtrlItem, TimelineDateCtrlItemHint, Selection,
                            HintTimelineDateCtrlSelection);
LUMIVAULT_TREE_CTRL_COMMAND(CmdTimelineDateCtrlEnsureVisible, TimelineDateCtrlItem, TimelineDateCtrlItemHint,
                            EnsureVisible, HintTimelineDateCtrlEnsureVisible);
LUMIVAULT_TREE_CTRL_COMMAND(CmdFolderTreeCtrlSelection, FolderTreeCtrlItem, FolderTreeCtrlItemHint, Selection,
                            HintFolderTreeCtrlSelection);
LUMIVAULT_TREE_CTRL_COMMAND(CmdFolderTreeCtrlEnsureVisible, FolderTreeCtrlItem, FolderTreeCtrlItemHint, EnsureVisible,
                            HintFolderTreeCtrlEnsureVisible);
