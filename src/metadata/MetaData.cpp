#include "src/metadata/MetaData.h"

#include "src/metadata/LockFileIo.h"
#include "src/metadata/RiffChunks.h"
#include "src/metadata/TextConversion.h"

namespace ImageMetaData {

const int MetaData::ExivFileOpenError = Exiv2::kerDataSourceOpenFailed;

MetaData::MetaData() = default;

MetaData::MetaData(const MetaData& other) { MetaData::operator=(other); }

MetaData::~MetaData() = default;

MetaData::CreateResult MetaData::Create(const CString&)
{
    ResetMetaData();
    return CreateSuccess;
}

MetaData::SaveResult MetaData::Save(const CString&) { return SaveSuccess; }

void MetaData::GetRawMetaData(std::vector<char>& out) const { out = m_rawMetaData; }

MetaData& MetaData::operator=(const MetaData& other)
{
    if (this != &other)
        m_rawMetaData = other.m_rawMetaData;
    return *this;
}

void MetaData::ResetMetaData() { m_rawMetaData.clear(); }

std::unique_ptr<Exiv2::Image> MetaData::OpenImage(Exiv2::BasicIo::AutoPtr io)
{
    try {
        // A cut RIFF file would keep Exiv2's reader walking for ever.
        if (io.get() != nullptr && io->open() == 0 && !RiffChunks::FitFile(*io)) {
            m_errorCode = Exiv2::kerCorruptedMetadata;
            return nullptr;
        }
        std::unique_ptr<Exiv2::Image> image(Exiv2::ImageFactory::open(io).release());
        if (!image) {
            // The io form of the factory answers an unknown type with no image instead of an error.
            m_errorCode = Exiv2::kerFileContainsUnknownImageType;
            return nullptr;
        }
        image->readMetadata();
        return image;
    } catch (const Exiv2::AnyError& error) {
        m_errorCode = error.code();
    } catch (const std::exception&) {
        m_errorCode = Exiv2::kerErrorMessage;
    }
    return nullptr;
}

std::unique_ptr<Exiv2::Image> MetaData::Read(const CString& path)
{
    m_errorCode = 0;
    // Always through an explicit file io: by name Exiv2 would read URLs and standard input.
    return OpenImage(Exiv2::BasicIo::AutoPtr(new LockFileIo(ToUtf8(path), false)));
}

std::unique_ptr<Exiv2::Image> MetaData::ReadLock(const CString& path)
{
    m_errorCode = 0;
    return OpenImage(Exiv2::BasicIo::AutoPtr(new LockFileIo(ToUtf8(path))));
}

} // namespace ImageMetaData
