#pragma once
// The program's export file types: MPG, WMV and WAV (in that order), each over the template
// file the machine settings name, made as the export kind asks (243 the movie graph's types,
// -4 the Windows Media type).
#include "outside/av/ExportFileType.h"

class LocalMachine;

class BurnSlideShowExportFileTypeFactory : public OrvelAV::UI::CExportFileTypeFactoryXML {
public:
    BurnSlideShowExportFileTypeFactory(const CString& pathName, const OrvelAV::CVideoStreamInfo& video,
                                       const OrvelAV::CAudioStreamInfo& audio, BOOL noDefaultTemplate, int exportKind);

protected:
    // Kept only when it reports the type name it was made for.
    std::unique_ptr<OrvelAV::UI::CExportFileType> CreateFileType(int index) override;
    virtual std::unique_ptr<OrvelAV::UI::CExportFileType> CreateFileTypeObject(int index) = 0;
    virtual CString GetDefaultTemplateName(int index) const = 0;

    int m_exportKind;
    BOOL m_noDefaultTemplate;
};

class BurnSlideShowExportAllFileTypeFactory : public BurnSlideShowExportFileTypeFactory {
public:
    // The template files come from the machine settings given.
    BurnSlideShowExportAllFileTypeFactory(const CString& pathName, const OrvelAV::CVideoStreamInfo& video,
                                          const OrvelAV::CAudioStreamInfo& audio, BOOL noDefaultTemplate,
                                          int exportKind, const LocalMachine* machine);

    bool Init() override;
    // The template file of a type index; empty for another index.
    CString GetTemplateFile(int index) const;

protected:
    std::unique_ptr<OrvelAV::UI::CExportFileType> CreateFileTypeObject(int index) override;
    CString GetDefaultTemplateName(int index) const override;

private:
    const LocalMachine* m_machine;
};
