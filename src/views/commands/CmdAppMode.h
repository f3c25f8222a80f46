#pragma once
// The view commands that act on the application and the main frame: the application's view
// mode, the page set of the context tools bar and the item properties bar. Each broadcasts its
// hint also when nothing had to change.
#include "src/document/Cmd.h"

class CmdAppMode : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdAppMode)
public:
    // Keeps the application's current mode for Undo.
    CmdAppMode(UINT undoTextId, BOOL modifiesDocument, int newModeId);

    void Do() override;
    void Undo() override;
    void Redo() override;

    int GetNewModeId() const { return m_newModeId; }
    int GetPreviousModeId() const { return m_previousModeId; }

private:
    void Switch(int modeId, int step);

    int m_newModeId;
    int m_previousModeId;
};

class CmdContextMode : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdContextMode)
public:
    // Keeps the key the context tools bar shows, 0 while there is no bar.
    CmdContextMode(UINT undoTextId, BOOL modifiesDocument, int newContextKey);

    void Do() override;
    void Undo() override;
    void Redo() override;

    int GetNewContextKey() const { return m_newContextKey; }
    int GetPreviousContextKey() const { return m_previousContextKey; }

private:
    void Switch(int key, int step);

    int m_newContextKey;
    int m_previousContextKey = 0;
};

class CmdShowAlbumItemPropertiesBar : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdShowAlbumItemPropertiesBar)
public:
    CmdShowAlbumItemPropertiesBar(UINT undoTextId, BOOL modifiesDocument, BOOL show);

    // Shows or hides the bar; Undo and Redo leave it as it is.
    void Do() override;

    BOOL GetShow() const { return m_show; }

private:
    BOOL m_show;
};
