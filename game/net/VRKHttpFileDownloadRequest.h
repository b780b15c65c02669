#pragma once

#include <string>
#include <vector>

#include "game/net/VRKHttpRequest.h"

namespace VRKLibrary {

// A GET of a file from the file server that keeps the answer's bytes exactly
// as they came (NUL bytes included). Named "Pid_File_List" for the list of
// files and "Pid_Down_File" for a file.
class VRKHttpFileDownloadRequest : public VRKHttpRequest {
public:
    VRKHttpFileDownloadRequest(const std::string& url, const std::string& name);
    ~VRKHttpFileDownloadRequest() override = default;

    int getRequestType() const override { return kRequestTypeGet; }
    const std::string& getUrl() override { return m_url; }
    // Nothing to send; `length` is left as it is.
    std::string getPostData(std::size_t& length) override;
    // Appends every byte to the body; always a success.
    bool onReceiveData(const std::string& data) override;
    std::string getRequestName() const override { return m_name; }
    int getResponseCode() const override { return m_responseCode; }
    void setResponseCode(int code) override { m_responseCode = code; }

    // The body as a text, byte for byte.
    std::string getBodyText() const { return std::string(m_body.begin(), m_body.end()); }
    const std::vector<unsigned char>& getBodyBytes() const { return m_body; }

private:
    std::string m_url;
    std::string m_name;
    int m_responseCode = 200;
    std::vector<unsigned char> m_body;
};

}  // namespace VRKLibrary
