#pragma once
// The availability check the Flash slideshow wizard runs before its slides are prepared or
// shown: the file commands' own filter over the wizard's items, with its question about the
// files that are not at hand, and the link paths it found, run for the action.
#include "outside/kernel/RefCount.h"
#include "platform/core/Collections.h"

class Cmd;

BOOL ResolveFlashWizardItems(int actionId, CPtrArray& items, Kernel::CPtr<Cmd>& linkPaths);
// Installs it for the wizard; the program does at start.
void InstallFlashItemResolver();
