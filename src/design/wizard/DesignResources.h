#pragma once
// DesignResources: the design library as the open design has it: where its pictures and XML lie,
// its ten object directories, the template categories of each design kind, the four picture
// caches, the default photo, the engine that reads videos and the default templates, all found
// through the per-machine "XmlDesign" keys. Nothing is written back.
#include "outside/burn/RegistryKeyTree.h"
#include "outside/burn/XmlObjectDir.h"
#include "outside/burn/XmlResource.h"
#include "src/design/render/XmlDesignSyncBitmapCache.h"

#include <array>
#include <map>
#include <memory>

class DesignResources {
public:
    // The ten directories, in the order they are read and checked.
    enum Directory { Images, Effects, EffectThemes, Layouts, MultiLayouts, Templates, Backgrounds, Colours, Opacities,
                     Calendars, DirectoryCount };
    enum Cache { BackgroundCache, ItemImageCache, MaskCache, PhotoCache, CacheCount };
    static constexpr LONGLONG DefaultLimits[CacheCount] = {104857600, 262144000, 104857600, 262144000};

    DesignResources();
    ~DesignResources();
    DesignResources(const DesignResources&) = delete;
    DesignResources& operator=(const DesignResources&) = delete;

    // "HKEY_LOCAL_MACHINE\<the program's key>\XmlDesign".
    static CString KeyPath();
    // The registry value naming a directory ("Images", "Effect Themes"...).
    static CString DirectoryValueName(Directory directory);
    // The template key of a design kind (512, 1024, 2048, 4096); empty for any other.
    static CString TemplateKeyName(int kind);

    // The resource locations, the directory names, the template key trees and the caches. TRUE.
    bool LoadResources();
    // The default photo and the ten directories; false at the first directory that is missing or
    // empty, which GetFailedDirectory then names.
    bool LoadDirectories();
    // The "Defaults" key. TRUE.
    bool ReadDefaultTemplates();

    const CString& GetFailedDirectory() const { return m_failedDirectory; }
    XmlObjectDir* GetDirectory(Directory directory) const { return m_directories[directory].get(); }
    const CString& GetDirectoryPath(Directory directory) const { return m_directoryNames[directory * 2]; }
    RegistryKeyTree* GetTemplateKeyTree(int kind) const;
    // The tree of a category key below "XmlDesign" ("Layouts\Calendar"); null when it is missing.
    static std::unique_ptr<RegistryKeyTree> OpenCategoryKeyTree(const CString& keyName);
    XmlDesignSyncBitmapCache* GetCache(Cache cache) const { return m_caches[cache].get(); }
    LONGLONG GetCacheLimit(Cache cache) const { return m_limits[cache]; }
    Kernel::CPtr<LtUserMemBitmap> GetDefaultPhotoBitmap() const { return m_defaultPhoto; }
    Kernel::CPtr<OrvelAV::CRenderEngine> GetRenderEngine() const { return m_engine; }
    // The default template name of a kind; empty for any other kind.
    CString GetDefaultTemplate(int kind) const;
    const XmlResource& GetXmlResource() const { return m_xmlResource; }
    const XmlResource& GetBackgroundResource() const { return m_backgroundResource; }
    const XmlResource& GetItemResource() const { return m_itemResource; }

private:
    void ReadResourceSymbols();
    void ReadDirectories();
    void BuildTemplateKeyTrees();
    void CreateCaches();

    XmlResource m_backgroundResource;
    XmlResource m_itemResource;
    XmlResource m_xmlResource;
    std::map<int, std::unique_ptr<RegistryKeyTree>> m_templateKeyTrees;
    std::array<CString, DirectoryCount * 2> m_directoryNames;
    std::array<std::unique_ptr<XmlObjectDir>, DirectoryCount> m_directories;
    std::array<std::unique_ptr<XmlDesignSyncBitmapCache>, CacheCount> m_caches;
    std::array<LONGLONG, CacheCount> m_limits;
    Kernel::CPtr<LtUserMemBitmap> m_defaultPhoto;
    Kernel::CPtr<OrvelAV::CRenderEngine> m_engine;
    CString m_calendarTemplate;
    CString m_postcardTemplate;
    CString m_photocardTemplate;
    CString m_photoAlbumTemplate;
    CString m_failedDirectory;
};
