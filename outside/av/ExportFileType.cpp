/*
 * Turns template files into export types whose templates are picked by index. Init on a type loads
 * its file, derives the type name from the loaded templates and wraps each template in an export
 * object; finding and selecting then work on that list. The factory keeps type names and type
 * objects in two lists of equal length, filled by AddFileType, and makes an object when its index
 * is first selected.
 */
#include "outside/av/ExportFileType.h"

#include <cmath>
#include <limits>

namespace OrvelAV::UI {

CExportFileType::CExportFileType(const CString& templateFile) : m_templateFile(templateFile) {}

// The list is emptied first, so a failed load leaves no templates while the type name keeps its
// previous value.
bool CExportFileType::Init(const CString& defaultTemplateName)
{
    m_templates.clear();
    MediaTemplateList templates;
    if (!CPersistentMediaTemplates::LoadTemplates(m_templateFile, templates) || templates.empty())
        return false;
    m_info = CExportFileTypeInfo(TypeOf(templates));
    for (const auto& source : templates)
        m_templates.emplace_back(new CExportTemplate(*source));
    // Index 0 is the default's place. The template that stood there moves to the default's old
    // position, so indexes no longer follow the file's order.
    if (!defaultTemplateName.IsEmpty())
        for (std::size_t i = 1; i < m_templates.size(); ++i)
            if (m_templates[i]->GetName() == defaultTemplateName)
                std::swap(m_templates[0], m_templates[i]);
    return true;
}

// Looks at the first template alone, so the list must not be empty; Init checks that before the
// call.
CString CExportFileType::TypeOf(const MediaTemplateList& templates) const
{
    const std::string& container = templates.front()->container;
    if (container == "mpeg" || container == "vob" || container == "dvd" || container == "vcd" || container == "svcd")
        return u"MPG";
    if (container == "asf")
        return u"WMV";
    if (container == "wav")
        return u"WAV";
    return CString::FromUtf8(container);
}

CString CExportFileTypeWm::TypeOf(const MediaTemplateList&) const { return u"WMV"; }

// A 720×576 template at 25 frames against 720×480 at 30 scores 69,120 for pixels plus 5,000 for
// rate; 48,000 against 44,100 samples adds 39 and one channel 10.
int CExportFileType::FindNearestTemplateIndex(const CVideoStreamInfo& video, const CAudioStreamInfo& audio) const
{
    int best = GetTemplateCount();
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int i = 0; i < GetTemplateCount(); ++i) {
        const CMediaTemplate& candidate = m_templates[static_cast<std::size_t>(i)]->GetMediaTemplate();
        // Pixels weigh most, then the frame rate, then the sound.
        const double distance =
            std::abs(static_cast<double>(candidate.video.frameSize.cx) * candidate.video.frameSize.cy -
                     static_cast<double>(video.frameSize.cx) * video.frameSize.cy) +
            1000 * std::abs(candidate.video.frameRate - video.frameRate) +
            std::abs(candidate.audio.sampleRate - audio.sampleRate) / 100 +
            10 * std::abs(candidate.audio.channels - audio.channels);
        // Strictly less, so the earlier template wins a tie.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

CExportTemplate* CExportFileType::SelectExporter(int index)
{
    if (index < 0 || index >= GetTemplateCount())
        return nullptr;
    return m_templates[static_cast<std::size_t>(index)].GetPtr();
}

CExportFileTypeFactoryXML::CExportFileTypeFactoryXML(const CString& pathName, const CVideoStreamInfo& video,
                                                     const CAudioStreamInfo& audio)
    : m_pathName(pathName), m_video(video), m_audio(audio)
{
}

CExportFileTypeFactoryXML::~CExportFileTypeFactoryXML() = default;

bool CExportFileTypeFactoryXML::Init()
{
    m_infos.clear();
    m_types.clear();
    return true;
}

// One index addresses both lists, so they must grow together. Growth can move the infos and end
// pointers from GetFileTypeInfo; type objects stay where they are.
void CExportFileTypeFactoryXML::AddFileType(const CString& type)
{
    m_infos.emplace_back(type);
    m_types.emplace_back();
}

const CExportFileTypeInfo* CExportFileTypeFactoryXML::GetFileTypeInfo(int index) const
{
    return index >= 0 && index < GetFileTypeCount() ? &m_infos[static_cast<std::size_t>(index)] : nullptr;
}

CExportFileType* CExportFileTypeFactoryXML::SelectFileType(int index)
{
    if (index < 0 || index >= GetFileTypeCount())
        return nullptr;
    auto& slot = m_types[static_cast<std::size_t>(index)];
    // A null from CreateFileType is not remembered: the slot stays empty and the next selection
    // tries again.
    if (!slot)
        slot = CreateFileType(index);
    return slot.get();
}

int CExportFileTypeFactoryXML::FindFileType(const CString& type) const
{
    for (int i = 0; i < GetFileTypeCount(); ++i)
        if (m_infos[static_cast<std::size_t>(i)].GetType() == type)
            return i;
    return -1;
}

} // namespace OrvelAV::UI
