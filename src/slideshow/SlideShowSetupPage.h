#pragma once
// SlideShowSetupPage: the slideshow wizard's second page. It holds the slideshow's name, the slide
// and transition times, the transition, the slide and background sound, the player's options and
// what Finish does (create or update the slideshow item, play it). The values start from the edited
// slideshow, else from the user's last choices.
#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/uihost/controls/ListBox.h"
#include "platform/uihost/controls/SpinButtonCtrl.h"
#include "src/slideshow/SlideShowWizardPage.h"

class CurrentUser;
class SlideShow;
class SlideShowItem;

// What the page's controls hold, as the wizard reads it.
struct SlideShowSetupValues {
    CString name;
    BOOL stretchToFit = FALSE;
    int slideDuration = 5;
    int transitionType = 1;
    int transitionDuration = 1;
    BOOL playSlideAudio = TRUE;
    BOOL backgroundAudio = FALSE;
    CString backgroundAudioFile;
    BOOL pauseOnStart = FALSE;
    BOOL repeat = FALSE;
    BOOL createProject = TRUE;
    BOOL updateProject = TRUE;
    BOOL viewSlideShow = TRUE;

    // The slideshow fields from a stored slideshow; the finish choices stay.
    void ReadSlideShow(const SlideShow& show);
    // Everything from the user's settings, as a new slideshow starts.
    void ReadDefaults(const CurrentUser& user);
    // The finish choices alone.
    void ReadFinishChoices(const CurrentUser& user);
    // Every field back as the next wizard's defaults.
    void StoreDefaults(CurrentUser& user) const;
};

class SlideShowSetupPage : public SlideShowWizardPage {
public:
    static constexpr int MinimumDuration = 1;
    static constexpr int MaximumDuration = 32767;
    static constexpr int TransitionCount = 12;
    // The names of the transitions in the order of their types, "None" first.
    static const char16_t* const TransitionNames[TransitionCount];

    // The item being edited, or null for a new slideshow; the values are the page's to change.
    SlideShowSetupPage(SlideShowItem* editedItem, const SlideShowSetupValues& values);

    const SlideShowSetupValues& GetValues() const { return m_values; }
    SlideShowItem* GetEditedItem() const { return m_editedItem; }

    // What Browse runs to choose the background sound: TRUE with the chosen files. Tests answer in
    // the user's place; without a chooser the audio file dialog opens.
    using AudioChooser = BOOL (*)(CWnd* parent, CStringArray& files);
    static void SetAudioChooser(AudioChooser chooser);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

protected:
    void OnBrowseAudio();
    void OnTransitionChanged();
    void OnBackgroundAudioClicked();
    void OnSlideDurationKillFocus();
    void OnTransitionDurationKillFocus();
    // The transition's duration controls follow its type, the audio file's the check box.
    void UpdateControlStates();
    // A duration of 0 or less typed into the edit is replaced by the value it had.
    void KeepPositiveDuration(int editId, int& value);
    DECLARE_MESSAGE_MAP()

    SlideShowItem* m_editedItem;
    SlideShowSetupValues m_values;
    CComboBox m_transitionCombo;
    CSpinButtonCtrl m_slideSpin;
    CSpinButtonCtrl m_transitionSpin;
};
