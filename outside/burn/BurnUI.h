#pragma once
// BurnUI: the disc-project library's base of a disc project, as far as the program derives from
// it: the project's BurnInfo, its main render engine with the render lock, the export templates
// and estimates of each disc format, the export files, and the hooks a project answers; and the
// designer window DoModal runs (BurnUIMainFrame, with the poster server of its chapters and the
// chapter preview), which keeps the project in the BurnInfo's two XML texts when it is saved.
// Also the XML object library's directory reader and its path helper.
#include "outside/av/ExportFileType.h"
#include "outside/burn/BurnChapterPointServer.h"
#include "outside/burn/BurnInfo.h"
#include "outside/burn/XmlObjectDir.h"
#include "outside/burn/XmlObjectLoader.h"
#include "outside/burn/XmlResource.h"
#include "platform/core/Sync.h"

#include <memory>
#include <mutex>
#include <vector>

class BurnUIMainFrame;
class ButtonFrameDlg;
struct CRuntimeClass;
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
    // The help contexts of the write windows: Write Disc's wizard, Write Image's file dialog, and
    // Write from Image's file dialog and the wizard it opens.
    static constexpr int kWriteDiscHelpContext = 8, kWriteImageHelpContext = 9, kWriteFromImageHelpContext = 10;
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

    // The designer's main engine (the timeline laid for the preview) and its poster server, for
    // the BurnInfo as it is; the first step of DoModal.
    void OpenEngines();
    // The designer. The project whose designer is open, null while none is; its window.
    static BurnUI* Instance();
    CWnd* GetMainWnd() const;
    // The class of the designer's window (a BurnUIMainFrame).
    virtual CRuntimeClass* GetMainFrameRT();
    // The dialog that previews one chapter, over the main engine.
    virtual std::unique_ptr<ButtonFrameDlg> CreateChapterDialog();
    // Lays the timeline into the main engine for the range and seeks it to the range's start.
    virtual void PreviewChapter(const OrvelAV::CTPos& start, const OrvelAV::CTPos& end, int docSize);
    // A double click on a chapter: its preview dialog, opened paused at its start.
    void PreviewChapterPoint(int chapter);
    // Where the chapter runs in the timeline; FALSE for no chapter.
    BOOL GetChapterRange(int chapter, OrvelAV::CTPos& start, OrvelAV::CTPos& end) const;
    // Whether the preview can run (which 0: the main preview): a timeline with a chapter.
    BOOL GetEnablePreviewCmdUI(int which) const;
    // A message over the designer's window.
    int MessageBoxW(const CString& text, UINT type);
    // Lets go of the designer's engines and poster servers.
    void TidyResource();
    // A new disc format: the timeline is laid out again at its size, the posters asked again.
    virtual void UpdateEngineFormat(int docSize);
    // The project's own timeline is rebuilt at the format's size (the base has none).
    virtual void RebuildTimeline(int docSize) { (void)docSize; }
    // A new render engine of the project's gets what it reads stills with.
    virtual void PrepareRenderEngine(OrvelAV::CRenderEngine* engine) { (void)engine; }
    // Writes the project into the BurnInfo's two XML texts; the result flags of a save.
    int SaveProject();
    // After the chapter points changed: the designer shows them and asks for their posters.
    void OnChapterPointsChanged();

    // The poster servers, and the moving of their requests to a new timeline: detaching locks
    // every server (the locks come back) and takes its pending requests; attaching gives each
    // server a new engine laid from the project's timeline and its requests back.
    using ServerLocks = std::vector<std::unique_lock<std::mutex>>;
    using DetachedRequests = std::vector<std::vector<BurnPosterRequest>>;
    std::vector<BurnChapterPointServer*> GetChapterPointServers() const;
    BurnChapterPointServer* GetPosterServer() const { return m_posterServer.get(); }
    DetachedRequests DetachRequests(const std::vector<BurnChapterPointServer*>& servers, ServerLocks& locks);
    void AttachRequests(const std::vector<BurnChapterPointServer*>& servers, const ServerLocks& locks,
                        DetachedRequests requests);
    // Each chapter's poster frame in the timeline.
    std::vector<OrvelAV::CTPos> GetPosterTimes() const;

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

    // A new engine of the format's frame (own threads for the preview, pull only for posters).
    Kernel::CPtr<OrvelAV::CRenderEngine> MakeEngine(bool preview, int docSize);
    // An engine holding the project's timeline, for a poster server.
    Kernel::CPtr<OrvelAV::CRenderEngine> MakePosterEngine(int docSize);
    // Titles saved with this very project (same chapters) are shown again.
    void ApplySavedTitles();

    BurnInfo m_burnInfo;
    Kernel::CPtr<OrvelAV::CRenderEngine> m_mainEngine;
    CCriticalSection m_renderLock;

private:
    BurnInfo m_opened;
    BurnUIMainFrame* m_mainFrame = nullptr;
    std::unique_ptr<BurnChapterPointServer> m_posterServer;
};
