/*
 * Bands are placed by offset into one growing picture, which moves to the finished list when a
 * page or the transfer ends. Tests read the public fields afterwards.
 */
#pragma once
// A transfer sink that keeps every call and the bytes of each picture, and can refuse a band.
#include <string>
#include <vector>

#include "platform/acquire/WiaTransfer.h"

struct RecordingSink : IWiaDataCallback {
    struct Call {
        LONG message;
        LONG offset;
        LONG length;
    };
    HRESULT QueryInterface(REFIID, void** out) override
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The count is constant because the test that declares the sink owns it; Release never
    // deletes.
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT BandedDataCallback(LONG message, LONG, LONG, LONG offset, LONG length, LONG, LONG, BYTE* buffer) override
    {
        calls.push_back({message, offset, length});
        if (message == IT_MSG_DATA) {
            // Bands are counted over the sink's whole life, not per picture, and the count starts
            // at 1, so a refuseBand of 0 never matches.
            if (++bands == refuseBand)
                return E_OUTOFMEMORY;
            // A band at offset 16384 of length 16384 grows the picture to 32768 bytes.
            if (current.size() < static_cast<std::size_t>(offset) + length)
                current.resize(static_cast<std::size_t>(offset) + length);
            current.replace(offset, length, reinterpret_cast<const char*>(buffer), length);
        } else if (message == IT_MSG_TERMINATION || message == IT_MSG_NEW_PAGE) {
            pictures.push_back(current);
            current.clear();
        }
        return S_OK;
    }
    int CountOf(LONG message) const
    {
        int n = 0;
        for (const Call& c : calls)
            n += c.message == message ? 1 : 0;
        return n;
    }

    std::vector<Call> calls;
    std::string current;
    std::vector<std::string> pictures;
    int bands = 0;
    int refuseBand = 0; // from 1; 0 refuses none
};
