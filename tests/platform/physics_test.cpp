/// Casts, contacts, friction, damping, sleep and interpolation in the physics world.
#include "platform/physics/physics.h"

#include "platform/assets/mesh.h"
#include "platform/assets/terrain.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "support/engine_test.h"

namespace Tervane {
namespace {

using testing::UnorderedElementsAre;

constexpr Vec3 Down = -Axis::Up;

// Counts what the physics reports to one object. It keeps the velocity of the first contact, which
// later ones do not overwrite, and the impulse and contact point of the latest step.
class CollisionRecorder : public Component, public CollisionListener {
public:
    int enters = 0;
    int stays = 0;
    Vec3 firstRelativeVelocity{0.0f};
    Vec3 lastImpulse{0.0f};
    ContactPoint lastContact;

    void OnCollisionEnter(const Collision& collision) override {
        if (enters++ == 0) firstRelativeVelocity = collision.relativeVelocity;
    }
    void OnCollisionStay(const Collision& collision) override {
        ++stays;
        lastImpulse = collision.impulse;
        // Calling front() needs at least one contact in the report.
        lastContact = collision.contacts.front();
    }
};

class PhysicsTest : public EngineTest {
protected:
    static constexpr float Step = 0.01f;

    // With frame and physics step equally long, each frame makes one step, so Run(1.5s) is 150
    // steps. A test that wants them apart sets frameTime itself.
    PhysicsTest() { The<GameClock>().fixedStep = frameTime = Step; }

    /// 80 m square, of 2 m cells.
    static MeshCollider& AddGround(const Transform& pose = {}) {
        const auto mesh = std::make_shared<Mesh>();
        for (int z = -40; z < 40; z += 2) {
            for (int x = -40; x < 40; x += 2) {
                // Two triangles for each cell, split from its low corner to its high one and wound
                // to face up. Corners are not shared, so every cell border and diagonal is a seam
                // for casts and sliding bodies to cross.
                for (const Int2 corner : {Int2(0, 0), {0, 2}, {2, 2}, {0, 0}, {2, 2}, {2, 0}}) {
                    // The index is taken before the vertex is added, so the count is the new
                    // vertex's own number.
                    mesh->indices.push_back(mesh->VertexCount());
                    mesh->positions.emplace_back(x + corner.x, 0, z + corner.y);
                }
            }
        }
        auto& ground = The<Scene>().CreateObject("Ground", pose).AddComponent<MeshCollider>();
        ground.mesh = mesh;
        return ground;
    }

    /// A cube of 1 m.
    static BoxCollider& AddBox(const Transform& pose) {
        return The<Scene>().CreateObject("Box", pose).AddComponent<BoxCollider>();
    }

    static RigidBody& AddCrate(Vec3 position) { return AddBox({position}).Object().AddComponent<RigidBody>(); }

    static std::optional<CastHit> CastSphere(Vec3 origin, float radius, Vec3 direction) {
        // There is room for four hits so that a collider reported twice would show. The span
        // points into this local buffer, so the hit is copied out before returning.
        CastHit buffer[4];
        const std::span<CastHit> hits = The<Physics>().SphereCast(origin, radius, direction, 10.0f, buffer);
        EXPECT_LE(hits.size(), 1u) << "one hit for each collider";
        return hits.empty() ? std::nullopt : std::optional(hits.front());
    }
};

TEST_F(PhysicsTest, SphereCastIsExactAcrossTheSeamsOfASlope) {
    const Transform slope{{300.0f, 20.0f, -200.0f}, Euler(8.0f, 30.0f, 0.0f)};
    AddGround(slope);
    // The fixed seed repeats the same casts in each run.
    Random random(1);
    for (int cast = 0; cast < 2000; ++cast) {
        // Every other cast is straight over an edge.
        const float x = cast % 2 ? 4.0f : random.Range(-30.0f, 30.0f);
        // The origin is 0.8 m above the slope, so a sphere of 0.16 m travels 0.64 m. Staying
        // within 30 m keeps it clear of the ground's border at 40 m.
        const Vec3 origin = slope.TransformPoint({x, 0.8f, random.Range(-30.0f, 30.0f)});
        const auto hit = CastSphere(origin, 0.16f, -slope.Up());
        ASSERT_TRUE(hit);
        ASSERT_NEAR(hit->distance, 0.64f, 5e-5f);
        // Over an edge, too, the normal has to be that of the face.
        ASSERT_LT(distance(hit->normal, slope.Up()), 1e-3f);
        ASSERT_TRUE(The<Physics>().Raycast(origin, -slope.Up(), 1.0f));
    }
}

TEST_F(PhysicsTest, CastsMeetFacesEdgesAndCapsules) {
    AddBox({{0, 0, 0}, NoRotation, {2, 2, 2}});
    auto& trunk = The<Scene>().CreateObject("Trunk", {{20, 0, 0}}).AddComponent<CapsuleCollider>();
    // The trunk now reaches from y = -2 to 2, caps included.
    trunk.height = 4.0f;

    const struct {
        const char* what;
        Vec3 origin;
        float radius;
        Vec3 direction;
        float distance;
        Vec3 point;
        Vec3 normal;
    } cases[] = {
        {"box top", {0, 5, 0}, 0.5f, Down, 3.5f, {0, 1, 0}, {0, 1, 0}},
        {"box side, by ray", {-4, 0, 0}, 0.0f, Axis::Right, 3.0f, {-1, 0, 0}, {-1, 0, 0}},
        {"box edge", {1.3f, 5, 0}, 0.5f, Down, 3.6f, {1, 1, 0}, {0.6f, 0.8f, 0}},
        {"already touching", {0, 1.2f, 0}, 0.5f, Down, 0.0f, {0, 1, 0}, {0, 1, 0}},
        {"capsule side", {20, 1, -5}, 0.25f, Axis::Forward, 4.25f, {20, 1, -0.5f}, {0, 0, -1}},
        {"capsule cap, by ray", {20, 6, 0}, 0.0f, Down, 4.0f, {20, 2, 0}, {0, 1, 0}},
    };
    // In the edge case the centre passes 0.3 m beside the edge. A radius of 0.5 touches it with
    // the centre sqrt(0.25 - 0.09) = 0.4 m above, at y = 1.4, which is 3.6 m down from 5. The
    // normal is {0.3, 0.4} / 0.5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = CastSphere(c.origin, c.radius, c.direction);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        EXPECT_LT(distance(hit->point, c.point), 1e-4f);
        EXPECT_LT(distance(hit->normal, c.normal), 1e-4f);
    }
    EXPECT_FALSE(CastSphere({1.6f, 5, 0}, 0.5f, Down)) << "passes the edge";
    // The sphere would have to travel 12 - 1 - 0.5 = 10.5 m, and casts here reach 10.
    EXPECT_FALSE(CastSphere({0, 12, 0}, 0.5f, Down)) << "out of reach";
    EXPECT_FALSE(CastSphere({0, 0, 0}, 0.0f, Down)) << "a ray from inside";
}

TEST_F(PhysicsTest, QueriesFollowCollidersComingAndGoing) {
    Collider& ground = AddGround();
    Collider& near = AddBox({{3, 1, 0}});
    // This box's nearest corner, {3.5, 3.5, 3.5}, is about 5.5 m from the query's centre, so it
    // must be missing from the result.
    AddBox({{4, 4, 4}});
    RigidBody& sleeper = AddCrate({0, 0.5f, 3});
    sleeper.Sleep();
    const Collider* crate = sleeper.Object().GetComponent<Collider>();
    // No frame has run since the colliders were added; the query has to find them all the same,
    // the sleeping crate included.
    EXPECT_THAT(The<Physics>().OverlapSphere({0, 1, 0}, 4.0f), UnorderedElementsAre(&ground, &near, crate));

    near.Object().Destroy();
    sleeper.Teleport({20, 0.5f, 0}, NoRotation);
    RunFrames(3);
    EXPECT_THAT(The<Physics>().OverlapSphere({0, 1, 0}, 4.0f), UnorderedElementsAre(&ground));

    ground.Object().Destroy();
    // A free fall of 1 s covers about 4.9 m, from 0.5 to well below -3.
    Run(1s);
    EXPECT_LT(sleeper.Position().y, -3.0f) << "the ground under it is gone";
}

TEST_F(PhysicsTest, TerrainIsSolidWhereItSaysItsSurfaceIs) {
    // Nine heights, stored row by row along x, are fractions of 10 m over cells of 10 by 20 m.
    const auto data = std::make_shared<TerrainData>();
    *data = {.size = {20, 10, 40}, .heightmapResolution = 3, .heights = {0, 0.2f, 0, 0.5f, 1, 0.1f, 0, 0.3f, 0.9f}};
    SceneObject& object = The<Scene>().CreateObject("Terrain", {{100, 5, 0}});
    auto& terrain = object.AddComponent<Terrain>();
    object.AddComponent<TerrainCollider>().terrainData = terrain.terrainData = data;

    // These points fall on both triangles of two different cells, where a cell split along the
    // other diagonal would give other heights.
    for (const Vec3 above : {Vec3(102, 30, 15), {108, 30, 3}, {117, 30, 24}, {111, 30, 39}}) {
        const auto hit = The<Physics>().Raycast(above, Down, 50.0f);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->point.y, terrain.SurfaceHeight(above), 1e-4f);
    }
    // The middle sample is 1, so the surface is at 1 * 10 m plus the object's own 5 m.
    EXPECT_FLOAT_EQ(terrain.SurfaceHeight({110, 0, 20}), 15.0f);
    EXPECT_FLOAT_EQ(terrain.SurfaceHeight({500, 0, 500}), 14.0f) << "the nearest corner";
}

TEST_F(PhysicsTest, DroppedBodyReportsOneContactAndFallsAsleep) {
    AddGround();
    RigidBody& crate = AddCrate({0.3f, 1.0f, 0.7f});
    crate.mass = 50.0f;
    const auto& heard = crate.Object().AddComponent<CollisionRecorder>();

    Run(1.5s);
    // The crate lies across the diagonal of a cell and touches two triangles, which must still
    // count as one contact with one collider.
    EXPECT_EQ(heard.enters, 1);
    EXPECT_GT(heard.stays, 100);
    // Its underside falls 0.5 m, which gives sqrt(2 * 9.81 * 0.5) = 3.13 m/s. The sign is positive
    // because the velocity is the ground's as seen from the crate.
    EXPECT_NEAR(heard.firstRelativeVelocity.y, 3.1f, 0.2f);
    // At rest, the contact carries the crate's weight over one step, about 4.9 N s.
    EXPECT_NEAR(heard.lastImpulse.y, 50.0f * 9.81f * Step, 0.3f);
    EXPECT_NEAR(heard.lastContact.normal.y, 1.0f, 1e-4f);

    ASSERT_TRUE(RunUntil([&] { return crate.IsSleeping(); }, 3s));
    EXPECT_NEAR(crate.Position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, SlidingBodyIsSlowedByItsFrictionAloneAndNotBySeams) {
    AddGround();
    const struct {
        PhysicsCombine combine;
        float friction;
    } cases[] = {{PhysicsCombine::Minimum, 0.04f}, {PhysicsCombine::Average, 0.32f}};
    // Minimum takes the crate's 0.04. Average gives 0.32 with a ground of 0.6: (0.04 + 0.6) / 2.
    for (const auto& [combine, friction] : cases) {
        // The start depends on the friction, x = -26 and then x = 2, so the second crate does not
        // run into the first.
        RigidBody& crate = AddCrate({-30.0f + 100.0f * friction, 0.5f, -30.0f});
        crate.Object().GetComponent<Collider>()->material =
            std::make_shared<PhysicsMaterial>(PhysicsMaterial{.dynamicFriction = 0.04f, .frictionCombine = combine});
        crate.SetVelocity({7.0f, 0.0f, 24.0f});
        Run(2s);
        // Friction takes friction * 9.81 m/s from the speed each second. From 25 m/s, 2 s leave
        // about 24.2 and 18.7.
        EXPECT_NEAR(length(crate.Velocity()), 25.0f - 2.0f * 9.81f * friction, 0.25f);
        EXPECT_NEAR(crate.Position().y, 0.5f, 0.02f);
    }
}

TEST_F(PhysicsTest, DampingSpinAndDepenetrationKeepToTheirLimits) {
    RigidBody& damped = AddCrate({0, 100, 0});
    damped.linearDamping = 2.4f;
    damped.SetVelocity({10, 0, 0});
    damped.SetAngularVelocity({0, 100, 0});

    AddBox({{50, -5, 0}, NoRotation, {10, 10, 10}});
    // The block's top is at y = 0, so the crate is 0.8 m deep. Lifted at no more than 1 m/s, it
    // rises 0.5 m in half a second, to y = 0.2.
    RigidBody& buried = AddCrate({50, -0.3f, 0});
    buried.maxDepenetrationVelocity = 1.0f;

    Run(0.5s);
    EXPECT_NEAR(damped.Velocity().x, 10.0f * std::exp(-1.2f), 0.1f);
    // The spin of 100 is held to a limit of 7.
    EXPECT_NEAR(damped.AngularVelocity().y, 7.0f, 0.2f);
    EXPECT_NEAR(buried.Position().y, 0.2f, 0.05f);
    EXPECT_LT(length(buried.Velocity()), 0.2f) << "it is lifted out, not thrown";
}

TEST_F(PhysicsTest, SleeperStaysPutUntilItIsHit) {
    AddGround();
    // The sleeper hangs 0.2 m above the ground, so waking by mistake would show as a fall.
    RigidBody& sleeper = AddCrate({0, 0.7f, 0});
    sleeper.Sleep();
    // Two cubes of 1 m with centres 1.3 m apart pass with a gap of 0.3 m.
    RigidBody& striker = AddCrate({1.3f, 0.5f, -3});
    striker.SetVelocity({0, 0, 30});
    Run(0.5s);
    EXPECT_EQ(sleeper.Position(), Vec3(0, 0.7f, 0));

    striker.Teleport({0, 0.5f, -3}, NoRotation);
    striker.SetVelocity({0, 0, 15});
    Run(0.5s);
    EXPECT_GT(sleeper.Position().z, 1.0f);
    EXPECT_TRUE(RunUntil([&] { return sleeper.IsSleeping(); }, 10s));
    EXPECT_NEAR(sleeper.Position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, InterpolatedBodyMovesEvenlyBetweenSteps) {
    // Frames are shorter than the physics step of 0.01 s, so some of them make no step and the
    // object's movement has to come from interpolation.
    frameTime = 1.0f / 144.0f;
    RigidBody& crate = AddCrate({0, 0, 0});
    crate.interpolate = true;
    crate.SetVelocity({10, 0, 0});
    // The drawn pose may differ from the simulated one between steps, but it has to be put back
    // before a step, so that code run there sees the body's true position.
    TheEngine().beforeFixedStep = [&] { EXPECT_EQ(crate.Object().Position(), crate.Position()); };
    RunFrames(5);
    for (int frame = 0; frame < 20; ++frame) {
        const float before = crate.Object().Position().x;
        RunFrames();
        // That is 10 / 144, about 0.069 m, in each frame, whether or not a step fell in it.
        ASSERT_NEAR(crate.Object().Position().x - before, 10.0f * frameTime, 1e-4f);
    }
}

}  // namespace
}  // namespace Tervane
