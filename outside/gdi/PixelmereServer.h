#pragma once
// The drawing library's link to the photo editor: connect, show it, open documents in it.
#include "platform/core/WinTypes.h"

namespace OrvelGDI {

// The link's second part: where documents go when no editor answers.
class PixelmereDocumentLink {
public:
    virtual ~PixelmereDocumentLink() = default;

    // From now on documents open in the desktop's default application for their type.
    void UseDesktopOpener() { m_desktopOpener = TRUE; }
    BOOL UsesDesktopOpener() const { return m_desktopOpener; }

private:
    BOOL m_desktopOpener = FALSE;
};

class PixelmereServer : public PixelmereDocumentLink {
public:
    PixelmereServer() = default;
    ~PixelmereServer() override = default;
    PixelmereServer(const PixelmereServer&) = delete;
    PixelmereServer& operator=(const PixelmereServer&) = delete;

    // No editor runs here: the link connects when it may hand documents to the desktop.
    virtual BOOL Connect();
    BOOL IsConnected() const { return m_connected; }
    // The desktop's application shows itself when it opens a document.
    virtual BOOL Show();
    // TRUE when the document was handed on.
    virtual BOOL OpenDocument(LPCTSTR lpszPath);

private:
    BOOL m_connected = FALSE;
};

} // namespace OrvelGDI
