#pragma once
// FileCT: the application-wide command target, for the commands that do not depend on the view
// mode. The main frame makes one when it is created and deletes it when it goes.
#include "src/commandtargets/BaseCT.h"

class FileCT : public BaseCT {
    DECLARE_DYNAMIC(FileCT)
public:
    // The web-site links' commands, which take the place of the Help menu's placeholder
    // (ID_HELP_WEB_SITES) the first time the menu opens.
    static constexpr UINT FirstWebSiteId = 1575;
    static constexpr int MaxWebSites = 10;
    // The page of the help file that the Help command opens.
    static constexpr const char16_t* HelpTopic = u"::/Lumivault/Visual_Reference.htm>NewWindow";

    // The target works for the album view; it joins "Menu Toolbar Command Group".
    explicit FileCT(CWnd* albumView);

    // One step of the view history, even to the view already shown: the application's view mode
    // with the task pages that mode allows.
    void SwitchViewMode(int modeId);
    // One step of the view history that opens the task pages of the key (0 closes them).
    void SetContextMode(int key);

protected:
    void OnViewMode(UINT nID);
    void OnUpdateViewMode(CCmdUI* pCmdUI);
    void OnContext(UINT nID);
    void OnUpdateContext(CCmdUI* pCmdUI);
    void OnPhotoInformation();
    void OnUpdatePhotoInformation(CCmdUI* pCmdUI);
    void OnUndo();
    void OnRedo();
    void OnUpdateUndoRedo(CCmdUI* pCmdUI);
    void OnBack();
    void OnForward();
    void OnUpdateBackForward(CCmdUI* pCmdUI);
    void OnAddFromDisk();
    void OnAddFromOtherSources();
    void OnImportAlbum();
    void OnWatchFolders();
    // The Add Photos and Display buttons drop their menus down.
    void OnToolBarMenu(UINT nID);
    // The tool bar and the status bar: each item shows or hides its bar, checked while it shows.
    void OnViewBar(UINT nID);
    void OnUpdateViewBar(CCmdUI* pCmdUI);
    void OnHelp();
    void OnUpdateWebSites(CCmdUI* pCmdUI);
    void OnWebSite(UINT nID);
    void OnCheckForUpdates();
    DECLARE_MESSAGE_MAP()
};
