/*
 * Supplies the empty body shared by GET requests on a whole URL.
 */
#include "game/net/UrlGetRequest.h"

namespace VRKLibrary {

std::string UrlGetRequest::getPostData(std::size_t&) {
    return std::string();
}

}  // namespace VRKLibrary
