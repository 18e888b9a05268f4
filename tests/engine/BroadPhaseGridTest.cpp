/*
 * Compares the fixtures a BroadPhaseGrid reports for a box with those b2World::QueryAABB reports
 * for the same box. ByTree and ByGrid gather the two answers into vectors, so a single equality
 * catches missing, extra, repeated and reordered fixtures. A grid has to take the world before it
 * is queried, and each round takes a fresh one after the bodies have changed.
 */
#include "engine/physics/BroadPhaseGrid.hpp"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace dv;

namespace {

struct Collect : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* fixture) override {
        found.push_back(fixture);
        // True tells Box2D to go on; false would end the query after the first fixture.
        return true;
    }
};

std::vector<b2Fixture*> ByTree(const b2World& world, const b2AABB& box) {
    Collect c;
    world.QueryAABB(&c, box);
    return c.found;
}

std::vector<b2Fixture*> ByGrid(const BroadPhaseGrid& grid, const b2AABB& box) {
    std::vector<b2Fixture*> found;
    grid.query(box, [&](b2Fixture* f) { found.push_back(f); });
    return found;
}

// Sizes are half extents: {0.75, 0.625} makes a block 1.5 by 1.25. The world owns the body, so the
// pointer is dead after DestroyBody.
b2Body* AddBox(b2World& world, b2BodyType type, b2Vec2 at, b2Vec2 half, float angle = 0) {
    b2BodyDef def;
    def.type = type;
    def.position = at;
    def.angle = angle;
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(half.x, half.y);
    body->CreateFixture(&shape, 1);
    return body;
}

b2AABB Box(b2Vec2 center, float half) {
    b2AABB box;
    box.lowerBound = center - b2Vec2(half, half);
    box.upperBound = center + b2Vec2(half, half);
    return box;
}

// A field like the game's: rows of touching blocks inside walls, a few loose dynamic shapes, then some
// blocks moved and destroyed so that the tree is rebuilt in places. Query boxes of every size, inside,
// across the edges and far outside the field.
TEST(BroadPhaseGridTest, ReportsWhatTheTreeReportsInTheTreesOrder) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> x(-6, 6), y(-10, 10), half(0, 1.5f), angle(-1, 1);
    b2World world(b2Vec2(0, 0));
    AddBox(world, b2_staticBody, {4.6f, 0}, {0.1f, 8.2f});
    AddBox(world, b2_staticBody, {-4.6f, 0}, {0.1f, 8.2f});
    AddBox(world, b2_staticBody, {0, 8.1f}, {4.7f, 0.1f});
    std::vector<b2Body*> blocks;
    // Columns are 1.5 apart and rows 1.25, exactly one block, so neighbours share edges. Column 0
    // spans -4.5 to -3 and column 5 ends at 4.5, touching the walls' inner faces.
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 6; ++col) {
            blocks.push_back(
                AddBox(world, b2_staticBody, {-3.75f + 1.5f * col, 6.5f - 1.25f * row}, {0.75f, 0.625f}));
        }
    }
    for (int i = 0; i < 12; ++i) AddBox(world, b2_dynamicBody, {x(rng), y(rng)}, {0.3f, 0.2f}, angle(rng));

    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        BroadPhaseGrid grid;
        ASSERT_TRUE(grid.take(world));
        int nonEmpty = 0;
        // Every fiftieth box is placed up to ten times farther out, mostly beyond the walls.
        for (int q = 0; q < 3000; ++q) {
            const b2AABB box =
                q % 50 == 0 ? Box({x(rng) * 10, y(rng) * 10}, half(rng)) : Box({x(rng), y(rng)}, half(rng));
            const std::vector<b2Fixture*> expected = ByTree(world, box);
            ASSERT_EQ(ByGrid(grid, box), expected) << "query " << q;
            nonEmpty += !expected.empty();
        }
        EXPECT_GT(nonEmpty, 1000) << "the queries must meet shapes";
        // Reshape the tree: blocks step down a row, some go, the loose ones fly.
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            // Round 0 destroys blocks 0, 7, 14 and so on, round 1 blocks 1, 8, 15. The slot is
            // nulled so that later rounds do not touch a dead body.
            if (blocks[i] && i % 7 == static_cast<std::size_t>(round)) {
                world.DestroyBody(blocks[i]);
                blocks[i] = nullptr;
            } else if (blocks[i]) {
                blocks[i]->SetTransform(blocks[i]->GetPosition() - b2Vec2(0, 1.25f), 0);
            }
        }
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
            if (b->GetType() == b2_dynamicBody) b->SetLinearVelocity({x(rng) * 10, y(rng) * 10});
        }
        // A velocity moves nothing by itself; this step carries the loose shapes to new places
        // before the next grid is taken.
        world.Step(1.0f / 60, 8, 3);
    }
}

TEST(BroadPhaseGridTest, DeclinesAnEmptyWorld) {
    b2World world(b2Vec2(0, 0));
    BroadPhaseGrid grid;
    EXPECT_FALSE(grid.take(world));
    EXPECT_FALSE(grid.ready());
}

}  // namespace
