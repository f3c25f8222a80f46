#pragma once
// Fixtures of the smart-tag tests: items with a status made by the test, a stored-and-read
// copy of a tag, and a document that records the hints it is sent.
#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/TagHints.h"
#include "tests/support/RecordArchive.h"
#include "tests/src/tags/TestRecordHost.h"

#include <memory>
#include <vector>

struct HintRecord {
    int id;
    int step;
    int receivers;
    int modeMask;
    CPtrArray tags;
};

class HintLogDoc : public LumivaultDoc {
public:
    HintLogDoc() { g_pAlbumDoc = this; }
    ~HintLogDoc() override { g_pAlbumDoc = nullptr; }

    void OnHint(UINT code, Hint* hint) override
    {
        auto* tagHint = dynamic_cast<ItemTagHint*>(hint);
        if (code != HintBroadcastCode || !tagHint)
            return;
        HintRecord record{hint->GetHintId(), hint->GetHintStep(), hint->GetHintReceiver(), hint->GetModeMask(), {}};
        tagHint->GetTags(record.tags);
        hints.push_back(record);
    }

    std::vector<HintRecord> hints;
};

inline std::unique_ptr<AlbumItem> MakeStatusItem()
{
    auto item = std::make_unique<AlbumItem>();
    item->CreateStatus();
    return item;
}

// The tag written through the archive as an object and read back; the caller owns the copy.
template <class Tag>
Tag* StoredCopy(const Tag& tag)
{
    return RecordArchive::LoadObject<Tag>(RecordArchive::StoreObject(&tag));
}

// Releases a reference-counted object the test took one reference on.
struct ReleaseDeleter {
    template <class T>
    void operator()(T* object) const
    {
        if (object)
            object->Release();
    }
};

template <class T>
std::unique_ptr<T, ReleaseDeleter> Held(T* object)
{
    if (object)
        object->AddRef();
    return std::unique_ptr<T, ReleaseDeleter>(object);
}
