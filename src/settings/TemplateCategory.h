#pragma once
// One print template category, read from a text file of the print template folder.
#include "platform/core/CString.h"

#include <vector>

class TemplateCategory {
public:
    struct Template {
        CString name;
        // One entry a rectangle: the comma-separated numbers of its line.
        std::vector<std::vector<double>> rectangles;
    };

    TemplateCategory() = default;
    virtual ~TemplateCategory() = default;

    // Clears the category and reads it; false when the file cannot be opened or ends early.
    bool Load(const CString& path);

    const CString& GetName() const { return m_name; }
    int GetSquareSize() const { return m_squareSize; }
    const std::vector<Template>& GetTemplates() const { return m_templates; }

private:
    CString m_name;
    int m_squareSize = 0;
    std::vector<Template> m_templates;
};
