#include "src/views/photowell/PhotowellModeSorters.h"

#include "src/views/photowell/PhotowellModeSorts.h"

struct PhotowellModeSorters::Sorters {
    PhotowellModeDocPositionSort position;
    PhotowellModeItemFileCreationTimeSort creation;
    PhotowellModeItemFileModificationTimeSort modification;
    PhotowellModeItemExifTimeSort exif;
    PhotowellModeItemRatingSort rating;
};

PhotowellModeSorters::PhotowellModeSorters() : m_sorters(std::make_unique<Sorters>()) {}

PhotowellModeSorters::~PhotowellModeSorters() = default;

void PhotowellModeSorters::Reserve(int count)
{
    m_sorters->position.Reserve(count);
    m_sorters->creation.Reserve(count);
    m_sorters->modification.Reserve(count);
    m_sorters->exif.Reserve(count);
    m_sorters->rating.Reserve(count);
}

void PhotowellModeSorters::SortByKey(CTypedPtrArray<CPtrArray, PhotowellModeItem*>& items, int key, BOOL ascending)
{
    PhotowellModeItem** data = items.GetData();
    const int count = static_cast<int>(items.GetSize());
    m_sorters->position.Sort(TRUE, data, count);
    switch (key) {
    case 0:
        m_sorters->exif.Sort(ascending, data, count);
        break;
    case 1:
        m_sorters->position.Sort(ascending, data, count);
        break;
    case 2:
        m_sorters->creation.Sort(ascending, data, count);
        break;
    case 3:
        m_sorters->modification.Sort(ascending, data, count);
        break;
    case 4:
        m_sorters->rating.Sort(ascending, data, count);
        break;
    default:
        break;
    }
}

void PhotowellModeSorters::SortByDate(CTypedPtrArray<CPtrArray, PhotowellModeItem*>& items, int dateType,
                                      BOOL ascending)
{
    // The date types name the same orders as sort keys 0 to 3.
    if (dateType >= 0 && dateType <= 3)
        SortByKey(items, dateType, ascending);
    else
        SortByKey(items, -1, ascending);
}
