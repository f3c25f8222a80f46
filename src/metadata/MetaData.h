#pragma once
// The base of the three kinds of metadata of one image file: the raw block, the Exiv2 error code
// of the last open and the two ways of opening an image through Exiv2.
#include <memory>
#include <vector>

#include <exiv2/exiv2.hpp>

#include "platform/core/CString.h"
#include "src/metadata/ImageMetaDataApi.h"

namespace ImageMetaData {

class IMAGEMETADATA_API MetaData {
public:
    enum CreateResult { CreateSuccess = 0, CreateFailure = 1, CreateOpenFailure = 2 };
    enum SaveResult { SaveSuccess = 0, SaveFailure = 1, SaveOpenFailure = 2 };

    static const int ExivFileOpenError;

    MetaData();
    MetaData(const MetaData& other);
    virtual ~MetaData();

    virtual CreateResult Create(const CString& path);
    virtual SaveResult Save(const CString& path);
    virtual void GetRawMetaData(std::vector<char>& out) const;
    virtual MetaData& operator=(const MetaData& other);

protected:
    virtual void ResetMetaData();

    // Opens the image for reading, locked against saves while it lives; empty with the error
    // code kept when Exiv2 refuses it.
    std::unique_ptr<Exiv2::Image> Read(const CString& path);
    // Opens the image for writing back, locked against every other save until it is released.
    std::unique_ptr<Exiv2::Image> ReadLock(const CString& path);

    std::vector<char> m_rawMetaData;
    int m_errorCode = 0;

private:
    std::unique_ptr<Exiv2::Image> OpenImage(Exiv2::BasicIo::AutoPtr io);
};

} // namespace ImageMetaData
