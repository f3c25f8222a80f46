#pragma once
// YouTubeFileUploadRequest: sends one movie with its title, description, category and keywords as
// a multipart/related body of an Atom entry and the media bytes. An upload whose entry, MIME type
// or address cannot be built is refused before any connection.
#include "src/actions/upload/HttpRequest.h"

#include <vector>

class LocalMachine;

class YouTubeFileUploadRequest : public HttpRequest {
public:
    static constexpr std::uint64_t BodyLimit = 1073741824; // 1 GiB
    static constexpr int UploadAttempts = 2;

    // filePath holds the bytes sent, namePath gives the Slug name and the MIME type.
    YouTubeFileUploadRequest(const LocalMachine& machine, const CString& filePath, const CString& namePath,
                             const CString& userName, const CString& authToken, const CString& title,
                             const CString& description, const CString& category,
                             const std::vector<CString>& keywords);

    static BOOL BuildHeaders(const CString& authToken, const CString& clientId, const CString& developerKey,
                             const CString& namePath, const CString& boundary, CString& headers);
    static BOOL BuildBodyPreamble(const CString& boundary, const CString& entry, const CString& mimeType,
                                  CString& preamble);
    // FALSE when the template does not hold exactly four "%s" or there are no keywords.
    static BOOL BuildEntry(const CString& entryTemplate, const CString& title, const CString& description,
                           const CString& category, const std::vector<CString>& keywords, CString& entry);
    static BOOL JoinKeywords(const std::vector<CString>& keywords, CString& joined);
    static BOOL GetMimeType(const CString& namePath, CString& mimeType);
    // The upload's object: the servlet's one "%s" filled with the encoded user name.
    static BOOL BuildObject(const CString& servlet, const CString& userName, CString& object);
};
