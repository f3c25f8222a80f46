#pragma once
// Movie export: an export template (a media template picked for writing, its options open to
// change), and the export files that render a time range of a render engine into a movie on a
// thread of their own, reporting to a window with message 34268. A movie is written into a
// temporary file beside its target and takes the target's name only once it is whole, so a
// cancelled or failed export leaves an older file of that name as it was.
#include "outside/av/MediaTemplates.h"
#include "outside/av/RenderEngine.h"
#include "platform/core/WinTypes.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace Media {
struct WriterOptions;
}

namespace OrvelAV::UI {

inline constexpr UINT WM_EXPORT_NOTIFY = 34268;

class CExportTemplate : public Kernel::CRefCount {
public:
    explicit CExportTemplate(const CMediaTemplate& source);
    const CString& GetName() const { return m_template->name; }
    CMediaTemplate& GetMediaTemplate() { return *m_template; }
    const CMediaTemplate& GetMediaTemplate() const { return *m_template; }
    // Null for a template without options.
    CTemplateOptions* GetOptions() { return m_template->options.IsEmpty() ? nullptr : &m_template->options; }

private:
    Kernel::CPtr<CMediaTemplate> m_template;
};

class CExportFile {
public:
    // What wParam of message 34268 says.
    enum NotifyId { NotifyStarted = 0, NotifyFinished = 2, NotifyEvent = 3 };
    // Event values: another pass begins; the failures are negative.
    static constexpr LPARAM kEventNextPass = 0x40001;
    static constexpr int kErrorCreate = static_cast<int>(0x80070052);
    static constexpr int kErrorEncoder = static_cast<int>(0x80040265);
    static constexpr int kErrorRender = static_cast<int>(0x80040217);
    static constexpr int kErrorWrite = static_cast<int>(0x8007001D);

    CExportFile(CExportTemplate* exportTemplate, const CString& path);
    virtual ~CExportFile();
    CExportFile(const CExportFile&) = delete;
    CExportFile& operator=(const CExportFile&) = delete;

    // The engine to render and the range (milliseconds at any rate) to write.
    bool Init(CRenderEngine* engine, const CTPos& start, const CTPos& end, int quality, bool);
    // Begins writing; messages go to the window. FALSE when there is nothing to write or the
    // file cannot be begun.
    bool Start(HWND notify);
    // Where the writing is in the timeline.
    CTPos GetPosition() const;
    void GetRange(CTPos& start, CTPos& end) const;
    // Ends the writing early, keeping nothing.
    void CutShort();
    void Stop();
    // Waits for the writer's thread and lets the engine go.
    void Exit();
    // Writes the range again after a pass ended.
    bool Restart();
    const CString& GetPath() const { return m_path; }
    // The file the export made, deleted (nothing happens to a file it did not make).
    void DeleteExported();
    // Whether the last pass wrote the whole movie.
    bool IsComplete() const { return m_complete.load(); }
    int GetError() const { return m_error.load(); }

protected:
    // The encoders and bit rates for the frame size.
    virtual bool GetWriterOptions(Media::WriterOptions& options) const = 0;
    CExportTemplate* GetTemplate() const { return m_template.GetPtr(); }

private:
    void Run(HWND notify, std::string temporary);
    void Join();

    Kernel::CPtr<CExportTemplate> m_template;
    CString m_path;
    Kernel::CPtr<CRenderEngine> m_engine;
    CTPos m_start;
    CTPos m_end;
    HWND m_notify = nullptr;
    std::thread m_worker;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_complete{false};
    std::atomic<int> m_error{0};
    std::atomic<LONGLONG> m_position{0}; // milliseconds
};

// MPEG-1 (or -2) program streams, from the template's encoders, video bit rate and frame size.
class CGraphExportFileMainConceptMpg : public CExportFile {
public:
    CGraphExportFileMainConceptMpg(CExportTemplate* exportTemplate, const CString& path);

protected:
    bool GetWriterOptions(Media::WriterOptions& options) const override;
};

// Windows Media: the bit rates come from the profile in the template's profile option.
class CGraphExportFileWmv : public CExportFile {
public:
    CGraphExportFileWmv(CExportTemplate* exportTemplate, const CString& path, const CString& profileFolder);

protected:
    bool GetWriterOptions(Media::WriterOptions& options) const override;

private:
    CString m_profileFolder;
};

// The text shown for an export's error code.
CString ExportErrorMsg(int error);

} // namespace OrvelAV::UI
