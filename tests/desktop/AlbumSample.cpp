// Makes an album for the desktop suite the way an import does: the add command over the photos of
// the folder named first on the command line, waited for, then saved under the second name. It
// reports "saved <items>" on its standard output, or "failed". With "--tags <album>" it opens the
// album instead and reports each item's tags sorted by name, "item <index> <file name>: <tag>,<tag>", then
// "items <count>"; before that, each rated item's "rating <index> <stars>" and the album's backups,
// "history <count>". With --oversized-tag-icons after the two names the album also gains a tag
// "Icon 0.1" whose icon is red and, below it, "Icon 1" to "Icon 6", whose icons store pictures
// that declare 11000 x 11000 pixels in a few kilobytes, and may be saved without items. With
// "--copies <n>" after the two names the album holds n copies of every added item, each copy an
// item of its own over a hard link of the photo in the folder "copies" beside the photos' folder,
// so that a very large album needs only the disk of the photos added. With "--slideshow" after the
// two names the album also gains a slideshow item "Holiday Show" over the added photos (with
// "--discslideshows" instead two short ones, "First Show" over the first two photos and "Second
// Show" over the rest, a second a slide, and with "--discmusic" the second also plays the music
// "Second Show.wav" written beside the album; the report names each slideshow disc's slideshows in
// their order, "disc <title>,<title>"), and the
// tag report names each slideshow item's title and transition, "slideshow <title> <type>", and its
// slides' file names in their order, "slides <name>,<name>". With
// "--flashslideshow" the album gains a Flash slideshow item "Holiday Flash" over the added photos
// in the shipped default style, one second a slide, and the report names each Flash slideshow
// item's name and member count, "flash <name> <members>". With
// "--printjob" the album gains a print project over the added photos (a contact sheet of 2 x 2
// with the date shown), and the report names each print project's job, "printjob <layout kind>
// <rows>x<columns> <date shown> <photos>". With "--kept-originals" after the two names every item
// gains kept originals, copies of the other items' photos, in the folder "kept" beside the
// photos' folder. With "--tag <root> <child>" after the two names every item but the last gets
// that default tag. With "--photoalbum" the album gains a photo album design "Holiday Album" of
// one page of the shipped layout "Album One Photo" holding the first photo under the title "Our
// Family"; with "--calendar" a calendar "Holiday Calendar" of the twelve months of 2027 over the
// first two photos, a page a month, the months showing them in turn. Each design item is reported
// as "design <kind bits> <members> <pages>", its pages counted in its design text, then its
// pages' titles, "designtitles <title>|<title>", and its photos' file names, "designphotos
// <name>,<name>".
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Guid.h"
#include "platform/core/PathNames.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Application.h"
#include "resources/ResourceIds.h"
#include "src/archive/ArchiveHistory.h"
#include "src/base/NewGuid.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/import/CmdItemAdd.h"
#include "src/import/CmdItemAddLoader.h"
#include "src/imaging/BitmapFill.h"
#include "src/import/FolderImport.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemParts.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/Collection.h"
#include "src/output/PrintInfo.h"
#include "src/items/RevertHistory.h"
#include "src/slideshow/FlashSlideShow.h"
#include "src/slideshow/SlideShow.h"
#include "src/tags/AlbumItemTag.h"
#include "tests/support/StoredPictureIcon.h"
#include "tests/support/TestClips.h"

namespace {

CString g_folder;
CString g_album;
bool g_report = false;
bool g_oversizedTagIcons = false;
bool g_slideShow = false;
bool g_discSlideShows = false;
bool g_discMusic = false;
bool g_printJob = false;
bool g_flashSlideShow = false;
bool g_photoAlbum = false;
bool g_calendar = false;
bool g_keptOriginals = false;
std::string g_tagRoot, g_tagChild;
int g_copies = 1;

// A slideshow item over every item of the album, as the slideshow wizard makes one: the item
// keeps its members, its definition keeps no files.
void AddSlideShow(LumivaultDoc& document, const CString& title = u"Holiday Show", int first = 0, int last = -1,
                  int slideSeconds = 4, const CString& music = u"")
{
    CPtrArray members;
    const int photos = document.GetItemCount();
    for (int i = first; i < (last < 0 ? photos : std::min(last, photos)); ++i)
        members.Add(document.GetItemAt(i));
    Kernel::CPtr<SlideShow> show(new SlideShow);
    const int transition = slideSeconds == 4 ? 2 : 0;
    show->Set(title, CStringArray(), FALSE, slideSeconds, transition, transition == 0 ? 0 : 1, TRUE, !music.IsEmpty(),
              music, FALSE, slideSeconds == 4 ? TRUE : FALSE, OrvelAV::CTPos(), 0);
    auto* item = new SlideShowItem;
    item->SetID(NewGuid());
    item->SetTitle(show->GetTitle());
    item->SetAlbumPosition(document.GetItemCount());
    item->SetContents(show.GetPtr(), members);
    CPtrArray made;
    made.Add(item);
    document.AppendItems(made);
}

// A Flash slideshow item over every item of the album, as the Flash wizard makes one.
void AddFlashSlideShow(LumivaultDoc& document)
{
    CPtrArray members;
    for (int i = 0; i < document.GetItemCount(); ++i)
        members.Add(document.GetItemAt(i));
    Kernel::CPtr<FlashSlideShow> show(new FlashSlideShow);
    show->SetTemplate(u"Full Size Images With Control Bar",
                      u"<gallery><player autoPlay=\"[{bool|Auto Play|false||}]\" "
                      u"seconds=\"[{int|Seconds per slide|1|1|30}]\"/></gallery>\r\n");
    show->Name = u"Holiday Flash";
    auto* item = new FlashSlideShowItem;
    item->SetID(NewGuid());
    item->SetTitle(show->Name);
    item->SetAlbumPosition(document.GetItemCount());
    item->SetContents(show.GetPtr(), members);
    CPtrArray made;
    made.Add(item);
    document.AppendItems(made);
}

// A print project over every item of the album, as the print dialog's finish makes one: the job
// is stored without the lock on its photos that editing it takes.
void AddPrintJob(LumivaultDoc& document)
{
    CTypedPtrArray<CPtrArray, AlbumItem*> photos;
    CPtrArray members;
    for (int i = 0; i < document.GetItemCount(); ++i) {
        photos.Add(document.GetItemAt(i));
        members.Add(document.GetItemAt(i));
    }
    Kernel::CPtr<PrintInfo> job(new PrintInfo);
    job->SetItems(photos, TRUE);
    job->SetRowsColumns(2, 2);
    job->SetShowDate(TRUE);
    job->ReleaseItemLock();
    auto* item = new PrintJobItem;
    item->SetID(NewGuid());
    item->SetTitle(u"Holiday Prints");
    item->SetAlbumPosition(document.GetItemCount());
    item->SetMemberItems(members);
    item->SetPrintInfo(job);
    CPtrArray made;
    made.Add(item);
    document.AppendItems(made);
}

// One page of a design text as the design wizard's Save and Close stores it: its layout,
// background, photo and title.
CString DesignPage(const AlbumItem& photo, const CString& layout, const CString& background, const CString& title)
{
    return CString(u"<XmlDesignPage PhotoNudges=\"\" PhotoItemIDs=\"") + GuidToString(photo.GetID()) +
           u"\" TitleEffects=\"\" TitleFont=\"DejaVu Serif\" TitleText=\"" + title +
           u"\" TitleColour=\"\" TitleOpacity=\"\" TitleUnderline=\"0\" Background=\"" + background +
           u"\" Layout=\"" + layout +
           u"\" TitlePointSize=\"30000\" TitleBold=\"0\" TitleItalic=\"0\" OriginalTemplate=\"\"/>";
}

// The design item, named and placed last, with its pages over its photos.
void AddDesign(LumivaultDoc& document, XmlDesignItem* item, const CString& title, const CString& pages,
               const CPtrArray& members)
{
    item->SetID(NewGuid());
    item->SetTitle(title);
    item->SetAlbumPosition(document.GetItemCount());
    item->SetDesignText(u"<XmlObjectCollection>" + pages + u"</XmlObjectCollection>");
    item->SetMemberItems(members);
    CPtrArray made;
    made.Add(item);
    document.AppendItems(made);
}

// A photo album design over the album's first photo, as the design wizard's Save and Close stores
// one.
void AddPhotoAlbumDesign(LumivaultDoc& document)
{
    AlbumItem* photo = document.GetItemAt(0);
    CPtrArray members;
    members.Add(photo);
    AddDesign(document, new PhotoAlbumItem, u"Holiday Album", DesignPage(*photo, u"Album One Photo", u"Linen", u"Our Family"),
              members);
}

// A calendar of the twelve months of 2027 over the album's first two photos, January showing the
// first, February the second and so on, each month in the next layout of the shipped set.
void AddCalendarDesign(LumivaultDoc& document)
{
    const CString layouts[] = {u"Calendar Grid", u"Calendar Column", u"Calendar Two Columns"};
    CPtrArray members;
    for (int i = 0; i < std::min(2, document.GetItemCount()); ++i)
        members.Add(document.GetItemAt(i));
    CString pages;
    for (int month = 0; month < 12; ++month)
        pages += DesignPage(*static_cast<AlbumItem*>(members[month % members.GetSize()]), layouts[month % 3], u"Paper",
                            u"My Year");
    auto* calendar = new CalendarItem;
    calendar->SetMonths(COleDateTime(2027, 1, 1, 0, 0, 0), COleDateTime(2027, 12, 1, 0, 0, 0));
    AddDesign(document, calendar, u"Holiday Calendar", pages, members);
}

// The TitleText values of a design text, in page order.
std::string DesignTitles(const std::string& text)
{
    static const std::string attribute = " TitleText=\"";
    std::string titles;
    for (auto at = text.find(attribute); at != std::string::npos; at = text.find(attribute, at + 1)) {
        const auto start = at + attribute.size();
        titles += (titles.empty() ? "" : "|") + text.substr(start, text.find('"', start) - start);
    }
    return titles;
}

// Copies 1 .. copies - 1 of the album's items, over hard links of their photos.
bool AddCopies(LumivaultDoc& document, int copies)
{
    const std::filesystem::path folder = std::filesystem::path(g_folder.ToUtf8()).parent_path() / "copies";
    const int count = document.GetItemCount();
    CPtrArray made;
    for (int copy = 1; copy < copies; ++copy) {
        const std::filesystem::path into = folder / ("c" + std::to_string(copy));
        std::error_code error;
        std::filesystem::create_directories(into, error);
        for (int i = 0; i < count; ++i) {
            const AlbumItem* original = document.GetItemAt(i);
            const std::filesystem::path photo(original->GetStatus()->GetFileName(TRUE).ToUtf8());
            const std::filesystem::path link = into / photo.filename();
            std::filesystem::create_hard_link(photo, link, error);
            if (error)
                return false;
            auto* item = new AlbumItem;
            item->CopyFrom(*original);
            item->SetID(NewGuid());
            item->SetFilePath(CString::FromUtf8(link.string().c_str()));
            item->SetAlbumPosition(copy * count + i);
            made.Add(item);
        }
    }
    return document.AppendItems(made) != FALSE;
}

// Each item's history of kept originals: copies of the other items' photos, the one k after it
// (in the album's order, round to the start) as its record k, named "<photo> kept <k> from
// <other photo>_BAK_.jpg".
bool AddKeptOriginals(LumivaultDoc& document)
{
    const std::filesystem::path folder = std::filesystem::path(g_folder.ToUtf8()).parent_path() / "kept";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const int count = document.GetItemCount();
    if (error || count < 2)
        return false;
    const auto photoOf = [&document](int index) {
        return std::filesystem::path(document.GetItemAt(index)->GetStatus()->GetFileName(FALSE).ToUtf8());
    };
    for (int i = 0; i < count; ++i) {
        RevertHistory* history = document.GetItemAt(i)->CreateRevertHistory();
        for (int k = 1; k < count; ++k) {
            const std::filesystem::path other = photoOf((i + k) % count);
            const std::filesystem::path kept = folder / (photoOf(i).stem().string() + " kept " + std::to_string(k) +
                                                         " from " + other.stem().string() + "_BAK_.jpg");
            std::filesystem::copy_file(other, kept, error);
            if (error || !history->AddPath(CString::FromUtf8(kept.string().c_str()), TRUE))
                return false;
        }
    }
    return true;
}

// Every item but the last under the default tag of that root and child: the last stays
// unassigned, as a pane's row counts only beside another row's.
bool TagAllButTheLast(LumivaultDoc& document)
{
    for (int i = 0; i < document.GetTopLevelTagCount(); ++i) {
        AlbumItemTag* root = document.GetTopLevelTag(i);
        if (root->GetName().ToUtf8() != g_tagRoot)
            continue;
        for (int c = 0; c < root->GetChildCount(); ++c) {
            if (root->GetChild(c)->GetName().ToUtf8() != g_tagChild)
                continue;
            CPtrArray tags;
            tags.Add(root->GetChild(c));
            for (int item = 0; item + 1 < document.GetItemCount(); ++item)
                document.GetItemAt(item)->AttachTags(tags);
            return true;
        }
    }
    return false;
}

std::vector<BYTE> RedIconPicture()
{
    LtUserMemBitmap icon;
    icon.Create(CSize(16, 16), 32, 1, 1);
    FillRect32(&icon, nullptr, RGB(255, 0, 0) | 0xFF000000u);
    const auto png = icon.CreateCommonBitmap();
    return png ? *png : std::vector<BYTE>();
}

// The file names of a collection's members in their order, "<name>,<name>".
std::string MemberNames(const Collection& collection)
{
    std::string names;
    for (int m = 0; m < collection.GetMemberCount(FALSE); ++m) {
        // A photo added in place has no link: its own file names it.
        const AlbumItem* member = collection.GetMemberItem(m);
        const CString path = member->GetStatus() != nullptr ? member->GetStatus()->GetFileName(TRUE) : member->GetLinkPath();
        names += (m == 0 ? "" : ",") + PathFileName(path).ToUtf8();
    }
    return names;
}

// Reports each item of the album with the names of its tags.
bool ReportTags(LumivaultDoc& document)
{
    if (!document.OnOpenDocument(g_album))
        return false;
    for (int i = 0; i < document.GetItemCount(); ++i) {
        AlbumItem* item = document.GetItemAt(i);
        std::string line = "item " + std::to_string(i) + " " + PathFileName(item->GetLinkPath()).ToUtf8() + ":";
        // An item keeps its tags in the order of their addresses; the names are sorted so the
        // report is the same from run to run.
        std::vector<std::string> names;
        for (int t = 0; t < item->GetTagCount(); ++t)
            names.push_back(item->GetTagAt(t)->GetName().ToUtf8());
        std::sort(names.begin(), names.end());
        for (std::size_t t = 0; t < names.size(); ++t)
            line += (t == 0 ? " " : ",") + names[t];
        std::printf("%s\n", line.c_str());
        if (const AlbumItemRating* rating = item->GetRating(); rating != nullptr && rating->GetValue() != 0)
            std::printf("rating %d %d\n", i, rating->GetValue());
        if (const auto* flash = dynamic_cast<const FlashSlideShowItem*>(item))
            if (const auto* show = dynamic_cast<const FlashSlideShow*>(flash->GetFlashSlideShow()))
                std::printf("flash %s %d\n", show->Name.ToUtf8().c_str(), flash->GetMemberCount(FALSE));
        if (const auto* collection = dynamic_cast<const SlideShowItem*>(item))
            if (const auto* show = dynamic_cast<const SlideShow*>(collection->GetSlideShow())) {
                std::printf("slideshow %s %d\n", show->GetTitle().ToUtf8().c_str(), show->GetTransitionType());
                std::printf("slides %s\n", MemberNames(*collection).c_str());
            }
        if (const auto* disc = dynamic_cast<const BurnSlideShowItem*>(item)) {
            std::string titles;
            for (int m = 0; m < disc->GetMemberCount(FALSE); ++m) {
                const auto* member = dynamic_cast<const SlideShowItem*>(disc->GetMemberItem(m));
                const auto* show = member != nullptr ? dynamic_cast<const SlideShow*>(member->GetSlideShow()) : nullptr;
                titles += (m == 0 ? "" : ",") + (show != nullptr ? show->GetTitle().ToUtf8() : std::string("?"));
            }
            std::printf("disc %s\n", titles.c_str());
        }
        if (const auto* project = dynamic_cast<const PrintJobItem*>(item))
            if (const auto* job = dynamic_cast<const PrintInfo*>(project->GetPrintInfo())) {
                int rows = 0, columns = 0;
                job->GetRowsColumns(rows, columns);
                CPtrArray photos;
                job->GetItems(photos);
                std::printf("printjob %d %dx%d %d %d\n", job->GetLayoutKind(), rows, columns, job->GetShowDate(),
                            static_cast<int>(photos.GetSize()));
            }
        if (const auto* design = dynamic_cast<const XmlDesignItem*>(item)) {
            const std::string text = design->GetDesignText().ToUtf8();
            int pages = 0;
            for (auto at = text.find("<XmlDesignPage"); at != std::string::npos; at = text.find("<XmlDesignPage", at + 1))
                ++pages;
            std::printf("design %lx %d %d\n", static_cast<unsigned long>(item->GetStatus()->GetKind()),
                        design->GetMemberCount(FALSE), pages);
            std::printf("designtitles %s\n", DesignTitles(text).c_str());
            std::printf("designphotos %s\n", MemberNames(*design).c_str());
        }
    }
    std::printf("history %d\n", document.GetArchiveHistory()->GetCount());
    std::printf("items %d\n", document.GetItemCount());
    return true;
}

// Photos, raw files, sounds and movies alike, so an album may hold the movies a case uploads.
constexpr int AllMediaKinds = 5;

class SampleApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        m_document = std::make_unique<LumivaultDoc>();
        if (g_report) {
            if (!ReportTags(*m_document))
                std::printf("failed\n");
            std::fflush(stdout);
            return FALSE;
        }
        // As File > New does: an album starts with the default tags, which it saves.
        m_document->OnNewDocument();
        CStringArray paths;
        paths.Add(g_folder);
        ImportSessionInfo info;
        info.SetSource(g_folder, ImportSourceCopied);
        auto* add = new CmdItemAdd(IDS_ALBUM_ITEMS, TRUE, paths, TRUE, MediaKindPattern(AllMediaKinds), FALSE, FALSE, FALSE, info);
        add->AddRef();
        ExecuteCommand(add, *m_document->GetUndoStack(FALSE), *m_document->GetUndoStack(TRUE));
        if (CmdItemAddLoader* loader = add->GetLoader(); loader != nullptr && loader->m_hThread != nullptr)
            WaitForSingleObject(loader->m_hThread, INFINITE);
        add->OnTimer(ItemAddTimerKey);
        add->Release();
        if (g_oversizedTagIcons) {
            TestSupport::AddTagsWithIconPictures(*m_document, u"Icon 0.", 1, RedIconPicture());
            TestSupport::AddTagsWithIconPictures(*m_document, u"Icon ", 6, TestSupport::BlankOneBitPng(11000, 11000));
        }
        const bool copied = (g_copies <= 1 || AddCopies(*m_document, g_copies)) &&
                            (!g_keptOriginals || AddKeptOriginals(*m_document)) &&
                            (g_tagRoot.empty() || TagAllButTheLast(*m_document));
        if (g_slideShow && m_document->GetItemCount() > 0)
            AddSlideShow(*m_document);
        if (g_discSlideShows && m_document->GetItemCount() > 2) {
            const int photos = m_document->GetItemCount();
            AddSlideShow(*m_document, u"First Show", 0, 2, 1);
            CString music;
            if (g_discMusic) {
                const std::filesystem::path file =
                    std::filesystem::path(g_album.ToUtf8()).parent_path() / "Second Show.wav";
                if (WriteTestClip(file.string(), {.frames = 0, .soundSeconds = 30}))
                    music = CString::FromUtf8(file.string());
            }
            AddSlideShow(*m_document, u"Second Show", 2, photos, 1, music);
        }
        if (g_printJob && m_document->GetItemCount() > 0)
            AddPrintJob(*m_document);
        if (g_flashSlideShow && m_document->GetItemCount() > 0)
            AddFlashSlideShow(*m_document);
        if (g_photoAlbum && m_document->GetItemCount() > 0)
            AddPhotoAlbumDesign(*m_document);
        if (g_calendar && m_document->GetItemCount() > 0)
            AddCalendarDesign(*m_document);
        const int count = m_document->GetItemCount();
        const bool saved = copied && (count > 0 || g_oversizedTagIcons) && m_document->DoSave(g_album, TRUE);
        if (saved)
            std::printf("saved %d\n", count);
        else
            std::printf("failed\n");
        std::fflush(stdout);
        return FALSE;
    }

private:
    std::unique_ptr<LumivaultDoc> m_document;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2) {
        g_report = std::string_view(argv[1]) == "--tags";
        g_folder = CString::FromUtf8(argv[1]);
        g_album = CString::FromUtf8(argv[2]);
        g_oversizedTagIcons = argc > 3 && std::string_view(argv[3]) == "--oversized-tag-icons";
        g_slideShow = argc > 3 && std::string_view(argv[3]) == "--slideshow";
        g_discMusic = argc > 3 && std::string_view(argv[3]) == "--discmusic";
        g_discSlideShows = g_discMusic || (argc > 3 && std::string_view(argv[3]) == "--discslideshows");
        g_printJob = argc > 3 && std::string_view(argv[3]) == "--printjob";
        g_flashSlideShow = argc > 3 && std::string_view(argv[3]) == "--flashslideshow";
        g_photoAlbum = argc > 3 && std::string_view(argv[3]) == "--photoalbum";
        g_calendar = argc > 3 && std::string_view(argv[3]) == "--calendar";
        g_keptOriginals = argc > 3 && std::string_view(argv[3]) == "--kept-originals";
        if (argc > 5 && std::string_view(argv[3]) == "--tag") {
            g_tagRoot = argv[4];
            g_tagChild = argv[5];
        }
        if (argc > 4 && std::string_view(argv[3]) == "--copies")
            g_copies = std::max(1, std::atoi(argv[4]));
    }
    SampleApp app;
    return AfxWinMain(argc, argv);
}
