/*
 * Parses dialog template text and sets the result as the page's template.
 */
#include "outside/burn/Wizard97PropPage.h"

#include "platform/uihost/dialogs/DialogText.h"

CWizard97PropPage::CWizard97PropPage(const char* templateText)
{
    SetTemplate(DialogText::Parse(templateText));
}
