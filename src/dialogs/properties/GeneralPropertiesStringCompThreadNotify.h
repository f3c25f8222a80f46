#pragma once
// GeneralPropertiesStringCompThreadNotify: the timer of one common-value comparison of the general
// properties page; each tick asks the page whether the comparison has finished.
#include "src/base/NotifyWnd.h"

class AlbumItemGeneralPropertiesDlg;

class GeneralPropertiesStringCompThreadNotify : public NotifyWnd {
public:
    explicit GeneralPropertiesStringCompThreadNotify(AlbumItemGeneralPropertiesDlg* page) : m_page(page) {}

    void OnNotify(UINT key) override;
    using NotifyWnd::OnNotify;

private:
    AlbumItemGeneralPropertiesDlg* m_page;
};
