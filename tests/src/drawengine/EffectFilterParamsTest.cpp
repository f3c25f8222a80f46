// The effect parameter objects: defaults, copies, the filters they make and load (and the ones
// they leave alone), the weights' bounds and the stored forms.
#include "DrawEngineTestSupport.h"
#include "src/drawengine/CBlackAndWhiteFilmFilter.h"
#include "src/drawengine/CBlackAndWhiteFilmParams.h"
#include "src/drawengine/CBlemishRemovalFilter.h"
#include "src/drawengine/CBlemishRemovalParams.h"
#include "src/drawengine/CComicBookFilter.h"
#include "src/drawengine/CComicBookParams.h"
#include "src/drawengine/CStainedGlassFilter.h"
#include "src/drawengine/CStainedGlassParams.h"

#include <gtest/gtest.h>

#include <memory>

using namespace DrawEngineTest;

// Values are moved off their defaults before CreateFilter is called, so a filter that was built
// without taking them over would fail here.
TEST(EffectFilterParamsTest, DefaultsClonesAndTheFiltersTheyLoad)
{
    CStainedGlassParams glass;
    EXPECT_EQ(glass.m_cellSize, 40);
    EXPECT_EQ(glass.m_leadWidth, 5);
    glass.m_cellSize = 12;
    glass.m_leadWidth = 3;
    // Clone and CreateFilter hand over objects the caller must delete. The casts hold because each
    // parameter class copies its own kind and makes its own filter.
    const std::unique_ptr<CStainedGlassParams> glassCopy(static_cast<CStainedGlassParams*>(glass.Clone()));
    EXPECT_EQ(glassCopy->m_cellSize, 12);
    const std::unique_ptr<CStainedGlassFilter> glassFilter(static_cast<CStainedGlassFilter*>(glass.CreateFilter()));
    EXPECT_EQ(glassFilter->GetCellSize(), 12);
    EXPECT_EQ(glassFilter->GetLeadWidth(), 3);

    CComicBookParams comic;
    EXPECT_EQ(comic.m_toneLevels, 3);
    comic.m_toneLevels = 6;
    const std::unique_ptr<CComicBookFilter> comicFilter(static_cast<CComicBookFilter*>(comic.CreateFilter()));
    EXPECT_EQ(comicFilter->GetToneLevels(), 6);

    CBlackAndWhiteFilmParams film;
    const int defaults[7] = {30, 60, 89, 59, 70, 11, 41};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(film.GetWeight(i), defaults[i]);
    // There are seven weights, 0 to 6; an index on either side of them answers -1 instead of
    // reading outside the array.
    EXPECT_EQ(film.GetWeight(7), -1);
    EXPECT_EQ(film.GetWeight(-1), -1);
    EXPECT_EQ(film.GetType(), 27);
    EXPECT_FALSE(film.m_tint);
    EXPECT_EQ(film.m_tintHue, 40);
    EXPECT_EQ(film.m_tintSaturation, 25);
    // One weight is changed and the others are left, so the filter must show both the new 5 and
    // the untouched 30.
    film.m_weights[3] = 5;
    film.m_tint = true;
    const std::unique_ptr<CBlackAndWhiteFilmFilter> filmFilter(static_cast<CBlackAndWhiteFilmFilter*>(film.CreateFilter()));
    EXPECT_EQ(filmFilter->GetWeight(3), 5);
    EXPECT_EQ(filmFilter->GetWeight(0), 30);
    CBlackAndWhiteFilmParams assigned;
    assigned = film;
    EXPECT_EQ(assigned.GetWeight(3), 5);
    // Reset undoes what the assignment brought: weight 3 goes from 5 back to 59 and the tint is
    // off again.
    assigned.Reset();
    EXPECT_EQ(assigned.GetWeight(3), 59);
    EXPECT_FALSE(assigned.m_tint);

    // A filter of another class is left as it was.
    CComicBookParams other;
    other.m_toneLevels = 9;
    // SetIntoFilter gets a filter its parameters do not fit, and has to notice that before writing
    // to it. The values 12 and 6 set earlier must survive.
    other.SetIntoFilter(glassFilter.get());
    film.SetIntoFilter(comicFilter.get());
    EXPECT_EQ(glassFilter->GetCellSize(), 12);
    EXPECT_EQ(comicFilter->GetToneLevels(), 6);
}

TEST(EffectFilterParamsTest, BlemishSpotsAreCopiedAndHandedOver)
{
    CBlemishRemovalParams params;
    EXPECT_TRUE(params.m_spots.empty());
    params.AddSpot(CPoint(5, 6), 3);
    params.AddSpot(CPoint(10, 2), 4);
    params.AddSpot(CPoint(1, 1), 1);
    // Spots keep the order they were added in. AddSpot fills x, y and the radius, and the last two
    // fields start at -1.
    EXPECT_EQ(params.m_spots[1], (BlemishSpot{10, 2, 4, -1, -1}));
    const std::unique_ptr<CBlemishRemovalParams> clone(static_cast<CBlemishRemovalParams*>(params.Clone()));
    EXPECT_EQ(clone->m_spots, params.m_spots);
    clone->m_spots[0].radius = 9;
    EXPECT_EQ(params.m_spots[0].radius, 3) << "the clone's list is its own";
    const std::unique_ptr<CBlemishRemovalFilter> filter(static_cast<CBlemishRemovalFilter*>(params.CreateFilter()));
    EXPECT_EQ(filter->GetSpots(), params.m_spots);
}

TEST(EffectFilterParamsTest, StoredFormsReadBackAndStoreTheSame)
{
    CBlackAndWhiteFilmParams film;
    // The last weight, the flag and the hue are changed so that a field read at the wrong offset
    // shows up as a wrong value.
    film.m_weights[6] = 77;
    film.m_tint = true;
    film.m_tintHue = 200;
    const std::vector<BYTE> filmBytes = Store(film);
    // Schema 10, the base part's schema 1, seven weights, one byte, hue and saturation.
    EXPECT_EQ(filmBytes.size(), 4u + 4u + 7 * 4u + 1u + 8u);
    CBlackAndWhiteFilmParams filmRead;
    EXPECT_EQ(Read(filmRead, filmBytes), -1);
    EXPECT_EQ(filmRead.GetWeight(6), 77);
    EXPECT_TRUE(filmRead.m_tint);
    EXPECT_EQ(filmRead.m_tintHue, 200);
    EXPECT_EQ(Store(filmRead), filmBytes);

    CStainedGlassParams glass;
    glass.m_cellSize = 33;
    const std::vector<BYTE> glassBytes = Store(glass);
    // The lead width was left alone, so its default 5 follows the changed cell size.
    std::vector<BYTE> expected = Ints({10, 1, 33, 5});
    EXPECT_EQ(glassBytes, expected);
    CStainedGlassParams glassRead;
    EXPECT_EQ(Read(glassRead, glassBytes), -1);
    EXPECT_EQ(glassRead.m_cellSize, 33);

    CComicBookParams comic;
    comic.m_toneLevels = 4;
    EXPECT_EQ(Store(comic), Ints({10, 1, 4}));
    CComicBookParams comicRead;
    // Read from bytes written by hand, so reading is tested apart from storing; 7 differs from the
    // default 3.
    EXPECT_EQ(Read(comicRead, Ints({10, 1, 7})), -1);
    EXPECT_EQ(comicRead.m_toneLevels, 7);

    CBlemishRemovalParams blemish;
    blemish.AddSpot(CPoint(1, 2), 3);
    // The single value is the base part's schema; unlike the other parameter classes, no 10 comes
    // before it.
    EXPECT_EQ(Store(blemish), Ints({1})) << "spots are not stored";

    // A damaged base part is refused.
    CComicBookParams damaged;
    // The leading 10 is valid and the base schema is 7 where 1 is stored, so the refusal must come
    // from the base part. The exact cause is left open.
    EXPECT_NE(Read(damaged, Ints({10, 7, 4})), -1);
}
