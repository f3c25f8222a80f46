#pragma once
// Scanners over SANE: the local devices, and an acquisition that sets colour mode when the device
// offers it and takes every page (every page of a feeder, until it has no more documents; one
// page of a flatbed). Pages come back as 8-bit grey or RGB, whatever the frames' layout (RGB,
// grey, three passes, a height known only at the end). ScannerService is the interface (tests
// give a fake); SaneScannerService the real one, initialised from Init to Exit.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/CString.h"

struct ScannerEntry {
    CString name; // the device name SANE opens it by, such as "test:0"
    CString vendor;
    CString model;
    CString type;
};

struct ScannedPage {
    int width = 0;
    int height = 0;
    int channels = 0; // 1 grey, 3 RGB
    std::vector<BYTE> pixels; // rows top-down, width x channels bytes each
};

class ScannerService {
public:
    virtual ~ScannerService() = default;
    virtual BOOL Init() = 0;
    virtual void Exit() = 0;
    virtual std::vector<ScannerEntry> ListScanners() = 0;
    // The pages scanned before the first failure; FALSE when none was.
    virtual BOOL Acquire(const CString& name, std::vector<ScannedPage>& pages) = 0;
};

class SaneScannerService : public ScannerService {
public:
    // No page larger than this, nor more pages than MaxPages, is taken.
    static constexpr std::size_t MaxPageBytes = std::size_t(1) << 30;
    static constexpr int MaxPages = 500;

    ~SaneScannerService() override;
    BOOL Init() override;
    void Exit() override;
    std::vector<ScannerEntry> ListScanners() override;
    BOOL Acquire(const CString& name, std::vector<ScannedPage>& pages) override;

    // Options set by name after the colour mode, each value read by the option's type
    // ("true"/"false" for switches); for a chosen source, a test or a setting.
    void SetOptions(std::vector<std::pair<std::string, std::string>> options) { m_options = std::move(options); }

private:
    bool m_initialised = false;
    std::vector<std::pair<std::string, std::string>> m_options;
};

std::unique_ptr<ScannerService> CreateSaneScannerService();
