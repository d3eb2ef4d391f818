/*
 * Checks how Graphics turns shapes, lines and textures into vertices and draws, using a device
 * that records instead of drawing. Most tests start with a batch open, queue shapes, and read the
 * finished draws from the shared log. Vertices reach the log only when a draw is made, so a test
 * ends the batch or forces a flush before it looks there; until then batchVertexCount shows what
 * is queued. The last tests cover the vertex buffer and line texture that batching depends on, and
 * the state left when creating them fails.
 */
#include "support/GraphicsFixture.h"

#include <cmath>

namespace {

using platform::Vertex;

// Starts each test with a batch already open, so the vertex buffer is locked and the test can
// queue shapes at once. The tests must end the batch themselves to see what is still queued.
class GraphicsBatch : public GraphicsFixture {
protected:
    void SetUp() override
    {
        // The order matters: the base set-up comes first, Attach then readies the batch resources,
        // and only after that can BeginBatch lock the vertex buffer.
        GraphicsFixture::SetUp();
        Attach();
        graphics->BeginBatch();
    }
    // Every quad of every draw as its top-left, top-right, bottom-right and
    // bottom-left positions, read back from the vertices.
    std::vector<std::vector<PointF>> Quads() const
    {
        // Six vertices make one quad. Vertices 3 and 5 repeat 2 and 0, so the four distinct
        // corners are at 0, 1, 2 and 4. Quads come out in draw order and, within a draw, in the
        // order they were queued.
        std::vector<std::vector<PointF>> quads;
        for (const RecordedDraw& d : log.draws) {
            for (size_t q = 0; q + 6 <= d.vertices.size(); q += 6) {
                const Vertex* v = &d.vertices[q];
                quads.push_back(
                    {PointF(v[0].x, v[0].y), PointF(v[1].x, v[1].y), PointF(v[2].x, v[2].y), PointF(v[4].x, v[4].y)});
            }
        }
        return quads;
    }
    // The rectangles of axis-aligned quads, positions put back by +0.5.
    std::vector<Rect> Rects() const
    {
        // Only the top-left and bottom-right corners are used, so a rotated quad or a slanted line
        // gives a meaningless rectangle. A vertex at 9.5 becomes 10.0 and then the integer 10.
        std::vector<Rect> rects;
        for (const std::vector<PointF>& q : Quads())
            rects.push_back(Rect(int(q[0].x + 0.5f), int(q[0].y + 0.5f), int(q[2].x + 0.5f), int(q[2].y + 0.5f)));
        return rects;
    }
    // Takes 0 or 1. The two textures differ only in their address, which is enough to make the
    // batch see a change of texture.
    platform::DeviceTexture* Other(int i) { return otherTextures[i].get(); }

    std::unique_ptr<RecordedTexture> otherTextures[2] = {std::make_unique<RecordedTexture>(),
                                                         std::make_unique<RecordedTexture>()};
};

TEST_F(GraphicsBatch, AQuadIsTwoTrianglesOfSixVerticesHalfAPixelUpAndLeft)
{
    // Color takes alpha first, then red, green and blue. Four different colours show which corner
    // each vertex took its colour from.
    const Color c0(1, 1, 0, 0), c1(1, 0, 1, 0), c2(1, 0, 0, 1), c3(0.5f, 1, 1, 1);
    ASSERT_TRUE(graphics->DrawQuad(PointF(10, 20), PointF(30, 20), PointF(30, 40), PointF(10, 40), PointF(0.25f, 0.5f),
                                   PointF(0.75f, 1), c0, c1, c2, c3, Other(0)));
    graphics->EndBatch();

    ASSERT_EQ(log.draws.size(), 1u);
    const RecordedDraw& d = log.draws[0];
    EXPECT_EQ(d.texture, Other(0));
    // The buffer has to be unlocked before the draw that reads from it.
    EXPECT_FALSE(d.bufferWasLocked);
    ASSERT_EQ(d.vertices.size(), 6u);
    struct Expected {
        float x, y, u, v;
        uint32_t diffuse;
    };
    // The triangles are top-left, top-right, bottom-right and then bottom-right, bottom-left,
    // top-left. Positions lose half a pixel, so 10 becomes 9.5, while texture coordinates stay as
    // given. The alpha of 0.5 is 127.5 of 255, cut to 0x7F.
    const Expected want[6] = {{9.5f, 19.5f, 0.25f, 0.5f, 0xFFFF0000}, {29.5f, 19.5f, 0.75f, 0.5f, 0xFF00FF00},
                              {29.5f, 39.5f, 0.75f, 1, 0xFF0000FF},   {29.5f, 39.5f, 0.75f, 1, 0xFF0000FF},
                              {9.5f, 39.5f, 0.25f, 1, 0x7FFFFFFF},    {9.5f, 19.5f, 0.25f, 0.5f, 0xFFFF0000}};
    // Exact comparison works here because halves and quarters have exact float values.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.vertices[i].x, want[i].x);
        EXPECT_EQ(d.vertices[i].y, want[i].y);
        EXPECT_EQ(d.vertices[i].z, 0.5f);
        EXPECT_EQ(d.vertices[i].rhw, 1.0f);
        EXPECT_EQ(d.vertices[i].u, want[i].u);
        EXPECT_EQ(d.vertices[i].v, want[i].v);
        EXPECT_EQ(d.vertices[i].diffuse, want[i].diffuse);
    }
}

TEST_F(GraphicsBatch, FlushesWhenTheNextQuadWouldPassTheVertexLimit)
{
    const Rect r(0, 0, 4, 4);
    // 5,461 x 6 = 32,766 vertices. One more quad would need 32,772, which is past the limit.
    for (int i = 0; i < 5461; ++i)
        graphics->FillRect(r, Color(1, 1, 1, 1));
    EXPECT_TRUE(log.draws.empty()) << "5,461 quads (32,766 vertices) fit one draw";
    // This quad forces the flush but is not part of it: it goes into the emptied buffer and is
    // drawn by EndBatch as the 6 vertices checked below.
    graphics->FillRect(r, Color(1, 1, 1, 1));
    ASSERT_EQ(log.draws.size(), 1u);
    EXPECT_EQ(log.draws[0].vertices.size(), 32766u);
    graphics->EndBatch();
    ASSERT_EQ(log.draws.size(), 2u);
    EXPECT_EQ(log.draws[1].vertices.size(), 6u);
}

TEST_F(GraphicsBatch, EveryChangeOfTextureStartsANewDrawAndNoneCountsAsATexture)
{
    const Rect r(0, 0, 4, 4);
    graphics->FillRect(r, Color(1, 1, 1, 1));
    // The corners all lie at the origin, but a quad without area is still queued. Only the texture
    // matters in this test.
    graphics->DrawQuad(PointF(), PointF(), PointF(), PointF(), PointF(), PointF(), Color(), Color(), Color(), Color(),
                       Other(0));
    graphics->DrawQuad(PointF(), PointF(), PointF(), PointF(), PointF(), PointF(), Color(), Color(), Color(), Color(),
                       Other(0));
    graphics->DrawQuad(PointF(), PointF(), PointF(), PointF(), PointF(), PointF(), Color(), Color(), Color(), Color(),
                       Other(1));
    graphics->FillRect(r, Color(1, 1, 1, 1));
    graphics->EndBatch();

    ASSERT_EQ(log.draws.size(), 4u);
    // The untextured fills stay two separate draws, first and last. Merging them by texture would
    // change what is painted over what.
    const platform::DeviceTexture* want[4] = {nullptr, Other(0), Other(1), nullptr};
    // The two neighbouring quads with the same texture share one draw, hence 12 vertices.
    const size_t sizes[4] = {6, 12, 6, 6};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(log.draws[i].texture, want[i]) << i;
        EXPECT_EQ(log.draws[i].vertices.size(), sizes[i]) << i;
    }
}

TEST_F(GraphicsBatch, AFailedRelockDropsTheQuadThatNeededItAndEveryLaterOne)
{
    graphics->FillRect(Rect(0, 0, 4, 4), Color(1, 1, 1, 1));
    // Zero makes the very next lock fail. The lock taken by BeginBatch has already succeeded, so
    // the failure hits the one that follows a flush.
    log.failVertexLockAfter = 0;
    // The new texture forces a flush: unlock, draw the queued quad, lock again. The last step
    // fails, so this quad has nowhere to go and the call returns false.
    EXPECT_FALSE(graphics->DrawQuad(PointF(), PointF(), PointF(), PointF(), PointF(), PointF(), Color(), Color(),
                                    Color(), Color(), Other(0)));
    EXPECT_EQ(log.draws.size(), 1u) << "the queued quad was drawn";
    // With no locked buffer, later shapes must not write vertices or count them, whether they are
    // fills or lines.
    graphics->FillRect(Rect(0, 0, 4, 4), Color(1, 1, 1, 1));
    graphics->DrawLine(PointF(0, 0), PointF(5, 5), Color(1, 1, 1, 1), 2);
    EXPECT_EQ(graphics->batchVertexCount, 0u);
    graphics->EndBatch();
    EXPECT_EQ(log.draws.size(), 1u);
    // The single unlock belongs to the flush. EndBatch must notice that the relock failed and
    // neither unlock nor draw.
    EXPECT_EQ(log.Count(Call::UnlockVertexBuffer), 1) << "no unlock of a buffer that is not locked";
}

TEST_F(GraphicsBatch, BeginBatchSetsTheStatesLocksAndEmptiesTheBatch)
{
    // Leaves six vertices counted, so the zero below shows that BeginBatch resets the count rather
    // than finding it at zero.
    graphics->FillRect(Rect(0, 0, 4, 4), Color(1, 1, 1, 1));
    graphics->BeginBatch();
    EXPECT_EQ(graphics->batchVertexCount, 0u);
    EXPECT_EQ(graphics->batchTexture, nullptr);
    // The lock is the last call and the states come directly before it.
    EXPECT_EQ(log.calls.back().call, Call::LockVertexBuffer);
    EXPECT_EQ(log.calls[log.calls.size() - 2].call, Call::SetBatchStates);
    log.failVertexLockAfter = 0;
    EXPECT_FALSE(graphics->BeginBatch());
}

// The packed value holds alpha in the top byte, then red, green and blue.
struct ColorCase {
    Color color;
    uint32_t packed;
};

class ColorConversion : public testing::TestWithParam<ColorCase> {};

TEST_P(ColorConversion, PacksTruncatedBytesKeepingTheLowEightBits)
{
    EXPECT_EQ(Graphics::ColorToD3D(GetParam().color), GetParam().packed);
}

INSTANTIATE_TEST_SUITE_P(Table, ColorConversion,
                         testing::Values(ColorCase{Color(1, 1, 1, 1), 0xFFFFFFFFu}, ColorCase{Color(0, 0, 0, 0), 0},
                                         ColorCase{Color(1, 0, 0, 0), 0xFF000000u},
                                         ColorCase{Color(0, 1, 0, 0), 0x00FF0000u},
                                         ColorCase{Color(0, 0, 1, 0), 0x0000FF00u},
                                         ColorCase{Color(0, 0, 0, 1), 0x000000FFu},
                                         ColorCase{Color(0.5f, 0.5f, 0.2f, 0.999f), 0x7F7F33FEu},
                                         ColorCase{Color(1, 1.2f, 0, 0), 0xFF320000u},  // 306 wraps to 50
                                         ColorCase{Color(1, 0, 0, -0.5f), 0xFF000081u}, // -127 keeps its low bits
                                         ColorCase{Color(1, 0, 0, 1e30f), 0xFF000000u}));

// The sides are bits: 1 is top, 2 left, 4 right and 8 bottom. The bars are listed in the order
// they are drawn, which is not the order of the bits. The name becomes part of the test's name, so
// it has to be unique within its table and contain only letters, digits or underscores.
struct BarCase {
    const char* what;
    unsigned sides;
    std::vector<Rect> bars;
};

class FrameBars : public GraphicsBatch, public testing::WithParamInterface<BarCase> {};

TEST_P(FrameBars, LieOutsideTheRectangleInTheOrderTopBottomLeftRight)
{
    // The far edges are truncated too: 110 + 2.5 = 112.5 gives 112. The bars are therefore 3
    // pixels thick at the top and left but 2 at the bottom and right. Top and bottom bars include
    // the corners, while left and right keep to 20 to 70, so no pixel is covered twice.
    graphics->DrawFrame(Rect(10, 20, 110, 70), 2.5f, Color(1, 1, 1, 1), GetParam().sides);
    graphics->EndBatch();
    EXPECT_EQ(Rects(), GetParam().bars);
}

// Width 2.5 is truncated after adding: 10 - 2.5 = 7.5 gives 7.
INSTANTIATE_TEST_SUITE_P(
    Table, FrameBars,
    testing::Values(
        BarCase{"top", 1, {Rect(7, 17, 112, 20)}}, BarCase{"bottom", 8, {Rect(7, 70, 112, 72)}},
        BarCase{"left", 2, {Rect(7, 20, 10, 70)}}, BarCase{"right", 4, {Rect(110, 20, 112, 70)}},
        BarCase{"all", 15, {Rect(7, 17, 112, 20), Rect(7, 70, 112, 72), Rect(7, 20, 10, 70), Rect(110, 20, 112, 70)}},
        BarCase{"none", 0, {}}),
    [](const testing::TestParamInfo<BarCase>& info) { return info.param.what; });

class CornerBars : public GraphicsBatch, public testing::WithParamInterface<BarCase> {};

TEST_P(CornerBars, AreTwoBracketBarsPerSideOutsideTheRectangle)
{
    // The arm length is 4 and the thickness 1. A top bar starts one thickness outside and ends one
    // past the arm, from 10 - 1 = 9 to 10 + 4 + 1 = 15. A side bar is just the arm, from 20 to 24.
    graphics->DrawCorners(Rect(10, 20, 110, 70), 4, 1, Color(1, 1, 1, 1), GetParam().sides);
    graphics->EndBatch();
    EXPECT_EQ(Rects(), GetParam().bars);
}

// The order within a side is left before right and upper before lower. In the combined case, 5 = 1
// + 4, the bars of the top come before those of the right.
INSTANTIATE_TEST_SUITE_P(Table, CornerBars,
                         testing::Values(BarCase{"top", 1, {Rect(9, 19, 15, 20), Rect(105, 19, 111, 20)}},
                                         BarCase{"bottom", 8, {Rect(9, 70, 15, 71), Rect(105, 70, 111, 71)}},
                                         BarCase{"left", 2, {Rect(9, 20, 10, 24), Rect(9, 66, 10, 70)}},
                                         BarCase{"right", 4, {Rect(110, 20, 111, 24), Rect(110, 66, 111, 70)}},
                                         BarCase{"topAndRight",
                                                 5,
                                                 {Rect(9, 19, 15, 20), Rect(105, 19, 111, 20), Rect(110, 20, 111, 24),
                                                  Rect(110, 66, 111, 70)}}),
                         [](const testing::TestParamInfo<BarCase>& info) { return info.param.what; });

TEST_F(GraphicsBatch, AOnePixelFrameInsideTheScreenEdgeCoversTheOutermostRing)
{
    // Bars lie outside the given rectangle, so it has to be inset by the width: 1 - 1 = 0 and 799
    // + 1 = 800. Right and bottom edges are exclusive, which makes column 799 and row 499 the last
    // ones covered.
    graphics->DrawFrame(Rect(1, 1, 799, 499), 1, Color(1, 0.2f, 0.2f, 0.2f), 15);
    graphics->EndBatch();
    EXPECT_EQ(Rects(), (std::vector<Rect>{Rect(0, 0, 800, 1), Rect(0, 499, 800, 500), Rect(0, 1, 1, 499),
                                          Rect(799, 1, 800, 499)}));
}

TEST_F(GraphicsBatch, TransparentShapesQueueNothingButALineStillQueuesItsQuad)
{
    // White with zero alpha: only the alpha decides that a shape is left out.
    const Color clear(0, 1, 1, 1);
    graphics->FillRect(Rect(0, 0, 9, 9), clear);
    // A negative alpha counts as invisible as well.
    graphics->FillRectGradient(Rect(0, 0, 9, 9), clear, clear, Color(-1, 1, 1, 1), clear);
    graphics->FillRectShadowed(Rect(0, 0, 9, 9), clear);
    graphics->DrawFrame(Rect(0, 0, 9, 9), 1, clear, 15);
    graphics->DrawCorners(Rect(0, 0, 9, 9), 4, 1, clear, 15);
    graphics->DrawCornersShadowed(Rect(0, 0, 9, 9), 4, 1, clear, 15);
    EXPECT_EQ(graphics->batchVertexCount, 0u);
    graphics->FillRectGradient(Rect(0, 0, 9, 9), clear, clear, Color(0.1f, 1, 1, 1), clear);
    EXPECT_EQ(graphics->batchVertexCount, 6u) << "one visible corner is enough";
    // DrawLine has no such test of the alpha. Its texture differs from that of the gradient, so
    // the line is a second draw, and its colour arrives with alpha 0.
    graphics->DrawLine(PointF(0, 0), PointF(10, 0), clear, 2);
    graphics->EndBatch();
    ASSERT_EQ(log.draws.size(), 2u);
    EXPECT_EQ(log.draws[1].texture, graphics->lineTexture.texture);
    EXPECT_EQ(log.draws[1].vertices[0].diffuse, 0x00FFFFFFu);
}

TEST_F(GraphicsBatch, ALineIsAQuadTwoHalfWidthsThickAcrossTheLineTexture)
{
    graphics->DrawLine(PointF(10, 10), PointF(13, 14), Color(1, 1, 1, 1), 2);
    graphics->DrawLine(PointF(5, 5), PointF(5, 5), Color(1, 1, 1, 1), 2); // no length: nothing
    graphics->EndBatch();
    ASSERT_EQ(log.draws.size(), 1u);
    EXPECT_EQ(log.draws[0].texture, graphics->lineTexture.texture);
    // Direction (3, 4) / 5; the side offset is (4, -3) x 2 / 5 = (1.6, -1.2).
    const std::vector<PointF> q = Quads()[0];
    // In order: start plus offset, end plus offset, end minus offset, start minus offset. For the
    // start that is 10 + 1.6 = 11.6 and 10 - 1.2 = 8.8. The width of 2 goes to each side, so the
    // line is 4 thick.
    const float want[4][2] = {{11.6f, 8.8f}, {14.6f, 12.8f}, {11.4f, 15.2f}, {8.4f, 11.2f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(q[i].x + 0.5f, want[i][0], 1e-5f) << i;
        EXPECT_NEAR(q[i].y + 0.5f, want[i][1], 1e-5f) << i;
    }
    const Vertex* v = log.draws[0].vertices.data();
    // Vertices 0 and 4 are the two corners at the start of the line, one on each side. With v
    // going from 0 to 1 between them, the rows of the line texture fade both edges.
    EXPECT_EQ(v[0].v, 0.0f);
    EXPECT_EQ(v[4].v, 1.0f) << "v runs across the line";
}

TEST_F(GraphicsBatch, APolylineIsOneLineFromEachPointToTheNext)
{
    const PointF points[4] = {PointF(0, 0), PointF(10, 0), PointF(10, 10), PointF(0, 10)};
    // Four points give three lines, 3 x 6 = 18 vertices; the shape is not closed. A single point
    // has no next one and adds nothing.
    graphics->DrawPolyline(points, 4, Color(1, 1, 1, 1), 2);
    EXPECT_EQ(graphics->batchVertexCount, 18u);
    graphics->DrawPolyline(points, 1, Color(1, 1, 1, 1), 2);
    EXPECT_EQ(graphics->batchVertexCount, 18u);
}

TEST_F(GraphicsBatch, ARotatedQuadTurnsAboutTheCentreAndSitsAHalfPixelFurtherOut)
{
    // The half pixel is taken off twice, once before turning and once after, so even at angle 0 a
    // corner at 10 ends up at 9.
    const PointF p0(10, 10), p1(20, 10), p2(20, 30), p3(10, 30);
    graphics->DrawRotatedQuad(p0, p1, p2, p3, PointF(0, 0), PointF(1, 1), Color(1, 1, 1, 1), Color(1, 1, 1, 1),
                              Color(1, 1, 1, 1), Color(1, 1, 1, 1), PointF(10, 10), 0, nullptr);
    graphics->DrawRotatedQuad(p0, p1, p2, p3, PointF(0, 0), PointF(1, 1), Color(1, 1, 1, 1), Color(1, 1, 1, 1),
                              Color(1, 1, 1, 1), Color(1, 1, 1, 1), PointF(10, 10), 3.14159265f / 2, nullptr);
    graphics->EndBatch();
    const std::vector<std::vector<PointF>> quads = Quads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0][0].x, 9.0f);
    EXPECT_EQ(quads[0][0].y, 9.0f);
    EXPECT_EQ(quads[0][2].x, 19.0f);
    EXPECT_EQ(quads[0][2].y, 29.0f);
    // A quarter turn clockwise on screen: d = (9.5, -0.5) becomes (0.5, 9.5).
    EXPECT_NEAR(quads[1][1].x, 10 + 0.5f - 0.5f, 1e-4f);
    // The corner (20, 10) first becomes (19.5, 9.5), which is (9.5, -0.5) from the centre. Turned,
    // put back and shifted again, it lies at (10, 19). The tolerance covers the rounded value of
    // pi.
    EXPECT_NEAR(quads[1][1].y, 10 + 9.5f - 0.5f, 1e-4f);
}

TEST_F(GraphicsBatch, ShadowsAreOffsetByOneInTheInverseOfTheBackground)
{
    graphics->activeColors.background = Color(1, 0.25f, 0.5f, 1);
    graphics->FillRectShadowed(Rect(10, 10, 20, 20), Color(0.5f, 1, 0, 0));
    graphics->EndBatch();
    // The shadow has to be queued first, so that the shape itself is painted over it.
    EXPECT_EQ(Rects(), (std::vector<Rect>{Rect(11, 11, 21, 21), Rect(10, 10, 20, 20)}));
    const Color shadow = graphics->ShadowColor(Color(0.5f, 1, 0, 0));
    // Red, green and blue are one minus the background's, such as 1 - 0.25 = 0.75, and do not
    // depend on the shape's colour. The alpha of 0.5 comes down to 0.05.
    EXPECT_EQ(shadow, Color(0.05f, 0.75f, 0.5f, 0));
    EXPECT_EQ(log.draws[0].vertices[0].diffuse, Graphics::ColorToD3D(shadow));
}

TEST_F(GraphicsBatch, TexturesAtTheirOwnSizeAndWithoutADeviceTextureNothing)
{
    Texture texture;
    ASSERT_TRUE(texture.Create(graphics->device, 64, 32, 1, 1, 1, 0));
    graphics->DrawTextureAt(texture, Point(5, 6), Color(1, 1, 1, 1));
    Texture empty;
    // Without a device texture DrawTextureAt queues nothing. DrawTexture is given its rectangle,
    // and still queues a quad with no texture.
    graphics->DrawTextureAt(empty, Point(5, 6), Color(1, 1, 1, 1));
    graphics->DrawTexture(empty, Rect(0, 0, 3, 3), Color(1, 1, 1, 1));
    graphics->EndBatch();
    ASSERT_EQ(log.draws.size(), 2u);
    EXPECT_EQ(log.draws[0].texture, texture.texture);
    EXPECT_EQ(log.draws[1].texture, nullptr) << "an empty Texture draws untextured";
    // 5 + 64 = 69 and 6 + 32 = 38.
    EXPECT_EQ(Rects(), (std::vector<Rect>{Rect(5, 6, 69, 38), Rect(0, 0, 3, 3)}));
}

using BatchResources = GraphicsFixture;

TEST_F(BatchResources, TheLineTextureIsWhiteWithASoftProfileDownItsRowsWrittenAtThePitch)
{
    // Must be set before Attach, which creates and fills the texture. The padding makes a row
    // longer than its 8 pixels, so rows written back to back would land in the wrong places.
    log.pitchPadding = 12;
    Attach();
    EXPECT_TRUE(graphics->batchReady);
    EXPECT_TRUE(log.vertexBufferExists);
    const RecordedTexture* t = static_cast<const RecordedTexture*>(graphics->lineTexture.texture);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 8);
    EXPECT_EQ(t->height, 8);
    // One alpha per row, the same across all eight columns. Row 4 is opaque and the rows on either
    // side mirror each other: 3 and 5, 2 and 6, 1 and 7. Row 0 has no partner and is fully
    // transparent.
    const uint8_t alpha[8] = {0, 119, 239, 254, 255, 254, 239, 119};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(t->Pixel(x, y), uint32_t(alpha[y]) << 24 | 0xFFFFFFu) << x << "," << y;
}

} // namespace

namespace {

// The setter is a plain function pointer, so the lambdas in the table cannot capture anything; the
// log is passed in instead.
struct ResourceFault {
    const char* what;
    void (*set)(DeviceLog*);
};

class BatchResourceFaults : public GraphicsFixture, public testing::WithParamInterface<ResourceFault> {};

TEST_P(BatchResourceFaults, LeaveTheBatchNotReady)
{
    // The device is put in place by hand and CreateBatchResources called directly, so that its
    // return value can be checked.
    graphics->device = new RecordingDevice(&log);
    GetParam().set(&log);
    EXPECT_FALSE(graphics->CreateBatchResources());
    EXPECT_FALSE(graphics->batchReady);
}

// One case for each step: creating the buffer, creating the texture, and locking the texture to
// fill it. A count of 0 fails the first such call.
INSTANTIATE_TEST_SUITE_P(
    Table, BatchResourceFaults,
    testing::Values(ResourceFault{"vertexBuffer", [](DeviceLog* l) { l->failCreateVertexBuffer = true; }},
                    ResourceFault{"lineTexture", [](DeviceLog* l) { l->failCreateTextureAfter = 0; }},
                    ResourceFault{"lock", [](DeviceLog* l) { l->failLockTextureAfter = 0; }}),
    [](const testing::TestParamInfo<ResourceFault>& info) { return info.param.what; });

} // namespace
