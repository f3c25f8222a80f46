/*
 * Gives command tests a document, an event list and a host that live in memory, with a folder on
 * disk for real files. SetUp installs the first three in the global places the commands read, and
 * TearDown puts the earlier event list and host back. Tests then run a command and read what it
 * left in the recorded hints, the items and the folder.
 */
#pragma once
// The album stand-in the event, order, date and path command tests run against: it records
// every hint broadcast, serves an item list and a status bar, and registers an event list.
#include "platform/core/FileSystem.h"
#include "src/commands/CommandDocumentHost.h"
#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/ItemHints.h"
#include "src/tags/AlbumEvent.h"
#include "src/tags/CmdAlbumEvent.h"
#include "src/tags/TagHints.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

// A copy of a hint's values, taken during the broadcast so that tests need not keep the hint
// alive. The pointers hold no reference and serve only for comparing identity.
struct SeenHint {
    int id;
    int step;
    std::vector<void*> items;
    void* event = nullptr;
    int receivers = 0;
    int modeMask = 0;
};

class HintRecordingDoc : public LumivaultDoc {
public:
    void BroadcastHint(UINT, Hint* hint) override
    {
        // The values are matched to the fields by position, so a reordered SeenHint needs the same
        // change here.
        SeenHint seen{hint->GetHintId(), hint->GetHintStep(), {}, nullptr, hint->GetHintReceiver(),
                      hint->GetModeMask()};
        // Hints of other kinds fail the cast and leave the list empty.
        if (auto* items = dynamic_cast<AlbumItemHint*>(hint))
            for (INT_PTR i = 0; i < items->Items().GetSize(); ++i)
                seen.items.push_back(items->Items()[i]);
        if (auto* event = dynamic_cast<AlbumEventHint*>(hint))
            seen.event = event->Get();
        hints.push_back(seen);
    }
    std::vector<SeenHint> hints;
};

class TestCommandHost : public CommandDocumentHost {
public:
    // Gives back the reference AddItem took for each item, so a test must not release those items
    // itself.
    ~TestCommandHost() override
    {
        for (AlbumItem* item : items)
            item->Release();
    }
    void GetItemData(CPtrArray& out) override
    {
        out.RemoveAll();
        for (AlbumItem* item : items)
            out.Add(item);
    }
    int PeekNextItemId() override { return nextId; }
    void SetNextItemId(int id) override { nextId = id; }
    void SetStatus(const StatusInfo& status) override { statuses.push_back(status); }

    std::vector<AlbumItem*> items;
    int nextId = 0;
    std::vector<StatusInfo> statuses;
};

class CommandEventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_pAlbumDoc = &doc;
        m_previousEvents = SetDocumentEvents(&events);
        m_previousHost = SetCommandDocumentHost(&host);
    }
    void TearDown() override
    {
        SetCommandDocumentHost(m_previousHost);
        SetDocumentEvents(m_previousEvents);
        // Clears the global only while it still points at this fixture's document, so one
        // installed by someone else survives.
        if (g_pAlbumDoc == &doc)
            g_pAlbumDoc = nullptr;
    }

    // A new item of the album at that album position, with a status naming path.
    AlbumItem* AddItem(int position, const CString& path = CString(u"/nonexistent/item.jpg"))
    {
        auto* item = new AlbumItem;
        // This reference passes to the host's list and ends in the host's destructor.
        item->AddRef();
        item->SetAlbumPosition(position);
        item->CreateStatus()->SetPath(path);
        host.items.push_back(item);
        return item;
    }

    CString WriteFile(const std::string& name, const std::string& bytes = "not a picture")
    {
        return FileSystem::FromNative(folder.Write(name, bytes).string());
    }

    static CPtrArray Array(std::initializer_list<void*> objects)
    {
        CPtrArray out;
        for (void* object : objects)
            out.Add(object);
        return out;
    }

    std::vector<int> Ids() const
    {
        std::vector<int> out;
        for (const SeenHint& hint : doc.hints)
            out.push_back(hint.id);
        return out;
    }

    // Members are destroyed in reverse order, so the host releases its items while the event list
    // and the document still exist.
    HintRecordingDoc doc;
    AlbumEvents events;
    TestCommandHost host;
    TestSupport::TestFolder folder;

private:
    AlbumEvents* m_previousEvents = nullptr;
    CommandDocumentHost* m_previousHost = nullptr;
};
