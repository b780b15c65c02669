#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/engine/extensions/http/LocalHttpServer.h"

namespace enginetest {

// A test with a local HTTP server of its own, and no proxy from the
// environment between the transfers and it.
class LocalHttpServerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) {
            unsetenv(name);
        }
        if (!server.running()) {
            GTEST_SKIP() << "the local HTTP server did not start (python3 missing?)";
        }
    }

    LocalHttpServer server;
};

}  // namespace enginetest
