#pragma once

#include <map>
#include <string>

#include "game/net/VRKHttpImageRequest.h"

namespace VRKLibrary {

// A picture request that also keeps the picture: the bytes received, once
// they decode, are written to <documents>/UrlImageSave/ under a name made
// from the whole URL, and the file's path is stored in the user-defaults
// store under encodeBase64ForUrl (URL), so that later launches show it
// without a transfer. A second answer for a URL saved during this run reads
// the saved file instead of writing it again.
class VRKHttpImageSaveRequest : public VRKHttpImageRequest {
public:
    // Enters the URL in the table of saved URLs (as not saved) unless it is there.
    VRKHttpImageSaveRequest(const std::string& url, const std::string& name);

    bool onReceiveData(const std::string& data) override;

    // URL -> saved during this run. Starts empty and is never emptied.
    static std::map<std::string, bool>& savedUrls();

    // Where the picture of a URL is kept (the extension follows the picture's
    // encoding), and the user-defaults key of the URL.
    static std::string savedPicturePath(const std::string& url, const std::string& extension);
    static std::string userDefaultsKey(const std::string& url);
};

}  // namespace VRKLibrary
