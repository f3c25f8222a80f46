#pragma once
// PhotowellDateTimeCtrl: the in-place date and time editor the select tool lays over a cell's
// caption. When it ends itself (Enter, Escape, the focus going elsewhere) the mode ends every
// tool's edits, so the tool applies the shown value.
#include "src/controls/AutoDeleteDateTimeCtrl.h"

class AlbumViewMode;

class PhotowellDateTimeCtrl : public AutoDeleteDateTimeCtrl {
public:
    explicit PhotowellDateTimeCtrl(AlbumViewMode* mode) : m_mode(mode) {}

    void OnEndEdit() override;

private:
    AlbumViewMode* m_mode;
};
