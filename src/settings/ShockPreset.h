#pragma once
// One Flash slideshow preset of the preset folder: its name and its description file's text.
#include "outside/kernel/RefCount.h"
#include "platform/core/CString.h"

#include <string>

class ShockPreset : public Kernel::CRefCount {
public:
    ShockPreset() = default;

    // Clears the preset; true when name.swf, name.xml and name.png are in the folder and
    // name.xml could be read.
    bool Load(const CString& folder, const CString& name);

    const CString& GetName() const { return m_name; }
    const std::string& GetDescription() const { return m_description; }

private:
    CString m_name;
    std::string m_description;
};
