#pragma once
// PhotowellInfoArea: one information area of the information mode, a plain child window of the
// view that hosts one embedded dialog: the tag-search area (type 1) and the import area (type 2).
// The mode shows at most one of them at a time, above its photowell.
#include "platform/ui/Wnd.h"

class PhotowellInfoAreaDlg;
class PhotowellInfoMode;
class PhotowellMode;

class PhotowellInfoArea : public CWnd {
public:
    PhotowellInfoArea() = default;
    ~PhotowellInfoArea() override;

    // 0 until the window, and with it the dialog, is made.
    virtual int GetDialogHeight() const { return m_dialogHeight; }
    virtual void OnDraw(CDC* dc) { (void)dc; }
    virtual void Hide();
    // Brings a hidden dialog up to date and shows it without activating it.
    virtual void Show();
    virtual void Refresh();
    virtual PhotowellInfoAreaDlg* CreateDialogObject() = 0;

    int GetAreaType() const { return m_areaType; }
    PhotowellInfoAreaDlg* GetDialog() const { return m_dialog; }
    // The main album view's information mode, and its photowell; null while it shows another mode.
    static PhotowellInfoMode* GetInfoMode();
    static PhotowellMode* GetSwatchMode();

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();

    int m_dialogHeight = 0;
    PhotowellInfoAreaDlg* m_dialog = nullptr;
    int m_areaType = 0;

    DECLARE_MESSAGE_MAP()
};

class TagSearchInfoArea : public PhotowellInfoArea {
public:
    TagSearchInfoArea() { m_areaType = 1; }
    PhotowellInfoAreaDlg* CreateDialogObject() override;
};

class ImportInfoArea : public PhotowellInfoArea {
public:
    ImportInfoArea() { m_areaType = 2; }
    PhotowellInfoAreaDlg* CreateDialogObject() override;
};
