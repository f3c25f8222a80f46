#pragma once
// The file-type filter of the media file dialogs ("Common Media Files|...|All Files (*.*)|*.*||")
// and the extension patterns ("*.jpg;*.jpeg") of its entries, which the add filters files by.
#include "platform/core/CString.h"
#include "platform/core/Collections.h"

// Extension lists a filter is built from.
enum MediaExtensionForm {
    MediaExtensionsOpen = 0,     // each type's open extensions, as the dialogs list them
    MediaExtensionsReadable = 1, // every extension a type can read, as the add accepts them
};

// The filter of string 335 and its five patterns; common is always built from each type's main
// extensions, the others from the lists the form names.
CString BuildMediaFileFilter(CString& common, CString& image, CString& audio, CString& video, CString& raw, int form);
// The filter the hard-disk dialog shows.
CString BuildMediaFileDialogFilter();
// The pattern of a 1-based filter index: 1 common, 2 image, 3 RAW, 4 audio, 5 video, 6 all four
// kinds together; any other index an empty pattern.
CString SelectFilterPattern(int index, const CString& common, const CString& image, const CString& audio,
                            const CString& video, const CString& raw);

// "*.a;*.b" of the extensions.
CString JoinExtensionPattern(const CStringArray& extensions);
// Appends ";" and the part to the pattern; an empty part adds nothing.
void AppendPatternPart(CString& pattern, const CString& part);
