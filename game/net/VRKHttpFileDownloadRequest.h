#pragma once

#include <string>
#include <vector>

#include "game/net/UrlGetRequest.h"

namespace VRKLibrary {

// A GET of a file from the file server that keeps the answer's bytes exactly
// as they came (NUL bytes included). Named "Pid_File_List" for the list of
// files and "Pid_Down_File" for a file.
class VRKHttpFileDownloadRequest : public UrlGetRequest {
public:
    VRKHttpFileDownloadRequest(const std::string& url, const std::string& name);
    ~VRKHttpFileDownloadRequest() override = default;

    // Appends every byte to the body; always a success.
    bool onReceiveData(const std::string& data) override;

    // The body as a text, byte for byte.
    std::string getBodyText() const { return std::string(m_body.begin(), m_body.end()); }
    const std::vector<unsigned char>& getBodyBytes() const { return m_body; }

private:
    std::vector<unsigned char> m_body;
};

}  // namespace VRKLibrary
