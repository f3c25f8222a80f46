#pragma once
// MetaDataSync: the album's write-back of item properties into their image files. Its writing
// thread is not here yet, so it writes nothing: Queue raises the change counters of the photos
// it is given, and they stay raised, so every edit remains pending for the writer to come.
#include "src/document/LumivaultDoc.h"

class MetaDataSync : public MetaDataQueue {
public:
    // fields holds one field mask per item; items that are not photos are left out.
    void Queue(const CPtrArray& items, const CDWordArray& fields) override;
    void UpdateItems(const CPtrArray& items) override;
};
