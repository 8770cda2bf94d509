#pragma once
// A services server on 127.0.0.1 (memory database, a free port) and the
// game's network pointed at it, for tests that drive the client against it.
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "persistence/OnlineClient.h"
#include "persistence/PersistenceTestSupport.h"
#include "platform/net/CurlNetService.h"
#include "platform/net/Network.h"
#include "server/ServicesServer.h"

class OnlineTest : public PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        OnlineClient::ResetInstance();
        StartServer(ServicesServer::Options{});
        Connect(server->Address());
    }
    void TearDown() override {
        Network::Reset();
        OnlineClient::ResetInstance();
        if (server) server->Stop();
        PersistenceTest::TearDown();
    }

    void StartServer(ServicesServer::Options options) {
        if (server) server->Stop();
        options.port = 0;
        server = std::make_unique<ServicesServer>(options);
        std::string error;
        ASSERT_TRUE(server->Start(error)) << error;
    }

    /// The game's network at `address`, with short back-offs.
    static void Connect(const std::string& address) {
        CurlNetService::Options fast;
        fast.firstBackoffMs = 5;
        fast.maxBackoffMs = 20;
        fast.transferTimeoutMs = 3000;
        Network::SetService(std::make_unique<CurlNetService>(address, fast));
    }

    /// Polls the network (as frames do) until `done` or 10 s.
    template <class Done>
    static bool Pump(Done done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Network::Service().Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    /// Polls until nothing is in flight.
    static bool PumpAll() {
        return Pump([] { return Network::Service().PendingCount() == 0; });
    }

    std::unique_ptr<ServicesServer> server;
};
