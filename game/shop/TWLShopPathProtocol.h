#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/net/AnswerShape.h"
#include "game/shop/TWLShopInAppStoreProtocol.h"

namespace engine {
class GEDictionary;
}

namespace VRKLibrary {

// The common work of the store protocols: the paths they answer to, the
// parameters each request carries, and the sending.
class TWLShopPathProtocol : public TWLShopInAppStoreProtocol {
public:
    // The buy and error-report parameters a protocol sends; "transactionId"
    // always goes with them, so that the answer finishes exactly that transaction.
    enum class Proof { kReceipt, kSignedData };

    void requestItemList(std::unique_ptr<VRKHttpListenerList> listeners) override;
    void requestBuy(VRKInAppStoreItem* item, std::unique_ptr<VRKHttpListenerList> listeners) override;
    void requestErrorReport(VRKInAppStoreItem* item, std::unique_ptr<VRKHttpListenerList> listeners) override;
    bool isItemListPath(const std::string& path) override { return path == m_itemListPath; }
    bool isBuyPath(const std::string& path) override { return path == m_buyPath; }
    bool isErrorReportPath(const std::string& path) override { return path == m_errorReportPath; }

protected:
    TWLShopPathProtocol(const char* itemListPath, const char* buyPath, const char* errorReportPath, Proof buyProof,
                        std::vector<std::string> errorReportParams)
        : m_itemListPath(itemListPath),
          m_buyPath(buyPath),
          m_errorReportPath(errorReportPath),
          m_buyProof(buyProof),
          m_errorReportParams(std::move(errorReportParams)) {}

private:
    static void send(const std::string& path, engine::GEDictionary* params, const AnswerShape& shape,
                     std::unique_ptr<VRKHttpListenerList> listeners);

    std::string m_itemListPath;
    std::string m_buyPath;
    std::string m_errorReportPath;
    Proof m_buyProof;
    // Empty: the protocol sends no error report.
    std::vector<std::string> m_errorReportParams;
};

}  // namespace VRKLibrary
