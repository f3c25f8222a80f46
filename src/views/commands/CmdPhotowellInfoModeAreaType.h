#pragma once
// CmdPhotowellInfoModeAreaType: which information area the Album view shows above its photowell
// (0 none, 1 the tag search, 2 the import). It belongs to the view history, so Back and Forward
// restore the area that was shown.
#include "src/views/commands/CmdAlbumMode.h"

class CmdPhotowellInfoModeAreaType : public CmdPhotowellInfoMode {
    DECLARE_DYNAMIC(CmdPhotowellInfoModeAreaType)
public:
    // A null mode acts on the information mode the main album view shows when the command runs.
    CmdPhotowellInfoModeAreaType(PhotowellInfoMode* mode, UINT undoTextId, BOOL modifiesDocument, int areaType);
    void Do() override;
    void Undo() override;
    void Redo() override;

    int GetAreaType() const { return m_areaType; }
    int GetPreviousAreaType() const { return m_previousAreaType; }

private:
    void Apply(int type, int step);

    int m_areaType;
    int m_previousAreaType;
};
