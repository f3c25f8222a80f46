#pragma once
// Checks of the photowell command target that other commands call: whether the program runs as a
// 32-bit process on the first 64-bit Windows (never, here), and whether publishing into a folder
// may overwrite what an earlier publish left there.
#include "platform/core/CString.h"

BOOL IsVista64();

// Whether a folder holds a published Flash slideshow; installed by the sharing subsystem. Without
// one every folder counts as empty.
using PublishedSlideshowCheck = BOOL (*)(const CString& folder);
void SetPublishedSlideshowCheck(PublishedSlideshowCheck check);

// TRUE when publishing into the folder may go on: it holds no published slideshow, the user no
// longer wants to be asked, or the user said Yes (and may have asked never to be asked again).
BOOL ConfirmPublishFolderOverwrite(const CString& folder);
