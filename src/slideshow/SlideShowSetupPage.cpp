/*
 * Moves the choices for a slideshow between a stored slideshow, the user's settings and the
 * controls of a wizard page. The values are gathered before the page is built, and the page then
 * works on its own copy, which DoDataExchange carries to and from the controls. Between exchanges
 * the handlers change single fields of that copy as the user clicks or leaves an edit, and
 * UpdateControlStates greys the controls that the current choices leave without effect. A
 * transition's type is also its position in the combo box and in TransitionNames.
 */
#include "src/slideshow/SlideShowSetupPage.h"

#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/dialogs/HDImportDlg.h"
#include "src/items/Collection.h"
#include "src/settings/CurrentUser.h"
#include "src/slideshow/SlideShow.h"

#include <algorithm>

namespace {

// Shared by all pages; while it is null, OnBrowseAudio opens the audio file dialog.
SlideShowSetupPage::AudioChooser g_audioChooser = nullptr;

// Has the signature of an AudioChooser, so OnBrowseAudio can treat both alike; files is filled
// only after OK.
BOOL ChooseAudioFiles(CWnd*, CStringArray& files)
{
    HDAudioDlg dialog;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    dialog.GetSelectedPaths(files);
    return TRUE;
}

} // namespace

// The position is the type that gets stored: 0 is None, 1 Cross Fade, 11 Spin. A name put in
// between would change what the later numbers mean in slideshows and settings already saved.
const char16_t* const SlideShowSetupPage::TransitionNames[TransitionCount] = {
    u"None", u"Cross Fade", u"Linear Wipe", u"Clock Wipe", u"Push", u"Slide",
    u"Colour Fade", u"Cross Zoom", u"Iris Wipe", u"Squeeze", u"Spiral", u"Spin"};

// Leaves createProject, updateProject and viewSlideShow alone. The wizard calls this after
// ReadDefaults, so for an edited slideshow those three still come from the user's settings.
void SlideShowSetupValues::ReadSlideShow(const SlideShow& show)
{
    name = show.GetTitle();
    stretchToFit = show.GetStretchToFit();
    slideDuration = show.GetSlideDuration();
    transitionType = show.GetTransitionType();
    transitionDuration = show.GetTransitionDuration();
    playSlideAudio = show.GetPlaySlideAudio();
    backgroundAudio = show.GetBackgroundAudio();
    backgroundAudioFile = show.GetBackgroundAudioFile();
    pauseOnStart = show.GetPauseOnStart();
    repeat = show.GetRepeat();
}

void SlideShowSetupValues::ReadFinishChoices(const CurrentUser& user)
{
    createProject = user.GetSlideshowCreateItemOnFinish();
    updateProject = user.GetSlideshowUpdateItemOnFinish();
    viewSlideShow = user.GetSlideshowViewOnFinish();
}

void SlideShowSetupValues::ReadDefaults(const CurrentUser& user)
{
    name = user.GetSlideShowName();
    stretchToFit = user.GetSlideShowStretchToFit();
    slideDuration = user.GetSlideShowSlideDuration();
    transitionType = user.GetSlideShowTransitionType();
    transitionDuration = user.GetSlideShowTransitionDuration();
    playSlideAudio = user.GetSlideShowPlaySlideAudio();
    backgroundAudio = user.GetSlideShowPlayBackgroundMusic();
    backgroundAudioFile = user.GetSlideShowBackgroundAudio();
    pauseOnStart = user.GetSlideShowPauseOnStart();
    repeat = user.GetSlideShowRepeat();
    ReadFinishChoices(user);
}

// Does not write updateProject; the wizard stores that one itself when it finishes an edit.
void SlideShowSetupValues::StoreDefaults(CurrentUser& user) const
{
    user.SetSlideShowName(name);
    user.SetSlideShowStretchToFit(stretchToFit);
    user.SetSlideShowSlideDuration(slideDuration);
    user.SetSlideShowTransitionType(transitionType);
    user.SetSlideShowTransitionDuration(transitionDuration);
    user.SetSlideShowPlaySlideAudio(playSlideAudio);
    user.SetSlideShowPlayBackgroundMusic(backgroundAudio);
    user.SetSlideShowBackgroundAudio(backgroundAudioFile);
    user.SetSlideShowPauseOnStart(pauseOnStart);
    user.SetSlideShowRepeat(repeat);
    user.SetSlideshowCreateItemOnFinish(createProject);
    user.SetSlideshowViewOnFinish(viewSlideShow);
}

void SlideShowSetupPage::SetAudioChooser(AudioChooser chooser) { g_audioChooser = chooser; }

BEGIN_MESSAGE_MAP(SlideShowSetupPage, SlideShowWizardPage)
ON_BN_CLICKED(IDC_SLIDESHOW_BROWSE_AUDIO, OnBrowseAudio)
ON_CBN_SELCHANGE(IDC_SLIDESHOW_TRANSITION, OnTransitionChanged)
ON_BN_CLICKED(IDC_SLIDESHOW_BACKGROUND_AUDIO, OnBackgroundAudioClicked)
ON_EN_KILLFOCUS(IDC_SLIDESHOW_SLIDE_DURATION, OnSlideDurationKillFocus)
ON_EN_KILLFOCUS(IDC_SLIDESHOW_TRANSITION_DURATION, OnTransitionDurationKillFocus)
END_MESSAGE_MAP()

SlideShowSetupPage::SlideShowSetupPage(SlideShowItem* editedItem, const SlideShowSetupValues& values)
    : SlideShowWizardPage(IDD_SLIDESHOW_SETUP, IDS_SLIDESHOW_SETUP_PAGE), m_editedItem(editedItem), m_values(values)
{
}

// The DDX_Control lines come first because the combo box is used as an object further down. Each
// range check directly follows the exchange of its own edit, so that a refused number leads the
// user back to that edit.
void SlideShowSetupPage::DoDataExchange(CDataExchange* pDX)
{
    SlideShowWizardPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SLIDESHOW_TRANSITION, m_transitionCombo);
    DDX_Control(pDX, IDC_SLIDESHOW_SLIDE_SPIN, m_slideSpin);
    DDX_Control(pDX, IDC_SLIDESHOW_TRANSITION_SPIN, m_transitionSpin);
    DDX_Text(pDX, IDC_SLIDESHOW_NAME, m_values.name);
    DDX_Check(pDX, IDC_SLIDESHOW_STRETCH, m_values.stretchToFit);
    DDX_Text(pDX, IDC_SLIDESHOW_SLIDE_DURATION, m_values.slideDuration);
    DDV_MinMaxInt(pDX, m_values.slideDuration, MinimumDuration, MaximumDuration);
    if (pDX->m_bSaveAndValidate) {
        // GetCurSel gives -1 when nothing is selected; that is kept as type 0, None.
        const int chosen = m_transitionCombo.GetCurSel();
        m_values.transitionType = chosen >= 0 ? chosen : 0;
    } else {
        // A type outside 0 to 11 shows as None; a stored 12, for instance, has no entry in the
        // list to select.
        const int type = m_values.transitionType;
        m_transitionCombo.SetCurSel(type >= 0 && type < TransitionCount ? type : 0);
    }
    DDX_Text(pDX, IDC_SLIDESHOW_TRANSITION_DURATION, m_values.transitionDuration);
    DDV_MinMaxInt(pDX, m_values.transitionDuration, MinimumDuration, MaximumDuration);
    DDX_Check(pDX, IDC_SLIDESHOW_SLIDE_AUDIO, m_values.playSlideAudio);
    DDX_Check(pDX, IDC_SLIDESHOW_BACKGROUND_AUDIO, m_values.backgroundAudio);
    DDX_Text(pDX, IDC_SLIDESHOW_AUDIO_FILE, m_values.backgroundAudioFile);
    DDX_Check(pDX, IDC_SLIDESHOW_PAUSE_ON_START, m_values.pauseOnStart);
    DDX_Check(pDX, IDC_SLIDESHOW_REPEAT, m_values.repeat);
    DDX_Check(pDX, IDC_SLIDESHOW_CREATE_PROJECT, m_values.createProject);
    DDX_Check(pDX, IDC_SLIDESHOW_UPDATE_PROJECT, m_values.updateProject);
    DDX_Check(pDX, IDC_SLIDESHOW_VIEW_ON_FINISH, m_values.viewSlideShow);
}

// The combo box is reached through GetDlgItem here because m_transitionCombo is attached only by
// the exchange in the base call. The list must stay unsorted, or its positions would no longer be
// the types.
BOOL SlideShowSetupPage::OnInitDialog()
{
    // The list is filled before the base exchange selects the type in it.
    if (CWnd* combo = GetDlgItem(IDC_SLIDESHOW_TRANSITION))
        for (const char16_t* name : TransitionNames)
            combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    SlideShowWizardPage::OnInitDialog();
    // The same limits as the range checks in DoDataExchange, so the arrows cannot reach a number
    // that the page then refuses.
    m_slideSpin.SetRange32(MinimumDuration, MaximumDuration);
    m_transitionSpin.SetRange32(MinimumDuration, MaximumDuration);
    // One of the two check boxes shows: update for an edited item, create for a new slideshow. The
    // hidden one still takes part in the exchange and so keeps its value.
    const BOOL editing = m_editedItem != nullptr ? TRUE : FALSE;
    if (CWnd* create = GetDlgItem(IDC_SLIDESHOW_CREATE_PROJECT))
        create->ShowWindow(editing ? SW_HIDE : SW_SHOW);
    if (CWnd* update = GetDlgItem(IDC_SLIDESHOW_UPDATE_PROJECT))
        update->ShowWindow(editing ? SW_SHOW : SW_HIDE);
    UpdateControlStates();
    return TRUE;
}

// Asks the controls rather than m_values, because it runs from their notifications, when no full
// exchange has brought the new state over. It stores both answers in m_values on the way.
void SlideShowSetupPage::UpdateControlStates()
{
    // The combo box has no window until an exchange attaches it. With nothing selected, -1 becomes
    // 0 and the duration controls are greyed as for None.
    if (m_transitionCombo.m_hWnd != nullptr)
        m_values.transitionType = std::max(0, m_transitionCombo.GetCurSel());
    m_values.backgroundAudio = IsDlgButtonChecked(IDC_SLIDESHOW_BACKGROUND_AUDIO) == BST_CHECKED ? TRUE : FALSE;
    const BOOL transition = m_values.transitionType != 0 ? TRUE : FALSE;
    for (int id : {IDC_SLIDESHOW_TRANSITION_LABEL, IDC_SLIDESHOW_TRANSITION_DURATION, IDC_SLIDESHOW_TRANSITION_SPIN,
                   IDC_SLIDESHOW_TRANSITION_SECONDS})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(transition);
    for (int id : {IDC_SLIDESHOW_AUDIO_FILE, IDC_SLIDESHOW_BROWSE_AUDIO})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(m_values.backgroundAudio);
}

void SlideShowSetupPage::OnTransitionChanged() { UpdateControlStates(); }

void SlideShowSetupPage::OnBackgroundAudioClicked() { UpdateControlStates(); }

// With 5 held, typing 8 makes the value 8, while 0 or -3 puts 5 back in the edit. Text that is no
// number changes nothing here. A number above MaximumDuration is taken for now and refused by the
// range check of the next saving exchange.
void SlideShowSetupPage::KeepPositiveDuration(int editId, int& value)
{
    BOOL read = FALSE;
    // Read as signed, so that -3 arrives as a negative number and not as a failed read.
    const int typed = static_cast<int>(GetDlgItemInt(editId, &read, TRUE));
    if (read && typed > 0)
        value = typed;
    else if (read)
        SetDlgItemInt(editId, static_cast<UINT>(value), TRUE);
}

void SlideShowSetupPage::OnSlideDurationKillFocus()
{
    KeepPositiveDuration(IDC_SLIDESHOW_SLIDE_DURATION, m_values.slideDuration);
}

void SlideShowSetupPage::OnTransitionDurationKillFocus()
{
    KeepPositiveDuration(IDC_SLIDESHOW_TRANSITION_DURATION, m_values.transitionDuration);
}

void SlideShowSetupPage::OnBrowseAudio()
{
    CStringArray files;
    const BOOL chosen = g_audioChooser != nullptr ? g_audioChooser(this, files) : ChooseAudioFiles(this, files);
    if (!chosen || files.GetSize() == 0)
        return;
    // Checking the box from code sends no click notification, so UpdateControlStates has to be
    // called below to enable the file's controls. Of several chosen files the first is used.
    CheckDlgButton(IDC_SLIDESHOW_BACKGROUND_AUDIO, BST_CHECKED);
    SetDlgItemText(IDC_SLIDESHOW_AUDIO_FILE, files[0]);
    m_values.backgroundAudioFile = files[0];
    UpdateControlStates();
}
