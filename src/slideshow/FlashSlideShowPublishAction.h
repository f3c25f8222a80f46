#pragma once
// FlashSlideShowPublishAction: a Flash slideshow item's members published as a small web folder
// a browser opens: "index.html" made from the installed page template, and beside it "lvimages"
// (the slide list, the slide pictures and thumbnails, the style's movie and any music) and
// "lvscripts" (the player version script). The page is opened once it is written; a failed
// write asks whether to try again over the same slides.
#include "src/slideshow/CreateFlashSlideShowFilesAction.h"

class FlashSlideShow;

class FlashSlideShowPublishAction : public CreateFlashSlideShowFilesAction {
public:
    // show: the definition published (copied); folder: where, trimmed and ending with a separator.
    FlashSlideShowPublishAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& members, const CString& folder,
                                const FlashSlideShow& show, BOOL waitForIdleUi);
    ~FlashSlideShowPublishAction() override;

    BOOL WantsSecondRun() override;
    BOOL Output() override;

    // Writes the folder; FALSE on failure, with the error flag set when a retry may mend it.
    BOOL Publish();
    BOOL HasError() const { return m_error; }
    const CString& GetFolder() const { return m_folder; }

protected:
    // The installed page template and player version script.
    virtual CString GetPageTemplatePath() const;
    virtual CString GetVersionScriptPath() const;

private:
    BOOL m_error = FALSE;
    Kernel::CPtr<FlashSlideShow> m_show;
    CString m_folder;
};

inline constexpr const char16_t* FlashPageName = u"index.html";
inline constexpr const char16_t* FlashImagesFolder = u"lvimages";
inline constexpr const char16_t* FlashScriptsFolder = u"lvscripts";
inline constexpr const char16_t* FlashVersionScriptName = u"jsFlashVer.js";

// The page from the template's text: each of its thirteen placeholders filled wherever it stands
// (FALSE when one is missing), and "%slides%", where the template has it, the slide pictures as
// images for browsers without a Flash player. metaContent describes the program that made it.
BOOL BuildFlashPublishPage(const CString& templateText, const CString& metaContent, const CStringArray& pictures,
                           CString& page);
// The template file read as UTF-8; FALSE when it cannot be read or is larger than a template may be.
BOOL ReadFlashPageTemplate(const CString& path, CString& text);

// TRUE at the first entry of the folder that is a file.
BOOL FolderHasFiles(const CString& folder);
// TRUE when the folder holds what a publish writes: "index.html", or a file in "lvimages" or
// "lvscripts".
BOOL IsPublishFolderUsed(const CString& folder);
