/*
 * Builds the label and the editor window that fit one parameter's type, fills them from the
 * parameter, and later writes the edited value back. Create first clears what an earlier Create
 * left, and records the type only when everything succeeded; ReadValue relies on that type to know
 * which control m_editor really is. The windows are made with an empty rectangle, so they stay
 * invisible until the page places them through GetLabel and GetEditor.
 */
#include "src/slideshow/ShockPresetCustomParamCtrl.h"

#include "outside/common/GuiFont.h"
#include "outside/common/ResString.h"
#include "resources/ResourceIds.h"
#include "src/frame/MainFrame.h"
#include "src/frame/MainFrameSeams.h"
#include "src/settings/LocalMachine.h"

#include <cmath>

namespace {

const CRect NoPlace(0, 0, 0, 0);

void UseGuiFont(CWnd& window)
{
    if (CFont* font = OCGuiFont::Instance())
        window.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), TRUE);
}

// Display, range, value and the reading in ReadValue share this one unit, so the parameter's whole
// numbers go in and come out in the same measure.
const OCUnit::UnitId PlainNumber(OCUnit::PlainNumber, 1.0);

} // namespace

ShockPresetCustomParamCtrl::~ShockPresetCustomParamCtrl() { Destroy(); }

void ShockPresetCustomParamCtrl::Destroy()
{
    // The windows go before the objects that wrap them. Either pointer may be null here, after a
    // failed Create or a second Destroy.
    for (CWnd* window : {static_cast<CWnd*>(m_label.get()), m_editor.get()})
        if (window != nullptr && window->GetSafeHwnd() != nullptr)
            window->DestroyWindow();
    m_label.reset();
    m_editor.reset();
    m_type = ShockParamNone;
    m_labelText.Empty();
    // Otherwise a choice made in the old music list would count as one for the next parameter.
    m_musicChosen = false;
}

BOOL ShockPresetCustomParamCtrl::Create(CWnd* page, const ShockPresetCustomParam& param)
{
    Destroy();
    if (page == nullptr)
        return FALSE;
    m_label = std::make_unique<CStatic>();
    if (!m_label->Create(u"", WS_CHILD | WS_VISIBLE, NoPlace, page, 0))
        return FALSE;
    UseGuiFont(*m_label);
    m_label->SetWindowText(param.GetLabel());
    BOOL made = FALSE;
    switch (param.GetTypeCode()) {
    case ShockParamInt: made = CreateIntEditor(page, param); break;
    case ShockParamMusic: made = CreateMusicEditor(page, param); break;
    case ShockParamBool: made = CreateBoolEditor(page, param); break;
    // Success without an editor: m_editor stays null, and ReadValue leaves such a parameter alone.
    case ShockParamColour: made = TRUE; break;
    default: break;
    }
    if (!made)
        return FALSE;
    // Set last, so that after a failure the type is still ShockParamNone, as Destroy left it.
    m_type = param.GetTypeCode();
    m_labelText = param.GetLabel();
    return TRUE;
}

BOOL ShockPresetCustomParamCtrl::CreateIntEditor(CWnd* page, const ShockPresetCustomParam& param)
{
    long value = 0, minimum = 0, maximum = 0;
    if (!param.GetIntValue(value) || !param.GetIntRange(minimum, maximum))
        return FALSE;
    // Held locally until the window is complete; on a failed CreateEx the object is freed and
    // m_editor stays null. The other two editors are made the same way.
    auto edit = std::make_unique<OUIUnitSpinningEdit>();
    if (!edit->CreateEx(WS_EX_CLIENTEDGE, u"Edit", nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, NoPlace,
                        page, IntEditId))
        return FALSE;
    UseGuiFont(*edit);
    edit->SetDisplayUnit(PlainNumber);
    edit->SetRange(OCUnit(static_cast<double>(minimum), PlainNumber), OCUnit(static_cast<double>(maximum), PlainNumber));
    edit->SetValue(OCUnit(static_cast<double>(value), PlainNumber));
    m_editor = std::move(edit);
    return TRUE;
}

BOOL ShockPresetCustomParamCtrl::CreateMusicEditor(CWnd* page, const ShockPresetCustomParam& param)
{
    CString value;
    if (!param.GetMusic(value))
        return FALSE;
    auto list = std::make_unique<OUIComboBox>();
    if (!list->CreateEx(WS_EX_CLIENTEDGE, u"ComboBox", nullptr,
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_OEMCONVERT | CBS_HASSTRINGS, NoPlace,
                        page, MusicListId))
        return FALSE;
    UseGuiFont(*list);
    list->AddString(LoadResString(IDS_NONE));
    // Entry 0 is "None", so music i sits at entry i + 1: a value equal to music[1] selects entry
    // 2. This needs the list unsorted. The first match wins, and a name that is not found leaves
    // "None" selected.
    int selected = 0;
    if (const LocalMachine* machine = MainFrame::GetAppSeam().GetLocalMachine()) {
        const CStringArray& music = machine->GetFlashMusic();
        for (INT_PTR i = 0; i < music.GetSize(); ++i) {
            list->AddString(music[i]);
            if (selected == 0 && music[i] == value)
                selected = static_cast<int>(i) + 1;
        }
    }
    list->SetCurSel(selected);
    m_editor = std::move(list);
    return TRUE;
}

BOOL ShockPresetCustomParamCtrl::CreateBoolEditor(CWnd* page, const ShockPresetCustomParam& param)
{
    bool value = false;
    if (!param.GetBool(value))
        return FALSE;
    auto box = std::make_unique<CButton>();
    if (!box->CreateEx(0, u"Button", nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, NoPlace, page,
                       BoolBoxId))
        return FALSE;
    UseGuiFont(*box);
    box->SetWindowText(param.GetLabel());
    box->SetCheck(value ? BST_CHECKED : BST_UNCHECKED);
    m_editor = std::move(box);
    return TRUE;
}

void ShockPresetCustomParamCtrl::ReadValue(ShockPresetCustomParam& param)
{
    if (m_editor == nullptr || m_editor->GetSafeHwnd() == nullptr)
        return;
    switch (m_type) {
    case ShockParamInt: {
        auto* edit = static_cast<OUIUnitSpinningEdit*>(m_editor.get());
        // 7.9 is stored as 7 and -2.5 as -2.
        const long stored = static_cast<long>(std::trunc(edit->GetValue().GetValue(PlainNumber)));
        param.SetIntValue(stored);
        // The box shows the whole number the slideshow gets, not the fraction typed.
        edit->SetValue(OCUnit(static_cast<double>(stored), PlainNumber));
        break;
    }
    case ShockParamBool:
        param.SetBool(static_cast<const CButton*>(m_editor.get())->GetCheck() == BST_CHECKED);
        break;
    case ShockParamMusic: {
        const auto* list = static_cast<const OUIComboBox*>(m_editor.get());
        if (!m_musicChosen)
            break;
        // "None", entry 0, is stored as an empty name, not as the text shown in the list.
        param.SetMusic(list->GetCurSel() != 0 ? list->GetTheText() : CString());
        break;
    }
    default: break;
    }
}
