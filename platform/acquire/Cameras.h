#pragma once
// Cameras as the import dialog sees them: those libgphoto2 detects and those a setting names by
// model and port, their pictures, and each picture fetched as a banded transfer into a sink.
// CameraDeviceManager is the interface (tests give a fake); CreateGphotoCameraManager the real one.
#include <memory>
#include <vector>

#include "platform/acquire/WiaTransfer.h"
#include "platform/core/CString.h"

struct CameraEntry {
    CString model;
    CString port;
};

struct CameraPicture {
    CString folder; // on the camera, "/" for its root
    CString name;
    ULONGLONG size = 0; // 0 when the camera does not say
};

enum class CameraOpenResult { Opened, Busy, Failed };

class CameraDeviceManager {
public:
    virtual ~CameraDeviceManager() = default;
    // The detected cameras, then the named ones ("model|port", separated by ";" or new lines)
    // that are not detected already.
    virtual std::vector<CameraEntry> ListCameras(const CString& namedCameras) = 0;
    // Busy: another program holds the camera.
    virtual CameraOpenResult Open(const CameraEntry& camera) = 0;
    // Every file below the camera's root, folder by folder.
    virtual BOOL ListPictures(std::vector<CameraPicture>& out) = 0;
    // Sends the picture to the sink: a header, the data in bands of at most bandSize bytes, the
    // end. S_OK, or the first failure (the sink's own ends the transfer).
    virtual HRESULT Transfer(const CameraPicture& picture, IWiaDataCallback& sink, LONG bandSize) = 0;
    virtual void Close() = 0;
};

std::unique_ptr<CameraDeviceManager> CreateGphotoCameraManager();

// "model|port" entries of a setting's text; entries without both parts are left out.
std::vector<CameraEntry> ParseNamedCameras(const CString& text);
