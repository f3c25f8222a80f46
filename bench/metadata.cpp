// Metadata write-back over a folder of photos: read every part of 500 JPEG files, then write a
// rating into each, as the program's metadata write-back does.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "src/metadata/MetaDataCollection.h"
#include "tests/src/metadata/MetaDataFixtures.h"

using namespace ImageMetaData;

namespace {

constexpr int PhotoCount = 500;

// 500 copies of a 640 x 480 photo with EXIF, IPTC and XMP, made once.
class PhotoFolder {
public:
    // mkdtemp fills in the X characters in place, so it needs the string's own writable buffer.
    // The folder name is unique to the process, and the destructor removes the folder with all its
    // files.
    PhotoFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumivault-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        m_path = pattern;
        const auto model = m_path / "model.jpg";
        MetaDataTest::MakeJpeg(model, true, 640, 480);
        // The tags go into the model before it is copied, so exiv2 runs once and not once a photo.
        MetaDataTest::RunExiv2("-M\"set Exif.Image.Artist Ann\" -M\"set Exif.Image.Orientation 1\""
                               " -M\"add Iptc.Application2.Keywords red\" -M\"set Xmp.dc.title lang=x-default T\""
                               " -M\"set Xmp.xmp.Rating 1\"",
                               model);
        for (int index = 0; index < PhotoCount; ++index)
            m_files.push_back(Wide(index, model));
    }
    ~PhotoFolder() { std::filesystem::remove_all(m_path); }

    const std::vector<CString>& Files() const { return m_files; }

private:
    CString Wide(int index, const std::filesystem::path& model)
    {
        const auto file = m_path / ("photo" + std::to_string(index) + ".jpg");
        std::filesystem::copy_file(model, file, std::filesystem::copy_options::overwrite_existing);
        return MetaDataTest::Wide(file);
    }

    std::filesystem::path m_path;
    std::vector<CString> m_files;
};

// Built on the first call and shared by the three benchmarks. Each calls it before its loop, so
// the set-up is not timed. The writing benchmarks change these same files, so a later one starts
// from what an earlier one left.
const PhotoFolder& Photos()
{
    static const PhotoFolder folder;
    return folder;
}

void ReadAllMetadata(benchmark::State& state)
{
    const auto& files = Photos().Files();
    for (auto _ : state) {
        for (const CString& file : files) {
            // A new collection for each file, so nothing read from one photo is carried over to
            // the next.
            MetaDataCollection collection;
            collection.Create(file);
            benchmark::DoNotOptimize(collection.GetXmpMetaData().GetRating());
        }
    }
    // Counts photos, not passes: three passes report 1,500 items.
    state.SetItemsProcessed(state.iterations() * PhotoCount);
}
BENCHMARK(ReadAllMetadata)->Unit(benchmark::kMillisecond);

void WriteRating(benchmark::State& state)
{
    const auto& files = Photos().Files();
    int rating = 0;
    for (auto _ : state) {
        // Cycles through 1 to 5: 0 gives 1, 4 gives 5, and 5 gives 1 again. Within a run, no two
        // passes in a row write the same rating.
        rating = rating % 5 + 1;
        for (const CString& file : files) {
            XmpMetaData xmp;
            // The file's XMP is loaded before the rating is set, so each write also includes a
            // read.
            xmp.Create(file);
            xmp.SetRating(rating);
            if (xmp.Save(file) != MetaData::SaveSuccess)
                state.SkipWithError("save failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * PhotoCount);
}
BENCHMARK(WriteRating)->Unit(benchmark::kMillisecond);

void WriteExifOrientation(benchmark::State& state)
{
    const auto& files = Photos().Files();
    for (auto _ : state) {
        for (const CString& file : files) {
            ExifMetaData exif;
            exif.Create(file);
            // The tag is deleted before it is added again, so passes replace the record rather
            // than pile up copies. The value stays 1, as in the model; what is measured is the
            // removal, the insertion and the save.
            exif.DeleteRecord(CString(u"Exif.Image.Orientation"), 1);
            ExifRecord record;
            record.CreateEmpty(CString(u"Exif.Image.Orientation"));
            record.GetDatum()->SetValue(1L);
            exif.AddRecord(record);
            if (exif.Save(file) != MetaData::SaveSuccess)
                state.SkipWithError("save failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * PhotoCount);
}
BENCHMARK(WriteExifOrientation)->Unit(benchmark::kMillisecond);

} // namespace
