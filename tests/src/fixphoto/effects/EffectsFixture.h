#pragma once
// An album whose settings are the test's own (an empty registry, so every saved value is its
// default) and whose machine holds the painting styles installed with the program, and crops
// of a real photo at the depths the studio meets.
#include "platform/archive/Archive.h"
#include "platform/archive/File.h"
#include "src/document/LumivaultDoc.h"
#include "src/imaging/BitmapRect.h"
#include "src/imaging/ImageLoader.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"
#include "tests/src/settings/SettingsFixture.h"

#include <memory>

class EffectsFixture : public SettingsFixture {
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        machine = std::make_unique<LocalMachine>();
        CFile file(CString::FromUtf8((TestSupport::SourceDir() / "resources/painting/DezavirArovud.styles").string()),
                   CFile::modeRead | CFile::typeBinary);
        CArchive ar(&file, CArchive::load);
        machine->ReadPaintingStyles(ar);
        user = std::make_unique<CurrentUser>();
        doc = std::make_unique<LumivaultDoc>();
        doc->SetSettings(machine.get(), user.get());
    }
    void TearDown() override
    {
        doc.reset();
        user.reset();
        machine.reset();
        SettingsFixture::TearDown();
    }

    // The middle width x height of a photo of tests/data/photos, as the studio's loader gives it
    // (24 bits) or made 32-bit.
    static LtUserMemBitmapPtr PhotoCrop(int width, int height, int bitsPerPixel = 24,
                                        const char* name = "dsc_09827.jpg")
    {
        LtUserMemBitmapArray pages;
        ImageLoader loader;
        loader.SetFileName(CString::FromUtf8((TestSupport::FixturePhotos() / name).string())).SetUseFile(TRUE);
        EXPECT_TRUE(loader.Load(pages)) << name;
        if (pages.GetSize() == 0)
            return nullptr;
        LtUserMemBitmapPtr photo = pages[0];
        if (photo->GetBitsPerPixel() != 24)
            photo->ChangeBitsPerPixel(24, 0);
        LtUserMemBitmapPtr crop(new LtUserMemBitmap);
        crop->Create(CSize(width, height), 24, photo->GetColourOrder(), photo->GetViewPerspective());
        const int left = (photo->GetWidth() - width) / 2, top = (photo->GetHeight() - height) / 2;
        CopyBitmapRect(crop.GetPtr(), CRect(0, 0, width, height), photo.GetPtr(),
                       CRect(left, top, left + width, top + height));
        if (bitsPerPixel == 32)
            crop->ChangeBitsPerPixel(32, 0);
        return crop;
    }

    std::unique_ptr<LocalMachine> machine;
    std::unique_ptr<CurrentUser> user;
    std::unique_ptr<LumivaultDoc> doc;
};
