#pragma once
// What the scope and flag tests share: a mode of the test's own whose selection, displayed items
// and current item the test sets, photo items over real files, and the user settings.
#include "platform/ui/WinApp.h"
#include "src/commandtargets/CommandScope.h"
#include "src/items/AlbumItem.h"
#include "src/settings/CurrentUser.h"
#include "tests/src/items/PhotoItems.h"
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

    Kernel::CPtr<AlbumItem> PhotoFile(const std::string& name) { return ItemFixtures::PhotoItem(m_files, name); }
    static CString PathOf(const AlbumItem& item) { return item.GetStatus()->GetFileName(FALSE); }
    static CPtrArray Array(std::initializer_list<AlbumItem*> items) { return ItemFixtures::ItemArray(items); }

    CWinApp m_app{u"Lumivault"};
    StandInMode mode;
    TestSupport::TestFolder m_files;

private:
    std::unique_ptr<CurrentUser> m_user;
};
