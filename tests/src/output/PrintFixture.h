#pragma once
// What the print tests share: an album of photos made by the test (solid colours or a size of
// its choice, as JPEG or PNG files), a test printer of fixed measures installed as the system's
// only one, template categories in the machine's template folder, and small helpers.
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/output/PrintInfo.h"
#include "src/output/PrintInfoCache.h"
#include "src/output/PrintInfoPage.h"
#include "tests/src/output/TestPrinter.h"
#include "tests/src/settings/SettingsFixture.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PrintFixture : public SettingsFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the categories as template files of the machine's template folder (before the
    // album is made, which reads the machine settings).
    void UseTemplateFiles(const std::vector<std::string>& files);
    // The album, made on first use.
    LumivaultDoc& Album();
    // A photo of the album over a new file of that size, filled with one colour (alpha for PNG).
    AlbumItem* AddPhoto(CSize size, COLORREF colour = RGB(90, 140, 200), int dpi = 96, bool png = false,
                        BYTE alpha = 255);
    // Items not in the album, over no file (for pagination).
    CTypedPtrArray<CPtrArray, AlbumItem*> LooseItems(int count);
    // A job on the installed printer, counted by the holder.
    Kernel::CPtr<PrintInfo> NewJob() const { return Kernel::CPtr<PrintInfo>(new PrintInfo); }

    std::optional<InstalledTestPrinter> m_printer;
    std::unique_ptr<LumivaultDoc> m_album;
    std::vector<Kernel::CPtr<AlbumItem>> m_loose;
    int m_photos = 0;
};

// Pages drawn by a job on the installed printer through the view's print protocol.
std::vector<QImage> PrintOnTestPrinter(PrintInfo& job, TestPrinter& printer);
