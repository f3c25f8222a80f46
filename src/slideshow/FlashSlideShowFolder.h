#pragma once
// The folder a Flash slideshow is shown and published from: "desc.xml" (the slide list, then the
// gallery style's template with the user's values), "desc.swf" (the style's movie), the slide
// pictures with their 100 x 100 thumbnails and, when the show names one, the music with
// "music.swf". ShockObject tells a player window which movie of such a folder to load.
#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/ui/Wnd.h"
#include "src/base/RefCount.h"
#include "src/imaging/LtUserMemBitmap.h"

#include <utility>
#include <vector>

class ShockPreset;

class ShockObject : public RefCount {
public:
    ShockObject() = default;
    ~ShockObject() override = default;
    virtual void Assign(const ShockObject& other);

    void SetMovie(const CString& movie) { m_movie = movie; }
    void SetFlashVar1(const CString& value) { m_flashVar1 = value; }
    const CString& GetMovie() const { return m_movie; }
    const CString& GetFlashVar1() const { return m_flashVar1; }
    int GetScaleMode() const { return m_scaleMode; }
    int GetQuality() const { return m_quality; }
    int GetAlign() const { return m_align; }

private:
    CString m_movie;
    CString m_flashVar1;
    int m_scaleMode = 0;
    int m_quality = 4;
    int m_align = 0;
};

// A picture and its thumbnail, the files one slide is made of.
using FlashSlideFiles = std::pair<CString, CString>;

inline constexpr const char16_t* FlashDescName = u"desc.xml";
inline constexpr const char16_t* FlashMovieName = u"desc.swf";
inline constexpr const char16_t* FlashMusicPlayerName = u"music.swf";
inline constexpr int FlashThumbnailSide = 100;

// The text of "desc.xml": one slide node a readable picture (the shorter list bounds the count),
// names only, escaped for the attribute they stand in; then presetText as it is.
CString BuildFlashDescXml(const CStringArray& pictures, const CStringArray& thumbnails, const CString& presetText);
// Writes that text as UTF-8; FALSE when the file cannot be written whole.
BOOL WriteFlashDescFile(const CString& path, const CString& text);
// The largest centred square of the source at 100 x 100; empty for a source of neither 24 nor
// 32 bits a pixel.
Kernel::CPtr<LtUserMemBitmap> MakeFlashThumbnail(const Kernel::CPtr<LtUserMemBitmap>& source);
// The folder followed by the path's file name.
CString FlashFolderDestination(const CString& folder, const CString& path);
// The music the show names, as source and destination pairs ("x.mp3", then "music.swf") into
// folder; none unless exactly one music parameter names a plain file name whose ".mp3" is in
// the music folder.
void AddFlashMusicCopies(const ShockPreset& show, const CString& folder, CStringArray& sources, CStringArray& targets);
// The copies that fill the folder (ending with a separator) beside its "desc.xml": each slide's
// picture and thumbnail under its own name, the style's movie as "desc.swf", and the music.
void AddFlashFolderCopies(const ShockPreset& show, const CString& folder, const std::vector<FlashSlideFiles>& slides,
                          CStringArray& sources, CStringArray& targets);
// Writes the folder (ending with a separator) and gives the record that loads it; empty when
// "desc.xml" cannot be written or a copy fails.
Kernel::CPtr<ShockObject> WriteFlashSlideShowFolder(CWnd* owner, const CString& folder, const ShockPreset& show,
                                                    const CStringArray& pictures, const CStringArray& thumbnails,
                                                    const std::vector<FlashSlideFiles>& copies);
