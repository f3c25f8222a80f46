#pragma once
// AlbumItemTagListBox: the owner-drawn list of the tags of the selected album items on the
// general page of the item properties. Each item's data is an AlbumItemTag (not owned, may be
// null); a tag that only some of the selected items carry is drawn faded.
#include <map>

#include "platform/core/Collections.h"
#include "platform/uihost/controls/ListBox.h"

class AlbumItemTag;

class AlbumItemTagListBox : public CListBox {
public:
    // For each tag, how many of the selected album items carry it; the page fills it before the
    // list is drawn.
    std::map<AlbumItemTag*, int> tagUseCounts;

    // Appends the tag of every selected list item that has one, in the list's order.
    void GetSelectedTags(CPtrArray& tags) const;

    // Drawn faded: a counted tag that not every selected item carries.
    BOOL IsTagFaded(AlbumItemTag* tag) const;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // How far from the background towards the text colour a faded tag's text lies.
    static constexpr float kFadedMix = 0.45f;

protected:
    // The number of album items selected in the active photowell; 0 while there is no photowell
    // mode to ask.
    virtual int GetSelectedItemCount() const;

    void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
