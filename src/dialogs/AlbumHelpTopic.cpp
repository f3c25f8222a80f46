/*
 * Appends the topic to the album machine's help file name; without a document or machine, the
 * topic stands alone.
 */
#include "src/dialogs/AlbumHelpTopic.h"

#include "src/base/AppHelpers.h"
#include "src/document/LumivaultDoc.h"
#include "src/settings/LocalMachine.h"

void ShowAlbumHelpTopic(LPCTSTR topic)
{
    const LocalMachine* machine = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetMachine() : nullptr;
    ShowHelpTopicText((machine != nullptr ? machine->GetHelpFile() : CString()) + topic);
}
