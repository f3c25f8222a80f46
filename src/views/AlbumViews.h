#pragma once
// The album's views as the rest of the program finds them: the main album view, whether a mode
// is still on show, the photowell that shows the main view's photos, and the tool-tip relay.
#include "platform/ui/Messages.h"
#include "src/views/AlbumViewMode.h"

#include <cstdint>

class CToolTipCtrl;
class CWnd;
class LumivaultView;
class PhotowellMode;

// The album's first view, the main album view (swatch views never come first); null without an
// album or view.
LumivaultView* GetAlbumView();

// A mode kept beyond the moment, known by its serial rather than its address: a mode that was
// deleted, or a new one made at the same address, is never taken for it.
class AlbumViewModeHandle {
public:
    AlbumViewModeHandle() = default;
    explicit AlbumViewModeHandle(const AlbumViewMode* mode) : m_serial(mode != nullptr ? mode->GetSerial() : 0) {}
    BOOL IsNull() const { return m_serial == 0 ? TRUE : FALSE; }
    std::uint64_t GetSerial() const { return m_serial; }

private:
    std::uint64_t m_serial = 0;
};

// The mode while a view of the album shows it, else null.
AlbumViewMode* FindShownMode(const AlbumViewModeHandle& handle);
inline BOOL IsModeShown(const AlbumViewModeHandle& handle)
{
    return FindShownMode(handle) != nullptr ? TRUE : FALSE;
}

// The photowell that shows the items of the main view's mode, or null (the Album view itself
// included).
PhotowellMode* GetActivePhotowellMode();

// Mouse messages reach the tool-tip with their point in the client coordinates of the window
// under it.
void RelayToolTipEvent(const MSG* message, CWnd* owner, CToolTipCtrl* toolTip);
