#pragma once

#include <string>

#include "engine/core/GENode.h"

namespace engine {
namespace extension {
class GEHttpClient;
class GEHttpResponse;
}  // namespace extension
}  // namespace engine

namespace VRKLibrary {

// A node that downloads the picture at its URL each time it enters the scene
// and shows it scaled to the node's width. A fetched picture is also kept in
// a folder of its own under a hash of the whole URL (so no URL chooses the
// file), and the user-defaults store records its path under a key made from
// that hash.
class URLImageSprite : public engine::GENode {
public:
    static constexpr char kFolder[] = "MessengerImages/";
    static constexpr char kKeyPrefix[] = "URLImageSprite_";

    static URLImageSprite* create();

    void onEnter() override;
    // The answer of the download: only HTTP 200 with a picture is shown.
    void onDownloaded(engine::extension::GEHttpClient* client, engine::extension::GEHttpResponse* response);

    void setUrl(const std::string& url) { m_url = url; }

    // Where the picture of a URL is kept, and its user-defaults key.
    static std::string savedPicturePath(const std::string& url);
    static std::string userDefaultsKey(const std::string& url);

private:
    URLImageSprite() = default;

    std::string m_url;
};

}  // namespace VRKLibrary
