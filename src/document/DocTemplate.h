#pragma once
// The single-document template's strings: the album's names, its file filter and its file type.
#include "platform/core/CString.h"

class DocTemplate {
public:
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
    CString GetDocString(DocStringIndex index) const;
};
