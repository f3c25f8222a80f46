#pragma once
// OCResString: a string of the string table, loaded by its id from the resource module.
#include "platform/ui/Resources.h"

class OCResString : public CString {
public:
    explicit OCResString(UINT id) : CString(LoadResString(id)) {}
};
