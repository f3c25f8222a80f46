#pragma once
// The checks several photowell commands share: whether publishing a Flash slideshow into a folder
// may overwrite what an earlier publish left there.
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <functional>

// Whether the folder holds a published Flash slideshow; the sharing subsystem gives the test.
// Without one every folder counts as empty.
using PublishedFolderTest = BOOL (*)(const CString& folder);
void SetPublishedFolderTest(PublishedFolderTest test);

// Asks the overwrite question: (caption id, message, in-out show flag) to the answer, TRUE for Yes.
using OverwriteQuestion = std::function<BOOL(UINT captionId, const CString& message, BOOL& show)>;

// The asker used when none is given (tests); empty puts the program's box back.
void SetPublishOverwriteQuestion(OverwriteQuestion ask);

// TRUE when publishing to the folder may go on: the folder holds nothing published, the user
// silenced the question, or answered Yes. Ticking "Don't ask this question again?" turns the
// question off. Without an asker the program's ask-again box asks.
BOOL ConfirmPublishFolderOverwrite(const CString& folder, const OverwriteQuestion& ask = {});
