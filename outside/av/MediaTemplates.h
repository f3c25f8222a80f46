#pragma once
// Media templates: named recipes for writing a movie (container and encoders, frame size and
// rate, sound, and options addressed by GUID such as the bit rates), kept in template files of
// our own text form; the matching of a template to a disc format, and the size estimates.
//
// A template file:
//   lumivault-media-templates 1
//   template "MPEG1"
//   burn <mpegType> <analogStandard> <flag 0|1>
//   codec <muxer> <video encoder or -> [<audio encoder>]
//   video <width> <height> <frames a second>
//   audio <samples a second> <channels>
//   int {GUID} <value>
//   real {GUID} <value> [<minimum> <maximum>]
//   size {GUID} <width> <height>
//   string {GUID} "<text>"        (\" and \\ inside the quotes)
//   end
// Blank lines and lines starting with "#" are passed over.
#include "outside/av/StreamInfo.h"
#include "outside/kernel/RefCount.h"
#include "platform/core/CString.h"
#include "platform/core/Geometry.h"

#include <map>
#include <string>
#include <vector>

namespace OrvelAV {

// The option identifiers the program addresses.
namespace TemplateOption {
inline constexpr const char16_t* VideoBitRate = u"{2715BCA3-8305-4A15-B4B6-435EA91CE59C}";
inline constexpr const char16_t* FrameSize = u"{274A46E6-B81D-4FEC-8FE8-9F660739925D}";
inline constexpr const char16_t* AudioFormat = u"{277ABF67-F3E6-489F-8216-5E62FDBD01E6}";
inline constexpr const char16_t* AudioSampleRate = u"{C422B067-4726-4214-B5F3-CCD816A1861A}";
inline constexpr const char16_t* AudioSampleBits = u"{4CCB5AEE-48A1-46FB-A9DA-48613CF45490}";
inline constexpr const char16_t* AudioChannels = u"{A67544AF-54A8-475F-B0A1-858C3C006A2F}";
inline constexpr const char16_t* AudioBitRate = u"{25A32B08-771E-46E3-B37C-16C1B2982FD3}";
inline constexpr const char16_t* WindowsMediaProfile = u"{B466F2C3-00AF-4EB7-84F2-C1EB0A99E151}";
} // namespace TemplateOption

// A template's options by GUID (upper case, with braces), each of one kind.
class CTemplateOptions {
public:
    bool GetInt(const CString& id, int& value) const;
    bool GetReal(const CString& id, double& value) const;
    // FALSE when the real option has no range.
    bool GetRealRange(const CString& id, double& minimum, double& maximum) const;
    bool GetSize(const CString& id, CSize& value) const;
    bool GetString(const CString& id, CString& value) const;

    void SetInt(const CString& id, int value);
    // Keeps a range the option has.
    void SetReal(const CString& id, double value);
    void SetRealRange(const CString& id, double value, double minimum, double maximum);
    void SetSize(const CString& id, CSize value);
    void SetString(const CString& id, const CString& value);
    bool IsEmpty() const { return m_options.empty(); }

private:
    enum class Kind { Int, Real, Size, String };
    struct Option {
        Kind kind = Kind::Int;
        long long integer = 0;
        double real = 0;
        bool ranged = false;
        double minimum = 0;
        double maximum = 0;
        CSize size;
        CString text;
    };
    const Option* Find(const CString& id, Kind kind) const;
    Option& Make(const CString& id, Kind kind);

    std::map<std::u16string, Option> m_options;
};

class CMediaTemplate : public Kernel::CRefCount {
public:
    CString name;
    // What a disc format asks of it (CMatchBurningMediaTemplate).
    int mpegType = 0;
    int analogStandard = 0;
    bool flag = false;
    std::string container;
    std::string videoCodec;
    std::string audioCodec;
    CVideoStreamInfo video;
    CAudioStreamInfo audio;
    CTemplateOptions options;
};

using MediaTemplateList = std::vector<Kernel::CPtr<CMediaTemplate>>;

class CPersistentMediaTemplates {
public:
    // The templates of the file, in its order. FALSE when the file cannot be read or is not a
    // template file; a template with a fault ends the reading there (the ones before it stay).
    static bool LoadTemplates(const CString& path, MediaTemplateList& templates);
    static bool ParseTemplates(const std::string& text, MediaTemplateList& templates);
};

class CMTStreamInfo {
public:
    static bool GetStreamSettings(const CMediaTemplate* mediaTemplate, CVideoStreamInfo& video, CAudioStreamInfo& audio);
};

class CMatchBurningMediaTemplate {
public:
    // The first template made for the disc format's MPEG type, analog standard and flag; the
    // given fallback when none is.
    static CMediaTemplate* MatchTemplate(const MediaTemplateList& templates, int mpegType, int analogStandard,
                                         bool flag, CMediaTemplate* none, int);
};

// The bit rates a template writes, bits a second; its own when the given rate is negative.
double TemplateVideoBitRate(const CMediaTemplate& mediaTemplate);
double TemplateAudioBitRate(const CMediaTemplate& mediaTemplate);

// Bytes a movie of the template lasting the seconds takes: the chosen streams' bit rates and
// the multiplexer's packet headers (about two in a hundred).
LONGLONG EstimateMpegExportSize(const CMediaTemplate* mediaTemplate, double seconds, bool video, bool audio,
                                double videoBitRate, bool);
// The video bit rate that fills the byte budget over the seconds beside the template's sound.
double EstimateMpegExportVideoBitRate(LONGLONG byteBudget, const CMediaTemplate* mediaTemplate, double seconds, bool);

} // namespace OrvelAV
