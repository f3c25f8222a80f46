/*
 * Reads print templates from a line-based text file and holds them as heap objects that their
 * containers own and delete. Load takes three header lines (resolution, name, template count),
 * then for each template its name, its number of places and one line per place. ReadRect turns
 * such a line into a rectangle, and the places are sorted before the template is added. Copies are
 * deep, so two objects never share a rectangle or a template.
 */
#include "src/settings/TemplateCategory.h"

#include "src/settings/SettingsText.h"

#include "platform/archive/File.h"
#include "platform/core/Exceptions.h"

#include <memory>
#include <optional>

namespace {

// left,top,right,bottom: each number read where the line starts and after each of the first three
// commas; a line with fewer commas gives no place.
std::optional<O2DDblRect> ReadRect(const CString& line)
{
    // For "10,20,110,220" the commas at 2, 5 and 9 give the starts 0, 3, 6 and 10.
    int starts[4] = {0, 0, 0, 0};
    for (int i = 1; i < 4; ++i) {
        const int comma = line.Find(u',', starts[i - 1]);
        if (comma < 0)
            return std::nullopt;
        starts[i] = comma + 1;
    }
    double edges[4];
    for (int i = 0; i < 4; ++i)
        edges[i] = SettingsText::LeadingInt(line.Mid(starts[i]));
    return O2DDblRect(edges[0], edges[1], edges[2], edges[3]);
}

} // namespace

void TemplatePrint::Assign(const TemplatePrint& other)
{
    // Without this test Clear would delete the rectangles that are about to be copied.
    if (&other == this)
        return;
    Clear();
    m_resolution = other.m_resolution;
    m_name = other.m_name;
    for (INT_PTR i = 0; i < other.m_rects.GetSize(); ++i)
        AddRect(*other.m_rects[i]);
}

void TemplatePrint::Clear()
{
    m_resolution = O2DDblSize();
    m_name.Empty();
    for (INT_PTR i = 0; i < m_rects.GetSize(); ++i)
        delete m_rects[i];
    m_rects.RemoveAll();
}

void TemplatePrint::SortRects()
{
    TemplatePrintPositionSort sort;
    sort.Sort(TRUE, m_rects.GetData(), GetRectCount());
}

void TemplateCategory::Assign(const TemplateCategory& other)
{
    if (&other == this)
        return;
    Clear();
    m_name = other.m_name;
    m_resolution = other.m_resolution;
    // Each template is cloned, because both categories delete their own in Clear.
    for (INT_PTR i = 0; i < other.m_templates.GetSize(); ++i)
        m_templates.Add(new TemplatePrint(*other.m_templates[i]));
}

void TemplateCategory::Clear()
{
    m_name.Empty();
    for (INT_PTR i = 0; i < m_templates.GetSize(); ++i)
        delete m_templates[i];
    m_templates.RemoveAll();
}

BOOL TemplateCategory::Load(const CString& path)
{
    Clear();
    CStdioFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeText))
        return FALSE;
    try {
        CString line;
        CString name;
        CString countLine;
        if (!file.ReadString(line) || !file.ReadString(name) || !file.ReadString(countLine)) {
            Clear();
            return FALSE;
        }
        // The file gives one number, which serves for both directions.
        const double resolution = SettingsText::LeadingInt(line);
        m_resolution = O2DDblSize(resolution, resolution);
        m_name = name;
        // The counts come from the file: a template is kept only once all its lines were read.
        const int templateCount = SettingsText::LeadingInt(countLine);
        for (int t = 0; t < templateCount; ++t) {
            CString templateName;
            if (!file.ReadString(templateName) || !file.ReadString(line))
                break;
            const int rectCount = SettingsText::LeadingInt(line);
            auto entry = std::make_unique<TemplatePrint>();
            entry->SetName(templateName);
            bool whole = true;
            for (int r = 0; r < rectCount; ++r) {
                if (!file.ReadString(line)) {
                    whole = false;
                    break;
                }
                // A line without three commas is passed over but still counts as one of the
                // rectCount lines, so a count of 3 with one such line gives two places.
                if (const std::optional<O2DDblRect> rect = ReadRect(line))
                    entry->AddRect(*rect);
            }
            // A template without a usable place, a count of 0 included, ends the reading; the
            // templates added before it stay.
            if (!whole || entry->GetRectCount() == 0)
                break;
            entry->SortRects();
            entry->SetResolution(m_resolution);
            m_templates.Add(entry.release());
        }
    } catch (CException* e) {
        // A read error among the templates ends the loading as a short file does: those already
        // added stay, and the unfinished one was freed by its unique_ptr.
        e->Delete();
    }
    return TRUE;
}

BOOL TemplatePrintPositionSort::IsLess(O2DDblRect* const* a, O2DDblRect* const* b)
{
    // A place at top 0, left 50 comes before one at top 10, left 0; left decides only when the
    // tops are exactly equal.
    return (*a)->top < (*b)->top || ((*a)->top == (*b)->top && (*a)->left < (*b)->left);
}

BOOL TemplatePrintPositionSort::IsGreater(O2DDblRect* const* a, O2DDblRect* const* b) { return IsLess(b, a); }

BOOL TemplateCategoryNameSort::IsLess(TemplateCategory* const* a, TemplateCategory* const* b)
{
    return (*a)->GetName().Compare((*b)->GetName()) < 0;
}

BOOL TemplateCategoryNameSort::IsGreater(TemplateCategory* const* a, TemplateCategory* const* b) { return IsLess(b, a); }
