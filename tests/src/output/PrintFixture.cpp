/*
 * Gives the print tests their album, photos, loose items and printer, and sends a job through the
 * print view. SetUp installs the printer after the base settings, and TearDown lets go in the
 * other direction, album first. AddPhoto saves a real picture file and appends an item over it to
 * the album, so template files have to be written before the first photo. PrintOnTestPrinter hands
 * back the pages the printer kept from one run.
 */
#include "tests/src/output/PrintFixture.h"

#include "src/items/AlbumItemStatus.h"
#include "src/imaging/BitmapFill.h"
#include "src/output/PrintJobView.h"

#include "tests/platform/uihost/QtApplication.h"

#include <fstream>

namespace {

// Printers, fonts and pictures of pages need the Qt host.
const bool g_qt = TestSupport::UseQtHost();

} // namespace

void PrintFixture::SetUp()
{
    SettingsFixture::SetUp();
    m_printer.emplace();
}

void PrintFixture::TearDown()
{
    m_album.reset();
    m_loose.clear();
    m_printer.reset();
    SettingsFixture::TearDown();
}

void PrintFixture::UseTemplateFiles(const std::vector<std::string>& files)
{
    std::filesystem::create_directories(m_folder / "templates");
    for (std::size_t i = 0; i < files.size(); ++i)
        std::ofstream(m_folder / "templates" / (std::to_string(i) + ".txt")) << files[i];
    WriteMachineHive(MachineKey("Directories") + "\"Print Templates Dir\"=sz:\"templates\"\n");
}

LumivaultDoc& PrintFixture::Album()
{
    if (!m_album)
        m_album = std::make_unique<LumivaultDoc>();
    return *m_album;
}

AlbumItem* PrintFixture::AddPhoto(CSize size, COLORREF colour, int dpi, bool png, BYTE alpha)
{
    const std::filesystem::path path = m_folder / ("photo" + std::to_string(m_photos++) + (png ? ".png" : ".jpg"));
    Kernel::CPtr<LtUserMemBitmap> bitmap(new LtUserMemBitmap);
    bitmap->Create(size, png ? 32 : 24, 1, 1);
    if (png)
        FillRect32(bitmap, nullptr, (static_cast<DWORD>(alpha) << 24) | colour);
    else
        FillRect24(bitmap, nullptr, colour);
    // The resolution has to be on the bitmap before SaveFile, which writes the file the print code
    // later reads.
    bitmap->GetHandle()->xResolution = dpi;
    bitmap->GetHandle()->yResolution = dpi;
    EXPECT_TRUE(bitmap->SaveFile(path.string().c_str(), png ? FILE_PNG : FILE_JPEG, png ? 32 : 24, 95, 0)) << path;
    auto* item = new AlbumItem;
    AlbumItemStatus* status = item->CreateStatus();
    status->SetPath(CString::FromUtf8(path.string()));
    status->SetKind(AlbumItemKind::Photo);
    status->SetPixelSize(size);
    CPtrArray added;
    added.Add(item);
    Album().AppendItems(added);
    return item;
}

CTypedPtrArray<CPtrArray, AlbumItem*> PrintFixture::LooseItems(int count)
{
    CTypedPtrArray<CPtrArray, AlbumItem*> items;
    for (int i = 0; i < count; ++i) {
        Kernel::CPtr<AlbumItem> item(new AlbumItem);
        item->CreateStatus()->SetPath(u"/nonexistent/loose.jpg");
        // The returned list holds bare pointers. This counted reference keeps the items alive
        // until TearDown, so a test may pass the list as a temporary.
        m_loose.push_back(item);
        items.Add(item.GetPtr());
    }
    return items;
}

std::vector<QImage> PrintOnTestPrinter(PrintInfo& job, TestPrinter& printer)
{
    // Pages of an earlier run would otherwise be returned along with those of this one.
    printer.pages->clear();
    PrintJobView view;
    view.SetPrintJob(&job);
    view.OnFilePrint();
    return *printer.pages;
}
