// The single-instance socket's pieces: one name per display server, a folder
// only this user can enter, and requests taken only from this user.
#include "platform/linux/InstanceSocket.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::IsRaiseRequest;
using platform::NormalizedDisplay;
using platform::PrivateSocketFolder;

TEST(InstanceSocket, OneNameForEachDisplayServer)
{
    for (const char* same : {":95", "unix:95", ":95.0", "unix:95.1"})
        EXPECT_EQ(NormalizedDisplay(same), ":95") << same;
    EXPECT_EQ(NormalizedDisplay("localhost:10.0"), "localhost:10");
    EXPECT_NE(NormalizedDisplay(":9"), NormalizedDisplay(":95"));
    EXPECT_EQ(NormalizedDisplay("wayland-0"), "wayland-0");
    EXPECT_EQ(NormalizedDisplay("/tmp/x/org.server:0"), "_tmp_x_org.server:0");
    EXPECT_EQ(NormalizedDisplay(nullptr), "");
}

class SocketFolder : public testing::Test {
protected:
    std::string Folder(const std::string& name, mode_t mode) const
    {
        std::string path = folder.File(name);
        EXPECT_EQ(0, mkdir(path.c_str(), mode));
        EXPECT_EQ(0, chmod(path.c_str(), mode));
        return path;
    }
    TempFolder folder;
    const uid_t uid = getuid();
    const std::string fallback = folder.File("tmp") + "/korvanta-" + std::to_string(getuid());
};

TEST_F(SocketFolder, APrivateRuntimeFolderIsUsed)
{
    std::string runtime = Folder("runtime", 0700);
    EXPECT_EQ(PrivateSocketFolder(runtime.c_str(), Folder("tmp", 01777).c_str(), uid), runtime);
}

TEST_F(SocketFolder, WithoutAGoodRuntimeFolderAPrivateOneIsMadeInTheTemporaryFolder)
{
    std::string tmp = Folder("tmp", 01777);
    std::string open = Folder("open", 0755);
    std::string link = folder.File("link");
    ASSERT_EQ(0, symlink(Folder("target", 0700).c_str(), link.c_str()));
    for (const char* runtime : {static_cast<const char*>(nullptr), "", "relative", open.c_str(), link.c_str()}) {
        EXPECT_EQ(PrivateSocketFolder(runtime, tmp.c_str(), uid), fallback) << (runtime ? runtime : "unset");
        struct stat info {};
        ASSERT_EQ(0, lstat(fallback.c_str(), &info));
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
}

TEST_F(SocketFolder, AFolderSomeoneElseMadeOrOpenedIsRefused)
{
    Folder("tmp", 01777);
    // Owned by another user: this process's folder, looked at for another uid.
    std::string other = folder.File("tmp") + "/korvanta-" + std::to_string(uid + 1);
    ASSERT_EQ(0, mkdir(other.c_str(), 0700));
    EXPECT_EQ(PrivateSocketFolder(nullptr, folder.File("tmp").c_str(), uid + 1), "");
    EXPECT_EQ(PrivateSocketFolder(folder.File("tmp").c_str(), folder.File("tmp").c_str(), uid + 1), "");

    ASSERT_EQ(0, mkdir(fallback.c_str(), 0700));
    ASSERT_EQ(0, chmod(fallback.c_str(), 0777));
    EXPECT_EQ(PrivateSocketFolder(nullptr, folder.File("tmp").c_str(), uid), "");
}

TEST_F(SocketFolder, ALinkInPlaceOfThePrivateFolderIsRefused)
{
    Folder("tmp", 01777);
    ASSERT_EQ(0, symlink(Folder("elsewhere", 0700).c_str(), fallback.c_str()));
    EXPECT_EQ(PrivateSocketFolder(nullptr, folder.File("tmp").c_str(), uid), "");
}

// A connected pair: the test writes at one end, the request is read at the other.
class RaiseRequest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM, 0, ends)); }
    void TearDown() override
    {
        close(ends[0]);
        if (ends[1] >= 0)
            close(ends[1]);
    }
    bool Sent(const std::string& message, long peerUid, bool hangUp = true)
    {
        EXPECT_EQ(ssize_t(message.size()), write(ends[1], message.data(), message.size()));
        if (hangUp) {
            close(ends[1]);
            ends[1] = -1;
        }
        return IsRaiseRequest(ends[0], peerUid, getuid(), 50);
    }
    int ends[2] = {-1, -1};
};

TEST_F(RaiseRequest, TheRaiseRequestOfThisUserIsTaken)
{
    EXPECT_EQ(platform::PeerUid(ends[0]), long(getuid()));
    EXPECT_TRUE(Sent("raise", platform::PeerUid(ends[0])));
}

TEST_F(RaiseRequest, AnotherUsersRequestIsRefused) { EXPECT_FALSE(Sent("raise", long(getuid()) + 1)); }

TEST_F(RaiseRequest, AnUnknownPeerIsRefused) { EXPECT_FALSE(Sent("raise", -1)); }

TEST_F(RaiseRequest, OnlyTheExactMessageCounts) { EXPECT_FALSE(Sent("raise!", long(getuid()))); }

TEST_F(RaiseRequest, AShortMessageIsNoRequest) { EXPECT_FALSE(Sent("rai", long(getuid()))); }

TEST_F(RaiseRequest, APeerThatStaysSilentIsGivenUp) { EXPECT_FALSE(Sent("", long(getuid()), false)); }

} // namespace
