/*
 * Checks that PixelmereServer passes a document to an xdg-open found on PATH and fails without
 * one; each test points PATH at a folder of its own.
 */
#include "src/actions/PixelmereServer.h"

#include "tests/platform/core/SystemTestSupport.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(PixelmereServerTest, DocumentsGoToTheDesktopOpener)
{
    TestSupport::TestFolder folder;
    const auto stub = folder.Write("xdg-open", "#!/bin/sh\nexit 0\n");
    // A script can be started only with its execute bit set, so the stub needs this before it can
    // act as the opener.
    std::filesystem::permissions(stub, std::filesystem::perms::owner_all);
    SystemTest::ScopedEnvironment path("PATH", folder.Path().string());

    PixelmereServer server;
    EXPECT_TRUE(server.Connect());
    EXPECT_TRUE(server.Show());
    EXPECT_TRUE(server.OpenDocument(u"/photos/a b.kvr"));

    // The drawing library's link alone knows no editor and no opener.
    OrvelGDI::PixelmereServer bare;
    EXPECT_FALSE(bare.Connect());
    EXPECT_FALSE(bare.Show());
    EXPECT_FALSE(bare.OpenDocument(u"/photos/a b.kvr"));
}

TEST(PixelmereServerTest, NoOpenerOnThePathFailsToOpen)
{
    TestSupport::TestFolder folder;
    // This folder gets no xdg-open, so one installed on the machine cannot be found either.
    SystemTest::ScopedEnvironment path("PATH", folder.Path().string());
    PixelmereServer server;
    EXPECT_FALSE(server.OpenDocument(u"/photos/a.kvr"));
}

} // namespace
