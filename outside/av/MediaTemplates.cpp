/*
 * Reads the text form of media templates into objects and answers questions about them.
 * ParseTemplates splits each line into words, checks the header, and hands the lines between
 * "template" and "end" to ReadLine, which fills the open template and its options. Options are
 * stored under an upper-case key together with their kind, and a getter finds a value just when
 * the kind matches. The bit rate functions read those options, and the two size estimates are
 * built on them as inverses of each other.
 */
#include "outside/av/MediaTemplates.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

namespace OrvelAV {

namespace {

// First word of a template file's header line; the second must be the form's number, 1.
constexpr const char* kMagic = "lumivault-media-templates";
// Template files are a few kilobytes; anything far larger is not one.
constexpr std::size_t kMaxFileBytes = 1 << 20;
// Bounds each side of a frame, so width times height is at most 67,108,864 and fits an int.
constexpr int kMaxSide = 8192;
// The multiplexer's packet headers, about two bytes in a hundred of an MPEG program stream.
constexpr double kMuxOverhead = 1.02;

// Makes option lookups ignore letter case, so a GUID in a file may be written in either.
std::u16string Key(const CString& id)
{
    CString upper = id;
    upper.MakeUpper();
    return upper.Str();
}

// Two braces, 32 hexadecimal digits and 4 dashes make 38 characters; groups of 8, 4, 4, 4 and 12
// put the dashes at 9, 14, 19 and 24.
bool IsGuid(const std::string& text)
{
    if (text.size() != 38 || text.front() != '{' || text.back() != '}')
        return false;
    for (std::size_t i = 1; i < 37; ++i) {
        const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

// A line split into words; a word in double quotes keeps its spaces (\" and \\ escaped).
bool SplitWords(const std::string& line, std::vector<std::string>& words)
{
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        std::string word;
        // A quote opens a quoted word just at the start of a word; inside a bare word it is an
        // ordinary character. A pair of quotes with nothing between gives an empty word.
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // Whatever follows the backslash is taken as it is, so an escaped quote does not
                // close the word.
                if (c == '\\' && i < line.size())
                    word += line[i++];
                else
                    word += c;
            }
            if (!closed)
                return false;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return true;
}

bool ToNumber(const std::string& text, double& value)
{
    std::istringstream in(text);
    in >> value;
    // Reaching the end of the text is required, so "25fps" is refused although it starts with a
    // number.
    return in && in.eof() && std::isfinite(value);
}

// Goes through a double, so "1e3" is accepted as 1000 and "2.5" is refused. The range is checked
// before the cast because converting an out-of-range double to int is undefined; on failure the
// value is not touched.
bool ToInt(const std::string& text, long long low, long long high, int& value)
{
    double number = 0;
    if (!ToNumber(text, number) || number != std::floor(number) || number < low || number > high)
        return false;
    value = static_cast<int>(number);
    return true;
}

// One line of a template; FALSE for a line that is not one of ours.
bool ReadLine(const std::vector<std::string>& words, CMediaTemplate& into)
{
    // The caller must pass at least one word. A refused line may already have changed some fields,
    // which does no harm because ParseTemplates then drops the whole template.
    const std::string& what = words[0];
    const std::size_t n = words.size();
    if (what == "burn" && n == 4) {
        int flag = 0;
        // The comma expression stores the flag after all three numbers have been accepted and
        // yields true for the chain.
        return ToInt(words[1], -1000, 1000, into.mpegType) && ToInt(words[2], -1000, 1000, into.analogStandard) &&
               ToInt(words[3], 0, 1, flag) && ((into.flag = flag != 0), true);
    }
    if (what == "codec" && (n == 3 || n == 4)) {
        into.container = words[1];
        // A lone "-" stands for no video encoder, which lets a sound-only template name its audio
        // encoder in the fourth word.
        into.videoCodec = words[2] == "-" ? std::string() : words[2];
        into.audioCodec = n == 4 ? words[3] : std::string();
        return true;
    }
    if (what == "video" && n == 4) {
        int width = 0, height = 0;
        double rate = 0;
        if (!ToInt(words[1], 16, kMaxSide, width) || !ToInt(words[2], 16, kMaxSide, height) ||
            !ToNumber(words[3], rate) || rate <= 0 || rate > 240)
            return false;
        into.video.frameSize = CSize(width, height);
        into.video.format = CDIBFormat(width, height, 1.0, 1);
        into.video.frameRate = rate;
        return true;
    }
    if (what == "audio" && n == 3) {
        int rate = 0;
        return ToInt(words[1], 8000, 192000, rate) && ToInt(words[2], 1, 2, into.audio.channels) &&
               ((into.audio.sampleRate = rate), true);
    }
    // The remaining kinds all start with an option GUID and a value, so this check covers them
    // together and makes the first two arguments safe to read.
    if (n < 3 || !IsGuid(words[1]))
        return false;
    const CString id = CString::FromUtf8(words[1]);
    if (what == "int" && n == 3) {
        int value = 0;
        if (!ToInt(words[2], INT32_MIN, INT32_MAX, value))
            return false;
        into.options.SetInt(id, value);
        return true;
    }
    if (what == "real" && (n == 3 || n == 5)) {
        double value = 0, minimum = 0, maximum = 0;
        if (!ToNumber(words[2], value))
            return false;
        // Three words set the value alone; five also give the range, whose ends must be in order.
        if (n == 3) {
            into.options.SetReal(id, value);
            return true;
        }
        if (!ToNumber(words[3], minimum) || !ToNumber(words[4], maximum) || minimum > maximum)
            return false;
        into.options.SetRealRange(id, value, minimum, maximum);
        return true;
    }
    if (what == "size" && n == 4) {
        // Zero is allowed here, unlike in a "video" line, where each side is at least 16.
        int width = 0, height = 0;
        if (!ToInt(words[2], 0, kMaxSide, width) || !ToInt(words[3], 0, kMaxSide, height))
            return false;
        into.options.SetSize(id, CSize(width, height));
        return true;
    }
    if (what == "string" && n == 3) {
        into.options.SetString(id, CString::FromUtf8(words[2]));
        return true;
    }
    return false;
}

} // namespace

// An option stored under another kind counts as absent, so a bit rate written as "int" is not
// found by GetReal.
const CTemplateOptions::Option* CTemplateOptions::Find(const CString& id, Kind kind) const
{
    const auto found = m_options.find(Key(id));
    return found != m_options.end() && found->second.kind == kind ? &found->second : nullptr;
}

// Finds or creates the entry. A change of kind resets the whole option so that no old value or
// range is left behind; the same kind keeps its other fields, which is how SetReal preserves a
// range.
CTemplateOptions::Option& CTemplateOptions::Make(const CString& id, Kind kind)
{
    Option& option = m_options[Key(id)];
    if (option.kind != kind)
        option = Option();
    option.kind = kind;
    return option;
}

// Like the other getters, leaves the caller's value alone when the option is missing, so a default
// can be set beforehand.
bool CTemplateOptions::GetInt(const CString& id, int& value) const
{
    const Option* option = Find(id, Kind::Int);
    if (option)
        value = static_cast<int>(option->integer);
    return option != nullptr;
}

bool CTemplateOptions::GetReal(const CString& id, double& value) const
{
    const Option* option = Find(id, Kind::Real);
    if (option)
        value = option->real;
    return option != nullptr;
}

bool CTemplateOptions::GetRealRange(const CString& id, double& minimum, double& maximum) const
{
    const Option* option = Find(id, Kind::Real);
    if (!option || !option->ranged)
        return false;
    minimum = option->minimum;
    maximum = option->maximum;
    return true;
}

bool CTemplateOptions::GetSize(const CString& id, CSize& value) const
{
    const Option* option = Find(id, Kind::Size);
    if (option)
        value = option->size;
    return option != nullptr;
}

bool CTemplateOptions::GetString(const CString& id, CString& value) const
{
    const Option* option = Find(id, Kind::String);
    if (option)
        value = option->text;
    return option != nullptr;
}

void CTemplateOptions::SetInt(const CString& id, int value) { Make(id, Kind::Int).integer = value; }
void CTemplateOptions::SetReal(const CString& id, double value) { Make(id, Kind::Real).real = value; }

void CTemplateOptions::SetRealRange(const CString& id, double value, double minimum, double maximum)
{
    Option& option = Make(id, Kind::Real);
    option.real = value;
    option.ranged = true;
    option.minimum = minimum;
    option.maximum = maximum;
}

void CTemplateOptions::SetSize(const CString& id, CSize value) { Make(id, Kind::Size).size = value; }
void CTemplateOptions::SetString(const CString& id, const CString& value) { Make(id, Kind::String).text = value; }

bool CPersistentMediaTemplates::LoadTemplates(const CString& path, MediaTemplateList& templates)
{
    templates.clear();
    std::ifstream file(path.ToUtf8(), std::ios::binary);
    if (!file)
        return false;
    std::string text;
    // One byte more than the limit is asked for: a file of exactly 1,048,576 bytes passes, and a
    // larger one shows itself by filling the extra byte without being read whole.
    text.resize(kMaxFileBytes + 1);
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > kMaxFileBytes)
        return false;
    return ParseTemplates(text, templates);
}

// Moves through three states: before the header, between templates, and inside one. A wrong header
// fails the call, while a later fault just stops the loop. The result can therefore be true with
// an empty list, which callers have to check for themselves.
bool CPersistentMediaTemplates::ParseTemplates(const std::string& text, MediaTemplateList& templates)
{
    templates.clear();
    std::istringstream lines(text);
    std::string line;
    std::vector<std::string> words;
    bool started = false;
    Kernel::CPtr<CMediaTemplate> open;
    while (std::getline(lines, line)) {
        // The file is read in binary mode, so a Windows line end leaves its carriage return here.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!SplitWords(line, words))
            break;
        // An empty quoted first word is fine here: indexing an empty string at 0 gives the null
        // character.
        if (words.empty() || words[0][0] == '#')
            continue;
        if (!started) {
            if (words.size() != 2 || words[0] != kMagic || words[1] != "1")
                return false;
            started = true;
            continue;
        }
        if (!open) {
            if (words.size() != 2 || words[0] != "template")
                break;
            open = new CMediaTemplate;
            open->name = CString::FromUtf8(words[1]);
            continue;
        }
        if (words[0] == "end" && words.size() == 1) {
            // A template without a "codec" line has no container and is refused like any other
            // fault.
            if (open->container.empty())
                break;
            // A template joins the list at its "end" line and not before, so one cut off by a
            // fault or by the end of the text is left out.
            templates.push_back(open);
            open = nullptr;
            continue;
        }
        if (!ReadLine(words, *open))
            break;
    }
    return started;
}

bool CMTStreamInfo::GetStreamSettings(const CMediaTemplate* mediaTemplate, CVideoStreamInfo& video,
                                      CAudioStreamInfo& audio)
{
    if (!mediaTemplate)
        return false;
    video = mediaTemplate->video;
    audio = mediaTemplate->audio;
    return true;
}

CMediaTemplate* CMatchBurningMediaTemplate::MatchTemplate(const MediaTemplateList& templates, int mpegType,
                                                           int analogStandard, bool flag, CMediaTemplate* none, int)
{
    // List order decides between templates with the same three values. The pointer returned is not
    // an extra reference, so the list must outlive its use.
    for (const auto& candidate : templates)
        if (candidate->mpegType == mpegType && candidate->analogStandard == analogStandard && candidate->flag == flag)
            return candidate.GetPtr();
    return none;
}

// Gives 0 when the template has no such real option.
double TemplateVideoBitRate(const CMediaTemplate& mediaTemplate)
{
    double rate = 0;
    mediaTemplate.options.GetReal(TemplateOption::VideoBitRate, rate);
    return rate;
}

double TemplateAudioBitRate(const CMediaTemplate& mediaTemplate)
{
    double rate = 0;
    // Without an audio encoder no sound is written, so a bit rate option left in the template is
    // ignored.
    if (mediaTemplate.audioCodec.empty())
        return 0;
    mediaTemplate.options.GetReal(TemplateOption::AudioBitRate, rate);
    return rate;
}

LONGLONG EstimateMpegExportSize(const CMediaTemplate* mediaTemplate, double seconds, bool video, bool audio,
                                double videoBitRate, bool)
{
    // Written as a negation so that a NaN duration is refused along with zero and negative ones.
    if (!mediaTemplate || !(seconds > 0))
        return 0;
    double bits = 0;
    // A negative rate selects the template's own; 0 is taken literally and adds nothing for the
    // picture.
    if (video)
        bits += videoBitRate >= 0 ? videoBitRate : TemplateVideoBitRate(*mediaTemplate);
    if (audio)
        bits += TemplateAudioBitRate(*mediaTemplate);
    // With 1,150,000 bits of video and 224,000 of audio a second, 60 seconds make 10,305,000
    // bytes, and the packet headers raise that to 10,511,100.
    return static_cast<LONGLONG>(std::llround(bits * seconds / 8 * kMuxOverhead));
}

double EstimateMpegExportVideoBitRate(LONGLONG byteBudget, const CMediaTemplate* mediaTemplate, double seconds, bool)
{
    if (!mediaTemplate || !(seconds > 0) || byteBudget <= 0)
        return 0;
    // Undoes the size estimate step by step: 10,511,100 bytes over 60 seconds give 1,374,000 bits
    // a second, and taking off 224,000 for sound leaves 1,150,000.
    const double bits = static_cast<double>(byteBudget) * 8 / kMuxOverhead / seconds;
    // A budget too small even for the sound gives 0 instead of a negative rate, which the size
    // estimate would read as "use the template's own".
    return std::max(0.0, bits - TemplateAudioBitRate(*mediaTemplate));
}

} // namespace OrvelAV
