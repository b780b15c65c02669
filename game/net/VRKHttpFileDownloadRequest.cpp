#include "game/net/VRKHttpFileDownloadRequest.h"

namespace VRKLibrary {

VRKHttpFileDownloadRequest::VRKHttpFileDownloadRequest(const std::string& url, const std::string& name)
    : m_url(url), m_name(name) {}

std::string VRKHttpFileDownloadRequest::getPostData(std::size_t&) {
    return std::string();
}

bool VRKHttpFileDownloadRequest::onReceiveData(const std::string& data) {
    m_body.insert(m_body.end(), data.begin(), data.end());
    return true;
}

}  // namespace VRKLibrary
