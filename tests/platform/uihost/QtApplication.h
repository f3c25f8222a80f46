#pragma once
// The one QApplication of a test program, with the Qt host installed for the whole run.
#include <QApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/ui/MessageQueue.h"
#include "platform/uihost/host/QtHost.h"

namespace TestSupport {

class QtHostEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        m_application = new QApplication(argc, argv);
        InstallQtHost();
    }
    void TearDown() override
    {
        RemoveQtHost();
        delete m_application;
    }

private:
    QApplication* m_application = nullptr;
};

// Runs every queued message.
inline void PumpMessages()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// Runs messages until done says so, resting briefly between rounds; gives up after the limit,
// which only a fault reaches.
inline void PumpMessagesUntil(const std::function<bool()>& done, int limitSeconds = 20)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    do {
        PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (!done() && std::chrono::steady_clock::now() < giveUp);
}

// Each test file that needs Qt calls it at namespace scope; the environment is added once.
inline bool UseQtHost()
{
    static const bool added = (::testing::AddGlobalTestEnvironment(new QtHostEnvironment), true);
    return added;
}

} // namespace TestSupport
