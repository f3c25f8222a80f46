#pragma once
// AlbumItemDropSource: the drop source of an item drag out of a photowell. The desktop's drag
// shows the cursor of the effect the window under the pointer answers, so the standard cursors
// serve every window.
#include "platform/ole/DataSource.h"

class PhotowellMode;

class AlbumItemDropSource : public COleDropSource {
public:
    explicit AlbumItemDropSource(PhotowellMode* mode) : m_mode(mode) {}

    SCODE GiveFeedback(DROPEFFECT dropEffect) override;
    PhotowellMode* GetMode() const { return m_mode; }

private:
    PhotowellMode* m_mode;
};
