/*
 * Creates the export file types for a slideshow, each set up from a template file and checked
 * before it is handed out. CreateFileType drives the work and asks the virtual methods for the
 * object and its default template. The derived factory answers them from the machine's export
 * plug-in paths and the export kind given at construction.
 */
#include "src/slideshow/BurnSlideShowExportFileTypeFactory.h"

#include "src/settings/LocalMachine.h"

using namespace OrvelAV::UI;

namespace {

// These are indexes into the list filled by Init, so they must follow the order of its AddFileType
// calls.
constexpr int kMpg = 0, kWmv = 1, kWav = 2;
constexpr int kExportMpg = 243, kExportWmv = -4;

} // namespace

BurnSlideShowExportFileTypeFactory::BurnSlideShowExportFileTypeFactory(const CString& pathName,
                                                                       const OrvelAV::CVideoStreamInfo& video,
                                                                       const OrvelAV::CAudioStreamInfo& audio,
                                                                       BOOL noDefaultTemplate, int exportKind)
    : CExportFileTypeFactoryXML(pathName, video, audio), m_exportKind(exportKind), m_noDefaultTemplate(noDefaultTemplate)
{
}

std::unique_ptr<CExportFileType> BurnSlideShowExportFileTypeFactory::CreateFileType(int index)
{
    const CExportFileTypeInfo* info = GetFileTypeInfo(index);
    if (!info)
        return nullptr;
    std::unique_ptr<CExportFileType> type = CreateFileTypeObject(index);
    // A type that cannot load its template, or whose template describes another type than the one
    // listed at index, is dropped and freed here.
    if (!type || !type->Init(GetDefaultTemplateName(index)) || type->GetInfo().GetType() != info->GetType())
        return nullptr;
    return type;
}

BurnSlideShowExportAllFileTypeFactory::BurnSlideShowExportAllFileTypeFactory(
    const CString& pathName, const OrvelAV::CVideoStreamInfo& video, const OrvelAV::CAudioStreamInfo& audio,
    BOOL noDefaultTemplate, int exportKind, const LocalMachine* machine)
    : BurnSlideShowExportFileTypeFactory(pathName, video, audio, noDefaultTemplate, exportKind), m_machine(machine)
{
}

bool BurnSlideShowExportAllFileTypeFactory::Init()
{
    if (!BurnSlideShowExportFileTypeFactory::Init())
        return false;
    AddFileType(u"MPG");
    AddFileType(u"WMV");
    AddFileType(u"WAV");
    return true;
}

CString BurnSlideShowExportAllFileTypeFactory::GetTemplateFile(int index) const
{
    if (!m_machine)
        return CString();
    switch (index) {
    case kMpg:
        return m_machine->GetMpgExportPlugin();
    case kWmv:
        return m_machine->GetWmvExportPlugin();
    case kWav:
        return m_machine->GetWavExportPlugin();
    default:
        return CString();
    }
}

CString BurnSlideShowExportAllFileTypeFactory::GetDefaultTemplateName(int index) const
{
    // Only MPG has a named default, and noDefaultTemplate turns that off; an empty name goes to
    // Init in the other cases.
    return index == kMpg && !m_noDefaultTemplate ? CString(u"MPEG1") : CString();
}

std::unique_ptr<CExportFileType> BurnSlideShowExportAllFileTypeFactory::CreateFileTypeObject(int index)
{
    // The export kind picks the class, while index picks only the template file. Any other kind
    // gives null, which CreateFileType passes on.
    if (m_exportKind == kExportMpg)
        return std::make_unique<CGraphExportFileType>(GetTemplateFile(index));
    if (m_exportKind == kExportWmv)
        return std::make_unique<CExportFileTypeWm>(GetTemplateFile(index));
    return nullptr;
}
