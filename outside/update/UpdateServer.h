#pragma once
// UpdateServer: asks an update server over HTTP which version of a product is the latest. The
// server answers a plain text whose first line is that version ("6.0.2"); nothing else it sends
// is used, and nothing it sends is ever run.
#include "platform/core/CString.h"

struct UpdateAnswer {
    enum Outcome {
        NoServer,    // no server is set
        Unreachable, // the transfer failed: no connection, a refusal, an error status, a timeout
        Unreadable,  // an answer came, but it names no version
        Found,       // `latest` holds the version the server names
    };
    Outcome outcome = NoServer;
    CString latest;
    CString problem; // what the transfer reported, when Unreachable
};

class UpdateServer {
public:
    // An answer longer than this is no version and is not read further.
    static constexpr size_t MaxAnswerBytes = 4096;

    // `endpoint`: an http or https address; empty means no server.
    explicit UpdateServer(const CString& endpoint);

    // Asks for the latest version of the product, telling the server the version at hand.
    UpdateAnswer Ask(const CString& product, const CString& version) const;

    // A version is one to four numbers parted by dots.
    static bool IsVersion(const CString& text);
    // Whether `later` comes after `earlier`, number by number; a missing number counts as 0.
    static bool IsLater(const CString& later, const CString& earlier);

private:
    CString m_endpoint;
};
