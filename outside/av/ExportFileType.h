#pragma once
// Export file types: one kind of movie file (MPG, WMV, WAV) with the templates of its template
// file, and the factory that lists the types a program offers and makes them on demand.
#include "outside/av/ExportFile.h"

#include <memory>
#include <vector>

namespace OrvelAV::UI {

class CExportFileTypeInfo {
public:
    explicit CExportFileTypeInfo(const CString& type) : m_type(type) {}
    const CString& GetType() const { return m_type; }

private:
    CString m_type;
};

class CExportFileType {
public:
    explicit CExportFileType(const CString& templateFile);
    virtual ~CExportFileType() = default;

    // Reads the template file; the default template, when named, is selected first.
    virtual bool Init(const CString& defaultTemplateName);
    const CExportFileTypeInfo& GetInfo() const { return m_info; }
    int GetTemplateCount() const { return static_cast<int>(m_templates.size()); }
    // The template whose frame size, frame rate and sound are closest to the settings; the
    // count when there is none.
    int FindNearestTemplateIndex(const CVideoStreamInfo& video, const CAudioStreamInfo& audio) const;
    // The template of the index (the same object each time); null outside the list.
    CExportTemplate* SelectExporter(int index);
    const CString& GetTemplateFile() const { return m_templateFile; }

protected:
    // The type name a file type reports for its templates.
    virtual CString TypeOf(const MediaTemplateList& templates) const;

private:
    CString m_templateFile;
    CExportFileTypeInfo m_info{CString()};
    std::vector<Kernel::CPtr<CExportTemplate>> m_templates;
};

// The types written through the movie graph: the type named by its templates' container.
class CGraphExportFileType : public CExportFileType {
public:
    using CExportFileType::CExportFileType;
};

// Windows Media files.
class CExportFileTypeWm : public CExportFileType {
public:
    using CExportFileType::CExportFileType;

protected:
    CString TypeOf(const MediaTemplateList& templates) const override;
};

class CExportFileTypeFactoryXML {
public:
    CExportFileTypeFactoryXML(const CString& pathName, const CVideoStreamInfo& video, const CAudioStreamInfo& audio);
    virtual ~CExportFileTypeFactoryXML();
    CExportFileTypeFactoryXML(const CExportFileTypeFactoryXML&) = delete;
    CExportFileTypeFactoryXML& operator=(const CExportFileTypeFactoryXML&) = delete;

    virtual bool Init();
    int GetFileTypeCount() const { return static_cast<int>(m_infos.size()); }
    const CExportFileTypeInfo* GetFileTypeInfo(int index) const;
    // The type of the index, made on first use and kept; null when it cannot be made.
    CExportFileType* SelectFileType(int index);
    // The index of the named type, -1 when none.
    int FindFileType(const CString& type) const;
    const CString& GetPathName() const { return m_pathName; }
    const CVideoStreamInfo& GetDefaultVideo() const { return m_video; }
    const CAudioStreamInfo& GetDefaultAudio() const { return m_audio; }

protected:
    void AddFileType(const CString& type);
    // A new file type for the index, or null.
    virtual std::unique_ptr<CExportFileType> CreateFileType(int index) = 0;

private:
    CString m_pathName;
    CVideoStreamInfo m_video;
    CAudioStreamInfo m_audio;
    std::vector<CExportFileTypeInfo> m_infos;
    std::vector<std::unique_ptr<CExportFileType>> m_types;
};

} // namespace OrvelAV::UI
