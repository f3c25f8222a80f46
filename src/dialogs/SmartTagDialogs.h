#pragma once
// The settings dialogs of the smart tags that have one, installed as the tags' settings dialog.
#include "platform/core/WinTypes.h"

class SmartTag;
class Cmd;

// The rating and text tags' dialogs; the import-session tag's gets none yet.
void RunSmartTagSettingsDialog(SmartTag& tag, Cmd*& command, BOOL& accepted);
// Called once at start-up.
void InstallSmartTagDialogs();
