#pragma once
// ShockPresetCustomParamCtrl: the editor of one custom parameter of a Flash gallery style on the
// setup page: its label and, by the parameter's type, a spinning number edit (int), a list of
// "None" and the installed music (music) or a check box carrying the label (bool). A colour gets
// no editor. The windows are the editor's own and go with it.
#include "outside/ui/ComboBox.h"
#include "outside/ui/UnitCtrl.h"
#include "platform/uihost/controls/Controls.h"
#include "src/base/RefCount.h"
#include "src/settings/ShockPreset.h"

#include <memory>

class ShockPresetCustomParamCtrl : public RefCount {
public:
    static constexpr UINT IntEditId = 5734;
    static constexpr UINT MusicListId = 5732;
    static constexpr UINT BoolBoxId = 5735;

    ShockPresetCustomParamCtrl() = default;
    ~ShockPresetCustomParamCtrl() override;
    ShockPresetCustomParamCtrl(const ShockPresetCustomParamCtrl&) = delete;
    ShockPresetCustomParamCtrl& operator=(const ShockPresetCustomParamCtrl&) = delete;

    // The label and the editor on page for the parameter, showing its value; FALSE, with only the
    // label made, when the value or the range cannot be read or the type has no code.
    BOOL Create(CWnd* page, const ShockPresetCustomParam& param);
    void Destroy();

    // The editor's value written into param, a parameter of this editor's type: an int truncated
    // toward zero (and shown so), a music name ("None" is none) only once the user chose in the list.
    void ReadValue(ShockPresetCustomParam& param);

    // The user chose an entry of this editor's music list: from now on its selection is the value.
    void NoteMusicChosen() { m_musicChosen = true; }

    ShockParamType GetTypeCode() const { return m_type; }
    const CString& GetLabelText() const { return m_labelText; }
    CStatic* GetLabel() const { return m_label.get(); }
    // Null for a colour, or before Create.
    CWnd* GetEditor() const { return m_editor.get(); }

private:
    BOOL CreateIntEditor(CWnd* page, const ShockPresetCustomParam& param);
    BOOL CreateMusicEditor(CWnd* page, const ShockPresetCustomParam& param);
    BOOL CreateBoolEditor(CWnd* page, const ShockPresetCustomParam& param);

    std::unique_ptr<CStatic> m_label;
    std::unique_ptr<CWnd> m_editor;
    ShockParamType m_type = ShockParamNone;
    CString m_labelText;
    // A stored name not among the installed music shows "None" and stays until the user chooses.
    bool m_musicChosen = false;
};
