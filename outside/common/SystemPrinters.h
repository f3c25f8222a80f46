#pragma once
// OCSystemPrinters: the printers installed on the system, listed once when the program first asks.
#include <vector>

#include "platform/core/CString.h"

class OCSystemPrinters {
public:
    static OCSystemPrinters* Instance();

    int GetNumberOfSystemPrinters() const { return static_cast<int>(m_names.size()); }

private:
    OCSystemPrinters();
    std::vector<CString> m_names;
};
