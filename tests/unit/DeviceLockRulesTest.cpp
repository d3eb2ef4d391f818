// The lock rules the software and OpenGL devices keep for themselves: a vertex
// buffer made once, one lock at a time, no draw while locked or past the end;
// one lock at a time on a texture, none on a render target.
#include "platform/RenderDevice.h"

#include <gtest/gtest.h>

namespace {

using platform::TextureLock;
using platform::TextureUsage;
using platform::VertexStore;

TEST(TextureLock, OneAtATimeAndNoneOnARenderTarget)
{
    TextureLock lock;
    EXPECT_FALSE(lock.Give()) << "not locked yet";
    // A refused request must leave the lock free, or the next Take would fail.
    EXPECT_FALSE(lock.Take(TextureUsage::RenderTarget));
    ASSERT_TRUE(lock.Take(TextureUsage::Dynamic));
    EXPECT_FALSE(lock.Take(TextureUsage::Dynamic)) << "locked twice";
    EXPECT_TRUE(lock.Give());
    EXPECT_FALSE(lock.Give());
    // Giving the lock back makes it available again, and a texture need not be dynamic to be
    // locked.
    EXPECT_TRUE(lock.Take(TextureUsage::None));
}

TEST(VertexStore, IsMadeOnceAndOfWholeVertices)
{
    VertexStore store;
    // One byte short of a vertex makes zero whole vertices, which is refused and leaves the store
    // unmade.
    EXPECT_FALSE(store.Create(sizeof(platform::Vertex) - 1));
    EXPECT_EQ(store.Lock(), nullptr) << "nothing to lock before it is made";
    // The five spare bytes are dropped: the size is counted in whole vertices, here six.
    ASSERT_TRUE(store.Create(6 * sizeof(platform::Vertex) + 5));
    EXPECT_EQ(store.Size(), 6u);
    EXPECT_FALSE(store.Create(sizeof(platform::Vertex))) << "made twice";
    store.Release();
    EXPECT_TRUE(store.Empty());
    EXPECT_TRUE(store.Create(sizeof(platform::Vertex)));
}

TEST(VertexStore, LockedByOneWriterAtATimeAndNotDrawnFromMeanwhile)
{
    VertexStore store;
    ASSERT_TRUE(store.Create(6 * sizeof(platform::Vertex)));
    ASSERT_NE(store.Lock(), nullptr);
    EXPECT_EQ(store.Lock(), nullptr);
    // Even a range that fits is refused while a writer holds the buffer.
    EXPECT_FALSE(store.CanDraw(0, 1));
    store.Unlock();
    EXPECT_TRUE(store.CanDraw(0, 1));
    ASSERT_NE(store.Lock(), nullptr);
    // Released while still locked. The next buffer must not inherit that lock, or nobody could
    // fill it.
    store.Release();
    ASSERT_TRUE(store.Create(6 * sizeof(platform::Vertex)));
    EXPECT_NE(store.Lock(), nullptr) << "a release ends the lock";
}

// One row of the range table; a triangle takes three vertices from firstVertex on.
struct DrawCase {
    uint32_t firstVertex, triangles;
    bool drawn;
};

class VertexStoreDraw : public testing::TestWithParam<DrawCase> {};

TEST_P(VertexStoreDraw, StaysInsideItsSixVertices)
{
    VertexStore store;
    ASSERT_TRUE(store.Create(6 * sizeof(platform::Vertex)));
    EXPECT_EQ(store.CanDraw(GetParam().firstVertex, GetParam().triangles), GetParam().drawn);
}

// With six vertices, 3 + 3 ends exactly at the limit and is drawn, while 4 + 3 = 7 is not. Drawing
// nothing is allowed at 6 but not at 7. In the last row 0xFFFFFFFF + 3 would wrap to 2 in 32 bits,
// so a check on the plain sum would let it through.
INSTANTIATE_TEST_SUITE_P(Table, VertexStoreDraw,
                         testing::Values(DrawCase{0, 2, true}, DrawCase{0, 3, false}, DrawCase{3, 1, true},
                                         DrawCase{4, 1, false}, DrawCase{6, 0, true}, DrawCase{7, 0, false},
                                         DrawCase{0xFFFFFFFFu, 1, false}));

} // namespace
