// The single-instance socket's pieces: one name per display server, a folder
// only this user can enter, and requests taken only from this user.
#include "platform/linux/InstanceSocket.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::NormalizedDisplay;
using platform::PrivateSocketFolder;
using platform::Request;

// Checks how a start finds a running instance: the display name reduced to one spelling, the
// folder chosen for the socket, and the request read from a connected peer. The folder tests build
// real directories, links and files under a temporary folder and compare the returned path with
// names made from the user id. The request tests write at one end of a socket pair and read at the
// other, while the fixture keeps the bytes gathered between reads. A valid request counts only
// after the writer has hung up, so the order is send, hang up, read.
TEST(InstanceSocket, OneNameForEachDisplayServer)
{
    // The screen number after the dot and the word "unix" don't change the server, so "unix:95.1"
    // must shrink to ":95". Otherwise two starts on one display would look for different sockets.
    for (const char* same : {":95", "unix:95", ":95.0", "unix:95.1"})
        EXPECT_EQ(NormalizedDisplay(same), ":95") << same;
    EXPECT_EQ(NormalizedDisplay("localhost:10.0"), "localhost:10");
    // ":9" is a prefix of ":95", yet they are two servers and must not share a name.
    EXPECT_NE(NormalizedDisplay(":9"), NormalizedDisplay(":95"));
    EXPECT_EQ(NormalizedDisplay("wayland-0"), "wayland-0");
    // Slashes become underscores, so the name is a single path component. The dot stays because it
    // comes before the colon and starts no screen number.
    EXPECT_EQ(NormalizedDisplay("/tmp/x/org.server:0"), "_tmp_x_org.server:0");
    EXPECT_EQ(NormalizedDisplay(nullptr), "");
}

class SocketFolder : public testing::Test {
protected:
    std::string Folder(const std::string& name, mode_t mode) const
    {
        std::string path = folder.File(name);
        EXPECT_EQ(0, mkdir(path.c_str(), mode));
        // The umask trims the mode given to mkdir: with 022, 01777 would come out as 01755. The
        // chmod sets the exact bits that the tests depend on.
        EXPECT_EQ(0, chmod(path.c_str(), mode));
        return path;
    }
    TempFolder folder;
    const uid_t uid = getuid();
    // Members are initialised in the order of declaration, so this must stay below the folder it
    // is built from. For uid 1000 the path ends in "tmp/korvanta-1000"; the tmp directory itself
    // is made by each test.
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
    // Each candidate fails for its own reason: unset, empty, not absolute, enterable by others
    // (0755), and a link, even though its target is a private 0700 folder. The first round creates
    // the fallback; the later rounds must accept that same folder again.
    for (const char* runtime : {static_cast<const char*>(nullptr), "", "relative", open.c_str(), link.c_str()}) {
        EXPECT_EQ(PrivateSocketFolder(runtime, tmp.c_str(), uid), fallback) << (runtime ? runtime : "unset");
        struct stat info {};
        // lstat looks at the name itself, so a link to a directory would not pass for a directory
        // here.
        ASSERT_EQ(0, lstat(fallback.c_str(), &info));
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
}

// Whatever another user (or this one, carelessly) put at the name first is
// passed over for the next name; a second start walks to the same one.
TEST_F(SocketFolder, ANameTakenFirstIsPassedOverForTheNext)
{
    const std::string tmp = Folder("tmp", 01777);
    // The plain name is tried first, then the suffixes -1, -2 and so on. The four names up to -3
    // are spoilt in four ways: a folder open to all, a link, a plain file and a group-readable
    // folder. That leaves -4 as the answer.
    const std::string second = fallback + "-1", third = fallback + "-2", fourth = fallback + "-3";
    ASSERT_EQ(0, mkdir(fallback.c_str(), 0700));
    ASSERT_EQ(0, chmod(fallback.c_str(), 0777)); // open to everyone
    ASSERT_EQ(0, symlink(Folder("elsewhere", 0700).c_str(), second.c_str()));
    folder.Write("tmp/korvanta-" + std::to_string(uid) + "-2", "taken");
    ASSERT_EQ(0, mkdir(fourth.c_str(), 0750)); // readable by the group
    const std::string fifth = fallback + "-4";
    EXPECT_EQ(PrivateSocketFolder(nullptr, tmp.c_str(), uid), fifth);
    EXPECT_EQ(PrivateSocketFolder(nullptr, tmp.c_str(), uid), fifth);
    struct stat info {};
    ASSERT_EQ(0, lstat(second.c_str(), &info));
    EXPECT_TRUE(S_ISLNK(info.st_mode)); // nothing followed or changed
    ASSERT_EQ(0, lstat(third.c_str(), &info));
    EXPECT_TRUE(S_ISREG(info.st_mode));

    // A folder owned by someone else: this process's folder, looked at for another uid.
    const std::string other = tmp + "/korvanta-" + std::to_string(uid + 1);
    ASSERT_EQ(0, mkdir(other.c_str(), 0700));
    // The result is empty instead of the next name, because a folder made by this process would
    // again belong to its own uid and not to uid + 1.
    EXPECT_EQ(PrivateSocketFolder(nullptr, tmp.c_str(), uid + 1), "");
    EXPECT_EQ(PrivateSocketFolder(tmp.c_str(), tmp.c_str(), uid + 1), "");
}

TEST_F(SocketFolder, WhenEveryNameIsTakenThereIsNone)
{
    const std::string tmp = Folder("tmp", 01777);
    // Fills exactly the names the search may try: no suffix for 0, then "-1" up to
    // socketFolderNames - 1. The search must then end with an empty path.
    for (int i = 0; i < platform::socketFolderNames; ++i)
        folder.Write("tmp/korvanta-" + std::to_string(uid) + (i ? "-" + std::to_string(i) : ""), "taken");
    EXPECT_EQ(PrivateSocketFolder(nullptr, tmp.c_str(), uid), "");
}

// A connected pair: the test writes at one end, the request is read at the
// other, which never waits.
class RaiseRequest : public testing::Test {
protected:
    // The flag makes both ends non-blocking, so reading an empty socket returns at once instead of
    // hanging the test. A stream keeps no message boundaries; only closing the writing end marks
    // the end of a request.
    void SetUp() override { ASSERT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, ends)); }
    void TearDown() override
    {
        close(ends[0]);
        // HangUp leaves -1 here, which prevents a second close of a descriptor number that may
        // have been reused since.
        if (ends[1] >= 0)
            close(ends[1]);
    }
    void Send(const std::string& message)
    {
        EXPECT_EQ(ssize_t(message.size()), write(ends[1], message.data(), message.size()));
    }
    void HangUp()
    {
        close(ends[1]);
        ends[1] = -1;
    }
    // The same string is passed on each call, so a request that arrives in pieces adds up over
    // several reads.
    Request Read(long peerUid) { return platform::ReadRequest(ends[0], peerUid, getuid(), &received); }
    Request Sent(const std::string& message, long peerUid)
    {
        Send(message);
        HangUp();
        return Read(peerUid);
    }
    int ends[2] = {-1, -1};
    std::string received;
};

TEST_F(RaiseRequest, TheRaiseRequestOfThisUserIsTaken)
{
    // Both ends were made by this process, so the peer's id is its own.
    EXPECT_EQ(platform::PeerUid(ends[0]), long(getuid()));
    EXPECT_EQ(Request::Raise, Sent("raise", platform::PeerUid(ends[0])));
}

struct RefusedCase {
    const char* name;
    std::string message;
    long uidOffset; // from this user's id; -1 - uid gives the unknown peer -1
};

class RefusedRequest : public RaiseRequest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedRequest, IsRefused)
{
    const RefusedCase& c = GetParam();
    // The offset is added to the real uid: for uid 1000, 1 gives 1001, and -1 - 1000 gives -1.
    EXPECT_EQ(Request::Refused, Sent(c.message, long(getuid()) + c.uidOffset));
}

// The cases with another uid carry a valid message, so only the peer can cause the refusal; the
// cases with offset 0 fail on the message alone. OpenWithNul needs its explicit length of 9, since
// a string built from the bare literal would stop at the NUL and become the valid "open\n/a".
// OpenTooLong sends 4206 bytes.
INSTANTIATE_TEST_SUITE_P(Requests, RefusedRequest,
                         testing::Values(RefusedCase{"AnotherUser", "raise", 1},
                                         RefusedCase{"UnknownPeer", "raise", -1 - long(getuid())},
                                         RefusedCase{"LongerMessage", "raise!", 0},
                                         RefusedCase{"ShortMessage", "rai", 0}, RefusedCase{"Nothing", "", 0},
                                         RefusedCase{"OpenFromAnotherUser", "open\n/music/a.flac", 1},
                                         RefusedCase{"OpenWithoutPath", "open\n", 0},
                                         RefusedCase{"OpenWithRelativePath", "open\nmusic/a.flac", 0},
                                         RefusedCase{"OpenWithRootOnly", "open\n/", 0},
                                         RefusedCase{"OpenWithNul", std::string("open\n/a\0b", 9), 0},
                                         RefusedCase{"OpenMisspelt", "opem\n/a", 0},
                                         RefusedCase{"OpenTooLong", "open\n/" + std::string(4200, 'a'), 0}),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// A silent or slow peer leaves the request open at once, without a wait; the
// bytes gathered so far count when the rest comes.
TEST_F(RaiseRequest, ASlowPeerIsReadInPiecesWithoutWaiting)
{
    const long peer = platform::PeerUid(ends[0]);
    EXPECT_EQ(Request::Incomplete, Read(peer));
    Send("ra");
    EXPECT_EQ(Request::Incomplete, Read(peer));
    EXPECT_EQ("ra", received);
    Send("ise");
    // "raise" is complete by now, but one more byte would make it the refused "raise!", so the
    // verdict has to wait for the hang-up.
    EXPECT_EQ(Request::Incomplete, Read(peer)); // the peer may still send more
    HangUp();
    EXPECT_EQ(Request::Raise, Read(peer));
}

TEST_F(RaiseRequest, TheOpenRequestBringsItsAbsolutePath)
{
    std::string path;
    Send("open\n/music/");
    // Called directly because Read passes no place for the path. The message is cut in the middle
    // of the path to show that the pieces are joined before it is taken out.
    EXPECT_EQ(Request::Incomplete, platform::ReadRequest(ends[0], long(getuid()), getuid(), &received, &path));
    Send("Hier ist Musik \xC3\xA4.flac");
    HangUp();
    EXPECT_EQ(Request::Open, platform::ReadRequest(ends[0], long(getuid()), getuid(), &received, &path));
    EXPECT_EQ("/music/Hier ist Musik \xC3\xA4.flac", path);
}

TEST_F(RaiseRequest, TooMuchIsRefusedBeforeTheHangUp)
{
    // No further bytes could turn these eleven into a valid request, so the refusal comes while
    // the peer is still connected.
    Send("raise raise");
    EXPECT_EQ(Request::Refused, Read(platform::PeerUid(ends[0])));
}

} // namespace
