#pragma once
// The strings LocalMachine reads below the machine key, one line each:
// accessor, key, value name, whether one trailing separator is dropped.
#define LUMIVAULT_MACHINE_STRINGS(X)                                                                             \
    X(FlashHtml, u"Directories", u"Flash Html", true)                                                            \
    X(FlashJava, u"Directories", u"Flash Java", true)                                                            \
    X(DefaultFlashPreset, u"Defaults", u"Default Flash Preset", true)                                            \
    X(FlashGalleriesDir, u"Directories", u"Flash Galleries", true)                                               \
    X(FlashMusicDir, u"Directories", u"Flash Music", true)                                                       \
    X(ScreenSaver, u"Directories", u"ScreenSaver", true)                                                         \
    X(MpgExportPlugin, u"Directories", u"MPG Export Plugin", true)                                               \
    X(WmvExportPlugin, u"Directories", u"WMV Export Plugin", true)                                               \
    X(WavExportPlugin, u"Directories", u"WAV Export Plugin", true)                                               \
    X(PrintTemplatesDir, u"Directories", u"Print Templates Dir", true)                                           \
    X(TagIconDir, u"Directories", u"Tag Icon", true)                                                             \
    X(PixelmereExtension, u"File Exts", u"Pixelmere", true)                                                      \
    X(TutorialHelp, u"Directories", u"Tutorial Help", true)                                                      \
    X(HelpFile, u"Directories", u"Help File", true)                                                              \
    X(HowToDir, u"Directories", u"HowToDir", true)                                                               \
    X(TexturesDir, u"Directories", u"Textures Dir", true)                                                        \
    X(FixPhotoHowToHome, u"Misc", u"FixPhoto HowTo Home", true)                                                  \
    X(DezavirArovudHowToHome, u"Misc", u"DezavirArovud HowTo Home", true)                                        \
    X(RadaDodiHowToHome, u"Misc", u"RadaDodi HowTo Home", true)                                                  \
    X(XmlFiltersDir, u"Directories", u"Xml Filters", true)                                                       \
    X(FirstRunPhotoDir, u"First Run", u"PhotoDir", true)                                                         \
    X(FirstRunAlbumName, u"First Run", u"AlbumName", true)                                                       \
    X(DezavirArovudStyles, u"Directories", u"DezavirArovudStyles", false)

// The upload-service values below "Upload", read as they stand: accessor, value name, default.
// Hosts, addresses and the service's keys are the installation's to give; their default is empty.
#define LUMIVAULT_UPLOAD_STRINGS(X)                                                                              \
    X(YouTubeUploadXmlFormat, u"YouTube Upload Xml Format", YouTubeEntryTemplate)                                \
    X(YouTubeSignUpUrl, u"YouTube SignUp URL", u"")                                                              \
    X(YouTubePasswordUrl, u"YouTube Password URL", u"")                                                          \
    X(YouTubeTicketServer, u"YouTube Ticket Server", u"")                                                        \
    X(YouTubeTicketService, u"YouTube Ticket Service", u"youtube")                                               \
    X(YouTubeTicketServlet, u"YouTube Ticket Servlet", u"/youtube/accounts/ClientLogin")                         \
    X(YouTubeTicketServletResponse, u"YouTube Ticket Servlet Response", u"Auth=")                                \
    X(YouTubeUploadServer, u"YouTube Upload Server", u"")                                                        \
    X(YouTubeUploadServlet, u"YouTube Upload Servlet", u"/feeds/api/users/%s/uploads")                           \
    X(YouTubeClientId, u"YouTube Client ID", u"")                                                                \
    X(YouTubeDeveloperKey, u"YouTube Developer Key", u"")                                                        \
    X(FacebookApplicationKey, u"Facebook Application Key", u"")                                                  \
    X(FacebookApplicationSecret, u"Facebook Application Secret", u"")                                            \
    X(FlickrApplicationKey, u"Flickr Application Key", u"")                                                      \
    X(FlickrApplicationSecret, u"Flickr Application Secret", u"")                                                \
    X(HttpCaBundle, u"HTTP CA Bundle", u"")                                                                      \
    X(FacebookCreateAlbumServletResponseLink, u"Facebook Create Album Servlet Response Link", u"<link>")         \
    X(FacebookCreateAlbumServletResponseAid, u"Facebook Create Album Servlet Response AID", u"<aid>")            \
    X(FacebookCreateAlbumServletName, u"Facebook Create Album Servlet Name", u"name")                            \
    X(FacebookCreateAlbumServlet, u"Facebook Create Album Servlet", u"facebook.photos.createAlbum")              \
    X(FacebookGetAlbumServletAlbumResponse, u"Facebook Get Album Servlet Album Response", u"<album>")            \
    X(FacebookGetAlbumServletAidResponse, u"Facebook Get Album Servlet AID Response", u"<aid>")                  \
    X(FacebookGetAlbumServletNameResponse, u"Facebook Get Album Servlet Name Response", u"<name>")               \
    X(FacebookGetAlbumServletLinkResponse, u"Facebook Get Album Servlet Link Response", u"<link>")               \
    X(FacebookUploadServletResponse, u"Facebook Upload Servlet Response", u"<aid>")                              \
    X(FacebookUploadAlbum, u"Facebook Upload Album", u"aid")                                                     \
    X(FacebookSessionKey, u"Facebook Session Key", u"session_key")                                               \
    X(FacebookUploadServlet, u"Facebook Upload Servlet", u"facebook.photos.upload")                              \
    X(FacebookVersion, u"Facebook Version", u"v")                                                                \
    X(FacebookVersionNumber, u"Facebook Version Number", u"1.0")                                                 \
    X(FacebookApiKey, u"Facebook API Key", u"api_key")                                                           \
    X(FacebookCallId, u"Facebook Call ID", u"call_id")                                                           \
    X(FacebookSig, u"Facebook Sig", u"sig")                                                                      \
    X(FacebookMethod, u"Facebook method", u"method")                                                             \
    X(FacebookServer, u"Facebook Server", u"")                                                                   \
    X(FacebookRestServlet, u"Facebook REST Servlet", u"/restserver.php")                                         \
    X(FacebookGetAuthSessionServlet, u"Facebook Get Auth Session Servlet", u"facebook.auth.getSession")          \
    X(FacebookAuthToken, u"Facebook Auth Token", u"auth_token")                                                  \
    X(FacebookCreateAuthToken, u"Facebook Create Auth Token", u"facebook.auth.createToken")                      \
    X(FacebookCreateAuthTokenResponse, u"Facebook Create Auth Token Response", u"</auth_createToken_response")   \
    X(FacebookGetAuthSessionServletSecretResponse, u"Facebook Get Auth Session Servlet Secret Response",         \
      u"</secret>")                                                                                              \
    X(FacebookGetAuthSessionServletKeyResponse, u"Facebook Get Auth Session Servlet Key Response",               \
      u"</session_key>")                                                                                         \
    X(FacebookGetAuthSessionServletUidResponse, u"Facebook Get Auth Session Servlet UID Response", u"</uid>")    \
    X(FacebookLoginServer, u"Facebook Login Server", u"")                                                        \
    X(FacebookLoginServlet, u"Facebook Login Servlet", u"/login.php")                                            \
    X(FacebookGetAlbumServlet, u"Facebook Get Album Servlet", u"facebook.photos.getAlbums")                      \
    X(FacebookPids, u"Facebook PIDs", u"pids")                                                                   \
    X(FacebookAids, u"Facebook AIDs", u"aids")                                                                   \
    X(FacebookUid, u"Facebook UID", u"uid")                                                                      \
    X(FlickrUploadFieldName, u"Flickr Upload Field Name", u"\"photo\"")                                          \
    X(FlickrPerms, u"Flick Perms", u"perms")                                                                     \
    X(FlickrWritePerms, u"Flickr Write Perms", u"write")                                                         \
    X(FlickrLoginUrl, u"Flickr Login URL", u"")                                                                  \
    X(FlickrLaunchUrl, u"Flickr Launch URL", u"")                                                                \
    X(FlickrLaunchUrlIds, u"Flickr Launch URL IDs", u"ids")                                                      \
    X(FlickrServer, u"Flickr Server", u"")                                                                       \
    X(FlickrMethod, u"Flickr Method", u"method")                                                                 \
    X(FlickrCreateAuthTokenServlet, u"Flickr Create Auth Token Servlet", u"flickr.auth.getToken")                \
    X(FlickrFrob, u"Flickr Frob", u"frob")                                                                       \
    X(FlickrRestServer, u"Flickr REST Server", u"services/rest/")                                                \
    X(FlickrCreateAuthTokenServletResponse, u"Flickr Create Auth Token Servlet Response", u"<token>")            \
    X(FlickrUploadServlet, u"Flickr Upload Servlet", u"services/upload/")                                        \
    X(FlickrApiKey, u"Flickr API Key", u"api_key")                                                               \
    X(FlickrApiSig, u"Flickr API Sig", u"api_sig")                                                               \
    X(FlickrAuthToken, u"Flickr Auth Token", u"auth_token")                                                      \
    X(FlickrUploadServletResponse, u"Flickr Upload Servlet Response", u"<photoid>")                              \
    X(FlickrCreateFrobTokenServlet, u"Flickr Create Frob Token Servlet", u"flickr.auth.getFrob")                 \
    X(FlickrCreateFrobTokenServletResponse, u"Flickr Create Frob Token Servlet Response", u"<frob>")

// The retry and time limits below "Upload": accessor, value name, default.
#define LUMIVAULT_UPLOAD_INTS(X)                                                                                 \
    X(MaxYouTubeLoginAttempts, u"Max YouTube Login Attempts", 10)                                                \
    X(MaxYouTubeUploadAttempts, u"Max YouTube Upload Attempts", 10)                                              \
    X(FacebookMaxLoginAttempts, u"Facebook Max Login Attempts", 10)                                              \
    X(FacebookMaxUploadAttempts, u"Facebook Max Upload Attempts", 10)                                            \
    X(FlickrMaxLoginTries, u"Flickr Max Login Tries", 10)                                                        \
    X(FlickrMaxUploadTries, u"Flickr Max Upload Tries", 10)                                                      \
    X(HttpConnectSeconds, u"HTTP Connect Timeout", 30)                                                           \
    X(HttpLowSpeedBytes, u"HTTP Low Speed Limit", 1024)                                                          \
    X(HttpLowSpeedSeconds, u"HTTP Low Speed Time", 60)
