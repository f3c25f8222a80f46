/*
 * Traces cache items back to the pages that show them, going from each page's photo to its album
 * item, to that item's file, and to the cache item for that path.
 */
#include "src/design/render/XmlDesignSyncBitmapCacheObserver.h"

#include "src/design/render/XmlDesignSyncBitmapCache.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/design/wizard/XmlDesignWizardPage.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"

#include <algorithm>

void XmlDesignSyncBitmapCacheObserver::FindAffectedPhotos(XmlDesignSyncBitmapCache* cache,
                                                          const std::vector<GUID>& ids, std::vector<int>& pages,
                                                          std::vector<std::vector<int>>& photos)
{
    // Cleared before the checks, so an early return gives empty lists and not old content.
    pages.clear();
    photos.clear();
    const XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    if (!cache || !wizard || ids.empty())
        return;
    for (int index = 0; index < wizard->GetPageCount(); ++index) {
        XmlDesignWizardPage* page = wizard->GetPageAt(index);
        std::vector<int> found;
        for (int photo = 0; page && photo < page->GetNumPhotoItemIDs(); ++photo) {
            GUID id = GUID_NULL, cached = GUID_NULL;
            AlbumItem* album = page->GetPhotoItemID(photo, &id) ? wizard->FindAlbumItem(id) : nullptr;
            if (album && album->GetStatus() &&
                cache->GetItemIDFromLiteralPath(album->GetStatus()->GetFileName(TRUE), cached) &&
                std::find(ids.begin(), ids.end(), cached) != ids.end())
                found.push_back(photo);
        }
        // The two lists run in parallel: if photos 0 and 2 of page 3 are affected, 3 is added to
        // pages and {0, 2} to photos at the same position.
        if (!found.empty()) {
            pages.push_back(index);
            photos.push_back(std::move(found));
        }
    }
}
