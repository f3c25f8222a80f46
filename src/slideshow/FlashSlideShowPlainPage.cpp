/*
 * Builds the wizard page from a text dialog template and holds the values its controls edit. The
 * constructor settles the starting style, name and flags, and data exchange then moves the name
 * and flags between members and controls. The getters therefore give what the user entered only
 * after an exchange that saves.
 */
#include "src/slideshow/FlashSlideShowPlainPage.h"

#include "platform/uihost/dialogs/DialogText.h"
#include "resources/ResourceIds.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/frame/MainFrameSeams.h"
#include "src/items/Collection.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"
#include "src/slideshow/FlashSlideShow.h"
#include "platform/ui/Resources.h"

namespace {

// The two check boxes share one position because OnInitDialog hides one of them. The numbers 1167,
// 1169 and 1170 must match the class's id constants, through which the code reaches the controls.
constexpr const char* kPageTemplate = R"(DIALOG 0 0 428 197 "Flash Slideshow"
FONT 8 "MS Shell Dlg"
STYLE WS_CHILD WS_CAPTION DS_CONTROL
CONTROL IDC_FLASH_CREATE_PROJECT 1167 Button "&Create slideshow project" 8 11 120 10 BS_AUTOCHECKBOX WS_TABSTOP WS_GROUP
CONTROL IDC_FLASH_UPDATE_PROJECT 1169 Button "&Update slideshow project" 8 11 120 10 BS_AUTOCHECKBOX WS_TABSTOP WS_GROUP
CONTROL IDC_STATIC 65535 Static "&Name" 8 27 22 8
CONTROL IDC_FLASH_NAME 1170 Edit "" 8 37 160 14 ES_AUTOHSCROLL WS_BORDER WS_TABSTOP WS_GROUP
END
)";

// The open document's user comes first, and the application's current user serves while no
// document is open. Callers check the result for null.
CurrentUser* User()
{
    if (g_pAlbumDoc != nullptr)
        return g_pAlbumDoc->GetUser();
    return MainFrame::GetAppSeam().GetCurrentUser();
}

// The machine's default style, else its first, else an empty one: the page never works on none.
Kernel::CPtr<ShockPreset> StartingPreset()
{
    // Assign fills an object of the page's own, so the pointer handed out is never the installed
    // style itself.
    Kernel::CPtr<ShockPreset> preset(new ShockPreset);
    const LocalMachine* machine = MainFrame::GetAppSeam().GetLocalMachine();
    if (machine == nullptr)
        return preset;
    Kernel::CPtr<ShockPreset> installed = machine->FindFlashPreset(LocalMachine::DefaultFlashPresetName);
    if (installed == nullptr && machine->GetFlashPresetCount() > 0)
        installed = machine->GetFlashPreset(0);
    if (installed != nullptr)
        preset->Assign(installed.GetPtr());
    return preset;
}

} // namespace

FlashSlideShowPlainPage::FlashSlideShowPlainPage(FlashSlideShowItem* edited)
    : CPropertyPage(0U, IDS_FLASH_SLIDESHOW_SETUP_PAGE), m_edited(edited)
{
    // The base class was given template id 0, so the parsed template must be in place before the
    // page's window is created.
    SetTemplate(DialogText::Parse(kPageTemplate));
    if (const CurrentUser* user = User()) {
        m_create = user->GetFlashSlideshowCreateItemOnFinish();
        m_update = user->GetFlashSlideshowUpdateItemOnFinish();
    }
    // The cast gives null for an absent definition and for one of another type. Such an edited
    // item starts with the defaults of a new slideshow, yet m_edited still decides which check box
    // is shown.
    const auto* stored = m_edited != nullptr ? dynamic_cast<const FlashSlideShow*>(m_edited->GetFlashSlideShow()) : nullptr;
    if (stored != nullptr) {
        m_preset = new ShockPreset(stored);
        m_name = stored->Name;
        return;
    }
    m_preset = StartingPreset();
    if (const CurrentUser* user = User())
        m_name = user->GetFlashSlideShowName();
}

void FlashSlideShowPlainPage::SetSlides(const CStringArray& pictures, const CStringArray& thumbnails)
{
    m_pictures.Copy(pictures);
    m_thumbnails.Copy(thumbnails);
}

BOOL FlashSlideShowPlainPage::OnInitDialog()
{
    const BOOL result = CPropertyPage::OnInitDialog();
    // The hidden box still takes part in the data exchange, so its flag keeps the value read from
    // the user's settings.
    if (CWnd* hidden = GetDlgItem(m_edited != nullptr ? CreateProjectId : UpdateProjectId))
        hidden->ShowWindow(SW_HIDE);
    return result;
}

BOOL FlashSlideShowPlainPage::OnSetActive()
{
    const BOOL result = CPropertyPage::OnSetActive();
    if (CPropertySheet* sheet = GetParentSheet()) {
        // Repeated at each activation, since the sheet's buttons are shared by its pages. Only the
        // caption changes: the button is still Next, and a press is handled as Next.
        sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
        if (CWnd* next = sheet->GetDlgItem(ID_WIZNEXT))
            next->SetWindowText(LoadResString(IDS_WIZARD_FINISH));
    }
    return result;
}

void FlashSlideShowPlainPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, NameId, m_name);
    DDX_Check(pDX, CreateProjectId, m_create);
    DDX_Check(pDX, UpdateProjectId, m_update);
}
