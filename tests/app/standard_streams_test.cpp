/// The game started as some launchers start it, with standard streams closed.
#include <gmock/gmock.h>

#include "app/desktop_session.h"
#include "platform/core/format.h"

namespace Tervane {
namespace {

using namespace testing;

constexpr Int2 ScreenSize{640, 480};

TEST(StandardStreams, GameStartedWithInputAndErrorClosedKeepsThemOffItsLogAndItsDisplay) {
    DesktopSession desktop{ScreenSize};
    // Each key waits for the game to log that it took it: neither its log nor its display took a stream's number.
    desktop.LaunchGame(DesktopSession::Streams::InputAndErrorClosed);
    desktop.Press({"Down", "Up"});
    for (const int stream : {0, 2}) {
        const Path descriptor = Format("/proc/{}/fd/{}", desktop.GameId(), stream);
        EXPECT_EQ(std::filesystem::read_symlink(descriptor), "/dev/null") << descriptor;
    }
}

}  // namespace
}  // namespace Tervane
