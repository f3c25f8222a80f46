#include "src/actions/upload/YouTubeFileUploadRequest.h"

#include "src/actions/upload/UploadText.h"
#include "src/base/PathParts.h"
#include "src/settings/LocalMachine.h"
#include "src/settings/SettingsText.h"

#include "platform/core/PathNames.h"

YouTubeFileUploadRequest::YouTubeFileUploadRequest(const LocalMachine& machine, const CString& filePath,
                                                   const CString& namePath, const CString& userName,
                                                   const CString& authToken, const CString& title,
                                                   const CString& description, const CString& category,
                                                   const std::vector<CString>& keywords)
{
    ReadMachineLimits(machine);
    const CString boundary = MakeBoundary();
    m_server = machine.GetYouTubeUploadServer();
    m_attempts = UploadAttempts;
    m_sizeLimit = BodyLimit;
    m_sizeLimitOn = TRUE;
    CString entry;
    CString mimeType;
    CString preamble;
    if (!BuildObject(machine.GetYouTubeUploadServlet(), userName, m_object) ||
        !BuildHeaders(authToken, machine.GetYouTubeClientId(), machine.GetYouTubeDeveloperKey(), namePath, boundary,
                      m_headers) ||
        !BuildEntry(machine.GetYouTubeUploadXmlFormat(), title, description, category, keywords, entry) ||
        !GetMimeType(namePath, mimeType) || !BuildBodyPreamble(boundary, entry, mimeType, preamble) ||
        !AddMultipartParts(preamble, filePath, boundary))
        Refuse();
}

BOOL YouTubeFileUploadRequest::BuildObject(const CString& servlet, const CString& userName, CString& object)
{
    if (SettingsText::CountSlots(servlet) != 1)
        return FALSE;
    object = SettingsText::FillSlots(servlet, {UploadText::PercentEncode(userName)});
    return TRUE;
}

BOOL YouTubeFileUploadRequest::BuildHeaders(const CString& authToken, const CString& clientId,
                                            const CString& developerKey, const CString& namePath,
                                            const CString& boundary, CString& headers)
{
    headers = u"Authorization: GoogleLogin auth=" + authToken + u"\r\nX-GData-Client: " + clientId +
              u"\r\nX-GData-Key: key=" + developerKey + u"\r\nSlug: " + UploadText::PercentEncode(PathFileName(namePath)) +
              u"\r\nContent-Type: multipart/related; boundary=\"" + boundary + u"\"\r\n";
    return TRUE;
}

BOOL YouTubeFileUploadRequest::BuildBodyPreamble(const CString& boundary, const CString& entry,
                                                 const CString& mimeType, CString& preamble)
{
    preamble = u"\r\n--" + boundary + u"\r\nContent-Type: application/atom+xml; charset=UTF-8\r\n\r\n" + entry +
               u"\r\n--" + boundary + u"\r\nContent-Type: " + mimeType +
               u"\r\nContent-Transfer-Encoding: binary\r\n\r\n";
    return TRUE;
}

BOOL YouTubeFileUploadRequest::BuildEntry(const CString& entryTemplate, const CString& title,
                                          const CString& description, const CString& category,
                                          const std::vector<CString>& keywords, CString& entry)
{
    CString joined;
    if (SettingsText::CountSlots(entryTemplate) != 4 || !JoinKeywords(keywords, joined))
        return FALSE;
    entry = SettingsText::FillXmlTemplate(entryTemplate, {title, description, category, joined});
    return TRUE;
}

BOOL YouTubeFileUploadRequest::JoinKeywords(const std::vector<CString>& keywords, CString& joined)
{
    if (keywords.empty())
        return FALSE;
    joined.Empty();
    for (size_t i = 0; i < keywords.size(); ++i)
        joined += (i == 0 ? CString() : CString(u" ,")) + keywords[i];
    return TRUE;
}

BOOL YouTubeFileUploadRequest::GetMimeType(const CString& namePath, CString& mimeType)
{
    static constexpr struct {
        const char16_t* extension;
        const char16_t* mimeType;
    } Types[] = {{u".mp4", u"video/mp4"},      {u".mpe", u"video/mpeg"},       {u".mpeg", u"video/mpeg"},
                 {u".mpg", u"video/mpeg"},     {u".wmv", u"video/x-ms-wmv"},   {u".wvx", u"video/x-ms-wvx"},
                 {u".wm", u"video/x-ms-wm"},   {u".wmx", u"video/x-ms-wmx.h"}, {u".avi", u"video/x-msvideo"},
                 {u".mov", u"video/quicktime"}, {u".qt", u"video/quicktime"}};
    const CString extension = PathParts(namePath).extension;
    for (const auto& type : Types) {
        if (extension.CompareNoCase(type.extension) == 0) {
            mimeType = type.mimeType;
            return TRUE;
        }
    }
    return FALSE;
}
