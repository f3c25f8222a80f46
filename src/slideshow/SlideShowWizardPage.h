#pragma once
// SlideShowWizardPage: what both pages of the slideshow wizard share. On activation the sheet shows
// Back on every page but the first, and its Next button reads "&Next >" on every page but the
// last, where it reads "&Finish"; the wizard itself finishes on that button.
#include "platform/uihost/dialogs/PropertySheet.h"

class SlideShowWizardPage : public CPropertyPage {
public:
    SlideShowWizardPage(UINT templateId, UINT captionId) : CPropertyPage(templateId, captionId) {}

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
};
