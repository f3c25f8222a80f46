#pragma once
// The upload dialogs: the movie details, the destination album listing a scripted service's
// albums, the photo size, the album name, the video service's login and the photo service's login
// with its page open in the browser.
#include <filesystem>

// Writes youtube-details.png, facebook-album.png, flickr-size.png, upload-album-name.png,
// youtube-login.png and facebook-login.png into the folder; the number that failed.
int SaveUploadDialogs(const std::filesystem::path& folder);
