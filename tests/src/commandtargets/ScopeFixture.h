#pragma once
// What the scope and flag tests share: a mode of the test's own whose selection, displayed items
// and current item the test sets, photo items over real files, and the user settings.
#include "platform/core/FileSystem.h"
#include "platform/ui/WinApp.h"
#include "src/commandtargets/CommandScope.h"
#include "src/items/AlbumItem.h"
#include "src/settings/CurrentUser.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/src/settings/SettingsFixture.h"

#include <initializer_list>
#include <memory>
#include <string>

class StandInMode : public ActionScopeSource {
public:
    void GetSelectedItems(CPtrArray& items) const override { items.Copy(selected); }
    void GetDisplayedItems(CPtrArray& items) const override { items.Copy(displayed); }
    AlbumItem* GetCurrentItem() const override { return current; }

    CPtrArray selected;
    CPtrArray displayed;
    AlbumItem* current = nullptr;
};

class ScopeFixture : public SettingsFixture {
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        m_user = std::make_unique<CurrentUser>();
    }
    void TearDown() override
    {
        m_user.reset();
        SettingsFixture::TearDown();
    }

    CurrentUser& user() { return *m_user; }

    // A photo item over a small JPEG written for the test.
    Kernel::CPtr<AlbumItem> PhotoFile(const std::string& name)
    {
        const CString path = FileSystem::FromNative(m_files.Write(name, ItemFixtures::Jpeg(16, 8, 0, "")).string());
        Kernel::CPtr<AlbumItem> item(new AlbumItem);
        EXPECT_EQ(item->SetFile(path), 0);
        return item;
    }
    static Kernel::CPtr<AlbumItem> MadeItem(DWORD kind, int code, const CString& path = u"/nowhere/a.mov")
    {
        Kernel::CPtr<AlbumItem> item(new AlbumItem);
        AlbumItemStatus* status = item->CreateStatus();
        status->SetKind(kind);
        status->SetFileInfoCode(code);
        status->SetPath(path);
        return item;
    }
    static CString PathOf(const AlbumItem& item) { return item.GetStatus()->GetFileName(FALSE); }
    static CPtrArray Array(std::initializer_list<AlbumItem*> items)
    {
        CPtrArray out;
        for (AlbumItem* item : items)
            out.Add(item);
        return out;
    }

    CWinApp m_app{u"Lumivault"};
    StandInMode mode;
    TestSupport::TestFolder m_files;

private:
    std::unique_ptr<CurrentUser> m_user;
};
