/*
 * Turns a finished movie into a video CD or DVD image by writing XML control files, running
 * command-line authoring tools on them and moving the result to its target. The DVD path has two
 * steps: MakeDvdFolder encodes the optional menu, has spumux lay its buttons over it and calls
 * dvdauthor, and MakeDvdImage packs that folder with xorriso. Intermediate files have fixed names
 * in the work folder, so two runs must not share one at the same time. A step that fails fills
 * error and ends the run.
 */
#include "outside/burn/VideoDiscAuthoring.h"

#include "outside/burn/BurnInfo.h"
#include "outside/burn/DataStore.h"
#include "platform/core/DesktopLaunch.h"
#include "platform/imaging/RasterBitmap.h"
#include "platform/imaging/RasterFile.h"
#include "platform/media/MediaWriter.h"
#include "platform/xml/XmlDom.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace VideoDiscAuthoring {

namespace {

fs::path PathOf(const CString& path) { return fs::path(path.ToUtf8()); }
CString TextOf(const fs::path& path) { return CString::FromUtf8(path.string()); }
CString Number(long long value) { return CString::FromUtf8(std::to_string(value)); }

// The program that authors a video CD.
constexpr const char16_t* kVideoCdProgram = u"vcdxbuild";

CString NotInstalled(const CString& program)
{
    return u"The disc image could not be made: the program \"" + program + u"\" is not installed.";
}

// The DVD disc format of the frame.
int DvdDocSize(DiscFormat format)
{
    if (format.pal)
        return format.wide ? DocSize::PalDvdWide : DocSize::PalDvd;
    return format.wide ? DocSize::NtscDvdWide : DocSize::NtscDvd;
}

// Appends a new element to parent and returns it, so that calls can be nested and attributes set
// on the result. An empty text adds no text node. Text goes in as a DOM node and is not pasted
// into markup by hand.
XmlDomNodePtr Add(const XmlDomDocumentPtr& document, const XmlDomNodePtr& parent, const CString& name,
                  const CString& text = CString())
{
    XmlDomNodePtr element = document->createElement(name);
    if (!text.IsEmpty())
        element->appendChild(document->createTextNode(text));
    parent->appendChild(element);
    return element;
}

// Only the root element is serialised, so the XML declaration and the optional doctype are put in
// front here. A doctype has to bring its own line break.
CString WithHeader(const XmlDomDocumentPtr& document, const CString& doctype = CString())
{
    return u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + doctype + document->documentElement()->xml() + u"\n";
}

// One check at the end is enough: a stream that failed to open or to write stays in its failed
// state, and the result of flush() shows it.
bool WriteText(const fs::path& path, const CString& text)
{
    const std::string bytes = text.ToUtf8();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

// Runs one tool to its end; FALSE with the reason when it is missing or fails.
BOOL RunTool(const CString& program, const std::vector<CString>& arguments, CString& error,
             const CString& input = CString(), const CString& output = CString())
{
    DWORD code = 0;
    // Either path being set selects the launcher that takes files for input and output. A launch
    // that does not start is reported as a missing program, a non-zero exit status as a failure
    // with its number.
    const BOOL started = input.IsEmpty() && output.IsEmpty()
                             ? LaunchProgram(program, arguments, &code)
                             : LaunchProgramWithFiles(program, arguments, input, output, &code);
    if (!started) {
        error = NotInstalled(program);
        return FALSE;
    }
    if (code != 0) {
        error = u"The disc image could not be made: \"" + program + u"\" failed with exit status " +
                Number(static_cast<long long>(code)) + u".";
        return FALSE;
    }
    return TRUE;
}

// Moves a finished file onto the target, across file systems too; the target changes only once
// the whole file stands beside it.
bool MoveInto(const fs::path& from, const fs::path& to)
{
    // A plain rename replaces the target in one step but cannot cross file systems. When it fails,
    // the file is copied to a hidden name in the target's own folder, ".disc.iso.part" for
    // "disc.iso", so that the second rename stays within one file system.
    std::error_code failed;
    fs::rename(from, to, failed);
    if (!failed)
        return true;
    const fs::path beside = to.parent_path() / ("." + to.filename().string() + ".part");
    fs::remove(beside, failed);
    if (!fs::copy_file(from, beside, fs::copy_options::overwrite_existing, failed)) {
        fs::remove(beside, failed);
        return false;
    }
    fs::rename(beside, to, failed);
    if (failed) {
        fs::remove(beside, failed);
        return false;
    }
    // The target is whole by now, so a source that cannot be deleted does not count as a failure.
    fs::remove(from, failed);
    return true;
}

// Tests that the path has a file name and that its folder exists, which catches a mistyped target
// before any long work. It does not try to write there. A bare file name is refused too, as its
// parent path is empty.
bool CanWriteBeside(const fs::path& target, CString& error)
{
    std::error_code failed;
    if (target.filename().empty() || !fs::is_directory(target.parent_path(), failed)) {
        error = u"The disc image could not be made: the folder \"" + TextOf(target.parent_path()) + u"\" does not exist.";
        return false;
    }
    return true;
}

bool SaveHighlight(const MenuPage& menu, const fs::path& path)
{
    Imaging::LtBitmapHandle bitmap;
    // The size test has to come before the copy, because memcpy would read past the end of a short
    // highlight. Rows are then copied one at a time to wherever the bitmap keeps them.
    if (!bitmap.Allocate(menu.width, menu.height, 32) ||
        menu.highlight.size() != static_cast<std::size_t>(menu.width) * static_cast<std::size_t>(menu.height))
        return false;
    for (int row = 0; row < menu.height; ++row)
        std::memcpy(bitmap.Row(row), menu.highlight.data() + static_cast<std::size_t>(row) * menu.width,
                    static_cast<std::size_t>(menu.width) * 4);
    std::vector<BYTE> png;
    if (!Imaging::EncodePng(bitmap, png))
        return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out.flush());
}

// The menu page as a still MPEG-2 stream of the DVD kind, a second long.
bool EncodeMenu(const MenuPage& menu, DiscFormat format, const fs::path& path)
{
    // The writer is handed a bare pointer to the pixels, so their number must match the frame size
    // exactly.
    if (menu.picture.size() != static_cast<std::size_t>(menu.width) * static_cast<std::size_t>(menu.height))
        return false;
    Media::WriterOptions options;
    options.container = "dvd";
    options.videoCodec = "mpeg2video";
    options.audioCodec = "mp2";
    options.width = menu.width;
    options.height = menu.height;
    options.frameRate = format.pal ? 25 : 29.97;
    options.sampleAspect = DocSize::GetPixelAspect(DvdDocSize(format));
    options.videoBitRate = 4000000;
    options.audioBitRate = 192000;
    options.sampleRate = 48000;
    options.channels = 2;
    std::error_code ignored;
    fs::remove(path, ignored);
    Media::MediaWriter writer;
    if (!writer.Open(path.string(), options))
        return false;
    // The sample count divides evenly: 48000 / 25 gives 1920 samples a frame for PAL, 48000 / 30
    // gives 1600 for NTSC. The buffer holds twice that, one value for each of the two channels,
    // and the same picture and silence are written for every frame.
    const int frames = format.pal ? 25 : 30;
    const int samplesPerFrame = options.sampleRate / frames;
    const std::vector<std::int16_t> silence(static_cast<std::size_t>(samplesPerFrame) * 2, 0);
    for (int frame = 0; frame < frames; ++frame)
        if (!writer.WriteVideo(menu.picture.data()) || !writer.WriteAudio(silence.data(), samplesPerFrame)) {
            writer.Abort();
            return false;
        }
    return writer.Finish();
}

// The CUE vcdxbuild wrote names the BIN by the path it was given; the image keeps it by its
// file name so that the pair can move together.
bool WriteCueFor(const fs::path& builtCue, const fs::path& targetCue, const CString& binName)
{
    std::ifstream in(builtCue, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string cue = text.str();
    // A CUE that could not be opened ends here. An empty one passes this test and is caught by the
    // search below.
    if (!in && !in.eof())
        return false;
    const std::size_t file = cue.find("FILE \"");
    const std::size_t close = file == std::string::npos ? file : cue.find("\" BINARY", file + 6);
    if (close == std::string::npos)
        return false;
    // Only the path between the quotes of the first FILE line is replaced. With FILE
    // "/w/videocd.bin" BINARY at the start of the text, file is 0 and close is 20, so the 14
    // characters from position 6 give way to the file name.
    cue.replace(file + 6, close - file - 6, binName.ToUtf8());
    const fs::path beside = targetCue.parent_path() / ("." + targetCue.filename().string() + ".part");
    {
        std::ofstream out(beside, std::ios::binary | std::ios::trunc);
        out.write(cue.data(), static_cast<std::streamsize>(cue.size()));
        if (!out.flush())
            return false;
    }
    // The block above ends the stream's life, so the file is closed before it is renamed over the
    // target.
    std::error_code failed;
    fs::rename(beside, targetCue, failed);
    return !failed;
}

} // namespace

BOOL CanMakeVideoCd(CString& error)
{
    if (!FindProgram(kVideoCdProgram).IsEmpty())
        return TRUE;
    error = NotInstalled(kVideoCdProgram);
    return FALSE;
}

CString CuePathOf(const CString& binPath)
{
    fs::path path = PathOf(binPath);
    // Only the last extension is swapped, and one is added where there is none: "disc.bin" and
    // "disc" both give "disc.cue".
    path.replace_extension(".cue");
    return TextOf(path);
}

// Keeps ASCII letters, digits and underscores and turns a run of spaces into one underscore; other
// characters are dropped. "My Trip - 2!" becomes "MY_TRIP_2": the space after the dash adds
// nothing, since the last character kept is already an underscore.
CString VolumeIdOf(const CString& title)
{
    std::u16string id;
    for (char16_t c : title.Str()) {
        if (id.size() == 32)
            break;
        if (c >= u'a' && c <= u'z')
            id.push_back(static_cast<char16_t>(c - u'a' + u'A'));
        else if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_')
            id.push_back(c);
        else if (c == u' ' && !id.empty() && id.back() != u'_')
            id.push_back(u'_');
    }
    // Trimming comes after the cut at 32 characters, which may itself leave an underscore at the
    // end. A title of nothing but underscores is emptied here and takes the fallback name.
    while (!id.empty() && id.back() == u'_')
        id.pop_back();
    return id.empty() ? CString(u"LUMIVAULT") : CString(id.c_str());
}

CString ChapterTime(double seconds)
{
    // Rounding to whole milliseconds before splitting carries correctly into the larger units:
    // 59.9996 seconds becomes 60000 and prints as "0:01:00.000", not as 59 seconds and 1000
    // milliseconds. A negative position counts as 0.
    const long long milliseconds = std::max(0LL, std::llround(seconds * 1000));
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld.%03lld", milliseconds / 3600000, milliseconds / 60000 % 60,
                  milliseconds / 1000 % 60, milliseconds % 1000);
    return CString::FromUtf8(text);
}

CString VideoCdControl(const CString& movie, const std::vector<Chapter>& chapters, const CString& title)
{
    XmlDomDocumentPtr document = XmlDomDocument::Create();
    XmlDomNodePtr root = document->createElement(u"videocd");
    document->appendChild(root);
    root->setAttribute(u"xmlns", u"http://www.gnu.org/software/vcdimager/1.0/");
    root->setAttribute(u"class", u"vcd");
    root->setAttribute(u"version", u"2.0");
    const CString id = VolumeIdOf(title);
    XmlDomNodePtr info = Add(document, root, u"info");
    // The album identifier is held to 16 characters, half the length the volume name may have.
    Add(document, info, u"album-id", id.Left(16));
    Add(document, info, u"volume-count", u"1");
    Add(document, info, u"volume-number", u"1");
    Add(document, info, u"restriction", u"0");
    XmlDomNodePtr pvd = Add(document, root, u"pvd");
    Add(document, pvd, u"volume-id", id);
    Add(document, pvd, u"system-id", u"CD-RTOS CD-BRIDGE");
    XmlDomNodePtr items = Add(document, root, u"sequence-items");
    XmlDomNodePtr sequence = Add(document, items, u"sequence-item");
    sequence->setAttribute(u"src", movie);
    sequence->setAttribute(u"id", u"sequence-00");
    // The first chapter is the sequence's own start; each further one an entry of its own.
    Add(document, sequence, u"default-entry")->setAttribute(u"id", u"entry-00");
    // Starting at 1 means that an empty list or a single chapter yields no extra entry, and that
    // the first chapter's own time is not read. Each entry's text is its start in seconds, such as
    // "65.500".
    for (std::size_t i = 1; i < chapters.size(); ++i) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.3f", chapters[i].seconds);
        // Adding 100 and dropping the first digit pads the number to two places: index 7 gives
        // "107" and so "entry-07".
        Add(document, sequence, u"entry", CString::FromUtf8(seconds))
            ->setAttribute(u"id", u"entry-" + CString::FromUtf8(std::to_string(100 + i).substr(1)));
    }
    return WithHeader(document, u"<!DOCTYPE videocd PUBLIC \"-//GNU//DTD VideoCD//EN\" "
                                u"\"http://www.gnu.org/software/vcdimager/videocd.dtd\">\n");
}

// An empty menuMovie selects a disc without a menu, which plays the title and exits. With a menu
// the disc starts at the menu page, its buttons jump to the chapters, and the end of the title
// leads back to it.
CString DvdAuthorControl(const CString& outputFolder, const CString& titleMovie, const std::vector<Chapter>& chapters,
                         const CString& menuMovie, DiscFormat format)
{
    XmlDomDocumentPtr document = XmlDomDocument::Create();
    XmlDomNodePtr root = document->createElement(u"dvdauthor");
    document->appendChild(root);
    root->setAttribute(u"dest", outputFolder);
    const CString videoFormat = format.pal ? u"pal" : u"ntsc";
    // The title set's attributes say the shape the streams are encoded for, so a player shows
    // them at it.
    const CSize shape = DocSize::GetDisplayAspect(DvdDocSize(format));
    const CString aspect = Number(shape.cx) + u":" + Number(shape.cy);
    // The menus and the titles all take their format and aspect from this one helper, so the
    // values cannot drift apart.
    const auto addVideo = [&](const XmlDomNodePtr& parent) {
        XmlDomNodePtr video = Add(document, parent, u"video");
        video->setAttribute(u"format", videoFormat);
        video->setAttribute(u"aspect", aspect);
    };
    // The menu page is the title set's root menu: only from there may a button jump to a chapter.
    XmlDomNodePtr vmgm = Add(document, root, u"vmgm");
    XmlDomNodePtr titleset = Add(document, root, u"titleset");
    if (!menuMovie.IsEmpty()) {
        Add(document, vmgm, u"fpc", u"jump titleset 1 menu;");
        addVideo(Add(document, vmgm, u"menus"));
        XmlDomNodePtr menus = Add(document, titleset, u"menus");
        addVideo(menus);
        XmlDomNodePtr pgc = Add(document, menus, u"pgc");
        pgc->setAttribute(u"entry", u"root");
        XmlDomNodePtr vob = Add(document, pgc, u"vob");
        vob->setAttribute(u"file", menuMovie);
        // The menu movie lasts only about a second, so the endless pause is what keeps the page up
        // until a button is chosen.
        vob->setAttribute(u"pause", u"inf");
        // Button b1 jumps to chapter 1, b2 to chapter 2 and so on. SpumuxControl gives its buttons
        // the same names, so the chapters here and the buttons there must agree in number and
        // order.
        for (std::size_t i = 0; i < chapters.size(); ++i)
            Add(document, pgc, u"button", u"jump title 1 chapter " + Number(static_cast<long long>(i + 1)) + u";")
                ->setAttribute(u"name", u"b" + Number(static_cast<long long>(i + 1)));
    }
    XmlDomNodePtr titles = Add(document, titleset, u"titles");
    addVideo(titles);
    XmlDomNodePtr pgc = Add(document, titles, u"pgc");
    XmlDomNodePtr vob = Add(document, pgc, u"vob");
    vob->setAttribute(u"file", titleMovie);
    // Chapter points are joined with commas: chapters at 0 and 65.5 seconds give
    // "0:00:00.000,0:01:05.500". Without chapters the title still gets one point at its start.
    CString points;
    for (const Chapter& chapter : chapters)
        points += (points.IsEmpty() ? CString() : CString(u",")) + ChapterTime(chapter.seconds);
    vob->setAttribute(u"chapters", points.IsEmpty() ? CString(u"0:00:00.000") : points);
    Add(document, pgc, u"post", menuMovie.IsEmpty() ? CString(u"exit;") : CString(u"call menu;"));
    return WithHeader(document);
}

CString SpumuxControl(const CString& highlightPicture, const std::vector<CRect>& buttons)
{
    XmlDomDocumentPtr document = XmlDomDocument::Create();
    XmlDomNodePtr root = document->createElement(u"subpictures");
    document->appendChild(root);
    XmlDomNodePtr spu = Add(document, Add(document, root, u"stream"), u"spu");
    spu->setAttribute(u"start", u"00:00:00.00");
    spu->setAttribute(u"force", u"yes");
    // One picture serves both states, so a button looks the same when it is chosen as when it is
    // merely highlighted.
    spu->setAttribute(u"highlight", highlightPicture);
    spu->setAttribute(u"select", highlightPicture);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // The subpicture's rows come in pairs: the buttons start and end on even rows.
        const CRect& area = buttons[i];
        XmlDomNodePtr button = Add(document, spu, u"button");
        button->setAttribute(u"name", u"b" + Number(static_cast<long long>(i + 1)));
        button->setAttribute(u"x0", Number(area.left));
        // Clearing the lowest bit rounds down to an even row: 57 becomes 56, and 56 stays. Columns
        // need no such rounding.
        button->setAttribute(u"y0", Number(area.top & ~1));
        button->setAttribute(u"x1", Number(area.right));
        button->setAttribute(u"y1", Number(area.bottom & ~1));
    }
    return WithHeader(document);
}

BOOL MakeVideoCd(const CString& movie, const std::vector<Chapter>& chapters, const CString& title,
                 const CString& binPath, const CString& workFolder, CString& error)
{
    const fs::path target = PathOf(binPath);
    const fs::path work = PathOf(workFolder);
    if (!CanWriteBeside(target, error))
        return FALSE;
    const CString binName = TextOf(target.filename());
    // The CUE puts the name between quotation marks, and a mark inside the name would end it
    // early. Refusing it here comes before any tool has run.
    if (binName.Find(u'"') >= 0) {
        error = u"The disc image could not be made: the name of a video CD image cannot hold a quotation mark.";
        return FALSE;
    }
    const fs::path control = work / "videocd.xml";
    const fs::path builtBin = work / "videocd.bin";
    const fs::path builtCue = work / "videocd.cue";
    if (!WriteText(control, VideoCdControl(movie, chapters, title))) {
        error = u"The disc image could not be made: the folder for its work cannot be written.";
        return FALSE;
    }
    if (!RunTool(kVideoCdProgram, {u"--cue-file", TextOf(builtCue), u"--bin-file", TextOf(builtBin), TextOf(control)},
                 error))
        return FALSE;
    // The BIN goes first, and the CUE is written only if that worked, so a new CUE does not appear
    // for a BIN that never arrived. The CUE gets binName in place of the work folder's path.
    if (!MoveInto(builtBin, target) || !WriteCueFor(builtCue, PathOf(CuePathOf(binPath)), binName)) {
        error = u"The disc image could not be written to \"" + binPath + u"\": the disk may be full.";
        return FALSE;
    }
    return TRUE;
}

BOOL MakeDvdFolder(const CString& movie, const std::vector<Chapter>& chapters, const MenuPage& menu, DiscFormat format,
                   const CString& workFolder, CString& dvdFolder, CString& error)
{
    const fs::path work = PathOf(workFolder);
    CString menuMovie;
    // No buttons means no menu: menuMovie then stays empty, and DvdAuthorControl leaves the menu
    // out.
    if (!menu.buttons.empty()) {
        const fs::path plain = work / "menu-page.mpg";
        const fs::path highlight = work / "menu-highlight.png";
        const fs::path buttons = work / "menu-buttons.xml";
        const fs::path withButtons = work / "menu.mpg";
        if (!EncodeMenu(menu, format, plain) || !SaveHighlight(menu, highlight) ||
            !WriteText(buttons, SpumuxControl(TextOf(highlight), menu.buttons))) {
            error = u"The disc image could not be made: its menu page could not be written.";
            return FALSE;
        }
        // spumux works as a filter: the plain menu movie is its input and the movie with buttons
        // its output, while the control file is a normal argument. That control file names the
        // highlight picture, so all three files must be written before this call.
        if (!RunTool(u"spumux", {u"-m", u"dvd", u"-s", u"0", TextOf(buttons)}, error, TextOf(plain), TextOf(withButtons)))
            return FALSE;
        menuMovie = TextOf(withButtons);
    }
    const fs::path folder = work / "dvd";
    std::error_code ignored;
    // dvdauthor adds title sets to a folder that already holds some, so the result of an earlier
    // run in the same work folder has to go first.
    fs::remove_all(folder, ignored);
    const fs::path control = work / "dvdauthor.xml";
    if (!WriteText(control, DvdAuthorControl(TextOf(folder), movie, chapters, menuMovie, format))) {
        error = u"The disc image could not be made: the folder for its work cannot be written.";
        return FALSE;
    }
    if (!RunTool(u"dvdauthor", {u"-x", TextOf(control)}, error))
        return FALSE;
    // The output parameter is set only after dvdauthor has succeeded; on failure it keeps the
    // caller's value.
    dvdFolder = TextOf(folder);
    return TRUE;
}

BOOL MakeDvdImage(const CString& dvdFolder, const CString& title, const CString& isoPath, const CString& workFolder,
                  CString& error)
{
    const fs::path target = PathOf(isoPath);
    if (!CanWriteBeside(target, error))
        return FALSE;
    const fs::path builtIso = PathOf(workFolder) / "dvd.iso";
    std::error_code ignored;
    // An image left by an earlier run is cleared away so that xorriso starts without a file at its
    // output path.
    fs::remove(builtIso, ignored);
    if (!RunTool(u"xorriso", {u"-as", u"mkisofs", u"-quiet", u"-V", VolumeIdOf(title), u"-o", TextOf(builtIso),
                              dvdFolder},
                 error))
        return FALSE;
    if (!MoveInto(builtIso, target)) {
        error = u"The disc image could not be written to \"" + isoPath + u"\": the disk may be full.";
        return FALSE;
    }
    return TRUE;
}

BOOL MakeDvd(const CString& movie, const std::vector<Chapter>& chapters, const MenuPage& menu, DiscFormat format,
             const CString& title, const CString& isoPath, const CString& workFolder, CString& error)
{
    CString dvdFolder;
    // The target is tested here as well as in MakeDvdImage, so that a missing folder is reported
    // before the menu is encoded and the DVD authored.
    if (!CanWriteBeside(PathOf(isoPath), error) ||
        !MakeDvdFolder(movie, chapters, menu, format, workFolder, dvdFolder, error))
        return FALSE;
    return MakeDvdImage(dvdFolder, title, isoPath, workFolder, error);
}

void MapDvdFolder(const CString& dvdFolder, OrvelBurnAS::CDataStore& store)
{
    const fs::path root = PathOf(dvdFolder);
    std::error_code failed;
    std::vector<fs::path> files;
    // is_regular_file follows symbolic links, so links need the second test to be left out. The
    // paths are gathered first because a directory walk has no fixed order.
    for (fs::recursive_directory_iterator it(root, failed), end; !failed && it != end; it.increment(failed))
        if (it->is_regular_file(failed) && !it->is_symlink(failed))
            files.push_back(it->path());
    // In name order, so that the title set's files follow the menus' as players expect.
    std::sort(files.begin(), files.end());
    // The place on the disc is the path relative to the root, for example "VIDEO_TS/VIDEO_TS.IFO".
    for (const fs::path& file : files)
        store.AddMapping(TextOf(file), TextOf(file.lexically_relative(root)));
}

// xorriso refuses to copy files out of an image until -osirrox is switched on, so that option has
// to stand before -extract.
BOOL UnpackDvdImage(const CString& isoPath, const CString& folder, CString& error)
{
    // The image's files go below the folder and nowhere else: xorriso maps the image's root there.
    return RunTool(u"xorriso", {u"-osirrox", u"on", u"-indev", isoPath, u"-extract", u"/", folder}, error);
}

} // namespace VideoDiscAuthoring
