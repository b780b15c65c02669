/*
 * Gathers a file download's answer by appending each delivered chunk, in arrival order, to one
 * byte body.
 */
#include "game/net/VRKHttpFileDownloadRequest.h"

namespace VRKLibrary {

VRKHttpFileDownloadRequest::VRKHttpFileDownloadRequest(const std::string& url, const std::string& name)
    : UrlGetRequest(url, name) {}

bool VRKHttpFileDownloadRequest::onReceiveData(const std::string& data) {
    m_body.insert(m_body.end(), data.begin(), data.end());
    return true;
}

}  // namespace VRKLibrary
