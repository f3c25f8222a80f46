#include "src/settings/TemplateCategory.h"

#include "src/settings/SettingsText.h"

#include "platform/archive/File.h"
#include "platform/core/Exceptions.h"

namespace {

// The numbers of one rectangle line; a line has few, so a longer one is cut.
std::vector<double> ReadNumbers(const CString& line)
{
    constexpr std::size_t MaxNumbers = 64;
    std::vector<double> numbers;
    int start = 0;
    while (start <= line.GetLength() && numbers.size() < MaxNumbers) {
        int end = line.Find(u',', start);
        if (end < 0)
            end = line.GetLength();
        numbers.push_back(SettingsText::LeadingNumber(line.Mid(start, end - start)));
        start = end + 1;
    }
    return numbers;
}

} // namespace

bool TemplateCategory::Load(const CString& path)
{
    m_name.Empty();
    m_squareSize = 0;
    m_templates.clear();
    CStdioFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeText))
        return false;
    try {
        CString line;
        if (!file.ReadString(line))
            return false;
        m_squareSize = SettingsText::LeadingInt(line);
        if (!file.ReadString(m_name))
            return false;
        if (!file.ReadString(line))
            return false;
        // Counts come from the file, so every entry is read before it is kept.
        const int templateCount = SettingsText::LeadingInt(line);
        for (int t = 0; t < templateCount; ++t) {
            Template entry;
            if (!file.ReadString(entry.name) || !file.ReadString(line))
                return false;
            const int rectangleCount = SettingsText::LeadingInt(line);
            for (int r = 0; r < rectangleCount; ++r) {
                if (!file.ReadString(line))
                    return false;
                entry.rectangles.push_back(ReadNumbers(line));
            }
            m_templates.push_back(std::move(entry));
        }
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    return true;
}
