#pragma once
// CmdSetChapterPoints: gives the open designer's project its chapter points and shows them;
// the designer runs it directly, outside any undo stack.
#include "outside/burn/BurnInfo.h"

class CmdSetChapterPoints : public Kernel::CRefCount {
public:
    CmdSetChapterPoints(UINT textId, int flags, const ChapterPointList& chapters);

    // FALSE while no designer is open.
    BOOL Do();
    UINT GetTextId() const { return m_textId; }
    int GetFlags() const { return m_flags; }

private:
    UINT m_textId;
    int m_flags;
    ChapterPointList m_chapters;
};
