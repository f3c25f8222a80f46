#pragma once
// LocalMachine: what the installation put on this machine for every user (folders, switches,
// extension lists, helper programs, web links, upload-service values and the default lists),
// read once at construction from the per-machine registry and the installed folders.
#include "src/settings/CHertzmannStyle.h"
#include "src/settings/DefaultLists.h"
#include "src/settings/FixedSizePrint.h"
#include "src/settings/LocalMachineValues.h"
#include "src/settings/RegistryWrappers.h"
#include "src/settings/ShockPreset.h"
#include "src/settings/TemplateCategory.h"

#include "outside/kernel/RefCount.h"
#include "platform/core/Collections.h"

class LocalMachine : public RegistryStrings, public RegistryInts {
public:
    static constexpr const char16_t* PanoramaClassId = u"{45E01088-E097-4fdb-907C-7B19E0E0AE3D}";
    static constexpr const char16_t* EditorClassId = u"{0083C667-99A7-11D2-95E0-00002110504E}";
    // The program's own screensaver, installed beside the program.
    static constexpr const char16_t* ScreenSaverProgram = u"lumivault-screensaver";
    static constexpr const char16_t* DefaultFlashPresetName = u"Full Size Images With Control Bar";

    LocalMachine();
    ~LocalMachine() override;
    LocalMachine(const LocalMachine&) = delete;
    LocalMachine& operator=(const LocalMachine&) = delete;

    // Folders shipped with the program are named relative to the per-machine hive's folder, so
    // the build tree and an installed copy both find them; an absolute or empty value stands.
    static CString InstalledPath(const CString& value);

    int GetMaxImportCores() const { return m_maxImportCores; }
    int GetIppNonIntelOptimised() const { return m_ippNonIntelOptimised; }
    int GetCalendarSundayStart() const { return m_calendarSundayStart; }
    int GetDefaultTagOrder() const { return m_defaultTagOrder; }
    int GetPanoramaPresent() const { return m_panoramaPresent; }
    const CString& GetPanoramaCommand() const { return m_panoramaCommand; }
    const CString& GetEditorCommand() const { return m_editorCommand; }
    const CString& GetPanoramaClassId() const { return m_panoramaClassId; }
    // How long a request waits for the panorama program's acknowledgement, in milliseconds.
    int GetPanoramaSendTimeout() const { return m_panoramaSendTimeout; }

#define LUMIVAULT_ACCESSOR(Name, ...) \
    const CString& Get##Name() const { return m_##Name; }
    LUMIVAULT_MACHINE_STRINGS(LUMIVAULT_ACCESSOR)
    LUMIVAULT_UPLOAD_STRINGS(LUMIVAULT_ACCESSOR)
#undef LUMIVAULT_ACCESSOR
#define LUMIVAULT_ACCESSOR(Name, ValueName, Default) \
    int Get##Name() const { return m_##Name; }
    LUMIVAULT_UPLOAD_INTS(LUMIVAULT_ACCESSOR)
#undef LUMIVAULT_ACCESSOR

    // The existing entries of out stay.
    void AppendImageExtensions(CStringArray& out) const { out.Append(m_imageExtensions); }
    void AppendAudioExtensions(CStringArray& out) const { out.Append(m_audioExtensions); }
    void AppendVideoExtensions(CStringArray& out) const { out.Append(m_videoExtensions); }
    void AppendOcffExtensions(CStringArray& out) const { out.Append(m_ocffExtensions); }

    // An index past the end gives an empty text.
    int GetWebLinkCount() const { return static_cast<int>(m_webLinkHints.GetSize()); }
    CString GetWebLinkName(int i) const { return Entry(m_webLinkNames, i); }
    CString GetWebLinkHint(int i) const { return Entry(m_webLinkHints, i); }
    CString GetWebLinkUrl(int i) const { return Entry(m_webLinkUrls, i); }

    void GetXmlFilterFiles(CStringArray& out) const;
    int GetXmlFilterFileCount() const { return static_cast<int>(m_xmlFilterFiles.GetSize()); }
    void GetCropAspects(CArray<double, double>& widths, CArray<double, double>& heights) const;

    const CStringArray& GetYouTubeCategoryLabels() const { return m_youTubeCategoryLabels; }
    const CStringArray& GetYouTubeCategories() const { return m_youTubeCategories; }
    // The category key of a label (compared without regard to case); the first key when none matches.
    CString GetYouTubeCategory(const CString& label) const;

    int GetDefaultTagRootCount() const { return static_cast<int>(m_defaultTagRoots.GetSize()); }
    LocalMachineTag* GetDefaultTagRoot(int i) const;
    // Every default tag, a parent before its children, roots in order.
    void CollectDefaultTags(CPtrArray& out) const;
    int GetDefaultEventCount() const { return static_cast<int>(m_defaultEvents.GetSize()); }
    DefaultRegistryEvent* GetDefaultEvent(int i) const;
    // The pointers stay owned by this object.
    void GetFixedSizePrints(CPtrArray& out) const;
    void GetTemplateCategories(CPtrArray& out) const;

    int GetFlashPresetCount() const { return static_cast<int>(m_flashPresets.GetSize()); }
    Kernel::CPtr<ShockPreset> GetFlashPreset(int i) const;
    Kernel::CPtr<ShockPreset> FindFlashPreset(const CString& name) const;
    const CStringArray& GetFlashMusic() const { return m_flashMusic; }

    // Reads the painting styles file; one that is missing or ends early keeps the styles read
    // whole before it.
    void LoadPaintingStyles();
    // Appends the styles the archive holds and returns how many the file declares; storing
    // writes nothing.
    int ReadPaintingStyles(CArchive& ar);
    // The first style of the id the index stands for, or null; owned by this object.
    CHertzmannStyle* FindPaintingStyle(int index) const;
    // The stored style a painterly effect renders; nothing changes it while the program runs.
    const CHertzmannStyle* GetPaintingStyle(int style) const { return FindPaintingStyle(style); }
    int GetPaintingStyleCount() const { return static_cast<int>(m_paintingStyles.GetSize()); }

private:
    static CString Entry(const CStringArray& list, int i);

    void ReadScalars();
    void ReadDefaultTags();
    void ReadDefaultEvents();
    void ReadFixedSizePrints();
    void ReadTemplateCategories();
    void ReadExtensions();
    CString ReadClassCommand(const CString& classId) const;
    void ReadWebLinks();
    void ReadXmlFilterFiles();
    void ReadCropAspects();
    void ReadFlashPresets();
    void ReadYouTubeCategories();

    int m_maxImportCores = 10;
    int m_ippNonIntelOptimised = 1;
    int m_calendarSundayStart = 0;
    int m_defaultTagOrder = 2;
    int m_panoramaPresent = 0;
    int m_panoramaSendTimeout = 10000;
    CString m_panoramaCommand;
    CString m_editorCommand;
    CString m_panoramaClassId;

#define LUMIVAULT_MEMBER(Name, ...) CString m_##Name;
    LUMIVAULT_MACHINE_STRINGS(LUMIVAULT_MEMBER)
    LUMIVAULT_UPLOAD_STRINGS(LUMIVAULT_MEMBER)
#undef LUMIVAULT_MEMBER
#define LUMIVAULT_MEMBER(Name, ValueName, Default) int m_##Name = Default;
    LUMIVAULT_UPLOAD_INTS(LUMIVAULT_MEMBER)
#undef LUMIVAULT_MEMBER

    CStringArray m_imageExtensions;
    CStringArray m_ocffExtensions;
    CStringArray m_audioExtensions;
    CStringArray m_videoExtensions;
    CStringArray m_webLinkHints;
    CStringArray m_webLinkNames;
    CStringArray m_webLinkUrls;
    CStringArray m_xmlFilterFiles;
    CArray<double, double> m_cropAspectWidths;
    CArray<double, double> m_cropAspectHeights;
    CStringArray m_youTubeCategories;
    CStringArray m_youTubeCategoryLabels;

    CTypedPtrArray<CPtrArray, LocalMachineTag*> m_defaultTagRoots;
    CTypedPtrArray<CPtrArray, DefaultRegistryEvent*> m_defaultEvents;
    CTypedPtrArray<CPtrArray, FixedSizePrint*> m_fixedSizePrints;
    CTypedPtrArray<CPtrArray, TemplateCategory*> m_templateCategories;
    CArray<Kernel::CPtr<ShockPreset>, const Kernel::CPtr<ShockPreset>&> m_flashPresets;
    CStringArray m_flashMusic;
    CTypedPtrArray<CPtrArray, CHertzmannStyle*> m_paintingStyles;
};
