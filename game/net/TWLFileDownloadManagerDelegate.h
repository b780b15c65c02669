#pragma once

namespace VRKLibrary {

// Told once when a pass of the data-file downloads has ended, whether it
// fetched everything, nothing or failed.
class TWLFileDownloadManagerDelegate {
public:
    virtual ~TWLFileDownloadManagerDelegate() = default;
    virtual void onFileDownloadFinished() = 0;
};

}  // namespace VRKLibrary
