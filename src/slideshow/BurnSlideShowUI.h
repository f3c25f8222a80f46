#pragma once
// BurnSlideShowUI: a disc project of slideshows: the slideshow items on the disc (one chapter
// each), one timeline of the slideshow render engine built from them, the stream settings and
// export templates of each disc format, and the estimates. Movie export derives from it to get
// the same timeline and templates. Lives on its caller's stack.
#include "outside/burn/BurnUI.h"
#include "platform/core/Collections.h"
#include "src/slideshow/BurnSlideShowExportFileTypeFactory.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class AlbumItem;
class BurnSlideShowThumbnailDlg;
class BurnSlideShowUISlideConverter;
class SlideShow;
class SlideShowRenderEngine;

class BurnSlideShowUI : public BurnUI {
public:
    enum ExportKind { ExportMpg = 243, ExportWmv = -4, ExportNone = -2 };

    // The item lists hold SlideShowItem pointers (copied, each held with a reference); the
    // converter may be null.
    BurnSlideShowUI(const CPtrArray& slideShowItems, const CPtrArray& displayedEligible, const CPtrArray& allEligible,
                    BOOL newProject, int exportKind, BurnSlideShowUISlideConverter* converter);
    ~BurnSlideShowUI() override;

    int DoModal(CWnd* parent, const BurnInfo& info) override;
    void ShowHelp(int context) override;
    int QuerySaveProject() override;
    CString GetResourceErrorMessage() override;
    void SetupPreviewEngine(OrvelAV::CRenderEngine* engine, int docSize) override;
    ExportTemplatePtr GetMpegExportTemplate(int docSize, const double* videoBitRate) override;
    ExportTemplatePtr GetAudioExportTemplate(int docSize) override;
    using BurnUI::CreateMpegExportFile;
    ExportFilePtr CreateMpegExportFile(OrvelAV::UI::CExportTemplate* exportTemplate, const CString& path,
                                       const OrvelAV::CTPos& start, const OrvelAV::CTPos& end, int quality) override;
    double EstimateVideoBitRate(int docSize, LONGLONG byteBudget, double seconds) override;
    using BurnUI::ReleaseExportFile;
    void ReleaseExportFile(ExportFilePtr& file, bool stop, bool exit, bool destroy) override;
    void AddCreatedFile(const CString& path) override;
    BOOL IsDeveloperMode() override;
    void ConnectAudioRenderer(OrvelAV::CAudioRenderUser* audio) override;
    void ConnectVideoRenderer(OrvelAV::CVideoRenderUser* video) override;

    void GetSlideShowItemsAndChapters(CPtrArray& items, ChapterPointList& chapters) const;
    // FALSE, leaving the outputs as they are, for a format without stored settings.
    BOOL GetStreamSettings(int docSize, OrvelAV::CVideoStreamInfo& video, OrvelAV::CAudioStreamInfo& audio) const;
    // The slideshows laid on a frame whose pixels are pixelAspect times as wide as high on the screen.
    BOOL BuildRenderEngine(CSize frame, double pixelAspect = 1.0);
    void BuildSlideShows();
    void SetChapterPoints();
    void UpdateChapterNames(BOOL addNew);
    void LoadDiscMediaTemplates();
    void PreviewChapter(const OrvelAV::CTPos& start, const OrvelAV::CTPos& end, int docSize) override;
    CRuntimeClass* GetMainFrameRT() override;
    std::unique_ptr<ButtonFrameDlg> CreateChapterDialog() override;
    void RebuildTimeline(int docSize) override;
    void PrepareRenderEngine(OrvelAV::CRenderEngine* engine) override;
    // Arrange Slideshows: the slideshows of the disc rearranged and added to in "Slideshow VCD";
    // the timeline, the chapters and their posters follow, the titles typed staying with their
    // slideshows.
    void ArrangeSlideShows();
    // The slideshows become these (an empty list or the same order changes nothing): the
    // timeline, the chapters and the posters follow.
    void ApplyArrangement(const CPtrArray& arranged);
    const CPtrArray& GetSlideShowItems() const { return m_slideShowItems; }
    // Tests run "Slideshow VCD" this way instead of modally.
    using ArrangeRunner = std::function<INT_PTR(BurnSlideShowThumbnailDlg& dialog)>;
    static void SetArrangeRunner(ArrangeRunner runner);
    void SetSaveAndClose(BOOL saveAndClose) { m_saveAndClose = saveAndClose; }

    int GetExportKind() const { return m_exportKind; }
    SlideShowRenderEngine* GetSlideShowRenderEngine() const { return m_renderEngine.get(); }
    const std::vector<SlideShow*>& GetSlideShows() const { return m_slideShows; }
    BurnSlideShowExportAllFileTypeFactory& GetExportFactory() { return *m_factory; }

protected:
    // The template of the named type nearest to the stream settings; null when there is none.
    ExportTemplatePtr FindExportTemplate(const CString& type, const OrvelAV::CVideoStreamInfo& video,
                                         const OrvelAV::CAudioStreamInfo& audio);
    CRect FrameOf(int docSize) const;

    int m_exportKind;

private:
    void ReleaseSlideShows();
    // The slideshows' pictures and sound laid into the engine at the format's frame.
    void LayPreviewTimeline(OrvelAV::CRenderEngine* engine, int docSize);

    CPtrArray m_slideShowItems;
    CPtrArray m_displayedEligible;
    CPtrArray m_allEligible;
    std::vector<SlideShow*> m_slideShows;
    std::map<AlbumItem*, CString> m_chapterNames;
    BurnSlideShowUISlideConverter* m_converter = nullptr;
    std::map<int, OrvelAV::CVideoStreamInfo> m_videoSettings;
    std::map<int, OrvelAV::CAudioStreamInfo> m_audioSettings;
    BOOL m_newProject;
    BOOL m_saveAndClose = FALSE;
    std::unique_ptr<SlideShowRenderEngine> m_renderEngine;
    std::unique_ptr<BurnSlideShowExportAllFileTypeFactory> m_factory;
};
