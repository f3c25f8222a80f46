#pragma once
// BurnUI: the disc-project library's base of a disc project, as far as the program derives from
// it: the project's BurnInfo, its main render engine with the render lock, the export templates
// and estimates of each disc format, the export files, and the hooks a project answers. The
// designer window itself is not here (DoModal answers 0). Also the XML object library's
// directory reader and its path helper.
#include "outside/av/ExportFileType.h"
#include "outside/burn/BurnInfo.h"
#include "outside/burn/XmlObjectDir.h"
#include "outside/burn/XmlObjectLoader.h"
#include "outside/burn/XmlResource.h"
#include "platform/core/Sync.h"

#include <memory>

class CWnd;

class BurnUI {
public:
    // Folders nested deeper than this below a directory are not read.
    static constexpr int kMaxDirectoryDepth = 8;
    // The lowest video bit rate a disc's MPEG stream is written at, bits a second.
    static constexpr double m_dMinSonicVideoBitrate = 1000000;

    // The path without its trailing separators ("/" stays as it is).
    static CString TrimTrailingSlash(const CString& path);
    // The directory the path names below the resource's folder: the objects of its ".xml" files,
    // read one after the other by the reader (a file holding a collection of the library adds its
    // members, any other file its one object; an object without a name takes its file's),
    // and its sub-folders as child directories, each in the order of their names. Files that do
    // not load, and links, are passed over. Null when the path names no folder. The compiled
    // archive form is not made: the archive path is not used.
    static std::unique_ptr<XmlObjectDir> ReadXmlObjectDir(const CString& directory, const CString& archivePath,
                                                          const XmlResource& resource, XmlObjectLoader& loader);
    // A registry key read with defaults (outside/burn/Registry.h).
    class Registry;

    using ExportTemplatePtr = Kernel::CPtr<OrvelAV::UI::CExportTemplate>;
    using ExportFilePtr = std::unique_ptr<OrvelAV::UI::CExportFile>;

    BurnUI();
    virtual ~BurnUI();
    BurnUI(const BurnUI&) = delete;
    BurnUI& operator=(const BurnUI&) = delete;

    // The result flags of DoModal: the project was saved (with the parts of it that changed), or
    // the designer was left without saving (0).
    enum Result { ResultSaved = 1, ResultBurnInfoChanged = 4, ResultContentChanged = 8, ResultChaptersChanged = 0x10 };

    // Runs the designer over a copy of the description; its result flags (0 without a designer).
    // After it, GetBurnInfo() holds the project as the user left it, its two XML texts included.
    virtual int DoModal(CWnd* parent, const BurnInfo& info);
    virtual void ShowHelp(int context);
    virtual int QuerySaveProject();
    virtual CString GetResourceErrorMessage();
    virtual void SetupPreviewEngine(OrvelAV::CRenderEngine* engine, int docSize);
    virtual ExportTemplatePtr GetMpegExportTemplate(int docSize, const double* videoBitRate);
    virtual ExportTemplatePtr GetAudioExportTemplate(int docSize);
    virtual ExportFilePtr CreateMpegExportFile(OrvelAV::CRenderEngine* engine, OrvelAV::UI::CExportTemplate* exportTemplate,
                                               const CString& path, const OrvelAV::CTPos& start,
                                               const OrvelAV::CTPos& end, int quality);
    virtual ExportFilePtr CreateMpegExportFile(OrvelAV::UI::CExportTemplate* exportTemplate, const CString& path,
                                               const OrvelAV::CTPos& start, const OrvelAV::CTPos& end, int quality);
    // Bits a second.
    virtual double EstimateVideoBitRate(int docSize, LONGLONG byteBudget, double seconds);
    virtual void ReleaseExportFile(OrvelAV::CRenderEngine* engine, ExportFilePtr& file, bool stop, bool exit, bool destroy);
    virtual void ReleaseExportFile(ExportFilePtr& file, bool stop, bool exit, bool destroy);
    virtual void AddCreatedFile(const CString& path);
    virtual int GetAudioFormat(OrvelAV::UI::CExportTemplate* exportTemplate);
    virtual double GetAudioBitRate(OrvelAV::UI::CExportTemplate* exportTemplate, int* sampleRate, int* sampleBits,
                                   int* channels);
    virtual BOOL IsDeveloperMode();
    virtual void ConnectAudioRenderer(OrvelAV::CAudioRenderUser* audio);
    virtual void ConnectVideoRenderer(OrvelAV::CVideoRenderUser* video);
    // Bytes.
    virtual LONGLONG EstimateMpegSize(const OrvelAV::CMediaTemplate* mediaTemplate, double seconds);
    virtual LONGLONG EstimateMpegVideoSize(const OrvelAV::CMediaTemplate* mediaTemplate, double seconds);
    virtual LONGLONG EstimateMpegAudioSize(const OrvelAV::CMediaTemplate* mediaTemplate, double seconds);

    // The video bit rate of the template: its lowest, highest, step and value. FALSE without one.
    static bool GetExportTemplateVideoBitRate(OrvelAV::UI::CExportTemplate* exportTemplate, double* minimum,
                                              double* maximum, double* step, double* value);

    BurnInfo& GetBurnInfo() { return m_burnInfo; }
    const BurnInfo& GetBurnInfo() const { return m_burnInfo; }
    CSyncObject& GetRenderLock() { return m_renderLock; }
    OrvelAV::CRenderEngine* GetMainEngine() const { return m_mainEngine.GetPtr(); }

protected:
    // Waits up to the time for the engine to stop playing.
    static bool WaitForStop(OrvelAV::CRenderEngine* engine, DWORD milliseconds);

    BurnInfo m_burnInfo;
    Kernel::CPtr<OrvelAV::CRenderEngine> m_mainEngine;
    CCriticalSection m_renderLock;
};
